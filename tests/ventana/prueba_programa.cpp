// El programa entero, como lo arranca una escuela o el que hace la
// documentación: cada corrida en una casa nueva (HOME, ajustes y carpeta
// temporal propios) sobre la pantalla de mentira que le arma
// tests/con_pantalla.sh a esta prueba. Las ventanas se miran desde afuera con
// xdotool; los ensayos corren el motor de mentira (tests/suplente), que anota
// con qué lo arrancaron.

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "../comun/archivos_de_prueba.h"
#include "../suplente/anotados.h"

#include <csignal>
#include <functional>

namespace {

const QString kPrograma = QStringLiteral(TOLVO_PROGRAMA);
const QString kEjemplos = QStringLiteral(TOLVO_RAIZ "/Ejemplos");
const QString kSuplente = QStringLiteral(TOLVO_SUPLENTE);

// En una compu muy cargada (varias pruebas a la vez, con los sanitizadores)
// arrancar el programa, mostrar una ventana o contestar xdotool puede tardar
// mucho más que de costumbre: se espera con holgura, y nunca sin límite.
constexpr int kEspera = 60000;
constexpr int kEsperaDelFin = 120000;
// Así de cargado, el servidor X a veces no deja conectarse a un programa (uno
// de cada cien, más o menos, también con xdpyinfo): eso no es del programa
// que se prueba, y se prueba de nuevo.
constexpr int kIntentos = 4;

bool sinPantalla(const QString &loQueDijo)
{
    return loQueDijo.contains(QLatin1String("could not connect to display")) ||
           loQueDijo.contains(QLatin1String("Can't open display")) ||
           loQueDijo.contains(QLatin1String("xdo instance"));
}

// Corre xdotool y devuelve lo que escribió; si se cuelga, se lo corta.
QString xdotool(const QStringList &argumentos)
{
    for (int intento = 1;; ++intento) {
        QProcess x;
        x.start(QStringLiteral("xdotool"), argumentos);
        if (!x.waitForFinished(kEspera)) {
            x.kill();
            x.waitForFinished();
        }
        if (intento < kIntentos && sinPantalla(QString::fromUtf8(x.readAllStandardError()))) {
            QTest::qWait(200);
            continue;
        }
        return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
    }
}

// La primera ventana visible cuyo título encaja, o vacío.
QString ventanaLlamada(const QString &patron)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), patron})
        .split(QLatin1Char('\n'))
        .value(0)
        .trimmed();
}

// Dónde está una ventana en la pantalla.
QRect geometriaDe(const QString &ventana)
{
    QHash<QString, int> v;
    const QStringList lineas =
        xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), ventana})
            .split(QLatin1Char('\n'));
    for (const QString &linea : lineas)
        v.insert(linea.section(QLatin1Char('='), 0, 0), linea.section(QLatin1Char('='), 1).toInt());
    return QRect(v.value(QStringLiteral("X")), v.value(QStringLiteral("Y")),
                 v.value(QStringLiteral("WIDTH")), v.value(QStringLiteral("HEIGHT")));
}

QString tituloDe(const QString &ventana)
{
    return xdotool({QStringLiteral("getwindowname"), ventana});
}

// Una casa de mentira para una corrida del programa.
struct Casa {
    QTemporaryDir dir;
    // Lo que se agrega al entorno de cada corrida.
    QHash<QString, QString> entorno;

    QString documentos() const { return dir.filePath(QStringLiteral("Documents")); }
    QString juegos() const { return documentos() + QStringLiteral("/Tolvo"); }
    QString ajustes() const { return dir.filePath(QStringLiteral("config/Ulmar/Tolvo.conf")); }
    QString temporal() const { return dir.filePath(QStringLiteral("tmp")); }
    // Lo que anota el motor de mentira cada vez que arranca.
    QString anotados() const { return dir.filePath(QStringLiteral("motores.txt")); }

    void preparar(QProcess &p) const
    {
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        e.insert(QStringLiteral("HOME"), dir.path());
        e.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        e.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        e.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
        e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        e.remove(QStringLiteral("TOLVO_MOTOR"));
        for (auto i = entorno.cbegin(); i != entorno.cend(); ++i)
            e.insert(i.key(), i.value());
        QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
        QDir().mkpath(dir.filePath(QStringLiteral("run")));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        p.setProcessEnvironment(e);
    }
};

struct Corrida {
    bool empezo = false;
    // Cuando la prueba lo terminó, todavía andaba: no se había ido solo.
    bool andabaAlTerminarlo = false;
    bool termino = false;
    int codigo = -1;
    QString error;

