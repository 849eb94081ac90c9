// El que corre el motor, contra un motor de mentira que abre ventanas de X de
// verdad: la línea de órdenes, la ventana encontrada, metida en la superficie
// y acomodada, el título de la presentación, el orden de salida, errores y
// fin, parar, arrancar otro juego encima y un motor que no arranca.

#include "app/generador.h"
#include "godot/explicador.h"
#include "godot/motor.h"
#include "godot/ventanas.h"
#include "tests/godot/tabla_incluida.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <arpa/inet.h>
#include <csignal>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

using tolvo::ErrorExplicado;
using tolvo::Explicador;
using tolvo::Motor;

namespace {

const Explicador *explicador()
{
    static const Explicador e = explicadorIncluido();
    return &e;
}

// Lo que dice el servidor X de una ventana, por una conexión propia.
class X {
public:
    X() : c(xcb_connect(nullptr, nullptr)) {}
    ~X() { xcb_disconnect(c); }

    QRect geometria(WId v) const
    {
        xcb_get_geometry_reply_t *g =
            xcb_get_geometry_reply(c, xcb_get_geometry(c, xcb_drawable_t(v)), nullptr);
        if (!g)
            return {};
        const QRect r(g->x, g->y, g->width, g->height);
        free(g);
        return r;
    }

    QString titulo(WId v) const
    {
        const QByteArray valor = propiedad(v, "_NET_WM_NAME");
        return QString::fromUtf8(valor);
    }

    qint64 proceso(WId v) const
    {
        const QByteArray valor = propiedad(v, "_NET_WM_PID");
        return valor.size() == 4 ? *reinterpret_cast<const quint32 *>(valor.constData()) : 0;
    }

private:
    QByteArray propiedad(WId v, const char *nombre) const
    {
        xcb_intern_atom_reply_t *a = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 1, uint16_t(strlen(nombre)), nombre), nullptr);
        if (!a)
            return {};
        xcb_get_property_reply_t *r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, xcb_window_t(v), a->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
            nullptr);
        free(a);
        if (!r)
            return {};
        const QByteArray valor(static_cast<const char *>(xcb_get_property_value(r)),
                               xcb_get_property_value_length(r));
        free(r);
        return valor;
    }

    xcb_connection_t *c;
};

// Lo que el motor avisa, en orden.
struct Registro {
    QStringList eventos;
    QString salida;
    QStringList saludos;

    void escuchar(Motor &motor)
    {
        QObject::connect(&motor, &Motor::empezo, &motor, [this] { eventos << "empezo"; });
        QObject::connect(&motor, &Motor::termino, &motor, [this] { eventos << "termino"; });
        QObject::connect(&motor, &Motor::salida, &motor, [this](const QString &texto) {
            eventos << "salida";
            salida += texto;
        });
        QObject::connect(&motor, &Motor::error, &motor, [this](const ErrorExplicado &e) {
            eventos << QStringLiteral("error %1:%2 %3").arg(e.archivo).arg(e.linea).arg(e.id);
        });
    }
    int cuantos(const QString &evento) const { return int(eventos.count(evento)); }
};

// Un marco a la vista con una superficie nativa que lo llena, como la del
// escenario; nula si el marco no llegó a mostrarse.
QWidget *superficieEn(QWidget &marco, int ancho, int alto)
{
    auto *superficie = new QWidget(&marco);
    superficie->setAttribute(Qt::WA_NativeWindow);
    superficie->setGeometry(0, 0, ancho, alto);
    marco.resize(ancho, alto);
    marco.show();
    return QTest::qWaitForWindowExposed(&marco) ? superficie : nullptr;
}

} // namespace

