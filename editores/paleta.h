#pragma once

// Lo que ofrece la paleta de bloques, sin pantalla: qué bloques de una
// categoría sirven para una pieza, dónde va cada uno en la lista, el aviso de
// una lista vacía y los datos con que se arrastra un bloque hasta el lienzo.

#include "app/bloques.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QMimeData;

namespace tolvo {

// El tipo de los datos de un bloque arrastrado; lo que lleva es el id de la
// definición en UTF-8, nada más.
inline const QString kMimeBloque = QStringLiteral("application/x-tolvo-bloque");

// Las definiciones de la categoría que sirven para ese modelo, en el orden
// del catálogo; ninguna sin modelo o para una pieza que se programa con código.
QList<const DefBloque *> bloquesDeCategoria(const QString &categoria, const QString &modelo,
                                            bool codigo);

// Dónde va cada bloque de la lista y el tamaño mínimo que pide la lista.
struct Lugares {
    QList<QRectF> rects;
    QSize minimo;
};
Lugares lugaresDe(const QList<const DefBloque *> &defs);

// Lo que dice la lista cuando no tiene bloques.
QString avisoDePaleta(bool sinPieza, bool codigo);

// Los datos del arrastre de un bloque (del que lo recibe) y el id que llevan:
// vacío si no son de un bloque.
QMimeData *datosDeBloque(const QString &id);
QString idDeBloque(const QMimeData *datos);

// La imagen que acompaña al puntero: el bloque como se ve en la paleta.
QPixmap imagenDeBloque(const DefBloque &def, const QRectF &lugar);

} // namespace tolvo
