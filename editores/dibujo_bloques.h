#pragma once

// Cómo se mide y se pinta un bloque: su contorno (sombrero de evento, orden o
// bloque en forma de C), su etiqueta con los huecos y la sombra punteada de
// donde caerían los bloques que se llevan. El lienzo y la paleta sacan de acá
// toda medida de un bloque, así lo que se ve y lo que se toca coinciden.

#include "app/bloques.h"

#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace tolvo::dibujo {

// La boca de un bloque en C: ahí empiezan los bloques de adentro.
constexpr double kBoca = 18;
// El pie de un bloque en C, debajo de su cuerpo.
constexpr double kPie = 18;
// Lo que ocupa un cuerpo vacío.
constexpr double kCuerpoVacio = 26;

// La letra de los bloques: la de la aplicación, 10,5 puntos, negrita.
QFont letra();

// Alto de la cabeza: 56 para un evento, 40 para los demás.
double altoArriba(const DefBloque &def);

// Ancho del bloque con estos valores (un valor más largo lo ensancha).
double ancho(const DefBloque &def, const QList<QString> &valores);

// Un rectángulo por hueco de la definición, para un bloque con esa esquina;
// vacío para un hueco que la etiqueta no muestra.
QList<QRectF> huecos(const DefBloque &def, const QList<QString> &valores, const QPointF &esquina);

// El contorno desde la esquina y el ancho del rectángulo (su alto no se lee),
// con un cuerpo de ese alto en un bloque en C.
QPainterPath forma(const DefBloque &def, const QRectF &rect, double altoCuerpo);

// Pinta el bloque; con fantasma, sólo la sombra punteada.
void pintar(QPainter &pintor, const DefBloque &def, const QList<QString> &valores,
            const QPointF &esquina, double anchoBloque, double altoCuerpo, bool fantasma);

} // namespace tolvo::dibujo
