#pragma once

// El puente entre los juegos que corren y la placa de turno: los juegos le
// hablan por UDP en la dirección local con el protocolo de líneas. Guarda el
// último valor de cada medida, se los da todos juntos a un juego nuevo, manda
// cada cambio a todos los juegos, le pasa a la placa las órdenes de los juegos,
// le manda el latido mientras haya juegos y le dice que pare cuando no queda
// ninguno.

#include "conexion/placa.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>

class QTimer;
class QUdpSocket;

namespace tolvo {

class Puente : public QObject {
    Q_OBJECT

public:
    // Un juego anotado: se lo reconoce por la dirección y el puerto de donde manda.
    struct Juego {
        QHostAddress direccion;
        quint16 puerto = 0;
        qint64 ultimo = 0; // cuándo dijo "hola" por última vez, en ms desde la época
    };

    // La hora en ms desde la época, la que leen el barrido y el registro.
    using Reloj = std::function<qint64()>;

    // Con la hora de la compu.
    explicit Puente(QObject *padre = nullptr);
    // Con otra hora: las pruebas ponen la suya.
    explicit Puente(Reloj hora, QObject *padre = nullptr);

    // La placa de turno; la anterior se desconecta y se borra después.
    void usar(Placa *nueva);
    // Terminó el motor: la placa para.
    void juegoTermino();
    // Lo que el motor le pasa al juego para que encuentre al puente.
    QStringList argumentosDelJuego() const;
    quint16 puerto() const;
    // Lo que recibe un juego nuevo: "listo" y todos los valores guardados.
    QByteArray todo() const;
    void mandarAlJuego(const QByteArray &datos);
    void leerDelJuego();

    // Los datagramas que se atienden en una vuelta del lazo de eventos; los
    // demás esperan a la vuelta siguiente, así un juego que inunda el puente
    // no deja a la ventana sin atender nada.
    int datagramasPorVuelta() const { return porVuelta; }
    void setDatagramasPorVuelta(int cuantos) { porVuelta = cuantos; }
    // Lo más que se atiende de un mismo juego entre dos barridos; lo demás se
    // tira sin mirarlo, así uno que inunda no les quita el lugar a los otros.
    int datagramasPorJuego() const { return porJuego; }
    void setDatagramasPorJuego(int cuantos) { porJuego = cuantos; }

    QUdpSocket *socket = nullptr;
    QTimer *barrido = nullptr;
    QPointer<Placa> placa;
    QHash<QString, QString> valores;
    QList<Juego> juegos;

signals:
    void valorCambio(const QString &clave, const QString &valor);
    void orden(const QString &clave, const QString &valor);

private:
    // Lee un datagrama, si hay, y lo atiende si está dentro de su cuota.
    void leerUno();
    bool pasaDeSuCuota(const QHostAddress &desde, quint16 puertoDesde);
    bool anotado(const QHostAddress &direccion, quint16 puertoDesde) const;
    void atender(QByteArray datos, const QHostAddress &desde, quint16 puertoDesde);
    void alLlegar(const QString &clave, const QString &valor);
    void barrer();
    void saludo(const QHostAddress &direccion, quint16 puerto);
    bool seGuarda(const QString &clave, const QString &valor) const;

    Reloj reloj;
    int porVuelta = 128;
    int porJuego = 500;
    // Hay una vuelta pedida para lo que quedó sin leer.
    bool otraVuelta = false;
    QByteArray lectura;
    // Los datagramas de cada remitente desde el último barrido, y quiénes se
    // pasaron de su cuota en este barrido y en el anterior.
    QHash<quint64, int> cuotas;
    QSet<quint64> excedidos;
    QSet<quint64> excedidosAntes;
};

} // namespace tolvo
