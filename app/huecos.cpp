/*
 * Moves the value of a block's slot between three forms: the menu entry, the text shown on the
 * block and the literal written in Cardil code. Menus come from fixed tables plus one shared
 * record of the open game, which recordarPiezas and recordarCarpetaRecursos fill, so those two
 * must run before the lists are read. textoDeValor searches the same menus backwards, from stored
 * value to shown text. valorEnCodigo doesn't use that record: it checks ids and resources against
 * the Obra it receives and replaces what it can't find.
 */
#include "app/huecos.h"

#include "app/colores.h"
#include "app/obra.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace tolvo {

namespace {

// Both halves are read as UTF-8 because the shown texts carry accents, as in "explosión".
Eleccion par(const char *mostrado, const char *guardado)
{
    return {QString::fromUtf8(mostrado), QString::fromUtf8(guardado)};
}

Elecciones pares(std::initializer_list<std::pair<const char *, const char *>> lista)
{
    Elecciones resultado;
    resultado.reserve(int(lista.size()));
    for (const auto &p : lista)
        resultado << par(p.first, p.second);
    return resultado;
}

// Holds copies of names, ids and file names rather than pointers into the Obra, so the menus stay
// readable after that Obra changes or is destroyed. Until the first recordarPiezas the game counts
// as DeCostado and the lists are empty.
struct Recordado {
    int tipo = DeCostado;
    QString carpeta;
    QHash<QString, QString> archivos;
    Elecciones sonidos;
    Elecciones musicas;
    Elecciones imagenes;
    Elecciones escenas;
    Elecciones piezas;
};

Recordado &recordado()
{
    static Recordado estado;
    return estado;
}

// Any type other than Musica gets the sound effects, the same split that bibliotecaDe makes.
Elecciones &propiosRecordados(TipoHueco tipo)
{
    return tipo == TipoHueco::Musica ? recordado().musicas : recordado().sonidos;
}

// The arrows are stored with a blank and the clicks with an underscore; valorEnCodigo evens them
// out before checking them against nombreDeTecla. A key added here must also be added to that
// pattern, or the code will say "espacio" instead.
Elecciones teclas()
{
    Elecciones lista = pares({{"espacio", "espacio"},
                              {"intro", "intro"},
                              {"escape", "escape"},
                              {"flecha arriba", "flecha arriba"},
                              {"flecha abajo", "flecha abajo"},
                              {"flecha izquierda", "flecha izquierda"},
                              {"flecha derecha", "flecha derecha"},
                              {"clic izquierdo", "clic_izquierdo"},
                              {"clic derecho", "clic_derecho"}});
    // The menu shows the capital but stores the small letter: 'A' gives "letra A" and "letra_a",
    // the only case that nombreDeTecla accepts.
    for (char letra = 'A'; letra <= 'Z'; ++letra)
        lista << Eleccion(QStringLiteral("letra %1").arg(QLatin1Char(letra)),
                          QStringLiteral("letra_%1").arg(QChar(QLatin1Char(letra)).toLower()));
    for (char digito = '0'; digito <= '9'; ++digito)
        lista << Eleccion(QString::fromUtf8("número %1").arg(QLatin1Char(digito)),
                          QStringLiteral("numero_%1").arg(QLatin1Char(digito)));
    return lista;
}

bool hayValor(const Elecciones &lista, const QString &valor)
{
    for (const Eleccion &e : lista)
        if (e.second == valor)
            return true;
    return false;
}

// The first valid value doubles as the replacement for an unknown one, so the order at each call
// matters and the list can't be empty. With {">=", "<", "=="}, a stored "!=" comes out as ">=".
QString unoDe(const QString &valor, std::initializer_list<const char *> validos)
{
    for (const char *v : validos)
        if (valor == QLatin1String(v))
            return valor;
    return QLatin1String(*validos.begin());
}

const QRegularExpression &nombreDeTecla()
{
    static const QRegularExpression patron(
        QStringLiteral("^(espacio|intro|escape|flecha_(arriba|abajo|izquierda|derecha)|"
                       "clic_(izquierdo|derecho)|letra_[a-z]|numero_[0-9])$"));
    return patron;
}

// The vertical axis grows downwards, which is why "arriba" is Par(0, -1).
const QHash<QString, QString> &direcciones()
{
    static const QHash<QString, QString> tabla = {
        {QStringLiteral("derecha"), QStringLiteral("Par(1, 0)")},
        {QStringLiteral("izquierda"), QStringLiteral("Par(-1, 0)")},
        {QStringLiteral("arriba"), QStringLiteral("Par(0, -1)")},
        {QStringLiteral("abajo"), QStringLiteral("Par(0, 1)")},
    };
    return tabla;
}

// El nombre del archivo sin su última extensión: así encuentra el juego un
// sonido copiado al proyecto.
} // namespace

