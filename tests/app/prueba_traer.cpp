/*
 * Exercises bringing a picture, a sound or music into a game through Obra::traer: what it takes,
 * how it names it, and what it says when it can't. Most tests build a source file in a temporary
 * folder, call traer with the game's resource folder, and check that the returned name, the
 * resource list and the files on disk agree. A refusal returns an empty name, adds no resource and
 * leaves no copy behind. Failures of the system are also checked in the captured error output,
 * while a wrong choice by the child must print nothing there.
 */
#include "app/traer.h"
#include "tests/comun/archivos_de_prueba.h"
#include "tests/comun/disco_lleno.h"
#include "tests/comun/salida_de_errores.h"
#include "tests/comun/sin_permisos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace tolvo;

// Lets the enum travel inside a QVariant, which addColumn and QFETCH need for the "tipo" columns.
// The macro has to stand at global scope, so it sits outside the unnamed namespace and before the
// first use.
Q_DECLARE_METATYPE(TipoRecurso)

namespace {

const QString kNoSirveImagen = QStringLiteral("Ese archivo no sirve: tiene que ser PNG, JPG, JPEG, "
                                              "WEBP, SVG.");
const QString kNoSirveSonido = QStringLiteral("Ese archivo no sirve: tiene que ser WAV, OGG, MP3.");

// Sound and music share their extensions but not this sentence, so the text follows the type that
// was asked for and not the file: the same words saved as .wav for Sonido and as .mp3 for Musica
// get different messages.
const QString kNoEsImagen =
    QStringLiteral("Ese archivo no es una imagen que Tolvo pueda abrir. Probá con otra.");
const QString kNoEsSonido =
    QStringLiteral("Ese archivo no es un sonido que Tolvo pueda abrir. Probá con otro.");
const QString kNoEsMusica =
    QStringLiteral("Ese archivo no es una música que Tolvo pueda abrir. Probá con otra.");

// Un archivo de origen con esos datos, fuera de la carpeta del juego.
QString archivoConDatos(const QTemporaryDir &carpeta, const QString &nombre,
                        const QByteArray &datos)
{
    // Sources live in origen/ and copies in juego/recursos, so a listing of the resource folder
    // never shows the source by mistake.
    QDir(carpeta.path()).mkpath(QStringLiteral("origen"));
    const QString ruta = carpeta.filePath(QStringLiteral("origen/") + nombre);
    QFile archivo(ruta);
    // QVERIFY returns without a value and can't be used in a function that returns a path, so a
    // failed preparation ends the whole run with qFatal. The file is flushed and closed when
    // archivo goes out of scope, before the caller uses the path.
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size())
        qFatal("no se pudo preparar %s", qPrintable(ruta));
    return ruta;
}

// Un archivo de origen de verdad de su extensión (una imagen, un sonido),
// completado hasta el tamaño pedido.
QString archivoDe(const QTemporaryDir &carpeta, const QString &nombre, qint64 tamano = 0)
{
    return archivoConDatos(carpeta, nombre, contenidoDePrueba(nombre, tamano));
}

// Both namespaces are declared because xlink:href with an undeclared prefix is an XML error: a row
// could then be refused for being malformed and not for what it refers to.
QByteArray svg(const char *adentro)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"8\" height=\"8\">") +
           adentro + "</svg>";
}

// The system's words change with the locale, so the expected text is asked of strerror and not
// written out in the tests.
QString textoDelSistema(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Gives the path without creating the folder. Tests that need it beforehand call mkpath; in the
// others traer has to create it.
QString recursosDe(const QTemporaryDir &carpeta)
{
    return carpeta.filePath(QStringLiteral("juego/recursos"));
}

} // namespace

