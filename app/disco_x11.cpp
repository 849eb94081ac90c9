// Los archivos del chico en Linux.

#include "app/disco.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvo {
namespace disco {

namespace {

Apertura porError(int error)
{
    return error == EACCES || error == EPERM ? Apertura::SinPermiso : Apertura::NoEsta;
}

} // namespace

Apertura abrirParaLeer(const std::string &ruta, int *descriptor)
{
    // Primero se mira sin abrir: abrir un dispositivo ya puede hacer algo
    // (un perro guardián arranca al abrirlo).
    struct stat antes {};
    if (::stat(ruta.c_str(), &antes) != 0)
        return porError(errno);
    if (!S_ISREG(antes.st_mode))
        return Apertura::NoEsArchivo;
    // Sin bloquear, por si entre mirar y abrir alguien puso una FIFO en su
    // lugar: la apertura volvería recién cuando otro programa la escriba.
    const int abierto = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (abierto < 0)
        return porError(errno);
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

bool aDisco(int descriptor)
{
    return ::fsync(descriptor) == 0;
}

bool reemplazar(const std::string &desde, const std::string &hacia)
{
    // rename() cambia la entrada de la carpeta: un enlace que estaba en hacia
    // se va, y lo que apuntaba no se toca.
    return std::rename(desde.c_str(), hacia.c_str()) == 0;
}

} // namespace disco
} // namespace tolvo
