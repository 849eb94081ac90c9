// Los archivos del chico en Windows. Sin Qt a propósito: así se puede revisar
// que compila con MinGW aunque en Linux no se arme el programa de Windows.

#include "app/disco.h"

#include "app/rutas_win32.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <vector>

namespace tolvo {
namespace disco {

namespace {

std::string textoDelError(DWORD error)
{
    wchar_t *texto = nullptr;
    const DWORD largo = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t *>(&texto), 0, nullptr);
    std::string utf8;
    if (largo > 0 && texto) {
        const int n =
            WideCharToMultiByte(CP_UTF8, 0, texto, int(largo), nullptr, 0, nullptr, nullptr);
        if (n > 0) {
            utf8.resize(std::size_t(n));
            WideCharToMultiByte(CP_UTF8, 0, texto, int(largo), &utf8[0], n, nullptr, nullptr);
        }
    }
    LocalFree(texto);
    // El texto del sistema termina con un fin de línea; el diagnóstico pone el suyo.
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r' || utf8.back() == ' '))
        utf8.pop_back();
    return utf8.empty() ? "error " + std::to_string(error) : utf8;
}

Falla::Causa causaDe(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Falla::Causa::Lleno;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return Falla::Causa::SinPermiso;
    case ERROR_DIRECTORY:
        return Falla::Causa::NoEsCarpeta;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return Falla::Causa::YaEsta;
    default:
        return Falla::Causa::Otra;
    }
}

// Anota en *falla (si hay dónde) lo que dice el sistema del error; siempre false.
bool anotar(Falla *falla, DWORD error, Falla::Causa causa)
{
    if (falla)
        *falla = Falla{causa, textoDelError(error)};
    return false;
}

bool anotar(Falla *falla, DWORD error)
{
    return anotar(falla, error, causaDe(error));
}

Apertura porError(DWORD error, Falla *falla)
{
    anotar(falla, error);
    return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? Apertura::SinPermiso
                                                                            : Apertura::NoEsta;
}

bool esCarpeta(const std::vector<wchar_t> &ruta)
{
    const DWORD atributos = GetFileAttributesW(ruta.data());
    return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY);
}

HANDLE manijaDe(int descriptor)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

} // namespace

Apertura abrirParaLeer(const std::string &ruta, int *descriptor, Falla *falla)
{
    const std::vector<wchar_t> nombre = rutaAncha(ruta);
    const DWORD atributos = GetFileAttributesW(nombre.data());
    if (atributos == INVALID_FILE_ATTRIBUTES)
        return porError(GetLastError(), falla);
    if (atributos & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return Apertura::NoEsArchivo;
    const HANDLE archivo =
        CreateFileW(nombre.data(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (archivo == INVALID_HANDLE_VALUE)
        return porError(GetLastError(), falla);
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

bool crearCarpetas(const std::string &ruta, Falla *falla)
{
    std::string carpeta = ruta;
    while (carpeta.size() > 1 && (carpeta.back() == '/' || carpeta.back() == '\\'))
        carpeta.pop_back();
    const std::vector<wchar_t> nombre = rutaAncha(carpeta);
    if (esCarpeta(nombre) || CreateDirectoryW(nombre.data(), nullptr))
        return true;
    DWORD error = GetLastError();
    // Falta alguna de las de arriba: primero ésas, y después otra vez ésta.
    // "C:" no tiene de arriba.
    const std::size_t barra = carpeta.find_last_of("/\\");
    if (error == ERROR_PATH_NOT_FOUND && barra != std::string::npos && barra > 0 &&
        carpeta[barra - 1] != ':') {
        if (!crearCarpetas(carpeta.substr(0, barra), falla))
            return false;
        if (CreateDirectoryW(nombre.data(), nullptr))
            return true;
        error = GetLastError();
    }
    if (error == ERROR_ALREADY_EXISTS)
        return esCarpeta(nombre) || anotar(falla, error, Falla::Causa::NoEsCarpeta);
    return anotar(falla, error);
}

int crearParaEscribir(const std::string &ruta, Falla *falla)
{
    // CREATE_NEW nunca abre lo que ya está, tampoco un enlace con ese nombre.
    const HANDLE archivo = CreateFileW(rutaAncha(ruta).data(), GENERIC_WRITE, 0, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (archivo == INVALID_HANDLE_VALUE) {
        anotar(falla, GetLastError());
        return -1;
    }
    const int abierto = _open_osfhandle(reinterpret_cast<intptr_t>(archivo), _O_WRONLY | _O_BINARY);
    if (abierto < 0) {
        anotar(falla, ERROR_TOO_MANY_OPEN_FILES);
        CloseHandle(archivo);
        DeleteFileW(rutaAncha(ruta).data());
    }
    return abierto;
}

bool escribir(int descriptor, const char *datos, std::size_t cuantos, Falla *falla)
{
    const HANDLE archivo = manijaDe(descriptor);
    while (cuantos > 0) {
        const DWORD pedido = cuantos > 1u << 30 ? DWORD(1u << 30) : DWORD(cuantos);
        DWORD escritos = 0;
        if (!WriteFile(archivo, datos, pedido, &escritos, nullptr))
            return anotar(falla, GetLastError());
        if (escritos == 0)
            return anotar(falla, ERROR_DISK_FULL);
        datos += escritos;
        cuantos -= escritos;
    }
    return true;
}

bool aDisco(int descriptor, Falla *falla)
{
    const HANDLE archivo = manijaDe(descriptor);
    if (archivo == INVALID_HANDLE_VALUE)
        return anotar(falla, ERROR_INVALID_HANDLE);
    return FlushFileBuffers(archivo) != 0 || anotar(falla, GetLastError());
}

bool cerrar(int descriptor, Falla *falla)
{
    // _close cierra también la manija del sistema.
    return _close(descriptor) == 0 || anotar(falla, ERROR_INVALID_HANDLE);
}

bool reemplazar(const std::string &desde, const std::string &hacia, Falla *falla)
{
    const std::vector<wchar_t> destino = rutaAncha(hacia);
    if (MoveFileExW(rutaAncha(desde).data(), destino.data(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    const DWORD error = GetLastError();
    // Windows dice "acceso denegado" también cuando en lugar del archivo hay una carpeta.
    if (error == ERROR_ACCESS_DENIED && esCarpeta(destino))
        return anotar(falla, error, Falla::Causa::EsCarpeta);
    return anotar(falla, error);
}

} // namespace disco
} // namespace tolvo
