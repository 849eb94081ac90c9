#pragma once

// Para los bancos del ensayo: cuántos archivos de la carpeta del proyecto se
// escribieron de nuevo entre dos vueltas (otro inodo u otra hora). Lo que
// deja el motor en ".godot/" no es del ensayo y no se cuenta.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QString>

#include <sys/stat.h>

// Lo que distingue a un archivo escrito de nuevo: su inodo y su hora.
using Huellas = QHash<QString, QPair<quint64, qint64>>;

inline Huellas huellasDe(const QString &carpeta)
{
    Huellas huellas;
    const QDir raiz(carpeta);
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        struct stat st;
        if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0)
            huellas.insert(
                raiz.relativeFilePath(ruta),
                {quint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    return huellas;
}

inline int distintos(const Huellas &antes, const Huellas &despues)
{
    int n = 0;
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        n += !it.key().startsWith(QLatin1String(".godot/")) &&
             antes.value(it.key(), {0, -1}) != it.value();
    return n;
}
