// Abrir la carpeta de un juego: por ruta, por nombre dentro de la carpeta de
// los juegos o desde la carpeta de trabajo; sin juego; y dañado, que no se
// abre ni se toca ni corta el juego que está andando.

#include "casa.h"
#include "partes_de_la_ventana.h"

#include "app/archivo.h"
#include "godot/motor.h"
#include "tests/comun/archivos_de_prueba.h"
#include "tests/comun/sin_permisos.h"
#include "ventana/escenario_vista.h"
#include "ventana/estilo.h"
#include "ventana/ventana.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>

#include <sys/stat.h>

using namespace tolvo;

namespace {

// Un juego guardado en la carpeta, con un nombre y una pieza de más.
bool guardarJuego(const QString &carpeta, const QString &nombre)
{
    // The callers rely on what gets saved here: a new game brings four pieces and the enemy makes
    // five, the number abrir and danado compare with. They also pass folders they have not made,
    // so this save has to create them.
    Obra obra = Obra::nueva();
    obra.nombre = nombre;
    obra.agregar(QStringLiteral("enemigo"), QPointF(700, 300));
    return guardarObra(obra, carpeta + QStringLiteral("/obra.json"));
}

QByteArray leer(const QString &ruta)
{
    // An unreadable file gives a marker text instead of an empty array. Otherwise, in a
    // comparison, a file that could not be opened would look just like an empty one, which is a
    // real case in danado.
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se pudo leer)");
}

