/*
 * Converts a game to the JSON object kept in obra.json and back again. Writing goes down from the
 * game to its scenes, resources and pieces, and from each piece to its stacks and nested blocks.
 * Reading follows the same path and raises no error: a missing or mistyped value takes a default,
 * and entries that can't be used are dropped. Piece ids are the exception, since they are repaired
 * instead of dropped, in a last step that needs the full list of pieces and the saved counter.
 * Both directions share key names and enum texts, so a change on one side must be made on the
 * other.
 */
#include "app/archivo.h"

#include "app/colores.h"
#include "app/dispositivos.h"
#include "app/ids.h"
#include "app/obra.h"
#include "app/topes.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QSet>

#include <algorithm>

namespace tolvo {

namespace {

// Calls itself for the blocks inside a C-shaped block, so the JSON nests as deep as the script
// does. "dentro" is left out when the body is empty; bloquesDeJson reads a missing key as an empty
// array, so nothing is lost.
QJsonArray bloquesAJson(const QList<Bloque> &bloques)
{
    QJsonArray lista;
    for (const Bloque &bloque : bloques) {
        QJsonObject objeto;
        objeto.insert(QStringLiteral("def"), bloque.id);
        objeto.insert(QStringLiteral("valores"), QJsonArray::fromStringList(bloque.valores));
        if (!bloque.cuerpo.isEmpty())
            objeto.insert(QStringLiteral("dentro"), bloquesAJson(bloque.cuerpo));
        lista.append(objeto);
    }
    return lista;
}

QList<Bloque> bloquesDeJson(const QJsonArray &json)
{
    QList<Bloque> bloques;
    for (const QJsonValue &valor : json) {
        const QJsonObject objeto = valor.toObject();
        const QString id = objeto.value(QStringLiteral("def")).toString();
        // Un bloque que ya no existe se va con todo lo que lleva adentro.
        if (!defBloque(id))
            continue;
        // Starts from a new block, not an empty one, so the list of values has the length
        // bloqueNuevo gives it whatever the file says. Saved values are then laid over it by
        // position: with three slots and one saved value, the last two keep their initial values;
        // with three slots and five saved values, the last two saved ones are ignored.
        Bloque bloque = bloqueNuevo(id);
        const QJsonArray valores = objeto.value(QStringLiteral("valores")).toArray();
        const qsizetype cuantos = std::min(bloque.valores.size(), valores.size());
        for (qsizetype i = 0; i < cuantos; ++i)
            bloque.valores[i] = valores.at(i).toString();
        bloque.cuerpo = bloquesDeJson(objeto.value(QStringLiteral("dentro")).toArray());
        bloques.append(bloque);
    }
    return bloques;
}

QJsonArray par(double a, double b)
{
    return QJsonArray{a, b};
}

// These texts are part of the file format: tipoDeTexto must know the same ones. DeCostado leaves
// the switch through break so that the final return covers it and the function has a value on
// every path.
QString textoDeTipo(TipoDeJuego tipo)
{
    switch (tipo) {
    case DesdeArriba:
        return QStringLiteral("desde_arriba");
    case EnElEspacio:
        return QStringLiteral("en_el_espacio");
    case DeCostado:
        break;
    }
    return QStringLiteral("de_costado");
}

// Text that is missing or unknown gives DeCostado, so changing a text in textoDeTipo alone would
// make saved games open with the wrong type.
TipoDeJuego tipoDeTexto(const QString &texto)
{
    if (texto == QLatin1String("desde_arriba"))
        return DesdeArriba;
    if (texto == QLatin1String("en_el_espacio"))
        return EnElEspacio;
    return DeCostado;
}

QString textoDeRecurso(TipoRecurso tipo)
{
    switch (tipo) {
    case Imagen:
        return QStringLiteral("imagen");
    case Sonido:
        return QStringLiteral("sonido");
    case Musica:
        break;
    }
    return QStringLiteral("musica");
}

// Mirrors textoDeRecurso; whatever is neither "imagen" nor "sonido" is read as music, including a
// missing type.
TipoRecurso recursoDeTexto(const QString &texto)
{
    if (texto == QLatin1String("imagen"))
        return Imagen;
    if (texto == QLatin1String("sonido"))
        return Sonido;
    return Musica;
}

// Un color guardado como texto; sin texto, el color por defecto.
QColor colorDe(const QJsonValue &valor, const QColor &porDefecto)
{
    // The default is only for a value that is missing or isn't a string. A string that names no
    // colour still goes to colorDeTexto, which decides what comes out.
    return valor.isString() ? colorDeTexto(valor.toString()) : porDefecto;
}

// El archivo de un recurso se busca dentro de la carpeta "recursos" y se
// copia dentro del proyecto: tiene que ser un nombre solo, sin carpetas.
bool esNombreDeArchivo(const QString &archivo)
{
    if (archivo.isEmpty() || archivo == QLatin1String(".") || archivo == QLatin1String("..") ||
        esDispositivoDeWindows(archivo))
        return false;
    for (const QChar c : archivo) {
        // Both slashes and the colon are refused on every system, so a name accepted on Linux
        // can't turn into a path or a drive on Windows. "fondo.png" passes; "fotos/fondo.png" and
        // "c:fondo.png" don't.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c == QChar(0))
            return false;
    }
    return true;
}

// Los guiones del proyecto que no son de piezas: una pieza con uno de estos
// nombres pisaría al del motor.
bool esNombreDelProyecto(const QString &id)
{
    static const QStringList nombres = {
        QStringLiteral("escenario"), QStringLiteral("marcador"), QStringLiteral("imagen"),
        QStringLiteral("sonidos"),   QStringLiteral("globos"),   QStringLiteral("escenas"),
        QStringLiteral("sensores"),
    };
    return nombres.contains(id, Qt::CaseInsensitive);
}

// El id de una pieza termina siendo el nombre de sus archivos en el proyecto
// (y ningún sistema acepta un nombre de archivo de más de 255 letras).
bool esIdSeguro(const QString &id)
{
    // The empty id has to be refused here, because all_of below is true for an empty range.
    if (id.isEmpty() || id.size() > kLargoDeId || esNombreDelProyecto(id) ||
        esDispositivoDeWindows(id))
        return false;
    // Compares with ASCII ranges and not with QChar::isLetter, which would let accented letters
    // through: "pieza_3" passes, "piña" and "a.b" don't.
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
               (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    });
}

// Dos piezas nunca comparten id (tampoco uno que sólo difiere en mayúsculas,
// porque en Windows serían el mismo archivo), y el contador queda por encima
// de todos los "pieza_N", así la próxima pieza que se agregue no repite uno.
void arreglarIds(Obra &obra)
{
    // A counter out of range goes back to 1, and the loop below raises it again from the ids in
    // use. With pieza_3 and pieza_7 and a saved counter of 2, it moves to 4 and then to 8.
    if (obra.siguiente < 1 || obra.siguiente > kTopeDePiezas + 1)
        obra.siguiente = 1;
    QSet<QString> tomados;
    QList<qsizetype> sinId;
    for (qsizetype i = 0; i < obra.piezas.size(); ++i) {
        const QString &id = obra.piezas.at(i).id;
        const QString clave = id.toLower();
        const qint64 n = numeroDePieza(id);
        if (!esIdSeguro(id) || tomados.contains(clave) || n > kTopeDePiezas) {
            // Only the index is noted for now. New ids are handed out once every good id has been
            // collected; otherwise a repaired piece could take the id of a later one. When an id
            // is repeated, the first piece keeps it.
            sinId << i;
            continue;
        }
        tomados.insert(clave);
        if (n >= obra.siguiente)
            obra.siguiente = qint32(n + 1);
    }
    for (qsizetype i : sinId) {
        obra.piezas[i].id = idNuevo(obra, tomados);
        // Added before the next turn, so the next call to idNuevo already sees this id as taken.
        tomados.insert(obra.piezas.at(i).id);
    }
}

Escena escenaDeJson(const QJsonObject &json)
{
    Escena escena;
    escena.id = json.value(QStringLiteral("id")).toString();
    // A scene without a name shows its id. An empty id is let through here; Obra::deJson discards
    // that scene.
    escena.nombre = cortado(json.value(QStringLiteral("nombre")).toString(escena.id),
                            kLargoDelNombreDeUnaEscena);
    escena.color = colorDe(json.value(QStringLiteral("color")), QColor(0xCD, 0xEB, 0xF7));
    escena.imagen = json.value(QStringLiteral("imagen")).toString();
    return escena;
}

// Keys that are missing leave choca, velocidad and letra as a new Pieza has them. The id is copied
// unchecked, so a piece read here isn't ready to use until arreglarIds has run.
Pieza piezaDeJson(const QJsonObject &json)
{
    Pieza pieza;
    pieza.id = json.value(QStringLiteral("id")).toString();
    pieza.nombre =
        cortado(json.value(QStringLiteral("nombre")).toString(), kLargoDelNombreDeUnaPieza);
    pieza.modelo = json.value(QStringLiteral("modelo")).toString();
    const QJsonArray posicion = json.value(QStringLiteral("posicion")).toArray();
    // QJsonArray::at gives an undefined value past the end, so a missing or short array ends as
    // zeros without a size check.
    pieza.posicion = QPointF(posicion.at(0).toDouble(0), posicion.at(1).toDouble(0));
    const QJsonArray tamano = json.value(QStringLiteral("tamano")).toArray();
    pieza.tamano = QSizeF(tamano.at(0).toDouble(0), tamano.at(1).toDouble(0));
    // Without a saved colour the piece keeps an invalid QColor, which isValid() can tell apart
    // from a chosen one.
    pieza.color = colorDe(json.value(QStringLiteral("color")), QColor());
    pieza.choca = json.value(QStringLiteral("choca")).toBool(pieza.choca);
    pieza.velocidad = json.value(QStringLiteral("velocidad")).toInt(pieza.velocidad);
    pieza.letra = json.value(QStringLiteral("letra")).toInt(pieza.letra);
    pieza.texto = json.value(QStringLiteral("texto")).toString();
    pieza.guion = pilasDeJson(json.value(QStringLiteral("guion")).toArray());
    pieza.codigo = json.value(QStringLiteral("codigo")).toString();
    pieza.imagen = json.value(QStringLiteral("imagen")).toString();
    for (const QJsonValue &disfraz : json.value(QStringLiteral("disfraces")).toArray())
        pieza.masDisfraces << disfraz.toString();
    return pieza;
}

// Writes each key that piezaDeJson reads, even when the value is the default one. A new field of
// Pieza needs a line in both, or it is lost on saving.
QJsonObject piezaAJson(const Pieza &pieza)
{
    QJsonObject json;
    json.insert(QStringLiteral("id"), pieza.id);
    json.insert(QStringLiteral("nombre"), pieza.nombre);
    json.insert(QStringLiteral("modelo"), pieza.modelo);
    json.insert(QStringLiteral("posicion"), par(pieza.posicion.x(), pieza.posicion.y()));
    json.insert(QStringLiteral("tamano"), par(pieza.tamano.width(), pieza.tamano.height()));
    json.insert(QStringLiteral("color"), textoDeColor(pieza.color));
    json.insert(QStringLiteral("choca"), pieza.choca);
    json.insert(QStringLiteral("velocidad"), pieza.velocidad);
    json.insert(QStringLiteral("letra"), pieza.letra);
    json.insert(QStringLiteral("texto"), pieza.texto);
    json.insert(QStringLiteral("guion"), pilasAJson(pieza.guion));
    json.insert(QStringLiteral("codigo"), pieza.codigo);
    json.insert(QStringLiteral("imagen"), pieza.imagen);
    json.insert(QStringLiteral("disfraces"), QJsonArray::fromStringList(pieza.masDisfraces));
    return json;
}

} // namespace

