#pragma once

// La paleta de bloques «Acciones»: los botones de las categorías arriba y,
// debajo, la lista de los bloques de la categoría elegida que sirven para la
// pieza que se ve; de ahí se arrastran al lienzo, y ahí se sueltan para
// borrarlos.

#include "app/bloques.h"

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QScrollArea;

namespace tolvo {

// La lista de bloques: los dibuja y empieza un arrastre al apretar uno.
class PaletaBloques : public QWidget {
public:
    explicit PaletaBloques(QWidget *padre = nullptr);
    ~PaletaBloques() override;

    void mostrar(const QString &categoria, const QString &modelo, bool conCodigo);

protected:
    void mousePressEvent(QMouseEvent *evento) override;
    void paintEvent(QPaintEvent *evento) override;

private:
    QList<const DefBloque *> defs;
    QList<QRectF> lugares;
    bool sinPieza = true;
    bool codigo = false;
};

class Acciones : public QWidget {
    Q_OBJECT
public:
    explicit Acciones(QWidget *padre = nullptr);
    ~Acciones() override;

    // El modelo de la pieza que se ve (vacío: ninguna) y si se programa con
    // código. La categoría elegida no cambia.
    void mostrarPara(const QString &modeloDePieza, bool conCodigo);

    // Si el punto de la pantalla cae en el panel, que tiene que estar a la vista.
    bool contiene(const QPoint &global) const;

private:
    void elegirCategoria(int indice);

    QButtonGroup *grupo = nullptr;
    PaletaBloques *paleta = nullptr;
    QScrollArea *area = nullptr;
    QString modelo;
    QString categoria;
    bool codigo = false;
};

} // namespace tolvo
