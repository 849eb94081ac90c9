#pragma once

// Textos entre comillas en los archivos que lee el motor (escenas y
// project.godot): un texto del chico nunca cierra las comillas antes de tiempo
// ni parte la línea.

#include <QString>

namespace tolvo {

// Lo de adentro de las comillas: la barra invertida y la comilla llevan una
// barra delante, el salto de línea y el retorno se escriben \n y \r, y los
// demás caracteres de control y separadores de línea como \uXXXX.
QString escapadoEntreComillas(const QString &s);
// El texto ya escapado, con sus comillas.
QString entreComillas(const QString &s);

} // namespace tolvo
