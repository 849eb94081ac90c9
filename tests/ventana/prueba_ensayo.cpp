// «Ensayar», «Parar» y «Presentación en vivo» en la ventana principal, con el
// motor de mentira (tests/suplente): la línea de órdenes de cada corrida, el
// estado de la cinta y del escenario, ensayar durante una presentación o dos
// veces, un motor que no arranca, un proyecto que no se puede escribir, un
// ensayo tras otro que deja la carpeta como recién escrita, y lo que el motor
// escribe y avisa tal como llega a la tira de mensajes.

#include "app/avisos.h"
#include "app/bloques.h"
#include "app/generador.h"
#include "app/textos.h"
#include "editores/editor_codigo.h"
#include "editores/panel_codigo.h"
#include "godot/motor.h"
#include "partes_de_la_ventana.h"
#include "tests/comun/carpeta_entera.h"
#include "tests/godot/tabla_incluida.h"
#include "tests/suplente/anotados.h"
#include "tests/ventana/ayudas.h"
#include "tests/ventana/casa.h"
#include "ventana/escenario_vista.h"
#include "ventana/estilo.h"
#include "ventana/ventana.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <signal.h>

using namespace tolvo;

namespace {

const QString kTituloEnsayando = QStringLiteral("Escenario — ensayando (el teclado va al juego)");
const QString kNoArranco = QStringLiteral(
    "El juego no pudo arrancar: no se pudo abrir el motor de juegos. Avisale a tu docente.");

bool vivo(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

} // namespace

class PruebaEnsayo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ensayarYParar();
    void lineaDeOrdenesDeLaPresentacion();
    void ensayarDuranteUnaPresentacion();
    void ensayarDosVeces();
    void ensayarOtraVez_data();
    void ensayarOtraVez();
    void cerrarMientrasEnsaya();
    void escenarioAjustadoAlParar();
    void motorQueNoArranca_data();
    void motorQueNoArranca();
    void noSePuedePreparar_data();
    void noSePuedePreparar();
    void avisosAlEmpezar_data();
    void avisosAlEmpezar();

    void salidaLineaPorLinea();
    void lineaPartidaEnTrozos();
    void juegoQueEscribeSinParar();
    void laLineaQueEsperaNoTapaLoNuevo_data();
    void laLineaQueEsperaNoTapaLoNuevo();
    void errores_data();
    void errores();
    void errorDeUnJuegoDeVerdad();
    void explicacionLargaEntera();

private:
    // La ventana con el motor de mentira, a la vista.
    std::unique_ptr<Ventana> abrir(const QString &motor = QStringLiteral(TOLVO_SUPLENTE));
    static void guion(const QByteArray &ordenes) { qputenv("TOLVO_SUPLENTE_GUION", ordenes); }
    QList<QStringList> anotados() const;
    QString carpetaDe(const char *corrida) const
    {
        return temporal->en(QStringLiteral("tolvo/%1").arg(QLatin1String(corrida)));
    }

    static QString texto(const Ventana &v) { return partes::mensaje(v)->text(); }
    static QColor fondo(const Ventana &v)
    {
        const QString hoja = partes::mensaje(v)->styleSheet();
        const qsizetype i = hoja.indexOf(QLatin1String("background:"));
        return QColor::fromString(QStringView(hoja).mid(i + 11, 7));
    }
    static void comprobarEnsayando(const Ventana &v, bool si)
    {
        QCOMPARE(v.taller().ensayando(), si);
        QCOMPARE(partes::accionEnsayar(v)->isEnabled(), !si);
        QCOMPARE(partes::accionParar(v)->isEnabled(), si);
        QCOMPARE(partes::tituloEscenario(v)->text(), si ? kTituloEnsayando : textos::kEscenario);
        QCOMPARE(partes::escenario(v)->currentIndex(), si ? 1 : 0);
    }
    static Motor *motorDe(Ventana &v) { return v.taller().motor(); }
    // Los argumentos propios del juego: el puerto del puente.
    static QStringList delJuego(const Ventana &v)
    {
        const QStringList propios = v.taller().motor()->argumentos;
        return propios.size() == 1 && propios.first().startsWith(QLatin1String("--tolvo="))
                   ? propios
                   : QStringList{QStringLiteral("falta el puerto del puente")};
    }
    static Obra &obraDe(Ventana &v) { return v.taller().obra(); }

    std::unique_ptr<TemporalPropio> temporal;
};

