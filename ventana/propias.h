#pragma once

// Carpetas que son del usuario dentro de la carpeta temporal, que comparten
// todos los usuarios de la compu: otro usuario podría dejar ahí un enlace con
// el nombre que usamos, y borrar o escribir a través de él dañaría lo que el
// enlace apunta. Cada sistema tiene su archivo (propias_x11.cpp,
// propias_win32.cpp); este encabezado no usa Qt para que la parte de Windows
// se pueda compilar sola.

#include <string>

namespace tolvo {
namespace propias {

enum class Estado {
    NoEsta, // no hay nada con ese nombre
    Propia, // una carpeta de verdad, no un enlace, que es del usuario
    Ajena,  // un enlace, un archivo o una carpeta de otro usuario
};

// Cómo está la carpeta de esa ruta (en UTF-8). Con cerrar, a una carpeta
// propia le quita los permisos de los demás.
Estado mirar(const std::string &ruta, bool cerrar);

// Crea la carpeta, solo para el usuario; falso si no se pudo (también si ya había algo).
bool crear(const std::string &ruta);

// Aparta para este programa, hasta que termine, el candado de esa ruta (un
// archivo que se crea si no está): falso si lo tiene otro programa que anda
// o si no se puede crear. El sistema lo suelta cuando el programa termina,
// también si lo matan, así que uno que murió no deja nada tomado. Pedir uno
// que ya es de este programa da verdadero.
bool apartar(const std::string &candado);

} // namespace propias
} // namespace tolvo
