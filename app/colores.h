#pragma once

// Cómo se escribe un color como texto y cómo se lee de vuelta. El archivo del
// juego y el código de los huecos de color usan esta misma regla, así el color
// que el chico ve en el editor es el que recibe el juego.

#include <QColor>
#include <QString>

namespace tolvo {

// "#" y 3, 6, 8, 9 o 12 cifras hexadecimales, o el nombre de un color SVG;
// cualquier otro texto da un color inválido.
QColor colorDeTexto(const QString &texto);

// "#" y seis cifras hexadecimales en minúscula, sin transparencia; un color
// inválido se escribe "#000000".
QString textoDeColor(const QColor &color);

} // namespace tolvo
