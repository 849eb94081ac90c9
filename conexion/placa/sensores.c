#include "sensores.h"

#include "patas.h"
#include "tiempo.h"
#include "uart.h"

#include <avr/interrupt.h>
#include <util/atomic.h>
#include <util/delay.h>

typedef struct {
    Elegido elegido;
    int16_t valor[2]; // en décimas para temperaturas y humedad
    uint8_t medido;
    uint8_t convirtiendo; // el DS18B20 está midiendo
    uint32_t proxima;
} Sensor;

static Sensor sensores[MAXIMO_SENSORES];
static uint8_t cuantos;

// Cada cuánto se mide cada tipo, en ms: los DHT no aguantan más seguido y el
// DS18B20 tarda 750 ms en convertir.
#define CADA_DHT 2000
#define CADA_AGUA 800
#define CADA_OTROS 100

// Espera que la pata deje el nivel dado; los medios microsegundos que tardó,
// o -1 si pasó el plazo.
static int32_t mientras(uint8_t pata, uint8_t nivel, uint16_t plazoMedios)
{
    const uint16_t inicio = medioMicro();
    while (pataLeer(pata) == nivel) {
        if ((uint16_t)(medioMicro() - inicio) > plazoMedios)
            return -1;
    }
    return (uint16_t)(medioMicro() - inicio);
}

// DHT11 y DHT22: la placa baja la línea, el sensor contesta 80 µs abajo y 80
// arriba y después 40 bits, cada uno 50 µs abajo y 26 µs (un 0) o 70 µs (un 1)
// arriba. Se mide con el Timer1, así las interrupciones de la línea serie
// pueden seguir: corren el flanco unos pocos µs, muy lejos del umbral.
static uint8_t medirDht(Sensor *s)
{
    const uint8_t pata = s->elegido.pata;
    uint8_t bytes[5] = {0, 0, 0, 0, 0};
    pataSalida(pata, 0);
    if (s->elegido.tipo == TIPO_DHT11)
        _delay_ms(20);
    else
        _delay_ms(2);
    pataEntrada(pata, 1);
    if (mientras(pata, 1, 200) < 0 || mientras(pata, 0, 200) < 0 || mientras(pata, 1, 200) < 0)
        return 0;
    for (uint8_t i = 0; i < 40; ++i) {
        if (mientras(pata, 0, 160) < 0)
            return 0;
        const int32_t arriba = mientras(pata, 1, 200);
        if (arriba < 0)
            return 0;
        bytes[i / 8] = (uint8_t)(bytes[i / 8] << 1);
        if (arriba > 96) // 48 µs
            bytes[i / 8] |= 1;
    }
    if ((uint8_t)(bytes[0] + bytes[1] + bytes[2] + bytes[3]) != bytes[4])
        return 0;
    if (s->elegido.tipo == TIPO_DHT11) {
        s->valor[0] = (int16_t)(bytes[2] * 10 + (bytes[3] & 0x7F) % 10);
        if (bytes[3] & 0x80)
            s->valor[0] = (int16_t)-s->valor[0];
        s->valor[1] = (int16_t)(bytes[0] * 10 + bytes[1] % 10);
    } else {
        s->valor[0] = (int16_t)(((bytes[2] & 0x7F) << 8) | bytes[3]);
        if (bytes[2] & 0x80)
            s->valor[0] = (int16_t)-s->valor[0];
        s->valor[1] = (int16_t)((bytes[0] << 8) | bytes[1]);
    }
    return 1;
}

// DS18B20 por 1-Wire. Cada ranura de un bit dura unos 70 µs y va sin
// interrupciones: un 1 se escribe con un pulso de menos de 15 µs.
static uint8_t unoReset(uint8_t pata)
{
    pataSalida(pata, 0);
    _delay_us(480);
    uint8_t presente;
    ATOMIC_BLOCK(ATOMIC_RESTORESTATE)
    {
        pataEntrada(pata, 1);
        _delay_us(70);
        presente = !pataLeer(pata);
    }
    _delay_us(410);
    return presente;
}

static void unoEscribir(uint8_t pata, uint8_t byte)
{
    for (uint8_t i = 0; i < 8; ++i, byte >>= 1) {
        ATOMIC_BLOCK(ATOMIC_RESTORESTATE)
        {
            pataSalida(pata, 0);
            if (byte & 1) {
                _delay_us(6);
                pataEntrada(pata, 1);
                _delay_us(64);
            } else {
                _delay_us(60);
                pataEntrada(pata, 1);
                _delay_us(10);
            }
        }
    }
}

