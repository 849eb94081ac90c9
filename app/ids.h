#pragma once

// Los ids de las piezas, "pieza_N": el tope de N, el mismo para el lector del
// archivo y para el contador del juego, y cómo se toma un id nuevo.

#include <QSet>
#include <QString>
#include <QtGlobal>

namespace tolvo {

struct Obra;

// El número más grande que lleva un id de pieza. El lector deja los ids de
// hasta este número y un contador de hasta uno más (el que sigue al último),
// así un id que dio el contador sigue igual al guardar y volver a abrir.
constexpr qint64 kTopeDePiezas = qint64(1) << 30;

// El largo más grande de un id de pieza que deja el lector: con ".tscn" y
// ".gd" detrás sigue siendo un nombre de archivo que todo sistema acepta. Uno
// más largo (sólo en un archivo tocado a mano) recibe un id nuevo.
constexpr qsizetype kLargoDeId = 64;

// El N de "pieza_N" (sin mirar mayúsculas), -1 si el id no tiene esa forma, y
// kTopeDePiezas + 1 para un número que pasa el tope.
qint64 numeroDePieza(const QString &id);

// Un id "pieza_N" con el contador del juego, que queda en el siguiente; se
// saltean los que están en tomados (en minúsculas: en Windows "Pieza_3" y
// "pieza_3" son el mismo archivo). Un contador que llegó al tope (solo en un
// archivo tocado a mano) vuelve a buscar desde 1.
QString idNuevo(Obra &obra, const QSet<QString> &tomados);

} // namespace tolvo
