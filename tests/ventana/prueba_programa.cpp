// El programa entero, como lo arranca una escuela o el que hace la
// documentación: cada corrida en una casa nueva (HOME, ajustes y carpeta
// temporal propios) sobre la pantalla de mentira que le da xvfb-run a esta
// prueba. Las ventanas se miran desde afuera con xdotool.

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

const QString kPrograma = QStringLiteral(TOLVO_PROGRAMA);
const QString kEjemplos = QStringLiteral(TOLVO_RAIZ "/Ejemplos");

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool escribir(const QString &ruta, const QByteArray &texto)
{
    QDir().mkpath(QFileInfo(ruta).path());
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

// La primera ventana visible cuyo título encaja, o vacío.
QString ventanaLlamada(const QString &patron)
{
    QProcess x;
    x.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), patron});
    x.waitForFinished(10000);
    return QString::fromUtf8(x.readAllStandardOutput()).split(QLatin1Char('\n')).value(0).trimmed();
}

// Dónde está una ventana en la pantalla.
QRect geometriaDe(const QString &ventana)
{
    QProcess x;
    x.start(QStringLiteral("xdotool"),
            {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), ventana});
    x.waitForFinished(10000);
    QHash<QString, int> v;
    const QStringList lineas =
        QString::fromUtf8(x.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString &linea : lineas)
        v.insert(linea.section(QLatin1Char('='), 0, 0), linea.section(QLatin1Char('='), 1).toInt());
    return QRect(v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")),
                 v.value(QStringLiteral("WIDTH")), v.value(QStringLiteral("HEIGHT")));
}

QString tituloDe(const QString &ventana)
{
    QProcess x;
    x.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), ventana});
    x.waitForFinished(10000);
    return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
}

// Una casa de mentira para una corrida del programa.
struct Casa {
    QTemporaryDir dir;

    QString documentos() const { return dir.filePath(QStringLiteral("Documents")); }
    QString juegos() const { return documentos() + QStringLiteral("/Tolvo"); }
    QString ajustes() const { return dir.filePath(QStringLiteral("config/Ulmar/Tolvo.conf")); }

    void preparar(QProcess &p) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), dir.path());
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        e.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.remove(QStringLiteral("TOLVO_MOTOR"));
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        QDir().mkpath(dir.filePath(QStringLiteral("run")));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        p.setProcessEnvironment(e);
    }
};

struct Corrida {
    bool termino = false;
    int codigo = -1;
    QString error;
};

// Corre el programa; mientras anda, `mientras` puede mirar y tocar sus
// ventanas (y terminarlo).
Corrida correr(const Casa &casa, const QStringList &argumentos,
               const std::function<void(QProcess &)> &mientras = {})
{
    QProcess p;
    casa.preparar(p);
    p.start(kPrograma, argumentos);
    Corrida c;
    if (!p.waitForStarted(20000))
        return c;
    if (mientras)
        mientras(p);
    c.termino = p.waitForFinished(90000);
    if (!c.termino) {
        p.kill();
        p.waitForFinished();
    }
    c.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.error = QString::fromUtf8(p.readAllStandardError());
    return c;
}

// Espera a que aparezca una ventana con ese título; vacío si no apareció.
QString esperarVentana(const QString &patron, int ms = 30000)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < ms) {
        const QString id = ventanaLlamada(patron);
        if (!id.isEmpty())
            return id;
        QTest::qWait(100);
    }
    return QString();
}

} // namespace

class PruebaPrograma : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void captura_data();
    void captura();
    void capturaQueNoSePuedeGuardar();
    void titulo_data();
    void titulo();
    void bienvenida_data();
    void bienvenida();
    void elNivelDeLaEscuelaNoSeGuarda();
    void ejemplosUnaSolaVez();
    void ventanasDeLasPlacas_data();
    void ventanasDeLasPlacas();
};

void PruebaPrograma::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "esta prueba corre adentro de xvfb-run");
    QVERIFY(QFile::exists(kPrograma));
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
}

void PruebaPrograma::captura_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QSize>("tamano");
    QTest::newRow("del tamaño de siempre") << QStringList{} << QSize(1366, 740);
    QTest::newRow("--tamano 1500x900") << QStringList{"--tamano", "1500x900"} << QSize(1500, 900);
    QTest::newRow("--tamano 1400x700, con espera")
        << QStringList{"--tamano", "1400x700", "--espera", "300"} << QSize(1400, 700);
}

