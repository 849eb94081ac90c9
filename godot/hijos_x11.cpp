// El motor muere con el programa en Linux: lo pide el hijo mismo al nacer,
// con PR_SET_PDEATHSIG. En otros sistemas POSIX no hace nada.

#include "godot/hijos.h"

#include <csignal>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace tolvo {
namespace hijos {

void morirConElPadre(long long padre)
{
#ifdef __linux__
    // SIGKILL: el motor no tiene nada que guardar. La señal llega cuando
    // termina el hilo que lo arrancó, el de la ventana, que es el último en
    // terminar.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Si el programa murió antes del prctl, ya nadie mandaría la señal.
    if (static_cast<long long>(::getppid()) != padre)
        ::_exit(127);
#else
    (void)padre;
#endif
}

bool atar(long long)
{
    return true;
}

} // namespace hijos
} // namespace tolvo