    // Para los mensajes de las pruebas que fallan.
    QByteArray describir() const
    {
        return QStringLiteral("empezó: %1; andaba al terminarlo: %2; terminó: %3; salida: %4; "
                              "lo que dijo: %5")
            .arg(empezo)
            .arg(andabaAlTerminarlo)
            .arg(termino)
            .arg(codigo)
            .arg(error)
            .toUtf8();
    }
};

// El programa que corre, como lo ve `mientras`.
class Programa {
public:
    explicit Programa(QProcess &proceso, Corrida &corrida) : p(proceso), c(corrida) {}

    bool anda() const { return p.state() == QProcess::Running; }
    qint64 pid() const { return p.processId(); }

    // Como cuando la compu le pide que termine.
    void terminar()
    {
        c.andabaAlTerminarlo = anda();
        p.terminate();
    }
    // Como cuando la compu (o alguien) le manda esa señal.
    void senal(int numero)
    {
        c.andabaAlTerminarlo = anda();
        ::kill(static_cast<pid_t>(p.processId()), numero);
    }

private:
    QProcess &p;
    Corrida &c;
};

// Corre el programa una vez.
Corrida correrUnaVez(const Casa &casa, const QStringList &argumentos,
                     const std::function<void(Programa &)> &mientras)
{
    QProcess p;
    casa.preparar(p);
    p.start(kPrograma, argumentos);
    Corrida c;
    c.empezo = p.waitForStarted(kEspera);
    if (c.empezo && mientras) {
        Programa programa(p, c);
        mientras(programa);
    }
    // Si ya terminó mientras se lo miraba, waitForFinished no lo espera más.
    c.termino = p.state() == QProcess::NotRunning || p.waitForFinished(kEsperaDelFin);
    if (!c.termino) {
        p.kill();
        p.waitForFinished();
    }
    c.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    c.error = QString::fromUtf8(p.readAllStandardError());
    if (!c.empezo)
        c.error += p.errorString();
    return c;
}

// Corre el programa; mientras anda, `mientras` puede mirar y tocar sus
// ventanas (y terminarlo). Si no pudo ni conectarse a la pantalla (no hizo
// nada todavía), se lo corre de nuevo.
Corrida correr(const Casa &casa, const QStringList &argumentos,
               const std::function<void(Programa &)> &mientras = {})
{
    for (int intento = 1;; ++intento) {
        const Corrida c = correrUnaVez(casa, argumentos, mientras);
        if (intento == kIntentos || !c.termino || !sinPantalla(c.error))
            return c;
    }
}

// Espera a que aparezca una ventana con ese título; vacío si no apareció (o
// si el programa ya no anda).
QString esperarVentana(const Programa &programa, const QString &patron)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < kEspera && programa.anda()) {
        const QString id = ventanaLlamada(patron);
        if (!id.isEmpty())
            return id;
        QTest::qWait(100);
    }
    return QString();
}

// Enter elige el primer botón de la bienvenida (principiantes). Una tecla que
// llega antes de que el diálogo tenga el foco se pierde: se vuelve a tocar
// mientras el diálogo siga ahí.
bool elegirConEnter(const Programa &programa, const QString &dialogo)
{
    const QString titulo = QStringLiteral("^Bienvenidos a Tolvo$");
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < kEspera && programa.anda()) {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialogo,
                 QStringLiteral("key"), QStringLiteral("Return")});
        QElapsedTimer tecla;
        tecla.start();
        while (tecla.elapsed() < 10000 && programa.anda()) {
            if (ventanaLlamada(titulo).isEmpty())
                return true;
            QTest::qWait(100);
        }
    }
    return false;
}

// Un motor que arrancó el programa: su proceso y la carpeta del proyecto que
// le dio (--path).
struct MotorAnotado {
    qint64 pid = 0;
    QString carpeta;
};

// El padre de un proceso vivo, según /proc; 0 si ya no está o es un zombi
// (ya murió, y solo falta que lo recojan).
qint64 padreVivo(qint64 pid)
{
    const QByteArray estado = contenidoDe(QStringLiteral("/proc/%1/stat").arg(pid));
    // "pid (nombre) estado padre …": el nombre puede tener espacios y paréntesis.
    const QList<QByteArray> campos = estado.mid(estado.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 2 || campos.at(0) == "Z" || campos.at(0) == "X")
        return 0;
    return campos.at(1).toLongLong();
}

