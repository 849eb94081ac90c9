#pragma once

// Lo que se le cuenta a quien desarrolla Tolvo, nunca al chico: una línea en
// la salida de errores con "Tolvo: " delante. Todo diagnóstico pasa por acá,
// así se puede buscar, filtrar o redirigir en un solo lugar.

#include <QString>

namespace tolvo {

void diagnostico(const QString &texto);

} // namespace tolvo
