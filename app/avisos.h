#pragma once

// Los avisos sobre bloques que se pueden armar pero seguramente no hacen lo
// que el chico espera.

#include <QStringList>

namespace tolvo {

struct Obra;

// Un texto por cada cosa dudosa, pieza por pieza en el orden de la obra; vacía
// cuando no hay nada para avisar. No cambia nada y nunca falla.
QStringList cuidados(const Obra &obra);

} // namespace tolvo
