#pragma once

// Cómo se ve una pieza en el juego: un rectángulo de color o una imagen que
// puede cambiar de disfraz.

#include <QStringList>

namespace tolvo {

struct Obra;
struct Pieza;

// Los archivos de las imágenes de los disfraces de la pieza, en orden de
// disfraz; los nombres que no son una imagen del juego se saltean.
QStringList archivosDeDisfraces(const Obra &obra, const Pieza &pieza);

// Si la pieza se ve como una imagen: tiene algún disfraz, o alguno de sus
// bloques cambia el disfraz. No mira el código propio de la pieza.
bool aspectoConImagen(const Obra &obra, const Pieza &pieza);

} // namespace tolvo
