// Las huellas de los archivos en Windows. Sin Qt a propósito: así se puede
// revisar que compila con MinGW aunque en Linux no se arme el programa de
// Windows.

#include "godot/huellas.h"

#include "app/rutas_win32.h"

#include <windows.h>

#include <io.h>

#include <vector>

namespace tolvo {
namespace huellas {

namespace {

// Las horas de Windows cuentan de a 100 ns.
std::int64_t nanosegundos(LARGE_INTEGER t)
{
    return std::int64_t(t.QuadPart) * 100;
}

Huella de(HANDLE archivo)
{
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basica{};
    if (GetFileType(archivo) != FILE_TYPE_DISK || !GetFileInformationByHandle(archivo, &info) ||
        !GetFileInformationByHandleEx(archivo, FileBasicInfo, &basica, sizeof basica))
        return Huella();
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        return Huella();
    Huella h;
    h.volumen = info.dwVolumeSerialNumber;
    h.numero = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    h.tamano = (std::int64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    h.contenido = nanosegundos(basica.LastWriteTime);
    h.datos = nanosegundos(basica.ChangeTime);
    return h;
}

Huella abierta(const std::string &ruta, DWORD marcas)
{
    const std::vector<wchar_t> nombre = rutaAncha(ruta);
    // Sin pedir lectura: basta con mirar sus datos, y no estorba a quien lo tiene abierto.
    const HANDLE archivo = CreateFileW(nombre.data(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, marcas, nullptr);
    if (archivo == INVALID_HANDLE_VALUE)
        return Huella();
    const Huella h = de(archivo);
    CloseHandle(archivo);
    return h;
}

} // namespace

Huella deLaRuta(const std::string &ruta)
{
    return abierta(ruta, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT);
}

Huella deLoQueApunta(const std::string &ruta)
{
    return abierta(ruta, FILE_FLAG_BACKUP_SEMANTICS);
}

Huella delDescriptor(int descriptor)
{
    const intptr_t archivo = _get_osfhandle(descriptor);
    return archivo == -1 ? Huella() : de(reinterpret_cast<HANDLE>(archivo));
}

} // namespace huellas
} // namespace tolvo
