/*
 * Keeps a TCP link to the robot alive for as long as buscando is true, greeting it on connection
 * and passing each message it sends to recibir. intentar opens a fresh socket when none is in use;
 * failures and cuts both lead to reintento, which calls intentar again. silencio runs while
 * connected and is restarted by incoming data. desconectar clears buscando and detaches the socket
 * first, so that late signals can't start another search.
 */
#include "conexion/placawifi.h"

#include <QTcpSocket>
#include <QTimer>

namespace tolvo {

namespace {
constexpr int kReintento = 2000;
constexpr int kSilencio = 4000;
} // namespace

PlacaWifi::PlacaWifi(const QString &direccionDelRobot, quint16 puertoDelRobot, QObject *padre)
    : Placa(padre), direccion(direccionDelRobot.trimmed()), puerto(puertoDelRobot),
      reintento(new QTimer(this)), silencio(new QTimer(this))
{
    reintento->setSingleShot(true);
    reintento->setInterval(kReintento);
    silencio->setSingleShot(true);
    silencio->setInterval(kSilencio);
    connect(reintento, &QTimer::timeout, this, &PlacaWifi::intentar);
    connect(silencio, &QTimer::timeout, this, [this] {
        // buscando stays true, so the abort reaches alCortarse as a normal cut. A robot that goes
        // quiet is tried again about 4 + 2 = 6 seconds after its last byte.
        if (socket)
            socket->abort();
    });
}

QString PlacaWifi::textoBuscando() const
{
    return QStringLiteral("Buscando el robot en %1…").arg(direccion);
}

void PlacaWifi::conectar()
{
    buscando = true;
    ponerEstado(Estado::Buscando, textoBuscando());
    intentar();
}

void PlacaWifi::intentar()
{
    if (!buscando)
        return;
    // A socket that is still looking up, connecting, connected or closing is left to finish.
    if (socket && socket->state() != QAbstractSocket::UnconnectedState)
        return;
    nuevoSocket()->connectToHost(direccion, puerto, QIODevice::ReadWrite,
                                 QAbstractSocket::AnyIPProtocol);
}

QTcpSocket *PlacaWifi::nuevoSocket()
{
    if (socket) {
        // The signals are cut before the abort so that nothing the old socket emits reaches the
        // handlers of the new one.
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    socket = new QTcpSocket(this);
    connect(socket, &QTcpSocket::connected, this, &PlacaWifi::alConectar);
    connect(socket, &QTcpSocket::readyRead, this, &PlacaWifi::alLeer);
    connect(socket, &QTcpSocket::disconnected, this, &PlacaWifi::alCortarse);
    connect(socket, &QTcpSocket::errorOccurred, this, &PlacaWifi::alFallar);
    return socket;
}

void PlacaWifi::alConectar()
{
    // Half a line left over from the previous connection must not be joined to the first line of
    // this one.
    recibido.clear();
    socket->write(escribirMensaje(QStringLiteral("hola"), QStringLiteral("tolvo")));
    socket->flush();
    ponerEstado(Estado::Conectada, nombre.isEmpty()
                                       ? QStringLiteral("Conectado al robot")
                                       : QStringLiteral("Conectado a «%1»").arg(nombre));
    silencio->start();
}

void PlacaWifi::alLeer()
{
    // Bytes count as a sign of life even if they don't complete a line yet.
    silencio->start();
    recibido += socket->readAll();
    const QList<Mensaje> mensajes = leerMensajes(recibido);
    for (const Mensaje &mensaje : mensajes) {
        recibir(mensaje);
        // Quien escucha puede soltar al robot en el medio.
        if (!socket)
            return;
    }
}

void PlacaWifi::alCortarse()
{
    silencio->stop();
    if (!buscando)
        return;
    ponerEstado(Estado::Buscando, QStringLiteral("Se perdió el robot: lo sigo buscando…"));
    reintento->start();
}

void PlacaWifi::alFallar()
{
    // An error on a socket that hasn't reached the unconnected state is not handled here; if the
    // connection is then lost, alCortarse takes over.
    if (!socket || socket->state() != QAbstractSocket::UnconnectedState || !buscando)
        return;
    if (estado != Estado::Conectada)
        ponerEstado(Estado::Buscando, textoBuscando());
    // Starting a timer that is already running only resets it, so a cut and an error together
    // still give one attempt.
    reintento->start();
}

void PlacaWifi::desconectar()
{
    buscando = false;
    reintento->stop();
    silencio->stop();
    if (socket) {
        QTcpSocket *viejo = socket;
        // Cleared before anything else happens to the socket: alLeer checks this pointer after
        // each message to know whether to stop.
        socket = nullptr;
        disconnect(viejo, nullptr, this, nullptr);
        if (viejo->state() == QAbstractSocket::ConnectedState) {
            viejo->write(escribirMensaje(QStringLiteral("parar"), QStringLiteral("1")));
            viejo->flush();
            // La orden sale aunque la placa se borre enseguida: el socket se
            // va solo cuando pasó la despedida.
            viejo->setParent(nullptr);
            // The socket is the timer's context, so the lambda is dropped if the socket is
            // destroyed earlier.
            QTimer::singleShot(despedida, viejo, [viejo] {
                viejo->abort();
                viejo->deleteLater();
            });
        } else {
            viejo->abort();
            viejo->deleteLater();
        }
    }
    ponerEstado(Estado::SinConectar, textoSinConectar());
}

void PlacaWifi::mandar(const QString &clave, const QString &valor)
{
    // Orders given without a connection are dropped, not kept for later.
    if (socket && socket->state() == QAbstractSocket::ConnectedState) {
        socket->write(escribirMensaje(clave, valor));
        socket->flush();
    }
}

bool PlacaWifi::escribir(const QByteArray &bytes)
{
    if (!socket)
        return false;
    socket->write(bytes);
    return socket->flush();
}

} // namespace tolvo
