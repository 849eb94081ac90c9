#pragma once

// La preparación de una placa USB: los tipos de sensor y los modelos de placa
// que conoce el programa de Tolvo, el texto de configuración que se le guarda,
// y el trabajo que le carga el programa con avrdude (si se pide) y después le
// dice qué sensor hay en cada pata y espera a que arranque de nuevo diciendo
// lo que mide. Nunca muestra nada: cuenta cada paso y el final por señales.

#include "conexion/puerto.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryFile;
class QTimer;

namespace tolvo {

struct TipoDeSensor {
    QString id;     // la palabra del tipo en el texto de configuración
    QString nombre; // lo que lee el docente
    bool analogico = false;
    bool dosPatas = false; // disparo y eco, "7/8"
    QString pataSugerida;
    QStringList mide; // las claves de medida que entrega
};

struct ModeloDePlaca {
    QString id;
    QString nombre;
    QString micro;       // el -p de avrdude y el recurso ":/placas/<micro>.hex"
    QString programador; // el -c de avrdude
    QList<int> baudios;  // las velocidades de carga, en orden
    QStringList patasDigitales;
    QStringList patasAnalogicas;
};

struct SensorElegido {
    QString tipo;
    QString pata; // "4", "A0", o "7/8" para los de dos patas
};

// Las dos tablas, armadas la primera vez; los punteros valen hasta el final.
const QList<TipoDeSensor> &tiposDeSensor();
const TipoDeSensor *tipoDeSensor(const QString &id);
const QList<ModeloDePlaca> &modelosDePlaca();
const ModeloDePlaca *modeloDePlaca(const QString &id);
// "mega" para los números USB de un Arduino Mega, "uno_nano" para lo demás.
QString modeloSugerido(quint16 vid, quint16 pid);
// "tipo@pata" separados por comas; los tipos que no se conocen no van.
QString configuracionDePlaca(const QList<SensorElegido> &eleccion);
// Si la elección se puede guardar en una placa; si no, por qué, para el docente.
bool configuracionPosible(const QList<SensorElegido> &eleccion, QString *porque);
// Lo mismo: qué tiene de malo una elección, vacío si nada.
QString problemaDeConfiguracion(const QList<SensorElegido> &eleccion);
// Si con esto se puede empezar a preparar una placa; si no, por qué, para el
// docente: primero lo que tiene de malo la elección, después que esté vacía,
// y por último que falte la placa.
bool sePuedePreparar(const QList<SensorElegido> &eleccion, const QString &puerto,
                     const ModeloDePlaca *modelo, QString *porque);

class Cargador : public QObject {
    Q_OBJECT

public:
    using Fabrica = std::function<std::unique_ptr<PuertoSerie>()>;

    // Con el avrdude de al lado del programa y el puerto de verdad.
    explicit Cargador(QObject *padre = nullptr);
    // Con el avrdude de otra carpeta (sin buscar el del sistema) y cualquier puerto.
    Cargador(const QString &carpetaDelAvrdude, Fabrica fabricaDePuertos, QObject *padre = nullptr);
    ~Cargador() override;

    // Empieza un trabajo; mientras hay uno andando no hace nada.
    void preparar(const QString &nombrePuerto, const ModeloDePlaca &modeloDePlaca,
                  const QString &configuracionDePlaca, bool cargarPrograma);
    bool hayAvrdude() const;
    // El avrdude que se corre y su configuración: los de la carpeta dada o,
    // en Linux y sin avrdude al lado del programa, los del sistema.
    const QString &programaAvrdude() const { return avrdude; }
    const QString &configuracionAvrdude() const { return avrdudeConf; }
    bool trabajando() const { return ocupado; }
    // "placas/avrdude" al lado del programa.
    static QString carpetaAvrdude();

    // Lo que espera entre abrir el puerto y mandar la configuración, y
    // después de eso, lo que espera a que la placa conteste, en ms.
    int esperaArranque = 2500;
    int esperaRespuesta = 6000;

signals:
    void paso(const QString &texto);
    void termino(bool bien, const QString &texto);

private:
    // Con el texto para el docente en `porque` si no puede.
    bool copiarElPrograma(QString *porque);
    void cargar(int i);
    void finDeCarga(int i, int codigo, bool normal);
    void configurar();
    void mandarConfiguracion();
    void leer();
    void sinRespuesta();
    void terminar(bool bien, const QString &texto);

    QString carpeta;
    Fabrica fabrica;
    // El programa y su archivo de configuración, elegidos al armarse.
    QString avrdude;
    QString avrdudeConf;
    QString puerto;
    ModeloDePlaca modelo;
    QString configuracion;
    // La copia temporal del programa de la placa, viva mientras dura el trabajo.
    std::unique_ptr<QTemporaryFile> copia;
    QProcess *proceso = nullptr;
    QString salida;
    std::unique_ptr<PuertoSerie> serie;
    QByteArray recibido;
    QTimer *lectura = nullptr;
    QTimer *plazo = nullptr;
    QTimer *envio = nullptr;
    bool configurado = false;
    bool ocupado = false;
    QString nombre;
};

} // namespace tolvo
