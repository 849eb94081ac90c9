#include "conexion/placausb.h"

#include "app/diagnostico.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iterator>

namespace tolvo {

namespace {

constexpr int kBuscador = 2000;
constexpr int kLector = 30;
constexpr int kSaludo = 2000;
constexpr int kEspera = 5000;
constexpr int kVigia = 4000;
// Lo que se deja tranquilo un puerto que no abrió o cuyo aparato no contestó.
constexpr qint64 kDescanso = 10000;
// Lo más que se deja esperando en la salida hacia la placa: pasado eso, la
// placa no está leyendo, y las órdenes que siguen esperan su turno.
constexpr qint64 kTopeDeSalida = 256;
// Después de una escritura que no salió entera (en Windows, la que esperó
// sus 100 ms), lo que se deja tranquila la salida antes de probar otra vez.
constexpr qint64 kDescansoDeSalida = 1000;
// Las lecturas de una vuelta del lector: así se vacía lo que una placa manda
// de más, para quedarse con lo último.
constexpr int kLecturasPorVuelta = 8;
// Lo más que se atiende de lo llegado en una vuelta; lo anterior se tira de a
// líneas enteras. Una placa a 115200 baudios manda unos 350 bytes en 30 ms.
constexpr int kRecibidoPorVuelta = kMaximoLectura;

QString textoBuscando()
{
    return QStringLiteral("Buscando una placa enchufada por USB…");
}

// De lo que se tira por viejo, las últimas líneas en que la placa dice quién
// es y qué tiene (y que se configuró): no son medidas que se pasan de moda, y
// sin el "soy" la placa no se reconocería nunca. En el orden en que llegaron.
QByteArray cuentasDeLaPlaca(QByteArrayView viejo)
{
    static const QByteArrayView claves[] = {"soy:", "tiene:", "configurado:"};
    QByteArrayView ultimas[std::size(claves)];
    for (qsizetype inicio = 0; inicio < viejo.size();) {
        const qsizetype salto = viejo.indexOf('\n', inicio);
        const qsizetype fin = salto < 0 ? viejo.size() : salto + 1;
        const QByteArrayView linea = viejo.sliced(inicio, fin - inicio);
        for (std::size_t i = 0; i < std::size(claves); ++i) {
            if (linea.startsWith(claves[i]))
                ultimas[i] = linea;
        }
        inicio = fin;
    }
    std::sort(std::begin(ultimas), std::end(ultimas), [](QByteArrayView a, QByteArrayView b) {
        return std::less<const char *>()(a.data(), b.data());
    });
    QByteArray cuentas;
    for (const QByteArrayView linea : ultimas)
        cuentas += linea;
    return cuentas;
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
    : PlacaUsb(std::move(lista), std::move(fabrica), &QDateTime::currentMSecsSinceEpoch, padre)
{}

PlacaUsb::PlacaUsb(Lista lista, Fabrica fabrica, Reloj hora, QObject *padre)
    : Placa(padre), listarPuertos(std::move(lista)), crearPuerto(std::move(fabrica)),
      buscador(temporizador(this, kBuscador, false)), lector(temporizador(this, kLector, false)),
      saludo(temporizador(this, kSaludo, true)), espera(temporizador(this, kEspera, true)),
      vigia(temporizador(this, kVigia, true)), reloj(std::move(hora))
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
    if (!puerto || !identificada)
        return;
    // Con órdenes esperando, la nueva espera detrás: así ninguna más vieja
    // de su clave sale después que ella.
    if (!retenidas.vacia() || !salidaLibre()) {
        retener(clave, valor);
        return;
    }
    escribirOrden(clave, valor);
}

bool PlacaUsb::salidaLibre() const
{
    return reloj() >= salidaTrabadaHasta && puerto->porSalir() <= kTopeDeSalida;
}

void PlacaUsb::escribirOrden(const QString &clave, const QString &valor)
{
    if (puerto->escribir(escribirMensaje(clave, valor)))
        return;
    salidaTrabadaHasta = reloj() + kDescansoDeSalida;
    retener(clave, valor);
}

void PlacaUsb::retener(const QString &clave, const QString &valor)
{
    if (retenidas.vacia())
        diagnostico(QStringLiteral("la placa en %1 no lee lo que se le manda: de cada orden "
                                   "queda la última, hasta que vuelva a leer")
                        .arg(nombrePuerto));
    retenidas.guardar(clave, valor);
}

void PlacaUsb::soltarRetenidas()
{
    if (retenidas.vacia() || !salidaLibre())
        return;
    const int tiradas = retenidas.tiradas();
    const QList<Mensaje> ordenes = retenidas.sacar();
    for (qsizetype i = 0; i < ordenes.size(); ++i) {
        // Si vuelve a trabarse, lo que falta espera de nuevo, en su orden.
        if (!retenidas.vacia() || !salidaLibre())
            retenidas.guardar(ordenes.at(i).clave, ordenes.at(i).valor);
        else
            escribirOrden(ordenes.at(i).clave, ordenes.at(i).valor);
    }
    if (retenidas.vacia())
        diagnostico(QStringLiteral("la placa en %1 volvió a leer; se tiraron %2 órdenes viejas")
                        .arg(nombrePuerto)
                        .arg(tiradas));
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
        QString porque;
        if (!nuevo->abrir(encontrado.nombre, kBaudiosPlaca, &porque)) {
            fallos.insert(encontrado.nombre, ahora);
            contarFalla(encontrado.nombre,
                        QStringLiteral("el puerto %1 no abre: %2").arg(encontrado.nombre, porque));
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
    contarFalla(nombrePuerto,
                QStringLiteral("en el puerto %1 nadie contestó el saludo").arg(nombrePuerto));
    soltar(textoBuscando());
    buscar();
}

void PlacaUsb::leer()
{
    if (!puerto)
        return;
    soltarRetenidas();
    bool sirve = true;
    leerTodo(sirve);
    if (!sirve) {
        soltar(identificada ? QStringLiteral("Se desenchufó la placa: la sigo buscando…")
                            : textoBuscando());
        return;
    }
    tirarLoViejo();
    const QList<Mensaje> mensajes = leerMensajes(recibido);
    for (const Mensaje &mensaje : mensajes) {
        // Quien escucha puede cambiar de placa y soltar el puerto en el medio.
        if (!puerto)
            break;
        atender(mensaje);
    }
}

void PlacaUsb::leerTodo(bool &sirve)
{
    // Una lectura llena quiere decir que quedó más esperando.
    for (int i = 0; i < kLecturasPorVuelta && sirve; ++i) {
        const QByteArray llegado = puerto->leer(sirve);
        recibido += llegado;
        if (llegado.size() < kMaximoLectura)
            break;
    }
}

void PlacaUsb::tirarLoViejo()
{
    // El búfer empieza siempre al principio de una línea: se tiran líneas
    // enteras, las más viejas, hasta que lo que queda entra.
    const qsizetype sobra = recibido.size() - kRecibidoPorVuelta;
    if (sobra <= 0) {
        atrasada = false;
        return;
    }
    const qsizetype corte = recibido.indexOf('\n', sobra - 1);
    const qsizetype fin = corte < 0 ? recibido.size() : corte + 1;
    recibido = cuentasDeLaPlaca(QByteArrayView(recibido).first(fin)) + recibido.sliced(fin);
    if (!atrasada)
        diagnostico(QStringLiteral("la placa en %1 manda más de lo que se alcanza a leer: se "
                                   "tira lo más viejo")
                        .arg(nombrePuerto));
    atrasada = true;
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
            fallasContadas.remove(nombrePuerto);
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

void PlacaUsb::contarFalla(const QString &delPuerto, const QString &texto)
{
    // Un puerto que sigue fallando igual se cuenta una vez, no cada vez que
    // se lo vuelve a probar.
    QString &contada = fallasContadas[delPuerto];
    if (contada == texto)
        return;
    contada = texto;
    diagnostico(texto);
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
    // Las órdenes que esperaban eran para esta conexión.
    retenidas.olvidar();
    salidaTrabadaHasta = 0;
    atrasada = false;
    if (buscando)
        ponerEstado(Estado::Buscando, texto);
}

} // namespace tolvo
