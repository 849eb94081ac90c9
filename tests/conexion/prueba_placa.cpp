/*
 * Drives a simulated board through conectar, desconectar, poner and mandar, then compares its
 * public fields and the number of signals caught by QSignalSpy. Every test builds its own board
 * and spies, so nothing carries over from one slot to the next. Signals are counted right after
 * each call, with no event loop running, so they have to be emitted synchronously.
 */
#include "conexion/placa.h"

#include <QSignalSpy>
#include <QTest>

using namespace tolvo;

class PruebaPlaca : public QObject {
    Q_OBJECT
private slots:
    void conectarDosVecesAvisaUna()
    {
        PlacaSimulada placa;
        QCOMPARE(placa.estado, Placa::Estado::SinConectar);
        QCOMPARE(placa.textoEstado, QStringLiteral("Sin conectar"));
        QSignalSpy cambios(&placa, &Placa::cambioEstado);
        placa.conectar();
        placa.conectar();
        // The second conectar finds the board already connected and adds no signal.
        QCOMPARE(cambios.size(), 1);
        QCOMPARE(placa.estado, Placa::Estado::Conectada);
        QCOMPARE(placa.textoEstado, QStringLiteral("Sensores de prueba: movelos con el mouse"));
        placa.desconectar();
        // The spy is never cleared, so this is a running total: one signal for connecting, one for
        // disconnecting.
        QCOMPARE(cambios.size(), 2);
        QCOMPARE(placa.textoEstado, QStringLiteral("Sin conectar"));
    }

    void soy()
    {
        PlacaSimulada placa;
        QSignalSpy cambios(&placa, &Placa::cambioEstado);
        // Sin conectar, el nombre cambia sin avisar.
        placa.poner(QStringLiteral("soy"), QString(40, QLatin1Char('n')));
        // Names are cut to 32 characters: 40 go in, 32 remain.
        QCOMPARE(placa.nombre, QString(32, QLatin1Char('n')));
        QCOMPARE(cambios.size(), 0);
        placa.conectar();
        placa.poner(QStringLiteral("soy"), QStringLiteral("Nano"));
        QCOMPARE(placa.textoEstado, QStringLiteral("Conectado a «Nano»"));
        // One signal from conectar plus one from the new name; repeating the same name below
        // leaves the total at 2.
        QCOMPARE(cambios.size(), 2);
        placa.poner(QStringLiteral("soy"), QStringLiteral("Nano"));
        QCOMPARE(cambios.size(), 2);
    }

    void tiene()
    {
        PlacaSimulada placa;
        QSignalSpy cambios(&placa, &Placa::cambioEstado);
        placa.poner(QStringLiteral("tiene"), QStringLiteral("luz,,sonido,"));
        // Empty pieces are dropped before spaces are trimmed, so the double and trailing commas
        // leave no entries.
        QCOMPARE(placa.tiene, QStringList({QStringLiteral("luz"), QStringLiteral("sonido")}));
        // Una parte de espacios queda vacía, y avisa aunque no cambie.
        placa.poner(QStringLiteral("tiene"), QStringLiteral(" luz , ,sonido"));
        QCOMPARE(placa.tiene,
                 QStringList({QStringLiteral("luz"), QString(), QStringLiteral("sonido")}));
        placa.poner(QStringLiteral("tiene"), QStringLiteral(" luz , ,sonido"));
        QCOMPARE(cambios.size(), 3);
    }

    void medidasYCuentas()
    {
        PlacaSimulada placa;
        QSignalSpy llegados(&placa, &Placa::llego);
        placa.poner(QStringLiteral("luz"), QStringLiteral("50"));
        placa.poner(QStringLiteral("latido"), QStringLiteral("1"));
        placa.poner(QStringLiteral("soy"), QStringLiteral("x"));
        placa.poner(QStringLiteral("tiene"), QStringLiteral("luz"));
        // Only the luz reading reaches llego; latido, soy and tiene are kept from listeners.
        QCOMPARE(llegados.size(), 1);
        QCOMPARE(llegados.first(), QVariantList({QStringLiteral("luz"), QStringLiteral("50")}));
    }

    void ordenes()
    {
        PlacaSimulada placa;
        QSignalSpy ordenes(&placa, &PlacaSimulada::ordenRecibida);
        placa.mandar(QStringLiteral("hola"), QStringLiteral("tolvo"));
        placa.mandar(QStringLiteral("latido"), QStringLiteral("1"));
        // The greeting and the heartbeat are not reported as orders, whereas parar is.
        QCOMPARE(ordenes.size(), 0);
        placa.mandar(QStringLiteral("parar"), QStringLiteral("1"));
        QCOMPARE(ordenes.size(), 1);
        QCOMPARE(ordenes.first(), QVariantList({QStringLiteral("parar"), QStringLiteral("1")}));
    }
};

QTEST_APPLESS_MAIN(PruebaPlaca)
#include "prueba_placa.moc"
