#pragma once

// Lo que Tolvo le pide al sistema para leer y guardar los archivos del
// chico sin quedarse colgado ni escribir donde no debe: abrir sólo archivos
// comunes (una FIFO o un dispositivo, también detrás de un enlace, dejarían
// al programa esperando o leyendo sin fin), crear carpetas, escribir un
// archivo nuevo hasta el disco y ponerlo en lugar de otro sin seguir un
// enlace. Cada pedido que falla dice por qué, leído del sistema en el mismo
// paso que falló. Cada sistema tiene su archivo (disco_x11.cpp,
// disco_win32.cpp); este encabezado no usa Qt para que la parte de Windows se
// pueda compilar sola.

#include <cstddef>
#include <string>

namespace tolvo {
namespace disco {

// Por qué el sistema no hizo lo pedido: la causa decide qué se le dice al
// chico; el texto es el del sistema (en UTF-8), para el diagnóstico.
struct Falla {
    enum class Causa {
        Otra,
        Lleno,       // no hay más lugar (también la cuota o el tope de tamaño de un archivo)
        SinPermiso,  // la carpeta, el archivo o el disco no dejan (un disco de sólo lectura)
        NoEsCarpeta, // en el camino, o donde va la carpeta, hay algo que no es una carpeta
        EsCarpeta,   // donde va el archivo hay una carpeta
        YaEsta,      // ya hay algo con ese nombre
    };
    Causa causa = Causa::Otra;
    std::string texto;
};

enum class Apertura {
    Abierto,
    NoEsta,      // no hay nada con ese nombre, o el camino no lleva a ningún lado
    SinPermiso,  // está, pero el sistema no deja leerlo
    NoEsArchivo, // una carpeta, una FIFO, un dispositivo…
};

// Abre para leer el archivo de la ruta (en UTF-8) sólo si es un archivo
// común, sin esperar nunca a otro programa. Con Abierto, en *descriptor
// queda un descriptor de C que el que llama tiene que cerrar; si no, y hay
// dónde, en *falla queda lo que dijo el sistema.
Apertura abrirParaLeer(const std::string &ruta, int *descriptor, Falla *falla = nullptr);

// Crea la carpeta con las que le faltan en el camino; true también si ya
// era una carpeta.
bool crearCarpetas(const std::string &ruta, Falla *falla);

// Crea un archivo nuevo, vacío, para escribir: nunca abre uno que ya está
// ni sigue un enlace que tenga ese nombre. El descriptor, que el que llama
// cierra con cerrar(), o -1.
int crearParaEscribir(const std::string &ruta, Falla *falla);

// Escribe todos los bytes; false si el sistema no los tomó todos.
bool escribir(int descriptor, const char *datos, std::size_t cuantos, Falla *falla);

// Lo escrito en el descriptor queda en el disco (no sólo en la memoria del sistema).
bool aDisco(int descriptor, Falla *falla);

// Cierra el descriptor (siempre queda cerrado); false si el sistema avisó
// al cerrar que algo de lo escrito no llegó.
bool cerrar(int descriptor, Falla *falla);

// Pone el archivo desde en el lugar de hacia, de una vez: lo que había en
// hacia (también un enlace, que no se sigue) queda reemplazado.
bool reemplazar(const std::string &desde, const std::string &hacia, Falla *falla);

} // namespace disco
} // namespace tolvo
