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

} // namespace propias
} // namespace tolvo