void PruebaEnsayo::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("hace falta un servidor X (xvfb-run)");
}

void PruebaEnsayo::init()
{
    temporal = std::make_unique<TemporalPropio>();
    QVERIFY(temporal->valido());
    qputenv("TOLVO_SUPLENTE_ARGV", temporal->en(QStringLiteral("argv.txt")).toUtf8());
    guion("queda\n");
}

void PruebaEnsayo::cleanup()
{
    temporal.reset();
}

std::unique_ptr<Ventana> PruebaEnsayo::abrir(const QString &motor)
{
    auto v = std::make_unique<Ventana>(motor);
    v->show();
    if (!QTest::qWaitForWindowExposed(v.get()))
        return nullptr;
    return v;
}

QList<QStringList> PruebaEnsayo::anotados() const
{
    return argumentosAnotados(temporal->en(QStringLiteral("argv.txt")));
}

void PruebaEnsayo::ensayarYParar()
{
    auto v = abrir();
    QVERIFY(v);
    guion("sale arrancó\nqueda\n");
    comprobarEnsayando(*v, false);
    partes::accionEnsayar(*v)->trigger();
    comprobarEnsayando(*v, true);
    QWidget *superficie = partes::escenario(*v)->currentWidget();
    QTRY_COMPARE_WITH_TIMEOUT(texto(*v), QStringLiteral("arrancó"), 10000);

    const qreal escala = superficie->devicePixelRatio();
    const QList<QStringList> lineas = anotados();
    QCOMPARE(lineas.size(), 1);
    const QString resolucion = QStringLiteral("%1x%2")
                                   .arg(qRound(superficie->width() * escala))
                                   .arg(qRound(superficie->height() * escala));
    QCOMPARE(
        lineas.first().mid(1),
        (QStringList{"--path", carpetaDe("ensayo"), "--wid", QString::number(superficie->winId()),
                     "--position", "-30000,-30000", "--resolution", resolucion, "--"} +
         delJuego(*v)));
    QVERIFY(QFileInfo(carpetaDe("ensayo") + "/project.godot").isFile());
    const qint64 pid = lineas.first().first().toLongLong();
    QVERIFY(vivo(pid));

    // «Parar» espera al motor: al volver ya se terminó el ensayo. La tira
    // se queda con lo último que dijo el juego.
    QSignalSpy termino(motorDe(*v), &Motor::termino);
    partes::accionParar(*v)->trigger();
    QCOMPARE(termino.size(), 1);
    comprobarEnsayando(*v, false);
    QCOMPARE(texto(*v), QStringLiteral("arrancó"));
    QTRY_VERIFY(!vivo(pid));
}

void PruebaEnsayo::lineaDeOrdenesDeLaPresentacion()
{
    auto v = abrir();
    QVERIFY(v);
    partes::accionPresentar(*v)->trigger();
    QCOMPARE(texto(*v),
             QStringLiteral("Presentación en vivo: el juego se abrió en su propia ventana."));
    QCOMPARE(fondo(*v), QColor(Qt::white));
    // Una presentación no es un ensayo.
    comprobarEnsayando(*v, false);
    QTRY_COMPARE(anotados().size(), 1);
    QCOMPARE(anotados().first().mid(1),
             (QStringList{"--path", carpetaDe("presentacion"), "--resolution", "960x540", "--"} +
              delJuego(*v)));
    QVERIFY(QFileInfo(carpetaDe("presentacion") + "/project.godot").isFile());

    // Su fin deja el escenario como estaba.
    QSignalSpy termino(motorDe(*v), &Motor::termino);
    v->parar();
    QCOMPARE(termino.size(), 1);
    comprobarEnsayando(*v, false);
}

void PruebaEnsayo::ensayarDuranteUnaPresentacion()
{
    auto v = abrir();
    QVERIFY(v);
    QSignalSpy empezo(motorDe(*v), &Motor::empezo);
    v->presentar();
    QTRY_COMPARE(empezo.size(), 1);
    QTRY_COMPARE(anotados().size(), 1);
    const qint64 presentacion = anotados().first().first().toLongLong();

    // El fin de la presentación pasa por la ventana antes de que arranque el ensayo.
    QStringList pasos;
    connect(motorDe(*v), &Motor::termino, v.get(),
            [&] { pasos << QStringLiteral("termino %1").arg(anotados().size()); });
    connect(motorDe(*v), &Motor::empezo, v.get(), [&] { pasos << QStringLiteral("empezo"); });
    v->ensayar();
    QVERIFY(!vivo(presentacion));
    comprobarEnsayando(*v, true);
    QTRY_COMPARE(pasos, (QStringList{"termino 1", "empezo"}));
    QTRY_COMPARE(anotados().size(), 2);
    const QStringList ensayo = anotados().at(1);
    QCOMPARE(ensayo.at(1), QStringLiteral("--path"));
    QCOMPARE(ensayo.at(2), carpetaDe("ensayo"));
    QCOMPARE(ensayo.at(4), QString::number(partes::escenario(*v)->currentWidget()->winId()));
}

