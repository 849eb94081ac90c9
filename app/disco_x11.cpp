// Los archivos del chico en Linux.

#include "app/disco.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvo {
namespace disco {

namespace {

// strerror_r de glibc da el texto; la de POSIX, un número y el texto en el búfer.
[[maybe_unused]] const char *textoDe(const char *texto, const char *)
{
    return texto;
}

[[maybe_unused]] const char *textoDe(int resultado, const char *bufer)
{
    return resultado == 0 ? bufer : "error desconocido";
}

std::string textoDelError(int numero)
{
    char bufer[256] = {};
    return textoDe(strerror_r(numero, bufer, sizeof bufer), bufer);
}

Falla::Causa causaDe(int numero)
{
    switch (numero) {
    // Un archivo que pasa del tope de tamaño que el sistema le da al
    // programa tampoco entra: para el chico es lo mismo.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Falla::Causa::Lleno;
    case EACCES:
    case EPERM:
    case EROFS:
        return Falla::Causa::SinPermiso;
    case ENOTDIR:
        return Falla::Causa::NoEsCarpeta;
    case EISDIR:
        return Falla::Causa::EsCarpeta;
    case EEXIST:
        return Falla::Causa::YaEsta;
    default:
        return Falla::Causa::Otra;
    }
}

// Anota en *falla (si hay dónde) lo que dice el sistema del error; siempre false.
bool anotar(Falla *falla, int numero, Falla::Causa causa)
{
    if (falla)
        *falla = Falla{causa, textoDelError(numero)};
    return false;
}

bool anotar(Falla *falla, int numero)
{
    return anotar(falla, numero, causaDe(numero));
}

Apertura porError(int error, Falla *falla)
{
    anotar(falla, error);
    return error == EACCES || error == EPERM ? Apertura::SinPermiso : Apertura::NoEsta;
}

bool esCarpeta(const std::string &ruta)
{
    struct stat datos {};
    return ::stat(ruta.c_str(), &datos) == 0 && S_ISDIR(datos.st_mode);
}

} // namespace

Apertura abrirParaLeer(const std::string &ruta, int *descriptor, Falla *falla)
{
    // Primero se mira sin abrir: abrir un dispositivo ya puede hacer algo
    // (un perro guardián arranca al abrirlo).
    struct stat antes {};
    if (::stat(ruta.c_str(), &antes) != 0)
        return porError(errno, falla);
    if (!S_ISREG(antes.st_mode))
        return Apertura::NoEsArchivo;
    // Sin bloquear, por si entre mirar y abrir alguien puso una FIFO en su
    // lugar: la apertura volvería recién cuando otro programa la escriba.
    const int abierto = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (abierto < 0)
        return porError(errno, falla);
    // Queda sin bloquear: a un archivo común no le cambia nada, y uno de
    // /proc que espera (kmsg) da un error en lugar de colgar la lectura.
    struct stat despues {};
    if (::fstat(abierto, &despues) != 0 || !S_ISREG(despues.st_mode)) {
        ::close(abierto);
        return Apertura::NoEsArchivo;
    }
    *descriptor = abierto;
    return Apertura::Abierto;
}

bool crearCarpetas(const std::string &ruta, Falla *falla)
{
    std::string carpeta = ruta;
    while (carpeta.size() > 1 && carpeta.back() == '/')
        carpeta.pop_back();
    if (::mkdir(carpeta.c_str(), 0777) == 0)
        return true;
    int numero = errno;
    // Falta alguna de las de arriba: primero ésas, y después otra vez ésta.
    const std::size_t barra = carpeta.find_last_of('/');
    if (numero == ENOENT && barra != std::string::npos && barra > 0) {
        if (!crearCarpetas(carpeta.substr(0, barra), falla))
            return false;
        if (::mkdir(carpeta.c_str(), 0777) == 0)
            return true;
        numero = errno;
    }
    // Ya había algo: vale si es una carpeta (o un enlace a una, como la
    // carpeta de los juegos que un docente puso en otro disco).
    if (numero == EEXIST)
        return esCarpeta(carpeta) || anotar(falla, numero, Falla::Causa::NoEsCarpeta);
    return anotar(falla, numero);
}

int crearParaEscribir(const std::string &ruta, Falla *falla)
{
    // O_EXCL con O_CREAT no sigue un enlace: si hay uno con ese nombre, falla.
    const int abierto =
        ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (abierto < 0)
        anotar(falla, errno);
    return abierto;
}

bool escribir(int descriptor, const char *datos, std::size_t cuantos, Falla *falla)
{
    // Con el disco casi lleno write() toma una parte; la siguiente vuelta da el error.
    while (cuantos > 0) {
        const ssize_t escritos = ::write(descriptor, datos, cuantos);
        if (escritos < 0 && errno == EINTR)
            continue;
        if (escritos <= 0)
            return anotar(falla, escritos < 0 ? errno : EIO);
        datos += escritos;
        cuantos -= std::size_t(escritos);
    }
    return true;
}

bool aDisco(int descriptor, Falla *falla)
{
    return ::fsync(descriptor) == 0 || anotar(falla, errno);
}

bool cerrar(int descriptor, Falla *falla)
{
    // Después de un error igual queda cerrado: no se vuelve a probar.
    return ::close(descriptor) == 0 || anotar(falla, errno);
}

bool reemplazar(const std::string &desde, const std::string &hacia, Falla *falla)
{
    // rename() cambia la entrada de la carpeta: un enlace que estaba en hacia
    // se va, y lo que apuntaba no se toca.
    return std::rename(desde.c_str(), hacia.c_str()) == 0 || anotar(falla, errno);
}

} // namespace disco
} // namespace tolvo
