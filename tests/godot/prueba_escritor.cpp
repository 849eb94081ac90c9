// La carpeta del proyecto: project.godot, las copias, los guiones traducidos
// contra los nombres de todo el proyecto, y lo que se rechaza o falla.

#include "app/generador.h"
#include "app/obra.h"
#include "godot/escritor.h"
#include "godot/traductor.h"
#include "tests/comun/archivos_de_prueba.h"
#include "tests/comun/carpeta_entera.h"
#include "tests/comun/disco_lleno.h"
#include "tests/godot/tabla_incluida.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace tolvo;

namespace {

// A file that can't be opened reads as "(no está)", so a QCOMPARE on a missing file fails with a
// clear text and is not confused with an empty file, which gives an empty string.
QString leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll())
                                       : QStringLiteral("(no está)");
}

// The smallest project the tests start from: one script that is already GDScript, so it can be
// written with a null translator. Tests add the entry they want refused and then look for a.gd to
// see that the rest was still written.
Proyecto chico()
{
    Proyecto p;
    p.archivos.insert(QStringLiteral("a.gd"), QStringLiteral("extends Node\n"));
    return p;
}

// Vuelve a poner la hora de contenido que tenía el archivo (al nanosegundo),
// como hace quien copia conservando las horas.
bool conLaHora(const QString &ruta, const struct timespec &hora)
{
    // utimensat takes the access time first and the modification time second; both get the same
    // value. AT_SYMLINK_NOFOLLOW acts on the link itself, which matches the lstat in horaDe.
    const struct timespec horas[2] = {hora, hora};
    return ::utimensat(AT_FDCWD, QFile::encodeName(ruta).constData(), horas, AT_SYMLINK_NOFOLLOW) ==
           0;
}

struct timespec horaDe(const QString &ruta)
{
    // Zeroed first and then filled by lstat, which describes the link and not what it points to.
    struct stat st {};
    ::lstat(QFile::encodeName(ruta).constData(), &st);
    return st.st_mtim;
}

// Reescribe el archivo en su lugar (mismo inodo) con otro contenido del
// mismo tamaño, y le deja la hora que tenía.
bool cambiarConLaHora(const QString &ruta)
{
    // Taken before the file is opened for writing, because the write below moves the modification
    // time.
    const struct timespec hora = horaDe(ruta);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray datos = f.readAll();
    // An empty file has no first byte to change, so it can't get other content of the same size.
    if (datos.isEmpty())
        return false;
    // One byte is enough, and it changes whatever it was: 'X' becomes 'Y' and anything else
    // becomes 'X'. "la foto de antes" turns into "Xa foto de antes", still 16 bytes.
    datos[0] = datos.at(0) == 'X' ? 'Y' : 'X';
    // readAll left the position at the end; without going back, the write would append and the
    // size would double.
    f.seek(0);
    if (f.write(datos) != datos.size())
        return false;
    // Closing flushes what is still buffered. If the time were set before that, the late write
    // would move it again.
    f.close();
    return conLaHora(ruta, hora);
}

// Un juego de tres piezas con una imagen traída, y dos guiones donde uno usa
// lo que declara el otro: "mostrar", dicho a un objeto de clase
// desconocida, queda sin traducir sólo si otro guion del proyecto lo declara.
struct JuegoConTodo {
    Obra obra = Obra::nueva();
    // A field and not a fixed text, so that a test can change what this script declares and ask
    // for the project again.
    QString otra = QStringLiteral("basado_en Nodo2D\nfuncion mostrar():\n\tpendiente\n");

    // Adds a coin and a sign to what a new game brings, and gives the sign the image "foto". Only
    // the name foto.png is noted here: the test itself has to put that file in the resources
    // folder.
    explicit JuegoConTodo()
    {
        obra.agregar(QStringLiteral("moneda"), QPointF(300, 200));
        Pieza *conImagen = obra.agregar(QStringLiteral("cartel"), QPointF(500, 200));
        obra.recursos << Recurso{QStringLiteral("foto"), Imagen, QStringLiteral("foto.png")};
        conImagen->imagen = QStringLiteral("foto");
    }

    // Builds the project from the fields as they are at the time of the call, so a test gets the
    // "before" and the "after" by calling it twice with a change between. In una.cdl the object
    // comes from obtener_padre(), whose class isn't known; that makes its translation depend on
    // what otra.cdl declares.
    Proyecto proyecto(const QString &recursos) const
    {
        Proyecto p = generarProyecto(obra, recursos);
        p.archivos.insert(QStringLiteral("otra.cdl"), otra);
        p.archivos.insert(QStringLiteral("una.cdl"),
                          QStringLiteral("basado_en Nodo2D\nfuncion _al_iniciar():\n"
                                         "\tvariable otra = obtener_padre()\n"
                                         "\totra.mostrar()\n"));
        return p;
    }
};

} // namespace

// The slots share no fields. Those that write to disk make their own temporary folder, so they can
// run alone or in any order. A slot ending in _data only supplies the rows for the slot with the
// same name.
class PruebaEscritor : public QObject {
    Q_OBJECT

private slots:
    void configuracion();
    void nombreDelJuego_data();
    void nombreDelJuego();
    void sinAutoloads();
    void proyectoCompleto();
    void nombresDeTodoElProyecto();
    void copiasYArchivos();
    void dosVeces();
    void destinosAfuera_data();
    void destinosAfuera();
    void origenesNoPermitidos();
    void recursosQueNoSonLoQueParecen();
    void enlaceQueSale();
    void enlaceRoto();
    void escrituraQueFalla();
    void discoLleno_data();
    void discoLleno();
    void conRegistro_data();
    void conRegistro();
    void conRegistroPorUnEnlace();
    void registroDespuesDeUnaFalla();
    void registroDeOtraCarpeta();
    void dosParaElMismoArchivo();
};

