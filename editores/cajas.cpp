/*
 * Turns piles of blocks into positioned boxes, picks where a carried block would snap, and edits
 * the piles when blocks are taken, dropped or returned. medirLista produces the boxes,
 * buscarDestino compares the carried corner with points on them, and ponerEn applies the Destino
 * that results. A block is named by its pila index and a Camino with one index per nesting level:
 * {2, 0} is the first block in the body of the third. These are positions, so they stop matching
 * once something before them is inserted or removed.
 */
#include "editores/cajas.h"

#include "editores/dibujo_bloques.h"

#include <QLineF>

#include <algorithm>

namespace tolvo {

namespace {

// A menos de esto se engancha lo que se lleva.
constexpr double kIman = 34;
// Lo más cerca de los bordes que queda una pila nueva.
constexpr double kBorde = 4;

bool esPrimeroDeSuPila(const Caja &caja)
{
    return caja.camino.size() == 1 && caja.camino.first() == 0;
}

struct Buscador {
    explicit Buscador(const QPointF &punto) : esquina(punto) {}

    const QPointF esquina;
    // Starts at the snap distance and shrinks with each better point. Only a strictly smaller
    // distance wins: exactly 34 does not snap, and on a tie the first point tried stays.
    double mejor = kIman;
    Destino destino;

