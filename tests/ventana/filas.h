#pragma once

// Para las pruebas de la lista «En escena»: encontrar una fila por su texto.

#include <QTreeWidget>

// La única fila con ese texto, en cualquier nivel del árbol.
inline QTreeWidgetItem *fila(QTreeWidget *arbol, const QString &texto)
{
    const QList<QTreeWidgetItem *> halladas =
        arbol->findItems(texto, Qt::MatchExactly | Qt::MatchRecursive);
    if (halladas.size() != 1)
        qFatal("no hay una sola fila «%s»", qPrintable(texto));
    return halladas.first();
}
