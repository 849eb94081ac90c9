// Las carpetas temporales del ensayo y de la presentación en una carpeta
// temporal que comparten todos los usuarios: nada se borra ni se escribe a
// través de un enlace o de una carpeta ajena.

#include "ventana/carpetas_temporales.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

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

QTEST_GUILESS_MAIN(PruebaCarpetasTemporales)
#include "prueba_carpetas_temporales.moc"
