/*
 * Picks the block definitions that suit a piece, stacks them in a column and packs a block's id
 * for dragging. Measuring and drawing both use the values of a newly made block, so the drag image
 * matches the size laid out in the list. No state is kept between calls.
 */
#include "editores/paleta.h"

#include "app/textos.h"
#include "editores/dibujo_bloques.h"

#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace tolvo {

QList<const DefBloque *> bloquesDeCategoria(const QString &categoria, const QString &modelo,
                                            bool codigo)
{
    QList<const DefBloque *> defs;
    if (codigo || modelo.isEmpty())
        return defs;
    for (const DefBloque &def : catalogo()) {
        if (def.categoria == categoria && sirveEn(def, modelo))
            defs << &def;
    }
    return defs;
}

Lugares lugaresDe(const QList<const DefBloque *> &defs)
{
    Lugares lugares;
    if (defs.isEmpty()) {
        lugares.minimo = QSize(0, 22);
        return lugares;
    }
    double y = 12;
    double masAncho = 0;
    for (const DefBloque *def : defs) {
        const double w = dibujo::ancho(*def, bloqueNuevo(def->id).valores);
        double h = dibujo::altoArriba(*def);
        // A C-shaped block also needs room for its empty body and its foot, or the next one would
        // overlap it.
        if (def->forma == DefBloque::EnC)
            h += dibujo::kCuerpoVacio + dibujo::kPie;
        lugares.rects << QRectF(10, y, w, h);
        masAncho = std::max(masAncho, w + 20);
        // The gap is 16: a first block 30 high starts at 12, the second at 58.
        y += h + 16;
    }
    lugares.minimo = QSize(int(masAncho), int(y + 10));
    return lugares;
}

QString avisoDePaleta(bool sinPieza, bool codigo)
{
    // Having no piece wins over the code notice, whatever codigo says.
    if (sinPieza)
        return QStringLiteral("Elegí algo del escenario para ver qué puede hacer.");
    if (codigo)
        return QStringLiteral("Esta pieza se programa con código: lo que hace está en la pestaña "
                              "«%1» del %2.")
            .arg(textos::kCodigoCardil, textos::kGuion);
    return QStringLiteral("En esta categoría no hay acciones para esta pieza.");
}

QMimeData *datosDeBloque(const QString &id)
{
    auto *datos = new QMimeData;
    datos->setData(kMimeBloque, id.toUtf8());
    return datos;
}

QString idDeBloque(const QMimeData *datos)
{
    if (!datos || !datos->hasFormat(kMimeBloque))
        return {};
    return QString::fromUtf8(datos->data(kMimeBloque));
}

QPixmap imagenDeBloque(const DefBloque &def, const QRectF &lugar)
{
    // Only the size of lugar counts, not its position; the extra pixels leave a margin around the
    // block, drawn from (1, 1).
    QPixmap imagen(qRound(lugar.width()) + 2, qRound(lugar.height()) + 8);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    dibujo::pintar(pintor, def, bloqueNuevo(def.id).valores, QPointF(1, 1), lugar.width(),
                   dibujo::kCuerpoVacio, false);
    return imagen;
}

} // namespace tolvo
