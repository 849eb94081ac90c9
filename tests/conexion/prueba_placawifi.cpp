// El robot por Wi-Fi contra un servidor TCP de la prueba en 127.0.0.1: el
// saludo al conectar, los mensajes que pasan, el silencio que corta, los
// reintentos y la despedida con "parar".

#include "conexion/placawifi.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

using namespace tolvo;

namespace {

constexpr int kPlazo = 20000;

// Lo que el servidor recibió hasta tener `largo` bytes.
QByteArray leerHasta(QTcpSocket *socket, int largo)
{
    QByteArray llegado;
    QDeadlineTimer plazo(kPlazo);
    while (llegado.size() < largo && !plazo.hasExpired()) {
        QTest::qWait(10); // la placa necesita el bucle de eventos
        llegado += socket->readAll();
    }
    return llegado;
}

// El otro lado cerró.
bool cerrado(QTcpSocket *socket)
{
    QDeadlineTimer plazo(kPlazo);
    while (socket->state() != QAbstractSocket::UnconnectedState && !plazo.hasExpired())
        QTest::qWait(10);
    return socket->state() == QAbstractSocket::UnconnectedState;
}

} // namespace

class PruebaPlacaWifi : public QObject {
    Q_OBJECT

    QTcpServer servidor;

    QTcpSocket *esperarConexion()
    {
        QDeadlineTimer plazo(kPlazo);
        while (!servidor.hasPendingConnections() && !plazo.hasExpired())
            QTest::qWait(10);
        return servidor.nextPendingConnection();
    }
    std::unique_ptr<PlacaWifi> placaQueConecta()
    {
        auto placa =
            std::make_unique<PlacaWifi>(QStringLiteral("127.0.0.1"), servidor.serverPort());
        placa->conectar();
        return placa;
    }

private slots:
    void init()
    {
        servidor.close();
        QVERIFY(servidor.listen(QHostAddress::LocalHost, 0));
    }

    void saludoYMensajes()
    {
        PlacaWifi placa(QStringLiteral("  127.0.0.1 \t"), servidor.serverPort());
        QCOMPARE(placa.textoEstado, QStringLiteral("Sin conectar"));
        QCOMPARE(placa.direccion, QStringLiteral("127.0.0.1"));
        placa.conectar();
        QCOMPARE(placa.estado, Placa::Estado::Buscando);
        QCOMPARE(placa.textoEstado, QStringLiteral("Buscando el robot en 127.0.0.1…"));
        // Antes de conectar, las órdenes se tiran.
        placa.mandar(QStringLiteral("led"), QStringLiteral("1"));
        QTcpSocket *robot = esperarConexion();
        QVERIFY(robot);
        QCOMPARE(leerHasta(robot, 11), QByteArray("hola:tolvo\n"));
        // Conectado apenas conecta, sin que el robot diga nada.
        QTRY_COMPARE_WITH_TIMEOUT(placa.estado, Placa::Estado::Conectada, kPlazo);
        QCOMPARE(placa.textoEstado, QStringLiteral("Conectado al robot"));

        QSignalSpy llego(&placa, &Placa::llego);
        robot->write("soy:Robotito\ntiene:mover,led\ndistancia:40\n");
        QVERIFY(llego.wait(kPlazo));
        QCOMPARE(llego.first(), QList<QVariant>({"distancia", "40"}));
        QCOMPARE(placa.textoEstado, QStringLiteral("Conectado a «Robotito»"));
        QCOMPARE(placa.tiene, QStringList({"mover", "led"}));
        placa.mandar(QStringLiteral("mover"), QStringLiteral("adelante,50"));
        QCOMPARE(leerHasta(robot, 18), QByteArray("mover:adelante,50\n"));
        placa.desconectar();
        QCOMPARE(leerHasta(robot, 8), QByteArray("parar:1\n"));
        QVERIFY(cerrado(robot));
    }

    // Un robot que se calla se corta y se lo busca de nuevo.
    void silencio()
    {
        auto placa = placaQueConecta();
        QTRY_COMPARE_WITH_TIMEOUT(placa->estado, Placa::Estado::Conectada, kPlazo);
        placa->silencio->setInterval(300);
        placa->reintento->setInterval(100);
        QTcpSocket *primero = esperarConexion();
        QVERIFY(primero);
        primero->write("luz:1\n"); // lo que llega empieza de nuevo la cuenta
        QTRY_COMPARE_WITH_TIMEOUT(placa->textoEstado,
                                  QStringLiteral("Se perdió el robot: lo sigo buscando…"), kPlazo);
        QCOMPARE(placa->estado, Placa::Estado::Buscando);
        QTcpSocket *segundo = esperarConexion();
        QVERIFY(segundo);
        QTRY_COMPARE_WITH_TIMEOUT(placa->estado, Placa::Estado::Conectada, kPlazo);
        placa->silencio->stop();
        placa->desconectar();
        QVERIFY(cerrado(segundo));
    }

    // El robot que corta del otro lado también se busca de nuevo.
    void cortadoDelOtroLado()
    {
        auto placa = placaQueConecta();
        QTRY_COMPARE_WITH_TIMEOUT(placa->estado, Placa::Estado::Conectada, kPlazo);
        placa->reintento->setInterval(100);
        QTcpSocket *primero = esperarConexion();
        QVERIFY(primero);
        primero->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(placa->textoEstado,
                                  QStringLiteral("Se perdió el robot: lo sigo buscando…"), kPlazo);
        QVERIFY(esperarConexion());
        QTRY_COMPARE_WITH_TIMEOUT(placa->estado, Placa::Estado::Conectada, kPlazo);
    }

    void rechazado()
    {
        const quint16 puerto = servidor.serverPort();
        servidor.close(); // nadie escucha ahí
        PlacaWifi placa(QStringLiteral("127.0.0.1"), puerto);
        placa.reintento->setInterval(50);
        QSignalSpy intentos(placa.reintento, &QTimer::timeout);
        placa.conectar();
        QTRY_VERIFY_WITH_TIMEOUT(intentos.size() >= 3, kPlazo);
        QCOMPARE(placa.estado, Placa::Estado::Buscando);
        QCOMPARE(placa.textoEstado, QStringLiteral("Buscando el robot en 127.0.0.1…"));
        placa.desconectar();
        QCOMPARE(placa.textoEstado, QStringLiteral("Sin conectar"));
        QVERIFY(!placa.socket);
    }

    // "parar" sale aunque la placa se borre enseguida, y la conexión se
    // cierra después de la despedida.
    void despedidaConLaPlacaBorrada()
    {
        auto placa = placaQueConecta();
        QTRY_COMPARE_WITH_TIMEOUT(placa->estado, Placa::Estado::Conectada, kPlazo);
        QTcpSocket *robot = esperarConexion();
        QVERIFY(robot);
        QCOMPARE(leerHasta(robot, 11), QByteArray("hola:tolvo\n"));
        QPointer<QTcpSocket> saliente = placa->socket;
        placa->desconectar();
        QCOMPARE(placa->estado, Placa::Estado::SinConectar);
        QVERIFY(!placa->socket);
        placa.reset();
        QVERIFY(saliente);
        QCOMPARE(leerHasta(robot, 8), QByteArray("parar:1\n"));
        QVERIFY(cerrado(robot));
        QTRY_VERIFY_WITH_TIMEOUT(saliente.isNull(), kPlazo);
    }
};

QTEST_GUILESS_MAIN(PruebaPlacaWifi)
#include "prueba_placawifi.moc"