void PruebaEscritor::configuracion()
{
    // Compares the whole text, so the order of the sections and the blank lines between them count
    // too. The double quotes in the name become single ones, the autoload path gets the "*" with
    // which Godot makes it a global name, and the actions go last, just as they were given.
    Proyecto p;
    p.nombre = QStringLiteral("Mi \"gran\" juego");
    p.autoloads.insert(QStringLiteral("Sonidos"), QStringLiteral("sonidos.gd"));
    p.acciones = QStringLiteral("\n[input]\nx={\n}\n");
    QCOMPARE(
        configuracionDelProyecto(p),
        QStringLiteral("config_version=5\n\n[application]\n"
                       "config/name=\"Mi 'gran' juego\"\n"
                       "run/main_scene=\"res://escenario.tscn\"\n"
                       "config/features=PackedStringArray(\"4.6\", \"GL Compatibility\")\n"
                       "boot_splash/show_image=false\n"
                       "boot_splash/bg_color=Color(1, 1, 1, 1)\n\n[display]\n"
                       "window/size/viewport_width=960\nwindow/size/viewport_height=540\n"
                       "window/stretch/mode=\"canvas_items\"\nwindow/stretch/aspect=\"keep\"\n\n"
                       "[rendering]\nrenderer/rendering_method=\"gl_compatibility\"\n"
                       "renderer/rendering_method.mobile=\"gl_compatibility\"\n\n"
                       "[autoload]\nSonidos=\"*res://sonidos.gd\"\n\n[input]\nx={\n}\n"));
}

void PruebaEscritor::nombreDelJuego_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("linea");
    QTest::newRow("comillas") << "Mi \"gran\" juego"
                              << "config/name=\"Mi 'gran' juego\"";
    // The final backslash has to be doubled: alone, it would escape the closing quote and the
    // string would run on into the following lines.
    QTest::newRow("barra invertida al final") << "juego\\"
                                              << "config/name=\"juego\\\\\"";
    // Both line breaks must come out as the two-character escapes \n and \r, so that the name
    // stays on one line of project.godot.
    QTest::newRow("salto de línea") << "uno\ndos\r"
                                    << "config/name=\"uno\\ndos\\r\"";
    QTest::newRow("vacío") << ""
                           << "config/name=\"\"";
}

void PruebaEscritor::nombreDelJuego()
{
    QFETCH(QString, nombre);
    QFETCH(QString, linea);
    Proyecto p;
    p.nombre = nombre;
    const QStringList lineas = configuracionDelProyecto(p).split(QLatin1Char('\n'));
    // Split by lines, the file starts with config_version, a blank line and [application], so
    // index 3 is the name. Checking that index 4 is still the main scene shows that the name
    // didn't spill into another line. value() gives an empty string if the line doesn't exist, and
    // the comparison fails without a crash.
    QCOMPARE(lineas.value(3), linea);
    QCOMPARE(lineas.value(4), QStringLiteral("run/main_scene=\"res://escenario.tscn\""));
}

void PruebaEscritor::sinAutoloads()
{
    Proyecto p;
    p.acciones = QStringLiteral("\n[input]\n");
    // With no autoloads there must be no empty [autoload] heading: the actions come right after
    // the rendering section. The blank line between them is the line break that the actions text
    // starts with.
    QVERIFY(configuracionDelProyecto(p).endsWith(
        QStringLiteral("rendering_method.mobile=\"gl_compatibility\"\n\n[input]\n")));
}

void PruebaEscritor::proyectoCompleto()
{
    QTemporaryDir dir;
    // Neither of the two levels exists yet, so the writer has to create the whole path.
    const QString carpeta = dir.filePath(QStringLiteral("uno/dos"));
    QVERIFY(escribirProyecto(generarProyecto(Obra::nueva(), QString()), carpeta, &tablaIncluida()));
    const QString config = leer(carpeta + QStringLiteral("/project.godot"));
    // Each line is looked for with a line break on both sides, so that it has to be a complete
    // line and not part of another.
    for (const char *linea : {"Marcador=\"*res://marcador.gd\"", "Sonidos=\"*res://sonidos.gd\"",
                              "Globos=\"*res://globos.gd\"", "Escenas=\"*res://escenas.gd\"",
                              "Sensores=\"*res://sensores.gd\""})
        QVERIFY2(config.contains(QLatin1Char('\n') + QLatin1String(linea) + QLatin1Char('\n')),
                 linea);
    // The end of the text is checked to see that the input section is whole and that nothing comes
    // after it.
    QVERIFY(
        config.endsWith(QStringLiteral("\"button_index\":5,\"canceled\":false,\"pressed\":false,"
                                       "\"double_click\":false,\"script\":null)]\n}\n")));
    QDir d(carpeta);
    QVERIFY(d.exists(QStringLiteral("pieza_1.gd")));
    QVERIFY(d.exists(QStringLiteral("pieza_1.tscn")));
    // The Cardil scripts are written under the same name with .gd; their sources must not stay in
    // the project folder.
    QVERIFY(d.entryList({QStringLiteral("*.cdl")}).isEmpty());
    // The number of sounds a new game carries. It has to be updated here if a sound is added or
    // removed.
    QCOMPARE(QDir(carpeta + QStringLiteral("/sonidos")).entryList(QDir::Files).size(), 13);
    // The translated script starts with a comment, so "extends" isn't the first line; it is looked
    // for between line breaks.
    QVERIFY(leer(carpeta + QStringLiteral("/pieza_1.gd")).startsWith(QStringLiteral("# ")));
    QVERIFY(leer(carpeta + QStringLiteral("/pieza_1.gd"))
                .contains(QStringLiteral("\nextends CharacterBody2D\n")));
}

