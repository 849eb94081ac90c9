#pragma once

// El diálogo en el que el docente prepara una placa USB una vez: elige el
// puerto, dice qué placa es, marca los sensores que tiene y en qué pata, y
// decide si hay que cargarle el programa antes. El trabajo lo hace un
// `Cargador`; el diálogo muestra sus pasos y su final, y recuerda el modelo y
// los sensores para la próxima vez. Mientras trabaja no se deja cerrar: cortar
// avrdude en el medio deja la placa a medio cargar.

#include "conexion/cargador.h"
#include "conexion/puerto.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tolvo {

class PrepararPlaca : public QDialog {
    Q_OBJECT

public:
    using ListaDePuertos = std::function<QList<PuertoEncontrado>()>;

    // Con los puertos enchufados y el avrdude de al lado del programa.
    explicit PrepararPlaca(QWidget *padre = nullptr);
    // Con otra lista de puertos y otro trabajo, que pasa a ser del diálogo.
    PrepararPlaca(ListaDePuertos listaDePuertos, Cargador *trabajo, QWidget *padre = nullptr);

    // Una fila por tipo de sensor; los widgets son de la fila.
    struct Fila {
        QString tipo;
        QCheckBox *marca = nullptr;
        QComboBox *pata = nullptr;  // el disparo, en los de dos patas
        QComboBox *pata2 = nullptr; // el eco; nulo en los de una
    };

    void buscarPuertos();
    void armarFilas();
    void guardarEleccion();
    void empezar();

    Cargador *cargador = nullptr;
    QComboBox *puertos = nullptr; // dato: el nombre del puerto
    QComboBox *modelos = nullptr; // dato: el id del modelo
    QVBoxLayout *listaFilas = nullptr;
    QList<Fila> filas;
    QCheckBox *cargarPrograma = nullptr;
    QPushButton *botonPreparar = nullptr;
    QProgressBar *progreso = nullptr;
    QLabel *estado = nullptr;

signals:
    // Justo antes de que el trabajo abra el puerto: quien lo tiene, lo suelta.
    void soltarPuerto();
    // La placa quedó preparada.
    void lista();

protected:
    // Escape y la cruz de la ventana pasan por acá.
    void reject() override;

private:
    QList<SensorElegido> eleccion() const;
    void alPaso(const QString &texto);
    void alTerminar(bool bien, const QString &texto);
    void decir(const QString &texto, const QString &hoja);

    ListaDePuertos listarPuertos;
};

} // namespace tolvo
