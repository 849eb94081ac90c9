#pragma once

// Cómo se ve una pieza en el escenario mientras el chico arma el juego: qué
// tamaño y lugar se dibujan (también los de un archivo tocado a mano), hasta
// dónde se la puede soltar, en qué capa va el piso y cómo se pinta. Sin
// widgets, para probarlo sin pantalla.

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace tolvo {

struct Pieza;

// El escenario del juego, en puntos.
inline constexpr qreal kAnchoEscenario = 960;
inline constexpr qreal kAltoEscenario = 540;

// Lo que hace falta para pintar una pieza, copiado de ella al armar el escenario.
struct PiezaPintada {
    QColor color;
    QString nombre; // se escribe debajo mientras está elegida
    QString texto;  // sólo el de un cartel; si no está vacío, es todo lo que se ve
    QPixmap imagen; // nula si es un cartel o si no hay imagen que leer
    int letra = 26;
};

// El tamaño que se dibuja. Un archivo tocado a mano puede traer cualquier
// número: un lado que no sirve (cero, negativo, infinito) toma el del modelo
// de la pieza, y ninguno pasa de un tope, así el dibujo y lo que Qt calcula
// con él siguen siendo números razonables.
QSizeF tamanoEnEscena(const Pieza &pieza);
// El lugar que se dibuja: el de la pieza, acotado lejos del escenario por la misma razón.
QPointF lugarEnEscena(const Pieza &pieza);

// El rectángulo de la pieza con su centro en el origen.
QRectF rectanguloDe(const QSizeF &tamano);
// Todo lo que puede llegar a pintar la pieza: el borde de elegida y el nombre
// de 160 de ancho debajo, aunque la pieza sea más angosta.
QRectF contornoDe(const QRectF &rectangulo);

// Donde se escribe el nombre de la pieza elegida, debajo de ella: lo único
// que cambia en el dibujo cuando cambia sólo el nombre.
QRectF cajaDelNombre(const QRectF &rectangulo);

// Donde queda una pieza que el chico suelta: su centro puede tocar el borde
// del escenario, nunca pasarlo.
QPointF adentroDelEscenario(const QPointF &punto);

// La capa del piso: delante de las piezas del telón (las primeras del orden de
// dibujo, tantas como `telones`) y detrás de todas las demás.
qreal capaDelPiso(int telones);

// El tamaño en píxeles de la letra de un cartel.
int letraDeCartel(int letra);

// Un lado en píxeles de la pantalla: redondeado, con las mitades hacia afuera,
// y dentro de lo que entra en un int.
int pixelesFisicos(int lado, qreal escala);

// Pinta la pieza en su rectángulo: el texto de un cartel, su imagen estirada o
// una caja de su color; y si está elegida, el borde punteado y su nombre.
void pintarPieza(QPainter *pintor, const QRectF &rectangulo, const PiezaPintada &pieza,
                 bool elegida);

} // namespace tolvo
