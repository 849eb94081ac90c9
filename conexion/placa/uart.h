// La línea serie con la computadora, a 115200 baudios, con colas de entrada y
// salida atendidas por interrupciones: medir un sensor no hace perder bytes.
#pragma once

#include <stdint.h>

void uartEmpezar(void);
// El próximo byte recibido, o -1 si no hay.
int16_t uartLeer(void);
// Encola un byte; si la cola está llena espera a que salga uno.
void uartEscribir(uint8_t byte);
void uartTexto(const char *texto);
// Espera a que salga todo lo encolado.
void uartVaciar(void);