void PruebaEscritor::nombresDeTodoElProyecto()
{
    // "medida" y "mostrar" son del vocabulario: dichos a un objeto de clase
    // desconocida quedan sin traducir sólo si otro guion del proyecto los declara.
    Proyecto p;
    // A declaration in plain GDScript counts for the project just like one in a Cardil script:
    // this "medida" is what keeps the call in una.cdl untranslated.
    p.archivos.insert(
        QStringLiteral("sensores.gd"),
        QStringLiteral("extends Node\nfunc medida(nombre) -> float:\n\treturn 0.0\n"));
    p.archivos.insert(QStringLiteral("imagen.gd"),
                      QStringLiteral("extends Sprite2D\n@export var imagen: String = \"\"\n"));
    p.archivos.insert(QStringLiteral("otra.cdl"),
                      QStringLiteral("basado_en Nodo2D\nfuncion mostrar():\n\tpendiente\n"));
    p.archivos.insert(QStringLiteral("una.cdl"),
                      QStringLiteral("basado_en Nodo2D\nfuncion _al_iniciar():\n"
                                     "\tvariable otra = obtener_padre()\n"
                                     "\tescribir_mensajes(Sensores.medida(\"luz\"))\n"
                                     "\totra.mostrar()\n"
                                     "\tescribir_mensajes(otra.imagen)\n"));
    QTemporaryDir dir;
    QVERIFY(escribirProyecto(p, dir.path(), &tablaIncluida()));
    const QString una = leer(dir.filePath(QStringLiteral("una.gd")));
    // Both things in the same line: escribir_mensajes is translated to print, while medida stays
    // as it was because sensores.gd declares it.
    QVERIFY2(una.contains(QStringLiteral("\tprint(Sensores.medida(\"luz\"))\n")), qPrintable(una));
    QVERIFY2(una.contains(QStringLiteral("\totra.mostrar()\n")), qPrintable(una));
    // Declarada con una anotación delante: no es del proyecto, se traduce.
    QVERIFY2(!una.contains(QStringLiteral("otra.imagen")), qPrintable(una));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("una.cdl"))));
}

void PruebaEscritor::copiasYArchivos()
{
    QTemporaryDir dir;
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    QVERIFY(escribirArchivo(recursos + QStringLiteral("/foto.png"), "nueva"));
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    // The destination already exists and is longer than the new image. If it were overwritten
    // without being cut, the five bytes of "nueva" would be followed by the tail of the old text.
    QVERIFY(escribirArchivo(carpeta + QStringLiteral("/imagenes/foto.png"), "vieja y más larga"));

    Proyecto p = chico();
    // An entry with no text still has to produce a file, with size 0.
    p.archivos.insert(QStringLiteral("vacio.txt"), QString());
    p.copias.insert(QStringLiteral("imagenes/foto.png"), recursos + QStringLiteral("/foto.png"));
    p.copias.insert(QStringLiteral("sonidos/clic.wav"), QStringLiteral(":/sonidos/clic.wav"));
    // Sin la carpeta de recursos dada, vale cualquier carpeta llamada "recursos".
    QVERIFY(escribirProyecto(p, carpeta, nullptr));
    QCOMPARE(leer(carpeta + QStringLiteral("/imagenes/foto.png")), QStringLiteral("nueva"));
    QCOMPARE(QFileInfo(carpeta + QStringLiteral("/sonidos/clic.wav")).size(), 1586);
    // Files inside Qt's resources are read-only, and a copy can inherit those permissions. The one
    // in the project must stay writable.
    QVERIFY(QFileInfo(carpeta + QStringLiteral("/sonidos/clic.wav")).isWritable());
    QCOMPARE(QFileInfo(carpeta + QStringLiteral("/vacio.txt")).size(), 0);

    // One copy whose source doesn't exist makes the whole call return false, but it stops nothing
    // else: b.gd and project.godot are still written, and no empty falta.wav is left in place of
    // the sound.
    p.copias.insert(QStringLiteral("sonidos/falta.wav"), recursos + QStringLiteral("/falta.wav"));
    p.archivos.insert(QStringLiteral("b.gd"), QStringLiteral("extends Node2D\n"));
    QVERIFY(!escribirProyecto(p, carpeta, nullptr, recursos));
    QVERIFY(QFile::exists(carpeta + QStringLiteral("/b.gd")));
    QVERIFY(QFile::exists(carpeta + QStringLiteral("/project.godot")));
    QVERIFY(!QFile::exists(carpeta + QStringLiteral("/sonidos/falta.wav")));
}

void PruebaEscritor::dosVeces()
{
    QTemporaryDir dir;
    Proyecto p = chico();
    p.archivos.insert(QStringLiteral("viejo.gd"), QStringLiteral("extends Node\n"));
    QVERIFY(escribirProyecto(p, dir.path(), &tablaIncluida()));
    // Starts again from the small project, so viejo.gd is no longer in it when the folder is
    // written for the second time.
    p = chico();
    p.archivos[QStringLiteral("a.gd")] = QStringLiteral("extends Node2D\n");
    QVERIFY(escribirProyecto(p, dir.path(), &tablaIncluida()));
    QCOMPARE(leer(dir.filePath(QStringLiteral("a.gd"))), QStringLiteral("extends Node2D\n"));
    // Writing replaces what the project names and leaves the rest; it doesn't remove files from an
    // earlier writing.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("viejo.gd"))));
}

