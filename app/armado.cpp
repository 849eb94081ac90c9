// Los bloques de una pieza vueltos líneas Cardil: cada uno con su plantilla
// del catálogo, o la variante que vale en su lugar, llena con los valores de
// sus huecos; los bloques en forma de C llevan adentro los de su cuerpo.

#include "app/armado.h"

#include "app/aspecto.h"
#include "app/biblioteca.h"
#include "app/bloques.h"
#include "app/huecos.h"
#include "app/obra.h"
#include "app/variantes.h"

#include <QHash>
#include <QScopedValueRollback>

namespace tolvo {

namespace {

QString tabs(int sangria)
{
    return QString(sangria, QLatin1Char('\t'));
}

// Llena una línea de plantilla de una sola pasada: lo que se pone en lugar de
// una marca no se vuelve a mirar, así un texto escrito por el chico como
// "{nombre}" llega tal cual al código.
QString rellenar(const QString &plantilla, const QHash<QString, QString> &marcas)
{
    QString resultado;
    resultado.reserve(plantilla.size());
    int i = 0;
    while (i < plantilla.size()) {
        if (plantilla.at(i) == QLatin1Char('{')) {
            const int fin = plantilla.indexOf(QLatin1Char('}'), i + 1);
            if (fin > i) {
                const auto marca = marcas.constFind(plantilla.mid(i + 1, fin - i - 1));
                if (marca != marcas.constEnd()) {
                    resultado += *marca;
                    i = fin + 1;
                    continue;
                }
            }
        }
        resultado += plantilla.at(i);
        ++i;
    }
    return resultado;
}

QString plantillaDeCaminar(const Bloque &bloque, const Armado &a)
{
    const QString h =
        QStringLiteral("EntradaDatos.obtener_eje(\"flecha_izquierda\", \"flecha_derecha\")");
    const QString v =
        QStringLiteral("EntradaDatos.obtener_eje(\"flecha_arriba\", \"flecha_abajo\")");
    const int tipo = a.obra->tipo;
    if (tipo == DeCostado)
        return QStringLiteral("velocidad.x = ") + h + QStringLiteral(" * VELOCIDAD");
    const QString eje = valorEnCodigo(TipoHueco::Flechas, primerValor(bloque), *a.obra);
    QString direccion;
    if (eje == QLatin1String("horizontal"))
        direccion = QStringLiteral("Par(%1, 0)").arg(h);
    else if (eje == QLatin1String("vertical"))
        direccion = QStringLiteral("Par(0, %1)").arg(v);
    else
        direccion = QStringLiteral("Par(") + h + QStringLiteral(", ") + v +
                    QStringLiteral(").limitar_longitud(1.0)");
    if (tipo == DesdeArriba)
        return QStringLiteral("velocidad = ") + direccion + QStringLiteral(" * VELOCIDAD");
    return QStringLiteral("velocidad = velocidad.mover_hacia(") + direccion +
           QStringLiteral(" * VELOCIDAD, 500 * delta)");
}

bool seCumple(Variante::Cuando cuando, const Armado &a)
{
    switch (cuando) {
    case Variante::EnFisicas:
        return a.enFisicas;
    case Variante::SobrePiso:
        return a.sobrePiso;
    case Variante::ConImagen:
        return aspectoConImagen(*a.obra, *a.pieza);
    case Variante::EsPersonaje:
        return esPersonaje(a.pieza->modelo);
    case Variante::Siempre:
        break;
    }
    return true;
}

// La variante del bloque que vale en este lugar del guion, o nula.
const Variante *varianteDe(const QString &id, const Armado &a)
{
    for (const Variante &v : variantes())
        if (v.bloque == id && seCumple(v.cuando, a))
            return &v;
    return nullptr;
}

QString plantillaDe(const Bloque &b, const DefBloque &d, const Variante *v, const Armado &a)
{
    if (v)
        return v->plantilla;
    // La única plantilla que depende del tipo de juego y del valor del bloque.
    if (d.id == QLatin1String("caminar_flechas"))
        return plantillaDeCaminar(b, a);
    return d.codigo;
}

// Lo que se pone en cada marca de la plantilla. Cada bloque generado toma el
// próximo {n}, lo use o no.
QHash<QString, QString> marcasDe(const Bloque &b, const DefBloque &d, Armado &a)
{
    QHash<QString, QString> marcas;
    marcas.insert(QStringLiteral("alto"), QString::number(a.pieza->tamano.height(), 'f', 1));
    for (int i = 0; i < d.huecos.size(); ++i) {
        const Hueco &hueco = d.huecos.at(i);
        const QString valor = i < b.valores.size() ? b.valores.at(i) : hueco.defecto;
        marcas.insert(QString::number(i), valorEnCodigo(hueco.tipo, valor, *a.obra));
        QString etiqueta = textoDeValor(hueco.tipo, valor);
        if (!etiqueta.isEmpty())
            etiqueta[0] = etiqueta.at(0).toUpper();
        marcas.insert(QStringLiteral("etiqueta%1").arg(i), comillas(etiqueta));
    }
    marcas.insert(QStringLiteral("nombre"), comillas(a.pieza->nombre));
    marcas.insert(QStringLiteral("n"), QString::number(a.contador++));
    return marcas;
}

// Los bloques de adentro de un bloque en forma de C, un nivel más adentro.
void generarCuerpo(const Bloque &b, int sangria, Armado &a, QStringList &lineas)
{
    QStringList cuerpo;
    {
        const QScopedValueRollback<bool> adentro(a.sobrePiso);
        if (b.id == QLatin1String("si_piso"))
            a.sobrePiso = true;
        generar(b.cuerpo, sangria + 1, a, cuerpo);
    }
    if (cuerpo.isEmpty())
        cuerpo << tabs(sangria + 1) + QStringLiteral("pendiente");
    lineas << cuerpo;
}

void generarBloque(const Bloque &b, const DefBloque &d, int sangria, Armado &a, QStringList &lineas)
{
    const Variante *v = varianteDe(d.id, a);
    if (v && v->afuera)
        return;
    a.usados.insert(d.id);
    if (!a.enFisicas && esperaAlgo(d.id))
        a.sobrePiso = false;
    const QString t = plantillaDe(b, d, v, a);
    const QHash<QString, QString> marcas = marcasDe(b, d, a);
    // Las líneas se separan antes de llenar: un valor no puede volverse
    // un cuerpo ni partir una línea.
    const QStringList partes = t.split(QLatin1Char('\n'));
    for (const QString &parte : partes) {
        if (parte == QLatin1String("{cuerpo}"))
            generarCuerpo(b, sangria, a, lineas);
        else
            lineas << tabs(sangria) + rellenar(parte, marcas);
    }
}

} // namespace

bool empiezaCon(const Pila &pila, const QString &evento, const QString &modelo)
{
    if (pila.bloques.isEmpty() || pila.bloques.first().id != evento)
        return false;
    const DefBloque *def = defBloque(evento);
    return def && sirveEn(*def, modelo);
}

QList<Bloque> debajoDelEvento(const Pila &pila)
{
    return pila.bloques.mid(1);
}

void generar(const QList<Bloque> &bloques, int sangria, Armado &a, QStringList &lineas)
{
    for (const Bloque &b : bloques) {
        const DefBloque *d = defBloque(b.id);
        if (d && sirveEn(*d, a.pieza->modelo) && d->forma != DefBloque::Evento)
            generarBloque(b, *d, sangria, a, lineas);
    }
}

QStringList cuerpoDe(const Pieza &pieza, const QString &evento, int sangria, Armado &a,
                     bool fisicas, const QString &valor, int indice)
{
    const QScopedValueRollback<bool> enEsteEvento(a.enFisicas, fisicas);
    QStringList resultado;
    for (const Pila &pila : pieza.guion) {
        if (!empiezaCon(pila, evento, pieza.modelo))
            continue;
        if (indice == 0 && primerValor(pila.bloques.first()) != valor)
            continue;
        generar(debajoDelEvento(pila), sangria, a, resultado);
    }
    return resultado;
}

QStringList valoresDe(const Pieza &pieza, const QString &evento)
{
    QStringList valores;
    for (const Pila &pila : pieza.guion) {
        if (!empiezaCon(pila, evento, pieza.modelo))
            continue;
        const QString valor = primerValor(pila.bloques.first());
        if (!valores.contains(valor))
            valores << valor;
    }
    return valores;
}

} // namespace tolvo
