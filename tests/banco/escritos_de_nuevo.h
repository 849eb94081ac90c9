#pragma once

// Para los bancos del ensayo: cuántos archivos de la carpeta del proyecto se
// escribieron de nuevo entre dos vueltas (otro inodo u otra hora). Lo que
// deja el motor en ".godot/" no es del ensayo y no se cuenta.

#include "tests/comun/carpeta_entera.h"

#include <QLatin1String>
#include <QStringList>

#include <algorithm>

// Lo que distingue a un archivo escrito de nuevo: su inodo y su hora (horasDe).
using Huellas = QMap<QString, QPair<quint64, qint64>>;

inline int distintos(const Huellas &antes, const Huellas &despues)
{
    const QStringList escritos = escritosEntre(antes, despues);
    return int(std::count_if(escritos.cbegin(), escritos.cend(), [](const QString &nombre) {
        return !nombre.startsWith(QLatin1String(".godot/"));
    }));
}
