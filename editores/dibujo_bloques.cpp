/*
 * Turns a block definition and its values into measurements, slot rectangles, an outline and
 * finally paint. pedazos cuts the label into texts and slot numbers; ancho, huecos and pintar each
 * walk that list with the same font and gaps, so a change to the steps in one must be carried to
 * the others. forma draws the outline from the head and body heights, and pintar fills it before
 * putting the label on top. Callers pass in the width and body height, and no layout is kept
 * between calls.
 */
#include "editores/dibujo_bloques.h"

#include "app/huecos.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace tolvo::dibujo {

namespace {

constexpr double kCabeza = 40;
constexpr double kSubida = 16; // el sombrero de un evento sobre su cabeza
constexpr double kMargen = 10;
constexpr double kEntre = 7;
// The hat curve ends 92 px from the left and the corner takes 6 more, so an event narrower than 98
// would have its top edge run backwards.
constexpr double kMinimoEvento = 130;
constexpr double kMinimo = 90;
constexpr double kAltoHueco = 26;
constexpr double kAnchoColor = 46;
constexpr double kRadio = 6;

const QString kFlecha = QStringLiteral("\u25BE");

// Un trozo de la etiqueta: un texto, o el número de un hueco.
struct Pedazo {
    QString texto;
    int hueco = -1;
};

bool esEvento(const DefBloque &def)
{
    return def.forma == DefBloque::Evento;
}

// Splits the label at its {n} marks, in reading order. "Mover {0} pasos" gives the text "Mover",
// slot 0 and the text "pasos": the mark starts at 6 and ends at 9, and the rest is trimmed because
// kEntre supplies the spacing.
QList<Pedazo> pedazos(const DefBloque &def)
{
    static const QRegularExpression marca(QStringLiteral("\\{(\\d+)\\}"));
    QList<Pedazo> lista;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = marca.globalMatch(def.texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Los blancos solos entre dos huecos dejan un trozo vacío: su espacio
        // entre los dos queda.
        if (m.capturedStart() > desde)
            lista << Pedazo{def.texto.mid(desde, m.capturedStart() - desde).trimmed(), -1};
        bool ok = false;
        const int indice = m.captured(1).toInt(&ok);
        // Digits that don't fit in an int make toInt fail, and the mark then counts as slot 0.
        lista << Pedazo{QString(), ok ? indice : 0};
        desde = m.capturedEnd();
    }
    if (desde < def.texto.size())
        lista << Pedazo{def.texto.mid(desde).trimmed(), -1};
    return lista;
}

bool hayHueco(const DefBloque &def, int i)
{
    return i >= 0 && i < def.huecos.size();
}

// The block's own value wins; a block with fewer values than slots shows the definition's default,
// and a number outside both lists gives an empty text.
QString valorDelHueco(const DefBloque &def, const QList<QString> &valores, int i)
{
    if (i >= 0 && i < valores.size())
        return valores.at(i);
    return hayHueco(def, i) ? def.huecos.at(i).defecto : QString();
}

QString textoDelHueco(const DefBloque &def, const QList<QString> &valores, int i)
{
    const TipoHueco tipo = hayHueco(def, i) ? def.huecos.at(i).tipo : TipoHueco::Numero;
    QString texto = textoDeValor(tipo, valorDelHueco(def, valores, i));
    // The arrow is part of the text itself, so anchoHueco leaves room for it without a separate
    // case.
    if (seEligeDeUnaLista(tipo))
        texto += QStringLiteral("  ") + kFlecha;
    return texto;
}

double anchoHueco(const DefBloque &def, const QList<QString> &valores, int i,
                  const QFontMetricsF &medida)
{
    if (hayHueco(def, i) && def.huecos.at(i).tipo == TipoHueco::Color)
        return kAnchoColor;
    // 18 px of padding and a floor of 36: a text 10 px wide gives 28 and is raised to 36, one of
    // 40 px gives 58.
    return std::max(medida.horizontalAdvance(textoDelHueco(def, valores, i)) + 18, 36.0);
}

double arribaDeLaEtiqueta(const DefBloque &def, double y)
{
    return esEvento(def) ? y + kSubida : y;
}

// Reads def.huecos.at(i) without a check, so the caller must have passed i through hayHueco, as
// pintar does.
void pintarHueco(QPainter &pintor, const DefBloque &def, const QList<QString> &valores, int i,
                 const QRectF &r, const QColor &color)
{
    const QPen borde(color.darker(130), 1.0);
    pintor.setPen(borde);
    pintor.setBrush(Qt::white);
    pintor.drawRoundedRect(r, r.height() / 2, r.height() / 2, Qt::AbsoluteSize);
    if (def.huecos.at(i).tipo == TipoHueco::Color) {
        pintor.setBrush(QColor(valorDelHueco(def, valores, i)));
        // In a 46 by 26 slot the circle covers 5 to 23 from the left, and the arrow gets the strip
        // from 24 to 46.
        pintor.drawEllipse(QRectF(r.x() + 5, r.y() + 4, r.height() - 8, r.height() - 8));
        pintor.setPen(QColor(0x55, 0x55, 0x55));
        const QRectF lugar(r.x() + r.height() - 2, r.y(), r.width() - r.height() + 2, r.height());
        pintor.drawText(lugar, Qt::AlignCenter, kFlecha);
        return;
    }
    pintor.setPen(QColor(0x3B, 0x3A, 0x36));
    pintor.drawText(r, Qt::AlignCenter, textoDelHueco(def, valores, i));
}

} // namespace

