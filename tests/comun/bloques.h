#pragma once

// Bloques y pilas para armar guiones en las pruebas.

#include "app/bloques.h"

#include <QList>
#include <QStringList>

// Un bloque tal cual: con esos valores (ninguno si no se dan) y ese cuerpo,
// aunque su definición diga otra cosa o no exista.
inline tolvo::Bloque bloque(const char *id, const QStringList &valores = {},
                            const QList<tolvo::Bloque> &cuerpo = {})
{
    return tolvo::Bloque{QString::fromUtf8(id), valores, cuerpo};
}

// Un bloque como lo pone la paleta: los valores por defecto de su definición,
// o los dados, y ese cuerpo.
inline tolvo::Bloque nuevo(const char *id, const QStringList &valores = {},
                           const QList<tolvo::Bloque> &cuerpo = {})
{
    tolvo::Bloque b = tolvo::bloqueNuevo(QString::fromUtf8(id));
    if (!valores.isEmpty())
        b.valores = valores;
    b.cuerpo = cuerpo;
    return b;
}

// Una pila en el lugar donde el lienzo pone la primera.
inline tolvo::Pila pila(const QList<tolvo::Bloque> &bloques)
{
    return tolvo::Pila{16, 16, bloques};
}