static uint8_t unoLeer(uint8_t pata)
{
    uint8_t byte = 0;
    for (uint8_t i = 0; i < 8; ++i) {
        ATOMIC_BLOCK(ATOMIC_RESTORESTATE)
        {
            pataSalida(pata, 0);
            _delay_us(3);
            pataEntrada(pata, 1);
            _delay_us(10);
            byte = (uint8_t)(byte >> 1);
            if (pataLeer(pata))
                byte |= 0x80;
            _delay_us(53);
        }
    }
    return byte;
}

static uint8_t crcDallas(const uint8_t *datos, uint8_t largo)
{
    uint8_t crc = 0;
    while (largo--) {
        uint8_t byte = *datos++;
        for (uint8_t i = 0; i < 8; ++i, byte >>= 1)
            crc = ((crc ^ byte) & 1) ? (uint8_t)((crc >> 1) ^ 0x8C) : (uint8_t)(crc >> 1);
    }
    return crc;
}

// Un paso del DS18B20: pide una conversión, y en la vuelta siguiente la lee.
static uint8_t medirAgua(Sensor *s)
{
    const uint8_t pata = s->elegido.pata;
    if (!unoReset(pata)) {
        s->convirtiendo = 0;
        return 0;
    }
    unoEscribir(pata, 0xCC); // a todos los que haya en la línea
    if (!s->convirtiendo) {
        unoEscribir(pata, 0x44);
        s->convirtiendo = 1;
        return s->medido;
    }
    s->convirtiendo = 0;
    unoEscribir(pata, 0xBE);
    uint8_t memoria[9];
    for (uint8_t i = 0; i < 9; ++i)
        memoria[i] = unoLeer(pata);
    if (crcDallas(memoria, 8) != memoria[8])
        return 0;
    const int16_t crudo = (int16_t)((memoria[1] << 8) | memoria[0]);
    s->valor[0] = (int16_t)((int32_t)crudo * 10 / 16);
    return 1;
}

// HC-SR04: un pulso de 10 µs en trig y el eco dura 58 µs por centímetro.
static uint8_t medirDistancia(Sensor *s)
{
    const uint8_t trig = s->elegido.pata, eco = s->elegido.pata2;
    pataSalida(trig, 0);
    _delay_us(2);
    pataPoner(trig, 1);
    _delay_us(10);
    pataPoner(trig, 0);
    if (mientras(eco, 0, 60000) < 0)
        return 0; // no hay sensor
    const int32_t medios = mientras(eco, 1, 60000);
    // Sin eco a tiempo no hay nada cerca: más de 100 cm.
    const int32_t cm = medios < 0 ? 100 : (medios + 58) / 116;
    s->valor[0] = (int16_t)(cm > 100 ? 100 : cm);
    return 1;
}

static int16_t escala(uint16_t crudo, uint16_t tope)
{
    const uint32_t v = (uint32_t)crudo * 100 / tope;
    return (int16_t)(v > 100 ? 100 : v);
}

// El micrófono: la amplitud, de pico a pico, en unos 6 ms de muestras.
static int16_t medirSonido(uint8_t pata)
{
    uint16_t menor = 1023, mayor = 0;
    for (uint8_t i = 0; i < 50; ++i) {
        const uint16_t v = pataAnalogica(pata);
        if (v < menor)
            menor = v;
        if (v > mayor)
            mayor = v;
    }
    return escala((uint16_t)(mayor - menor), 512);
}

static uint8_t medir(Sensor *s)
{
    const uint8_t pata = s->elegido.pata;
    switch (s->elegido.tipo) {
    case TIPO_DHT11:
    case TIPO_DHT22:
        return medirDht(s);
    case TIPO_AGUA:
        return medirAgua(s);
    case TIPO_LUZ:
    case TIPO_INCLINACION:
        s->valor[0] = escala(pataAnalogica(pata), 1023);
        return 1;
    case TIPO_SONIDO:
        s->valor[0] = medirSonido(pata);
        return 1;
    case TIPO_LM35:
        // 10 mV por grado: las décimas de grado son los milivoltios.
        s->valor[0] = (int16_t)((uint32_t)pataAnalogica(pata) * 5000 / 1023);
        return 1;
    case TIPO_DISTANCIA:
        return medirDistancia(s);
    case TIPO_BOTON:
        s->valor[0] = !pataLeer(pata); // apretado lleva la pata a tierra
        return 1;
    }
    return 0;
}

