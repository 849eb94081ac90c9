#pragma once

// Una conexión con algo que mide: una placa por USB, el robot o los sensores
// de prueba. Tiene un estado con su texto para el chico, sabe el nombre de la
// placa y lo que tiene, separa las cuentas de la placa de las medidas y le
// pasa órdenes. El puente es su dueño mientras la usa.

#include "conexion/protocolo.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace tolvo {

// El texto de una conexión que no está conectada ni probando.
inline QString textoSinConectar()
{
    return QStringLiteral("Sin conectar");
}

class Placa : public QObject {
    Q_OBJECT

public:
    enum class Estado { SinConectar = 0, Buscando = 1, Conectada = 2 };

    explicit Placa(QObject *padre = nullptr);

    // Empieza a conectarse y sigue probando sola hasta `desconectar`.
    virtual void conectar() = 0;
    // Deja de probar, suelta el aparato y queda sin conectar.
    virtual void desconectar() = 0;
    // Le manda un mensaje a la placa, o lo tira si ahora no lo puede tomar.
    virtual void mandar(const QString &clave, const QString &valor) = 0;
    virtual bool esSimulada() const { return false; }

    // Se leen de afuera (la ventana de los sensores muestra estado y texto),
    // pero los cambia solo la placa: estado y texto, juntos, por `ponerEstado`.
    Estado estado = Estado::SinConectar;
    QString textoEstado;
    // El nombre que dijo la placa con "soy", hasta 32 caracteres.
    QString nombre;
    // Lo que la placa dijo que tiene con "tiene".
    QStringList tiene;

signals:
    // Una medida (todo lo que no son cuentas de la placa).
    void llego(const QString &clave, const QString &valor);
    // Cambió el estado, su texto o lo que la placa tiene.
    void cambioEstado();

protected:
    // Estado y texto cambian juntos; una señal por cada cambio de verdad.
    void ponerEstado(Estado nuevo, const QString &texto);
    void recibir(const Mensaje &mensaje);
};

// Los sensores de prueba que se mueven con el mouse.
class PlacaSimulada : public Placa {
    Q_OBJECT

public:
    explicit PlacaSimulada(QObject *padre = nullptr);

    void conectar() override;
    void desconectar() override;
    void mandar(const QString &clave, const QString &valor) override;
    bool esSimulada() const override { return true; }

    // Como si el par hubiera llegado de una placa.
    void poner(const QString &clave, const QString &valor);

signals:
    void ordenRecibida(const QString &clave, const QString &valor);
};

} // namespace tolvo
