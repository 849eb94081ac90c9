#pragma once

// Los bloques con que llega programada una pieza nueva.

#include "app/bloques.h"

#include <QList>
#include <QString>

namespace tolvo {

// Las pilas de arranque de un modelo de la biblioteca; vacía para los
// modelos que llegan sin bloques y para cualquier otro id.
QList<Pila> pilasIniciales(const QString &modelo);

} // namespace tolvo
