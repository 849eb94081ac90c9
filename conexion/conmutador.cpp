#include "conexion/conmutador.h"

#include "app/ajustes.h"
#include "conexion/placa.h"
#include "conexion/puente.h"

namespace tolvo {

Conmutador *Conmutador::de(Puente *puente)
{
    if (auto *hecho = puente->findChild<Conmutador *>(QString(), Qt::FindDirectChildrenOnly))
        return hecho;
    return new Conmutador(puente);
}

Conmutador::Conmutador(Puente *puente)
    : QObject(puente), puenteDeLosJuegos(puente),
      elegida(qobject_cast<PlacaUsb *>(puente->placa.data()) ? Con::Usb : Con::Prueba)
{}

void Conmutador::ponerIniciales(PlacaSimulada *placa)
{
    static const char *const iniciales[][2] = {
        {"luz", "50"},     {"distancia", "100"},       {"sonido", "0"},       {"temperatura", "25"},
        {"humedad", "60"}, {"temperatura_agua", "22"}, {"inclinacion", "50"}, {"boton", "0"},
    };
    for (const auto &par : iniciales)
        placa->poner(QLatin1String(par[0]), QLatin1String(par[1]));
}

void Conmutador::setPuertos(PlacaUsb::Lista lista, PlacaUsb::Fabrica fabrica)
{
    listarPuertos = std::move(lista);
    crearPuerto = std::move(fabrica);
}

void Conmutador::usarLaGuardada()
{
    // Solo "usb", así escrito; cualquier otra cosa son los sensores de prueba.
    const bool usb =
        ajustes::guardados().value(ajustes::kConexion, QStringLiteral("prueba")).toString() ==
        QLatin1String("usb");
    prestado = false;
    elegir(usb ? Con::Usb : Con::Prueba);
    if (usb)
        ponerUsb();
    else
        ponerPrueba();
}

void Conmutador::usarPrueba()
{
    elegir(Con::Prueba);
    recordar(Con::Prueba);
    // Unos que ya están (los que quedaron de una preparación, por ejemplo)
    // siguen con sus valores, y ya no están en lugar de nadie.
    prestado = false;
    if (!qobject_cast<PlacaSimulada *>(puenteDeLosJuegos->placa.data()))
        ponerPrueba();
}

void Conmutador::usarUsb()
{
    elegir(Con::Usb);
    recordar(Con::Usb);
    // Con el puerto prestado, una USB nueva lo abriría en medio de la carga:
    // queda elegida y vuelve con `placaLista`.
    if (prestado)
        return;
    if (!qobject_cast<PlacaUsb *>(puenteDeLosJuegos->placa.data()))
        ponerUsb();
}

void Conmutador::soltarPuerto()
{
    // Lo elegido y lo recordado siguen en la USB.
    if (!qobject_cast<PlacaUsb *>(puenteDeLosJuegos->placa.data()))
        return;
    prestado = true;
    ponerPrueba();
}

void Conmutador::placaLista()
{
    // Se avisa aunque ya estuviera elegida: quien mira puede tener marcada
    // otra cosa (una ventana que se armó sobre los sensores que estaban en
    // lugar de la USB).
    elegida = Con::Usb;
    emit eleccionCambio();
    prestado = false; // el trabajo ya soltó el puerto
    usarUsb();
}

void Conmutador::elegir(Con con)
{
    if (con == elegida)
        return;
    elegida = con;
    emit eleccionCambio();
}

void Conmutador::recordar(Con con)
{
    ajustes::guardados().setValue(ajustes::kConexion, con == Con::Usb ? QStringLiteral("usb")
                                                                      : QStringLiteral("prueba"));
}

void Conmutador::ponerPrueba()
{
    auto *simulada = new PlacaSimulada;
    puenteDeLosJuegos->usar(simulada);
    ponerIniciales(simulada);
    emit placaCambio();
}

void Conmutador::ponerUsb()
{
    prestado = false;
    puenteDeLosJuegos->usar(listarPuertos && crearPuerto ? new PlacaUsb(listarPuertos, crearPuerto)
                                                         : new PlacaUsb);
    emit placaCambio();
}

} // namespace tolvo
