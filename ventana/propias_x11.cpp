// Las carpetas propias en Linux (y en cualquier sistema POSIX).

#include "ventana/propias.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

namespace tolvo {
namespace propias {

namespace {

// Los candados de este programa, abiertos hasta que termine: cerrar uno lo
// soltaría. Al terminar, de la forma que sea, los suelta el sistema.
std::map<std::string, int> &tomados()
{
    static std::map<std::string, int> candados;
    return candados;
}

// Si lo abierto sigue siendo el archivo de esa ruta: un limpiador de la
// carpeta temporal pudo borrarlo, y otro programa crear uno nuevo con el
// mismo nombre, que ya no es nuestro.
bool sigueAhi(int fd, const std::string &ruta)
{
    struct stat abierto;
    struct stat nombrado;
    return ::fstat(fd, &abierto) == 0 && ::lstat(ruta.c_str(), &nombrado) == 0 &&
           abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino;
}

} // namespace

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

bool apartar(const std::string &candado)
{
    std::map<std::string, int> &candados = tomados();
    const auto hallado = candados.find(candado);
    if (hallado != candados.end()) {
        if (sigueAhi(hallado->second, candado))
            return true;
        ::close(hallado->second);
        candados.erase(hallado);
    }
    // Sin seguir enlaces, y que no lo herede el motor: si lo heredara, el
    // candado seguiría tomado mientras ande un motor huérfano.
    const int fd =
        ::open(candado.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // flock no espera: si otro programa que anda lo tiene, falla enseguida.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    candados.emplace(candado, fd);
    return true;
}

} // namespace propias
} // namespace tolvo