void PruebaEnsayo::ensayarDosVeces()
{
    auto v = abrir();
    QVERIFY(v);
    v->ensayar();
    QTRY_COMPARE(anotados().size(), 1);
    const qint64 primero = anotados().first().first().toLongLong();
    QSignalSpy termino(motorDe(*v), &Motor::termino);

    // La acción está apagada, y llamada igual no hace nada: un arranque
    // nuevo habría matado al primero antes de volver.
    QVERIFY(!partes::accionEnsayar(*v)->isEnabled());
    partes::accionEnsayar(*v)->trigger();
    v->ensayar();
    QVERIFY(vivo(primero));
    QCOMPARE(termino.size(), 0);
    comprobarEnsayando(*v, true);
    v->parar();
    QCOMPARE(anotados().size(), 1);
}

void PruebaEnsayo::ensayarOtraVez_data()
{
    QTest::addColumn<bool>("renombrar");
    QTest::newRow("sin cambios") << false;
    QTest::newRow("una pieza con otro nombre") << true;
}

// Otro ensayo del mismo juego: la carpeta queda como una escrita de cero, sin
// lo que dejó el motor ni lo que puso otro, y sólo se escribe lo que cambió
// (sin cambios, nada).
void PruebaEnsayo::ensayarOtraVez()
{
    QFETCH(bool, renombrar);
    auto v = abrir();
    QVERIFY(v);
    partes::accionEnsayar(*v)->trigger();
    QTRY_COMPARE(anotados().size(), 1);
    const QString ensayo = carpetaDe("ensayo");
    QVERIFY(QDir().mkpath(ensayo + QStringLiteral("/.godot/imported")));
    for (const char *nombre : {"/.godot/uid_cache.bin", "/.godot/imported/x.ctex", "/suelto.gd"}) {
        QFile f(ensayo + QLatin1String(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("lo que quedó");
    }
    partes::accionParar(*v)->trigger();
    if (renombrar)
        obraDe(*v).piezas[0].nombre = QStringLiteral("Otro nombre");
    const auto antes = carpetaEntera(ensayo);
    const auto horasAntes = horasDe(ensayo);

    partes::accionEnsayar(*v)->trigger();
    comprobarEnsayando(*v, true);
    QTRY_COMPARE(anotados().size(), 2);
    QCOMPARE(anotados().at(1).at(2), ensayo);
    Motor otro(QString(), &tablaIncluida(), nullptr);
    const QString fresca = temporal->en(QStringLiteral("fresca"));
    QVERIFY(otro.preparar(generarProyecto(obraDe(*v), v->carpetaRecursos()), fresca));
    const auto deCero = carpetaEntera(fresca);
    QCOMPARE(carpetaEntera(ensayo), deCero);
    const QStringList escritos = escritosEntre(horasAntes, horasDe(ensayo));
    QCOMPARE(escritos, distintosEntre(antes, deCero));
    QCOMPARE(escritos.isEmpty(), !renombrar);
    v->parar();
}

void PruebaEnsayo::cerrarMientrasEnsaya()
{
    // La ventana se cierra con el juego andando: el motor se para y su fin
    // no llega a los paneles que ya se borraron.
    auto v = abrir();
    QVERIFY(v);
    guion("sale andando\nqueda\n");
    v->ensayar();
    QTRY_COMPARE_WITH_TIMEOUT(texto(*v), QStringLiteral("andando"), 10000);
    const qint64 pid = anotados().first().first().toLongLong();
    v.reset();
    QTRY_VERIFY(!vivo(pid));
}

// La ventana cambia de tamaño mientras se ensaya: al parar, el escenario
// vuelve a entrar justo en su panel, no con la escala de antes.
void PruebaEnsayo::escenarioAjustadoAlParar()
{
    auto v = abrir();
    QVERIFY(v);
    auto *vista = partes::escenario(*v)->findChild<QGraphicsView *>();
    const auto escalaJusta = [vista] {
        // fitInView deja 2 píxeles de margen a cada lado.
        const QRect adentro = vista->viewport()->rect().adjusted(2, 2, -2, -2);
        return qMin(adentro.width() / 960.0, adentro.height() / 540.0);
    };
    QTRY_VERIFY(qAbs(vista->transform().m11() - escalaJusta()) < 0.005);
    const qreal antes = vista->transform().m11();

    v->ensayar();
    comprobarEnsayando(*v, true);
    QTRY_COMPARE(anotados().size(), 1);
    const QSize grande = v->size() + QSize(220, 160);
    v->resize(grande);
    QTRY_COMPARE(v->size(), grande);
    // Lo que el cambio de tamaño dejó para después (el ajuste diferido) ya corrió.
    QCoreApplication::sendPostedEvents();
    QVERIFY(partes::escenario(*v)->width() > vista->width() + 100);
    v->parar();
    comprobarEnsayando(*v, false);

    QTRY_VERIFY2(qAbs(vista->transform().m11() - escalaJusta()) < 0.005,
                 qPrintable(QStringLiteral("escala %1, entra con %2")
                                .arg(vista->transform().m11())
                                .arg(escalaJusta())));
    QVERIFY(vista->transform().m11() > antes + 0.05);
    QCOMPARE(vista->size(), partes::escenario(*v)->size());
}

void PruebaEnsayo::motorQueNoArranca_data()
{
    QTest::addColumn<QString>("motor");
    QTest::addColumn<bool>("presentacion");
    QTest::addColumn<bool>("conAvisos");
    QTest::newRow("no está") << "/no/hay/motor/aca" << false << false;
    QTest::newRow("no se puede ejecutar") << "" << false << false;
    // Los avisos de los bloques no tapan que el juego no arrancó.
    QTest::newRow("no está, con avisos") << "/no/hay/motor/aca" << false << true;
    QTest::newRow("no está, presentación") << "/no/hay/motor/aca" << true << false;
}

void PruebaEnsayo::motorQueNoArranca()
{
    QFETCH(QString, motor);
    QFETCH(bool, presentacion);
    QFETCH(bool, conAvisos);
    if (motor.isEmpty()) {
        // Un archivo que existe pero no es un programa.
        motor = temporal->en(QStringLiteral("motor"));
        QFile falso(motor);
        QVERIFY(falso.open(QIODevice::WriteOnly));
        falso.write("no soy un programa");
    }
    auto v = abrir(motor);
    QVERIFY(v);
    if (conAvisos)
        obraDe(*v).piezas[0].guion << Pila{0, 0, {bloqueNuevo(QStringLiteral("mostrar"))}};
    presentacion ? v->presentar() : v->ensayar();
    // El ensayo termina solo: la cinta deja volver a ensayar y el chico sabe por qué.
    QTRY_COMPARE(texto(*v), kNoArranco);
    QCOMPARE(fondo(*v), estilo::kAlgoNoFunciona);
    comprobarEnsayando(*v, false);
    QVERIFY(partes::accionEnsayar(*v)->isEnabled());
}

void PruebaEnsayo::noSePuedePreparar_data()
{
    QTest::addColumn<bool>("presentacion");
    QTest::addColumn<QString>("dicho");
    QTest::newRow("ensayo") << false << "No se pudo preparar el ensayo.";
    QTest::newRow("presentación") << true << "No se pudo preparar la presentación.";
}

void PruebaEnsayo::noSePuedePreparar()
{
    QFETCH(bool, presentacion);
    QFETCH(QString, dicho);
    auto v = abrir();
    QVERIFY(v);
    // La carpeta temporal es un archivo: no hay dónde escribir el proyecto.
    const QString archivo = temporal->en(QStringLiteral("no-es-carpeta"));
    QFile f(archivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("TMPDIR", archivo.toUtf8());
    presentacion ? v->presentar() : v->ensayar();
    QCOMPARE(texto(*v), dicho);
    QCOMPARE(fondo(*v), estilo::kAlgoNoFunciona);
    comprobarEnsayando(*v, false);
}

void PruebaEnsayo::avisosAlEmpezar_data()
{
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("enMayusculas");
    QTest::newRow("4° grado") << 4 << false;
    QTest::newRow("3° grado: en mayúsculas") << 3 << true;
}

void PruebaEnsayo::avisosAlEmpezar()
{
    QFETCH(int, grado);
    QFETCH(bool, enMayusculas);
    auto v = abrir();
    QVERIFY(v);
    v->setGrado(grado);
    // Tres piezas con bloques sueltos, que no cuelgan de ningún evento.
    Obra &obra = obraDe(*v);
    for (int i = 0; i < 3; ++i) {
        Pieza *p = obra.agregar(QStringLiteral("moneda"), QPointF(100 + 50 * i, 100));
        Pila pila;
        pila.bloques << bloqueNuevo(QStringLiteral("mostrar"));
        p->guion = {pila};
    }
    const QStringList avisos = cuidados(obra);
    QCOMPARE(avisos.size(), 3);
    v->ensayar();
    QString esperado = avisos.first() + QStringLiteral(" (y %1 más)").arg(avisos.size() - 1);
    if (enMayusculas)
        esperado = esperado.toUpper();
    QCOMPARE(texto(*v), esperado);
    QCOMPARE(fondo(*v), estilo::kCuidado);
    v->parar();
}

void PruebaEnsayo::salidaLineaPorLinea()
{
    auto v = abrir();
    QVERIFY(v);
    // Tres líneas; la del medio es del motor y no se muestra.
    Motor *motor = motorDe(*v);
    emit motor->salida(QStringLiteral("hola true\n"));
    QCOMPARE(texto(*v), QStringLiteral("hola verdadero"));
    QCOMPARE(fondo(*v), QColor(Qt::white));
    emit motor->salida(QStringLiteral("Godot Engine v4.6.stable.official\n\n"));
    QCOMPARE(texto(*v), QStringLiteral("hola verdadero"));
    emit motor->salida(QStringLiteral("tercera\n"));
    QCOMPARE(texto(*v), QStringLiteral("tercera"));

    // En un solo trozo queda la última que se muestra.
    emit motor->salida(QStringLiteral("uno\n   at: algo\ndos\nVulkan 1.3\n"));
    QCOMPARE(texto(*v), QStringLiteral("dos"));
}

void PruebaEnsayo::lineaPartidaEnTrozos()
{
    // Lo que escribe el juego llega al motor en trozos que pueden cortar una
    // línea: nunca se muestra media, ni la cola de un error del motor.
    auto v = abrir();
    QVERIFY(v);
    guion("trozo Personaje: ¡Ho\nespera 300\nsale la!\ntrozo Vul\nespera 300\n"
          "sale kan 1.3, una línea del motor\ntrozo chau sin fin de línea\nespera 300\n");
    QStringList vistos;
    connect(motorDe(*v), &Motor::salida, v.get(), [&] { vistos << texto(*v); });
    v->ensayar();
    QTRY_COMPARE_WITH_TIMEOUT(texto(*v), QStringLiteral("Personaje: ¡Hola!"), 10000);
    // La última, sin fin de línea, se muestra cuando el juego termina.
    QTRY_COMPARE_WITH_TIMEOUT(v->taller().ensayando(), false, 10000);
    QCOMPARE(texto(*v), QStringLiteral("chau sin fin de línea"));
    vistos.removeDuplicates();
    QCOMPARE(vistos, (QStringList{"Ensayando…", "Personaje: ¡Hola!"}));
}

namespace {

// Cuántas veces cambió lo que dice la tira (cada mensaje pone también su
// ayuda) y cuántas su estilo.
class Cuenta : public QObject {
public:
    int textos = 0;
    int estilos = 0;

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::ToolTipChange)
            ++textos;
        if (evento->type() == QEvent::StyleChange)
            ++estilos;
        return false;
    }
};

} // namespace

// Un juego que escribe sin parar: de cada trozo se muestra sólo su última
// línea, la tira cambia a un ritmo que se puede leer (unas pocas líneas en el
// acto, después una cada tanto, siempre la última), su estilo no se vuelve a
// poner, y al final queda lo último que escribió.
void PruebaEnsayo::juegoQueEscribeSinParar()
{
    auto v = abrir();
    QVERIFY(v);
    Motor *motor = motorDe(*v);
    Cuenta cuenta;
    partes::mensaje(*v)->installEventFilter(&cuenta);
    QElapsedTimer reloj;
    reloj.start();
    constexpr int kTrozos = 2000;
    for (int i = 0; i < kTrozos; ++i)
        emit motor->salida(QStringLiteral("vuelta %1\nvuelta %1, otra vez\n").arg(i));
    const qint64 tardo = reloj.elapsed();
    QVERIFY2(cuenta.textos <= 4 + tardo / 50 + 1,
             qPrintable(QStringLiteral("%1 en %2 ms").arg(cuenta.textos).arg(tardo)));
    QVERIFY(cuenta.textos >= 1);
    QCOMPARE(cuenta.estilos, 0);
    const QString ultima = QStringLiteral("vuelta %1, otra vez").arg(kTrozos - 1);
    QTRY_COMPARE(texto(*v), ultima);
    QCOMPARE(fondo(*v), QColor(Qt::white));
    QCOMPARE(cuenta.estilos, 0);
    partes::mensaje(*v)->removeEventFilter(&cuenta);
}

void PruebaEnsayo::laLineaQueEsperaNoTapaLoNuevo_data()
{
    QTest::addColumn<bool>("termina");
    QTest::newRow("un error explicado") << false;
    QTest::newRow("el fin del juego") << true;
}

// La línea que espera su turno no tapa a un mensaje más nuevo (un error
// explicado); cuando el juego termina se muestra ya, sin esperar.
void PruebaEnsayo::laLineaQueEsperaNoTapaLoNuevo()
{
    QFETCH(bool, termina);
    auto v = abrir();
    QVERIFY(v);
    Motor *motor = motorDe(*v);
    for (int i = 0; i < 20; ++i)
        emit motor->salida(QStringLiteral("vuelta %1\n").arg(i));
    // La última espera su turno: la tira muestra todavía una de antes.
    QVERIFY(texto(*v).startsWith(QLatin1String("vuelta ")));
    QVERIFY(texto(*v) != QLatin1String("vuelta 19"));
    if (termina) {
        emit motor->termino();
        QCOMPARE(texto(*v), QStringLiteral("vuelta 19"));
    } else {
        ErrorExplicado error;
        error.archivo = QStringLiteral("sensores.gd");
        error.texto = QStringLiteral("Algo no anda.");
        emit motor->error(error);
        QCOMPARE(texto(*v), QStringLiteral("Algo no anda."));
        QCOMPARE(fondo(*v), estilo::kAlgoNoFunciona);
    }
    // Y su turno ya no llega: pasado el ritmo de la tira, el mensaje sigue.
    const QString quedo = texto(*v);
    QTest::qWait(200); // cuatro veces el paso de la tira
    QCOMPARE(texto(*v), quedo);
}

void PruebaEnsayo::errores_data()
{
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("conCodigo");
    QTest::addColumn<int>("linea");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("delante");
    QTest::addColumn<int>("marca");

    // Todos los casos del texto y de la línea que se marca están en
    // prueba_mensajes_del_motor; acá, que lleguen a la tira y a la pestaña
    // del código con el grado y la pieza de la ventana.
    QTest::newRow("código propio, línea 7, 5° grado") << 5 << true << 7 << "pieza_2.gd"
                                                      << "En «Ñandú», línea 7: " << 7;
    QTest::newRow("código propio, línea 7, 2° grado") << 2 << true << 7 << "pieza_2.gd"
                                                      << "En «Ñandú», línea 7: " << 0;
    QTest::newRow("código propio, línea 0, 6° grado: sin marca") << 6 << true << 0 << "pieza_2.gd"
                                                                 << "En «Ñandú»: " << 0;
    QTest::newRow("bloques, 2° grado") << 2 << false << 7 << "pieza_2.gd"
                                       << "EN «ÑANDÚ»: " << 0;
    QTest::newRow("bloques, 4° grado") << 4 << false << 3 << "pieza_2.gd"
                                       << "En «Ñandú»: " << 0;
    QTest::newRow("un guion del motor") << 5 << true << 4 << "sensores.gd"
                                        << "" << 0;
}

void PruebaEnsayo::errores()
{
    QFETCH(int, grado);
    QFETCH(bool, conCodigo);
    QFETCH(int, linea);
    QFETCH(QString, archivo);
    QFETCH(QString, delante);
    QFETCH(int, marca);
    auto v = abrir();
    QVERIFY(v);
    v->setGrado(grado);
    Pieza &p = obraDe(*v).piezas[1];
    QCOMPARE(p.id, QStringLiteral("pieza_2"));
    p.nombre = QStringLiteral("Ñandú");
    if (conCodigo)
        p.codigo = QStringLiteral("basado_en Nodo2D\n\nfuncion _al_iniciar():\n\tuno()\n"
                                  "\tdos()\n\ttres()\n\tcuatro()\n\tcinco()\n");
    // La pieza a la vista en la pestaña del código, si el grado la muestra.
    v->elegir(p.id);
    ErrorExplicado error;
    error.archivo = archivo;
    error.linea = linea;
    error.texto = QStringLiteral("Esto se explica así.");
    emit motorDe(*v)->error(error);
    QCOMPARE(texto(*v), delante + error.texto);
    QCOMPARE(fondo(*v), estilo::kAlgoNoFunciona);
    const QList<QTextEdit::ExtraSelection> marcas =
        partes::codigo(*v)->findChild<EditorCodigo *>()->extraSelections();
    QCOMPARE(marcas.size(), marca > 0 ? 1 : 0);
    if (marca > 0)
        QCOMPARE(marcas.first().cursor.blockNumber() + 1, marca);
    // Llega aunque el juego ya haya terminado, y no cambia el estado.
    comprobarEnsayando(*v, false);
}

void PruebaEnsayo::errorDeUnJuegoDeVerdad()
{
    // Lo que escribe el motor, explicado por el motor, en la tira.
    auto v = abrir();
    QVERIFY(v);
    v->setGrado(6);
    obraDe(*v).piezas[0].codigo = QStringLiteral("basado_en Personaje2D\n\nvolar()\n");
    guion("error SCRIPT ERROR: Parse Error: Function \"volar()\" not found in base self.\n"
          "error    at: GDScript::reload (res://pieza_1.gd:3)\nqueda\n");
    v->ensayar();
    QTRY_VERIFY_WITH_TIMEOUT(texto(*v).startsWith(QStringLiteral("En «Personaje», línea 3: ")),
                             10000);
    QVERIFY(texto(*v).contains(QStringLiteral("volar")));
    QCOMPARE(fondo(*v), estilo::kAlgoNoFunciona);
    v->parar();
}

// Una explicación de tres líneas se ve entera: la tira crece hasta su texto,
// sin tapar «Cómo es» ni el escenario, y el escenario le deja lugar.
void PruebaEnsayo::explicacionLargaEntera()
{
    auto v = abrir();
    QVERIFY(v);
    QLabel *tira = partes::mensaje(*v);
    QWidget *columna = tira->parentWidget();
    QWidget *panel = partes::tituloEscenario(*v)->parentWidget();
    QWidget *comoEs = partes::tituloComoEs(*v)->parentWidget();
    // Una ventana baja: el escenario queda tan alto como le dejan los 216
    // píxeles de abajo.
    v->resize(1366, 560);
    QTRY_COMPARE(v->height(), 560);
    QTRY_COMPARE(columna->height() - panel->height(), 216);
    QCOMPARE(tira->height(), 46);
    ErrorExplicado error;
    error.archivo = QStringLiteral("sensores.gd");
    error.texto = QStringLiteral(
        "El juego quiso usar algo que todavía no existe cuando empezó: fijate que la pieza que "
        "nombrás esté en el escenario desde el principio y que su nombre esté bien escrito, con "
        "las mismas letras, y después tocá «Ensayar» otra vez para ver si ya anda.");
    emit motorDe(*v)->error(error);
    QCOMPARE(texto(*v), error.texto);
    const int necesita = tira->heightForWidth(tira->width());
    QVERIFY2(necesita > 46 + tira->fontMetrics().lineSpacing() / 2,
             qPrintable(QString::number(necesita)));

    QTRY_COMPARE(tira->height(), necesita);
    // Una arriba de la otra, sin encimarse: el escenario, la tira, «Cómo es».
    QVERIFY(panel->geometry().bottom() < tira->geometry().top());
    QVERIFY(tira->geometry().bottom() < comoEs->geometry().top());
    QVERIFY(comoEs->geometry().bottom() <= columna->height());
    QCOMPARE(columna->height() - panel->height(), 216 + necesita - 46);

    // Un mensaje corto la deja como antes.
    v->decir(QStringLiteral("Listo."));
    QTRY_COMPARE(tira->height(), 46);
    QTRY_COMPARE(columna->height() - panel->height(), 216);
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaEnsayo)

#include "prueba_ensayo.moc"