Elecciones opciones(TipoHueco tipo)
{
    switch (tipo) {
    case TipoHueco::Tecla:
        return teclas();
    case TipoHueco::Direccion:
        return pares({{"la derecha", "derecha"},
                      {"la izquierda", "izquierda"},
                      {"arriba", "arriba"},
                      {"abajo", "abajo"}});
    case TipoHueco::Color:
        return pares({{"verde", "#2F9E44"},
                      {"azul", "#1C7ED6"},
                      {"rojo", "#C62828"},
                      {"amarillo", "#F2C230"},
                      {"naranja", "#E8590C"},
                      {"violeta", "#7B2CBF"},
                      {"rosa", "#E64980"},
                      {"marrón", "#8D6E63"},
                      {"gris", "#9E9E9E"},
                      {"negro", "#2C2C2C"},
                      {"blanco", "#FFFFFF"}});
    case TipoHueco::OtraPieza:
        return piezasRecordadas();
    case TipoHueco::Variable:
        return pares({{"puntos", "puntos"},
                      {"vidas", "vidas"},
                      {"nivel", "nivel"},
                      {"segundos", "segundos"}});
    case TipoHueco::Comparacion:
        return pares({{"llega a", ">="}, {"es menos que", "<"}, {"es igual a", "=="}});
    case TipoHueco::Flechas:
        // A side-view game offers a single choice here; textoDeValor applies the same rule to
        // blocks that hold another value.
        if (tipoRecordado() == DeCostado)
            return pares({{"izquierda y derecha", "horizontal"}});
        return pares({{"para todos lados", "todos"},
                      {"izquierda y derecha", "horizontal"},
                      {"arriba y abajo", "vertical"}});
    case TipoHueco::Sonido:
    case TipoHueco::Musica:
        // The built-in sounds go first and the game's own after them, so in a search by value a
        // built-in one wins over an own one of the same name.
        return bibliotecaDe(tipo) + propiosRecordados(tipo);
    case TipoHueco::Sensor:
        return sensoresConocidos();
    case TipoHueco::DireccionRobot:
        return pares({{"adelante", "adelante"},
                      {"atrás", "atras"},
                      {"la izquierda (girando)", "izquierda"},
                      {"la derecha (girando)", "derecha"}});
    case TipoHueco::Escena:
        return escenasRecordadas();
    case TipoHueco::Disfraz:
        return imagenesRecordadas();
    case TipoHueco::Numero:
    case TipoHueco::Texto:
        // Numbers and texts are typed freely, so they have no list. Without a default label, the
        // compiler can warn when a new TipoHueco is left out of this switch.
        break;
    }
    return {};
}

QString textoDeValor(TipoHueco tipo, const QString &valor)
{
    // En un juego de costado se camina solo de izquierda a derecha, diga lo
    // que diga el bloque.
    if (tipo == TipoHueco::Flechas && tipoRecordado() == DeCostado)
        return QStringLiteral("izquierda y derecha");
    // The first entry with that stored value wins: "#2F9E44" shows as "verde", while a colour
    // outside the table falls through to the switch and shows its own code.
    for (const Eleccion &e : opciones(tipo))
        if (e.second == valor)
            return e.first;
    switch (tipo) {
    // A piece, scene or image that isn't in the remembered lists is shown as a question, since its
    // stored value may be an internal id.
    case TipoHueco::OtraPieza:
        return QString::fromUtf8("¿a quién?");
    case TipoHueco::Escena:
    case TipoHueco::Disfraz:
        return QString::fromUtf8("¿cuál?");
    default:
        return valor;
    }
}