// Lo que hay en una carpeta, con el contenido de cada archivo y adónde
// apunta cada enlace: para ver que nada de eso cambió ni se borró.
QStringList loQueHay(const QString &carpeta)
{
    QStringList hay;
    // Hidden and System bring in dot files, FIFOs and broken links, which a plain listing skips.
    // Without FollowSymlinks the iterator does not enter linked folders, so what lies outside is
    // not counted as part of this one.
    QDirIterator todo(carpeta,
                      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (todo.hasNext()) {
        const QFileInfo e(todo.next());
        const QString nombre = QDir(carpeta).relativeFilePath(e.filePath());
        // The link check has to come first, because isFile follows links and the target's contents
        // would be hashed as if they were here. A FIFO is neither link nor regular file, so it
        // falls to the last branch and is never opened; opening it to read would block until
        // somebody wrote.
        if (e.isSymLink())
            hay << nombre + QStringLiteral(" -> ") + e.symLinkTarget();
        else if (e.isFile())
            hay << nombre + QStringLiteral(": ") +
                       QString::fromLatin1(
                           QCryptographicHash::hash(leer(e.filePath()), QCryptographicHash::Sha1)
                               .toHex());
        else
            hay << nombre + QStringLiteral("/");
    }
    // QDirIterator promises no order, so two listings of the same folder are comparable only once
    // sorted.
    hay.sort();
    return hay;
}

// El juego de cada caso de carpetasQueNoSonLoQueParecen, en la carpeta.
bool prepararCarpeta(const QString &caso, const QString &carpeta, const QString &afuera)
{
    const QString archivo = carpeta + QStringLiteral("/obra.json");
    // Most cases start from this valid game and spoil one thing in it, so a rejection or a trimmed
    // value can come only from that one change.
    QJsonObject juego = Obra::nueva().aJson();
    juego.insert(QStringLiteral("nombre"), QStringLiteral("La cueva"));
    // Declares one image resource, cielo, and makes the first scene use it by name. The file
    // itself is left to each case, which puts an SVG or a FIFO at that path.
    const auto conFondo = [&](const QString &archivoDelFondo) {
        juego.insert(QStringLiteral("recursos"),
                     QJsonArray{QJsonObject{{QStringLiteral("nombre"), QStringLiteral("cielo")},
                                            {QStringLiteral("tipo"), QStringLiteral("imagen")},
                                            {QStringLiteral("archivo"), archivoDelFondo}}});
        // QJsonArray and QJsonObject hand out copies, so the change has to travel back up step by
        // step: the scene into the array, then the array into the game. Without the last insert
        // the scene would keep its old background.
        QJsonArray escenas = juego.value(QStringLiteral("escenas")).toArray();
        QJsonObject escena = escenas.at(0).toObject();
        escena.insert(QStringLiteral("imagen"), QStringLiteral("cielo"));
        escenas[0] = escena;
        juego.insert(QStringLiteral("escenas"), escenas);
    };
    const QString svg = QStringLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"16\" height=\"9\"><image width=\"16\" height=\"9\" xlink:href=\"%1\"/></svg>");
    // This case and the next three return early because their obra.json is not the JSON built
    // above, and the write at the end must not touch it. The && makes the folder first, since
    // mkfifo fails without a parent.
    if (caso == QLatin1String("fifo"))
        return QDir().mkpath(carpeta) && mkfifo(QFile::encodeName(archivo).constData(), 0600) == 0;
    if (caso == QLatin1String("cero"))
        return QDir().mkpath(carpeta) && QFile::link(QStringLiteral("/dev/zero"), archivo);
    if (caso == QLatin1String("afuera"))
        return QDir().mkpath(carpeta) &&
               QFile::link(afuera + QStringLiteral("/otro.json"), archivo);
    // Two bytes are written and resize stretches the file to 67,108,865 bytes, one more than 64
    // MiB. It sits just past the limit named in the test row, without building that much data in
    // memory.
    if (caso == QLatin1String("enorme")) {
        QFile f(archivo);
        return QDir().mkpath(carpeta) && f.open(QIODevice::WriteOnly) && f.write("{}") == 2 &&
               f.resize(qint64(64) * 1024 * 1024 + 1);
    }
    if (caso == QLatin1String("escenas")) {
        QJsonArray escenas;
        for (int i = 1; i <= 100000; ++i)
            escenas.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("escena_%1").arg(i)}});
        juego.insert(QStringLiteral("escenas"), escenas);
    } else if (caso == QLatin1String("id")) {
        // The id is 300 letters long and comprobar accepts at most 64, so the game must open with
        // a shorter one, and that one must stay the same after saving and opening again.
        QJsonArray piezas = juego.value(QStringLiteral("piezas")).toArray();
        QJsonObject primera = piezas.at(0).toObject();
        primera.insert(QStringLiteral("id"), QString(300, QLatin1Char('a')));
        piezas[0] = primera;
        juego.insert(QStringLiteral("piezas"), piezas);
    } else if (caso == QLatin1String("bom")) {
        juego.insert(QStringLiteral("nombre"), QString(QChar(0xFEFF)) + QStringLiteral("La cueva"));
    } else if (caso == QLatin1String("nombre")) {
        juego.insert(QStringLiteral("nombre"), QString(1000000, QLatin1Char('x')));
    } else if (caso == QLatin1String("svg de afuera")) {
        // The SVG is inside the game, but the picture it refers to is afuera/foto.png, a file that
        // does exist. If no image shows up on the stage, it is not for lack of the file.
        conFondo(QStringLiteral("cielo.svg"));
        if (!escribirArchivo(carpeta + QStringLiteral("/recursos/cielo.svg"),
                             svg.arg(afuera + QStringLiteral("/foto.png")).toUtf8()))
            return false;
    } else if (caso == QLatin1String("svg propio")) {
        // The counterpart of the previous case: the same SVG with its picture embedded as base64
        // does have to be drawn. Without it, a stage that never drew any SVG would pass the other
        // case too.
        conFondo(QStringLiteral("cielo.svg"));
        if (!escribirArchivo(carpeta + QStringLiteral("/recursos/cielo.svg"),
                             svg.arg(QStringLiteral("data:image/png;base64,") +
                                     QString::fromLatin1(imagenDePrueba("PNG").toBase64()))
                                 .toUtf8()))
            return false;
    } else if (caso == QLatin1String("fifo de fondo")) {
        conFondo(QStringLiteral("cielo.png"));
        if (!QDir().mkpath(carpeta + QStringLiteral("/recursos")) ||
            mkfifo(QFile::encodeName(carpeta + QStringLiteral("/recursos/cielo.png")).constData(),
                   0600) != 0)
            return false;
    } else if (caso == QLatin1String("copias")) {
        // Las copias que el docente guardó al lado, y un temporario de otro programa.
        for (const char *copia : {"obra.json.backup", "obra.json.viejo1", "obra.json.aB3xYz"}) {
            if (!escribirArchivo(carpeta + QLatin1Char('/') + QLatin1String(copia),
                                 "{\"nombre\": \"copia\"}"))
                return false;
        }
    }
    // Cases such as bom or id reach this point with no folder made, so this write has to create
    // it. A caso that matches no branch also ends here, as a plain game called La cueva.
    return escribirArchivo(archivo, QJsonDocument(juego).toJson());
}

} // namespace

