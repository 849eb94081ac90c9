// Dibuja el ícono de Tolvo: una tolva en la que caen bloques de colores.
// Se corre al compilar; el dibujo sale siempre igual.
//
//     tolvo_hacer_icono ARCHIVO.png

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

void bloque(QPainter &p, QPointF centro, qreal angulo, const QColor &color)
{
    p.save();
    p.translate(centro);
    p.rotate(angulo);
    // Un bloque de la paleta: un rectángulo redondeado con la muesca de encastre arriba.
    QPainterPath forma;
    forma.addRoundedRect(QRectF(-30, -18, 60, 36), 7, 7);
    QPainterPath muesca;
    muesca.addRoundedRect(QRectF(-16, -24, 16, 10), 3, 3);
    forma = forma.united(muesca);
    p.setPen(QPen(color.darker(135), 4));
    p.setBrush(color);
    p.drawPath(forma);
    p.restore();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "Tolvo: uso: %s ARCHIVO.png\n", argv[0]);
        return 2;
    }
    QImage icono(256, 256, QImage::Format_ARGB32_Premultiplied);
    icono.fill(Qt::transparent);
    QPainter p(&icono);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fondo(0, 0, 0, 256);
    fondo.setColorAt(0, QColor(0x9B, 0x2F, 0xA6));
    fondo.setColorAt(1, QColor(0x6A, 0x1B, 0x76));
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);

    bloque(p, QPointF(92, 66), -14, QColor(0xF2, 0xC2, 0x30));
    bloque(p, QPointF(166, 56), 12, QColor(0x3D, 0x7E, 0xDB));
    bloque(p, QPointF(128, 104), -4, QColor(0x2F, 0x9E, 0x44));

    // La tolva: la boca ancha arriba y el caño angosto abajo.
    QPainterPath tolva;
    tolva.moveTo(40, 126);
    tolva.lineTo(216, 126);
    tolva.lineTo(150, 190);
    tolva.lineTo(150, 226);
    tolva.lineTo(106, 226);
    tolva.lineTo(106, 190);
    tolva.closeSubpath();
    p.setPen(QPen(QColor(0x3B, 0x0E, 0x43), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xFA, 0xF6, 0xF1));
    p.drawPath(tolva);
    p.setPen(QPen(QColor(0xE3, 0xD6, 0xE6), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 138), QPointF(192, 138));
    p.end();

    if (!icono.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "Tolvo: no se pudo escribir %s\n", argv[1]);
        return 1;
    }
    return 0;
}
