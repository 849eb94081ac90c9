/*
 * Moves serial bytes through two ring queues: the receive interrupt fills one and uartLeer empties
 * it, while uartEscribir fills the other and the register-empty interrupt drains it. Each index is
 * one byte with a single writer, so the main code works without locks. Global interrupts must be
 * on, or a wait on the output queue won't end.
 */
#include "uart.h"

#include <avr/interrupt.h>
#include <avr/io.h>

// El ATmega2560 nombra a su primera USART con un cero.
#if defined(USART0_RX_vect)
#define VECTOR_RECIBIDO USART0_RX_vect
#define VECTOR_LIBRE USART0_UDRE_vect
#else
#define VECTOR_RECIBIDO USART_RX_vect
#define VECTOR_LIBRE USART_UDRE_vect
#endif

// Equal indices mean empty, so a queue holds at most 127 bytes; the mask wraps 127 + 1 back to 0.
#define LARGO_COLA 128 // potencia de dos

static volatile uint8_t entrada[LARGO_COLA];
static volatile uint8_t entradaPrimero, entradaUltimo;
static volatile uint8_t salida[LARGO_COLA];
static volatile uint8_t salidaPrimero, salidaUltimo;

ISR(VECTOR_RECIBIDO)
{
    const uint8_t byte = UDR0;
    const uint8_t siguiente = (uint8_t)((entradaUltimo + 1) & (LARGO_COLA - 1));
    if (siguiente != entradaPrimero) { // con la cola llena el byte se pierde
        entrada[entradaUltimo] = byte;
        entradaUltimo = siguiente;
    }
}

ISR(VECTOR_LIBRE)
{
    if (salidaPrimero == salidaUltimo) {
        // With nothing to send, this interrupt would fire again at once; uartEscribir turns it
        // back on.
        UCSR0B &= (uint8_t) ~(1 << UDRIE0);
        return;
    }
    UDR0 = salida[salidaPrimero];
    salidaPrimero = (uint8_t)((salidaPrimero + 1) & (LARGO_COLA - 1));
}

void uartEmpezar(void)
{
    // Doble velocidad: 16 MHz / 8 / (16 + 1) = 117647 baudios, un 2 % arriba de
    // 115200, lo mismo que usan las placas Arduino.
    UCSR0A = (1 << U2X0);
    UBRR0H = 0;
    UBRR0L = 16;
    UCSR0C = (1 << UCSZ01) | (1 << UCSZ00);
    UCSR0B = (1 << RXEN0) | (1 << TXEN0) | (1 << RXCIE0);
}

int16_t uartLeer(void)
{
    if (entradaPrimero == entradaUltimo)
        return -1;
    const uint8_t byte = entrada[entradaPrimero];
    entradaPrimero = (uint8_t)((entradaPrimero + 1) & (LARGO_COLA - 1));
    return byte;
}

void uartEscribir(uint8_t byte)
{
    const uint8_t siguiente = (uint8_t)((salidaUltimo + 1) & (LARGO_COLA - 1));
    while (siguiente == salidaPrimero) {
    }
    // The byte goes in before the index moves, so the interrupt can't send a slot not yet written.
    salida[salidaUltimo] = byte;
    salidaUltimo = siguiente;
    UCSR0B |= (1 << UDRIE0);
}

void uartTexto(const char *texto)
{
    while (*texto)
        uartEscribir((uint8_t)*texto++);
}

void uartVaciar(void)
{
    while (salidaPrimero != salidaUltimo) {
    }
}
