#include "editores/guion.h"

#include "editores/lienzo_guion.h"

namespace tolvo {

Guion::Guion(Obra *obra, Acciones *acciones, QWidget *padre) : QScrollArea(padre)
{
    setFrameShape(QFrame::NoFrame);
    // El lienzo llena la vista y nunca baja de su mínimo: las barras aparecen
    // cuando las pilas llegan más allá.
    setWidgetResizable(true);
    lienzo = new LienzoGuion(obra, acciones, this);
    setWidget(lienzo);
    connect(lienzo, &LienzoGuion::cambio, this, &Guion::cambio);
}

Guion::~Guion() = default;

void Guion::mostrar(const QString &idPieza)
{
    lienzo->mostrar(idPieza);
}

} // namespace tolvo
