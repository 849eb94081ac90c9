#pragma once

// Escuchar un sonido o una música antes de elegirlo: al pasar por cada
// opción de un menú suena lo que esa opción guarda, y se calla cuando el
// menú se cierra.

#include "app/bloques.h"

class QMenu;

namespace tolvo {

// Un reproductor, hijo del menú, que suena al pasar por sus opciones (cada
// acción guarda su valor en data) y se detiene al cerrarse el menú.
void escucharAlPasar(QMenu &menu, TipoHueco tipo);

} // namespace tolvo
