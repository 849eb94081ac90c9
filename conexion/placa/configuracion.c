/*
 * Turns a configuration text into sensor choices, refusing it whole if one entry is wrong, and
 * stores the text in EEPROM. Loading runs the stored text through the same parser, so it meets the
 * same pin and clash rules as a new one. Saving checks nothing, so the text has to be accepted
 * first.
 */
#include "configuracion.h"

#include "patas.h"

#include <avr/eeprom.h>
#include <string.h>

typedef struct {
    const char *id;
    uint8_t analogico;
    uint8_t dosPatas;
    const char *mide[2];
} Tipo;

// Indexed by the TIPO_ values, so the rows must keep the order of that enum.
static const Tipo tipos[TIPOS] = {
    {"dht11", 0, 0, {"temperatura", "humedad"}},
    {"dht22", 0, 0, {"temperatura", "humedad"}},
    {"agua", 0, 0, {"temperatura_agua", 0}},
    {"luz", 1, 0, {"luz", 0}},
    {"sonido", 1, 0, {"sonido", 0}},
    {"lm35", 1, 0, {"temperatura", 0}},
    {"inclinacion", 1, 0, {"inclinacion", 0}},
    {"distancia", 0, 1, {"distancia", 0}},
    {"boton", 0, 0, {"boton", 0}},
};

// Lo guardado: una marca, el largo, el texto y una suma para reconocerlo.
#define MARCA 0xA7
#define DIRECCION_MARCA ((uint8_t *)0)
#define DIRECCION_LARGO ((uint8_t *)1)
#define DIRECCION_TEXTO ((uint8_t *)2)

const char *claveDeMedida(uint8_t tipo, uint8_t cual)
{
    return tipo < TIPOS && cual < 2 ? tipos[tipo].mide[cual] : 0;
}

static uint8_t tipoDeNombre(const char *inicio, const char *fin)
{
    for (uint8_t t = 0; t < TIPOS; ++t) {
        const size_t largo = strlen(tipos[t].id);
        // The length is compared first because the name ends at `fin`, not at a zero byte; a
        // prefix such as "dht" matches nothing.
        if ((size_t)(fin - inicio) == largo && strncmp(inicio, tipos[t].id, largo) == 0)
            return t;
    }
    return TIPOS;
}

// Un sensor, "tipo@pata" o "tipo@pata/pata", entre inicio y fin.
static uint8_t entenderSensor(const char *inicio, const char *fin, Elegido *sensor)
{
    const char *arroba = memchr(inicio, '@', (size_t)(fin - inicio));
    if (!arroba)
        return 0;
    sensor->tipo = tipoDeNombre(inicio, arroba);
    if (sensor->tipo == TIPOS)
        return 0;
    const Tipo *tipo = &tipos[sensor->tipo];
    const char *patas = arroba + 1;
    const char *barra = memchr(patas, '/', (size_t)(fin - patas));
    // The slash must be there exactly when the type takes two pins: "luz@A0/3" and "distancia@7"
    // are both refused.
    if ((barra != 0) != tipo->dosPatas)
        return 0;
    sensor->pata = pataDeNombre(patas, barra ? barra : fin);
    sensor->pata2 = barra ? pataDeNombre(barra + 1, fin) : SIN_PATA;
    if (sensor->pata == SIN_PATA || (tipo->dosPatas && sensor->pata2 == SIN_PATA))
        return 0;
    if (tipo->analogico && !esAnalogica(sensor->pata))
        return 0;
    return !tipo->dosPatas || sensor->pata != sensor->pata2;
}

// Dos sensores en una pata, o dos que miden lo mismo, no pueden ir juntos.
static uint8_t seChocan(const Elegido *a, const Elegido *b)
{
    // `pata2` is tested against SIN_PATA because two one-pin sensors share that value without
    // clashing.
    if (a->pata == b->pata || a->pata == b->pata2 ||
        (a->pata2 != SIN_PATA && (a->pata2 == b->pata || a->pata2 == b->pata2)))
        return 1;
    for (uint8_t i = 0; i < 2; ++i) {
        for (uint8_t j = 0; j < 2; ++j) {
            // dht11 and lm35 both give "temperatura", so they clash even on different pins.
            const char *x = claveDeMedida(a->tipo, i);
            const char *y = claveDeMedida(b->tipo, j);
            if (x && y && strcmp(x, y) == 0)
                return 1;
        }
    }
    return 0;
}

uint8_t entenderConfiguracion(const char *texto, Configuracion *configuracion)
{
    // Filled locally, so a refused text leaves the caller's structure untouched.
    Configuracion nueva;
    nueva.cuantos = 0;
    const char *inicio = texto;
    for (;;) {
        const char *fin = strchr(inicio, ',');
        if (!fin)
            fin = inicio + strlen(inicio);
        // Empty pieces are skipped, so an empty text is accepted with zero sensors.
        if (fin != inicio) {
            if (nueva.cuantos == MAXIMO_SENSORES)
                return 0;
            Elegido *sensor = &nueva.sensores[nueva.cuantos];
            if (!entenderSensor(inicio, fin, sensor))
                return 0;
            for (uint8_t i = 0; i < nueva.cuantos; ++i) {
                if (seChocan(&nueva.sensores[i], sensor))
                    return 0;
            }
            ++nueva.cuantos;
        }
        if (*fin == '\0')
            break;
        inicio = fin + 1;
    }
    *configuracion = nueva;
    return 1;
}

static uint8_t suma(const char *texto, uint8_t largo)
{
    // Each step rotates `s` one bit left before the XOR, so the order of the characters counts
    // too.
    uint8_t s = 0x5A;
    for (uint8_t i = 0; i < largo; ++i)
        s = (uint8_t)((s << 1 | s >> 7) ^ (uint8_t)texto[i]);
    return s;
}

void guardarConfiguracion(const char *texto)
{
    // One byte holds the length, so the text must stay under 256 characters; loading takes at most
    // 159.
    const uint8_t largo = (uint8_t)strlen(texto);
    eeprom_update_byte(DIRECCION_MARCA, 0); // a medio guardar no vale
    eeprom_update_byte(DIRECCION_LARGO, largo);
    eeprom_update_block(texto, DIRECCION_TEXTO, largo);
    eeprom_update_byte(DIRECCION_TEXTO + largo, suma(texto, largo));
    eeprom_update_byte(DIRECCION_MARCA, MARCA);
}

void cargarConfiguracion(Configuracion *configuracion)
{
    configuracion->cuantos = 0;
    if (eeprom_read_byte(DIRECCION_MARCA) != MARCA)
        return;
    const uint8_t largo = eeprom_read_byte(DIRECCION_LARGO);
    // Keeps a bad length byte from overrunning `texto` and leaves room for the final zero.
    if (largo >= LARGO_CONFIGURACION)
        return;
    char texto[LARGO_CONFIGURACION];
    eeprom_read_block(texto, DIRECCION_TEXTO, largo);
    texto[largo] = '\0';
    if (eeprom_read_byte(DIRECCION_TEXTO + largo) != suma(texto, largo))
        return;
    // If the text is refused, `cuantos` is still the 0 set at the start.
    entenderConfiguracion(texto, configuracion);
}
