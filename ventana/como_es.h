#pragma once

// «Cómo es»: el panel bajo el escenario con la forma de la pieza elegida o,
// sin pieza, la del escenario (el juego entero). Cada control escribe en el
// juego en el acto y avisa con cambio; la ventana refresca los otros paneles.

#include <QColor>
#include <QScrollArea>
#include <QString>

#include <functional>

class QComboBox;

namespace tolvo {

struct Obra;
struct Pieza;

class ComoEs : public QScrollArea {
    Q_OBJECT
public:
    // El juego es de la ventana: el panel sólo lo apunta.
    explicit ComoEs(Obra *juego, QWidget *parent = nullptr);
    ~ComoEs() override;

    // La forma de la pieza con ese id, o la del escenario cuando no hay pieza.
    void mostrar(const QString &idPieza);
    // mostrar(id) en la próxima vuelta del bucle de eventos, nunca adentro de
    // la señal del control que lo pide: rearmar borra ese control.
    void rearmar();

    // Las muestras de color y el elegidor de imagen de las dos formas; el que
    // llama los pone en su columna.
    QWidget *colores(const QColor &actual, std::function<void(const QColor &)> alElegir);
    QComboBox *imagenes(const QString &actual, const QString &destino,
                        std::function<void(const QString &)> alElegir);

signals:
    void cambio(bool rehacer);
    void borrar(const QString &idPieza);
    void pedirImagen(const QString &destino);

private:
    // Las dos formas, cada una en su archivo; sus manejadores avisan por el panel.
    struct FormaPieza;
    struct FormaEscenario;

    // Lo que cambió un control ya está en el juego: se avisa con cambio y,
    // si cambió algo que la forma misma muestra, se rearma después.
    void avisar(bool rehacer);
    void avisarYRearmar(bool rehacer);
    // Pedidos a la ventana: sacar la pieza, en el acto; traer una imagen, en
    // la próxima vuelta del bucle, porque la ventana contesta con mostrar y
    // eso borra el control que lo pidió.
    void pedirQueSaquen(const QString &idPieza);
    void pedirImagenDespues(const QString &destino);

    void armarPieza(Pieza &pieza);
    void armarEscenario();
    void ponerForma(QWidget *contenido);

    Obra *obra;
    QString id;
};

} // namespace tolvo