const Elecciones &sensoresConocidos()
{
    static const Elecciones lista = pares({{"la luz", "luz"},
                                           {"la distancia", "distancia"},
                                           {"el sonido", "sonido"},
                                           {"la temperatura", "temperatura"},
                                           {"la humedad", "humedad"},
                                           {"la temperatura del agua", "temperatura_agua"},
                                           {"la inclinación", "inclinacion"}});
    return lista;
}

// The stored half is also the file name that archivoParaEscuchar looks for, so it has no accents:
// "explosión" is stored as "explosion" and played from explosion.wav. Neither list may be left
// empty, because valorEnCodigo takes the first entry as its replacement.
Elecciones bibliotecaDe(TipoHueco tipo)
{
    if (tipo == TipoHueco::Musica)
        return pares({{"alegre", "alegre"}, {"aventura", "aventura"}, {"misterio", "misterio"}});
    return pares({{"moneda", "moneda"},
                  {"salto", "salto"},
                  {"golpe", "golpe"},
                  {"ganar", "ganar"},
                  {"perder", "perder"},
                  {"disparo", "disparo"},
                  {"explosión", "explosion"},
                  {"clic", "clic"},
                  {"campana", "campana"},
                  {"burbuja", "burbuja"}});
}

QString archivoParaEscuchar(TipoHueco tipo, const QString &valor)
{
    if (hayValor(bibliotecaDe(tipo), valor))
        return QStringLiteral("qrc:/sonidos/") + valor + QStringLiteral(".wav");
    // An unknown name gives an empty file name, and both that and a folder not yet remembered end
    // in an empty result.
    const QString archivo = archivosRecordados().value(valor);
    if (archivo.isEmpty() || carpetaRecordada().isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir(carpetaRecordada()).filePath(archivo)).toString();
}

QString numeroEnCodigo(const QString &valor)
{
    QString texto = valor;
    // A decimal comma is accepted: "2,5" becomes 2.5. With a thousands point as well, "1.234,5"
    // turns into "1.234.5", which isn't a number, and the result is 0.
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double numero = texto.toDouble(&ok);
    // "inf" y "nan" se leen como números, pero no hay literal que los escriba.
    if (!ok || !std::isfinite(numero))
        numero = 0;
    // Ten significant digits at most; larger numbers switch to exponent form, so 12345678901 is
    // written 1.23456789e+10.
    return QString::number(numero, 'g', 10);
}

QString valorEnCodigo(TipoHueco tipo, const QString &valor, const Obra &obra)
{
    switch (tipo) {
    case TipoHueco::Numero:
        return numeroEnCodigo(valor);
    case TipoHueco::Texto:
        return comillas(valor);
    case TipoHueco::Tecla: {
        QString tecla = valor;
        // "flecha arriba" becomes "flecha_arriba" here; without this step the pattern would reject
        // it and the key would change to "espacio".
        tecla.replace(QLatin1Char(' '), QLatin1Char('_'));
        if (!nombreDeTecla().match(tecla).hasMatch())
            tecla = QStringLiteral("espacio");
        return comillas(tecla);
    }
    case TipoHueco::Direccion:
        return direcciones().value(valor, QStringLiteral("Par(1, 0)"));
    case TipoHueco::Color: {
        // La misma regla que el archivo del juego: el color que se ve es el que se juega.
        const QColor color = colorDeTexto(valor);
        const QString texto = color.isValid() ? textoDeColor(color) : QStringLiteral("#888888");
        return QStringLiteral("Color(%1)").arg(comillas(texto));
    }
    case TipoHueco::OtraPieza:
        return comillas(obra.pieza(valor) ? valor : QString());
    case TipoHueco::Variable:
        return unoDe(valor, {"puntos", "vidas", "nivel", "segundos"});
    case TipoHueco::Comparacion:
        return unoDe(valor, {">=", "<", "=="});
    case TipoHueco::Flechas:
        return unoDe(valor, {"todos", "horizontal", "vertical"});
    case TipoHueco::Sonido:
    case TipoHueco::Musica: {
        // Despite its name, this is the built-in list. It is consulted before the game's
        // resources, in the same order as archivoParaEscuchar, so what is heard in the menu and
        // what is written agree when names repeat.
        const Elecciones propios = bibliotecaDe(tipo);
        if (hayValor(propios, valor))
            return comillas(valor);
        const TipoRecurso clase = tipo == TipoHueco::Musica ? Musica : Sonido;
        // An own sound is stored by resource name but written by file: one kept in "ladrido.mp3"
        // is written as "ladrido".
        if (const Recurso *recurso = obra.recurso(valor, clase))
            return comillas(sinExtension(recurso->archivo));
        return comillas(propios.first().second);
    }
    case TipoHueco::Sensor:
        return comillas(hayValor(sensoresConocidos(), valor) ? valor : QStringLiteral("luz"));
    case TipoHueco::DireccionRobot:
        return unoDe(valor, {"adelante", "atras", "izquierda", "derecha"});
    case TipoHueco::Escena:
        if (obra.escena(valor))
            return comillas(valor);
        // An unknown scene falls back to the first one of the game, or to empty quotes when there
        // are none.
        return comillas(obra.escenas.isEmpty() ? QString() : obra.escenas.first().id);
    case TipoHueco::Disfraz: {
        const Recurso *imagen = obra.recurso(valor, Imagen);
        // Unlike sounds, an image keeps its extension in the code.
        return comillas(imagen ? imagen->archivo : QString());
    }
    }
    return valor;
}

