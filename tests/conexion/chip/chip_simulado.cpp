// Un ATmega328P (o, con un segundo argumento, otro chip como el ATmega2560)
// simulado con simavr a 16 MHz que corre el programa de la placa con su línea
// serie en un pseudoterminal, para probar la placa USB contra el programa de
// verdad. Al arrancar escribe "pty <ruta>"; después lee
// órdenes de a una línea por la entrada estándar y contesta "ok" a cada una:
//
//   analogica <canal> <mV>            la tensión de una entrada analógica
//   sonido <canal> <centro> <amplitud> una onda que sube y baja en cada muestra
//   pata <D2..D13|A0..A5> <0|1>       el nivel de una entrada (el botón)
//
// Las órdenes de patas nombran las del Uno; en otro chip solo sirven las
// entradas analógicas.
//   dht11|dht22 <pata> <décimas °C> <décimas %>
//   ds18b20 <pata> <décimas °C>
//   hcsr04 <trig> <eco> <cm>
//   nivel <pata>                      contesta "ok nivel 1", "ok nivel 0" si el chip
//                                     la maneja, o "ok nivel -" si es una entrada
//   pausa | sigue                     congela el chip o lo deja seguir
//   apagar                            lo apaga y lo prende, con la EEPROM y el
//                                     programa que tenía
//
// Con un tercer argumento, el cargador de arranque (el optiboot del Uno) va en
// su lugar de la memoria y cada reinicio empieza por él, como con los fusibles
// del Uno. Un pseudoterminal no tiene DTR para reiniciar el chip al abrir el
// puerto, así que el chip espera quieto hasta el primer byte de la
// computadora y arranca ahí como si le hubieran apretado el botón de reinicio:
// el cargador atiende a avrdude, escribe la memoria con SPM y, al terminar, el
// perro guardián lo reinicia y corre el programa cargado. Con "-" como
// programa, la memoria empieza borrada.
//
// El chip no corre más rápido que el reloj de la pared; en una máquina
// cargada puede ir más lento, y las pruebas esperan lo que llega, no tiempos.

#include <avr_adc.h>
#include <avr_eeprom.h>
#include <avr_ioport.h>
#include <avr_uart.h>
#include <sim_avr.h>
#include <sim_io.h>
#include <sim_irq.h>
#include <sim_time.h>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFrecuencia = 16000000;
constexpr avr_cycle_count_t kCiclosPorMs = kFrecuencia / 1000;

avr_t *chip = nullptr;
std::string micro = "atmega328p";
// Un pedazo seguido de la memoria de programa.
struct Trozo {
    uint32_t inicio = 0;
    std::vector<uint8_t> bytes;
};
std::vector<Trozo> programa;
std::vector<Trozo> cargador; // el de arranque, si hay
bool esperandoLaComputadora = false;
int maestro = -1;
std::string haciaLaComputadora;
std::deque<uint8_t> haciaElChip;
bool entradaLlena = false;

avr_cycle_count_t usec(uint32_t us)
{
    return avr_usec_to_cycles(chip, us);
}

// ---- Una pata compartida entre el chip y un sensor, con pull-up ----------

struct Linea;
using AlCambiar = void (*)(Linea *, bool manejaBajo);

struct Linea {
    char puerto = 'D';
    int bit = 0;
    uint8_t ddr = 0, port = 0;
    bool chipBaja = false;   // el chip la lleva a tierra
    bool sensorBaja = false; // el sensor la lleva a tierra
    int nivel = -1;
    AlCambiar alCambiar = nullptr; // el chip empezó o dejó de bajarla
    void *sensor = nullptr;
};

// Lo que los sensores ponen en cada puerto: simavr lo usa en lugar del pull-up
// interno cada vez que el chip escribe el puerto o su dirección.
std::map<char, avr_ioport_external_t> externos;

void poner(Linea *l)
{
    const int nivel = (l->chipBaja || l->sensorBaja) ? 0 : 1;
    l->nivel = nivel;
    avr_ioport_external_t &externo = externos[l->puerto];
    externo.name = static_cast<unsigned long>(l->puerto);
    externo.mask |= 1u << l->bit;
    externo.value = nivel ? (externo.value | (1u << l->bit)) : (externo.value & ~(1u << l->bit));
    avr_ioctl(chip, AVR_IOCTL_IOPORT_SET_EXTERNAL(l->puerto), &externo);
    avr_raise_irq(avr_io_getirq(chip, AVR_IOCTL_IOPORT_GETIRQ(l->puerto), l->bit),
                  static_cast<uint32_t>(nivel));
}