    void probar(const Caja &caja, Destino::Tipo tipo, const QPointF &punto)
    {
        const double distancia = QLineF(esquina, punto).length();
        if (distancia >= mejor)
            return;
        mejor = distancia;
        destino = Destino{caja.pila, caja.camino, tipo, punto};
    }
};

Pila pilaEn(const QPointF &esquina, const QList<Bloque> &bloques)
{
    // A corner at (-12, 50) gives a pile at (4, 50); only the left and top edges are limited.
    return Pila{std::max(esquina.x(), kBorde), std::max(esquina.y(), kBorde), bloques};
}

void insertar(QList<Bloque> &lista, qsizetype donde, const QList<Bloque> &bloques)
{
    // Moving the position along with i keeps the order: X, Y put at 1 in A, B gives A, X, Y, B.
    for (qsizetype i = 0; i < bloques.size(); ++i)
        lista.insert(donde + i, bloques.at(i));
}

} // namespace

// Adds a box for each known block, a parent before its body, and returns the total height so that
// the call for the enclosing block can add it to its own.
double medirLista(const QList<Bloque> &bloques, const QPointF &origen, int pila,
                  const Camino &camino, QList<Caja> &cajas)
{
    double y = origen.y();
    for (int i = 0; i < bloques.size(); ++i) {
        const Bloque &bloque = bloques.at(i);
        const DefBloque *def = defBloque(bloque.id);
        // Un bloque desconocido no ocupa lugar, pero sigue contando en los
        // caminos de los que vienen después.
        if (!def)
            continue;
        const double cabeza = dibujo::altoArriba(*def);
        // Kept as an index and not as a reference: the recursive call appends to the same list,
        // which may move its elements in memory.
        const qsizetype indice = cajas.size();
        const Camino propio = camino + Camino{i};
        cajas << Caja{pila,
                      propio,
                      def,
                      bloque.valores,
                      QRectF(origen.x(), y, dibujo::ancho(*def, bloque.valores), cabeza),
                      0,
                      0,
                      0};
        double alto = cabeza;
        if (def->forma == DefBloque::EnC) {
            const double yCuerpo = y + cabeza;
            const double altoCuerpo =
                bloque.cuerpo.isEmpty()
                    ? dibujo::kCuerpoVacio
                    : medirLista(bloque.cuerpo, QPointF(origen.x() + dibujo::kBoca, yCuerpo), pila,
                                 propio, cajas);
            cajas[indice].yCuerpo = yCuerpo;
            cajas[indice].altoCuerpo = altoCuerpo;
            alto += altoCuerpo + dibujo::kPie;
        }
        // With a head of 30, a body of 40 and a foot of 10, a block at 100 ends at 180. That is
        // its abajo, where the next one starts; its rect covers only the head.
        y += alto;
        cajas[indice].abajo = y;
    }
    return y - origen.y();
}

Destino buscarDestino(const QList<Caja> &cajas, const DefBloque *primero, double altoLlevado,
                      const QPointF &esquina)
{
    Buscador buscador(esquina);
    if (!primero)
        return buscador.destino;
    const bool evento = primero->forma == DefBloque::Evento;
    for (const Caja &caja : cajas) {
        // Un evento sólo encabeza una pila que no tiene uno.
        if (!evento)
            buscador.probar(caja, Destino::Tipo::DespuesDelBloque,
                            QPointF(caja.rect.x(), caja.abajo));
        if (!evento && caja.def->forma == DefBloque::EnC)
            buscador.probar(caja, Destino::Tipo::ArribaDelCuerpo,
                            QPointF(caja.rect.x() + dibujo::kBoca, caja.yCuerpo));
        // The point is raised by the carried height so that the carried blocks end where this pile
        // begins. Nothing may go above an Evento.
        if (esPrimeroDeSuPila(caja) && caja.def->forma != DefBloque::Evento)
            buscador.probar(caja, Destino::Tipo::ArribaDeLaPila,
                            QPointF(caja.rect.x(), caja.rect.y() - altoLlevado));
    }
    return buscador.destino;
}

// Returns the list that holds the block, not the block itself, so callers can insert or remove
// around it. The last index is checked too: when the result is not null, camino.last() is valid in
// it.
QList<Bloque> *listaDe(QList<Pila> &guion, int pila, const Camino &camino)
{
    if (pila < 0 || pila >= guion.size() || camino.isEmpty())
        return nullptr;
    QList<Bloque> *lista = &guion[pila].bloques;
    for (qsizetype i = 0; i < camino.size(); ++i) {
        const int k = camino.at(i);
        if (k < 0 || k >= lista->size())
            return nullptr;
        if (i + 1 < camino.size())
            lista = &(*lista)[k].cuerpo;
    }
    return lista;
}

Bloque *bloqueEn(QList<Pila> &guion, int pila, const Camino &camino)
{
    QList<Bloque> *lista = listaDe(guion, pila, camino);
    return lista ? &(*lista)[camino.last()] : nullptr;
}

QList<Bloque> sacarDesde(QList<Pila> &guion, int pila, const Camino &camino)
{
    QList<Bloque> *lista = listaDe(guion, pila, camino);
    if (!lista)
        return {};
    const int k = camino.last();
    const QList<Bloque> sacados = lista->mid(k);
    // Takes the block and those after it in the same list: from A, B, C, D with {1}, B, C and D
    // leave and A stays.
    lista->remove(k, lista->size() - k);
    // Taking from the first block empties the pile, so it goes as well, and the piles after it
    // move down one index.
    if (camino == Camino{0})
        guion.removeAt(pila);
    return sacados;
}

bool borrarEn(QList<Pila> &guion, int pila, const Camino &camino)
{
    QList<Bloque> *lista = listaDe(guion, pila, camino);
    if (!lista)
        return false;
    // Only this block goes, with its body; the ones after it close the gap.
    lista->removeAt(camino.last());
    // Un cuerpo que queda vacío no se lleva su pila.
    if (camino.size() == 1 && lista->isEmpty())
        guion.removeAt(pila);
    return true;
}

void ponerEn(QList<Pila> &guion, const Destino &destino, const QList<Bloque> &bloques,
             const QPointF &esquina)
{
    QList<Bloque> *lista = listaDe(guion, destino.pila, destino.camino);
    // Un destino que ya no está no pierde los bloques: van a una pila propia.
    if (!lista) {
        guion << pilaEn(esquina, bloques);
        return;
    }
    const int k = destino.camino.last();
    switch (destino.tipo) {
    case Destino::Tipo::ArribaDelCuerpo:
        insertar((*lista)[k].cuerpo, 0, bloques);
        break;
    case Destino::Tipo::ArribaDeLaPila: {
        Pila &pila = guion[destino.pila];
        insertar(pila.bloques, 0, bloques);
        // The pile moves up to the new top, so its old blocks stay where they were: a pile at 100
        // that receives 40 of height now starts at 60.
        pila.x = destino.punto.x();
        pila.y = destino.punto.y();
        break;
    }
    case Destino::Tipo::DespuesDelBloque:
        insertar(*lista, k + 1, bloques);
        break;
    }
}

void devolver(QList<Pila> &guion, const Origen &origen, const QList<Bloque> &bloques)
{
    if (bloques.isEmpty())
        return;
    if (origen.pilaEntera) {
        // Goes back to its old index, which also gives the later piles their earlier numbers; the
        // clamp covers a list that has become shorter.
        const qsizetype donde = std::clamp<qsizetype>(origen.pila, 0, guion.size());
        guion.insert(donde, Pila{origen.esquina.x(), origen.esquina.y(), bloques});
        return;
    }
    // El lugar de un bloque recién sacado es uno más allá del último que quedó:
    // se busca la lista por el bloque de arriba del camino.
    Camino arriba = origen.camino;
    QList<Bloque> *lista = nullptr;
    // For {1, 2} it looks up {1, 1} and inserts at 2 in that same list. For {1, 0} nothing is left
    // above, so the branch below uses the body of {1}.
    if (!arriba.isEmpty() && arriba.last() > 0) {
        --arriba.last();
        lista = listaDe(guion, origen.pila, arriba);
    } else if (arriba.size() > 1) {
        arriba.removeLast();
        if (Bloque *padre = bloqueEn(guion, origen.pila, arriba))
            lista = &padre->cuerpo;
    }
    // If the list is gone or has become too short, the blocks go to a pile of their own instead of
    // being lost. lista is tested first because it stays null for an empty camino, where last()
    // must not be called.
    if (lista && origen.camino.last() <= lista->size())
        insertar(*lista, origen.camino.last(), bloques);
    else
        guion << pilaEn(origen.esquina, bloques);
}

bool mismoBloque(const Bloque &a, const Bloque &b)
{
    // Equal body sizes are required before the loop, which uses one index for both. The order of
    // the inner blocks counts.
    if (a.id != b.id || a.valores != b.valores || a.cuerpo.size() != b.cuerpo.size())
        return false;
    for (qsizetype i = 0; i < a.cuerpo.size(); ++i) {
        if (!mismoBloque(a.cuerpo.at(i), b.cuerpo.at(i)))
            return false;
    }
    return true;
}

} // namespace tolvo
