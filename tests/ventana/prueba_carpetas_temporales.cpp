// Las carpetas temporales del ensayo y de la presentación en una carpeta
// temporal que comparten todos los usuarios: nada se borra ni se escribe a
// través de un enlace o de una carpeta ajena, y cada programa que anda tiene
// las suyas. Los otros programas son procesos de verdad: flock(1) toma el
// candado como lo toma Tolvo. Y un ensayo tras otro en la misma carpeta: lo
// que queda es lo mismo que en una carpeta escrita de cero, escribiendo sólo
// lo que hace falta.

#include "ventana/carpetas_temporales.h"

#include "app/generador.h"
#include "app/obra.h"
#include "godot/escritor.h"
#include "godot/motor.h"
#include "tests/comun/carpeta_entera.h"
#include "tests/godot/tabla_incluida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace tolvo;

namespace {

bool escribir(const QString &ruta, const QByteArray &texto = "algo")
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

mode_t modo(const QString &ruta)
{
    struct stat st;
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

QString nombreDe(Corrida corrida)
{
    return corrida == Corrida::Ensayo ? QStringLiteral("ensayo") : QStringLiteral("presentacion");
}

// Otro programa que tiene tomado un candado mientras anda. Con -o el
// candado es solo de flock: no lo hereda lo que corre adentro.
class OtroPrograma {
public:
    explicit OtroPrograma(const QString &candado)
    {
        proceso.start(QStringLiteral("flock"),
                      {QStringLiteral("-n"), QStringLiteral("-o"), candado, QStringLiteral("sh"),
                       QStringLiteral("-c"), QStringLiteral("echo tomado; exec cat")});
    }
    ~OtroPrograma()
    {
        if (proceso.state() != QProcess::NotRunning) {
            proceso.kill();
            proceso.waitForFinished();
        }
    }
    // Si ya lo tiene.
    bool tomo()
    {
        while (proceso.state() != QProcess::NotRunning && !proceso.canReadLine())
            proceso.waitForReadyRead(30000);
        return proceso.readLine() == "tomado\n";
    }
    // Muere de golpe, sin soltar nada por su cuenta.
    void morir()
    {
        proceso.kill();
        proceso.waitForFinished();
    }

private:
    QProcess proceso;
};

// Si otro programa puede tomar ese candado ahora (y lo suelta enseguida).
bool otroLoPuedeTomar(const QString &candado)
{
    QProcess flock;
    flock.start(QStringLiteral("flock"), {QStringLiteral("-n"), candado, QStringLiteral("true")});
    return flock.waitForFinished(30000) && flock.exitStatus() == QProcess::NormalExit &&
           flock.exitCode() == 0;
}

} // namespace

class PruebaCarpetasTemporales : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void propia_data();
    void propia();
    void ajena_data();
    void ajena();
    void deOtroUsuario();
    void cadaProgramaLaSuya_data();
    void cadaProgramaLaSuya();
    void laDeUnoQueMurio_data();
    void laDeUnoQueMurio();
    void seConservaSoloLoDelProyecto();
    void comoRecienEscrita_data();
    void comoRecienEscrita();

private:
    std::unique_ptr<QTemporaryDir> temporal;
    QString tolvo;
};

void PruebaCarpetasTemporales::init()
{
    temporal = std::make_unique<QTemporaryDir>();
    QVERIFY(temporal->isValid());
    // QDir::tempPath lee TMPDIR en cada llamada.
    qputenv("TMPDIR", QFile::encodeName(temporal->path()));
    QCOMPARE(QDir::tempPath(), temporal->path());
    tolvo = temporal->filePath(QStringLiteral("tolvo"));
}

void PruebaCarpetasTemporales::cleanup()
{
    // Lo que una prueba dejó sin permisos se puede borrar igual.
    ::chmod(QFile::encodeName(tolvo).constData(), 0700);
    temporal.reset();
}

void PruebaCarpetasTemporales::propia_data()
{
    QTest::addColumn<int>("corrida");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<bool>("habia");
    QTest::newRow("ensayo la primera vez") << int(Corrida::Ensayo) << "ensayo" << false;
    QTest::newRow("presentación la primera vez")
        << int(Corrida::Presentacion) << "presentacion" << false;
    QTest::newRow("ensayo después de otro") << int(Corrida::Ensayo) << "ensayo" << true;
    QTest::newRow("presentación después de otra")
        << int(Corrida::Presentacion) << "presentacion" << true;
}