static uint32_t cada(uint8_t tipo)
{
    if (tipo == TIPO_DHT11 || tipo == TIPO_DHT22)
        return CADA_DHT;
    return tipo == TIPO_AGUA ? CADA_AGUA : CADA_OTROS;
}

void sensoresEmpezar(const Configuracion *configuracion)
{
    cuantos = configuracion->cuantos;
    const uint32_t ahora = milisegundos();
    for (uint8_t i = 0; i < cuantos; ++i) {
        Sensor *s = &sensores[i];
        s->elegido = configuracion->sensores[i];
        s->medido = 0;
        s->convirtiendo = 0;
        // El DHT pide un segundo quieto después de alimentarse.
        s->proxima = ahora + (s->elegido.tipo <= TIPO_DHT22 ? 1000 : 0);
        switch (s->elegido.tipo) {
        case TIPO_DISTANCIA:
            pataSalida(s->elegido.pata, 0);
            pataEntrada(s->elegido.pata2, 0);
            break;
        case TIPO_LUZ:
        case TIPO_SONIDO:
        case TIPO_LM35:
        case TIPO_INCLINACION:
            pataEntrada(s->elegido.pata, 0); // sin pull-up, que corre la tensión
            break;
        default:
            pataEntrada(s->elegido.pata, 1); // DHT, 1-Wire y botón, con pull-up
        }
    }
}

void sensoresSoltar(void)
{
    for (uint8_t i = 0; i < cuantos; ++i) {
        pataEntrada(sensores[i].elegido.pata, 0);
        if (sensores[i].elegido.pata2 != SIN_PATA)
            pataEntrada(sensores[i].elegido.pata2, 0);
    }
    cuantos = 0;
}

void sensoresMedir(uint32_t ahora)
{
    for (uint8_t i = 0; i < cuantos; ++i) {
        Sensor *s = &sensores[i];
        if ((int32_t)(ahora - s->proxima) < 0)
            continue;
        s->proxima = ahora + cada(s->elegido.tipo);
        s->medido = medir(s);
    }
}

static void escribirNumero(int16_t n)
{
    char cifras[6];
    uint8_t largo = 0;
    uint16_t v = n < 0 ? (uint16_t)-n : (uint16_t)n;
    if (n < 0)
        uartEscribir('-');
    do {
        cifras[largo++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    while (largo)
        uartEscribir((uint8_t)cifras[--largo]);
}

static void escribirDecimas(int16_t d)
{
    if (d < 0) {
        uartEscribir('-');
        d = (int16_t)-d;
    }
    escribirNumero((int16_t)(d / 10));
    uartEscribir('.');
    uartEscribir((uint8_t)('0' + d % 10));
}

void sensoresMandar(void)
{
    for (uint8_t i = 0; i < cuantos; ++i) {
        const Sensor *s = &sensores[i];
        if (!s->medido)
            continue;
        for (uint8_t j = 0; j < 2; ++j) {
            const char *clave = claveDeMedida(s->elegido.tipo, j);
            if (!clave)
                break;
            uartTexto(clave);
            uartEscribir(':');
            const uint8_t tipo = s->elegido.tipo;
            if (tipo <= TIPO_AGUA || tipo == TIPO_LM35)
                escribirDecimas(s->valor[j]);
            else
                escribirNumero(s->valor[j]);
            uartEscribir('\n');
        }
    }
}

void sensoresTiene(uint8_t conLed)
{
    uartTexto("tiene:");
    uint8_t primero = 1;
    for (uint8_t i = 0; i < cuantos; ++i) {
        for (uint8_t j = 0; j < 2; ++j) {
            const char *clave = claveDeMedida(sensores[i].elegido.tipo, j);
            if (!clave)
                break;
            if (!primero)
                uartEscribir(',');
            uartTexto(clave);
            primero = 0;
        }
    }
    if (conLed) {
        if (!primero)
            uartEscribir(',');
        uartTexto("led");
    }
    uartEscribir('\n');
}
