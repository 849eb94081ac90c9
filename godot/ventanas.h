#pragma once

// La ventana nativa del juego que abre el motor: encontrarla por el proceso
// que la creó, meterla en una superficie de la ventana principal, titularla y
// ubicarla. Cada sistema tiene su propio archivo (ventanas_x11.cpp,
// ventanas_win32.cpp); este encabezado no usa Qt para que la parte de Windows
// se pueda compilar sola.

#include <cstdint>
#include <string>

namespace tolvo {
namespace ventanas {

// Una ventana del sistema (un HWND, o una ventana de X) por su identificador;
// 0 es ninguna. No se llama Ventana: ese nombre es el de la ventana principal.
using Nativa = std::uintptr_t;

// La primera ventana visible del proceso entre las que están adentro de la
// superficie, a cualquier profundidad; 0 si no hay.
Nativa buscarAdentro(Nativa superficie, std::int64_t proceso);
// La primera ventana visible del proceso entre las de arriba del todo; 0 si no hay.
Nativa buscarSuelta(std::int64_t proceso);

Nativa padre(Nativa ventana);

// Le saca el marco y los botones de ventana suelta y la hace hija de la superficie.
void meter(Nativa ventana, Nativa superficie);

void titular(Nativa ventana, const std::string &tituloUtf8);

// El tamaño del área de adentro de la ventana, en píxeles físicos.
bool tamano(Nativa ventana, int *ancho, int *alto);

// Mueve y agranda la ventana (relativo a su padre) y le pide que se vuelva a pintar.
void ubicar(Nativa ventana, int x, int y, int ancho, int alto);

} // namespace ventanas
} // namespace tolvo