void revisar(Linea *l)
{
    const uint8_t mascara = static_cast<uint8_t>(1u << l->bit);
    const bool baja = (l->ddr & mascara) && !(l->port & mascara);
    if (baja == l->chipBaja)
        return;
    l->chipBaja = baja;
    poner(l);
    if (l->alCambiar)
        l->alCambiar(l, baja);
}

void alEscribirPort(avr_irq_t *, uint32_t valor, void *dato)
{
    auto *l = static_cast<Linea *>(dato);
    l->port = static_cast<uint8_t>(valor);
    revisar(l);
}

void alEscribirDdr(avr_irq_t *, uint32_t valor, void *dato)
{
    auto *l = static_cast<Linea *>(dato);
    l->ddr = static_cast<uint8_t>(valor);
    revisar(l);
}

// Una pata de Arduino Uno ("D7", "7", "A0") a su puerto y bit.
bool pataDeArduino(std::string nombre, char *puerto, int *bit)
{
    if (!nombre.empty() && nombre[0] == 'D')
        nombre.erase(0, 1);
    if (!nombre.empty() && nombre[0] == 'A') {
        const int n = std::atoi(nombre.c_str() + 1);
        *puerto = 'C';
        *bit = n;
        return n >= 0 && n <= 5;
    }
    const int n = std::atoi(nombre.c_str());
    if (n < 0 || n > 13)
        return false;
    *puerto = n < 8 ? 'D' : 'B';
    *bit = n < 8 ? n : n - 8;
    return true;
}

std::vector<std::unique_ptr<Linea>> lineas;

Linea *linea(const std::string &nombre)
{
    char puerto;
    int bit;
    if (!pataDeArduino(nombre, &puerto, &bit))
        return nullptr;
    for (auto &l : lineas) {
        if (l->puerto == puerto && l->bit == bit)
            return l.get();
    }
    auto nueva = std::make_unique<Linea>();
    nueva->puerto = puerto;
    nueva->bit = bit;
    avr_ioport_state_t estado;
    if (avr_ioctl(chip, AVR_IOCTL_IOPORT_GETSTATE(puerto), &estado) == 0) {
        nueva->ddr = static_cast<uint8_t>(estado.ddr);
        nueva->port = static_cast<uint8_t>(estado.port);
    }
    avr_irq_register_notify(
        avr_io_getirq(chip, AVR_IOCTL_IOPORT_GETIRQ(puerto), IOPORT_IRQ_REG_PORT), alEscribirPort,
        nueva.get());
    avr_irq_register_notify(
        avr_io_getirq(chip, AVR_IOCTL_IOPORT_GETIRQ(puerto), IOPORT_IRQ_DIRECTION_ALL),
        alEscribirDdr, nueva.get());
    lineas.push_back(std::move(nueva));
    Linea *l = lineas.back().get();
    revisar(l);
    poner(l);
    return l;
}

// ---- Una secuencia de niveles que el sensor pone en la línea ---------------

struct Tramo {
    bool bajo;
    uint32_t us;
};

struct Secuencia {
    Linea *linea = nullptr;
    std::vector<Tramo> tramos;
    size_t siguiente = 0;
    bool corriendo = false;
    bool reposoBajo = false; // cómo queda la línea al terminar
};

avr_cycle_count_t pasoDeSecuencia(avr_t *, avr_cycle_count_t cuando, void *dato)
{
    auto *s = static_cast<Secuencia *>(dato);
    if (s->siguiente >= s->tramos.size()) {
        s->linea->sensorBaja = s->reposoBajo;
        poner(s->linea);
        s->corriendo = false;
        return 0;
    }
    const Tramo tramo = s->tramos[s->siguiente++];
    s->linea->sensorBaja = tramo.bajo;
    poner(s->linea);
    return cuando + usec(tramo.us);
}

void correr(Secuencia *s, uint32_t despuesUs)
{
    s->siguiente = 0;
    s->corriendo = true;
    avr_cycle_timer_register(chip, usec(despuesUs), pasoDeSecuencia, s);
}