// Espera a que el programa arranque su motor; vacío si no lo arrancó.
MotorAnotado esperarMotor(const Casa &casa, const Programa &programa)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < kEspera && programa.anda()) {
        const QList<QStringList> anotados = argumentosAnotados(casa.anotados());
        for (const QStringList &motor : anotados) {
            const qint64 pid = motor.value(0).toLongLong();
            if (padreVivo(pid) == programa.pid())
                return {pid, motor.value(motor.indexOf(QStringLiteral("--path")) + 1)};
        }
        QTest::qWait(100);
    }
    return {};
}

// Espera a que un proceso muera; falso si sigue vivo al final del plazo.
bool esperarQueMuera(qint64 pid)
{
    QElapsedTimer reloj;
    reloj.start();
    while (padreVivo(pid) != 0 && reloj.elapsed() < kEspera)
        QTest::qWait(100);
    return padreVivo(pid) == 0;
}

// El nombre del juego en el proyecto que se le dio al motor.
QString juegoEn(const QString &carpeta)
{
    const QList<QByteArray> lineas =
        contenidoDe(carpeta + QStringLiteral("/project.godot")).split('\n');
    for (const QByteArray &linea : lineas) {
        if (linea.startsWith("config/name="))
            return QString::fromUtf8(linea.mid(12)).remove(QLatin1Char('"'));
    }
    return QString();
}

// Un ensayo con el motor de mentira, que se queda andando hasta que lo
// maten; la captura no llega nunca, así que el programa anda hasta que la
// prueba lo termina.
QStringList ensayarCon(const QString &juego, const Casa &casa)
{
    return {
        "--grado",    "1",        "--motor",   kSuplente,
        "--proyecto", juego,      "--captura", casa.dir.filePath(QStringLiteral("no-llega.png")),
        "--ensayar",  "--espera", "600000"};
}

void motorQueSeQueda(Casa &casa)
{
    casa.entorno.insert(QStringLiteral("TOLVO_SUPLENTE_GUION"), QStringLiteral("queda"));
    casa.entorno.insert(QStringLiteral("TOLVO_SUPLENTE_ARGV"), casa.anotados());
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
    void dosProgramasEnsayanALaVez();
    void unaSenalNoDejaAlMotor_data();
    void unaSenalNoDejaAlMotor();
    void unaSenalDuranteLaBienvenida();
};

void PruebaPrograma::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"),
             "esta prueba corre con tests/con_pantalla.sh");
    QVERIFY(QFile::exists(kPrograma));
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    QVERIFY(QFile::exists(kSuplente));
}

void PruebaPrograma::captura_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QSize>("tamano");
    QTest::newRow("del tamaño de siempre") << QStringList{} << QSize(1366, 740);
    QTest::newRow("--tamano 1500x900") << QStringList{"--tamano", "1500x900"} << QSize(1500, 900);
    QTest::newRow("--tamano 1400x700, con espera")
        << QStringList{"--tamano", "1400x700", "--espera", "300"} << QSize(1400, 700);
    // La pantalla de la prueba es de 1600×1000 (tests/ventana/CMakeLists.txt).
    QTest::newRow("--tamano 99999x99999, recortado a la pantalla")
        << QStringList{"--tamano", "99999x99999"} << QSize(1600, 1000);
}

void PruebaPrograma::captura()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QSize, tamano);
    Casa casa;
    const QString imagen = casa.dir.filePath(QStringLiteral("captura.png"));
    const Corrida c = correr(casa, QStringList{"--captura", imagen} + argumentos);
    QVERIFY2(c.termino, c.describir());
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
    QVERIFY2(c.termino, c.describir());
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
    const Corrida c =
        correr(casa, QStringList{"--grado", "1"} + argumentos, [&](Programa &programa) {
            const QString id = esperarVentana(programa, QStringLiteral("^Tolvo — "));
            visto = id.isEmpty() ? QString() : tituloDe(id);
            programa.terminar();
        });
    QVERIFY2(c.andabaAlTerminarlo, c.describir());
    QVERIFY2(c.termino, c.describir());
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
        QVERIFY(escribirArchivo(casa.ajustes(), ajustes));
    const bool alArrancar = pregunta && !argumentos.contains(QStringLiteral("--bienvenida"));
    QString dialogo;
    QString ventana;
    bool ventanaAntes = false;
    bool elegido = false;
    const Corrida c = correr(casa, argumentos, [&](Programa &programa) {
        if (pregunta) {
            dialogo = esperarVentana(programa, QStringLiteral("^Bienvenidos a Tolvo$"));
            // La del arranque llega antes que la ventana principal.
            ventanaAntes = !ventanaLlamada(QStringLiteral("^Tolvo — ")).isEmpty();
            if (alArrancar && !dialogo.isEmpty())
                elegido = elegirConEnter(programa, dialogo);
        }
        ventana = esperarVentana(programa, QStringLiteral("^Tolvo — "));
        // Con la ventana principal a la vista la bienvenida del arranque ya
        // no puede venir: se pregunta antes de mostrarla.
        if (!pregunta)
            dialogo = ventanaLlamada(QStringLiteral("^Bienvenidos a Tolvo$"));
        programa.terminar();
    });
    QVERIFY2(c.andabaAlTerminarlo, c.describir());
    QVERIFY2(c.termino, c.describir());
    QVERIFY2(!ventana.isEmpty(), c.describir());
    QCOMPARE(!dialogo.isEmpty(), pregunta);
    if (alArrancar) {
        QVERIFY(elegido);
        QVERIFY(!ventanaAntes);
        QVERIFY(contenidoDe(casa.ajustes()).contains("nivel=principiantes"));
    } else if (pregunta) {
        QVERIFY(ventanaAntes);
    }
    if (!alArrancar)
        QCOMPARE(contenidoDe(casa.ajustes()), ajustes);
}