void PruebaEscritor::destinosAfuera_data()
{
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("copia");
    QTest::newRow("archivo que sube") << "../afuera.gd" << false;
    // Goes down one folder and up two, so it ends one level above the project. Looking only at how
    // the path starts wouldn't show it.
    QTest::newRow("archivo que sube por una carpeta") << "imagenes/../../afuera.gd" << false;
    // "ABSOLUTA" is a mark: the temporary folder doesn't exist yet when the rows are made, so
    // destinosAfuera puts the real path in its place.
    QTest::newRow("archivo con ruta absoluta") << "ABSOLUTA" << false;
    QTest::newRow("archivo sin nombre") << "" << false;
    QTest::newRow("copia que sube") << "../afuera.wav" << true;
    QTest::newRow("copia con ruta absoluta") << "ABSOLUTA" << true;
    QTest::newRow("copia a la carpeta misma") << "." << true;
}

void PruebaEscritor::destinosAfuera()
{
    QFETCH(QString, destino);
    QFETCH(bool, copia);
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    // The place where "../afuera.gd" or "../afuera.wav" would land when taken from the project
    // folder. The rows with an absolute path aim at the same file, so a single check serves for
    // both.
    const QString afuera =
        dir.filePath(copia ? QStringLiteral("afuera.wav") : QStringLiteral("afuera.gd"));
    if (destino == QLatin1String("ABSOLUTA"))
        destino = afuera;
    Proyecto p = chico();
    if (copia)
        p.copias.insert(destino, QStringLiteral(":/sonidos/clic.wav"));
    else
        p.archivos.insert(destino, QStringLiteral("extends Node\n"));
    QVERIFY(!escribirProyecto(p, carpeta, nullptr));
    QVERIFY(!QFile::exists(afuera));
    // Lo demás igual se escribe.
    QVERIFY(QFile::exists(carpeta + QStringLiteral("/a.gd")));
}

void PruebaEscritor::origenesNoPermitidos()
{
    QTemporaryDir dir;
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    const QString otra = dir.filePath(QStringLiteral("otra"));
    QVERIFY(escribirArchivo(recursos + QStringLiteral("/bien.png"), "bien"));
    QVERIFY(escribirArchivo(otra + QStringLiteral("/secreto.txt"), "secreto"));
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    // Four ways of being wrong: a file in another folder, a path that starts inside "recursos" but
    // climbs out of it, a relative path, and a folder instead of a file. The second contains the
    // word "recursos", so the decision can't rest on the text of the path as it was given.
    const QStringList malos = {
        otra + QStringLiteral("/secreto.txt"), recursos + QStringLiteral("/../otra/secreto.txt"),
        QStringLiteral("otra/secreto.txt"),
        recursos, // una carpeta
    };
    for (const QString &origen : malos) {
        Proyecto p = chico();
        p.copias.insert(QStringLiteral("imagenes/x.png"), origen);
        // Each source is tried with the resources folder given and without it, because the two
        // calls follow different rules to decide what is allowed and both have to refuse it.
        QVERIFY2(!escribirProyecto(p, carpeta, nullptr, recursos), qPrintable(origen));
        QVERIFY2(!escribirProyecto(p, carpeta, nullptr), qPrintable(origen));
        QVERIFY(!QFile::exists(carpeta + QStringLiteral("/imagenes/x.png")));
    }
    Proyecto p = chico();
    p.copias.insert(QStringLiteral("imagenes/x.png"), recursos + QStringLiteral("/bien.png"));
    QVERIFY(escribirProyecto(p, carpeta, nullptr, recursos));
    // Sin la carpeta de recursos (como escribe Motor::preparar) vale la que se llama "recursos".
    QVERIFY(QFile::remove(carpeta + QStringLiteral("/imagenes/x.png")));
    QVERIFY(escribirProyecto(p, carpeta, nullptr));
    QCOMPARE(leer(carpeta + QStringLiteral("/imagenes/x.png")), QStringLiteral("bien"));
}

// Lo que hay en la carpeta de recursos de un juego no siempre es lo que
// dice: el ensayo no se cuelga con una FIFO, y un SVG que nombra archivos de
// afuera no llega al motor (que los leería); lo demás se copia igual.
void PruebaEscritor::recursosQueNoSonLoQueParecen()
{
    QTemporaryDir dir;
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    QVERIFY(escribirArchivo(recursos + QStringLiteral("/bien.png"), "bien"));
    QVERIFY(escribirArchivo(recursos + QStringLiteral("/bien.svg"),
                            "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"2\" "
                            "height=\"2\"/></svg>"));
    QVERIFY(escribirArchivo(recursos + QStringLiteral("/afuera.svg"),
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                            "xmlns:xlink=\"http://www.w3.org/1999/xlink\"><image width=\"2\" "
                            "height=\"2\" xlink:href=\"/home/alguien/foto.png\"/></svg>"));
    // Opening a FIFO to read waits until someone opens it to write. Nobody does here, so a writer
    // that simply opened it would leave the test hanging.
    QCOMPARE(mkfifo(QFile::encodeName(recursos + QStringLiteral("/fifo.wav")).constData(), 0600),
             0);
    // The link has the name of a music file, but reading /dev/zero never reaches an end: a plain
    // copy would go on until it filled the disk.
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), recursos + QStringLiteral("/cero.ogg")));
    Obra obra = Obra::nueva();
    for (const QString &archivo :
         {QStringLiteral("bien.png"), QStringLiteral("bien.svg"), QStringLiteral("afuera.svg")})
        obra.recursos << Recurso{archivo, Imagen, archivo};
    obra.recursos << Recurso{QStringLiteral("fifo"), Sonido, QStringLiteral("fifo.wav")}
                  << Recurso{QStringLiteral("cero"), Musica, QStringLiteral("cero.ogg")};
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    // Uno que quedó de un ensayo de antes tampoco queda.
    QVERIFY(escribirArchivo(carpeta + QStringLiteral("/imagenes/afuera.svg"), "de antes"));

    // The result is true even though three of the five resources don't arrive: what gets left out
    // of a game's own resources isn't a failure. Further down, the same FIFO put directly among
    // the copies is one.
    QVERIFY(escribirProyecto(generarProyecto(obra, recursos), carpeta, nullptr, recursos));
    QCOMPARE(leer(carpeta + QStringLiteral("/imagenes/bien.png")), QStringLiteral("bien"));
    QVERIFY(QFile::exists(carpeta + QStringLiteral("/imagenes/bien.svg")));
    QVERIFY(!QFile::exists(carpeta + QStringLiteral("/imagenes/afuera.svg")));
    QVERIFY(!QFile::exists(carpeta + QStringLiteral("/sonidos/fifo.wav")));
    QVERIFY(!QFile::exists(carpeta + QStringLiteral("/sonidos/cero.ogg")));

    // Aunque se le pida copiar una FIFO, no se queda esperando: esa copia falla.
    Proyecto p = chico();
    p.copias.insert(QStringLiteral("sonidos/fifo.wav"), recursos + QStringLiteral("/fifo.wav"));
    QVERIFY(!escribirProyecto(p, carpeta, nullptr, recursos));
    QVERIFY(!QFileInfo::exists(carpeta + QStringLiteral("/sonidos/fifo.wav")));
}

