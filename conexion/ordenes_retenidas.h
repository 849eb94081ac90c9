#pragma once

// Las órdenes que esperan a que una placa vuelva a leer lo que se le manda.
// De cada clave queda solo la última: cuando la placa lee de nuevo recibe el
// estado que el juego pidió al final, no todo el camino hasta él.

#include "conexion/protocolo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvo {

class OrdenesRetenidas {
public:
    // Las claves distintas que se guardan; una clave nueva cuando ya están
    // todas se tira.
    static constexpr int kClaves = 32;

    // En lugar de la anterior de su clave, que queda en el lugar de la primera.
    void guardar(const QString &clave, const QString &valor);
    bool vacia() const { return claves.isEmpty(); }
    // Las claves que esperan.
    int cuantas() const { return int(claves.size()); }
    // Las guardadas, en el orden en que llegó la primera de cada clave; se
    // vacían, y la cuenta de las tiradas vuelve a cero.
    QList<Mensaje> sacar();
    // Las que no van a salir nunca: pisadas por una más nueva, o sin lugar.
    int tiradas() const { return cuantasTiradas; }
    void olvidar();

private:
    QStringList claves;
    QHash<QString, QString> valores;
    int cuantasTiradas = 0;
};

} // namespace tolvo