// Lo de siempre: "tolvo" solo para el usuario y la carpeta de la corrida vacía.
void PruebaCarpetasTemporales::propia()
{
    QFETCH(int, corrida);
    QFETCH(QString, nombre);
    QFETCH(bool, habia);
    const QString esperada = tolvo + QLatin1Char('/') + nombre;
    if (habia) {
        // Una "tolvo" abierta a todos, de una versión anterior, con un proyecto viejo.
        QVERIFY(QDir().mkpath(esperada + QStringLiteral("/sub")));
        QVERIFY(escribir(esperada + QStringLiteral("/project.godot")));
        QVERIFY(escribir(esperada + QStringLiteral("/sub/viejo.gd")));
        QVERIFY(::chmod(QFile::encodeName(tolvo).constData(), 0777) == 0);
    }
    const QString carpeta = carpetaTemporal(Corrida(corrida));
    QCOMPARE(carpeta, esperada);
    QVERIFY(QFileInfo(carpeta).isDir());
    QVERIFY(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QCOMPARE(modo(tolvo), mode_t(0700));
}

void PruebaCarpetasTemporales::ajena_data()
{
    QTest::addColumn<int>("corrida");
    QTest::addColumn<QString>("plantada"); // lo que otro dejó con nuestro nombre
    QTest::addColumn<bool>("esEnlace");
    QTest::newRow("tolvo es un enlace") << int(Corrida::Ensayo) << "tolvo" << true;
    QTest::newRow("tolvo/ensayo es un enlace") << int(Corrida::Ensayo) << "tolvo/ensayo" << true;
    QTest::newRow("tolvo/presentacion es un enlace")
        << int(Corrida::Presentacion) << "tolvo/presentacion" << true;
    QTest::newRow("tolvo es un archivo") << int(Corrida::Ensayo) << "tolvo" << false;
    QTest::newRow("tolvo/ensayo es un archivo") << int(Corrida::Ensayo) << "tolvo/ensayo" << false;
}

// Con algo plantado el proyecto va a una carpeta privada, y lo que el enlace
// apunta queda entero.
void PruebaCarpetasTemporales::ajena()
{
    QFETCH(int, corrida);
    QFETCH(QString, plantada);
    QFETCH(bool, esEnlace);
    const QString victima = temporal->filePath(QStringLiteral("de_otro"));
    QVERIFY(QDir().mkpath(victima));
    QVERIFY(escribir(victima + QStringLiteral("/importante.txt"), "no me borres"));
    const QString ruta = temporal->filePath(plantada);
    QVERIFY(QDir().mkpath(QFileInfo(ruta).path()));
    if (esEnlace)
        QVERIFY(QFile::link(victima, ruta));
    else
        QVERIFY(escribir(ruta, "un archivo"));

    const QString carpeta = carpetaTemporal(Corrida(corrida));
    QVERIFY(!carpeta.isEmpty());
    QVERIFY2(!carpeta.startsWith(tolvo + QLatin1Char('/')), qPrintable(carpeta));
    QVERIFY(QFileInfo(carpeta).isDir());
    QVERIFY(!QFileInfo(carpeta).isSymLink());
    QVERIFY(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // La privada es del usuario y de nadie más.
    QCOMPARE(modo(QFileInfo(carpeta).path()), mode_t(0700));
    QVERIFY(QFile::exists(victima + QStringLiteral("/importante.txt")));
    QCOMPARE(QDir(victima).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("importante.txt")});
    if (!esEnlace)
        QVERIFY(QFileInfo(ruta).isFile());

    // Escribir en la privada y volver a pedirla la vacía otra vez.
    QVERIFY(escribir(carpeta + QStringLiteral("/project.godot")));
    QCOMPARE(carpetaTemporal(Corrida(corrida)), carpeta);
    QVERIFY(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Una "tolvo/ensayo" de otro usuario no se vacía.
void PruebaCarpetasTemporales::deOtroUsuario()
{
    if (::geteuid() != 0)
        QSKIP("para dejar una carpeta de otro usuario hace falta correr como root");
    const QString ensayo = tolvo + QStringLiteral("/ensayo");
    QVERIFY(QDir().mkpath(ensayo));
    QVERIFY(escribir(ensayo + QStringLiteral("/de_otro.txt")));
    QVERIFY(::chown(QFile::encodeName(ensayo).constData(), 65534, 65534) == 0);
    const QString carpeta = carpetaTemporal(Corrida::Ensayo);
    QVERIFY(!carpeta.isEmpty());
    QVERIFY(carpeta != ensayo);
    QVERIFY(QFile::exists(ensayo + QStringLiteral("/de_otro.txt")));

    // Y una "tolvo" de otro tampoco se usa.
    QVERIFY(QDir(ensayo).removeRecursively());
    QVERIFY(::chown(QFile::encodeName(tolvo).constData(), 65534, 65534) == 0);
    const QString otra = carpetaTemporal(Corrida::Presentacion);
    QVERIFY(!otra.isEmpty());
    QVERIFY(!otra.startsWith(tolvo + QLatin1Char('/')));
    QVERIFY(!QFileInfo::exists(tolvo + QStringLiteral("/presentacion")));
}

void PruebaCarpetasTemporales::cadaProgramaLaSuya_data()
{
    QTest::addColumn<int>("corrida");
    QTest::newRow("ensayo") << int(Corrida::Ensayo);
    QTest::newRow("presentación") << int(Corrida::Presentacion);
}

// Mientras otro programa ensaya en "tolvo/ensayo", este usa "tolvo/ensayo-2"
// y no le toca nada; la suya la tiene hasta el final, y ningún otro la toma.
void PruebaCarpetasTemporales::cadaProgramaLaSuya()
{
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        QSKIP("falta flock(1), de util-linux");
    QFETCH(int, corrida);
    const QString nombre = nombreDe(Corrida(corrida));
    const QString deOtro = tolvo + QLatin1Char('/') + nombre;
    QVERIFY(QDir().mkpath(deOtro));
    QVERIFY(::chmod(QFile::encodeName(tolvo).constData(), 0700) == 0);
    QVERIFY(escribir(deOtro + QStringLiteral("/project.godot"), "el juego del otro"));
    OtroPrograma otro(deOtro + QStringLiteral(".candado"));
    QVERIFY(otro.tomo());

    const QString carpeta = carpetaTemporal(Corrida(corrida));
    QCOMPARE(carpeta, deOtro + QStringLiteral("-2"));
    QVERIFY(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QCOMPARE(QDir(deOtro).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("project.godot")});
    QFile proyecto(deOtro + QStringLiteral("/project.godot"));
    QVERIFY(proyecto.open(QIODevice::ReadOnly));
    QCOMPARE(proyecto.readAll(), QByteArray("el juego del otro"));

    QVERIFY(!otroLoPuedeTomar(carpeta + QStringLiteral(".candado")));
    // Aunque el otro termine, este sigue con la suya.
    otro.morir();
    QVERIFY(escribir(carpeta + QStringLiteral("/project.godot")));
    QCOMPARE(carpetaTemporal(Corrida(corrida)), carpeta);
    QVERIFY(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QVERIFY(!otroLoPuedeTomar(carpeta + QStringLiteral(".candado")));
}

void PruebaCarpetasTemporales::laDeUnoQueMurio_data()
{
    cadaProgramaLaSuya_data();
}

// Un programa que murió de golpe deja su candado y su proyecto: la carpeta se
// puede usar igual, y se vacía.
void PruebaCarpetasTemporales::laDeUnoQueMurio()
{
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        QSKIP("falta flock(1), de util-linux");
    QFETCH(int, corrida);
    const QString nombre = nombreDe(Corrida(corrida));
    const QString suya = tolvo + QLatin1Char('/') + nombre;
    QVERIFY(QDir().mkpath(suya));
    QVERIFY(::chmod(QFile::encodeName(tolvo).constData(), 0700) == 0);
    QVERIFY(escribir(suya + QStringLiteral("/project.godot"), "lo que dejó"));
    {
        OtroPrograma muerto(suya + QStringLiteral(".candado"));
        QVERIFY(muerto.tomo());
        muerto.morir();
    }
    QVERIFY(QFileInfo::exists(suya + QStringLiteral(".candado")));

    const QString carpeta = carpetaTemporal(Corrida(corrida));
    QCOMPARE(carpeta, suya);
    QVERIFY(QDir(carpeta).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QVERIFY(!otroLoPuedeTomar(carpeta + QStringLiteral(".candado")));
}

// Del vaciado se salvan sólo los archivos comunes que se piden y las
// carpetas de verdad que llevan a ellos; un enlace con el nombre de uno se
// borra sin tocar lo que apunta.
void PruebaCarpetasTemporales::seConservaSoloLoDelProyecto()
{
    const QString ensayo = tolvo + QStringLiteral("/ensayo");
    QVERIFY(QDir().mkpath(ensayo + QStringLiteral("/imagenes/sub")));
    QVERIFY(QDir().mkpath(ensayo + QStringLiteral("/.godot/imported")));
    QVERIFY(::chmod(QFile::encodeName(tolvo).constData(), 0700) == 0);
    const QString victima = temporal->filePath(QStringLiteral("de_otro"));
    QVERIFY(QDir().mkpath(victima));
    QVERIFY(escribir(victima + QStringLiteral("/importante.txt"), "no me borres"));
    for (const char *nombre : {"/project.godot", "/a.gd", "/suelto.txt", "/imagenes/foto.png",
                               "/imagenes/sub/otra.png", "/.godot/imported/foto.ctex"})
        QVERIFY(escribir(ensayo + QLatin1String(nombre)));
    QVERIFY(
        QFile::link(victima + QStringLiteral("/importante.txt"), ensayo + QStringLiteral("/b.gd")));
    QVERIFY(QFile::link(victima, ensayo + QStringLiteral("/sonidos")));
    QVERIFY(QFile::link(QStringLiteral("no/lleva/a/nada"), ensayo + QStringLiteral("/roto.gd")));
    QCOMPARE(mkfifo(QFile::encodeName(ensayo + QStringLiteral("/c.gd")).constData(), 0600), 0);

    const QSet<QString> conservar{
        QStringLiteral("project.godot"), QStringLiteral("a.gd"),
        QStringLiteral("b.gd"),          QStringLiteral("c.gd"),
        QStringLiteral("roto.gd"),       QStringLiteral("imagenes/foto.png"),
        QStringLiteral("sonidos/x.wav")};
    QCOMPARE(carpetaTemporal(Corrida::Ensayo, conservar), ensayo);
    QCOMPARE(carpetaEntera(ensayo).keys(),
             (QStringList{"a.gd", "imagenes", "imagenes/foto.png", "project.godot"}));
    QCOMPARE(carpetaEntera(victima).value(QStringLiteral("importante.txt")),
             QByteArray("archivo: no me borres"));
}

void PruebaCarpetasTemporales::comoRecienEscrita_data()
{
    QTest::addColumn<QString>("cambio");
    QTest::newRow("nada") << "nada";
    QTest::newRow("una pieza con otro nombre") << "renombrada";
    QTest::newRow("una pieza más") << "agregada";
    QTest::newRow("una pieza menos") << "sacada";
    QTest::newRow("la imagen traída, reemplazada con el mismo nombre") << "imagen";
    QTest::newRow("un archivo de la carpeta, borrado") << "borrado";
    QTest::newRow("un archivo de la carpeta, cambiado") << "cambiado";
    QTest::newRow("un archivo de la carpeta, cambiado por un enlace") << "enlace";
    QTest::newRow("un archivo de la carpeta, cambiado por una carpeta") << "carpeta";
    QTest::newRow("un archivo de la carpeta, cambiado por una FIFO") << "fifo";
    QTest::newRow("una carpeta del proyecto, cambiada por un enlace") << "carpetaEnlace";
    QTest::newRow("un archivo y una carpeta que alguien dejó") << "sueltos";
    QTest::newRow("lo que dejó el motor") << "motor";
}

// Dos ensayos seguidos como los hace la ventana: la carpeta de la corrida
// sin lo que el proyecto no tiene, y Motor::preparar en ella. Después del
// segundo la carpeta tiene lo mismo que una escrita de cero, y sólo se
// escribieron los archivos que no lo tenían.
void PruebaCarpetasTemporales::comoRecienEscrita()
{
    QFETCH(QString, cambio);
    const QString recursos = temporal->filePath(QStringLiteral("juego/recursos"));
    const QString foto = recursos + QStringLiteral("/foto.png");
    QVERIFY(QDir().mkpath(recursos));
    QVERIFY(escribir(foto, "la foto de antes"));
    Obra obra = Obra::nueva();
    obra.agregar(QStringLiteral("moneda"), QPointF(300, 200));
    obra.recursos << Recurso{QStringLiteral("foto"), Imagen, QStringLiteral("foto.png")};
    obra.agregar(QStringLiteral("cartel"), QPointF(500, 200))->imagen = QStringLiteral("foto");
    Motor motor(QString(), &tablaIncluida(), nullptr);
    const auto ensayar = [&] {
        const Proyecto p = generarProyecto(obra, recursos);
        const QString carpeta = carpetaTemporal(Corrida::Ensayo, archivosDelProyecto(p));
        return !carpeta.isEmpty() && motor.preparar(p, carpeta);
    };
    QVERIFY(ensayar());
    const QString ensayo = tolvo + QStringLiteral("/ensayo");
    const QString unaPieza = ensayo + QStringLiteral("/pieza_1.tscn");
    const QString afuera = temporal->filePath(QStringLiteral("afuera"));
    QVERIFY(QDir().mkpath(afuera));

    if (cambio == QLatin1String("renombrada")) {
        obra.piezas[0].nombre = QStringLiteral("Otro nombre");
    } else if (cambio == QLatin1String("agregada")) {
        obra.agregar(QStringLiteral("enemigo"), QPointF(700, 300));
    } else if (cambio == QLatin1String("sacada")) {
        obra.quitar(obra.piezas.at(1).id);
    } else if (cambio == QLatin1String("imagen")) {
        QVERIFY(QFile::remove(foto));
        QVERIFY(escribir(foto, "la foto de ahora"));
    } else if (cambio == QLatin1String("borrado")) {
        QVERIFY(QFile::remove(unaPieza));
    } else if (cambio == QLatin1String("cambiado")) {
        QVERIFY(escribir(unaPieza, "otra cosa"));
    } else if (cambio == QLatin1String("enlace")) {
        QVERIFY(QFile::copy(unaPieza, afuera + QStringLiteral("/igual.tscn")));
        QVERIFY(QFile::remove(unaPieza));
        QVERIFY(QFile::link(afuera + QStringLiteral("/igual.tscn"), unaPieza));
    } else if (cambio == QLatin1String("carpeta")) {
        QVERIFY(QFile::remove(unaPieza));
        QVERIFY(QDir().mkpath(unaPieza + QStringLiteral("/adentro")));
    } else if (cambio == QLatin1String("fifo")) {
        QVERIFY(QFile::remove(unaPieza));
        QCOMPARE(mkfifo(QFile::encodeName(unaPieza).constData(), 0600), 0);
    } else if (cambio == QLatin1String("carpetaEnlace")) {
        // La carpeta entera se va afuera y en su lugar queda un enlace a ella:
        // cada archivo sigue siendo el mismo, pero ya no está en la carpeta.
        QVERIFY(QDir().rename(ensayo + QStringLiteral("/imagenes"),
                              afuera + QStringLiteral("/imagenes")));
        QVERIFY(QFile::link(afuera + QStringLiteral("/imagenes"),
                            ensayo + QStringLiteral("/imagenes")));
    } else if (cambio == QLatin1String("sueltos")) {
        QVERIFY(escribir(ensayo + QStringLiteral("/suelto.gd"), "extends Node\n"));
        QVERIFY(escribir(ensayo + QStringLiteral("/imagenes/otra.png"), "otra"));
        QVERIFY(QDir().mkpath(ensayo + QStringLiteral("/cosas")));
        QVERIFY(escribir(ensayo + QStringLiteral("/cosas/mias.txt"), "mías"));
    } else if (cambio == QLatin1String("motor")) {
        QVERIFY(QDir().mkpath(ensayo + QStringLiteral("/.godot/imported")));
        QVERIFY(escribir(ensayo + QStringLiteral("/.godot/uid_cache.bin"), "uid"));
        QVERIFY(escribir(ensayo + QStringLiteral("/.godot/imported/foto.png-1.ctex"), "ctex"));
        QVERIFY(escribir(ensayo + QStringLiteral("/imagenes/foto.png.import"), "import"));
    }
    const auto antes = carpetaEntera(ensayo);
    const auto horasAntes = horasDe(ensayo);
    const auto deAfuera = carpetaEntera(afuera);
    QVERIFY(ensayar());

    Motor otro(QString(), &tablaIncluida(), nullptr);
    const QString fresca = temporal->filePath(QStringLiteral("fresca"));
    QVERIFY(otro.preparar(generarProyecto(obra, recursos), fresca));
    const auto deCero = carpetaEntera(fresca);
    QCOMPARE(carpetaEntera(ensayo), deCero);
    QStringList porEscribir = distintosEntre(antes, deCero);
    porEscribir.sort();
    QStringList escritos = escritosEntre(horasAntes, horasDe(ensayo));
    escritos.sort();
    QCOMPARE(escritos, porEscribir);
    QCOMPARE(escritos.isEmpty(), cambio == QLatin1String("nada") ||
                                     cambio == QLatin1String("sueltos") ||
                                     cambio == QLatin1String("motor"));
    // Lo de afuera no se tocó.
    QCOMPARE(carpetaEntera(afuera), deAfuera);
}

QTEST_GUILESS_MAIN(PruebaCarpetasTemporales)
#include "prueba_carpetas_temporales.moc"
