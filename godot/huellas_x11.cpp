// Las huellas de los archivos en Linux: lo que da stat().

#include "godot/huellas.h"

#include <sys/stat.h>

namespace tolvo {
namespace huellas {

namespace {

std::int64_t nanosegundos(const struct timespec &t)
{
    // 2 s and 5 ns give 2000000005; widening first keeps the product in 64 bits.
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Huella de(const struct stat &st)
{
    // Leaves tamano at -1, so valida() is false; a link seen through lstat also ends here.
    if (!S_ISREG(st.st_mode))
        return Huella();
    Huella h;
    h.volumen = std::uint64_t(st.st_dev);
    h.numero = std::uint64_t(st.st_ino);
    h.tamano = std::int64_t(st.st_size);
    h.contenido = nanosegundos(st.st_mtim);
    // ctime moves even when mtime is set back by hand.
    h.datos = nanosegundos(st.st_ctim);

    return h;
}

} // namespace

Huella deLaRuta(const std::string &ruta)
{
    struct stat st {};
    return ::lstat(ruta.c_str(), &st) == 0 ? de(st) : Huella();
}

Huella deLoQueApunta(const std::string &ruta)
{
    struct stat st {};
    return ::stat(ruta.c_str(), &st) == 0 ? de(st) : Huella();
}

Huella delDescriptor(int descriptor)
{
    struct stat st {};
    // Describes the open file, even if its path now names another.
    return ::fstat(descriptor, &st) == 0 ? de(st) : Huella();
}

} // namespace huellas
} // namespace tolvo