QFont letra()
{
    QFont fuente(QGuiApplication::font().family());
    fuente.setPointSizeF(10.5);
    fuente.setWeight(QFont::Bold);
    return fuente;
}

double altoArriba(const DefBloque &def)
{
    return esEvento(def) ? kCabeza + kSubida : kCabeza;
}

double ancho(const DefBloque &def, const QList<QString> &valores)
{
    const QFontMetricsF medida(letra());
    double total = kMargen;
    for (const Pedazo &pedazo : pedazos(def)) {
        total += pedazo.hueco < 0 ? medida.horizontalAdvance(pedazo.texto)
                                  : anchoHueco(def, valores, pedazo.hueco, medida);
        total += kEntre;
    }
    // Each piece added a gap after itself; the last one is taken back here. One text of 60 px
    // gives 10 + 60 + 7 + 3 = 80, which a plain block raises to 90.
    total += kMargen - kEntre;
    return std::max(total, esEvento(def) ? kMinimoEvento : kMinimo);
}

// The result is indexed by slot number, not by position in the label. A slot the label doesn't
// mention keeps a null rectangle, which contains no point and so can't be clicked.
QList<QRectF> huecos(const DefBloque &def, const QList<QString> &valores, const QPointF &esquina)
{
    const QFontMetricsF medida(letra());
    QList<QRectF> rects(def.huecos.size());
    const double arriba = arribaDeLaEtiqueta(def, esquina.y());
    double x = esquina.x() + kMargen;
    for (const Pedazo &pedazo : pedazos(def)) {
        if (pedazo.hueco < 0) {
            x += medida.horizontalAdvance(pedazo.texto) + kEntre;
            continue;
        }
        const double w = anchoHueco(def, valores, pedazo.hueco, medida);
        // A mark may name a slot the definition lacks, and writing it would go past the end of
        // rects. The 7 px offset centres a 26 px slot in the 40 px head.
        if (hayHueco(def, pedazo.hueco))
            rects[pedazo.hueco] = QRectF(x, arriba + 7, w, kAltoHueco);
        x += w + kEntre;
    }
    return rects;
}

