// Las variantes de los bloques, al lado del catálogo: la plantilla que usa
// cada bloque cuando la del catálogo no sirve en ese lugar o en esa pieza.

#include "app/variantes.h"

#include <QStringList>

namespace tolvo {

namespace {

Variante variante(const char *bloque, Variante::Cuando cuando, const char *plantilla,
                  const char *pide = "")
{
    return Variante{QString::fromUtf8(bloque), cuando, false, QString::fromUtf8(plantilla),
                    QString::fromUtf8(pide)};
}

Variante afuera(const char *bloque, Variante::Cuando cuando)
{
    return Variante{QString::fromUtf8(bloque), cuando, true, QString(), QString()};
}

QList<Variante> armarVariantes()
{
    using C = Variante;
    // clang-format off
    return {
        // Cada cuadro no puede esperar: la espera se saltea, y el sonido y el
        // globo salen sin esperar a que terminen.
        afuera("esperar", C::EnFisicas),
        variante("sonar_esperar", C::EnFisicas, "Sonidos.hacer_sonar({0})"),
        variante("decir_segundos", C::EnFisicas, "escribir_mensajes({nombre} + \": \" + {0})\nGlobos.decir_un_rato(este_nodo, {0}, {1}, {alto})"),
        // Adentro de «Si estoy en el piso» el salto no vuelve a preguntar.
        variante("saltar", C::SobrePiso, "velocidad.y = SALTO"),
        // Una imagen no tiene color propio: se tiñe.
        variante("color", C::ConImagen, "$Aspecto.pintar({0})"),
        // Un personaje se mueve con su velocidad, y lo demás cambiando su lugar.
        variante("solo", C::EsPersonaje, "velocidad = {0} * VELOCIDAD"),
        variante("solo", C::Siempre, "posicion += {0} * VELOCIDAD * delta"),
        variante("seguir", C::EsPersonaje, "variable objetivo{n}: Nodo2D = _pieza({0})\nsi objetivo{n} != nulo:\n\tvelocidad = (objetivo{n}.posicion_global - posicion_global).normalizado() * VELOCIDAD", "_pieza"),
        variante("seguir", C::Siempre, "variable objetivo{n}: Nodo2D = _pieza({0})\nsi objetivo{n} != nulo:\n\tposicion_global = posicion_global.mover_hacia(objetivo{n}.posicion_global, VELOCIDAD * delta)", "_pieza"),
    };
    // clang-format on
}

} // namespace

const QList<Variante> &variantes()
{
    static const QList<Variante> lista = armarVariantes();
    return lista;
}

bool esperaAlgo(const QString &id)
{
    static const QStringList esperan = {QStringLiteral("esperar"), QStringLiteral("sonar_esperar"),
                                        QStringLiteral("decir_segundos")};
    return esperan.contains(id);
}

} // namespace tolvo
