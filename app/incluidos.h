#pragma once

// Lo que viene adentro del programa como recurso de Qt (":/…"): las tablas
// del traductor y del explicador, los guiones del motor.

#include <QByteArray>
#include <QString>

namespace tolvo {

// El contenido entero del recurso; false, sin tocar datos, si no está o no se
// puede leer.
bool leerIncluido(const QString &ruta, QByteArray *datos);

} // namespace tolvo
