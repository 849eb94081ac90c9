#include "godot/escritor.h"

#include "app/generador.h"
#include "godot/traductor.h"

namespace tolvo {

QString configuracionDelProyecto(const Proyecto &proyecto)
{
    Q_UNUSED(proyecto);
    return QString();
}

bool escribirProyecto(const Proyecto &proyecto, const QString &carpeta, const Traductor *traductor,
                      const QString &carpetaRecursos)
{
    Q_UNUSED(proyecto);
    Q_UNUSED(carpeta);
    Q_UNUSED(traductor);
    Q_UNUSED(carpetaRecursos);
    return false;
}

} // namespace tolvo