class PruebaMotor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void lineaDeOrdenesDelEnsayo();
    void resolucionDelEnsayo_data();
    void resolucionDelEnsayo();
    void lineaDeOrdenesDeLaPresentacion();
    void ventanaSueltaSeMeteEnLaSuperficie();
    void acomoda_data();
    void acomoda();
    void ventanaQueYaEstabaAdentroSoloSeAcomoda();
    void presentacionTitulaDosVecesYNoSeAcomoda();

    void salidaErroresYFin();
    void trozosSeguidosSeExplicanJuntos();
    void errorQueEsperaSuLugar();
    void letraPartidaEntreTrozos();
    void lineaSinTerminarEsperaAlResto_data();
    void lineaSinTerminarEsperaAlResto();

    void detener();
    void arrancarMientrasCorre_data();
    void arrancarMientrasCorre();
    void motorQueNoArranca_data();
    void motorQueNoArranca();

private:
    std::unique_ptr<Motor> nuevoMotor(Registro *registro, int ancho = 960, int alto = 540,
                                      const QString &programa = QStringLiteral(TOLVO_SUPLENTE));
    void preparar(Motor &motor, int ancho, int alto);
    static void guion(const QByteArray &ordenes) { qputenv("TOLVO_SUPLENTE_GUION", ordenes); }
    QList<QStringList> argumentosAnotados() const;
    static WId ventanaDe(const Motor &motor) { return motor.ventanaDelJuego(); }
    static qint64 procesoDe(const Motor &motor) { return motor.procesoDelJuego(); }
    // Le dice al suplente que pase su orden "sigue".
    static void seguir(const Motor &motor)
    {
        QVERIFY(procesoDe(motor) > 0);
        QCOMPARE(::kill(pid_t(procesoDe(motor)), SIGUSR1), 0);
    }

    std::unique_ptr<X> x;
    std::unique_ptr<QTemporaryDir> carpeta;
    // Para las filas de acomoda: un ensayo que sigue andando de una a otra.
    std::unique_ptr<QWidget> marcoCompartido;
    Registro registroCompartido;
    std::unique_ptr<Motor> motorCompartido;
};

std::unique_ptr<Motor> PruebaMotor::nuevoMotor(Registro *registro, int ancho, int alto,
                                               const QString &programa)
{
    auto motor = std::make_unique<Motor>(programa, nullptr, explicador());
    motor->nivel = tolvo::SegundoCiclo;
    preparar(*motor, ancho, alto);
    registro->escuchar(*motor);
    return motor;
}

void PruebaMotor::preparar(Motor &motor, int ancho, int alto)
{
    tolvo::Proyecto proyecto;
    proyecto.nombre = QStringLiteral("Mi gran juego ñandú");
    proyecto.ancho = ancho;
    proyecto.alto = alto;
    QVERIFY(motor.preparar(proyecto, carpeta->path()));
}

QList<QStringList> PruebaMotor::argumentosAnotados() const
{
    QFile archivo(carpeta->filePath(QStringLiteral("argv.txt")));
    QList<QStringList> lista;
    if (!archivo.open(QIODevice::ReadOnly))
        return lista;
    const QStringList lineas = QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'));
    for (const QString &linea : lineas)
        if (!linea.isEmpty())
            lista << linea.split(QLatin1Char('\t'));
    return lista;
}

void PruebaMotor::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("hace falta un servidor X (xvfb-run)");
    x = std::make_unique<X>();
}

void PruebaMotor::init()
{
    carpeta = std::make_unique<QTemporaryDir>();
    QVERIFY(carpeta->isValid());
    qputenv("TOLVO_SUPLENTE_ARGV", carpeta->filePath(QStringLiteral("argv.txt")).toUtf8());
    guion("");
}

