#pragma once

// La pestaña de los bloques: el lienzo de una pieza dentro de un área que se
// desplaza y crece con las pilas. Avisa con cambio cada vez que el lienzo
// cambió las pilas de la pieza que muestra.

#include <QScrollArea>
#include <QString>

namespace tolvo {

struct Obra;
class Acciones;
class LienzoGuion;

class Guion : public QScrollArea {
    Q_OBJECT
public:
    Guion(Obra *obra, Acciones *acciones, QWidget *padre = nullptr);
    ~Guion() override;

    // La pieza que se ve (vacío: ninguna). Antes guarda lo que se estaba
    // escribiendo en un hueco; no avisa cambio.
    void mostrar(const QString &idPieza);

signals:
    void cambio();

private:
    LienzoGuion *lienzo = nullptr;
};

} // namespace tolvo
