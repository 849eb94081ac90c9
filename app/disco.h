#pragma once

// Lo que Tolvo le pide al sistema para leer y guardar los archivos del
// chico sin quedarse colgado ni escribir donde no debe: abrir sólo archivos
// comunes (una FIFO o un dispositivo, también detrás de un enlace, dejarían
// al programa esperando o leyendo sin fin), mandar lo escrito al disco y
// poner un archivo nuevo en lugar de otro sin seguir un enlace. Cada sistema
// tiene su archivo (disco_x11.cpp, disco_win32.cpp); este encabezado no usa
// Qt para que la parte de Windows se pueda compilar sola.

#include <string>

namespace tolvo {
namespace disco {

enum class Apertura {
    Abierto,
    NoEsta,      // no hay nada con ese nombre, o el camino no lleva a ningún lado
    SinPermiso,  // está, pero el sistema no deja leerlo
    NoEsArchivo, // una carpeta, una FIFO, un dispositivo…
};

// Abre para leer el archivo de la ruta (en UTF-8) sólo si es un archivo
// común, sin esperar nunca a otro programa. Con Abierto, en *descriptor
// queda un descriptor de C que el que llama tiene que cerrar.
Apertura abrirParaLeer(const std::string &ruta, int *descriptor);

// Lo escrito en el descriptor queda en el disco (no sólo en la memoria del sistema).
bool aDisco(int descriptor);

// Pone el archivo desde en el lugar de hacia, de una vez: lo que había en
// hacia (también un enlace, que no se sigue) queda reemplazado.
bool reemplazar(const std::string &desde, const std::string &hacia);

} // namespace disco
} // namespace tolvo
