#include "conexion/puente.h"

#include "app/diagnostico.h"
#include "conexion/protocolo.h"

#include <QDateTime>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <utility>

namespace tolvo {

namespace {

constexpr int kBarrido = 500;
// Cuánto puede callar un juego antes de que se lo olvide, en ms.
constexpr qint64 kSilencio = 3000;
constexpr qint64 kMaximoDatagrama = 4096;
// Lo que se guarda de claves que no son medidas conocidas, y el largo de un
// valor guardado: así el saludo a un juego nuevo siempre entra en un datagrama.
constexpr int kOtrasClaves = 16;
constexpr int kLargoValor = 64;
// Los juegos anotados a la vez; uno de más espera a que se olvide otro.
constexpr int kJuegos = 64;
// Los remitentes que se cuentan en un barrido: lo que llega de más
// remitentes en ese medio segundo es una inundación y se tira.
constexpr int kRemitentes = 256;

} // namespace

Puente::Puente(QObject *padre) : Puente(&QDateTime::currentMSecsSinceEpoch, padre) {}

Puente::Puente(Reloj hora, QObject *padre)
    : QObject(padre), socket(new QUdpSocket(this)), barrido(new QTimer(this)),
      reloj(std::move(hora)), lectura(kMaximoDatagrama, Qt::Uninitialized)
{
    socket->bind(QHostAddress(QHostAddress::LocalHost), 0);
    // Con una vuelta ya pedida, lee ella: un aviso del socket no suma otra
    // tanda por su lado.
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
    int leidos = 0;
    for (; leidos < porVuelta && socket->hasPendingDatagrams(); ++leidos)
        leerUno();
    if (leidos == 0) {
        // Un aviso de algo que ya leyó la vuelta anterior: sin una lectura,
        // el socket no vuelve a avisar nunca más. Es una lectura de verdad:
        // lo que llegó recién se atiende, no se tira.
        leerUno();
        return;
    }
    if (otraVuelta || !socket->hasPendingDatagrams())
        return;
    // Lo que quedó se lee en la vuelta siguiente, después de lo que la
    // ventana tenga que hacer (los temporizadores también: con un aviso
    // pendiente del socket en cada vuelta, sin eventos encolados no correrían).
    otraVuelta = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            otraVuelta = false;
            leerDelJuego();
        },
        Qt::QueuedConnection);
}

void Puente::leerUno()
{
    QHostAddress desde;
    quint16 puertoDesde = 0;
    const qint64 largo =
        socket->readDatagram(lectura.data(), kMaximoDatagrama, &desde, &puertoDesde);
    // Lo que pasa de la cuota de su juego se tira sin mirarlo: así se
    // vacía rápido lo que manda uno que inunda y entra lo de los demás.
    if (largo < 0 || !desde.isLoopback() || pasaDeSuCuota(desde, puertoDesde))
        return;
    atender(lectura.left(largo), desde, puertoDesde);
}

bool Puente::pasaDeSuCuota(const QHostAddress &desde, quint16 puertoDesde)
{
    const quint64 quien = quint64(desde.toIPv4Address()) << 16 | puertoDesde;
    auto cuenta = cuotas.find(quien);
    if (cuenta == cuotas.end()) {
        // Tantos remitentes en medio segundo son una inundación: solo los
        // juegos anotados siguen teniendo lugar.
        if (cuotas.size() >= kRemitentes && !anotado(desde, puertoDesde))
            return true;
        cuenta = cuotas.insert(quien, 0);
    }
    if (++cuenta.value() != porJuego + 1)
        return cuenta.value() > porJuego;
    if (!excedidosAntes.contains(quien))
        diagnostico(QStringLiteral("un juego (puerto %1) manda más de %2 datagramas entre dos "
                                   "barridos: lo demás se tira")
                        .arg(puertoDesde)
                        .arg(porJuego));
    excedidos.insert(quien);
    return true;
}

bool Puente::anotado(const QHostAddress &direccion, quint16 puertoDesde) const
{
    return std::any_of(juegos.cbegin(), juegos.cend(), [&](const Juego &juego) {
        return juego.direccion == direccion && juego.puerto == puertoDesde;
    });
}

void Puente::atender(QByteArray datos, const QHostAddress &desde, quint16 puertoDesde)
{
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
    static const QStringList medidas = clavesDeMedida();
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
    // Cada barrido da cuota nueva; quien se pasó en los dos seguidos ya fue avisado.
    cuotas.clear();
    excedidosAntes = std::exchange(excedidos, {});
    const qint64 ahora = reloj();
    const qsizetype antes = juegos.size();
    juegos.removeIf([&](const Juego &juego) { return ahora - juego.ultimo > kSilencio; });
    if (antes > 0 && juegos.isEmpty())
        juegoTermino();
    if (!juegos.isEmpty() && placa)
        placa->mandar(QStringLiteral("latido"), QStringLiteral("1"));
}

} // namespace tolvo
