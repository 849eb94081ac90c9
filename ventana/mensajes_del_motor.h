#pragma once

// Lo que la franja de mensajes le dice al chico de un error del motor: la
// pieza delante de la explicación (con la línea, si la pieza tiene código
// propio) y qué línea se marca en la pestaña del código. Sin widgets.

#include <QString>

namespace tolvo {

struct ErrorExplicado;
struct Obra;

struct AvisoDelMotor {
    QString texto;
    QString pieza; // la pieza cuya línea se marca; vacía si no se marca nada
    int linea = 0;
};

AvisoDelMotor avisoDelMotor(const Obra &obra, const ErrorExplicado &error, int grado);

} // namespace tolvo