void PruebaPrograma::elNivelDeLaEscuelaNoSeGuarda()
{
    Casa casa;
    const QByteArray antes("[General]\nnivel=grado:3\nplaca/modelo=uno_nano\n");
    QVERIFY(escribirArchivo(casa.ajustes(), antes));
    const QString imagen = casa.dir.filePath(QStringLiteral("c.png"));
    const Corrida c =
        correr(casa, {"--nivel", "avanzados", "--captura", imagen, "--espera", "200"});
    QVERIFY2(c.termino, c.describir());
    QCOMPARE(c.codigo, 0);
    QCOMPARE(contenidoDe(casa.ajustes()), antes);
}

// Los ejemplos se copian la primera vez; una carpeta que ya está, aunque sea
// otra cosa o esté cambiada, no se toca.
void PruebaPrograma::ejemplosUnaSolaVez()
{
    Casa casa;
    const QString bosque = casa.juegos() + QStringLiteral("/Saltos en el bosque");
    const QString laberinto = casa.juegos() + QStringLiteral("/El tesoro del laberinto");
    QVERIFY(escribirArchivo(bosque + QStringLiteral("/mio.txt"), "el juego de un chico"));
    const QString imagen = casa.dir.filePath(QStringLiteral("c.png"));
    const QStringList argumentos{"--grado", "1", "--captura", imagen, "--espera", "100"};
    Corrida c = correr(casa, argumentos);
    QVERIFY2(c.termino, c.describir());
    QCOMPARE(QDir(bosque).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("mio.txt")});
    const QString json = laberinto + QStringLiteral("/obra.json");
    QCOMPARE(contenidoDe(json),
             contenidoDe(kEjemplos + QStringLiteral("/El tesoro del laberinto/obra.json")));
    QCOMPARE(QDir(laberinto + QStringLiteral("/recursos")).entryList(QDir::Files),
             QDir(kEjemplos + QStringLiteral("/El tesoro del laberinto/recursos"))
                 .entryList(QDir::Files));

    // El chico cambió el ejemplo y borró un dibujo: al arrancar otra vez queda como él lo dejó.
    QVERIFY(escribirArchivo(json, "{\"nombre\": \"Mi laberinto\"}"));
    QVERIFY(QFile::remove(laberinto + QStringLiteral("/recursos/gema.png")));
    c = correr(casa, argumentos);
    QVERIFY2(c.termino, c.describir());
    QCOMPARE(contenidoDe(json), QByteArray("{\"nombre\": \"Mi laberinto\"}"));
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
    const Corrida c = correr(casa, {"--grado", "1", opcion}, [&](Programa &programa) {
        const QString id = esperarVentana(programa, QStringLiteral("^Tolvo — "));
        const QString otra = esperarVentana(programa, titulo);
        if (!id.isEmpty() && !otra.isEmpty()) {
            principal = geometriaDe(id);
            placas = geometriaDe(otra);
        }
        programa.terminar();
    });
    QVERIFY2(c.andabaAlTerminarlo, c.describir());
    QVERIFY2(c.termino, c.describir());
    QVERIFY2(placas.isValid(), qPrintable(titulo));
    if (opcion == QLatin1String("--preparar-placa")) {
        QVERIFY(qAbs(placas.center().x() - principal.center().x()) <= 1);
        QVERIFY(qAbs(placas.center().y() - principal.center().y()) <= 1);
    }
}

