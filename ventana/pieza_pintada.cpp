#include "ventana/pieza_pintada.h"

#include "app/biblioteca.h"
#include "app/obra.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvo {

namespace {

// Ningún lado que arme la forma de «Cómo es» llega a esto (el telón al 300 %
// mide 2880): más grande es un archivo roto, no un juego.
constexpr qreal kLadoMaximo = 10000;
// Una pieza puede esperar afuera del escenario para entrar; más lejos que esto
// no se ve nunca, y las cuentas de Qt con números enormes no son de fiar.
constexpr qreal kLejos = 100000;
// El lado de una pieza sin modelo conocido, el mismo que le da Obra::agregar.
constexpr qreal kLadoSinModelo = 40;

qreal ladoSano(qreal lado, qreal delModelo)
{
    if (!std::isfinite(lado) || lado <= 0 || lado > kLadoMaximo) {
        const bool sirve = std::isfinite(delModelo) && delModelo > 0 && delModelo <= kLadoMaximo;
        lado = sirve ? delModelo : kLadoSinModelo;
    }
    // Un lado de una fracción de punto no se podría ni ver ni agarrar.
    return std::max<qreal>(lado, 1);
}

qreal cercano(qreal v)
{
    return std::isfinite(v) ? std::clamp(v, -kLejos, kLejos) : 0;
}

} // namespace

QSizeF tamanoEnEscena(const Pieza &pieza)
{
    const Modelo *modelo = modeloPorId(pieza.modelo);
    const QSizeF delModelo = modelo ? modelo->tamano : QSizeF(kLadoSinModelo, kLadoSinModelo);
    return QSizeF(ladoSano(pieza.tamano.width(), delModelo.width()),
                  ladoSano(pieza.tamano.height(), delModelo.height()));
}

QPointF lugarEnEscena(const Pieza &pieza)
{
    return QPointF(cercano(pieza.posicion.x()), cercano(pieza.posicion.y()));
}

QRectF rectanguloDe(const QSizeF &tamano)
{
    return QRectF(-tamano.width() / 2, -tamano.height() / 2, tamano.width(), tamano.height());
}

QRectF contornoDe(const QRectF &rectangulo)
{
    return rectangulo.adjusted(-8, -8, 8, 32).united(QRectF(-80, 0, 160, 1));
}

QRectF cajaDelNombre(const QRectF &r)
{
    return QRectF(r.center().x() - 80, r.bottom() + 8, 160, 20);
}

QPointF adentroDelEscenario(const QPointF &punto)
{
    return QPointF(std::clamp(cercano(punto.x()), qreal(0), kAnchoEscenario),
                   std::clamp(cercano(punto.y()), qreal(0), kAltoEscenario));
}

qreal capaDelPiso(int telones)
{
    return telones - 0.5;
}

int letraDeCartel(int letra)
{
    return std::clamp(letra, 8, 200);
}

int pixelesFisicos(int lado, qreal escala)
{
    const double v = std::round(double(lado) * double(escala));
    if (!std::isfinite(v))
        return v > 0 ? std::numeric_limits<int>::max() : 0;
    constexpr double menor = std::numeric_limits<int>::min();
    constexpr double mayor = std::numeric_limits<int>::max();
    return int(std::clamp(v, menor, mayor));
}

void pintarPieza(QPainter *pintor, const QRectF &r, const PiezaPintada &pieza, bool elegida)
{
    pintor->setRenderHint(QPainter::Antialiasing);
    if (!pieza.texto.isEmpty()) {
        QFont letra = pintor->font();
        letra.setPixelSize(letraDeCartel(pieza.letra));
        pintor->setFont(letra);
        pintor->setPen(pieza.color);
        pintor->drawText(r, Qt::AlignCenter, pieza.texto);
    } else if (!pieza.imagen.isNull()) {
        pintor->setRenderHint(QPainter::SmoothPixmapTransform);
        pintor->drawPixmap(r, pieza.imagen, QRectF(pieza.imagen.rect()));
    } else {
        pintor->setPen(QPen(pieza.color.darker(140), 1.5));
        pintor->setBrush(pieza.color);
        pintor->drawRoundedRect(r, 5, 5);
    }
    if (!elegida)
        return;
    pintor->setBrush(Qt::NoBrush);
    pintor->setPen(QPen(QColor(0x9B, 0x2F, 0xA6), 3, Qt::DashLine));
    pintor->drawRoundedRect(r.adjusted(-5, -5, 5, 5), 7, 7);
    QFont letra = pintor->font();
    letra.setPixelSize(14);
    letra.setWeight(QFont::Bold);
    pintor->setFont(letra);
    pintor->setPen(QColor(0x6A, 0x1B, 0x76));
    pintor->drawText(cajaDelNombre(r), Qt::AlignHCenter | Qt::AlignTop, pieza.nombre);
}

} // namespace tolvo