// Qt Test runs each slot once for every row of the _data slot with the same name. Each run makes
// its own window and temporary folders; what runs do share is the process's working directory and
// home folder, and abrir changes both.
class PruebaCarpetas : public QObject {
    Q_OBJECT

private slots:
    void carpetas();
    void abrir_data();
    void abrir();
    void sinJuego_data();
    void sinJuego();
    void danado_data();
    void danado();
    void carpetasQueNoSonLoQueParecen_data();
    void carpetasQueNoSonLoQueParecen();
    void sinPermiso_data();
    void sinPermiso();

private:
    // The folder where a bare game name is looked up. carpetas checks that the window uses this
    // same path, and the "nombre" row of abrir depends on it.
    QString juegos() const { return QDir::homePath() + QStringLiteral("/Documents/Tolvo"); }
};

void PruebaCarpetas::carpetas()
{
    // The braces matter: with parentheses, Ventana v(QString()) would declare a function instead
    // of making a window.
    Ventana v{QString()};
    QCOMPARE(v.carpetaDeProyectos(), juegos());
    // A game that has not been saved has no folder, so it has no resources folder either. Once
    // guardarEn gives it one, the path comes from there.
    QVERIFY(v.carpetaRecursos().isEmpty());
    QTemporaryDir lado;
    const QString juego = lado.filePath(QStringLiteral("Mi juego"));
    QVERIFY(v.taller().guardarEn(juego, nullptr));
    QCOMPARE(v.carpetaRecursos(), juego + QStringLiteral("/recursos"));
}

void PruebaCarpetas::abrir_data()
{
    QTest::addColumn<QString>("donde"); // "ruta", "nombre" o "relativa"
    QTest::newRow("una ruta") << "ruta";
    QTest::newRow("un nombre en la carpeta de los juegos") << "nombre";
    QTest::newRow("relativa a la carpeta de trabajo") << "relativa";
}

void PruebaCarpetas::abrir()
{
    QFETCH(QString, donde);
    QTemporaryDir afuera;
    QString carpeta;
    QString texto;
    if (donde == QLatin1String("nombre")) {
        carpeta = juegos() + QStringLiteral("/La cueva");
        texto = QStringLiteral("La cueva");
    } else {
        carpeta = afuera.filePath(QStringLiteral("La cueva"));
        texto = carpeta;
    }
    QVERIFY(guardarJuego(carpeta, QStringLiteral("La cueva")));
    const QString antes = QDir::currentPath();
    // The text is the same as in the "nombre" row, but this time the game is only in the temporary
    // folder, so it can be found only through the working directory.
    if (donde == QLatin1String("relativa")) {
        QVERIFY(QDir::setCurrent(afuera.path()));
        texto = QStringLiteral("La cueva");
    }

    Ventana v{QString()};
    v.setGrado(4);
    // A piece is chosen beforehand so that there is a choice to lose: opening another game must
    // clear it and take the panel back to the stage, as checked below.
    v.elegir(QStringLiteral("pieza_2"));
    const bool abrio = v.abrirCarpeta(texto);
    // The working directory is restored before looking at the result. A failed QVERIFY leaves the
    // function at once, and the following tests would run from a temporary folder already deleted.
    QDir::setCurrent(antes);
    QVERIFY(abrio);
    // In all three rows the window must end up with the full path, even when it was given only a
    // name.
    QCOMPARE(v.taller().carpeta(), carpeta);
    QCOMPARE(v.carpetaRecursos(), carpeta + QStringLiteral("/recursos"));
    QCOMPARE(v.taller().obra().nombre, QStringLiteral("La cueva"));
    QCOMPARE(v.taller().obra().piezas.size(), 5);
    QCOMPARE(v.windowTitle(), QStringLiteral("Tolvo — La cueva"));
    QVERIFY(v.taller().piezaElegida().isEmpty());
    QCOMPARE(partes::tituloComoEs(v)->text(), QStringLiteral("Cómo es el escenario"));
    // One tab more than the five pieces, because the stage has its own.
    QCOMPARE(partes::fichas(v)->count(), 6);
    // The "nombre" row writes in the home folder, which no QTemporaryDir cleans up. If La cueva
    // stayed there, the "relativa" row, which asks for the same name, could open that one instead.
    QDir(carpeta).removeRecursively();
}