// Dos programas del mismo usuario (un doble clic de más en el ícono) que
// ensayan dos juegos a la vez, con la misma carpeta temporal: cada motor
// tiene el proyecto de su juego de principio a fin, y el segundo no le vacía
// nada al primero.
void PruebaPrograma::dosProgramasEnsayanALaVez()
{
    Casa casa;
    motorQueSeQueda(casa);
    const QString bosque = QStringLiteral("Saltos en el bosque");
    const QString laberinto = QStringLiteral("El tesoro del laberinto");
    MotorAnotado primero, segundo;
    QString juegoDelPrimero, juegoDelSegundo, delPrimeroAlFinal;
    Corrida delSegundo;
    const Corrida c = correr(casa, ensayarCon(bosque, casa), [&](Programa &uno) {
        primero = esperarMotor(casa, uno);
        if (primero.pid == 0)
            return uno.terminar();
        delSegundo = correr(casa, ensayarCon(laberinto, casa), [&](Programa &otro) {
            segundo = esperarMotor(casa, otro);
            juegoDelPrimero = juegoEn(primero.carpeta);
            juegoDelSegundo = juegoEn(segundo.carpeta);
            otro.terminar();
        });
        // El primero sigue ensayando su juego después de que el otro terminó.
        delPrimeroAlFinal = juegoEn(primero.carpeta);
        uno.terminar();
    });
    QVERIFY2(c.andabaAlTerminarlo && c.termino, c.describir());
    QVERIFY2(delSegundo.andabaAlTerminarlo && delSegundo.termino, delSegundo.describir());
    QVERIFY2(primero.pid != 0 && segundo.pid != 0, c.describir() + delSegundo.describir());
    QCOMPARE(juegoDelPrimero, bosque);
    QCOMPARE(juegoDelSegundo, laberinto);
    QCOMPARE(delPrimeroAlFinal, bosque);
    QCOMPARE(primero.carpeta, casa.temporal() + QStringLiteral("/tolvo/ensayo"));
    QCOMPARE(segundo.carpeta, casa.temporal() + QStringLiteral("/tolvo/ensayo-2"));
}

void PruebaPrograma::unaSenalNoDejaAlMotor_data()
{
    QTest::addColumn<int>("senal");
    QTest::addColumn<int>("codigo"); // -1: el programa no terminó por su cuenta
    QTest::newRow("SIGTERM, la sesión que se cierra") << int(SIGTERM) << 128 + SIGTERM;
    QTest::newRow("SIGKILL, matado de golpe") << int(SIGKILL) << -1;
}

// Un programa que termina por una señal en medio de un ensayo no deja su
// motor corriendo; uno matado de golpe tampoco deja tomada su carpeta.
void PruebaPrograma::unaSenalNoDejaAlMotor()
{
    QFETCH(int, senal);
    QFETCH(int, codigo);
    Casa casa;
    motorQueSeQueda(casa);
    MotorAnotado motor;
    const Corrida c = correr(casa, ensayarCon(QStringLiteral("Saltos en el bosque"), casa),
                             [&](Programa &programa) {
                                 motor = esperarMotor(casa, programa);
                                 programa.senal(senal);
                             });
    QVERIFY2(motor.pid != 0, c.describir());
    QVERIFY2(c.andabaAlTerminarlo && c.termino, c.describir());
    QCOMPARE(c.codigo, codigo);
    QVERIFY2(esperarQueMuera(motor.pid), "el motor sigue andando sin su programa");

    // El programa que viene después ensaya en la misma carpeta.
    MotorAnotado otro;
    const Corrida despues = correr(casa, ensayarCon(QStringLiteral("Saltos en el bosque"), casa),
                                   [&](Programa &programa) {
                                       otro = esperarMotor(casa, programa);
                                       programa.terminar();
                                   });
    QVERIFY2(despues.termino, despues.describir());
    QCOMPARE(otro.carpeta, casa.temporal() + QStringLiteral("/tolvo/ensayo"));
    QVERIFY(esperarQueMuera(otro.pid));
}

// La señal que llega mientras el programa pregunta el nivel lo termina
// igual, sin guardar ningún nivel.
void PruebaPrograma::unaSenalDuranteLaBienvenida()
{
    Casa casa;
    QString dialogo;
    const Corrida c = correr(casa, {}, [&](Programa &programa) {
        dialogo = esperarVentana(programa, QStringLiteral("^Bienvenidos a Tolvo$"));
        programa.terminar();
    });
    QVERIFY2(!dialogo.isEmpty(), c.describir());
    QVERIFY2(c.andabaAlTerminarlo && c.termino, c.describir());
    QCOMPARE(c.codigo, 128 + SIGTERM);
    QVERIFY(!contenidoDe(casa.ajustes()).contains("nivel="));
}

QTEST_GUILESS_MAIN(PruebaPrograma)
#include "prueba_programa.moc"