void PruebaEscritor::enlaceQueSale()
{
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    const QString afuera = dir.filePath(QStringLiteral("afuera"));
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(QDir().mkpath(afuera));
    // The folder "sonidos" inside the project is really a link to one outside. Both the copy and
    // the script below go through it, and neither may be written there.
    if (!QFile::link(afuera, carpeta + QStringLiteral("/sonidos")))
        QSKIP("no se pueden hacer enlaces simbólicos aquí");
    Proyecto p = chico();
    p.copias.insert(QStringLiteral("sonidos/clic.wav"), QStringLiteral(":/sonidos/clic.wav"));
    p.archivos.insert(QStringLiteral("sonidos/x.gd"), QStringLiteral("extends Node\n"));
    QVERIFY(!escribirProyecto(p, carpeta, nullptr));
    QVERIFY(QDir(afuera).isEmpty());

    // Un enlace en lugar de un archivo se reemplaza; lo que apuntaba no se toca.
    const QString secreto = dir.filePath(QStringLiteral("secreto.txt"));
    QVERIFY(escribirArchivo(secreto, "secreto"));
    QFile::remove(carpeta + QStringLiteral("/a.gd"));
    QVERIFY(QFile::link(secreto, carpeta + QStringLiteral("/a.gd")));
    // This project has nothing under "sonidos", so the link that is still there doesn't get in the
    // way and the call succeeds.
    QVERIFY(escribirProyecto(chico(), carpeta, nullptr));
    // If the writer had opened a.gd through the link, the new text would have ended up in this
    // file.
    QCOMPARE(leer(secreto), QStringLiteral("secreto"));
    QCOMPARE(leer(carpeta + QStringLiteral("/a.gd")), QStringLiteral("extends Node\n"));
}

void PruebaEscritor::enlaceRoto()
{
    // Un enlace que todavía no apunta a nada: cuando se crea "sonidos", lleva afuera.
    QTemporaryDir dir;
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    const QString afuera = dir.filePath(QStringLiteral("fuera"));
    QVERIFY(QDir().mkpath(carpeta));
    QVERIFY(QDir().mkpath(afuera));
    // The link is read from the project folder: proyecto/sonidos/../../fuera is the folder "fuera"
    // next to the project. While "sonidos" doesn't exist the path leads nowhere, and creating it
    // for clic.wav makes the link work. A check made only once, before anything is written, would
    // miss it.
    if (!QFile::link(QStringLiteral("sonidos/../../fuera"), carpeta + QStringLiteral("/imagenes")))
        QSKIP("no se pueden hacer enlaces simbólicos aquí");
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    QVERIFY(escribirArchivo(recursos + QStringLiteral("/foto.png"), "foto"));
    Proyecto p = chico();
    p.copias.insert(QStringLiteral("sonidos/clic.wav"), QStringLiteral(":/sonidos/clic.wav"));
    p.copias.insert(QStringLiteral("imagenes/foto.png"), recursos + QStringLiteral("/foto.png"));
    p.copias.insert(QStringLiteral("imagenes/clic.wav"), QStringLiteral(":/sonidos/clic.wav"));
    p.archivos.insert(QStringLiteral("imagenes/x.gd"), QStringLiteral("extends Node\n"));
    // Dos vueltas: en la segunda "sonidos" ya existe desde el principio.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        // Three entries go through "imagenes" and have to be refused in both rounds;
        // "sonidos/clic.wav" and a.gd don't, and they have to be there.
        QVERIFY(!escribirProyecto(p, carpeta, nullptr, recursos));
        QVERIFY(QDir(afuera).isEmpty());
        QVERIFY(QFile::exists(carpeta + QStringLiteral("/sonidos/clic.wav")));
        QVERIFY(QFile::exists(carpeta + QStringLiteral("/a.gd")));
    }
}

