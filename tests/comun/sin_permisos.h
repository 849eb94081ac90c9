#pragma once

// Un archivo que no se deja leer, también cuando las pruebas corren como
// root (a quien los permisos no frenan): lo que se prueba corre en un
// proceso hijo que, si es root, pasa a ser el usuario "nobody" antes de
// empezar. El hijo sólo puede llegar a lo que está en carpetas que todos
// pueden atravesar: abrirCamino() se lo da a las carpetas de la prueba.

#include "tests/comun/en_un_hijo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Que cualquier usuario pueda atravesar cada carpeta del camino hasta ruta
// (no leerlas ni escribirlas): sólo las propias que no lo dejaban.
inline bool abrirCamino(const QString &ruta)
{
    for (QDir carpeta(QFileInfo(ruta).absoluteFilePath()); !carpeta.isRoot();) {
        const QString camino = carpeta.absolutePath();
        const QFile::Permissions permisos = QFile::permissions(camino);
        if (!permisos.testFlag(QFileDevice::ExeOther)) {
            if (QFileInfo(camino).ownerId() != geteuid() ||
                !QFile::setPermissions(camino, permisos | QFileDevice::ExeOther))
                return false;
        }
        if (!carpeta.cdUp())
            return false;
    }
    return true;
}

// Si este proceso es root, que pase a ser "nobody", para siempre: es para un
// hijo (enUnHijo, en en_un_hijo.h). false si no pudo.
inline bool dejarDeSerRoot()
{
    constexpr uid_t kNadie = 65534;
    return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(kNadie) == 0 &&
                              setuid(kNadie) == 0 && geteuid() != 0);
}

// 1 si hacer() dio true en el hijo, 0 si dio false, -1 si el hijo no pudo
// dejar de ser root o no terminó bien.
inline int comoOtroUsuario(const std::function<bool()> &hacer)
{
    return siEnUnHijo([&] { return dejarDeSerRoot(); }, hacer);
}
