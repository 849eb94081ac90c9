#pragma once

// Lo que comparten las dos formas de «Cómo es»: el marco de la forma, el
// título de cada fila y el deslizador con su número a la derecha.

#include <QString>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QVBoxLayout;
class QWidget;

namespace tolvo {

// Un widget nuevo, sin padre, con la columna de filas de una forma.
QVBoxLayout *marcoDeForma(QWidget **contenido);

// El título violeta que va arriba del control de una fila.
QLabel *titulo(const QString &texto);

// Un deslizador horizontal que toma el ancho que sobra, con una etiqueta a su
// derecha cuando numero no es nulo; la línea queda en filas.
QSlider *deslizador(QBoxLayout *filas, int minimo, int maximo, int valor, QLabel **numero);

// Lo que quedó en el campo después de una edición del chico, sin mitades de
// emoji (ver sinLetrasPartidas); si había alguna, el campo también la pierde
// y el cursor queda donde estaba.
QString textoEntero(QLineEdit *campo, const QString &texto);

} // namespace tolvo
