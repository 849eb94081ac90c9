#pragma once

// Si un archivo sigue siendo el que se escribió: dónde está en el disco
// (volumen y número de archivo), su tamaño y las horas de su último cambio de
// contenido y de datos. Escribirlo de nuevo, cambiarlo, borrarlo y poner
// otro (o un enlace) con su nombre le cambian la huella. Cada sistema tiene su
// archivo (huellas_x11.cpp, huellas_win32.cpp); este encabezado no usa Qt
// para que la parte de Windows se pueda compilar sola.

#include <cstdint>
#include <string>

namespace tolvo {
namespace huellas {

struct Huella {
    std::uint64_t volumen = 0;
    std::uint64_t numero = 0;
    std::int64_t tamano = -1;   // -1: no hay huella
    std::int64_t contenido = 0; // hora del último cambio de contenido, en ns
    std::int64_t datos = 0;     // hora del último cambio de cualquier dato, en ns

    bool valida() const { return tamano >= 0; }
    // Si las dos huellas son del mismo archivo del disco, haya cambiado o no.
    bool mismoArchivo(const Huella &otra) const
    {
        return valida() && otra.valida() && volumen == otra.volumen && numero == otra.numero;
    }
    bool operator==(const Huella &otra) const
    {
        return volumen == otra.volumen && numero == otra.numero && tamano == otra.tamano &&
               contenido == otra.contenido && datos == otra.datos;
    }
    bool operator!=(const Huella &otra) const { return !(*this == otra); }
};

// La huella del archivo común de la ruta (en UTF-8), sin seguir un enlace:
// un enlace, una carpeta o algo que no está no tienen huella.
Huella deLaRuta(const std::string &ruta);

// La huella del archivo al que lleva la ruta, siguiendo los enlaces.
Huella deLoQueApunta(const std::string &ruta);

// La huella del archivo común abierto en el descriptor de C.
Huella delDescriptor(int descriptor);

} // namespace huellas
} // namespace tolvo