QJsonArray pilasAJson(const QList<Pila> &pilas)
{
    QJsonArray lista;
    for (const Pila &pila : pilas) {
        QJsonObject objeto;
        objeto.insert(QStringLiteral("x"), pila.x);
        objeto.insert(QStringLiteral("y"), pila.y);
        objeto.insert(QStringLiteral("bloques"), bloquesAJson(pila.bloques));
        lista.append(objeto);
    }
    return lista;
}

QList<Pila> pilasDeJson(const QJsonArray &json)
{
    QList<Pila> pilas;
    for (const QJsonValue &valor : json) {
        const QJsonObject objeto = valor.toObject();
        Pila pila;
        pila.x = objeto.value(QStringLiteral("x")).toDouble(0);
        pila.y = objeto.value(QStringLiteral("y")).toDouble(0);
        pila.bloques = bloquesDeJson(objeto.value(QStringLiteral("bloques")).toArray());
        // If only the first block was unknown, the stack stays and now begins with the block that
        // followed it.
        if (!pila.bloques.isEmpty())
            pilas.append(pila);
    }
    return pilas;
}

QJsonObject Obra::aJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("formato"), 1);
    json.insert(QStringLiteral("nombre"), nombre);
    json.insert(QStringLiteral("tipo"), textoDeTipo(tipo));
    json.insert(QStringLiteral("piso"), piso);
    json.insert(QStringLiteral("altura_piso"), alturaPiso);
    json.insert(QStringLiteral("color_piso"), textoDeColor(colorPiso));
    json.insert(QStringLiteral("gravedad"), gravedad);

    QJsonArray listaEscenas;
    for (const Escena &escena : escenas) {
        listaEscenas.append(QJsonObject{
            {QStringLiteral("id"), escena.id},
            {QStringLiteral("nombre"), escena.nombre},
            {QStringLiteral("color"), textoDeColor(escena.color)},
            {QStringLiteral("imagen"), escena.imagen},
        });
    }
    json.insert(QStringLiteral("escenas"), listaEscenas);

    QJsonArray listaRecursos;
    for (const Recurso &recurso : recursos) {
        listaRecursos.append(QJsonObject{
            {QStringLiteral("nombre"), recurso.nombre},
            {QStringLiteral("tipo"), textoDeRecurso(recurso.tipo)},
            {QStringLiteral("archivo"), recurso.archivo},
        });
    }
    json.insert(QStringLiteral("recursos"), listaRecursos);

    // Saved and not worked out from the pieces: once the piece with the highest number is deleted,
    // nothing else in the file remembers that number.
    json.insert(QStringLiteral("siguiente"), siguiente);

    QJsonArray listaPiezas;
    for (const Pieza &pieza : piezas)
        listaPiezas.append(piezaAJson(pieza));
    json.insert(QStringLiteral("piezas"), listaPiezas);
    return json;
}

