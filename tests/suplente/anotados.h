#pragma once

// Lo que anotó el motor de mentira (suplente.cpp) en el archivo de
// TOLVO_SUPLENTE_ARGV: una lista por arranque, su número de proceso primero y
// después sus argumentos.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

inline QList<QStringList> argumentosAnotados(const QString &archivo)
{
    QFile anotado(archivo);
    QList<QStringList> lista;
    if (!anotado.open(QIODevice::ReadOnly))
        return lista;
    const QStringList lineas = QString::fromUtf8(anotado.readAll()).split(QLatin1Char('\n'));
    for (const QString &linea : lineas)
        if (!linea.isEmpty())
            lista << linea.split(QLatin1Char('\t'));
    return lista;
}
