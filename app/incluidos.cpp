/*
 * Loads a whole file into a caller's buffer, leaving the buffer alone when opening fails.
 */
#include "app/incluidos.h"

#include <QFile>

namespace tolvo {

bool leerIncluido(const QString &ruta, QByteArray *datos)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    *datos = archivo.readAll();
    return true;
}

} // namespace tolvo
