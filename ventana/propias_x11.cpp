// Las carpetas propias en Linux (y en cualquier sistema POSIX).

#include "ventana/propias.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvo {
namespace propias {

Estado mirar(const std::string &ruta, bool cerrar)
{
    // Se abre sin seguir enlaces y se mira lo abierto, así lo que se mira es
    // lo mismo que se cierra.
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        struct stat st;
        return ::lstat(ruta.c_str(), &st) == 0 ? Estado::Ajena : Estado::NoEsta;
    }
    struct stat st;
    Estado estado = Estado::Ajena;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()) {
        estado = Estado::Propia;
        if (cerrar && (st.st_mode & 077) != 0 && ::fchmod(fd, st.st_mode & 0700) != 0)
            estado = Estado::Ajena;
    }
    ::close(fd);
    return estado;
}

bool crear(const std::string &ruta)
{
    return ::mkdir(ruta.c_str(), 0700) == 0;
}

} // namespace propias
} // namespace tolvo
