#pragma once

// El panel del escenario: mientras el chico arma el juego muestra la escena
// elegida con sus piezas, que se eligen con un clic y se mueven arrastrándolas
// (lo avisa por señales; el juego lo cambia la ventana); durante el ensayo
// muestra la superficie nativa donde el motor mete la ventana del juego.

#include <QList>
#include <QPair>
#include <QPixmap>
#include <QPointF>
#include <QStackedWidget>
#include <QString>

class QGraphicsScene;
class QGraphicsView;

namespace tolvo {

struct Obra;
class Motor;
class Ensayo;

class EscenarioVista : public QStackedWidget {
    Q_OBJECT

public:
    explicit EscenarioVista(QWidget *padre = nullptr);
    ~EscenarioVista() override;

    // Arma de nuevo todo el escenario con el juego, con la misma pieza elegida.
    void mostrar(const Obra &obra);
    // Dibuja de nuevo sólo esa pieza, como la dejaría mostrar, después de un
    // cambio que tocó sólo a ella; arma todo con mostrar si el escenario no
    // la tiene o si el orden de dibujo del juego ya no es el suyo.
    void mostrarPieza(const Obra &obra, const QString &id);
    // Elige la pieza de ese id (ninguna con el vacío) sin avisar `elegida`.
    void seleccionar(const QString &id);
    // Muestra sólo la pieza de ese id; con el vacío, todas. Vale también para
    // los próximos `mostrar`.
    void enfocar(const QString &id);
    // La imagen traída con ese nombre, leída de `carpeta`; nula si no hay.
    QPixmap imagen(const Obra &obra, const QString &nombre) const;
    // El escenario entero a la vista, centrado, sin deformarlo.
    void ajustar();

    // Muestra la superficie del ensayo y la devuelve, para que el motor meta ahí el juego.
    QWidget *empezarEnsayo();
    void terminarEnsayo();

    // Los pone la ventana: el motor una vez, la carpeta antes de cada `mostrar`.
    Motor *motor() const { return motorDelEnsayo; }
    void ponerMotor(Motor *suyo) { motorDelEnsayo = suyo; }
    const QString &carpeta() const { return carpetaDeRecursos; }
    void ponerCarpeta(const QString &suya) { carpetaDeRecursos = suya; }

signals:
    void elegida(const QString &id);
    void movida(const QString &id, const QPointF &posicion);

protected:
    void resizeEvent(QResizeEvent *evento) override;

private:
    class ItemPieza;

    // Arma de nuevo la escena con el juego, sin avisar `elegida`; devuelve el
    // id de la pieza que estaba elegida.
    QString armar(const Obra &obra);
    void cambioLaSeleccion();
    // Lo llama el ítem que el chico soltó: avisa `movida` de cada pieza, en orden.
    void soltadas(const QList<QPair<QString, QPointF>> &lugares);
    // El id de la última pieza elegida, la que se vuelve a elegir al mostrar.
    QString ultimaElegida() const;

    QGraphicsScene *escena = nullptr;
    QGraphicsView *vista = nullptr;
    Ensayo *ensayo = nullptr;
    Motor *motorDelEnsayo = nullptr;
    QString enfocada;
    // La carpeta de recursos del juego abierto; vacía si nunca se guardó.
    QString carpetaDeRecursos;
    // La vista cambia la selección ella misma: no es el chico el que eligió.
    bool callando = false;
};

} // namespace tolvo
