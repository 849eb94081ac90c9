#pragma once

// Un disco que se llena: corre algo en un proceso hijo que no puede escribir
// más allá de cierto tamaño en ningún archivo (RLIMIT_FSIZE, con SIGXFSZ
// ignorada, así write() devuelve EFBIG en vez de matar al proceso). Sirve
// también como root, a quien los permisos no frenan.

#include "tests/comun/en_un_hijo.h"

#include <QtGlobal>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Que este proceso no pueda escribir más de tantos bytes en ningún archivo.
// Es para un hijo (enUnHijo, en en_un_hijo.h): el tope no se puede volver a subir.
inline bool ponerDiscoDe(qint64 bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit tope{rlim_t(bytes), rlim_t(bytes)};
    return setrlimit(RLIMIT_FSIZE, &tope) == 0;
}

// 1 si hacer() dio true en el hijo, 0 si dio false, -1 si el hijo no terminó bien.
inline int conDiscoDe(qint64 bytes, const std::function<bool()> &hacer)
{
    return siEnUnHijo([&] { return ponerDiscoDe(bytes); }, hacer);
}
