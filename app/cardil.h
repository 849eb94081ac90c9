#pragma once

// El guion Cardil de una pieza, armado con sus bloques.

#include <QString>

namespace tolvo {

struct Obra;
struct Pieza;

// El guion entero de una pieza programada con bloques: siempre el mismo
// texto para los mismos bloques, con cada bloque en una línea fija, y un
// salto de línea al final. Nunca falla; no mira el código propio de la pieza.
QString guionCardil(const Obra &obra, const Pieza &pieza);

} // namespace tolvo
