// El fin que pide la compu con una señal: termina los bucles de eventos con
// 128 más la señal, también el de una pregunta abierta y aunque la ventana no
// se deje cerrar porque se prepara una placa; las señales que el programa
// recibió ignoradas siguen ignoradas, y una segunda señal ya hace lo de
// siempre. Las señales son de verdad, mandadas a este mismo proceso.

#include "../conexion/puerto_de_mentira.h"
#include "casa.h"

#include "conexion/preparar_placa.h"
#include "ventana/fin_por_senal.h"
#include "ventana/ventana.h"

#include <QDialog>
#include <QTimer>

#include <csignal>
#include <unistd.h>

using namespace tolvo;

namespace {

// Lo que hace hoy el proceso con esa señal.
void (*manejoDe(int senal))(int)
{
    struct sigaction actual;
    ::sigaction(senal, nullptr, &actual);
    return actual.sa_handler;
}

// Manda la señal apenas empiece a andar el bucle de eventos que sigue.
void mandarEnElBucle(int senal)
{
    QTimer::singleShot(0, [senal] { ::kill(::getpid(), senal); });
}

} // namespace

class PruebaFinPorSenal : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        for (int senal : {SIGTERM, SIGINT, SIGHUP})
            ::signal(senal, SIG_DFL);
    }
    void cleanup()
    {
        init();
        // Un bucle terminado por la señal deja terminados también los que
        // empiecen después, hasta el próximo de la aplicación: uno corto los
        // deja como al principio para el caso que sigue.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    void terminaElBucle_data()
    {
        QTest::addColumn<int>("senal");
        QTest::newRow("SIGTERM, la sesión que se cierra") << int(SIGTERM);
        QTest::newRow("SIGINT, Ctrl+C") << int(SIGINT);
        QTest::newRow("SIGHUP, la terminal que se cierra") << int(SIGHUP);
    }
    void terminaElBucle()
    {
        QFETCH(int, senal);
        FinPorSenal fin;
        QCOMPARE(fin.senal(), 0);
        QVERIFY(manejoDe(senal) != SIG_DFL);
        mandarEnElBucle(senal);
        QCOMPARE(QCoreApplication::exec(), 128 + senal);
        QCOMPARE(fin.senal(), senal);
        QCOMPARE(fin.codigo(), 128 + senal);
        // Si el fin se traba, otra señal termina el programa en el acto.
        QVERIFY(manejoDe(senal) == SIG_DFL);
    }

    // La señal que llega con una pregunta abierta (la bienvenida del
    // arranque) la cierra, y queda anotada para no empezar el bucle de la
    // aplicación después.
    void cierraLaPreguntaAbierta()
    {
        FinPorSenal fin;
        QDialog pregunta;
        mandarEnElBucle(SIGTERM);
        QCOMPARE(pregunta.exec(), int(QDialog::Rejected));
        QCOMPARE(fin.senal(), int(SIGTERM));
    }

    // Con nohup o en segundo plano el programa recibe SIGHUP o SIGINT
    // ignoradas: así siguen, y las otras se toman igual.
    void lasIgnoradasSiguenIgnoradas()
    {
        ::signal(SIGHUP, SIG_IGN);
        {
            FinPorSenal fin;
            QVERIFY(manejoDe(SIGHUP) == SIG_IGN);
            QVERIFY(manejoDe(SIGTERM) != SIG_DFL);
            QVERIFY(manejoDe(SIGTERM) != SIG_IGN);
        }
        // Al irse, deja todo como estaba.
        QVERIFY(manejoDe(SIGHUP) == SIG_IGN);
        QVERIFY(manejoDe(SIGTERM) == SIG_DFL);
    }

    // La ventana no se cierra mientras se prepara una placa, pero la señal
    // termina el programa igual.
    void terminaAunqueSePrepareUnaPlaca()
    {
        Ventana ventana{QString()};
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        auto puerto = std::make_shared<GuionDePuerto>();
        auto *trabajo = new Cargador(QStringLiteral("no-hay"), fabricaDe(puerto));
        trabajo->esperaArranque = 600000;
        auto *dialogo = new PrepararPlaca(
            [] {
                return QList<PuertoEncontrado>{{QStringLiteral("COM3"), QString(), 0x2341, 0x43}};
            },
            trabajo, &ventana);
        trabajo->preparar(QStringLiteral("COM3"), *modeloDePlaca(QStringLiteral("uno_nano")),
                          QStringLiteral("luz@A0"), false);
        QVERIFY(dialogo->cargador->trabajando());
        QVERIFY(!ventana.close());

        FinPorSenal fin;
        mandarEnElBucle(SIGTERM);
        QCOMPARE(QCoreApplication::exec(), 128 + SIGTERM);
        QVERIFY(dialogo->cargador->trabajando());
    }
};

TOLVO_PRUEBA_EN_UNA_CASA(PruebaFinPorSenal)
#include "prueba_fin_por_senal.moc"
