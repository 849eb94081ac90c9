// El reloj del programa de la placa: milisegundos desde que arrancó (Timer0)
// y un contador libre de medio microsegundo (Timer1) para medir pulsos.
#pragma once

#include <stdint.h>

void tiempoEmpezar(void);
uint32_t milisegundos(void);
// Cuenta de a 0,5 µs; da la vuelta cada 32,768 ms.
static inline uint16_t medioMicro(void);

#include <avr/io.h>

static inline uint16_t medioMicro(void)
{
    return TCNT1;
}