// ---- DHT11 y DHT22 ---------------------------------------------------------

struct Dht {
    bool es22 = false;
    int decimasTemperatura = 0, decimasHumedad = 0;
    avr_cycle_count_t bajo = 0;
    Secuencia secuencia;
};

void alCambiarDht(Linea *l, bool manejaBajo)
{
    auto *d = static_cast<Dht *>(l->sensor);
    if (manejaBajo) {
        d->bajo = chip->cycle;
        return;
    }
    // El pulso de arranque: 18 ms para el DHT11, 1 ms para el DHT22.
    const avr_cycle_count_t largo = chip->cycle - d->bajo;
    if (d->secuencia.corriendo || largo < usec(d->es22 ? 800 : 18000))
        return;
    uint8_t b[5];
    if (d->es22) {
        const int t =
            d->decimasTemperatura < 0 ? (-d->decimasTemperatura) | 0x8000 : d->decimasTemperatura;
        b[0] = static_cast<uint8_t>(d->decimasHumedad >> 8);
        b[1] = static_cast<uint8_t>(d->decimasHumedad);
        b[2] = static_cast<uint8_t>(t >> 8);
        b[3] = static_cast<uint8_t>(t);
    } else {
        b[0] = static_cast<uint8_t>(d->decimasHumedad / 10);
        b[1] = static_cast<uint8_t>(d->decimasHumedad % 10);
        b[2] = static_cast<uint8_t>(std::abs(d->decimasTemperatura) / 10);
        b[3] = static_cast<uint8_t>(std::abs(d->decimasTemperatura) % 10 |
                                    (d->decimasTemperatura < 0 ? 0x80 : 0));
    }
    b[4] = static_cast<uint8_t>(b[0] + b[1] + b[2] + b[3]);
    auto &tramos = d->secuencia.tramos;
    tramos = {{true, 80}, {false, 80}};
    for (int i = 0; i < 40; ++i) {
        const bool uno = (b[i / 8] >> (7 - i % 8)) & 1;
        tramos.push_back({true, 50});
        tramos.push_back({false, uno ? 70u : 26u});
    }
    tramos.push_back({true, 50});
    correr(&d->secuencia, 30);
}

// ---- DS18B20 por 1-Wire ----------------------------------------------------

struct Ds18b20 {
    int decimas = 0;
    avr_cycle_count_t bajo = 0;
    enum { Callado, Rom, Funcion, Mandando } modo = Callado;
    uint8_t byte = 0;
    int bits = 0;
    std::vector<uint8_t> memoria;
    size_t bitMandado = 0;
    Secuencia presencia, cero;
};

uint8_t crcDallas(const uint8_t *datos, size_t largo)
{
    uint8_t crc = 0;
    for (size_t i = 0; i < largo; ++i) {
        uint8_t b = datos[i];
        for (int j = 0; j < 8; ++j, b >>= 1)
            crc = ((crc ^ b) & 1) ? static_cast<uint8_t>((crc >> 1) ^ 0x8C)
                                  : static_cast<uint8_t>(crc >> 1);
    }
    return crc;
}

void byteDs(Ds18b20 *d, uint8_t byte)
{
    if (d->modo == Ds18b20::Rom) {
        d->modo = byte == 0xCC ? Ds18b20::Funcion : Ds18b20::Callado;
    } else if (d->modo == Ds18b20::Funcion) {
        if (byte == 0xBE) {
            const int crudo = d->decimas * 16 / 10;
            d->memoria = {static_cast<uint8_t>(crudo),
                          static_cast<uint8_t>(crudo >> 8),
                          0x4B,
                          0x46,
                          0x7F,
                          0xFF,
                          0x0C,
                          0x10};
            d->memoria.push_back(crcDallas(d->memoria.data(), 8));
            d->bitMandado = 0;
            d->modo = Ds18b20::Mandando;
        } else {
            d->modo = Ds18b20::Callado; // 0x44: la conversión es instantánea acá
        }
    }
}

