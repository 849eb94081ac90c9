#pragma once

// Lo que usan las pruebas del puente y de las ventanas de las placas: una
// placa que anota lo que le mandan y un juego que le habla al puente por UDP.

#include "conexion/puente.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>

// Una placa que anota todo lo que le mandan, latidos incluidos.
class PlacaAnotadora : public tolvo::Placa {
public:
    void conectar() override { ++conexiones; }
    void desconectar() override { ++desconexiones; }
    void mandar(const QString &clave, const QString &valor) override
    {
        ordenes << clave + QLatin1Char(':') + valor;
    }
    void medir(const QString &clave, const QString &valor) { emit llego(clave, valor); }
    void avisar(Estado nuevo, const QString &texto) { ponerEstado(nuevo, texto); }
    int cuantas(const QString &orden) const { return int(ordenes.count(orden)); }

    QStringList ordenes;
    int conexiones = 0;
    int desconexiones = 0;
};

// Un juego: un socket en la dirección local que le habla al puente.
class Juego {
public:
    explicit Juego(const tolvo::Puente &puente, const QHostAddress &desde = QHostAddress::LocalHost)
        : destino(puente.puerto())
    {
        socket.bind(desde, 0);
    }
    void decir(const QByteArray &datos)
    {
        socket.writeDatagram(datos, QHostAddress(QHostAddress::LocalHost), destino);
    }
    // El próximo datagrama que llega, o vacío si no llega ninguno a tiempo.
    QByteArray recibir()
    {
        QDeadlineTimer plazo(10000);
        while (!socket.hasPendingDatagrams() && !plazo.hasExpired())
            QTest::qWait(5);
        return socket.hasPendingDatagrams() ? socket.receiveDatagram().data() : QByteArray();
    }
    bool hayPendiente() { return socket.hasPendingDatagrams(); }

    QUdpSocket socket;
    quint16 destino;
};
