// Qué sensor está en qué pata: el texto que manda la computadora con
// "configurar" (tipo@pata separados por comas, "distancia@7/8" para las dos
// patas del ultrasonido), revisado y guardado en la EEPROM.
#pragma once

#include <stdint.h>

#define MAXIMO_SENSORES 8
#define LARGO_CONFIGURACION 160

enum {
    TIPO_DHT11,
    TIPO_DHT22,
    TIPO_AGUA,
    TIPO_LUZ,
    TIPO_SONIDO,
    TIPO_LM35,
    TIPO_INCLINACION,
    TIPO_DISTANCIA,
    TIPO_BOTON,
    TIPOS
};

typedef struct {
    uint8_t tipo;
    uint8_t pata;
    uint8_t pata2; // el eco del ultrasonido; SIN_PATA en los demás
} Elegido;

typedef struct {
    uint8_t cuantos;
    Elegido sensores[MAXIMO_SENSORES];
} Configuracion;

// Las claves de medida de un tipo (una o dos); NULL después de la última.
const char *claveDeMedida(uint8_t tipo, uint8_t cual);

// Verdadero si el texto es una configuración que esta placa puede usar: hasta
// ocho sensores conocidos, cada uno en patas que existen y que nadie más usa,
// y ninguna medida repetida.
uint8_t entenderConfiguracion(const char *texto, Configuracion *configuracion);
void guardarConfiguracion(const char *texto);
// La configuración guardada; vacía si la EEPROM no tiene una que sirva.
void cargarConfiguracion(Configuracion *configuracion);
