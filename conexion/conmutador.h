#pragma once

// Con qué placa se alimentan los juegos y qué se recuerda de eso para el
// próximo arranque: los sensores de prueba o una placa por USB. Hay uno por
// puente, hijo suyo; la placa de turno sigue siendo la del puente, y este es
// el único que la cambia por pedido de alguien (la ventana principal al
// arrancar, la ventana de los sensores, el diálogo de preparar placas). Las
// ventanas miran sus señales y le piden; él no conoce ninguna.

#include "conexion/placausb.h"

#include <QObject>

namespace tolvo {

class PlacaSimulada;
class Puente;

class Conmutador : public QObject {
    Q_OBJECT

public:
    enum class Con { Prueba, Usb };

    // El del puente: se arma la primera vez que se lo pide y vive lo que él.
    static Conmutador *de(Puente *puente);

    // Los valores con que arrancan los sensores de prueba, en su orden.
    static void ponerIniciales(PlacaSimulada *placa);

    // Al arrancar, antes de que haya ventanas: la conexión recordada.
    void usarLaGuardada();
    // Lo que elige el chico; queda recordado para el próximo arranque. La USB
    // elegida con el puerto prestado llega recién con `placaLista`.
    void usarPrueba();
    void usarUsb();
    // Un trabajo de preparar placas va a abrir el puerto: una placa USB lo
    // suelta, y mientras tanto los juegos leen sensores de prueba.
    void soltarPuerto();
    // La placa quedó preparada: se vuelve a la USB.
    void placaLista();

    Puente *puente() const { return puenteDeLosJuegos; }
    // Lo último que se eligió. Al armarse, la clase de la placa del puente.
    Con eleccion() const { return elegida; }
    // La placa de turno son los sensores que reemplazan a la USB mientras
    // un trabajo tiene su puerto: la USB sigue elegida.
    bool puertoPrestado() const { return prestado; }

    // Con qué buscan sus puertos las placas USB que arma; sin esto, con los
    // de verdad.
    void setPuertos(PlacaUsb::Lista lista, PlacaUsb::Fabrica fabrica);

signals:
    // El puente tiene otra placa, puesta desde acá: una señal por cada cambio
    // de verdad, después de conectarla y de darle sus valores iniciales.
    void placaCambio();
    // Cambió lo elegido, o volvió a elegirse la USB después de una
    // preparación: quien mira marca lo que dice `eleccion`.
    void eleccionCambio();

private:
    explicit Conmutador(Puente *puente);

    void elegir(Con con);
    void recordar(Con con);
    void ponerPrueba();
    void ponerUsb();

    Puente *puenteDeLosJuegos;
    Con elegida;
    bool prestado = false;
    PlacaUsb::Lista listarPuertos;
    PlacaUsb::Fabrica crearPuerto;
};

} // namespace tolvo
