#pragma once

// Cómo se ven las dos ventanas de las placas: los títulos, las notas y los
// colores de lo que anda y de lo que todavía no. Toda etiqueta va en texto
// simple: muestran nombres de placas y de puertos que vienen de afuera, y un
// "<img src=…>" no tiene que dibujarse.

#include <QLabel>
#include <QString>

namespace tolvo::letreros {

inline const QString kTitulo = QStringLiteral("font-weight: bold; color: #6A1B76;");
inline const QString kNota = QStringLiteral("color: #5A4E5D;");
inline const QString kBien = QStringLiteral("color: #2B8A3E; font-weight: bold;");
inline const QString kFalta = QStringLiteral("color: #B35C00;");

inline QLabel *etiqueta(const QString &texto, const QString &hoja = QString())
{
    auto *label = new QLabel(texto);
    label->setTextFormat(Qt::PlainText);
    if (!hoja.isEmpty())
        label->setStyleSheet(hoja);
    return label;
}

inline QLabel *titulo(const QString &texto)
{
    return etiqueta(texto, kTitulo);
}

inline QLabel *nota(const QString &texto)
{
    QLabel *label = etiqueta(texto, kNota);
    label->setWordWrap(true);
    return label;
}

} // namespace tolvo::letreros
