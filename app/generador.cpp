#include "app/generador.h"

#include "app/obra.h"

namespace tolvo {

Proyecto generarProyecto(const Obra &obra, const QString &carpetaRecursos)
{
    Q_UNUSED(carpetaRecursos);
    Proyecto proyecto;
    proyecto.nombre = obra.nombre;
    return proyecto;
}

QString escenaDePieza(const Obra &obra, const Pieza &pieza, QString *codigo)
{
    Q_UNUSED(obra);
    Q_UNUSED(pieza);
    if (codigo)
        codigo->clear();
    return QString();
}

QString nombreDeNodo(const QString &nombre)
{
    return nombre.isEmpty() ? QStringLiteral("Pieza") : nombre;
}

} // namespace tolvo
