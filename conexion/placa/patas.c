/*
 * Translates pin names into indexes of `patas` and works the port registers through that table.
 * The functions that touch a pin don't check the index, so SIN_PATA must be filtered out before
 * calling them. Analog pins follow the digital ones in the table, so they can also be used as
 * digital pins.
 */
#include "patas.h"

#include <avr/io.h>

typedef struct {
    volatile uint8_t *pin; // PINx; DDRx y PORTx le siguen en la memoria
    uint8_t mascara;
} Pata;

#define P(letra, bit)                                                                              \
    {                                                                                              \
        &PIN##letra, (uint8_t)(1 << (bit))                                                         \
    }

#if defined(__AVR_ATmega2560__)
// The position is the Arduino number: entry 13 is port B bit 7, and entry 54, A0, is port F bit 0.
static const Pata patas[PATAS] = {
    P(E, 0), P(E, 1), P(E, 4), P(E, 5), P(G, 5), P(E, 3), P(H, 3), P(H, 4), P(H, 5), P(H, 6),
    P(B, 4), P(B, 5), P(B, 6), P(B, 7), P(J, 1), P(J, 0), P(H, 1), P(H, 0), P(D, 3), P(D, 2),
    P(D, 1), P(D, 0), P(A, 0), P(A, 1), P(A, 2), P(A, 3), P(A, 4), P(A, 5), P(A, 6), P(A, 7),
    P(C, 7), P(C, 6), P(C, 5), P(C, 4), P(C, 3), P(C, 2), P(C, 1), P(C, 0), P(D, 7), P(G, 2),
    P(G, 1), P(G, 0), P(L, 7), P(L, 6), P(L, 5), P(L, 4), P(L, 3), P(L, 2), P(L, 1), P(L, 0),
    P(B, 3), P(B, 2), P(B, 1), P(B, 0), P(F, 0), P(F, 1), P(F, 2), P(F, 3), P(F, 4), P(F, 5),
    P(F, 6), P(F, 7), P(K, 0), P(K, 1), P(K, 2), P(K, 3), P(K, 4), P(K, 5), P(K, 6), P(K, 7),
};
#else
// Here entry 13 is port B bit 5, and A0 is entry 14, port C bit 0.
static const Pata patas[PATAS] = {
    P(D, 0), P(D, 1), P(D, 2), P(D, 3), P(D, 4), P(D, 5), P(D, 6), P(D, 7), P(B, 0), P(B, 1),
    P(B, 2), P(B, 3), P(B, 4), P(B, 5), P(C, 0), P(C, 1), P(C, 2), P(C, 3), P(C, 4), P(C, 5),
};
#endif

// Un número decimal entre inicio y fin; -1 si no lo es o es muy grande.
static int16_t numero(const char *inicio, const char *fin)
{
    // At most three digits keeps `n` within 999, so it can't overflow.
    if (inicio == fin || fin - inicio > 3)
        return -1;
    int16_t n = 0;
    for (const char *c = inicio; c != fin; ++c) {
        if (*c < '0' || *c > '9')
            return -1;
        n = (int16_t)(n * 10 + (*c - '0'));
    }
    return n;
}

uint8_t pataDeNombre(const char *inicio, const char *fin)
{
    // With 14 digital and 6 analog pins, "A5" gives 14 + 5 = 19, while "A6" and a lone "A" give
    // SIN_PATA.
    if (inicio != fin && *inicio == 'A') {
        const int16_t n = numero(inicio + 1, fin);
        return n >= 0 && n < PATAS_ANALOGICAS ? (uint8_t)(PATAS_DIGITALES + n) : SIN_PATA;
    }
    const int16_t n = numero(inicio, fin);
    return n >= 2 && n < PATAS_DIGITALES ? (uint8_t)n : SIN_PATA;
}

uint8_t esAnalogica(uint8_t pata)
{
    return pata >= PATAS_DIGITALES && pata < PATAS;
}

void pataEntrada(uint8_t pata, uint8_t conPullUp)
{
    const Pata *p = &patas[pata];
    // `pin[1]` is DDRx, where 0 means input; `pin[2]` is PORTx, which on an input switches the
    // pull-up.
    p->pin[1] &= (uint8_t)~p->mascara;
    if (conPullUp)
        p->pin[2] |= p->mascara;
    else
        p->pin[2] &= (uint8_t)~p->mascara;
}

void pataPoner(uint8_t pata, uint8_t nivel)
{
    const Pata *p = &patas[pata];
    if (nivel)
        p->pin[2] |= p->mascara;
    else
        p->pin[2] &= (uint8_t)~p->mascara;
}

void pataSalida(uint8_t pata, uint8_t nivel)
{
    // The level goes first, so the pin doesn't briefly drive the old PORTx value when it becomes
    // an output.
    pataPoner(pata, nivel);
    patas[pata].pin[1] |= patas[pata].mascara;
}

uint8_t pataLeer(uint8_t pata)
{
    return (*patas[pata].pin & patas[pata].mascara) != 0;
}

uint16_t pataAnalogica(uint8_t pata)
{
    const uint8_t canal = (uint8_t)(pata - PATAS_DIGITALES);
    // Referencia AVcc; el conversor a 16 MHz / 128 = 125 kHz.
    ADMUX = (uint8_t)((1 << REFS0) | (canal & 7));
#if defined(MUX5)
    // ADMUX takes the low three bits; MUX5 picks the upper eight channels and must be cleared
    // again for the lower ones.
    if (canal >= 8)
        ADCSRB |= (1 << MUX5);
    else
        ADCSRB &= (uint8_t) ~(1 << MUX5);
#endif
    ADCSRA = (1 << ADEN) | (1 << ADSC) | (1 << ADPS2) | (1 << ADPS1) | (1 << ADPS0);
    // The hardware clears ADSC when the conversion ends, so the caller waits here until `ADC`
    // holds the result.
    while (ADCSRA & (1 << ADSC)) {
    }
    return ADC;
}
