#pragma once

// Las señales con que el sistema le pide al programa que termine: SIGTERM
// (se cierra la sesión, se apaga la compu), SIGINT (Ctrl+C en la terminal) y
// SIGHUP (se cerró la terminal). Adentro de un manejador de señales casi nada
// se puede hacer sin riesgo: solo se anota el número de la señal en un
// descriptor, que el bucle de eventos lee después (fin_por_senal.h). Cada
// sistema tiene su archivo (senales_x11.cpp, senales_win32.cpp); este
// encabezado no usa Qt para que la parte de Windows se pueda compilar sola.

namespace tolvo {
namespace senales {

// Toma las tres señales, salvo las que el programa recibió ignoradas (lo
// arrancaron con nohup, o en segundo plano): esas siguen ignoradas. Devuelve
// el descriptor donde se anota cada una que llega, o -1 si no hay cómo.
int escuchar();

// La última señal anotada desde la lectura anterior, o 0 si no llegó ninguna.
int leer();

// Las deja como estaban antes de escuchar: la próxima hace lo de siempre.
void soltar();

} // namespace senales
} // namespace tolvo
