#pragma once

// Los símbolos que van delante de los nombres (el de cada modelo de pieza, el
// del juego, el del fondo y el del piso) como íconos. Son emojis de color, y
// un emoji escrito como letra se vuelve a leer de su imagen cada vez que se
// mide o se pinta su texto: con cientos de fichas y filas, casi todo lo que
// costaba una tecla. Dibujado una vez en un ícono, las fichas y las filas
// llevan sólo el nombre, como texto simple, y el símbolo igual delante.

#include <QIcon>
#include <QString>

namespace tolvo {

// El ícono del símbolo, dibujado con la letra de la aplicación del alto que
// tenía escrito al lado del nombre, centrado. Cada símbolo tiene un solo
// ícono (el mismo cacheKey) y cada tamaño se dibuja una sola vez.
QIcon iconoDeSimbolo(const QString &simbolo);

} // namespace tolvo