void PruebaMotor::lineaDeOrdenesDelEnsayo()
{
    // Un puente de mentira para ver que el argumento del juego llega.
    const int puente = socket(AF_INET, SOCK_DGRAM, 0);
    QVERIFY(puente >= 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(bind(puente, reinterpret_cast<sockaddr *>(&direccion), sizeof direccion), 0);
    socklen_t largo = sizeof direccion;
    getsockname(puente, reinterpret_cast<sockaddr *>(&direccion), &largo);
    const QString argumento = QStringLiteral("--tolvo=%1").arg(ntohs(direccion.sin_port));

    QWidget marco;
    QWidget *superficie = superficieEn(marco, 640, 360);
    QVERIFY(superficie);

    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->argumentos = {argumento};
    guion("saluda\n");
    motor->ensayar(superficie);
    QTRY_COMPARE(registro.cuantos("termino"), 1);

    // Con una pantalla a escala 1,5 la superficie de 640×360 puntos tiene 960×540 píxeles.
    const QString resolucion =
        qFuzzyCompare(superficie->devicePixelRatio(), 1.5) ? "960x540" : "640x360";
    const QList<QStringList> anotados = argumentosAnotados();
    QCOMPARE(anotados.size(), 1);
    QCOMPARE(
        anotados.first().mid(1),
        (QStringList{"--path", carpeta->path(), "--wid", QString::number(superficie->winId()),
                     "--position", "-30000,-30000", "--resolution", resolucion, "--", argumento}));

    pollfd espera{puente, POLLIN, 0};
    QCOMPARE(poll(&espera, 1, 5000), 1);
    char saludo[64] = {};
    const ssize_t leido = recv(puente, saludo, sizeof saludo - 1, 0);
    close(puente);
    QCOMPARE(QByteArray(saludo, int(leido)), QByteArray("hola:juego\n"));
}

void PruebaMotor::resolucionDelEnsayo_data()
{
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<double>("escala");
    QTest::addColumn<QString>("resolucion");

    QTest::newRow("sin escala") << QSize(640, 360) << 1.0 << "640x360";
    QTest::newRow("escala 1,5") << QSize(640, 360) << 1.5 << "960x540";
    // 499,5 y 301,5: las mitades se redondean para arriba.
    QTest::newRow("mitades") << QSize(333, 201) << 1.5 << "500x302";
    QTest::newRow("escala 2") << QSize(100, 50) << 2.0 << "200x100";
}

void PruebaMotor::resolucionDelEnsayo()
{
    QFETCH(QSize, tamano);
    QFETCH(double, escala);
    QFETCH(QString, resolucion);

    // La superficie se da por su número de ventana, su tamaño en puntos y la
    // escala de la pantalla, sin el widget.
    QWidget marco;
    QWidget *superficie = superficieEn(marco, 50, 50);
    QVERIFY(superficie);
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->ensayar(superficie->winId(), tamano, escala);
    QTRY_COMPARE(registro.cuantos("termino"), 1);

    const QList<QStringList> anotados = argumentosAnotados();
    QCOMPARE(anotados.size(), 1);
    QCOMPARE(anotados.first().mid(1),
             (QStringList{"--path", carpeta->path(), "--wid", QString::number(superficie->winId()),
                          "--position", "-30000,-30000", "--resolution", resolucion}));
}

void PruebaMotor::lineaDeOrdenesDeLaPresentacion()
{
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->presentar(960, 540);
    QTRY_COMPARE(registro.cuantos("termino"), 1);
    const QList<QStringList> anotados = argumentosAnotados();
    QCOMPARE(anotados.size(), 1);
    // Sin argumentos del juego no hay "--".
    QCOMPARE(anotados.first().mid(1),
             (QStringList{"--path", carpeta->path(), "--resolution", "960x540"}));
    QCOMPARE(registro.eventos.first(), QStringLiteral("empezo"));
}

void PruebaMotor::ventanaSueltaSeMeteEnLaSuperficie()
{
    QWidget marco;
    QWidget *superficie = superficieEn(marco, 1000, 600);
    QVERIFY(superficie);

    Registro registro;
    auto motor = nuevoMotor(&registro);
    guion("ventana suelta\nqueda\n");
    motor->ensayar(superficie);
    QTRY_VERIFY_WITH_TIMEOUT(ventanaDe(*motor) != 0, 10000);
    const WId juego = ventanaDe(*motor);
    QCOMPARE(x->proceso(juego), procesoDe(*motor));
    QVERIFY(!motor->buscandoLaVentana());
    QTRY_COMPARE(tolvo::ventanas::padre(juego), superficie->winId());
    QTRY_COMPARE(x->geometria(juego), QRect(4, 21, 992, 558));

    motor->detener();
    QCOMPARE(registro.cuantos("termino"), 1);
    QCOMPARE(ventanaDe(*motor), WId(0));
}

void PruebaMotor::acomoda_data()
{
    QTest::addColumn<int>("juegoAncho");
    QTest::addColumn<int>("juegoAlto");
    QTest::addColumn<QSize>("superficie");
    QTest::addColumn<QRect>("ventana");

    QTest::newRow("16:9 en 1000×600") << 960 << 540 << QSize(1000, 600) << QRect(4, 21, 992, 558);
    QTest::newRow("justo") << 960 << 540 << QSize(1920, 1080) << QRect(0, 0, 1920, 1080);
    QTest::newRow("no entra: un paso") << 960 << 540 << QSize(10, 10) << QRect(-3, 0, 16, 9);
    QTest::newRow("4:3") << 800 << 600 << QSize(1000, 600) << QRect(100, 0, 800, 600);
    QTest::newRow("sin preparar llena") << 0 << 0 << QSize(700, 300) << QRect(0, 0, 700, 300);
    QTest::newRow("superficie sin tamaño") << 960 << 540 << QSize(0, 0) << QRect(0, 0, 1, 1);
}

void PruebaMotor::acomoda()
{
    QFETCH(int, juegoAncho);
    QFETCH(int, juegoAlto);
    QFETCH(QSize, superficie);
    QFETCH(QRect, ventana);

    if (!motorCompartido) {
        marcoCompartido = std::make_unique<QWidget>();
        QWidget *lugar = superficieEn(*marcoCompartido, 800, 450);
        QVERIFY(lugar);
        motorCompartido = nuevoMotor(&registroCompartido);
        guion("ventana suelta\nqueda\n");
        motorCompartido->ensayar(lugar);
        QTRY_VERIFY_WITH_TIMEOUT(ventanaDe(*motorCompartido) != 0, 10000);
        QTRY_COMPARE(x->geometria(ventanaDe(*motorCompartido)), QRect(0, 0, 800, 450));
    }
    preparar(*motorCompartido, juegoAncho, juegoAlto);
    motorCompartido->acomodar(superficie.width(), superficie.height());
    // X no tiene ventanas de tamaño 0: la más chica es de 1×1.
    QTRY_COMPARE(x->geometria(ventanaDe(*motorCompartido)), ventana);

    if (QByteArray(QTest::currentDataTag()) == "superficie sin tamaño") {
        motorCompartido.reset();
        marcoCompartido.reset();
        QCOMPARE(registroCompartido.cuantos("termino"), 1);
    }
}

void PruebaMotor::ventanaQueYaEstabaAdentroSoloSeAcomoda()
{
    QWidget marco;
    QWidget *superficie = superficieEn(marco, 1000, 600);
    QVERIFY(superficie);

    Registro registro;
    auto motor = nuevoMotor(&registro);
    guion("ventana adentro\nqueda\n");
    motor->ensayar(superficie);
    QTRY_VERIFY_WITH_TIMEOUT(ventanaDe(*motor) != 0, 10000);
    const WId juego = ventanaDe(*motor);
    QCOMPARE(tolvo::ventanas::padre(juego), superficie->winId());
    QTRY_COMPARE(x->geometria(juego), QRect(4, 21, 992, 558));
}

void PruebaMotor::presentacionTitulaDosVecesYNoSeAcomoda()
{
    Registro registro;
    auto motor = nuevoMotor(&registro);
    // El motor pone su propio título cuando ya le pusimos el nuestro.
    guion("ventana suelta\notro-titulo\ntitulo Mi gran juego (DEBUG)\nqueda\n");
    motor->presentar(960, 540);
    QTRY_VERIFY_WITH_TIMEOUT(ventanaDe(*motor) != 0, 10000);
    const WId juego = ventanaDe(*motor);
    QCOMPARE(x->proceso(juego), procesoDe(*motor));
    QTRY_COMPARE(x->titulo(juego), QStringLiteral("Mi gran juego (DEBUG)"));
    QTRY_COMPARE_WITH_TIMEOUT(x->titulo(juego), QStringLiteral("Mi gran juego ñandú"), 5000);

    // Un juego en su propia ventana no se mueve ni se agranda.
    const QRect antes = x->geometria(juego);
    const WId padre = tolvo::ventanas::padre(juego);
    QCOMPARE(antes.size(), QSize(960, 540));
    motor->acomodar(300, 200);
    QTest::qWait(100);
    QCOMPARE(x->geometria(juego), antes);
    QCOMPARE(tolvo::ventanas::padre(juego), padre);
}

void PruebaMotor::salidaErroresYFin()
{
    const QByteArray nulo =
        "error SCRIPT ERROR: Invalid access to property or key 'vidas' on a base object of type "
        "'Nil'.\nerror    at: _process (res://pieza_1.gd:3)\n";
    // Cada error llega en su propia tanda: el suplente sigue cuando la prueba
    // vio explicada la anterior (en una misma tanda, de un lugar queda uno).
    guion("sale Godot Engine v4.6.3.stable.official - https://godotengine.org\n"
          "sale hola desde el juego\n" +
          nulo + "sigue\n" + nulo +
          "sigue\n"
          "error SCRIPT ERROR: Invalid call. Nonexistent function 'volar' in base 'Node2D'.\n"
          "error    at: _process (res://pieza_1.gd:3)\n"
          "sale chau\n");
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->presentar(960, 540);
    QTRY_COMPARE_WITH_TIMEOUT(registro.eventos.filter(QStringLiteral("error")).size(), 1, 10000);
    seguir(*motor);
    // El mismo error otra vez, ya leído y explicado, no se avisa.
    QTRY_VERIFY_WITH_TIMEOUT(
        registro.salida.count(QStringLiteral("'vidas'")) == 2 && !motor->quedaPorExplicar(), 10000);
    seguir(*motor);
    QTRY_COMPARE_WITH_TIMEOUT(registro.cuantos("termino"), 1, 10000);
    QTRY_COMPARE(registro.eventos.filter(QStringLiteral("error")).size(), 2);
    QTest::qWait(400);

    // El mismo error dos veces se avisa una; otro mensaje en el mismo lugar, aparte.
    // Lo escrito justo antes de terminar se explica también, aunque sea
    // después del fin.
    QStringList sinSalidas = registro.eventos;
    sinSalidas.removeAll(QStringLiteral("salida"));
    QCOMPARE(sinSalidas.count(QStringLiteral("termino")), 1);
    sinSalidas.removeAll(QStringLiteral("termino"));
    QCOMPARE(sinSalidas, (QStringList{"empezo", "error pieza_1.gd:3 nulo_propiedad",
                                      "error pieza_1.gd:3 funcion_no_existe_al_jugar"}));
    QVERIFY(registro.cuantos("salida") >= 3);
    QCOMPARE(registro.eventos.at(1), QStringLiteral("salida"));
    QVERIFY(registro.salida.startsWith("Godot Engine v4.6.3.stable.official"));
    QVERIFY(registro.salida.endsWith("(res://pieza_1.gd:3)\nchau\n"));

    // En el próximo arranque el mismo error se vuelve a avisar.
    registro.eventos.clear();
    guion(nulo);
    motor->presentar(960, 540);
    QTRY_COMPARE(registro.cuantos("error pieza_1.gd:3 nulo_propiedad"), 1);
    QTRY_COMPARE(registro.cuantos("termino"), 1);
}

void PruebaMotor::trozosSeguidosSeExplicanJuntos()
{
    // El error y su lugar llegan en trozos distintos, antes de los 250 ms.
    guion("error SCRIPT ERROR: Parse Error: Unterminated string.\n"
          "espera 80\n"
          "error           at: GDScript::reload (res://pieza_2.gd:5)\n"
          "espera 80\n"
          "sale hola\n"
          "queda\n");
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->presentar(960, 540);
    QTRY_COMPARE(registro.cuantos("error pieza_2.gd:5 texto_sin_cerrar"), 1);
    QTest::qWait(400);
    QCOMPARE(registro.eventos.filter(QStringLiteral("error")).size(), 1);
    QTRY_COMPARE(registro.salida, QStringLiteral("SCRIPT ERROR: Parse Error: Unterminated string.\n"
                                                 "          at: GDScript::reload "
                                                 "(res://pieza_2.gd:5)\nhola\n"));
}

void PruebaMotor::errorQueEsperaSuLugar()
{
    // En una compu lenta el lugar llega mucho después que el error: se lo
    // espera, y el error se explica con su línea, una sola vez.
    guion("error SCRIPT ERROR: Parse Error: Unterminated string.\n"
          "sigue\n"
          "error           at: GDScript::reload (res://pieza_2.gd:5)\n"
          "queda\n");
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->presentar(960, 540);
    QTRY_VERIFY(registro.salida.contains(QStringLiteral("Unterminated")));
    QTest::qWait(700);
    QCOMPARE(registro.eventos.filter(QStringLiteral("error")).size(), 0);
    seguir(*motor);
    QTRY_COMPARE(registro.cuantos("error pieza_2.gd:5 texto_sin_cerrar"), 1);
    QTest::qWait(300);
    QCOMPARE(registro.eventos.filter(QStringLiteral("error")).size(), 1);

    // Un lugar que no llega nunca no se espera para siempre.
    registro.eventos.clear();
    guion("error SCRIPT ERROR: Parse Error: Unterminated string.\nqueda\n");
    motor->presentar(960, 540);
    QTRY_COMPARE_WITH_TIMEOUT(registro.cuantos("error :0 texto_sin_cerrar"), 1, 15000);
}

void PruebaMotor::letraPartidaEntreTrozos()
{
    // "á" es C3 A1: el primer trozo termina en la mitad de la letra.
    guion("trozo hola \\xC3\nespera 300\nsale \\xA1chau\n");
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->presentar(960, 540);
    QTRY_COMPARE(registro.cuantos("termino"), 1);
    QCOMPARE(registro.salida, QStringLiteral("hola áchau\n"));
    QVERIFY(!registro.salida.contains(QChar::ReplacementCharacter));
}

void PruebaMotor::lineaSinTerminarEsperaAlResto_data()
{
    QTest::addColumn<QByteArray>("ordenes");
    QTest::addColumn<QString>("error");

    QTest::newRow("sigue en el trozo siguiente")
        << QByteArray("trozo SCRIPT ERROR: Unterminated str\nespera 400\nsale ing.\n"
                      "sale    at: (res://pieza_1.gd:2)\nqueda\n")
        << "error pieza_1.gd:2 texto_sin_cerrar";
    QTest::newRow("el motor termina sin fin de línea")
        << QByteArray("sale hola\ntrozo SCRIPT ERROR: Unterminated string.\n")
        << "error :0 texto_sin_cerrar";
    QTest::newRow("el motor termina más tarde")
        << QByteArray("trozo SCRIPT ERROR: Unterminated string.\nespera 400\n")
        << "error :0 texto_sin_cerrar";
}

void PruebaMotor::lineaSinTerminarEsperaAlResto()
{
    QFETCH(QByteArray, ordenes);
    QFETCH(QString, error);
    guion(ordenes);
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->presentar(960, 540);
    QTRY_COMPARE_WITH_TIMEOUT(registro.cuantos(error), 1, 5000);
    QTest::qWait(400);
    QCOMPARE(registro.eventos.filter(QStringLiteral("error")), QStringList{error});
}

void PruebaMotor::detener()
{
    Registro registro;
    auto motor = nuevoMotor(&registro);
    motor->detener();
    QCOMPARE(registro.eventos, QStringList());

    guion("sale andando\nqueda\n");
    motor->presentar(960, 540);
    QTRY_COMPARE(registro.cuantos("salida"), 1);
    motor->detener();
    // El fin llega mientras se espera al motor.
    QCOMPARE(registro.cuantos("termino"), 1);
    motor->detener();
    QTest::qWait(100);
    QCOMPARE(registro.eventos, (QStringList{"empezo", "salida", "termino"}));
}

void PruebaMotor::arrancarMientrasCorre_data()
{
    QTest::addColumn<bool>("tardaEnMorir");
    QTest::newRow("muere enseguida") << false;
    // Si el anterior no murió en la espera, el nuevo arranca cuando muera.
    QTest::newRow("tarda en morir") << true;
}

void PruebaMotor::arrancarMientrasCorre()
{
    QFETCH(bool, tardaEnMorir);
    Registro registro;
    auto motor = nuevoMotor(&registro);
    if (tardaEnMorir)
        motor->setEsperaDelFin(0);
    guion(tardaEnMorir ? "ocupa 128\nventana suelta\nqueda\n" : "ventana suelta\nqueda\n");
    motor->presentar(960, 540);
    QTRY_VERIFY_WITH_TIMEOUT(ventanaDe(*motor) != 0, 10000);
    const qint64 primero = procesoDe(*motor);

    motor->presentar(960, 540);
    QTRY_COMPARE(registro.cuantos("empezo"), 2);
    // El fin del que murió durante la espera se avisa; el de uno que murió
    // después, cuando ya se contaba con el nuevo, no: sería tomado por el fin
    // del juego nuevo.
    const QStringList antesDeParar =
        tardaEnMorir ? QStringList{"empezo", "empezo"} : QStringList{"empezo", "termino", "empezo"};
    QCOMPARE(registro.eventos, antesDeParar);
    QTRY_VERIFY_WITH_TIMEOUT(ventanaDe(*motor) != 0, 10000);
    QVERIFY(procesoDe(*motor) != primero);
    QCOMPARE(x->proceso(ventanaDe(*motor)), procesoDe(*motor));
    QCOMPARE(argumentosAnotados().size(), 2);
    QVERIFY(!motor->noArranco());

    // El fin del juego nuevo se avisa una vez, y solo cuando él termina.
    motor->setEsperaDelFin(3000);
    motor->detener();
    QCOMPARE(registro.eventos, antesDeParar + QStringList{"termino"});
}

void PruebaMotor::motorQueNoArranca_data()
{
    QTest::addColumn<bool>("ensayo");
    QTest::addColumn<bool>("existe");
    QTest::newRow("no existe") << false << false;
    QTest::newRow("no se puede ejecutar, ensayo") << true << true;
}

void PruebaMotor::motorQueNoArranca()
{
    QFETCH(bool, ensayo);
    QFETCH(bool, existe);
    // El motor va en una carpeta propia: la del proyecto la escribe preparar.
    QTemporaryDir instalacion;
    QVERIFY(instalacion.isValid());
    const QString programa = instalacion.filePath(QStringLiteral("godot"));
    const auto ejecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    if (existe) {
        QVERIFY(QFile::copy(QStringLiteral(TOLVO_SUPLENTE), programa));
        QVERIFY(QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner));
    }

    QWidget superficie;
    superficie.resize(320, 180);
    Registro registro;
    auto motor = nuevoMotor(&registro, 960, 540, programa);
    if (ensayo)
        motor->ensayar(&superficie);
    else
        motor->presentar(960, 540);
    // Sin el fin la ventana se quedaría ensayando para siempre; con noArranco
    // sabe que no fue el juego el que terminó.
    QTRY_COMPARE(registro.eventos, QStringList{"termino"});
    QVERIFY(motor->noArranco());
    QVERIFY(!motor->buscandoLaVentana());
    motor->detener();
    QCOMPARE(registro.eventos, QStringList{"termino"});
    QVERIFY(motor->noArranco());

    // Cada arranque empieza sin la falla del anterior: el motor que se puso
    // (o se dejó ejecutar) después arranca.
    if (!existe)
        QVERIFY(QFile::copy(QStringLiteral(TOLVO_SUPLENTE), programa));
    QVERIFY(QFile::setPermissions(programa, ejecutable));
    motor->presentar(960, 540);
    QVERIFY(!motor->noArranco());
    QTRY_COMPARE(registro.cuantos("termino"), 2);
    QCOMPARE(registro.eventos, (QStringList{"termino", "empezo", "termino"}));
    QVERIFY(!motor->noArranco());
}

int main(int argc, char **argv)
{
    // Sin pantalla las pruebas se saltean en vez de no poder arrancar.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    PruebaMotor prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "prueba_motor.moc"
