// Las carpetas propias en Windows. Sin Qt a propósito: así se puede revisar
// que compila con MinGW aunque en Linux no se arme el programa de Windows.
// La carpeta temporal de Windows es de cada usuario; lo que se rechaza acá
// son los enlaces (puntos de reanálisis) y lo que no es una carpeta.

#include "ventana/propias.h"

#include "app/rutas_win32.h"

#include <windows.h>

#include <map>
#include <vector>

namespace tolvo {
namespace propias {

namespace {

// Los candados de este programa, abiertos hasta que termine: cerrar uno lo
// soltaría. Al terminar, de la forma que sea, Windows cierra lo abierto.
std::map<std::string, HANDLE> &tomados()
{
    static std::map<std::string, HANDLE> candados;
    return candados;
}

} // namespace

Estado mirar(const std::string &ruta, bool)
{
    const DWORD atributos = GetFileAttributesW(rutaAncha(ruta).data());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return Estado::NoEsta;
    if ((atributos & FILE_ATTRIBUTE_REPARSE_POINT) || !(atributos & FILE_ATTRIBUTE_DIRECTORY))
        return Estado::Ajena;
    return Estado::Propia;
}

bool crear(const std::string &ruta)
{
    return CreateDirectoryW(rutaAncha(ruta).data(), nullptr) != 0;
}

bool apartar(const std::string &candado)
{
    std::map<std::string, HANDLE> &candados = tomados();
    if (candados.count(candado) != 0)
        return true;
    // Sin compartir: mientras esté abierto, nadie más lo abre ni lo borra, y
    // otro programa que lo pida recibe ERROR_SHARING_VIOLATION. Un enlace se
    // abre como enlace, y se rechaza.
    const HANDLE archivo =
        CreateFileW(rutaAncha(candado).data(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (archivo == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION datos;
    if (!GetFileInformationByHandle(archivo, &datos) ||
        (datos.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))) {
        CloseHandle(archivo);
        return false;
    }
    candados.emplace(candado, archivo);
    return true;
}

} // namespace propias
} // namespace tolvo
