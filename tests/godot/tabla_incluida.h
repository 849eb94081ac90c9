#pragma once

// El traductor con la tabla incluida, cargado una vez para toda la prueba.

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