void alCambiarDs(Linea *l, bool manejaBajo)
{
    auto *d = static_cast<Ds18b20 *>(l->sensor);
    if (manejaBajo) {
        d->bajo = chip->cycle;
        if (d->modo == Ds18b20::Mandando) {
            const size_t i = d->bitMandado++;
            const bool uno = i / 8 < d->memoria.size() ? (d->memoria[i / 8] >> (i % 8)) & 1 : true;
            if (!uno) {
                d->cero.tramos = {{true, 30}};
                d->cero.linea = l;
                correr(&d->cero, 0);
            }
        }
        return;
    }
    const avr_cycle_count_t largo = chip->cycle - d->bajo;
    if (largo >= usec(400)) {
        d->modo = Ds18b20::Rom;
        d->byte = 0;
        d->bits = 0;
        d->presencia.tramos = {{true, 120}};
        correr(&d->presencia, 30);
        return;
    }
    if (d->modo != Ds18b20::Rom && d->modo != Ds18b20::Funcion)
        return;
    const bool uno = largo < usec(15);
    d->byte = static_cast<uint8_t>((d->byte >> 1) | (uno ? 0x80 : 0));
    if (++d->bits == 8) {
        byteDs(d, d->byte);
        d->bits = 0;
    }
}

// ---- HC-SR04 ---------------------------------------------------------------

struct Ultrasonido {
    int cm = 0;
    Linea *eco = nullptr;
    avr_cycle_count_t subida = 0;
    Secuencia pulso;
};

// El trig es una salida del chip: se mira cuándo la deja de bajar (sube).
void alCambiarTrig(Linea *l, bool manejaBajo)
{
    auto *u = static_cast<Ultrasonido *>(l->sensor);
    if (!manejaBajo) {
        u->subida = chip->cycle;
        return;
    }
    if (u->subida == 0 || chip->cycle - u->subida < usec(8) || u->pulso.corriendo)
        return;
    // El eco es un pulso alto: la línea "baja" del eco es su reposo.
    u->eco->sensorBaja = true;
    poner(u->eco);
    u->pulso.linea = u->eco;
    u->pulso.reposoBajo = true;
    u->pulso.tramos = {{false, static_cast<uint32_t>(u->cm) * 58}};
    correr(&u->pulso, 200);
}

// ---- Entradas analógicas ---------------------------------------------------

struct Onda {
    int centro = 0, amplitud = 0;
    bool arriba = false;
};
std::map<int, Onda> ondas;

void alMuestrear(avr_irq_t *, uint32_t valor, void *)
{
    // Los campos de avr_adc_mux_t en el número: kind en los 3 bits de abajo,
    // src en los 13 de arriba.
    const uint32_t tipo = valor & 7u, fuente = valor >> 19;
    const auto onda = ondas.find(static_cast<int>(fuente));
    if (tipo != ADC_MUX_SINGLE || onda == ondas.end())
        return;
    onda->second.arriba = !onda->second.arriba;
    const int mv = onda->second.centro + (onda->second.arriba ? 1 : -1) * onda->second.amplitud;
    avr_raise_irq(avr_io_getirq(chip, AVR_IOCTL_ADC_GETIRQ, onda->first),
                  static_cast<uint32_t>(mv));
}

// ---- La línea serie --------------------------------------------------------

void alSalirByte(avr_irq_t *, uint32_t valor, void *)
{
    if (haciaLaComputadora.size() < 65536)
        haciaLaComputadora.push_back(static_cast<char>(valor));
}

void alLlenarse(avr_irq_t *, uint32_t, void *)
{
    entradaLlena = true;
}

void alVaciarse(avr_irq_t *, uint32_t, void *)
{
    entradaLlena = false;
}

