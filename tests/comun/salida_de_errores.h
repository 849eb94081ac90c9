#pragma once

// Lo que se escribe en la salida de errores mientras corre algo: ahí van los
// diagnósticos (app/diagnostico.h). También lo de un proceso hijo que se
// arranca en el medio, que hereda la salida.

#include <QByteArray>
#include <QTemporaryFile>

#include <cstdio>
#include <functional>
#include <unistd.h>

inline QByteArray salidaDeErrores(const std::function<void()> &hacer)
{
    QTemporaryFile archivo;
    if (!archivo.open())
        return {};
    std::fflush(stderr);
    const int antes = dup(STDERR_FILENO);
    dup2(archivo.handle(), STDERR_FILENO);
    hacer();
    std::fflush(stderr);
    dup2(antes, STDERR_FILENO);
    close(antes);
    archivo.seek(0);
    return archivo.readAll();
}
