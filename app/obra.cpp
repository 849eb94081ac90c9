/*
 * Keeps the game being edited in memory as plain lists of scenes, pieces and resources, looked up
 * by linear search. One flat piece list serves all groups: its order is what the moves change, and
 * a piece's group is derived from its model when needed. Adding a piece draws on the id counter,
 * the model library and the starting block stacks. Pointers and references handed out point into
 * these lists, so adding, removing or reordering can leave them dangling or on another element.
 */
#include "app/obra.h"

#include "app/ids.h"
#include "app/pilas.h"

#include <QSet>

namespace tolvo {

namespace {

// Numbering starts at 2 and takes the first gap: with "Moneda" and "Moneda 2" in use, the result
// is "Moneda 3". The comparison is case sensitive.
QString nombreLibre(const QString &base, const QList<Pieza> &piezas)
{
    QSet<QString> usados;
    for (const Pieza &p : piezas)
        usados.insert(p.nombre);
    if (!usados.contains(base))
        return base;
    for (qint64 n = 2;; ++n) {
        const QString nombre = QStringLiteral("%1 %2").arg(base).arg(n);
        if (!usados.contains(nombre))
            return nombre;
    }
}

QString baseDelNombre(const QString &idModelo, const Modelo *modelo)
{
    if (idModelo == QLatin1String("marcador"))
        return QStringLiteral("Puntos");
    if (!modelo)
        return QStringLiteral("Pieza");
    // Only the first word of the model's name is kept, which leaves room for the number added to
    // repeated names.
    const qsizetype blanco = modelo->nombre.indexOf(QLatin1Char(' '));
    return blanco < 0 ? modelo->nombre : modelo->nombre.left(blanco);
}

} // namespace

Grupo Pieza::grupo() const
{
    const Modelo *m = modeloPorId(modelo);
    // A piece whose model is unknown still needs a group, or it would drop out of the ordered
    // list.
    return m ? m->grupo : Escenografia;
}

QString Pieza::simbolo() const
{
    const Modelo *m = modeloPorId(modelo);
    return m ? m->simbolo : QStringLiteral("•");
}

QStringList Pieza::disfraces() const
{
    QStringList lista;
    // Los repetidos se buscan en un conjunto: con la lista, una pieza de
    // muchos disfraces tardaría como el cuadrado de cuántos son.
    QSet<QString> puestos;
    // The main image goes first and the rest keep their order: image "a" with extras "b", "a" and
    // an empty string gives "a", "b".
    const auto poner = [&](const QString &disfraz) {
        if (!disfraz.isEmpty() && !puestos.contains(disfraz)) {
            puestos.insert(disfraz);
            lista << disfraz;
        }
    };
    poner(imagen);
    for (const QString &otro : masDisfraces)
        poner(otro);
    return lista;
}

Obra::Obra()
{
    // A game starts with one scene because the chosen-scene lookup falls back to the first one.
    // The chosen id stays empty here and relies on that fallback.
    escenas << Escena{QStringLiteral("escena_1"), QStringLiteral("Escena 1"),
                      QColor(0xCD, 0xEB, 0xF7), QString()};
}

Obra Obra::nueva()
{
    Obra obra;
    // With the default floor height of 60, the y is 540 - 60 - 32 = 448.
    obra.agregar(QStringLiteral("personaje"), QPointF(200, 540 - obra.alturaPiso - 32));
    obra.agregar(QStringLiteral("plataforma"), QPointF(520, 340));
    obra.agregar(QStringLiteral("moneda"), QPointF(520, 300));
    obra.agregar(QStringLiteral("marcador"), QPointF(120, 34));
    return obra;
}

Pieza *Obra::agregar(const QString &modelo, const QPointF &posicion)
{
    const Modelo *def = modeloPorId(modelo);

    // Un archivo tocado a mano puede traer un contador atrasado respecto de
    // las piezas que ya tiene: se saltean los ids ocupados para no repetir ninguno.
    QSet<QString> ids;
    // Ids are lowered before comparing because idNuevo expects its taken set in lowercase.
    for (const Pieza &p : piezas)
        ids.insert(p.id.toLower());

    Pieza pieza;
    pieza.id = idNuevo(*this, ids);
    pieza.modelo = modelo;
    pieza.posicion = posicion;
    if (def) {
        pieza.tamano = def->tamano;
        pieza.color = def->color;
    } else {
        pieza.tamano = QSizeF(40, 40);
        pieza.color = QColor(0x88, 0x88, 0x88);
    }
    if (modelo == QLatin1String("cartel")) {
        pieza.texto = QStringLiteral("¡Hola!");
    } else if (modelo == QLatin1String("letrero")) {
        pieza.texto = QStringLiteral("¡Nivel 1!");
        pieza.letra = 48;
    } else if (modelo == QLatin1String("marcador")) {
        pieza.texto = QStringLiteral("Puntos: 0");
    } else if (modelo == QLatin1String("enemigo")) {
        pieza.velocidad = 120;
    }
    pieza.guion = pilasIniciales(modelo);
    // The name is worked out before the piece joins the list, so the piece doesn't compete with
    // itself.
    pieza.nombre = nombreLibre(baseDelNombre(modelo, def), piezas);

    piezas << pieza;
    // The pointer holds only until the list changes again.
    return &piezas.last();
}

namespace {

qsizetype indiceDe(const QList<Pieza> &piezas, const QString &id)
{
    for (qsizetype i = 0; i < piezas.size(); ++i) {
        if (piezas.at(i).id == id)
            return i;
    }
    return -1;
}

// El lugar con que se cambiaría la pieza al moverla un paso dentro de su
// grupo, o -1 cuando ya está en la punta.
qsizetype vecinoDelGrupo(const QList<Pieza> &piezas, const QString &id, int paso)
{
    // Just the sign of the step counts, so 5 moves one place like 1. Pieces of other groups are
    // jumped over: in a list A1 B1 A2, the next neighbor of A1 is A2.
    const qsizetype i = indiceDe(piezas, id);
    if (i < 0 || paso == 0)
        return -1;
    const int sentido = paso < 0 ? -1 : 1;
    const Grupo grupo = piezas.at(i).grupo();
    for (qsizetype j = i + sentido; j >= 0 && j < piezas.size(); j += sentido) {
        if (piezas.at(j).grupo() == grupo)
            return j;
    }
    return -1;
}

} // namespace

void Obra::quitar(const QString &id)
{
    const qsizetype i = indiceDe(piezas, id);
    if (i >= 0)
        piezas.removeAt(i);
}

bool Obra::moverJunto(const QString &id, const QString &otra, bool despues)
{
    if (id == otra)
        return false;
    const qsizetype i = indiceDe(piezas, id);
    const qsizetype j = indiceDe(piezas, otra);
    if (i < 0 || j < 0 || piezas.at(i).grupo() != piezas.at(j).grupo())
        return false;

    // The old order is saved to tell a real move from one that lands in the same place, such as
    // putting a piece before the one it already precedes.
    QStringList antes;
    for (const Pieza &p : piezas)
        antes << p.id;

    const Pieza copia = piezas.takeAt(i);
    // Taking the piece out shifts those after it, so the target is searched again. Moving A after
    // B in A B C leaves B C, finds B at 0 and inserts at 1, giving B A C.
    const qsizetype k = indiceDe(piezas, otra);
    piezas.insert(despues ? k + 1 : k, copia);

    for (qsizetype n = 0; n < piezas.size(); ++n) {
        if (piezas.at(n).id != antes.at(n))
            return true;
    }
    return false;
}

bool Obra::moverEnOrden(const QString &id, int paso)
{
    const qsizetype j = vecinoDelGrupo(piezas, id, paso);
    if (j < 0)
        return false;
    // A swap leaves the pieces in between, which belong to other groups, where they were.
    piezas.swapItemsAt(indiceDe(piezas, id), j);
    return true;
}

bool Obra::puedeMoverse(const QString &id, int paso) const
{
    return vecinoDelGrupo(piezas, id, paso) >= 0;
}

QList<const Pieza *> Obra::enOrden() const
{
    QList<const Pieza *> orden;
    orden.reserve(piezas.size());
    // Walking the list once per group keeps the list order inside each group.
    for (Grupo grupo : todosLosGrupos()) {
        for (const Pieza &p : piezas) {
            if (p.grupo() == grupo)
                orden << &p;
        }
    }
    return orden;
}

QString Obra::agregarEscena()
{
    QSet<QString> ids;
    QSet<QString> nombres;
    for (const Escena &e : escenas) {
        ids.insert(e.id);
        nombres.insert(e.nombre);
    }
    // The id and the visible name are numbered separately. With escena_1 and escena_3 named
    // "Escena 1" and "Escena 3", the new scene gets escena_2 and "Escena 4".
    qint64 n = 2;
    while (ids.contains(QStringLiteral("escena_%1").arg(n)))
        ++n;
    qint64 m = escenas.size() + 1;
    while (nombres.contains(QStringLiteral("Escena %1").arg(m)))
        ++m;

    // This reference points into the scene list, so its color and image are copied before the
    // append, which may move the elements.
    const Escena &elegida = escenaElegida();
    Escena nueva{QStringLiteral("escena_%1").arg(n), QStringLiteral("Escena %1").arg(m),
                 elegida.color, elegida.imagen};
    escenas << nueva;
    return nueva.id;
}

bool Obra::sacarEscena(const QString &id)
{
    // The last scene can't be removed, since escenaElegida needs at least one.
    if (escenas.size() < 2)
        return false;
    for (qsizetype i = 0; i < escenas.size(); ++i) {
        if (escenas.at(i).id == id) {
            escenas.removeAt(i);
            if (id == idElegida)
                idElegida = escenas.first().id;
            return true;
        }
    }
    return false;
}

Escena &Obra::escenaElegida()
{
    for (Escena &e : escenas) {
        if (e.id == idElegida)
            return e;
    }
    return escenas.first();
}

const Escena &Obra::escenaElegida() const
{
    for (const Escena &e : escenas) {
        if (e.id == idElegida)
            return e;
    }
    return escenas.first();
}

const Escena *Obra::escena(const QString &id) const
{
    for (const Escena &e : escenas) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

Pieza *Obra::pieza(const QString &id)
{
    const qsizetype i = indiceDe(piezas, id);
    return i < 0 ? nullptr : &piezas[i];
}

const Pieza *Obra::pieza(const QString &id) const
{
    const qsizetype i = indiceDe(piezas, id);
    return i < 0 ? nullptr : &piezas.at(i);
}

const Recurso *Obra::recurso(const QString &buscado, TipoRecurso deTipo) const
{
    for (const Recurso &r : recursos) {
        if (r.nombre == buscado && r.tipo == deTipo)
            return &r;
    }
    return nullptr;
}

void Obra::cambiarTipo(TipoDeJuego nuevo)
{
    tipo = nuevo;
    // Both settings are overwritten, including when the type stays the same, so earlier choices
    // for floor and gravity are lost.
    piso = gravedad = (nuevo == DeCostado);
}

} // namespace tolvo
