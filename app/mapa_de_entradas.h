#pragma once

// El mapa de entradas de todo proyecto generado: las acciones con nombre por
// las que un guion traducido pregunta por teclas y botones del mouse.

#include <QString>

namespace tolvo {

// La sección "[input]" de project.godot, empezando con un salto de línea.
// Siempre el mismo texto.
QString accionesDeTeclas();

} // namespace tolvo
