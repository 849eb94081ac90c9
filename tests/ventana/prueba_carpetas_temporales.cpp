// Las carpetas temporales del ensayo y de la presentación en una carpeta
// temporal que comparten todos los usuarios: nada se borra ni se escribe a
// través de un enlace o de una carpeta ajena, y cada programa que anda tiene
// las suyas. Los otros programas son procesos de verdad: flock(1) toma el
// candado como lo toma Tolvo.

#include "ventana/carpetas_temporales.h"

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

QTEST_GUILESS_MAIN(PruebaCarpetasTemporales)
#include "prueba_carpetas_temporales.moc"
