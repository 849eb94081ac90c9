#include "conexion/puente.h"

#include "conexion/protocolo.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace tolvo {

namespace {

constexpr int kBarrido = 500;
constexpr qint64 kMaximoDatagrama = 4096;
// Lo que se guarda de claves que no son medidas conocidas, y el largo de un
// valor guardado: así el saludo a un juego nuevo siempre entra en un datagrama.
constexpr int kOtrasClaves = 16;
constexpr int kLargoValor = 64;
// Los juegos anotados a la vez; uno de más espera a que se olvide otro.
constexpr int kJuegos = 64;

} // namespace

Puente::Puente(QObject *padre)
    : QObject(padre), socket(new QUdpSocket(this)), barrido(new QTimer(this)),
      reloj([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    socket->bind(QHostAddress(QHostAddress::LocalHost), 0);
    // Con una vuelta ya pedida, lee ella: así nunca se atienden dos tandas en
    // la misma vuelta del lazo.
    connect(socket, &QUdpSocket::readyRead, this, [this] {
        if (!otraVuelta)
            leerDelJuego();
    });
    barrido->setInterval(kBarrido);
    connect(barrido, &QTimer::timeout, this, &Puente::barrer);
    barrido->start();
}

void Puente::usar(Placa *nueva)
{
    if (nueva != nullptr && nueva == placa)
        return; // borrarla y seguir usándola dejaría un puntero colgado
    if (placa) {
        disconnect(placa, nullptr, this, nullptr);
        placa->desconectar();
        placa->deleteLater();
        placa = nullptr;
    }
    if (nueva == nullptr)
        return;
    placa = nueva;
    nueva->setParent(this);
    connect(nueva, &Placa::llego, this, &Puente::alLlegar);
    nueva->conectar();
}

void Puente::juegoTermino()
{
    if (placa)
        placa->mandar(QStringLiteral("parar"), QStringLiteral("1"));
}

quint16 Puente::puerto() const
{
    return socket->localPort();
}

QStringList Puente::argumentosDelJuego() const
{
    if (puerto() == 0)
        return {};
    return {QStringLiteral("--tolvo=%1").arg(puerto())};
}

QByteArray Puente::todo() const
{
    QByteArray datos = escribirMensaje(QStringLiteral("listo"), QStringLiteral("1"));
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        datos += escribirMensaje(it.key(), it.value());
    return datos;
}

void Puente::mandarAlJuego(const QByteArray &datos)
{
    for (const Juego &juego : std::as_const(juegos))
        socket->writeDatagram(datos, juego.direccion, juego.puerto);
}

void Puente::leerDelJuego()
{
    for (int i = 0; i < datagramasPorVuelta && socket->hasPendingDatagrams(); ++i)
        atender(socket->receiveDatagram(kMaximoDatagrama));
    if (otraVuelta || !socket->hasPendingDatagrams())
        return;
    // Lo que quedó se lee en la vuelta siguiente, después de lo que la
    // ventana tenga que hacer.
    otraVuelta = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            otraVuelta = false;
            leerDelJuego();
        },
        Qt::QueuedConnection);
}

void Puente::atender(const QNetworkDatagram &datagrama)
{
    const QHostAddress desde = datagrama.senderAddress();
    if (!desde.isLoopback())
        return;
    const quint16 puertoDesde = static_cast<quint16>(datagrama.senderPort());
    QByteArray datos = datagrama.data();
    if (datos.isEmpty() || !datos.endsWith('\n'))
        datos += '\n';
    static const QStringList reservadas = clavesReservadas();
    const QList<Mensaje> mensajes = leerMensajes(datos);
    for (const Mensaje &mensaje : mensajes) {
        if (mensaje.clave == QLatin1String("hola")) {
            saludo(desde, puertoDesde);
        } else if (!reservadas.contains(mensaje.clave)) {
            if (placa)
                placa->mandar(mensaje.clave, mensaje.valor);
            emit orden(mensaje.clave, mensaje.valor);
        }
    }
}

void Puente::saludo(const QHostAddress &direccion, quint16 puertoDesde)
{
    const qint64 ahora = reloj();
    bool conocido = false;
    for (Juego &juego : juegos) {
        if (juego.direccion == direccion && juego.puerto == puertoDesde) {
            juego.ultimo = ahora;
            conocido = true;
        }
    }
    if (conocido || juegos.size() >= kJuegos)
        return;
    juegos.append({direccion, puertoDesde, ahora});
    socket->writeDatagram(todo(), direccion, puertoDesde);
}

bool Puente::seGuarda(const QString &clave, const QString &valor) const
{
    if (valor.size() > kLargoValor)
        return false;
    const QStringList medidas = clavesDeMedida();
    if (valores.contains(clave) || medidas.contains(clave))
        return true;
    qsizetype otras = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        otras += medidas.contains(it.key()) ? 0 : 1;
    return otras < kOtrasClaves;
}

void Puente::alLlegar(const QString &clave, const QString &valor)
{
    if (valores.value(clave) == valor || !seGuarda(clave, valor))
        return;
    valores.insert(clave, valor);
    mandarAlJuego(escribirMensaje(clave, valor));
    emit valorCambio(clave, valor);
}

void Puente::barrer()
{
    const qint64 ahora = reloj();
    const qsizetype antes = juegos.size();
    juegos.removeIf([&](const Juego &juego) { return ahora - juego.ultimo > silencio; });
    if (antes > 0 && juegos.isEmpty())
        juegoTermino();
    if (!juegos.isEmpty() && placa)
        placa->mandar(QStringLiteral("latido"), QStringLiteral("1"));
}

} // namespace tolvo