void PruebaCarpetas::sinJuego_data()
{
    QTest::addColumn<bool>("existe");
    QTest::newRow("una carpeta sin obra.json") << true;
    QTest::newRow("un nombre que no está") << false;
}

void PruebaCarpetas::sinJuego()
{
    QFETCH(bool, existe);
    QTemporaryDir dir;
    const QString carpeta = existe ? dir.path() : QStringLiteral("No existe");
    Ventana v{QString()};
    v.taller().obra().nombre = QStringLiteral("El de antes");
    QTemporaryDir estaba;
    const QString dondeEstaba = estaba.filePath(QStringLiteral("Donde estaba"));
    // The open game gets a name and a folder of its own so that a failed opening can be told apart
    // from one that cleared or replaced either of them.
    QVERIFY(v.taller().guardarEn(dondeEstaba, nullptr));
    QVERIFY(!v.abrirCarpeta(carpeta));
    QCOMPARE(partes::mensaje(v)->text(),
             QStringLiteral("En esa carpeta no hay un juego de Tolvo."));
    QVERIFY(partes::mensaje(v)->styleSheet().contains(estilo::kCuidado.name()));
    QCOMPARE(v.taller().obra().nombre, QStringLiteral("El de antes"));
    QCOMPARE(v.taller().carpeta(), dondeEstaba);
}

void PruebaCarpetas::danado_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("no es JSON") << QByteArray("{\"nombre\": \"Mi juego\", \"piezas\": [");
    QTest::newRow("una lista") << QByteArray("[1, 2, 3]\n");
    QTest::newRow("vacío") << QByteArray();
    // The length is given because the first byte is zero: without it the array would end right
    // there and be empty, repeating the row above. The 14 bytes are the 13 characters of the
    // literal and its closing zero.
    QTest::newRow("basura") << QByteArray("\x00\xff\xfe garabatos", 14);
}