void PruebaEscritor::escrituraQueFalla()
{
    // Donde va un archivo hay una carpeta con cosas: no se puede reemplazar.
    QTemporaryDir dir;
    // The file goes inside a folder called a.gd. As the folder isn't empty, a rename can't take
    // its place, and the writer must not delete what it holds to make room.
    QVERIFY(escribirArchivo(dir.filePath(QStringLiteral("a.gd/adentro")), "x"));
    QVERIFY(escribirArchivo(dir.filePath(QStringLiteral("sonidos/clic.wav/adentro")), "x"));
    Proyecto p = chico();
    p.archivos.insert(QStringLiteral("b.gd"), QStringLiteral("extends Node\n"));
    QVERIFY(!escribirProyecto(p, dir.path(), nullptr));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("b.gd"))));
    // An empty project, so that the failure can only come from the copy and not from a.gd, which
    // is still blocked.
    p = Proyecto();
    p.copias.insert(QStringLiteral("sonidos/clic.wav"), QStringLiteral(":/sonidos/clic.wav"));
    QVERIFY(!escribirProyecto(p, dir.path(), nullptr));
    // Una carpeta que no se puede crear.
    QVERIFY(escribirArchivo(dir.filePath(QStringLiteral("archivo")), "x"));
    // The path passes through an ordinary file, so the project folder can't be created.
    QVERIFY(!escribirProyecto(chico(), dir.filePath(QStringLiteral("archivo/proyecto")), nullptr));
}

void PruebaEscritor::discoLleno_data()
{
    // Lo que se escribe: un archivo de texto (sin origen), un sonido incluido
    // o un archivo de la carpeta de recursos de ese tamaño.
    QTest::addColumn<QString>("origen");
    QTest::addColumn<int>("tamano");
    QTest::addColumn<qint64>("tope");
    QTest::addColumn<int>("esperado");
    QTest::newRow("un archivo") << "" << 3000 << qint64(1000) << 0;
    // The size is 0 because nothing has to be made: the sound brings its own 1586 bytes, more than
    // the limit of 1000.
    QTest::newRow("un sonido incluido") << ":/sonidos/clic.wav" << 0 << qint64(1000) << 0;
    QTest::newRow("una imagen del juego") << "foto.png" << 3000 << qint64(1000) << 0;
    // 307200 bytes against a limit of 65536: the copy can start well and run out of room halfway.
    // The 3000 bytes of the row above can fit whole in a write buffer, where the error may not
    // show until it is flushed.
    QTest::newRow("una imagen grande") << "foto.png" << 300 * 1024 << qint64(64 * 1024) << 0;
    QTest::newRow("entra todo") << "foto.png" << 300 * 1024 << qint64(1024 * 1024) << 1;
}

void PruebaEscritor::discoLleno()
{
    // Con el disco lleno el ensayo no arranca con un archivo cortado.
    QFETCH(QString, origen);
    QFETCH(int, tamano);
    QFETCH(qint64, tope);
    QFETCH(int, esperado);
    QTemporaryDir dir;
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    Proyecto p = chico();
    // The source decides the kind of entry: empty means a text of that many '#', one starting with
    // ':' is used as it is, and any other is a file name that has to be created in the resources
    // folder.
    if (origen.isEmpty()) {
        p.archivos.insert(QStringLiteral("b.gd"), QString(tamano, QLatin1Char('#')));
    } else {
        if (!origen.startsWith(QLatin1Char(':'))) {
            origen = recursos + QLatin1Char('/') + origen;
            QVERIFY(escribirArchivo(origen, QByteArray(tamano, 'x')));
        }
        p.copias.insert(QStringLiteral("copias/copia"), origen);
    }
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    // Only the writing of the project happens inside the limit. The source image was created
    // before, so the small disk can't make the preparation fail.
    QCOMPARE(conDiscoDe(tope, [&] { return escribirProyecto(p, carpeta, nullptr, recursos); }),
             esperado);
}

void PruebaEscritor::conRegistro_data()
{
    QTest::addColumn<QString>("cambio");
    // The words in this column are what conRegistro compares to choose the change. "nada" matches
    // none of its branches; a new row needs a branch of its own, or the check that something had
    // to be written will fail.
    QTest::newRow("nada") << "nada";
    QTest::newRow("una pieza con otro nombre") << "renombrada";
    QTest::newRow("una pieza más") << "agregada";
    QTest::newRow("una pieza menos") << "sacada";
    QTest::newRow("el código propio de una pieza") << "codigo";
    QTest::newRow("un guion deja de declarar lo que usa otro") << "declarados";
    QTest::newRow("sin traductor") << "sinTraductor";
    QTest::newRow("la imagen traída, reemplazada con el mismo nombre") << "imagen";
    QTest::newRow("la imagen traída, cambiada en su lugar con su hora") << "imagenConSuHora";
    QTest::newRow("un archivo de la carpeta, borrado") << "borrado";
    QTest::newRow("un archivo de la carpeta, cambiado") << "cambiado";
    QTest::newRow("un archivo de la carpeta, cambiado con su hora") << "cambiadoConSuHora";
    QTest::newRow("una copia de la carpeta, cambiada con su hora") << "copiaConSuHora";
    QTest::newRow("un archivo de la carpeta, cambiado por un enlace") << "enlace";
}

