#pragma once

// Las tablas que vienen con el programa, cargadas para las pruebas: el
// traductor una vez para toda la prueba, y un explicador atado al traductor
// que cada prueba elija.

#include "godot/explicador.h"
#include "godot/traductor.h"

#include <QtGlobal>

inline const tolvo::Traductor &tablaIncluida()
{
    static const tolvo::Traductor traductor = [] {
        tolvo::Traductor t;
        if (!t.cargarIncluida())
            qFatal("no se pudo cargar la tabla incluida");
        return t;
    }();
    return traductor;
}

inline tolvo::Explicador explicadorIncluido(const tolvo::Traductor *traductor = nullptr)
{
    tolvo::Explicador explicador(traductor);
    if (!explicador.cargarIncluida())
        qFatal("no se pudo cargar la tabla de errores incluida");
    return explicador;
}
