// Las carpetas propias en Windows. Sin Qt a propósito: así se puede revisar
// que compila con MinGW aunque en Linux no se arme el programa de Windows.
// La carpeta temporal de Windows es de cada usuario; lo que se rechaza acá
// son los enlaces (puntos de reanálisis) y lo que no es una carpeta.

#include "ventana/propias.h"

#include <windows.h>

#include <vector>

namespace tolvo {
namespace propias {

namespace {

std::vector<wchar_t> ancho(const std::string &ruta)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, ruta.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> texto(n > 0 ? n : 1, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, ruta.c_str(), -1, texto.data(), n);
    return texto;
}

} // namespace

Estado mirar(const std::string &ruta, bool)
{
    const DWORD atributos = GetFileAttributesW(ancho(ruta).data());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return Estado::NoEsta;
    if ((atributos & FILE_ATTRIBUTE_REPARSE_POINT) || !(atributos & FILE_ATTRIBUTE_DIRECTORY))
        return Estado::Ajena;
    return Estado::Propia;
}

bool crear(const std::string &ruta)
{
    return CreateDirectoryW(ancho(ruta).data(), nullptr) != 0;
}

} // namespace propias
} // namespace tolvo
