// Traer al juego imágenes, sonidos y músicas de cualquier lugar de la compu.

#include "ventana/ventana.h"

namespace tolvo {

void Ventana::traer() {}

void Ventana::traerImagen(const QString &) {}

} // namespace tolvo
