#pragma once

// Bloques para armar pilas en las pruebas y los programas que miden el
// lienzo, y sus cuentas.

#include "app/bloques.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace banco {

// Un bloque nuevo, con su cuerpo.
inline tolvo::Bloque b(const char *id, const QList<tolvo::Bloque> &cuerpo = {})
{
    tolvo::Bloque bloque = tolvo::bloqueNuevo(QString::fromUtf8(id));
    bloque.cuerpo = cuerpo;
    return bloque;
}

// Los ids de la lista y de sus cuerpos, en preorden.
inline QStringList ids(const QList<tolvo::Bloque> &bloques)
{
    QStringList lista;
    tolvo::recorrer(bloques, [&](const tolvo::Bloque &bloque) { lista << bloque.id; });
    return lista;
}

inline int contar(const QList<tolvo::Bloque> &bloques)
{
    return int(ids(bloques).size());
}

} // namespace banco