// Con el registro de la escritura anterior se escriben exactamente los
// archivos que no tienen ya lo que una escritura nueva les pondría, y la
// carpeta queda con lo mismo que una carpeta escrita de cero.
void PruebaEscritor::conRegistro()
{
    QFETCH(QString, cambio);
    QTemporaryDir dir;
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    const QString foto = recursos + QStringLiteral("/foto.png");
    QVERIFY(escribirArchivo(foto, "la foto de antes"));
    JuegoConTodo juego;
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    Escritos escritos;
    const Proyecto primero = juego.proyecto(recursos);
    QVERIFY(escribirProyecto(primero, carpeta, &tablaIncluida(), recursos, &escritos));
    // The record starts empty, so the first time every file of the project counts as written.
    QCOMPARE(escritos.escritosLaUltimaVez, archivosDelProyecto(primero).size());
    const QString unaPieza = carpeta + QStringLiteral("/pieza_1.tscn");
    const QString original = leer(unaPieza);
    const QString igual = dir.filePath(QStringLiteral("igual.tscn"));

    const Traductor *traductor = &tablaIncluida();
    if (cambio == QLatin1String("renombrada")) {
        juego.obra.piezas[0].nombre = QStringLiteral("Otro nombre");
    } else if (cambio == QLatin1String("agregada")) {
        juego.obra.agregar(QStringLiteral("enemigo"), QPointF(700, 300));
    } else if (cambio == QLatin1String("sacada")) {
        juego.obra.quitar(juego.obra.piezas.at(1).id);
    } else if (cambio == QLatin1String("codigo")) {
        juego.obra.piezas[0].codigo = QStringLiteral("basado_en Personaje2D\n");
    } else if (cambio == QLatin1String("declarados")) {
        // una.cdl itself isn't touched. With nobody declaring "mostrar" any more, its call becomes
        // translatable, so una.gd has to be written again because of a change in another script.
        juego.otra = QStringLiteral("basado_en Nodo2D\nfuncion esconder():\n\tpendiente\n");
    } else if (cambio == QLatin1String("sinTraductor")) {
        traductor = nullptr;
    } else if (cambio == QLatin1String("imagen")) {
        // "la foto de ahora" also has 16 bytes, so the size doesn't give the change away. The
        // rename then puts a different file under the same name, unlike cambiarConLaHora, which
        // keeps the inode.
        QVERIFY(escribirArchivo(foto + QStringLiteral(".nueva"), "la foto de ahora"));
        QVERIFY(::rename(QFile::encodeName(foto + QStringLiteral(".nueva")).constData(),
                         QFile::encodeName(foto).constData()) == 0);
    } else if (cambio == QLatin1String("imagenConSuHora")) {
        // Same inode, same size and same modification time: comparing those three would take the
        // image for unchanged and leave the old copy in the project.
        QVERIFY(cambiarConLaHora(foto));
    } else if (cambio == QLatin1String("borrado")) {
        QVERIFY(QFile::remove(unaPieza));
    } else if (cambio == QLatin1String("cambiado")) {
        QVERIFY(escribirArchivo(unaPieza, "otra cosa"));
    } else if (cambio == QLatin1String("cambiadoConSuHora")) {
        QVERIFY(cambiarConLaHora(unaPieza));
    } else if (cambio == QLatin1String("copiaConSuHora")) {
        QVERIFY(cambiarConLaHora(carpeta + QStringLiteral("/imagenes/foto.png")));
    } else if (cambio == QLatin1String("enlace")) {
        // Un enlace a un archivo con lo mismo: igual no es lo que se escribió.
        QVERIFY(QFile::copy(unaPieza, igual));
        QVERIFY(QFile::remove(unaPieza));
        QVERIFY(QFile::link(igual, unaPieza));
    }
    const Proyecto segundo = juego.proyecto(recursos);
    // Both pictures are taken after the change and before the second writing. The contents serve
    // to work out what should be written, and the times to see what really was.
    const auto antes = carpetaEntera(carpeta);
    const auto horasAntes = horasDe(carpeta);
    QVERIFY(escribirProyecto(segundo, carpeta, traductor, recursos, &escritos));

    const QString fresca = dir.filePath(QStringLiteral("fresca"));
    // Written without a record, in a new folder: this is the result that the writing with a record
    // has to equal.
    QVERIFY(escribirProyecto(segundo, fresca, traductor, recursos));
    const auto hecha = carpetaEntera(carpeta);
    const auto deCero = carpetaEntera(fresca);
    // Lo que el proyecto ya no nombra queda: el escritor no limpia (eso lo
    // hace quien le da la carpeta).
    QMap<QString, QByteArray> delProyecto = hecha;
    // Takes out what the fresh folder doesn't have, so that leftovers don't spoil the comparison.
    // The line after next checks that only removing a piece leaves any.
    delProyecto.removeIf([&](const auto &par) { return !deCero.contains(par.key()); });
    QCOMPARE(delProyecto, deCero);
    QCOMPARE(hecha.size() > deCero.size(), cambio == QLatin1String("sacada"));

    // The expected list doesn't depend on the record: it comes from comparing the folder as it was
    // with the fresh one. Both lists are sorted because QCOMPARE also looks at the order.
    QStringList porEscribir = distintosEntre(antes, deCero);
    porEscribir.sort();
    QStringList escritosDeNuevo = escritosEntre(horasAntes, horasDe(carpeta));
    escritosDeNuevo.sort();
    // Fails both if a stale file was left alone and if one that was already right was written
    // again. The counter in the record must give the same number.
    QCOMPARE(escritosDeNuevo, porEscribir);
    QCOMPARE(escritos.escritosLaUltimaVez, porEscribir.size());
    QCOMPARE(porEscribir.isEmpty(), cambio == QLatin1String("nada"));
    if (cambio == QLatin1String("declarados"))
        QVERIFY(porEscribir.contains(QStringLiteral("una.gd")));
    // Lo que apuntaba el enlace queda como estaba.
    if (cambio == QLatin1String("enlace"))
        QCOMPARE(leer(igual), original);

    // Y otra vez sin cambios: nada.
    const auto horas = horasDe(carpeta);
    QVERIFY(escribirProyecto(segundo, carpeta, traductor, recursos, &escritos));
    QCOMPARE(escritos.escritosLaUltimaVez, 0);
    // Equal times show that no file was rewritten, not even with the same content.
    QCOMPARE(horasDe(carpeta), horas);
}

