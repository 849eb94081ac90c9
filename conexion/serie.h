#pragma once

// El puerto serie tal como lo da el sistema, sin Qt: así la parte de Windows
// (puerto_win32.cpp) se revisa con MinGW sola. puerto.cpp lo envuelve en un
// `PuertoSerie` y arma la lista de puertos con lo que devuelve.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tolvo {
namespace serie {

// Un aparato de la clase de los puertos, como lo anota el sistema.
struct Dispositivo {
    std::wstring nombre;      // "COM3"; vacío si no tiene
    std::wstring descripcion; // el nombre que muestra el sistema
    std::wstring idHardware;  // el primero de sus identificadores de hardware
};

class Nativo {
public:
    virtual ~Nativo() = default;
    // Si no abre, `porque` queda con lo que dijo el sistema.
    virtual bool abrir(const std::wstring &nombre, int baudios, std::wstring *porque) = 0;
    virtual void cerrar() = 0;
    virtual bool abierto() const = 0;
    // Lo que tiene el controlador, hasta `maximo` bytes, sin esperar.
    virtual std::string leer(bool &sirve, std::size_t maximo) = 0;
    virtual bool escribir(const char *datos, std::size_t largo) = 0;
};

// Solo en Windows.
std::unique_ptr<Nativo> nuevoPuerto();
std::vector<Dispositivo> dispositivos();

} // namespace serie
} // namespace tolvo
