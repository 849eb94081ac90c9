#pragma once

// Para las pruebas de la lista «En escena»: encontrar una fila por lo que se
// ve de ella, el símbolo de su ícono y su texto ("🟡  Moneda").

#include "simbolos_vistos.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// Las filas que se ven así, en cualquier nivel del árbol.
inline QList<QTreeWidgetItem *> filasVistas(QTreeWidget *arbol, const QString &texto)
{
    QList<QTreeWidgetItem *> halladas;
    for (QTreeWidgetItemIterator f(arbol); *f; ++f) {
        if (filaVista(*f) == texto)
            halladas << *f;
    }
    return halladas;
}

// La única fila que se ve así.
inline QTreeWidgetItem *fila(QTreeWidget *arbol, const QString &texto)
{
    const QList<QTreeWidgetItem *> halladas = filasVistas(arbol, texto);
    if (halladas.size() != 1)
        qFatal("no hay una sola fila «%s»", qPrintable(texto));
    return halladas.first();
}