void PruebaPrograma::captura()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QSize, tamano);
    Casa casa;
    const QString imagen = casa.dir.filePath(QStringLiteral("captura.png"));
    const Corrida c = correr(casa, QStringList{"--captura", imagen} + argumentos);
    QVERIFY(c.termino);
    QCOMPARE(c.codigo, 0);
    QVERIFY2(!c.error.contains(QLatin1String("captura")), qPrintable(c.error));
    const QImage dibujo(imagen);
    QCOMPARE(dibujo.size(), tamano);
    // La barra de menús en la banda, el fondo en crema.
    QCOMPARE(dibujo.pixelColor(3, 3), QColor(0x6A, 0x1B, 0x76));
    QCOMPARE(dibujo.pixelColor(3, tamano.height() / 2), QColor(0xFA, 0xF6, 0xF1));
    // Antes de una captura no se pregunta el nivel, así que no se guarda nada.
    QVERIFY(!QFile::exists(casa.ajustes()));
}

// La salida sigue siendo 0, pero se dice por qué no está la imagen.
void PruebaPrograma::capturaQueNoSePuedeGuardar()
{
    Casa casa;
    const QString imagen = casa.dir.filePath(QStringLiteral("no/hay/carpeta/captura.png"));
    const Corrida c = correr(casa, {"--captura", imagen, "--espera", "200"});
    QVERIFY(c.termino);
    QCOMPARE(c.codigo, 0);
    QVERIFY(!QFile::exists(imagen));
    QVERIFY2(c.error.contains(QStringLiteral("no se pudo guardar la captura en ") + imagen),
             qPrintable(c.error));
}

void PruebaPrograma::titulo_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("un juego nuevo") << QStringList{} << "Tolvo — Mi juego";
    QTest::newRow("--proyecto con el nombre de un ejemplo")
        << QStringList{"--proyecto", "Saltos en el bosque"} << "Tolvo — Saltos en el bosque";
    QTest::newRow("--abrir con la ruta")
        << QStringList{"--abrir", kEjemplos + "/El tesoro del laberinto"}
        << "Tolvo — El tesoro del laberinto";
    QTest::newRow("--proyecto que no está")
        << QStringList{"--proyecto", "No existe"} << "Tolvo — Mi juego";
}

void PruebaPrograma::titulo()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, titulo);
    Casa casa;
    QString visto;
    const Corrida c = correr(casa, QStringList{"--grado", "1"} + argumentos, [&](QProcess &p) {
        const QString id = esperarVentana(QStringLiteral("^Tolvo — "));
        visto = id.isEmpty() ? QString() : tituloDe(id);
        p.terminate();
    });
    QVERIFY(c.termino);
    QCOMPARE(visto, titulo);
}

void PruebaPrograma::bienvenida_data()
{
    QTest::addColumn<QByteArray>("ajustes");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<bool>("pregunta");
    QTest::newRow("la primera vez") << QByteArray() << QStringList{} << true;
    QTest::newRow("con un nivel guardado")
        << QByteArray("[General]\nnivel=grado:4\n") << QStringList{} << false;
    QTest::newRow("con el nivel de la escuela")
        << QByteArray() << QStringList{"--grado", "2"} << false;
    QTest::newRow("--bienvenida aunque haya uno guardado")
        << QByteArray("[General]\nnivel=grado:4\n") << QStringList{"--bienvenida"} << true;
}

void PruebaPrograma::bienvenida()
{
    QFETCH(QByteArray, ajustes);
    QFETCH(QStringList, argumentos);
    QFETCH(bool, pregunta);
    Casa casa;
    if (!ajustes.isEmpty())
        QVERIFY(escribir(casa.ajustes(), ajustes));
    const bool alArrancar = pregunta && !argumentos.contains(QStringLiteral("--bienvenida"));
    QString dialogo;
    QString ventana;
    bool ventanaAntes = false;
    const Corrida c = correr(casa, argumentos, [&](QProcess &p) {
        if (pregunta) {
            dialogo = esperarVentana(QStringLiteral("^Bienvenidos a Tolvo$"));
            // La del arranque llega antes que la ventana principal.
            ventanaAntes = !ventanaLlamada(QStringLiteral("^Tolvo — ")).isEmpty();
            if (alArrancar && !dialogo.isEmpty()) {
                // Enter elige el primer botón: principiantes.
                QProcess::execute(QStringLiteral("xdotool"),
                                  {QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialogo,
                                   QStringLiteral("key"), QStringLiteral("Return")});
            }
        }
        ventana = esperarVentana(QStringLiteral("^Tolvo — "));
        // Con la ventana principal a la vista la bienvenida del arranque ya
        // no puede venir: se pregunta antes de mostrarla.
        if (!pregunta)
            dialogo = ventanaLlamada(QStringLiteral("^Bienvenidos a Tolvo$"));
        p.terminate();
    });
    QVERIFY(c.termino);
    QVERIFY(!ventana.isEmpty());
    QCOMPARE(!dialogo.isEmpty(), pregunta);
    if (alArrancar) {
        QVERIFY(!ventanaAntes);
        QVERIFY(leer(casa.ajustes()).contains("nivel=principiantes"));
    } else if (pregunta) {
        QVERIFY(ventanaAntes);
    }
    if (!alArrancar)
        QCOMPARE(leer(casa.ajustes()), ajustes);
}

