#pragma once

// Para las pruebas que leen las filas de «En escena» y las fichas de las
// piezas como las ve el chico: el símbolo va en un ícono y el nombre en el
// texto. Se leen las dos cosas, y se escriben como se escribían: el símbolo,
// un espacio en una ficha (dos en una fila) y el texto.

#include "app/biblioteca.h"
#include "ventana/simbolos.h"

#include <QIcon>
#include <QStringList>
#include <QTabBar>
#include <QTreeWidgetItem>

// El símbolo que muestra el ícono: uno de los modelos, el del juego, el del
// fondo, el del piso o el de una pieza sin modelo; vacío si no es ninguno.
inline QString simboloVisto(const QIcon &icono)
{
    if (icono.isNull())
        return QString();
    QStringList conocidos = {QStringLiteral("🎭"), QStringLiteral("🌄"), QStringLiteral("🟫"),
                             QStringLiteral("•")};
    for (const tolvo::Modelo &modelo : tolvo::biblioteca())
        conocidos << modelo.simbolo;
    for (const QString &simbolo : std::as_const(conocidos)) {
        if (tolvo::iconoDeSimbolo(simbolo).cacheKey() == icono.cacheKey())
            return simbolo;
    }
    return QStringLiteral("¿ícono desconocido?");
}

inline QString filaVista(const QTreeWidgetItem *fila)
{
    const QString simbolo = simboloVisto(fila->icon(0));
    return simbolo.isEmpty() ? fila->text(0) : simbolo + QStringLiteral("  ") + fila->text(0);
}

inline QString fichaVista(const QTabBar *barra, int i)
{
    const QString simbolo = simboloVisto(barra->tabIcon(i));
    return simbolo.isEmpty() ? barra->tabText(i) : simbolo + QLatin1Char(' ') + barra->tabText(i);
}
