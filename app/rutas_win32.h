#pragma once

// Las rutas para las llamadas de Windows, que las toman en UTF-16. Sin Qt a
// propósito, como los archivos _win32.cpp que la usan: así se puede revisar
// que compilan con MinGW aunque en Linux no se arme el programa de Windows.

#include <windows.h>

#include <string>
#include <vector>

namespace tolvo {

// La ruta en UTF-8 pasada a UTF-16, terminada en cero; vacía si no se pudo.
inline std::vector<wchar_t> rutaAncha(const std::string &ruta)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, ruta.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> texto(n > 0 ? n : 1, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, ruta.c_str(), -1, texto.data(), n);
    return texto;
}

} // namespace tolvo
