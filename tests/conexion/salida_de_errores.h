#pragma once

// Lo que se escribe en la salida de errores mientras corre una función: así
// las pruebas ven las líneas de diagnóstico.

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
    const int antes = dup(2);
    dup2(archivo.handle(), 2);
    hacer();
    std::fflush(stderr);
    dup2(antes, 2);
    close(antes);
    archivo.seek(0);
    return archivo.readAll();
}
