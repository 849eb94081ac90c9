// Las patas de la placa por su nombre de Arduino ("2", "13", "A0"): el puerto
// y el bit de cada una y el canal del conversor de las analógicas.
#pragma once

#include <stdint.h>

#if defined(__AVR_ATmega2560__)
#define PATAS_DIGITALES 54
#define PATAS_ANALOGICAS 16
#define NOMBRE_PLACA "Tolvo Mega"
#else
#define PATAS_DIGITALES 14
#define PATAS_ANALOGICAS 6
#define NOMBRE_PLACA "Tolvo Uno/Nano"
#endif
// Las analógicas siguen a las digitales: A0 es la pata PATAS_DIGITALES.
#define PATAS (PATAS_DIGITALES + PATAS_ANALOGICAS)
#define PATA_LED 13
#define SIN_PATA 0xFF

// La pata de un nombre entre inicio y fin (sin incluir), o SIN_PATA si no es
// una pata que se ofrece (la 0 y la 1 son de la línea serie).
uint8_t pataDeNombre(const char *inicio, const char *fin);
uint8_t esAnalogica(uint8_t pata);

void pataEntrada(uint8_t pata, uint8_t conPullUp);
void pataSalida(uint8_t pata, uint8_t nivel);
void pataPoner(uint8_t pata, uint8_t nivel);
uint8_t pataLeer(uint8_t pata);
// El valor del conversor (0 a 1023) de una pata analógica.
uint16_t pataAnalogica(uint8_t pata);