class PruebaTraer : public QObject {
    Q_OBJECT
private slots:
    void nombreParaRecurso_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("signos y blancos") << "  ¡Mi Canción!!  "
                                          << "mi canción";
        QTest::newRow("letras del castellano") << "ÑANDÚ Über"
                                               << "ñandú über";
        // Signs become blanks and a run of them becomes one: the two underscores leave a single
        // blank between a and b.
        QTest::newRow("guion bajo") << "a__b-c"
                                    << "a b c";
        // Letters outside the accepted alphabet are dropped, not transliterated, so nothing is
        // left. What traer does with an empty name is checked in nombres.
        QTest::newRow("cirílico") << "Привет"
                                  << "";
        QTest::newRow("sólo signos") << "!!!"
                                     << "";
        // The text has 39 + 4 = 43 characters. Cutting at 40 leaves the 39 letters and a blank,
        // and that blank goes too, so the name ends up with 39. The next row shows that 40 letters
        // stay whole.
        QTest::newRow("más de 40")
            << QString(39, QLatin1Char('a')) + " bcd" << QString(39, QLatin1Char('a'));
        QTest::newRow("justo 40") << QString(40, QLatin1Char('z')) << QString(40, QLatin1Char('z'));
    }
    void nombreParaRecurso()
    {
        QFETCH(QString, texto);
        QFETCH(QString, nombre);
        QCOMPARE(Obra::nombreParaRecurso(texto), nombre);
    }

    void extensiones()
    {
        // The order counts in this comparison, and it is the same order in which the refusal
        // messages list the extensions.
        QCOMPARE(extensionesDe(Imagen), QStringList({"png", "jpg", "jpeg", "webp", "svg"}));
        QCOMPARE(extensionesDe(Sonido), QStringList({"wav", "ogg", "mp3"}));
        QCOMPARE(extensionesDe(Musica), extensionesDe(Sonido));
    }

    // Qué archivos se aceptan: por extensión y por tamaño.
    void queSeAcepta_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<TipoRecurso>("tipo");
        QTest::addColumn<qint64>("tamano");
        QTest::addColumn<QString>("guardado"); // vacío cuando no se trae
        QTest::addColumn<QString>("error");

        const QString grande =
            QStringLiteral("Ese archivo es muy grande (más de %1 MB). Probá con uno más chico.");
        // The extension is matched without regard to case, and the copy is stored in lower case.
        QTest::newRow("mayúsculas") << "FOTO.PNG" << Imagen << 2000LL << "foto.png"
                                    << "";
        QTest::newRow("svg") << "dibujo.svg" << Imagen << 2000LL << "dibujo.svg"
                             << "";
        // Only the last extension counts, so this one is a txt whatever comes before it.
        QTest::newRow("dos extensiones")
            << "foto.png.txt" << Imagen << 10LL << "" << kNoSirveImagen;
        QTest::newRow("sin punto") << "foto" << Imagen << 10LL << "" << kNoSirveImagen;
        QTest::newRow("imagen como sonido") << "foto.png" << Sonido << 10LL << "" << kNoSirveSonido;
        QTest::newRow("sonido como imagen") << "pum.wav" << Imagen << 10LL << "" << kNoSirveImagen;
        QTest::newRow("música mp3") << "tema.MP3" << Musica << 2000LL << "tema.mp3"
                                    << "";
        // The limit is inclusive: 8 * 1024 * 1024 = 8388608 bytes are taken and one more is
        // refused. Sounds and music go up to 15 * 1024 * 1024 = 15728640, which is why an .ogg of
        // 8388609 bytes passes below.
        QTest::newRow("imagen justa") << "foto.jpg" << Imagen << 8388608LL << "foto.jpg"
                                      << "";
        QTest::newRow("imagen grande") << "foto.jpg" << Imagen << 8388609LL << "" << grande.arg(8);
        QTest::newRow("sonido de 8 MB y algo") << "pum.ogg" << Sonido << 8388609LL << "pum.ogg"
                                               << "";
        QTest::newRow("sonido justo") << "pum.ogg" << Sonido << 15728640LL << "pum.ogg"
                                      << "";
        QTest::newRow("sonido grande") << "pum.ogg" << Sonido << 15728641LL << "" << grande.arg(15);
        QTest::newRow("música grande")
            << "tema.wav" << Musica << 15728641LL << "" << grande.arg(15);
    }
    void queSeAcepta()
    {
        QFETCH(QString, archivo);
        QFETCH(TipoRecurso, tipo);
        QFETCH(qint64, tamano);
        QFETCH(QString, guardado);
        QFETCH(QString, error);

        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString origen = archivoDe(carpeta, archivo, tamano);
        Obra obra;
        // A marker that traer must overwrite on a refusal and leave alone on a success. Starting
        // from an empty string would hide a success that cleared the message.
        QString mensaje = QStringLiteral("sin tocar");
        const QString nombre = obra.traer(origen, tipo, recursosDe(carpeta), &mensaje);
        if (guardado.isEmpty()) {
            QCOMPARE(nombre, QString());
            QCOMPARE(mensaje, error);
            QVERIFY(obra.recursos.isEmpty());
            return;
        }
        QCOMPARE(mensaje, QStringLiteral("sin tocar"));
        QCOMPARE(obra.recursos.size(), 1);
        QCOMPARE(obra.recursos.first().nombre, nombre);
        QCOMPARE(obra.recursos.first().tipo, tipo);
        QCOMPARE(obra.recursos.first().archivo, guardado);
        const QFileInfo copia(QDir(recursosDe(carpeta)).filePath(guardado));
        QVERIFY(copia.isFile());
        QCOMPARE(copia.size(), tamano);
    }

    // Lo que se toma es lo que de verdad es de su clase, no lo que dice su
    // nombre; lo que no, no se copia y se le dice al chico.
    void deVerdad_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<TipoRecurso>("tipo");
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<QString>("error"); // vacío cuando se trae

        const QByteArray png = imagenDePrueba("PNG");
        QTest::newRow("un PNG") << "foto.png" << Imagen << png << "";
        QTest::newRow("un JPEG") << "foto.jpg" << Imagen << imagenDePrueba("JPEG") << "";
        QTest::newRow("un WEBP") << "foto.webp" << Imagen << imagenDePrueba("WEBP") << "";
        QTest::newRow("un WAV") << "pum.wav" << Sonido << wavDePrueba() << "";
        // The length is given because the literal holds a zero byte: built from the pointer alone,
        // the array would end after "OggS". The same goes for the other rows with \0 inside.
        QTest::newRow("un OGG") << "tema.ogg" << Musica << QByteArray("OggS\0\x02", 6) << "";
        QTest::newRow("un MP3 con etiqueta")
            << "tema.mp3" << Musica << QByteArray("ID3\x03\0\0\0\0\0\0", 10) << "";
        QTest::newRow("un MP3 sin etiqueta")
            << "pum.mp3" << Sonido << QByteArray("\xFF\xFB\x90\x64\0\0\0\0", 8) << "";
        // Each reference here stays inside the file: #r, url(#g) and a picture embedded as data.
        // It keeps the check from simply refusing any href or url().
        QTest::newRow("un SVG con partes propias")
            << "dibujo.svg" << Imagen
            << svg("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/>"
                   "</linearGradient><rect id=\"r\" width=\"2\" height=\"2\"/></defs>"
                   "<use xlink:href=\"#r\"/><rect width=\"8\" height=\"8\" fill=\"url(#g)\"/>"
                   "<image width=\"4\" height=\"4\" xlink:href=\"data:image/png;base64," +
                   png.toBase64() + "\"/>")
            << "";

        QTest::newRow("un texto llamado .png")
            << "dibujo.png" << Imagen << QByteArray("hola, soy un texto\n") << kNoEsImagen;
        QTest::newRow("un texto llamado .jpg")
            << "dibujo.jpg" << Imagen << QByteArray("hola, soy un texto\n") << kNoEsImagen;
        QTest::newRow("un texto llamado .wav")
            << "pum.wav" << Sonido << QByteArray("hola, soy un texto\n") << kNoEsSonido;
        QTest::newRow("un texto llamado .mp3")
            << "tema.mp3" << Musica << QByteArray("hola, soy un texto\n") << kNoEsMusica;
        QTest::newRow("una imagen vacía") << "foto.png" << Imagen << QByteArray() << kNoEsImagen;
        QTest::newRow("un sonido vacío") << "pum.wav" << Sonido << QByteArray() << kNoEsSonido;
        // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes in all, so
        // both are still whole in these 40. A look at the start alone would take the file.
        QTest::newRow("un PNG cortado a los 40 bytes")
            << "foto.png" << Imagen << png.left(40) << kNoEsImagen;
        // El motor abre cada imagen con el formato de su extensión.
        QTest::newRow("un PNG llamado .jpg") << "foto.jpg" << Imagen << png << kNoEsImagen;
        QTest::newRow("un WAV llamado .ogg") << "pum.ogg" << Sonido << wavDePrueba() << kNoEsSonido;
        // RIFF is a container shared by several formats, so the first four bytes don't make a WAV:
        // the form name at bytes 8 to 11 must be WAVE, and here it is "AVI ".
        QTest::newRow("un RIFF que no es WAVE")
            << "pum.wav" << Sonido << QByteArray("RIFF\x04\0\0\0AVI LIST", 16) << kNoEsSonido;
        // Differs from the tagless MP3 accepted above in the third byte alone, \xF0 in place of
        // \x90, so matching the first two bytes isn't enough.
        QTest::newRow("un MP3 de velocidad imposible")
            << "pum.mp3" << Sonido << QByteArray("\xFF\xFB\xF0\x64\0\0\0\0", 8) << kNoEsSonido;

        // Un SVG que nombra algo de afuera mostraría cualquier imagen del disco.
        QTest::newRow("un SVG con una imagen del disco")
            << "dibujo.svg" << Imagen
            << svg("<image width=\"8\" height=\"8\" href=\"/home/alguien/foto.png\"/>")
            << kNoEsImagen;
        // The blank before the address keeps it from being found by a check that expects the
        // scheme at the very first character.
        QTest::newRow("un SVG con una dirección")
            << "dibujo.svg" << Imagen
            << svg("<image width=\"8\" height=\"8\" xlink:href=\" http://x.example/a.png\"/>")
            << kNoEsImagen;
        QTest::newRow("un SVG con un archivo relativo")
            << "dibujo.svg" << Imagen << svg("<use xlink:href=\"otro.svg#a\"/>") << kNoEsImagen;
        // CSS accepts the function name in any case and blanks inside the parentheses, so a plain
        // search for "url(file:" would miss this one.
        QTest::newRow("un SVG con url() de afuera")
            << "dibujo.svg" << Imagen
            << svg("<rect width=\"8\" height=\"8\" style=\"fill:URL( file:///etc/a.png )\"/>")
            << kNoEsImagen;
        QTest::newRow("un SVG con una hoja de estilo de afuera")
            << "dibujo.svg" << Imagen << svg("<style>@import 'otra.css';</style>") << kNoEsImagen;
        // The href holds only &foto; and the path sits in the document type declaration. Reading
        // the raw attribute would show no path; it appears once the entity is expanded.
        QTest::newRow("un SVG con una entidad que esconde el archivo")
            << "dibujo.svg" << Imagen
            << QByteArray("<!DOCTYPE svg [<!ENTITY foto \"/home/alguien/foto.png\">]>") +
                   svg("<image width=\"8\" height=\"8\" href=\"&foto;\"/>")
            << kNoEsImagen;
        QTest::newRow("un SVG con una entidad de afuera")
            << "dibujo.svg" << Imagen
            << QByteArray("<!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>") +
                   svg("<text>&x;</text>")
            << kNoEsImagen;
        // The outer SVG has just a data: reference, which is fine in itself for the embedded PNG
        // above. The path to the disk shows only after decoding the base64, so the kind of
        // embedded content matters and not just the data: prefix.
        QTest::newRow("un SVG adentro de otro, con una imagen del disco")
            << "dibujo.svg" << Imagen
            << svg("<image width=\"8\" height=\"8\" href=\"data:image/svg+xml;base64," +
                   svg("<image width=\"8\" height=\"8\" href=\"/home/alguien/foto.png\"/>")
                       .toBase64() +
                   "\"/>")
            << kNoEsImagen;
        QTest::newRow("un SVG comprimido")
            << "dibujo.svg" << Imagen << QByteArray("\x1f\x8b\x08\0\0\0\0\0", 8) << kNoEsImagen;
    }
    void deVerdad()
    {
        QFETCH(QString, archivo);
        QFETCH(TipoRecurso, tipo);
        QFETCH(QByteArray, datos);
        QFETCH(QString, error);

        QTemporaryDir carpeta;
        const QString origen = archivoConDatos(carpeta, archivo, datos);
        Obra obra;
        QString mensaje = QStringLiteral("sin tocar");
        const QString nombre = obra.traer(origen, tipo, recursosDe(carpeta), &mensaje);
        // Hidden files are listed too, so a temporary copy left under a dotted name would also
        // count. If the folder was never created the list is simply empty.
        const QStringList copiados =
            QDir(recursosDe(carpeta)).entryList(QDir::Files | QDir::Hidden);
        if (!error.isEmpty()) {
            QCOMPARE(nombre, QString());
            QCOMPARE(mensaje, error);
            QVERIFY(obra.recursos.isEmpty());
            QCOMPARE(copiados, QStringList());
            return;
        }
        QVERIFY(!nombre.isEmpty());
        QCOMPARE(mensaje, QStringLiteral("sin tocar"));
        // value(0) gives an empty resource when there is none, so the comparison fails cleanly
        // where first() would not be allowed.
        QCOMPARE(copiados, QStringList{obra.recursos.value(0).archivo});
        QFile copia(QDir(recursosDe(carpeta)).filePath(copiados.value(0)));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        // The copy has to be the same bytes: traer checks the picture or sound but doesn't encode
        // it again.
        QCOMPARE(copia.readAll(), datos);
    }

    // Lo que no es un archivo común no se abre: una FIFO dejaría a Tolvo
    // esperando para siempre, un dispositivo leyendo sin fin.
    void noEsUnArchivo_data()
    {
        QTest::addColumn<QString>("cual");
        QTest::newRow("una FIFO") << "fifo";
        QTest::newRow("un enlace a /dev/zero") << "cero";
        QTest::newRow("una carpeta") << "carpeta";
    }
    void noEsUnArchivo()
    {
        QFETCH(QString, cual);
        QTemporaryDir carpeta;
        // The three cases carry a name with a good extension, so the refusal has to come from what
        // the thing is. For the link that means looking at its target, since the link itself is an
        // ordinary entry in the folder.
        const QString origen = carpeta.filePath(QStringLiteral("cosa.png"));
        if (cual == QLatin1String("fifo"))
            QCOMPARE(mkfifo(QFile::encodeName(origen).constData(), 0600), 0);
        else if (cual == QLatin1String("cero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), origen));
        else
            QVERIFY(QDir().mkpath(origen));
        Obra obra;
        QString error;
        QCOMPARE(obra.traer(origen, Imagen, recursosDe(carpeta), &error), QString());
        QCOMPARE(error, kNoEsImagen);
        QVERIFY(obra.recursos.isEmpty());
        QCOMPARE(QDir(recursosDe(carpeta)).entryList(QDir::Files), QStringList());
    }

    void sinPermiso()
    {
        QTemporaryDir carpeta;
        const QString origen = archivoDe(carpeta, QStringLiteral("foto.png"));
        QVERIFY(QFile::setPermissions(origen, {}));
        const QString recursos = recursosDe(carpeta);
        QVERIFY(QDir().mkpath(recursos));
        // The folder is opened to other users so that the unreadable source is the one obstacle
        // left. Otherwise the copy could fail for lack of write permission and give a different
        // message.
        QVERIFY(QFile::setPermissions(recursos, QFile::permissions(recursos) | QFile::WriteOther));
        // QTemporaryDir creates its folder for the owner alone, so another user would be stopped
        // on the way in, before the source's own permissions came into play.
        QVERIFY(abrirCamino(recursos) && abrirCamino(origen));
        // Permission bits don't stop root, so the call is made as another user. The lambda must
        // return a bool, which rules out QVERIFY inside it: both conditions are joined in the
        // result, and 1 means that both held.
        const int dijo = comoOtroUsuario([&] {
            Obra obra;
            QString error;
            return obra.traer(origen, Imagen, recursos, &error).isEmpty() &&
                   error == QStringLiteral("La compu no deja que Tolvo lea ese archivo. "
                                           "Probá con otro.");
        });
        QCOMPARE(dijo, 1);
        QCOMPARE(QDir(recursos).entryList(QDir::Files), QStringList());
    }

    // Cómo se llama lo que se trae y en qué archivo queda.
    void nombres_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<TipoRecurso>("tipo");
        QTest::addColumn<QString>("deseado");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("guardado");

        // The name keeps its accent and its blank, while the file name loses the accent and gets
        // an underscore: "mi canción" is stored as mi_cancion.wav.
        QTest::newRow("nombre deseado") << "x.wav" << Sonido << "  ¡Mi Canción!! "
                                        << "mi canción"
                                        << "mi_cancion.wav";
        QTest::newRow("el del archivo") << "Foto Linda.png" << Imagen << ""
                                        << "foto linda"
                                        << "foto_linda.png";
        // The wish is tried first, then the name of the source file, and "mio" when neither leaves
        // any usable letter, as in the two rows that follow.
        QTest::newRow("deseado de signos") << "Foto Linda.png" << Imagen << "!!!"
                                           << "foto linda"
                                           << "foto_linda.png";
        QTest::newRow("todo signos") << "¡¡.png" << Imagen << "!!!"
                                     << "mio"
                                     << "mio.png";
        QTest::newRow("griego") << "Γάτα.png" << Imagen << "Ωμέγα"
                                << "mio"
                                << "mio.png";
        QTest::newRow("eñe") << "x.png" << Imagen << "Ñandú"
                             << "ñandú"
                             << "nandu.png";
        // Names are shared by all kinds of resource: a picture can't be called "moneda" because a
        // sound of Tolvo already is. The number goes into both the name and the file.
        QTest::newRow("sonido de Tolvo") << "x.png" << Imagen << "Moneda"
                                         << "moneda 2"
                                         << "moneda_2.png";
        QTest::newRow("música de Tolvo") << "x.ogg" << Musica << "alegre"
                                         << "alegre 2"
                                         << "alegre_2.ogg";
        // Name and file are numbered separately. "explosión" is free as a name, but without the
        // accent its file would match one of Tolvo's, so only the file gets the 2.
        QTest::newRow("mismo archivo que uno de Tolvo") << "x.wav" << Sonido << "explosión"
                                                        << "explosión"
                                                        << "explosion_2.wav";
        // Windows reserves con as a device name even with an extension, so con.png couldn't be
        // used there. The child still sees "con".
        QTest::newRow("nombre de dispositivo de Windows") << "x.png" << Imagen << "Con"
                                                          << "con"
                                                          << "con_2.png";
        // The resource called "otro" already uses pum.ogg, and file names are compared without
        // their extension, so pum.wav counts as taken.
        QTest::newRow("mismo archivo con otra extensión") << "x.wav" << Sonido << "pum"
                                                          << "pum"
                                                          << "pum_2.wav";
        // "fondo" and "fondo 2" are both in the list, so the count goes on to the first free
        // number, 3.
        QTest::newRow("nombre tomado") << "x.png" << Imagen << "Fondo"
                                       << "fondo 3"
                                       << "fondo_3.png";
        // No resource is called "gato", so the name stays. On disk gato.png and gato_2.png exist,
        // and the copy goes to gato_3.png so as not to write over them.
        QTest::newRow("archivo que quedó") << "x.png" << Imagen << "gato"
                                           << "gato"
                                           << "gato_3.png";
    }
    void nombres()
    {
        QFETCH(QString, archivo);
        QFETCH(TipoRecurso, tipo);
        QFETCH(QString, deseado);
        QFETCH(QString, nombre);
        QFETCH(QString, guardado);

        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString recursos = recursosDe(carpeta);
        QVERIFY(QDir().mkpath(recursos));
        // Lo que ya tiene el juego: dos fondos, un sonido guardado como
        // pum.ogg con otro nombre, y dos archivos que ningún recurso nombra.
        Obra obra;
        // None of these three files is created on disk, so the rows about "fondo" and "pum" pass
        // only if traer consults the list as well as the folder.
        obra.recursos = {{QStringLiteral("fondo"), Imagen, QStringLiteral("fondo.png")},
                         {QStringLiteral("fondo 2"), Imagen, QStringLiteral("fondo_2.png")},
                         {QStringLiteral("otro"), Musica, QStringLiteral("pum.ogg")}};
        for (const char *sobra : {"gato.png", "gato_2.png", "gato.wav"}) {
            QFile archivoSobrante(QDir(recursos).filePath(QString::fromUtf8(sobra)));
            QVERIFY(archivoSobrante.open(QIODevice::WriteOnly));
        }

        QString error;
        QCOMPARE(obra.traer(archivoDe(carpeta, archivo), tipo, recursos, &error, deseado), nombre);
        QCOMPARE(error, QString());
        // The three from before plus the new one, which is added at the end.
        QCOMPARE(obra.recursos.size(), 4);
        QCOMPARE(obra.recursos.last().nombre, nombre);
        QCOMPARE(obra.recursos.last().archivo, guardado);
        QVERIFY(QFileInfo(QDir(recursos).filePath(guardado)).isFile());
    }

    void dosVecesLoMismo()
    {
        QTemporaryDir carpeta;
        const QString origen = archivoDe(carpeta, QStringLiteral("foto.png"));
        Obra obra;
        QString error;
        QCOMPARE(obra.traer(origen, Imagen, recursosDe(carpeta), &error, QStringLiteral("x")),
                 QStringLiteral("x"));
        // Asking again for the same thing makes a second resource with its own copy; the first one
        // is neither reused nor replaced.
        QCOMPARE(obra.traer(origen, Imagen, recursosDe(carpeta), &error, QStringLiteral("x")),
                 QStringLiteral("x 2"));
        QCOMPARE(obra.recursos.at(0).archivo, QStringLiteral("x.png"));
        QCOMPARE(obra.recursos.at(1).archivo, QStringLiteral("x_2.png"));
        QCOMPARE(QDir(recursosDe(carpeta)).entryList(QDir::Files),
                 QStringList({"x.png", "x_2.png"}));
    }

    // Una copia que no se pudo hacer le dice al chico lo de siempre, y al
    // diagnóstico lo que dijo el sistema.
    void copiaQueFalla_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("diagnostico");
        // %1 stands for the source and %2 for the resource folder, since the temporary folder
        // doesn't exist yet when the rows are built. The test fills them in.
        QTest::newRow("archivo que no existe")
            << "no existe"
            << QStringLiteral("no se pudo leer %1 para traerlo: ") + textoDelSistema(ENOENT);
        // The folder is an empty string, so nothing appears between "en " and the colon.
        QTest::newRow("juego sin carpeta") << "sin carpeta"
                                           << "no se pudo copiar foto.png en : no hay carpeta "
                                              "de recursos";
        QTest::newRow("un archivo donde va la carpeta de los recursos")
            << "archivo en su lugar"
            << QStringLiteral("no se pudo copiar foto.png en %2: al crear la carpeta %2: ") +
                   textoDelSistema(EEXIST);
    }
    void copiaQueFalla()
    {
        QFETCH(QString, caso);
        QFETCH(QString, diagnostico);
        QTemporaryDir carpeta;
        const QString origen = caso == QLatin1String("no existe")
                                   ? carpeta.filePath(QStringLiteral("no_esta.png"))
                                   : archivoDe(carpeta, QStringLiteral("foto.png"));
        const QString recursos =
            caso == QLatin1String("sin carpeta") ? QString() : recursosDe(carpeta);
        if (caso == QLatin1String("archivo en su lugar")) {
            QFile estorbo(recursos);
            // The parent folder has to be made first, and && keeps that order. Opening for writing
            // then leaves an empty file exactly where traer needs a folder.
            QVERIFY(QDir().mkpath(carpeta.filePath(QStringLiteral("juego"))) &&
                    estorbo.open(QIODevice::WriteOnly));
        }
        Obra obra;
        QString error;
        // Starts with a text so that the empty name checked below can only come from the call
        // inside the lambda.
        QString nombre = QStringLiteral("sin tocar");
        const QByteArray salida =
            salidaDeErrores([&] { nombre = obra.traer(origen, Imagen, recursos, &error); });
        QCOMPARE(nombre, QString());
        QCOMPARE(error, QStringLiteral("No se pudo copiar el archivo."));
        QVERIFY(obra.recursos.isEmpty());
        // The whole output is compared, so it must be this one line and nothing else. The marks
        // are filled with replace because arg fills the lowest number present: in the row that has
        // only %2, a first arg(origen) would land in the folder's place.
        QCOMPARE(QString::fromLocal8Bit(salida), QStringLiteral("Tolvo: ") +
                                                     QString(diagnostico)
                                                         .replace(QStringLiteral("%1"), origen)
                                                         .replace(QStringLiteral("%2"), recursos) +
                                                     QLatin1Char('\n'));
    }

    // Lo que el chico eligió mal (no es de su clase, es muy grande) no es una
    // falla del sistema: no va al diagnóstico, y lo que se trae bien tampoco.
    void sinDiagnosticoSiNoFallaLaCopia_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QByteArray>("datos");
        QTest::addColumn<bool>("seTrae");
        QTest::newRow("una imagen") << "foto.png" << imagenDePrueba("PNG") << true;
        QTest::newRow("no es una imagen") << "foto.png" << QByteArray("hola") << false;
        QTest::newRow("una extensión que no sirve") << "foto.txt" << QByteArray("hola") << false;
        // Nine megabytes pass the limit of 8 for pictures.
        QTest::newRow("muy grande") << "foto.png" << QByteArray(9 * 1024 * 1024, 'x') << false;
    }
    void sinDiagnosticoSiNoFallaLaCopia()
    {
        QFETCH(QString, archivo);
        QFETCH(QByteArray, datos);
        QFETCH(bool, seTrae);
        QTemporaryDir carpeta;
        const QString origen = archivoConDatos(carpeta, archivo, datos);
        Obra obra;
        QString error;
        QString nombre;
        const QByteArray salida = salidaDeErrores(
            [&] { nombre = obra.traer(origen, Imagen, recursosDe(carpeta), &error); });
        QCOMPARE(!nombre.isEmpty(), seTrae);
        QCOMPARE(salida, QByteArray());
    }

    void discoLleno_data()
    {
        QTest::addColumn<qint64>("tamano");
        // At 3000 bytes a copy may sit whole in a write buffer and fail only when it is flushed or
        // closed; at 300 KB it can fail while still writing. Neither may go unnoticed.
        QTest::newRow("chico") << qint64(3000);
        QTest::newRow("grande") << qint64(300 * 1024);
    }
    void discoLleno()
    {
        // Una copia cortada no queda en la carpeta del juego como si fuera la imagen.
        QFETCH(qint64, tamano);
        QTemporaryDir carpeta;
        const QString origen = archivoDe(carpeta, QStringLiteral("foto.png"), tamano);
        const QString recursos = recursosDe(carpeta);
        // Stays at -1 unless the inner call reports something, so the 0 expected below means that
        // traer ran and returned an empty name.
        int trajo = -1;
        const QByteArray salida = salidaDeErrores([&] {
            // Half the size lets the copy begin and not finish: 1500 of 3000 bytes, or 153600 of
            // 307200. The call sits inside the capture so that what it prints under the limit
            // reaches salida.
            trajo = conDiscoDe(tamano / 2, [&] {
                Obra obra;
                QString error;
                return !obra.traer(origen, Imagen, recursos, &error).isEmpty();
            });
        });
        QCOMPARE(trajo, 0);
        QCOMPARE(QDir(recursos).entryList(QDir::Files | QDir::Hidden), QStringList());
        // El diagnóstico dice qué copia y lo que dijo el sistema.
        const QString linea = QString::fromLocal8Bit(salida);
        // Only the start and the end of the line are fixed; the words between them, about the step
        // that failed, are free to change.
        QVERIFY2(linea.startsWith(QStringLiteral("Tolvo: no se pudo copiar foto.png en ") +
                                  recursos + QStringLiteral(": ")),
                 qPrintable(linea));
        // The error expected is EFBIG, which the system gives when a file passes its size limit,
        // and not the ENOSPC of a disk that is really full.
        QVERIFY2(linea.endsWith(textoDelSistema(EFBIG) + QLatin1Char('\n')), qPrintable(linea));
    }
};

// No application object is created, so what these tests call has to work without an event loop.
// The .moc is included because the class with Q_OBJECT is defined in this .cpp and not in a
// header.
QTEST_APPLESS_MAIN(PruebaTraer)
#include "prueba_traer.moc"
