#pragma once

// Lo que hay en una carpeta de proyecto, para comparar una escritura con
// otra: cada archivo con su contenido, cada carpeta y cada enlace (con lo que
// apunta), también los escondidos; y lo que cambia cuando un archivo se
// escribe de nuevo (su inodo y su hora), para contar cuántos se escribieron.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

#include <sys/stat.h>

// Nombre relativo → "archivo: contenido", "carpeta", "enlace → destino" u
// "otra cosa" (una FIFO, que no se abre: la lectura esperaría para siempre).
inline QMap<QString, QByteArray> carpetaEntera(const QString &carpeta)
{
    QMap<QString, QByteArray> todo;
    const QDir raiz(carpeta);
    QDirIterator it(carpeta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QFileInfo info = it.fileInfo();
        const QString nombre = raiz.relativeFilePath(ruta);
        if (info.isSymLink()) {
            todo.insert(nombre, "enlace → " + QFile::encodeName(info.symLinkTarget()));
        } else if (info.isDir()) {
            todo.insert(nombre, "carpeta");
        } else if (!info.isFile()) {
            todo.insert(nombre, "otra cosa");
        } else {
            QFile f(ruta);
            todo.insert(nombre, f.open(QIODevice::ReadOnly) ? "archivo: " + f.readAll()
                                                            : QByteArray("no se puede leer"));
        }
    }
    return todo;
}

// Nombre relativo de cada archivo común → su inodo y su hora en ns.
inline QMap<QString, QPair<quint64, qint64>> horasDe(const QString &carpeta)
{
    QMap<QString, QPair<quint64, qint64>> horas;
    const QDir raiz(carpeta);
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode))
            horas.insert(
                raiz.relativeFilePath(ruta),
                {quint64(st.st_ino), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec});
    }
    return horas;
}

// Los archivos de despues que no estaban en antes o que se escribieron de nuevo.
inline QStringList escritosEntre(const QMap<QString, QPair<quint64, qint64>> &antes,
                                 const QMap<QString, QPair<quint64, qint64>> &despues)
{
    QStringList escritos;
    for (auto it = despues.cbegin(); it != despues.cend(); ++it)
        if (!antes.contains(it.key()) || antes.value(it.key()) != it.value())
            escritos << it.key();
    return escritos;
}

// Los nombres de los archivos cuyo contenido difiere entre dos carpetas
// enteras (o que están en una sola).
inline QStringList distintosEntre(const QMap<QString, QByteArray> &una,
                                  const QMap<QString, QByteArray> &otra)
{
    QStringList distintos;
    for (auto it = otra.cbegin(); it != otra.cend(); ++it)
        if (it.value() != "carpeta" && una.value(it.key()) != it.value())
            distintos << it.key();
    return distintos;
}
