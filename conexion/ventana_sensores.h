#pragma once

// La ventana chica "Sensores": con qué se conecta el juego (los sensores de
// prueba que se mueven con el mouse, o una placa por USB), cómo está esa
// conexión, una fila por sensor con su deslizador y el valor que reciben los
// juegos, y un botón que hace de botón de la placa. Le da la elección al
// puente, la recuerda, abre el diálogo de preparar placas y suelta el puerto
// mientras se prepara una. La placa de turno es siempre la del puente: la
// ventana no guarda ninguna.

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

class Placa;
class PlacaSimulada;
class Puente;

class VentanaSensores : public QDialog {
    Q_OBJECT

public:
    VentanaSensores(Puente *puenteDeLosJuegos, QWidget *padre = nullptr);

    // Al arrancar, antes de que haya ventanas: la conexión recordada.
    static void usarLaGuardada(Puente *puente);
    static void ponerIniciales(PlacaSimulada *placa);
    // Una orden de un juego, en palabras para el chico.
    static QString ordenEnPalabras(const QString &clave, const QString &valor);

    // Lo que piden los dos avisos del diálogo de preparar placas, lo haya
    // abierto quien lo haya abierto. Con la ventana, ella sigue el cambio.
    static void soltarPuerto(Puente *puente, VentanaSensores *ventana);
    static void placaLista(Puente *puente, VentanaSensores *ventana);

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
    void abrirPreparacion();
    void ajustarAlto();
    PlacaSimulada *simulada() const;
};

} // namespace tolvo