// Una carpeta del camino cambiada por un enlace a una copia idéntica: se
// rechaza como en una escritura de cero, y lo de afuera no se toca.
void PruebaEscritor::conRegistroPorUnEnlace()
{
    QTemporaryDir dir;
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    QVERIFY(escribirArchivo(recursos + QStringLiteral("/foto.png"), "foto"));
    JuegoConTodo juego;
    const Proyecto p = juego.proyecto(recursos);
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    Escritos escritos;
    QVERIFY(escribirProyecto(p, carpeta, &tablaIncluida(), recursos, &escritos));
    const QString afuera = dir.filePath(QStringLiteral("afuera"));
    // The folder that was just written is moved outside and a link is left in its place. Through
    // the link the files are the very same ones, with their content and times, so checking each
    // file against the record isn't enough: the folders on the way have to be checked too.
    QVERIFY(QDir().rename(carpeta + QStringLiteral("/imagenes"), afuera));
    QVERIFY(QFile::link(afuera, carpeta + QStringLiteral("/imagenes")));
    const auto deAfuera = carpetaEntera(afuera);
    const auto horasDeAfuera = horasDe(afuera);

    QVERIFY(!escribirProyecto(p, carpeta, &tablaIncluida(), recursos, &escritos));
    QCOMPARE(carpetaEntera(afuera), deAfuera);
    QCOMPARE(horasDe(afuera), horasDeAfuera);
    // A failed writing leaves the record empty, so the next one can't skip anything because of it.
    QVERIFY(escritos.archivos.isEmpty());
}

// Después de una escritura que falló no se confía en nada de lo que quedó:
// la próxima escribe todo.
void PruebaEscritor::registroDespuesDeUnaFalla()
{
    QTemporaryDir dir;
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    const QString foto = recursos + QStringLiteral("/foto.png");
    QVERIFY(escribirArchivo(foto, "foto"));
    JuegoConTodo juego;
    const Proyecto p = juego.proyecto(recursos);
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    Escritos escritos;
    QVERIFY(escribirProyecto(p, carpeta, &tablaIncluida(), recursos, &escritos));
    // The project was generated while the image existed and still asks for its copy, so moving the
    // file away makes that copy fail.
    QVERIFY(QFile::rename(foto, foto + QStringLiteral(".aparte")));
    QVERIFY(!escribirProyecto(p, carpeta, &tablaIncluida(), recursos, &escritos));
    QVERIFY(escritos.archivos.isEmpty());
    QVERIFY(escritos.declarados.isEmpty());

    QVERIFY(QFile::rename(foto + QStringLiteral(".aparte"), foto));
    QVERIFY(escribirProyecto(p, carpeta, &tablaIncluida(), recursos, &escritos));
    // The files from the first writing are still on disk and correct, yet all of them are counted
    // again because the record was emptied.
    QCOMPARE(escritos.escritosLaUltimaVez, archivosDelProyecto(p).size());
}

// Un registro dice lo que hay en su carpeta, no en otra.
void PruebaEscritor::registroDeOtraCarpeta()
{
    QTemporaryDir dir;
    const Proyecto p = JuegoConTodo().proyecto(QString());
    Escritos escritos;
    QVERIFY(escribirProyecto(p, dir.filePath(QStringLiteral("una")), &tablaIncluida(), QString(),
                             &escritos));
    // The folder is created beforehand, so the writer can't tell just from its absence that it has
    // to start again: it has to notice that the record belongs to another folder.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("otra"))));
    QVERIFY(escribirProyecto(p, dir.filePath(QStringLiteral("otra")), &tablaIncluida(), QString(),
                             &escritos));
    QCOMPARE(escritos.escritosLaUltimaVez, archivosDelProyecto(p).size());
    QCOMPARE(carpetaEntera(dir.filePath(QStringLiteral("otra"))),
             carpetaEntera(dir.filePath(QStringLiteral("una"))));
}

// Un guion Cardil y un GDScript que van al mismo archivo: con el registro
// queda lo mismo que en una escritura de cero, y sin cambios no se escribe.
void PruebaEscritor::dosParaElMismoArchivo()
{
    QTemporaryDir dir;
    Proyecto p = chico();
    // Its translation is also called a.gd, the same as the script that chico already brings. The
    // pair called "b" repeats the clash.
    p.archivos.insert(QStringLiteral("a.cdl"), QStringLiteral("basado_en Nodo2D\n"));
    p.archivos.insert(QStringLiteral("b.gd"), QStringLiteral("extends Node2D\n"));
    p.archivos.insert(QStringLiteral("b.cdl"), QStringLiteral("basado_en Nodo2D\n"));
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    const QString fresca = dir.filePath(QStringLiteral("fresca"));
    Escritos escritos;
    QVERIFY(escribirProyecto(p, carpeta, &tablaIncluida(), QString(), &escritos));
    QVERIFY(escribirProyecto(p, fresca, &tablaIncluida()));
    QCOMPARE(carpetaEntera(carpeta), carpetaEntera(fresca));
    // Five entries meet in three files: a.gd, b.gd and project.godot. Each destination counts
    // once, even if two scripts go to it.
    QCOMPARE(escritos.escritosLaUltimaVez, 3);
    QVERIFY(escribirProyecto(p, carpeta, &tablaIncluida(), QString(), &escritos));
    // Only one of the two scripts can be what is on disk. If each were compared separately, the
    // other would look changed and the file would be written every time.
    QCOMPARE(escritos.escritosLaUltimaVez, 0);
    QCOMPARE(carpetaEntera(carpeta), carpetaEntera(fresca));
}

// Runs without a graphical application: these tests only need files and text.
QTEST_GUILESS_MAIN(PruebaEscritor)
#include "prueba_escritor.moc"