QPainterPath forma(const DefBloque &def, const QRectF &rect, double altoCuerpo)
{
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    QPainterPath camino;
    double t = y;
    if (esEvento(def)) {
        t = y + kSubida;
        camino.moveTo(x, t);
        // The control points sit 4 above the corner, but the curve peaks at y + 1 (0.75 × -4 +
        // 0.25 × 16), inside the rectangle.
        camino.cubicTo(x + 20, y - 4, x + 70, y - 4, x + 92, t);
        camino.lineTo(x + w - kRadio, t);
        camino.quadTo(x + w, t, x + w, t + kRadio);
    } else {
        camino.moveTo(x, y + kRadio);
        camino.quadTo(x, y, x + kRadio, y);
        // La muesca donde calza la lengüeta del bloque de arriba.
        camino.lineTo(x + 12, y);
        camino.lineTo(x + 16, y + 5);
        camino.lineTo(x + 28, y + 5);
        camino.lineTo(x + 32, y);
        camino.lineTo(x + w - kRadio, y);
        camino.quadTo(x + w, y, x + w, y + kRadio);
    }
    const double h = t + kCabeza;
    double b = h;
    // Only this shape reads altoCuerpo. The inner tongue spans 30 to 50 because blocks inside
    // start at kBoca, 18, and their notch spans 12 to 32; changing kBoca means moving these
    // numbers too. With a body of 26, the bottom lands at 40 + 26 + 18 = 84 below the corner.
    if (def.forma == DefBloque::EnC) {
        // La lengüeta que calza en la muesca del primer bloque de adentro.
        camino.lineTo(x + w, h);
        camino.lineTo(x + 50, h);
        camino.lineTo(x + 46, h + 5);
        camino.lineTo(x + 34, h + 5);
        camino.lineTo(x + 30, h);
        camino.lineTo(x + kBoca, h);
        camino.lineTo(x + kBoca, h + altoCuerpo);
        camino.lineTo(x + w, h + altoCuerpo);
        b = h + altoCuerpo + kPie;
    }
    camino.lineTo(x + w, b - kRadio);
    camino.quadTo(x + w, b, x + w - kRadio, b);
    camino.lineTo(x + 32, b);
    camino.lineTo(x + 28, b + 5);
    camino.lineTo(x + 16, b + 5);
    camino.lineTo(x + 12, b);
    camino.lineTo(x + kRadio, b);
    camino.quadTo(x, b, x, b - kRadio);
    camino.closeSubpath();
    return camino;
}

void pintar(QPainter &pintor, const DefBloque &def, const QList<QString> &valores,
            const QPointF &esquina, double anchoBloque, double altoCuerpo, bool fantasma)
{
    // Both ways out call restore; a new early return must do it too, or this block's pen, brush
    // and font leak into whatever is painted next.
    pintor.save();
    pintor.setRenderHint(QPainter::Antialiasing, true);
    const QColor color = colorDeCategoria(def.categoria);
    const QPainterPath contorno =
        forma(def, QRectF(esquina.x(), esquina.y(), anchoBloque, altoArriba(def)), altoCuerpo);
    if (fantasma) {
        pintor.setPen(QPen(QColor(0, 0, 0, 60), 1.5, Qt::DashLine));
        pintor.setBrush(QColor(0, 0, 0, 25));
        pintor.drawPath(contorno);
        pintor.restore();
        return;
    }
    pintor.setPen(QPen(color.darker(135), 1.3));
    pintor.setBrush(color);
    pintor.drawPath(contorno);

    const QFont fuente = letra();
    pintor.setFont(fuente);
    const QFontMetricsF medida(fuente);
    const QList<QRectF> rects = huecos(def, valores, esquina);
    const double arriba = arribaDeLaEtiqueta(def, esquina.y());
    double x = esquina.x() + kMargen;
    for (const Pedazo &pedazo : pedazos(def)) {
        if (pedazo.hueco < 0) {
            const double avance = medida.horizontalAdvance(pedazo.texto);
            pintor.setPen(Qt::white);
            // The box gets 2 px more than the measured text, while x advances by the measure alone
            // so the layout doesn't shift.
            pintor.drawText(QRectF(x, arriba, avance + 2, kCabeza),
                            Qt::AlignLeft | Qt::AlignVCenter, pedazo.texto);
            x += avance + kEntre;
            continue;
        }
        // Una marca que no nombra un hueco de la definición queda como un
        // trozo vacío: no tiene rectángulo.
        if (!hayHueco(def, pedazo.hueco)) {
            x += kEntre;
            continue;
        }
        const QRectF &r = rects.at(pedazo.hueco);
        pintarHueco(pintor, def, valores, pedazo.hueco, r, color);
        // Continues from the slot's real right edge, which keeps the following text in step with
        // the rectangles from huecos.
        x = r.x() + r.width() + kEntre;
    }
    pintor.restore();
}

} // namespace tolvo::dibujo
