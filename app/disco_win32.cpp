// Los archivos del chico en Windows. Sin Qt a propósito: así se puede revisar
// que compila con MinGW aunque en Linux no se arme el programa de Windows.

#include "app/disco.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <vector>

namespace tolvo {
namespace disco {

namespace {

std::vector<wchar_t> ancho(const std::string &ruta)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, ruta.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> texto(n > 0 ? n : 1, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, ruta.c_str(), -1, texto.data(), n);
    return texto;
}

Apertura porError(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? Apertura::SinPermiso
                                                                            : Apertura::NoEsta;
}

} // namespace

Apertura abrirParaLeer(const std::string &ruta, int *descriptor)
{
    const std::vector<wchar_t> nombre = ancho(ruta);
    const DWORD atributos = GetFileAttributesW(nombre.data());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return porError(GetLastError());
    if (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return Apertura::NoEsArchivo;
    const HANDLE archivo =
        CreateFileW(nombre.data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (archivo == INVALID_HANDLE_VALUE)
        return porError(GetLastError());
    // "con", "nul" o un caño con nombre abren algo que no es un archivo del disco.
    if (GetFileType(archivo) != FILE_TYPE_DISK) {
        CloseHandle(archivo);
        return Apertura::NoEsArchivo;
    }
    const int abierto = _open_osfhandle(reinterpret_cast<intptr_t>(archivo), _O_RDONLY | _O_BINARY);
    if (abierto < 0) {
        CloseHandle(archivo);
        return Apertura::NoEsta;
    }
    *descriptor = abierto;
    return Apertura::Abierto;
}

bool aDisco(int descriptor)
{
    const intptr_t archivo = _get_osfhandle(descriptor);
    return archivo != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(archivo)) != 0;
}

bool reemplazar(const std::string &desde, const std::string &hacia)
{
    return MoveFileExW(ancho(desde).data(), ancho(hacia).data(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

} // namespace disco
} // namespace tolvo