// Un juego dañado no se abre como un juego vacío, que al guardarse borraría lo
// que quedaba: el abierto sigue, con su carpeta, y el que corre no se corta.
void PruebaCarpetas::danado()
{
    QFETCH(QByteArray, contenido);
    QTemporaryDir dir;
    const QString danado = dir.filePath(QStringLiteral("Roto"));
    QVERIFY(QDir().mkpath(danado));
    QFile archivo(danado + QStringLiteral("/obra.json"));
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    QCOMPARE(archivo.write(contenido), contenido.size());
    // Closing flushes what was written to disk; the window has to find the whole contents there
    // when it tries to open the game.
    archivo.close();
    const QString bueno = dir.filePath(QStringLiteral("Bueno"));
    QVERIFY(guardarJuego(bueno, QStringLiteral("Bueno")));

    Ventana v(motorQueDura(dir));
    QVERIFY(v.abrirCarpeta(bueno));
    // This coin exists only in memory: six pieces here, five on disk. The count therefore tells
    // whether the open game was left alone (six) or read again from its file (five).
    v.taller().obra().agregar(QStringLiteral("moneda"), QPointF(10, 10)); // sin guardar todavía
    // Both spies are connected before presentar, so a start signal that comes at once is not
    // missed, and termino counts from zero for this run.
    QSignalSpy empezo(v.taller().motor(), &Motor::empezo);
    QSignalSpy termino(v.taller().motor(), &Motor::termino);
    v.taller().motor()->presentar(960, 540);
    QVERIFY(empezo.wait(20000));

    QVERIFY(!v.abrirCarpeta(danado));
    QCOMPARE(partes::mensaje(v)->text(),
             QStringLiteral("Ese juego está dañado: no se puede abrir."));
    QVERIFY(partes::mensaje(v)->styleSheet().contains(estilo::kCuidado.name()));
    QCOMPARE(v.taller().obra().nombre, QStringLiteral("Bueno"));
    QCOMPARE(v.taller().obra().piezas.size(), 6);
    QCOMPARE(v.taller().carpeta(), bueno);
    QCOMPARE(leer(danado + QStringLiteral("/obra.json")), contenido);
    // Nothing may appear beside the damaged file either, such as a backup or a temporary; Hidden
    // makes dot files count as well.
    QCOMPARE(QDir(danado).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("obra.json")});
    QCOMPARE(termino.size(), 0);

    // Abrir uno bueno sí para el juego que corre.
    QVERIFY(v.abrirCarpeta(bueno));
    // Nobody waits for events between opening and this check, so the run has to be over, and its
    // signal sent, before abrirCarpeta returns. The unsaved coin goes too, which leaves five
    // pieces.
    QCOMPARE(termino.size(), 1);
    QCOMPARE(v.taller().obra().piezas.size(), 5);
}

void PruebaCarpetas::carpetasQueNoSonLoQueParecen_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("mensaje"); // vacío cuando se abre
    // What obra.json is decides the message: a FIFO or a link to a device counts as no game at
    // all, while a regular file that is too big or has too many scenes counts as damaged. The
    // remaining rows open, though an overlong id or name comes out shortened.
    const QString sinJuego = QStringLiteral("En esa carpeta no hay un juego de Tolvo.");
    const QString danado = QStringLiteral("Ese juego está dañado: no se puede abrir.");
    QTest::newRow("obra.json es una FIFO") << "fifo" << sinJuego;
    QTest::newRow("obra.json lleva a /dev/zero") << "cero" << sinJuego;
    QTest::newRow("obra.json de más de 64 MB") << "enorme" << danado;
    QTest::newRow("cien mil escenas") << "escenas" << danado;
    QTest::newRow("obra.json lleva a un juego de afuera") << "afuera"
                                                          << "";
    QTest::newRow("un id de 300 letras") << "id"
                                         << "";
    QTest::newRow("U+FEFF en el nombre") << "bom"
                                         << "";
    QTest::newRow("un nombre de un millón de letras") << "nombre"
                                                      << "";
    QTest::newRow("un SVG de fondo con una imagen del disco") << "svg de afuera"
                                                              << "";
    QTest::newRow("un SVG de fondo con su imagen adentro") << "svg propio"
                                                           << "";
    QTest::newRow("una FIFO como imagen del fondo") << "fifo de fondo"
                                                    << "";
    QTest::newRow("las copias del docente al lado") << "copias"
                                                    << "";
}