void PruebaPrograma::elNivelDeLaEscuelaNoSeGuarda()
{
    Casa casa;
    const QByteArray antes("[General]\nnivel=grado:3\nplaca/modelo=uno_nano\n");
    QVERIFY(escribir(casa.ajustes(), antes));
    const QString imagen = casa.dir.filePath(QStringLiteral("c.png"));
    const Corrida c =
        correr(casa, {"--nivel", "avanzados", "--captura", imagen, "--espera", "200"});
    QVERIFY(c.termino);
    QCOMPARE(c.codigo, 0);
    QCOMPARE(leer(casa.ajustes()), antes);
}

// Los ejemplos se copian la primera vez; una carpeta que ya está, aunque sea
// otra cosa o esté cambiada, no se toca.
void PruebaPrograma::ejemplosUnaSolaVez()
{
    Casa casa;
    const QString bosque = casa.juegos() + QStringLiteral("/Saltos en el bosque");
    const QString laberinto = casa.juegos() + QStringLiteral("/El tesoro del laberinto");
    QVERIFY(escribir(bosque + QStringLiteral("/mio.txt"), "el juego de un chico"));
    const QString imagen = casa.dir.filePath(QStringLiteral("c.png"));
    const QStringList argumentos{"--grado", "1", "--captura", imagen, "--espera", "100"};
    Corrida c = correr(casa, argumentos);
    QVERIFY(c.termino);
    QCOMPARE(QDir(bosque).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("mio.txt")});
    const QString json = laberinto + QStringLiteral("/obra.json");
    QCOMPARE(leer(json), leer(kEjemplos + QStringLiteral("/El tesoro del laberinto/obra.json")));
    QCOMPARE(QDir(laberinto + QStringLiteral("/recursos")).entryList(QDir::Files),
             QDir(kEjemplos + QStringLiteral("/El tesoro del laberinto/recursos"))
                 .entryList(QDir::Files));

    // El chico cambió el ejemplo y borró un dibujo: al arrancar otra vez queda como él lo dejó.
    QVERIFY(escribir(json, "{\"nombre\": \"Mi laberinto\"}"));
    QVERIFY(QFile::remove(laberinto + QStringLiteral("/recursos/gema.png")));
    c = correr(casa, argumentos);
    QVERIFY(c.termino);
    QCOMPARE(leer(json), QByteArray("{\"nombre\": \"Mi laberinto\"}"));
    QVERIFY(!QFile::exists(laberinto + QStringLiteral("/recursos/gema.png")));
}

// --sensores abre la ventana de los sensores y --preparar-placa el diálogo
// de preparar placas, centrado sobre la ventana principal.
void PruebaPrograma::ventanasDeLasPlacas_data()
{
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("--sensores") << "--sensores"
                                << "^Sensores$";
    QTest::newRow("--preparar-placa") << "--preparar-placa"
                                      << "^Preparar una placa$";
}

void PruebaPrograma::ventanasDeLasPlacas()
{
    QFETCH(QString, opcion);
    QFETCH(QString, titulo);
    Casa casa;
    QRect principal, placas;
    const Corrida c = correr(casa, {"--grado", "1", opcion}, [&](QProcess &p) {
        const QString id = esperarVentana(QStringLiteral("^Tolvo — "));
        const QString otra = esperarVentana(titulo);
        if (!id.isEmpty() && !otra.isEmpty()) {
            principal = geometriaDe(id);
            placas = geometriaDe(otra);
        }
        p.terminate();
    });
    QVERIFY(c.termino);
    QVERIFY2(placas.isValid(), qPrintable(titulo));
    if (opcion == QLatin1String("--preparar-placa")) {
        QVERIFY(qAbs(placas.center().x() - principal.center().x()) <= 1);
        QVERIFY(qAbs(placas.center().y() - principal.center().y()) <= 1);
    }
}

QTEST_GUILESS_MAIN(PruebaPrograma)
#include "prueba_programa.moc"
