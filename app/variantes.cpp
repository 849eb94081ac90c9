// Las variantes de los bloques, al lado del catálogo: la plantilla que usa
// cada bloque cuando la del catálogo no sirve en ese lugar o en esa pieza.

#include "app/variantes.h"

#include "app/bloques.h"

#include <QStringList>

namespace tolvo {

namespace {

Variante variante(const char *bloque, Variante::Cuando cuando, const char *plantilla)
{
    return Variante{QString::fromUtf8(bloque), cuando, false, QString::fromUtf8(plantilla)};
}

Variante afuera(const char *bloque, Variante::Cuando cuando)
{
    return Variante{QString::fromUtf8(bloque), cuando, true, QString()};
}

// La plantilla del catálogo con sus líneas sin el "esperar" del comienzo:
// lo mismo, sin esperar a que termine.
Variante sinEsperar(const char *bloque, Variante::Cuando cuando)
{
    const DefBloque *d = defBloque(QString::fromUtf8(bloque));
    QStringList lineas = d ? d->codigo.split(QLatin1Char('\n')) : QStringList();
    for (QString &linea : lineas) {
        if (linea.startsWith(QLatin1String("esperar ")))
            linea.remove(0, 8);
    }
    return Variante{QString::fromUtf8(bloque), cuando, false, lineas.join(QLatin1Char('\n'))};
}

QList<Variante> armarVariantes()
{
    using C = Variante;
    // clang-format off
    return {
        // Cada cuadro no puede esperar: la espera se saltea, y el sonido y el
        // globo salen sin esperar a que terminen.
        afuera("esperar", C::EnFisicas),
        sinEsperar("sonar_esperar", C::EnFisicas),
        sinEsperar("decir_segundos", C::EnFisicas),
        // Adentro de «Si estoy en el piso» el salto no vuelve a preguntar.
        variante("saltar", C::SobrePiso, "velocidad.y = SALTO"),
        // Una imagen no tiene color propio: se tiñe.
        variante("color", C::ConImagen, "$Aspecto.pintar({0})"),
        // Un personaje se mueve con su velocidad, y lo demás cambiando su lugar.
        variante("solo", C::EsPersonaje, "velocidad = {0} * VELOCIDAD"),
        variante("solo", C::Siempre, "posicion += {0} * VELOCIDAD * delta"),
        variante("seguir", C::EsPersonaje, "variable objetivo{n}: Nodo2D = _pieza({0})\nsi objetivo{n} != nulo:\n\tvelocidad = (objetivo{n}.posicion_global - posicion_global).normalizado() * VELOCIDAD"),
        variante("seguir", C::Siempre, "variable objetivo{n}: Nodo2D = _pieza({0})\nsi objetivo{n} != nulo:\n\tposicion_global = posicion_global.mover_hacia(objetivo{n}.posicion_global, VELOCIDAD * delta)"),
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
