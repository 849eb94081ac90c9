#pragma once

// Los bloques que no siempre salen con su plantilla del catálogo: la tabla de
// sus variantes, según dónde y en qué pieza se generan.

#include <QList>
#include <QString>

namespace tolvo {

struct Variante {
    // Cuándo vale.
    enum Cuando {
        EnFisicas,   // en la función de cada cuadro, donde no se puede esperar
        SobrePiso,   // adentro de «Si estoy en el piso», que ya preguntó
        ConImagen,   // la pieza se ve como imagen (aspectoConImagen)
        EsPersonaje, // la pieza es un personaje (esPersonaje)
        Siempre,
    };

    QString bloque;
    Cuando cuando = Siempre;
    bool afuera = false; // el bloque no se genera: no toma número ni cuenta como usado
    QString plantilla;   // en lugar de la del catálogo
};

// De un bloque vale la primera de sus variantes que se cumple, en este orden;
// si no se cumple ninguna, va la plantilla del catálogo.
const QList<Variante> &variantes();

// Los bloques que esperan (un rato, un sonido, un globo): mientras esperan,
// la pieza puede dejar el piso.
bool esperaAlgo(const QString &id);

} // namespace tolvo
