#pragma once

// La ventana chica "Sensores": con qué se conecta el juego (los sensores de
// prueba que se mueven con el mouse, o una placa por USB), cómo está esa
// conexión, una fila por sensor con su deslizador y el valor que reciben los
// juegos, y un botón que hace de botón de la placa. La elección se la pide al
// conmutador del puente, que la hace y la recuerda; la ventana sigue sus
// cambios, también los que pide el diálogo de preparar placas que abre. La
// placa de turno es siempre la del puente: la ventana no guarda ninguna.

#include <QDialog>
#include <QHash>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace tolvo {

class Conmutador;
class Placa;
class PlacaSimulada;
class Puente;

class VentanaSensores : public QDialog {
    Q_OBJECT

public:
    VentanaSensores(Puente *puenteDeLosJuegos, QWidget *padre = nullptr);

    // Los cuatro pasan al conmutador del puente: al arrancar, antes de que
    // haya ventanas, la conexión recordada; los valores iniciales de los
    // sensores de prueba; y lo que piden los dos avisos del diálogo de
    // preparar placas. Una ventana armada sigue el cambio sola.
    static void usarLaGuardada(Puente *puente);
    static void ponerIniciales(PlacaSimulada *placa);
    static void soltarPuerto(Puente *puente, VentanaSensores *ventana);
    static void placaLista(Puente *puente, VentanaSensores *ventana);
    // Una orden de un juego, en palabras para el chico.
    static QString ordenEnPalabras(const QString &clave, const QString &valor);

    void usarPrueba();
    void usarUsb();
    void usarRobot();
    void mostrarEstado();
    void escuchar(Placa *placa);

    Puente *puente = nullptr;
    QRadioButton *conPrueba = nullptr;
    QRadioButton *conUsb = nullptr;
    QRadioButton *conRobot = nullptr;
    QWidget *ayudaUsb = nullptr;
    QWidget *ayudaRobot = nullptr;
    QLineEdit *direccion = nullptr;
    QPushButton *botonConectar = nullptr;
    QLabel *etiquetaEstado = nullptr;
    QWidget *panelOrdenes = nullptr;
    QLabel *ultimaOrden = nullptr;
    QHash<QString, QSlider *> deslizadores;
    QHash<QString, QLabel *> numeros;
    QPushButton *botonPlaca = nullptr;

private:
    void armarFilas(QGridLayout *grilla);
    void alLlegar(const QString &clave, const QString &valor);
    void alCambiarLaPlaca();
    void alCambiarLaEleccion();
    void abrirPreparacion();
    void ajustarAlto();
    PlacaSimulada *simulada() const;

    // El del puente, que vive lo que el puente.
    Conmutador *conmutador = nullptr;
};

} // namespace tolvo