// Cada carpeta se abre, se guarda y se vuelve a abrir como lo haría un
// chico: nada se cuelga, el mensaje es el que corresponde, nada fuera de
// la carpeta se escribe y nada de lo que había en ella se pierde.
void PruebaCarpetas::carpetasQueNoSonLoQueParecen()
{
    QFETCH(QString, caso);
    QFETCH(QString, mensaje);
    QTemporaryDir raiz;
    const QString carpeta = raiz.filePath(QStringLiteral("Juego"));
    const QString afuera = raiz.filePath(QStringLiteral("afuera"));
    QVERIFY(escribirArchivo(afuera + QStringLiteral("/foto.png"), imagenDePrueba("PNG")));
    Obra deAfuera = Obra::nueva();
    deAfuera.nombre = QStringLiteral("El de afuera");
    QVERIFY(guardarObra(deAfuera, afuera + QStringLiteral("/otro.json")));
    QVERIFY(prepararCarpeta(caso, carpeta, afuera));
    const QStringList antesAfuera = loQueHay(afuera);
    QStringList antes = loQueHay(carpeta);
    // Saving rewrites obra.json, so its hash cannot be compared. The colon limits the removal to
    // that regular file: "obra.json.backup: ..." and "obra.json -> ..." do not start that way and
    // stay in the list.
    antes.removeIf([](const QString &e) { return e.startsWith(QLatin1String("obra.json:")); });

    Ventana v{QString()};
    v.taller().obra().nombre = QStringLiteral("El de antes");
    QTemporaryDir estaba;
    const QString dondeEstaba = estaba.filePath(QStringLiteral("Donde estaba"));
    QVERIFY(v.taller().guardarEn(dondeEstaba, nullptr));
    if (!mensaje.isEmpty()) {
        QVERIFY(!v.abrirCarpeta(carpeta));
        QCOMPARE(partes::mensaje(v)->text(), mensaje);
        QVERIFY(partes::mensaje(v)->styleSheet().contains(estilo::kCuidado.name()));
        QCOMPARE(v.taller().obra().nombre, QStringLiteral("El de antes"));
        QCOMPARE(v.taller().carpeta(), dondeEstaba);
        QCOMPARE(loQueHay(afuera), antesAfuera);
        if (caso != QLatin1String("fifo") && caso != QLatin1String("cero"))
            antes = loQueHay(carpeta); // el archivo dañado queda como estaba
        // The filter looks for the text anywhere in the entry, so a copy or temporary such as
        // obra.json.something left by the failed opening would make it two.
        QCOMPARE(loQueHay(carpeta).filter(QStringLiteral("obra.json")).size(), 1);
        return;
    }

    // Las imágenes que dibuja el escenario (el fondo y las piezas con imagen).
    const auto imagenesEnElEscenario = [&v] {
        // The scene is looked up on each call, not kept, because the same count is taken again
        // after the game is reopened.
        int imagenes = 0;
        const QList<QGraphicsItem *> items =
            partes::escenario(v)->findChild<QGraphicsView *>()->scene()->items();
        for (const QGraphicsItem *item : items)
            imagenes += item->type() == QGraphicsPixmapItem::Type ? 1 : 0;
        return imagenes;
    };
    // Lo que se ve de cada caso, al abrirlo y al volver a abrirlo después de guardar.
    const auto comprobar = [&] {
        if (caso == QLatin1String("afuera"))
            QCOMPARE(v.taller().obra().nombre, QStringLiteral("El de afuera"));
        else if (caso == QLatin1String("bom"))
            QCOMPARE(v.taller().obra().nombre, QString(QChar(0xFEFF)) + QStringLiteral("La cueva"));
        else if (caso == QLatin1String("nombre"))
            QCOMPARE(v.taller().obra().nombre, QString(40, QLatin1Char('x')));
        else
            QCOMPARE(v.taller().obra().nombre, QStringLiteral("La cueva"));
        QVERIFY(v.windowTitle().size() < 100);
        for (const Pieza &p : std::as_const(v.taller().obra().piezas))
            QVERIFY2(p.id.size() <= 64, qPrintable(p.id));
        // The pieces of these games have no image, so the only possible picture is the background.
        // It counts as one only when the SVG carries its own image; the SVG that points outside
        // and the FIFO must leave zero.
        QCOMPARE(imagenesEnElEscenario(), caso == QLatin1String("svg propio") ? 1 : 0);
    };
    QVERIFY(v.abrirCarpeta(carpeta));
    comprobar();
    // A QCOMPARE that fails inside a lambda leaves only the lambda. Without this check the test
    // would go on to save and reopen a game already known to be wrong.
    if (QTest::currentTestFailed())
        return;
    // The ids are noted after opening, already shortened where needed, and compared after saving
    // and reopening. If they were worked out differently each time, whatever refers to a piece by
    // its id would lose it.
    const QStringList ids = [&] {
        QStringList lista;
        for (const Pieza &p : std::as_const(v.taller().obra().piezas))
            lista << p.id;
        return lista;
    }();
    QVERIFY(v.guardar());
    QCOMPARE(partes::mensaje(v)->text(), QStringLiteral("Guardado en Documentos › Tolvo › Juego."));
    QVERIFY(v.abrirCarpeta(carpeta));
    comprobar();
    QStringList idsDespues;
    for (const Pieza &p : std::as_const(v.taller().obra().piezas))
        idsDespues << p.id;
    QCOMPARE(idsDespues, ids);

    QCOMPARE(loQueHay(afuera), antesAfuera);
    QStringList despues = loQueHay(carpeta);
    // removeIf returns how many entries it took out, so this also checks that exactly one regular
    // obra.json is left after saving.
    QVERIFY(despues.removeIf(
                [](const QString &e) { return e.startsWith(QLatin1String("obra.json:")); }) == 1);
    // In the "afuera" case the first listing had "obra.json -> ..." and saving turns that link
    // into a file, so the link entry is dropped before comparing. Everything else, copies and FIFO
    // included, must match.
    QCOMPARE(despues, antes.filter(QRegularExpression(QStringLiteral("^(?!obra\\.json -> )"))));
    // Together with the unchanged listing of afuera, this shows that saving replaced the link
    // instead of writing through it into the other game.
    QVERIFY(!QFileInfo(carpeta + QStringLiteral("/obra.json")).isSymLink());
}

