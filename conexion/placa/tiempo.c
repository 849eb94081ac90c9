/*
 * Timer0's compare interrupt advances a 32-bit counter every millisecond, and readers copy it with
 * interrupts held off, because an 8-bit AVR loads it one byte at a time.
 */
#include "tiempo.h"

#include <avr/interrupt.h>
#include <util/atomic.h>

static volatile uint32_t cuenta;

ISR(TIMER0_COMPA_vect)
{
    ++cuenta;
}

void tiempoEmpezar(void)
{
    // Timer0 en CTC: 16 MHz / 64 / 250 = 1 kHz.
    TCCR0A = (1 << WGM01);
    TCCR0B = (1 << CS01) | (1 << CS00);
    // The timer counts from 0 to 249, which makes 250 steps.
    OCR0A = 249;
    TIMSK0 = (1 << OCIE0A);
    // Timer1 libre a 16 MHz / 8.
    TCCR1A = 0;
    TCCR1B = (1 << CS11);
}

uint32_t milisegundos(void)
{
    uint32_t ahora;
    ATOMIC_BLOCK(ATOMIC_RESTORESTATE)
    {
        ahora = cuenta;
    }
    return ahora;
}
