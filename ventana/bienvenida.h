#pragma once

// La bienvenida del primer arranque: pregunta con qué nivel de uso empezar.

#include <QString>

class QWidget;

namespace tolvo {

// Muestra la bienvenida y espera la respuesta: "principiantes", "avanzados",
// o vacío si se cerró sin elegir. padre puede ser nulo.
QString preguntarNivel(QWidget *padre);

} // namespace tolvo