void PruebaCarpetas::sinPermiso_data()
{
    QTest::addColumn<bool>("laCarpeta"); // o sólo obra.json
    QTest::newRow("obra.json sin permiso de lectura") << false;
    QTest::newRow("la carpeta sin permisos") << true;
}

// Un juego que está pero no se deja leer no es "no hay juego". Como root los
// permisos no frenan: la ventana prueba en un proceso hijo que deja de serlo
// (corre sin pantalla de verdad, así el hijo no comparte una conexión con X).
void PruebaCarpetas::sinPermiso()
{
    QFETCH(bool, laCarpeta);
    QTemporaryDir raiz;
    const QString carpeta = raiz.filePath(QStringLiteral("Juego"));
    QVERIFY(guardarJuego(carpeta, QStringLiteral("La cueva")));
    const QString archivo = carpeta + QStringLiteral("/obra.json");
    const QByteArray antes = leer(archivo);
    QVERIFY(abrirCamino(carpeta));
    // The permissions go last, once the game is written and its bytes are in antes. The empty set
    // takes them away from the owner too, so an ordinary user running the test is stopped as well.
    QVERIFY(QFile::setPermissions(laCarpeta ? carpeta : archivo, {}));
    Ventana v{QString()};
    v.taller().obra().nombre = QStringLiteral("El de antes");
    // Everything is gathered into a single yes or no because this may run in a child process,
    // where a failed QCOMPARE would not reach the parent's results. The answer comes back as a
    // number, and 1 means that every condition held.
    const int dijo = comoOtroUsuario([&] {
        return !v.abrirCarpeta(carpeta) &&
               partes::mensaje(v)->text() ==
                   QStringLiteral("Ese juego está, pero la compu no deja que "
                                  "Tolvo lo lea. Avisale a tu docente.") &&
               partes::mensaje(v)->styleSheet().contains(estilo::kCuidado.name()) &&
               v.taller().obra().nombre == QStringLiteral("El de antes");
    });
    // The folder comes first, since without permission to enter it the file inside cannot be
    // reached. Both are restored before the result is checked, so that even on failure the
    // temporary folder can be deleted.
    QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner));
    QCOMPARE(dijo, 1);
    QCOMPARE(leer(archivo), antes);
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaCarpetas)
#include "prueba_carpetas.moc"
