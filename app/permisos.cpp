/*
 * Fixes the grade at construction; a piece then counts as code-only just when it exists, has
 * non-empty code and the grade exceeds 4.
 */
#include "app/permisos.h"

#include "app/obra.h"

#include <QtGlobal>

namespace tolvo {

Permisos::Permisos(int grado, bool dejarEditarCodigo)
    : suGrado(qBound(1, grado, 6)), dejar(dejarEditarCodigo)
{}

bool Permisos::soloCodigo(const Pieza *pieza) const
{
    return pieza && !pieza->codigo.isEmpty() && suGrado > 4;
}

QString enMayusculas(const QString &texto, bool mayusculas)
{
    return mayusculas ? texto.toUpper() : texto;
}

} // namespace tolvo