Obra Obra::deJson(const QJsonObject &json)
{
    Obra obra;
    obra.nombre = cortado(json.value(QStringLiteral("nombre")).toString(obra.nombre),
                          kLargoDelNombreDelJuego);
    obra.tipo = tipoDeTexto(json.value(QStringLiteral("tipo")).toString());
    obra.piso = json.value(QStringLiteral("piso")).toBool(true);
    obra.alturaPiso = json.value(QStringLiteral("altura_piso")).toInt(60);
    obra.colorPiso = colorDe(json.value(QStringLiteral("color_piso")), QColor(0x6D, 0x4C, 0x41));
    obra.gravedad = json.value(QStringLiteral("gravedad")).toBool(true);

    // Removes any scene a new Obra brings, so that only those in the file count and the check for
    // an empty list below means what it says.
    obra.escenas.clear();
    // Con un conjunto, y no buscando cada id entre las anteriores, un juego de
    // muchas escenas se lee en un tiempo que crece como la lista.
    QSet<QString> idsDeEscenas;
    for (const QJsonValue &valor : json.value(QStringLiteral("escenas")).toArray()) {
        const Escena escena = escenaDeJson(valor.toObject());
        // The first scene with an id wins. Unlike piece ids, these are compared with case, so
        // "Cueva" and "cueva" are two scenes.
        if (escena.id.isEmpty() || idsDeEscenas.contains(escena.id))
            continue;
        idsDeEscenas.insert(escena.id);
        obra.escenas.append(escena);
    }
    // An old game is recognised by having no usable scene, not by "formato". A file whose scenes
    // all lack an id ends here too, so the game that comes out has at least one scene.
    if (obra.escenas.isEmpty()) {
        // Los juegos de antes tenían un solo telón, sin escenas.
        Escena escena;
        escena.id = QStringLiteral("escena_1");
        escena.nombre = QStringLiteral("Escena 1");
        escena.color = colorDe(json.value(QStringLiteral("color_telon")), QColor(0xCD, 0xEB, 0xF7));
        escena.imagen = json.value(QStringLiteral("imagen_telon")).toString();
        obra.escenas.append(escena);
    }

    for (const QJsonValue &valor : json.value(QStringLiteral("recursos")).toArray()) {
        const QJsonObject objeto = valor.toObject();
        Recurso recurso;
        recurso.nombre = objeto.value(QStringLiteral("nombre")).toString();
        recurso.tipo = recursoDeTexto(objeto.value(QStringLiteral("tipo")).toString());
        recurso.archivo = objeto.value(QStringLiteral("archivo")).toString();
        // A resource with an unacceptable file name is left out whole, with its name and type.
        if (esNombreDeArchivo(recurso.archivo))
            obra.recursos.append(recurso);
    }

    // Has to be read before arreglarIds, which checks its range and raises it; read afterwards, it
    // would undo that work.
    obra.siguiente = json.value(QStringLiteral("siguiente")).toInt(1);

    // No entry is skipped: even one that isn't an object becomes a piece with an empty id, and
    // arreglarIds gives it a new one.
    for (const QJsonValue &valor : json.value(QStringLiteral("piezas")).toArray())
        obra.piezas.append(piezaDeJson(valor.toObject()));
    arreglarIds(obra);
    return obra;
}

} // namespace tolvo
