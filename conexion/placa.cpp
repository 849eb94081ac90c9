/*
 * Sorts incoming messages into facts about the board, kept as fields, and measurements, passed on
 * through `llego`. State and text go through `ponerEstado`, which stays silent when neither
 * differs. The simulated board feeds `poner` into the same `recibir`, so test values are sorted by
 * the same rules.
 */
#include "conexion/placa.h"

namespace tolvo {

namespace {
// Lo más que se guarda del nombre que dice la placa.
constexpr int kLargoNombre = 32;
} // namespace

Placa::Placa(QObject *padre) : QObject(padre), textoEstado(textoSinConectar()) {}

void Placa::ponerEstado(Estado nuevo, const QString &texto)
{
    if (nuevo == estado && texto == textoEstado)
        return;
    // Both fields are set before the signal, so a directly connected slot reads the new pair.
    estado = nuevo;
    textoEstado = texto;
    emit cambioEstado();
}

void Placa::recibir(const Mensaje &mensaje)
{
    if (mensaje.clave == QLatin1String("soy")) {
        nombre = mensaje.valor.left(kLargoNombre);
        if (estado == Estado::Conectada)
            ponerEstado(Estado::Conectada, QStringLiteral("Conectado a «%1»").arg(nombre));
    } else if (mensaje.clave == QLatin1String("tiene")) {
        // The new list replaces the old one: "luz, led" gives "luz" and "led", and an empty value
        // leaves it empty.
        tiene.clear();
        const QStringList partes = mensaje.valor.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &parte : partes)
            tiene.append(parte.trimmed());
        emit cambioEstado();
    } else if (mensaje.clave != QLatin1String("latido")) {
        emit llego(mensaje.clave, mensaje.valor);
    }
}

PlacaSimulada::PlacaSimulada(QObject *padre) : Placa(padre) {}

void PlacaSimulada::conectar()
{
    ponerEstado(Estado::Conectada, QStringLiteral("Sensores de prueba: movelos con el mouse"));
}

void PlacaSimulada::desconectar()
{
    ponerEstado(Estado::SinConectar, textoSinConectar());
}

void PlacaSimulada::mandar(const QString &clave, const QString &valor)
{
    if (clave == QLatin1String("latido") || clave == QLatin1String("hola"))
        return;
    emit ordenRecibida(clave, valor);
}

void PlacaSimulada::poner(const QString &clave, const QString &valor)
{
    recibir({clave, valor});
}

} // namespace tolvo
