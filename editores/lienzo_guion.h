#pragma once

// El lienzo de bloques de una pieza: dibuja sus pilas sobre una grilla de
// puntos y deja sacar bloques, traer bloques de la paleta, engancharlos,
// borrarlos y elegir o escribir los valores de sus huecos. Trabaja sobre las
// pilas de la pieza en el juego; sólo los bloques que se llevan con el mouse
// no están en ninguna pila hasta que se sueltan.

#include "editores/cajas.h"

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointF>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <optional>

class QLineEdit;
class QPainter;

namespace tolvo {

struct Obra;
struct Pieza;
class Acciones;
class Guion;

// Lo que dice el lienzo cuando no hay bloques para ver: sin pieza (nula), o
// para una pieza sin pilas.
QString avisoDelLienzo(const Pieza *pieza);

class LienzoGuion : public QWidget {
    Q_OBJECT

public:
    using Destino = tolvo::Destino;

    LienzoGuion(Obra *obra, Acciones *acciones, Guion *guion);
    ~LienzoGuion() override;

    // Lo que hace Guion::mostrar.
    void mostrar(const QString &id);
    // Ubica de nuevo todos los bloques.
    void medir();
    // Cuántas veces se ubicó todo desde que se armó el lienzo: ubicar todo
    // es lo que más cuesta en una pieza grande.
    int vecesMedido() const { return medidas; }
    // Ubica de nuevo lo que se lleva y busca dónde caería.
    void buscarDestino();
    // Pone lo que se lleva en la pieza, o lo borra si se suelta en la paleta
    // (el punto, de la pantalla, falta en lo que llega de la paleta).
    void soltar(const std::optional<QPoint> &global = std::nullopt);
    void editarHueco(const Caja &caja, int hueco, const QRectF &rect, const QPoint &global);

signals:
    // Cambiaron las pilas de la pieza que se ve; la pestaña lo pasa como Guion::cambio.
    void cambio();

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragMoveEvent(QDragMoveEvent *evento) override;
    void dragLeaveEvent(QDragLeaveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;

private:
    Pieza *pieza() const;
    // El bloque de la caja, si sigue en su lugar tal como se midió.
    Bloque *elMismo(const QString &id, const Caja &caja) const;
    void avisarCambio();
    // Ubica sólo lo que se lleva, para lo que no cambia la pieza.
    void medirLlevado();
    void dejarDeLlevar();
    void moverLlevado(const QPointF &punto);
    QRegion huellaLlevada() const;
    void pintarLlevado(QPainter &pintor);
    void sacar(const Caja &caja, const QPointF &punto);
    void menuDeBloque(const Caja &caja, const QPoint &global);
    void escribirHueco(const Caja &caja, int hueco, const QRectF &rect);
    void elegirHueco(const Caja &caja, int hueco, const QPoint &global);
    void terminarEdicion(QLineEdit *linea);
    void guardarLoEscrito();

    Obra *obra = nullptr;
    Acciones *acciones = nullptr;
    QString idPieza;
    QList<Caja> cajas;
    QList<Bloque> arrastre;
    QList<Caja> cajasArrastre;
    QPointF posArrastre;
    QPointF agarre;
    double altoArrastre = 0;
    Destino destino;
    QLineEdit *editor = nullptr;
    int medidas = 0;

    // Lo llevado ya pintado, con la fracción de píxel de su esquina y dónde
    // va la imagen desde esa esquina.
    QPixmap imagenArrastre;
    QPointF fraccionArrastre;
    QPoint lugarArrastre;

    // De dónde salió lo que se lleva, si salió de una pila (no de la paleta).
    Origen origen;
    // Lo que se escribe en el editor: de qué pieza, bloque y hueco.
    QString idEditado;
    Caja cajaEditada;
    int huecoEditado = -1;
};

} // namespace tolvo
