#include "ventana/simbolos.h"

#include "ventana/estilo.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace tolvo {

namespace {

// Escrito al lado del nombre, el símbolo medía lo que la letra de las filas
// (13 píxeles) en un ícono de 16: en cualquier tamaño, la misma proporción.
constexpr qreal kLetraPorAlto = 13.0 / 16.0;

class DibujoDeSimbolo : public QIconEngine {
public:
    explicit DibujoDeSimbolo(const QString &suSimbolo) : simbolo(suSimbolo) {}

    QIconEngine *clone() const override { return new DibujoDeSimbolo(*this); }
    QString key() const override { return QStringLiteral("tolvo.simbolo"); }

    void paint(QPainter *pintor, const QRect &rect, QIcon::Mode modo, QIcon::State estado) override
    {
        const qreal escala = pintor->device() ? pintor->device()->devicePixelRatioF() : 1.0;
        QPixmap dibujo = pixmap(rect.size() * escala, modo, estado);
        dibujo.setDevicePixelRatio(escala);
        pintor->drawPixmap(rect.topLeft(), dibujo);
    }

    // El tamaño llega en píxeles de la pantalla (QIcon ya lo multiplicó por
    // la escala): se dibuja una vez por tamaño y por modo.
    QPixmap pixmap(const QSize &tamano, QIcon::Mode modo, QIcon::State) override
    {
        const quint64 clave = (quint64(quint32(tamano.width())) << 32) |
                              (quint64(quint32(tamano.height())) << 2) | quint64(modo);
        auto hecho = hechos.constFind(clave);
        if (hecho != hechos.constEnd())
            return *hecho;
        QPixmap dibujo = dibujar(tamano);
        // Apagado como cualquier ícono apagado; elegido o activo, como el
        // emoji escrito, que no cambiaba de color.
        if (modo == QIcon::Disabled && qApp) {
            QStyleOption opcion;
            opcion.palette = QApplication::palette();
            dibujo = QApplication::style()->generatedIconPixmap(modo, dibujo, &opcion);
        }
        hechos.insert(clave, dibujo);
        return dibujo;
    }

private:
    QPixmap dibujar(const QSize &tamano) const
    {
        QPixmap dibujo(tamano.expandedTo(QSize(1, 1)));
        dibujo.fill(Qt::transparent);
        QPainter pintor(&dibujo);
        pintor.setRenderHint(QPainter::TextAntialiasing);
        QFont letra = QGuiApplication::font();
        letra.setPixelSize(qMax(1, qRound(dibujo.height() * kLetraPorAlto)));
        pintor.setFont(letra);
        // Un símbolo que no es un emoji de color (el "•" de una pieza sin
        // modelo) se ve en el color de las letras de las filas.
        pintor.setPen(estilo::kCarbon);
        pintor.drawText(dibujo.rect(), Qt::AlignCenter, simbolo);
        return dibujo;
    }

    QString simbolo;
    QHash<quint64, QPixmap> hechos;
};

} // namespace

QIcon iconoDeSimbolo(const QString &simbolo)
{
    static QHash<QString, QIcon> iconos;
    auto hecho = iconos.constFind(simbolo);
    if (hecho != iconos.constEnd())
        return *hecho;
    return *iconos.insert(simbolo, QIcon(new DibujoDeSimbolo(simbolo)));
}

} // namespace tolvo
