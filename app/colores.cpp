/*
 * Converts colours to and from text through Qt, writing black for an invalid colour.
 */
#include "app/colores.h"

namespace tolvo {

QColor colorDeTexto(const QString &texto)
{
    return QColor::fromString(texto);
}

QString textoDeColor(const QColor &color)
{
    if (!color.isValid())
        return QStringLiteral("#000000");
    return color.name(QColor::HexRgb);
}

} // namespace tolvo
