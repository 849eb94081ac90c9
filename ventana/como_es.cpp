#include "ventana/como_es.h"

#include "app/obra.h"

#include <QMetaObject>

namespace tolvo {

ComoEs::ComoEs(Obra *juego, QWidget *parent) : QScrollArea(parent), obra(juego)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // El panel nunca queda vacío: hasta que la ventana elija, el escenario.
    armarEscenario();
}

ComoEs::~ComoEs() = default;

void ComoEs::mostrar(const QString &idPieza)
{
    id = idPieza;
    if (Pieza *pieza = obra->pieza(id))
        armarPieza(*pieza);
    else
        armarEscenario();
}

void ComoEs::rearmar()
{
    // El id se lee cuando corre: si la ventana eligió otra cosa mientras
    // tanto, se arma lo que eligió.
    QMetaObject::invokeMethod(
        this, [this] { mostrar(id); }, Qt::QueuedConnection);
}

void ComoEs::avisar(bool rehacer)
{
    emit cambio(rehacer);
}

void ComoEs::avisarYRearmar(bool rehacer)
{
    emit cambio(rehacer);
    rearmar();
}

void ComoEs::pedirQueSaquen(const QString &idPieza)
{
    emit borrar(idPieza);
}

void ComoEs::pedirImagenDespues(const QString &destino)
{
    QMetaObject::invokeMethod(
        this, [this, destino] { emit pedirImagen(destino); }, Qt::QueuedConnection);
}

void ComoEs::ponerForma(QWidget *contenido)
{
    // La forma vieja se borra en la próxima vuelta del bucle: la ventana
    // responde a algunas señales de sus controles con mostrar (a «Sacar del
    // escenario» con borrar), y ese control todavía está adentro de su clic.
    if (QWidget *vieja = takeWidget()) {
        vieja->setParent(this);
        vieja->hide();
        vieja->deleteLater();
    }
    setWidget(contenido);
}

} // namespace tolvo