// Un nombre o un valor guardado puede traer saltos de línea (de un archivo
// editado a mano): en un comentario partirían la línea y el resto sería código.
QString enUnaLinea(QString texto)
{
    // Each break is replaced one for one, so the length doesn't change and "\r\n" leaves two
    // blanks.
    for (QChar &c : texto) {
        switch (c.unicode()) {
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case 0x85:
        case 0x2028:
        case 0x2029:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
    return texto;
}

QString sinExtension(const QString &archivo)
{
    const qsizetype punto = archivo.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "a.b.wav" gives "a.b", and a name without a point comes back
    // whole.
    return punto < 0 ? archivo : archivo.left(punto);
}

QString comillas(const QString &texto)
{
    // Un salto de línea dentro del texto correría los números de línea del
    // código que lo muestra.
    QString resultado = enUnaLinea(texto);
    // Backslashes must be doubled before quotes are escaped. In the other order, the backslash
    // added to a quote would itself be doubled and the quote would close the text early.
    resultado.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    resultado.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + resultado + QLatin1Char('"');
}

// Rebuilds the record from scratch, so calling it again leaves no entries from the previous game.
// The folder is not touched; recordarCarpetaRecursos sets it separately.
void recordarPiezas(const Obra &obra)
{
    Recordado &r = recordado();
    r.tipo = obra.tipo;
    r.sonidos.clear();
    r.musicas.clear();
    r.archivos.clear();
    r.imagenes.clear();
    r.escenas.clear();
    r.piezas.clear();
    for (const Recurso &recurso : obra.recursos) {
        if (recurso.tipo == Imagen)
            continue;
        Elecciones &lista = recurso.tipo == Musica ? r.musicas : r.sonidos;
        // The mark is only in the shown half; the stored value is the bare name, which is also the
        // key in archivos.
        lista << Eleccion(recurso.nombre + QString::fromUtf8(" (mío)"), recurso.nombre);
        r.archivos.insert(recurso.nombre, recurso.archivo);
    }
    for (const Escena &escena : obra.escenas)
        r.escenas << Eleccion(escena.nombre, escena.id);
    for (const Recurso &recurso : obra.recursos)
        if (recurso.tipo == Imagen)
            r.imagenes << Eleccion(recurso.nombre, recurso.nombre);
    // Pieces, like scenes, are shown by name but stored by id, so two with the same name remain
    // different choices.
    for (const Pieza &pieza : obra.piezas)
        if (!esCartel(pieza.modelo))
            r.piezas << Eleccion(pieza.nombre, pieza.id);
}

void recordarCarpetaRecursos(const QString &carpeta)
{
    recordado().carpeta = carpeta;
}

int tipoRecordado()
{
    return recordado().tipo;
}

const QString &carpetaRecordada()
{
    return recordado().carpeta;
}

const QHash<QString, QString> &archivosRecordados()
{
    return recordado().archivos;
}

const Elecciones &imagenesRecordadas()
{
    return recordado().imagenes;
}

const Elecciones &escenasRecordadas()
{
    return recordado().escenas;
}

// This refers to the live list, which the next recordarPiezas empties and refills in place; copy
// it to keep the old contents.
const Elecciones &piezasRecordadas()
{
    return recordado().piezas;
}

} // namespace tolvo
