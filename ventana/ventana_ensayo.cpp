// El ensayo en el escenario y la presentación en su propia ventana, tal como
// los ve la ventana: la superficie del ensayo, la cinta mientras corre y lo
// que escribe el juego en la tira, a su ritmo. El resto es del taller.

#include "ventana/ventana.h"

#include "app/textos.h"
#include "ventana/escenario_vista.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace tolvo {

void Ventana::ensayar()
{
    if (elTaller.ensayando())
        return;
    asentarGuion();
    if (!elTaller.prepararEnsayo())
        return;
    QWidget *superficie = escenario->empezarEnsayo();
    elTaller.ensayar(superficie->winId(), superficie->size(), superficie->devicePixelRatio());
}

void Ventana::parar()
{
    elTaller.parar();
}

void Ventana::presentar()
{
    asentarGuion();
    elTaller.presentar();
}

void Ventana::avisarCuidados()
{
    elTaller.avisarCuidados();
}

void Ventana::ponerEnsayando(bool si)
{
    accionEnsayar->setEnabled(!si);
    accionParar->setEnabled(si);
    tituloEscenario->setText(si ? textos::kEscenario +
                                      QStringLiteral(" — ensayando (el teclado va al juego)")
                                : textos::kEscenario);
    // El fin de cualquier corrida, también el de una presentación.
    if (!si)
        escenario->terminarEnsayo();
}

void Ventana::mostrarSalida(const QString &linea)
{
    const qint64 ahora = relojDeSalida.elapsed();
    if (ritmoDeSalida.puede(ahora)) {
        decir(linea);
        return;
    }
    // Espera su turno; si llega otra antes, la reemplaza. Cualquier otro
    // mensaje la descarta (decir), porque es más nuevo.
    salidaEnEspera = linea;
    if (!turnoDeSalida->isActive())
        turnoDeSalida->start(int(std::min<qint64>(ritmoDeSalida.falta(ahora) + 1, 1000)));
}

void Ventana::soltarSalida()
{
    // Una copia: decir la saca de la espera.
    const QString linea = salidaEnEspera;
    if (!linea.isEmpty())
        decir(linea);
}

} // namespace tolvo