void darBytesAlChip()
{
    avr_irq_t *entrada = avr_io_getirq(chip, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    while (!entradaLlena && !haciaElChip.empty()) {
        avr_raise_irq(entrada, haciaElChip.front());
        haciaElChip.pop_front();
    }
}

// ---- El chip ---------------------------------------------------------------

std::vector<std::unique_ptr<Dht>> dhts;
std::vector<std::unique_ptr<Ds18b20>> ds;
std::vector<std::unique_ptr<Ultrasonido>> ultrasonidos;
std::map<int, int> analogicas;
std::map<std::string, int> patasPuestas;

void armarChip(const std::vector<uint8_t> *eeprom)
{
    chip = avr_make_mcu_by_name(micro.c_str());
    if (!chip)
        return;
    avr_init(chip);
    chip->frequency = kFrecuencia;
    chip->vcc = chip->avcc = chip->aref = 5000;
    // Directo a la memoria: avr_loadcode no deja escribir los últimos bytes,
    // donde el optiboot guarda su versión.
    for (const std::vector<Trozo> *trozos : {&programa, &cargador}) {
        for (const Trozo &trozo : *trozos) {
            if (trozo.inicio + trozo.bytes.size() <= chip->flashend + 1u)
                std::memcpy(chip->flash + trozo.inicio, trozo.bytes.data(), trozo.bytes.size());
        }
    }
    chip->pc = 0;
    if (!cargador.empty())
        chip->reset_pc = chip->pc = cargador.front().inicio;
    chip->codeend = chip->flashend;
    if (eeprom) {
        std::vector<uint8_t> datos = *eeprom;
        avr_eeprom_desc_t d = {datos.data(), 0, static_cast<uint32_t>(datos.size())};
        avr_ioctl(chip, AVR_IOCTL_EEPROM_SET, &d);
    }
    uint32_t banderas = 0; // sin copiar la salida a la consola
    avr_ioctl(chip, AVR_IOCTL_UART_SET_FLAGS('0'), &banderas);
    avr_irq_register_notify(avr_io_getirq(chip, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT),
                            alSalirByte, nullptr);
    avr_irq_register_notify(avr_io_getirq(chip, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XOFF),
                            alLlenarse, nullptr);
    avr_irq_register_notify(avr_io_getirq(chip, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUT_XON),
                            alVaciarse, nullptr);
    avr_irq_register_notify(avr_io_getirq(chip, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_OUT_TRIGGER),
                            alMuestrear, nullptr);
    entradaLlena = false;
    for (const auto &[canal, mv] : analogicas)
        avr_raise_irq(avr_io_getirq(chip, AVR_IOCTL_ADC_GETIRQ, canal), static_cast<uint32_t>(mv));
}

// Lo que estaba enchufado vuelve a estar en el chip nuevo.
void enchufar(const std::string &orden);
std::vector<std::string> enchufes;

void apagarYPrender()
{
    // El programa que quedó es el de la memoria, que el cargador pudo escribir.
    programa = {{0, std::vector<uint8_t>(chip->flash, chip->flash + chip->flashend + 1)}};
    cargador.clear(); // ya está en la memoria
    const avr_flashaddr_t arranque = chip->reset_pc;
    std::vector<uint8_t> eeprom(chip->e2end + 1);
    avr_eeprom_desc_t d = {eeprom.data(), 0, static_cast<uint32_t>(eeprom.size())};
    avr_ioctl(chip, AVR_IOCTL_EEPROM_GET, &d);
    std::memcpy(eeprom.data(), d.ee, eeprom.size());
    avr_terminate(chip);
    lineas.clear();
    externos.clear();
    dhts.clear();
    ds.clear();
    ultrasonidos.clear();
    haciaElChip.clear();
    armarChip(&eeprom);
    chip->reset_pc = chip->pc = arranque;
    const std::vector<std::string> antes = enchufes;
    enchufes.clear();
    for (const std::string &orden : antes)
        enchufar(orden);
}

void enchufar(const std::string &orden)
{
    std::istringstream palabras(orden);
    std::string que, pata;
    palabras >> que >> pata;
    Linea *l = linea(pata);
    if (!l)
        return;
    if (que == "pata") {
        int nivel = 1;
        palabras >> nivel;
        l->sensorBaja = nivel == 0;
        poner(l);
    } else if (que == "dht11" || que == "dht22") {
        auto d = std::make_unique<Dht>();
        d->es22 = que == "dht22";
        palabras >> d->decimasTemperatura >> d->decimasHumedad;
        d->secuencia.linea = l;
        l->sensor = d.get();
        l->alCambiar = alCambiarDht;
        dhts.push_back(std::move(d));
    } else if (que == "ds18b20") {
        auto d = std::make_unique<Ds18b20>();
        palabras >> d->decimas;
        d->presencia.linea = l;
        l->sensor = d.get();
        l->alCambiar = alCambiarDs;
        ds.push_back(std::move(d));
    } else if (que == "hcsr04") {
        std::string eco;
        auto u = std::make_unique<Ultrasonido>();
        palabras >> eco >> u->cm;
        u->eco = linea(eco);
        if (!u->eco)
            return;
        u->eco->sensorBaja = true;
        poner(u->eco);
        l->sensor = u.get();
        l->alCambiar = alCambiarTrig;
        ultrasonidos.push_back(std::move(u));
    }
    enchufes.push_back(orden);
}

bool pausado = false;

void atender(const std::string &orden)
{
    std::istringstream palabras(orden);
    std::string que;
    palabras >> que;
    if (que == "analogica") {
        int canal = 0, mv = 0;
        palabras >> canal >> mv;
        analogicas[canal] = mv;
        ondas.erase(canal);
        avr_raise_irq(avr_io_getirq(chip, AVR_IOCTL_ADC_GETIRQ, canal), static_cast<uint32_t>(mv));
    } else if (que == "sonido") {
        int canal = 0;
        Onda onda;
        palabras >> canal >> onda.centro >> onda.amplitud;
        ondas[canal] = onda;
    } else if (que == "nivel") {
        std::string pata;
        palabras >> pata;
        char puerto;
        int bit;
        avr_ioport_state_t estado;
        std::string nivel = "-";
        if (pataDeArduino(pata, &puerto, &bit) &&
            avr_ioctl(chip, AVR_IOCTL_IOPORT_GETSTATE(puerto), &estado) == 0 &&
            ((estado.ddr >> bit) & 1))
            nivel = ((estado.port >> bit) & 1) ? "1" : "0";
        que += " " + nivel;
    } else if (que == "pausa") {
        pausado = true;
    } else if (que == "sigue") {
        pausado = false;
    } else if (que == "apagar") {
        apagarYPrender();
    } else if (!que.empty()) {
        enchufar(orden);
    }
    std::printf("ok %s\n", que.c_str());
    std::fflush(stdout);
}

int abrirPseudoterminal(std::string *ruta, int *esclavo)
{
    const int m = posix_openpt(O_RDWR | O_NOCTTY);
    if (m < 0 || grantpt(m) != 0 || unlockpt(m) != 0)
        return -1;
    *ruta = ptsname(m);
    // El simulador deja abierto su lado esclavo: así el pseudoterminal no se
    // cuelga cuando la computadora suelta el puerto, y queda en modo crudo
    // (sin eco) aunque nadie lo haya abierto todavía.
    *esclavo = open(ruta->c_str(), O_RDWR | O_NOCTTY);
    termios modo;
    tcgetattr(*esclavo, &modo);
    cfmakeraw(&modo);
    tcsetattr(*esclavo, TCSANOW, &modo);
    fcntl(m, F_SETFL, fcntl(m, F_GETFL) | O_NONBLOCK);
    return m;
}

// Un archivo Intel HEX en sus pedazos seguidos; falso si no se puede leer.
// (read_ihex_file de simavr no acepta los registros de tipo 3 del optiboot.)
bool leerHex(const char *ruta, std::vector<Trozo> *trozos)
{
    FILE *archivo = std::fopen(ruta, "r");
    if (!archivo) {
        std::fprintf(stderr, "no se pudo leer %s\n", ruta);
        return false;
    }
    uint32_t base = 0;
    char linea[600];
    bool bien = true;
    while (bien && std::fgets(linea, sizeof(linea), archivo)) {
        if (linea[0] != ':')
            continue;
        std::vector<uint8_t> r;
        for (const char *c = linea + 1; std::isxdigit(c[0]) && std::isxdigit(c[1]); c += 2)
            r.push_back(static_cast<uint8_t>(std::stoi(std::string(c, 2), nullptr, 16)));
        uint8_t suma = 0;
        for (uint8_t b : r)
            suma = static_cast<uint8_t>(suma + b);
        bien = r.size() >= 5 && r.size() == 5u + r[0] && suma == 0;
        if (!bien)
            break;
        const uint32_t direccion = base + (uint32_t(r[1]) << 8 | r[2]);
        if (r[3] == 0) {
            if (trozos->empty() || trozos->back().inicio + trozos->back().bytes.size() != direccion)
                trozos->push_back({direccion, {}});
            trozos->back().bytes.insert(trozos->back().bytes.end(), r.begin() + 4, r.end() - 1);
        } else if (r[3] == 2 && r[0] == 2) {
            base = (uint32_t(r[4]) << 8 | r[5]) << 4;
        } else if (r[3] == 4 && r[0] == 2) {
            base = (uint32_t(r[4]) << 8 | r[5]) << 16;
        } else if (r[3] == 1) {
            break;
        }
    }
    std::fclose(archivo);
    if (!bien)
        std::fprintf(stderr, "%s no es Intel HEX\n", ruta);
    return bien;
}

// Como el botón de reinicio: el cargador ve EXTRF y se queda a escuchar.
void reiniciarDesdeElBoton()
{
    avr_reset(chip);
    // MCUSR (0x54 en el ATmega328P y el ATmega2560), bit EXTRF.
    chip->data[0x54] |= 1u << 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "uso: %s programa.hex|- [chip [cargador.hex]]\n", argv[0]);
        return 2;
    }
    if (argc >= 3)
        micro = argv[2];
    if (std::strcmp(argv[1], "-") != 0 && !leerHex(argv[1], &programa))
        return 2;
    if (argc == 4) {
        if (!leerHex(argv[3], &cargador) || cargador.empty())
            return 2;
        esperandoLaComputadora = true;
    }
    armarChip(nullptr);
    if (!chip) {
        std::fprintf(stderr, "simavr no conoce el chip %s\n", micro.c_str());
        return 2;
    }

    std::string ruta;
    int esclavo = -1;
    maestro = abrirPseudoterminal(&ruta, &esclavo);
    if (maestro < 0)
        return 2;
    std::printf("pty %s\n", ruta.c_str());
    std::fflush(stdout);
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);

    using Reloj = std::chrono::steady_clock;
    auto inicio = Reloj::now();
    avr_cycle_count_t ciclosAlInicio = chip->cycle;
    std::string ordenes;
    bool estabaPausado = false;
    for (;;) {
        if (!pausado && !esperandoLaComputadora) {
            if (estabaPausado) { // el tiempo congelado no se recupera de golpe
                inicio = Reloj::now();
                ciclosAlInicio = chip->cycle;
                estabaPausado = false;
            }
            darBytesAlChip();
            const avr_cycle_count_t meta = chip->cycle + kCiclosPorMs;
            while (chip->cycle < meta) {
                const int estado = avr_run(chip);
                if (estado == cpu_Done || estado == cpu_Crashed) {
                    std::fprintf(stderr, "el chip se detuvo (pc %#x)\n", unsigned(chip->pc));
                    return 1;
                }
            }
        } else {
            estabaPausado = true;
        }
        if (!haciaLaComputadora.empty()) {
            const ssize_t escrito =
                write(maestro, haciaLaComputadora.data(), haciaLaComputadora.size());
            if (escrito > 0)
                haciaLaComputadora.erase(0, static_cast<size_t>(escrito));
        }
        const auto simulado =
            std::chrono::microseconds((chip->cycle - ciclosAlInicio) * 1000 / kCiclosPorMs);
        const auto real =
            std::chrono::duration_cast<std::chrono::microseconds>(Reloj::now() - inicio);
        int espera = 0;
        if (pausado || esperandoLaComputadora)
            espera = 20;
        else if (simulado > real)
            espera = static_cast<int>((simulado - real).count() / 1000);
        pollfd mirar[2] = {{STDIN_FILENO, POLLIN, 0}, {maestro, POLLIN, 0}};
        poll(mirar, 2, espera);
        char bytes[512];
        ssize_t n;
        while ((n = read(maestro, bytes, sizeof(bytes))) > 0) {
            if (esperandoLaComputadora) {
                esperandoLaComputadora = false;
                reiniciarDesdeElBoton();
                estabaPausado = true; // el reloj empieza ahora
            }
            if (!pausado) // un chip colgado no escucha
                haciaElChip.insert(haciaElChip.end(), bytes, bytes + n);
        }
        while ((n = read(STDIN_FILENO, bytes, sizeof(bytes))) > 0)
            ordenes.append(bytes, static_cast<size_t>(n));
        if (n == 0)
            break; // la prueba terminó
        size_t fin;
        while ((fin = ordenes.find('\n')) != std::string::npos) {
            const std::string orden = ordenes.substr(0, fin);
            ordenes.erase(0, fin + 1);
            atender(orden);
        }
    }
    close(esclavo);
    close(maestro);
    avr_terminate(chip);
    return 0;
}
