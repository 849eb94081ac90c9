#pragma once

// Las cuentas del lienzo de bloques, sin pantalla: dónde queda cada bloque de
// las pilas de una pieza (sus cajas), dónde caerían los bloques que se llevan
// y cómo se sacan, se ponen y se borran bloques de las pilas.

#include "app/bloques.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace tolvo {

// El lugar de un bloque dentro de las pilas: el número de su pila y, desde la
// lista de la pila, su número en cada cuerpo hasta llegar a él.
using Camino = QList<int>;

// Un bloque ya ubicado. Copia lo que muestra: después de cambiar las pilas se
// miden de nuevo.
struct Caja {
    int pila = -1; // -1 para los bloques que se llevan
    Camino camino;
    const DefBloque *def = nullptr;
    QList<QString> valores;
    QRectF rect; // la cabeza
    double altoCuerpo = 0;
    double yCuerpo = 0;
    double abajo = 0;
};

// Adónde irían los bloques que se llevan.
struct Destino {
    // Dónde, respecto del bloque del camino.
    enum class Tipo {
        DespuesDelBloque = 0,
        ArribaDelCuerpo = 1, // arriba de todo en el cuerpo de un bloque en C
        ArribaDeLaPila = 2,  // arriba del primer bloque: la pila se corre para dejarles lugar
    };

    int pila = -1; // -1: a ningún lado
    Camino camino;
    Tipo tipo = Tipo::DespuesDelBloque;
    QPointF punto;
};

// Las cajas de una lista de bloques desde ese origen, agregadas a cajas en
// preorden; devuelve el alto de la lista.
double medirLista(const QList<Bloque> &bloques, const QPointF &origen, int pila,
                  const Camino &camino, QList<Caja> &cajas);

// El destino más cercano a menos de 34 px de la esquina de lo que se lleva;
// primero es la definición del primer bloque que se lleva (nulo: ninguno).
Destino buscarDestino(const QList<Caja> &cajas, const DefBloque *primero, double altoLlevado,
                      const QPointF &esquina);

// La lista que tiene al bloque de ese camino, o nula si el camino ya no lleva a
// un bloque.
QList<Bloque> *listaDe(QList<Pila> &guion, int pila, const Camino &camino);
Bloque *bloqueEn(QList<Pila> &guion, int pila, const Camino &camino);

// Saca el bloque y los que siguen en su lista; si era el primero de su pila,
// la pila vacía se va. Vacía si el camino no lleva a un bloque.
QList<Bloque> sacarDesde(QList<Pila> &guion, int pila, const Camino &camino);

// Borra el bloque con su cuerpo; una pila que queda sin bloques se va.
bool borrarEn(QList<Pila> &guion, int pila, const Camino &camino);

// Pone los bloques en el destino, o en una pila nueva en la esquina (nunca a
// menos de 4 px de los bordes) cuando el destino ya no está.
void ponerEn(QList<Pila> &guion, const Destino &destino, const QList<Bloque> &bloques,
             const QPointF &esquina);

// De dónde salieron unos bloques sacados de una pila, para devolverlos.
struct Origen {
    int pila = -1;
    Camino camino;
    bool pilaEntera = false; // se llevó la pila entera, que se fue de la lista
    QPointF esquina;         // la del primer bloque sacado
};

// Devuelve los bloques a donde estaban; si ese lugar ya no está, quedan en una
// pila propia donde estaba el primero.
void devolver(QList<Pila> &guion, const Origen &origen, const QList<Bloque> &bloques);

// Igual definición, valores y cuerpo.
bool mismoBloque(const Bloque &a, const Bloque &b);

} // namespace tolvo
