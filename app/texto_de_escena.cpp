/*
 * Resources and nodes accumulate in separate strings, so calls may come interleaved and texto()
 * still writes the resources first.
 */
#include "app/texto_de_escena.h"

namespace tolvo {

void TextoDeEscena::recurso(const QString &texto)
{
    recursos += texto;
    sumarPaso();
}

void TextoDeEscena::sumarPaso()
{
    ++pasos;
}

void TextoDeEscena::nodo(const QString &texto)
{
    nodos += texto;
}

QString TextoDeEscena::texto() const
{
    return QStringLiteral("[gd_scene load_steps=%1 format=3]\n\n").arg(pasos) + recursos + nodos;
}

} // namespace tolvo
