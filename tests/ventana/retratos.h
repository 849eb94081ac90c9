#pragma once

// Para las pruebas que comparan lo que muestra un panel puesto al día con lo
// que muestra armado de cero: todo lo que se ve de la lista «En escena», de
// las fichas de las piezas y del escenario, como texto (y el escenario además
// pintado).

#include "simbolos_vistos.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

// Fila por fila: lo que se ve (símbolo y texto), el id, lo que se puede hacer
// con ella, su letra y su color, si está abierta, si es la elegida y lo que
// lee el que lee la pantalla en voz alta.
inline QStringList retratoDelArbol(QTreeWidget *arbol)
{
    QStringList lineas;
    for (QTreeWidgetItemIterator f(arbol); *f; ++f) {
        const QTreeWidgetItem *fila = *f;
        const QFont letra = fila->font(0);
        lineas << QStringLiteral("%1%2 | %3 | %4 | %5 %6 %7 | %8 | %9 | %10 | %11")
                      .arg(fila->parent() ? QStringLiteral("  ") : QString(), filaVista(fila),
                           fila->data(0, Qt::UserRole).toString())
                      .arg(int(fila->flags()))
                      .arg(letra.bold())
                      .arg(letra.pointSizeF())
                      .arg(letra.pixelSize())
                      .arg(fila->foreground(0).color().name())
                      .arg(fila->isExpanded())
                      .arg(fila == arbol->currentItem() ? QStringLiteral("elegida") : QString())
                      .arg(fila->data(0, Qt::AccessibleTextRole).toString());
    }
    return lineas;
}

// Ficha por ficha: lo que se ve, el id, si se ve y se puede tocar, lo que se
// lee en voz alta y cuál es la elegida.
inline QStringList retratoDeLasFichas(const QTabBar *barra)
{
    QStringList lineas;
    for (int i = 0; i < barra->count(); ++i)
        lineas << QStringLiteral("%1 | %2 | %3 %4 | %5 | %6")
                      .arg(fichaVista(barra, i), barra->tabData(i).toString())
                      .arg(barra->isTabVisible(i))
                      .arg(barra->isTabEnabled(i))
                      .arg(barra->accessibleTabName(i),
                           i == barra->currentIndex() ? QStringLiteral("elegida") : QString());
    return lineas;
}

// Cada cosa del escenario, de atrás hacia adelante: su capa, su id, dónde
// está, su rectángulo, si se ve y si está elegida.
inline QStringList retratoDelEscenario(QGraphicsScene *escena)
{
    QList<QGraphicsItem *> cosas = escena->items();
    std::sort(cosas.begin(), cosas.end(),
              [](QGraphicsItem *a, QGraphicsItem *b) { return a->zValue() < b->zValue(); });
    QStringList lineas;
    for (const QGraphicsItem *cosa : std::as_const(cosas)) {
        const QRectF r = cosa->boundingRect();
        lineas << QStringLiteral("%1 %2 (%3, %4) [%5 %6 %7 %8] %9 %10")
                      .arg(cosa->zValue())
                      .arg(cosa->data(0).toString())
                      .arg(cosa->pos().x())
                      .arg(cosa->pos().y())
                      .arg(r.x())
                      .arg(r.y())
                      .arg(r.width())
                      .arg(r.height())
                      .arg(cosa->isVisible() ? QStringLiteral("se ve") : QStringLiteral("no"))
                      .arg(cosa->isSelected() ? QStringLiteral("elegida") : QString());
    }
    return lineas;
}

// El escenario entero pintado, como lo pinta su vista.
inline QImage pinturaDelEscenario(QGraphicsScene *escena)
{
    QImage imagen(960, 540, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    escena->render(&pintor, QRectF(0, 0, 960, 540), QRectF(0, 0, 960, 540));
    return imagen;
}

inline QGraphicsScene *escenaDe(QWidget *escenario)
{
    auto *vista = escenario->findChild<QGraphicsView *>();
    return vista ? vista->scene() : nullptr;
}
