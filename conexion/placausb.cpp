#include "conexion/placausb.h"

#include <QDateTime>
#include <QTimer>

namespace tolvo {

namespace {

constexpr int kBuscador = 2000;
constexpr int kLector = 30;
constexpr int kSaludo = 2000;
constexpr int kEspera = 5000;
constexpr int kVigia = 4000;
// Lo que se deja tranquilo un puerto que no abrió o cuyo aparato no contestó.
constexpr qint64 kDescanso = 10000;

QString textoBuscando()
{
    return QStringLiteral("Buscando una placa enchufada por USB…");
}

QTimer *temporizador(QObject *duenio, int intervalo, bool unaVez)
{
    auto *timer = new QTimer(duenio);
    timer->setInterval(intervalo);
    timer->setSingleShot(unaVez);
    return timer;
}

} // namespace

PlacaUsb::PlacaUsb(QObject *padre) : PlacaUsb(puertosEnchufados, puertoDeVerdad, padre) {}

PlacaUsb::PlacaUsb(Lista lista, Fabrica fabrica, QObject *padre)
    : Placa(padre), listarPuertos(std::move(lista)), crearPuerto(std::move(fabrica)),
      buscador(temporizador(this, kBuscador, false)), lector(temporizador(this, kLector, false)),
      saludo(temporizador(this, kSaludo, true)), espera(temporizador(this, kEspera, true)),
      vigia(temporizador(this, kVigia, true)),
      reloj([] { return QDateTime::currentMSecsSinceEpoch(); })
{
    connect(buscador, &QTimer::timeout, this, &PlacaUsb::buscar);
    connect(lector, &QTimer::timeout, this, &PlacaUsb::leer);
    connect(saludo, &QTimer::timeout, this, &PlacaUsb::saludar);
    connect(espera, &QTimer::timeout, this, &PlacaUsb::sinRespuesta);
    connect(vigia, &QTimer::timeout, this,
            [this] { soltar(QStringLiteral("La placa no responde: la sigo buscando…")); });
}

PlacaUsb::~PlacaUsb()
{
    if (puerto)
        puerto->cerrar();
}

void PlacaUsb::setTiempos(int saludoMs, int esperaMs, int buscadorMs)
{
    saludo->setInterval(saludoMs);
    espera->setInterval(esperaMs);
    buscador->setInterval(buscadorMs);
}

void PlacaUsb::conectar()
{
    buscando = true;
    ponerEstado(Estado::Buscando, textoBuscando());
    buscar();
    buscador->start();
}

void PlacaUsb::desconectar()
{
    if (puerto && identificada)
        puerto->escribir(escribirMensaje(QStringLiteral("parar"), QStringLiteral("1")));
    buscando = false;
    buscador->stop();
    soltar(QString());
    ponerEstado(Estado::SinConectar, textoSinConectar());
}

void PlacaUsb::mandar(const QString &clave, const QString &valor)
{
    if (puerto && identificada)
        puerto->escribir(escribirMensaje(clave, valor));
}

void PlacaUsb::buscar()
{
    if (!buscando || puerto)
        return;
    const qint64 ahora = reloj();
    QList<PuertoEncontrado> usb = listarPuertos();
    usb.removeIf([](const PuertoEncontrado &p) { return p.vid == 0; });
    if (usb.isEmpty()) {
        ponerEstado(Estado::Buscando,
                    QStringLiteral("Enchufá la placa por USB: todavía no hay ninguna."));
        return;
    }
    for (const PuertoEncontrado &encontrado : std::as_const(usb)) {
        const auto fallo = fallos.constFind(encontrado.nombre);
        if (fallo != fallos.cend() && ahora - fallo.value() < kDescanso)
            continue;
        std::unique_ptr<PuertoSerie> nuevo = crearPuerto();
        if (!nuevo->abrir(encontrado.nombre, kBaudiosPlaca)) {
            fallos.insert(encontrado.nombre, ahora);
            continue;
        }
        puerto = std::move(nuevo);
        nombrePuerto = encontrado.nombre;
        chip = queChipEs(encontrado.vid);
        identificada = false;
        recibido.clear();
        ponerEstado(Estado::Buscando,
                    QStringLiteral("Probando la %1 en %2…").arg(chip, nombrePuerto));
        lector->start();
        saludo->start();
        espera->start();
        return;
    }
}

void PlacaUsb::saludar()
{
    if (puerto)
        puerto->escribir(escribirMensaje(QStringLiteral("hola"), QStringLiteral("tolvo")));
}

void PlacaUsb::sinRespuesta()
{
    fallos.insert(nombrePuerto, reloj());
    soltar(textoBuscando());
    buscar();
}

void PlacaUsb::leer()
{
    if (!puerto)
        return;
    bool sirve = true;
    recibido += puerto->leer(sirve);
    if (!sirve) {
        soltar(identificada ? QStringLiteral("Se desenchufó la placa: la sigo buscando…")
                            : textoBuscando());
        return;
    }
    const QList<Mensaje> mensajes = leerMensajes(recibido);
    for (const Mensaje &mensaje : mensajes) {
        // Quien escucha puede cambiar de placa y soltar el puerto en el medio.
        if (!puerto)
            break;
        atender(mensaje);
    }
}

void PlacaUsb::atender(const Mensaje &mensaje)
{
    if (mensaje.clave == QLatin1String("soy")) {
        recibir(mensaje);
        if (!puerto)
            return;
        if (!identificada) {
            identificada = true;
            espera->stop();
        }
        ponerEstado(Estado::Conectada,
                    QStringLiteral("Conectada: «%1» en %2").arg(nombre, nombrePuerto));
        vigia->start();
    } else if (identificada) {
        // Antes del "soy" nada cuenta, ni siquiera "tiene".
        recibir(mensaje);
        if (puerto)
            vigia->start();
    }
}

void PlacaUsb::soltar(const QString &texto)
{
    lector->stop();
    saludo->stop();
    espera->stop();
    vigia->stop();
    if (puerto) {
        puerto->cerrar();
        puerto.reset();
    }
    identificada = false;
    if (buscando)
        ponerEstado(Estado::Buscando, texto);
}

} // namespace tolvo
