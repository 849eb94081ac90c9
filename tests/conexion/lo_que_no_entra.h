#pragma once

// Lo que no entra en una ventana armada con sus filas: un control más bajo
// que lo que necesita, un texto partido en menos alto que sus renglones, o
// algo cortado abajo. Vacío si todo entra.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

inline QString loQueNoEntra(const QWidget &ventana)
{
    QStringList falta;
    const QList<QWidget *> hijos = ventana.findChildren<QWidget *>();
    for (const QWidget *w : hijos) {
        if (!w->isVisibleTo(&ventana) || w->isWindow())
            continue;
        const int necesita =
            w->hasHeightForWidth() ? w->heightForWidth(w->width()) : w->minimumSizeHint().height();
        const QString nombre = QString::fromLatin1(w->metaObject()->className());
        if (w->height() < necesita)
            falta << QStringLiteral("%1 de %2 px en %3").arg(nombre).arg(necesita).arg(w->height());
        if (w->mapTo(&ventana, QPoint(0, w->height())).y() > ventana.height())
            falta << QStringLiteral("%1 cortado abajo").arg(nombre);
    }
    return falta.join(QStringLiteral("; "));
}
