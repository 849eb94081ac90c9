#pragma once

// El aspecto de la ventana principal: los colores con nombre, la hoja de
// estilo que se arma con ellos y el marco redondeado con título de cada panel.
// Los demás paneles y ventanas se enganchan a la hoja solo por sus nombres de
// objeto: "fondo", "cinta", "ensayar", "panel", "tituloPanel", "ayuda" y
// "principal".

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace tolvo::estilo {

// Un solo juego de colores para todo el programa, listo antes de main.
extern const QColor kMarca;
extern const QColor kBanda;
extern const QColor kBandaClara;
extern const QColor kCrema;
extern const QColor kCarbon;
extern const QColor kBorde;
// Los fondos de la tira de mensajes para un aviso y para algo que falló; no
// están en la hoja.
extern const QColor kCuidado;
extern const QColor kAlgoNoFunciona;

// La hoja de estilo de la ventana principal, armada de nuevo en cada llamada.
QString hojaDeEstilo();

// Un marco "panel" con el título arriba y el contenido abajo, que se queda con
// todo el alto que sobra. Sin padre: lo ubica el que llama. Si etiqueta no es
// nula, guarda ahí el título para cambiarlo después.
QFrame *panel(const QString &titulo, QWidget *contenido, QLabel **etiqueta);

} // namespace tolvo::estilo
