// Mide el lienzo de bloques con una pieza de 300 bloques en 30 pilas: cuánto
// tarda en ubicarlos, en pintarlos todos y en un cuadro de un arrastre de la
// paleta que pasa por encima (buscar el destino y pintar de nuevo). Después,
// con 300 y con 3000 bloques, lo que cuesta un bloque de la paleta que entra
// al lienzo y se suelta, y cuántas veces se ubica todo para eso. No es una
// prueba: imprime los números.

#include "bloques_de_prueba.h"

#include "app/obra.h"
#include "editores/acciones.h"
#include "editores/guion.h"
#include "editores/lienzo_guion.h"
#include "editores/paleta.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <memory>

using namespace tolvo;
using banco::b;

namespace {

// Diez bloques: un evento, órdenes con huecos de todas las clases y dos C,
// uno dentro del otro.
Pila pilaDeDiez(double x, double y)
{
    return Pila{x,
                y,
                {b("al_apretar"), b("mover"),
                 b("repetir", {b("color"), b("si_sensor", {b("sonar"), b("decir")})}), b("girar"),
                 b("esperar"), b("sumar")}};
}

double mediana(QList<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos.at(tiempos.size() / 2);
}

double percentil95(QList<double> tiempos)
{
    std::sort(tiempos.begin(), tiempos.end());
    return tiempos.at(int(tiempos.size() * 0.95));
}

// Un recorrido del puntero en pasos cortos, como el de una mano, que va y
// viene por encima de las pilas de arriba.
QPoint recorrido(int i)
{
    const int ida = i % 400;
    const int paso = ida < 200 ? ida : 400 - ida;
    return QPoint(40 + paso * 4, 60 + paso * 3);
}

template <typename F> QList<double> medirVeces(int veces, F &&f)
{
    QList<double> tiempos;
    QElapsedTimer reloj;
    for (int i = 0; i < veces; ++i) {
        reloj.start();
        f(i);
        tiempos << reloj.nsecsElapsed() / 1e6;
    }
    return tiempos;
}

void informar(const char *que, const QList<double> &tiempos)
{
    std::printf("%-44s mediana %7.3f ms   p95 %7.3f ms   (%lld veces)\n", que, mediana(tiempos),
                percentil95(tiempos), static_cast<long long>(tiempos.size()));
}

// Una pieza con tantas pilas de diez bloques, seis por fila.
void llenar(Pieza &pieza, int pilas)
{
    pieza.guion.clear();
    for (int k = 0; k < pilas; ++k)
        pieza.guion << pilaDeDiez(20 + (k % 6) * 440, 20 + (k / 6) * 520);
}

struct Soltado {
    double mediana = 0;
    double medidasPorVez = 0;
};

// Un bloque de la paleta que entra al lienzo, se mueve un poco y se suelta a
// la derecha de todas las pilas, donde hace una pila nueva; después se saca,
// fuera de la cuenta, para que cada vuelta encuentre la misma pieza.
Soltado soltarDeLaPaleta(int pilas, int veces)
{
    Obra obra;
    Pieza *pieza = obra.agregar(QStringLiteral("personaje"), QPointF(100, 100));
    llenar(*pieza, pilas);
    Acciones acciones;
    Guion guion(&obra, &acciones);
    guion.resize(1000, 700);
    guion.mostrar(pieza->id);
    guion.show();
    auto *lienzo = static_cast<LienzoGuion *>(guion.widget());
    QApplication::processEvents();
    const std::unique_ptr<QMimeData> datos(datosDeBloque(QStringLiteral("mover")));
    const QPoint lejos(2700, 100);
    int medidas = 0;
    QList<double> tiempos;
    QElapsedTimer reloj;
    for (int i = 0; i < veces; ++i) {
        const int antes = lienzo->vecesMedido();
        reloj.start();
        QDragEnterEvent entra(lejos + QPoint(40, 30), Qt::CopyAction, datos.get(), Qt::LeftButton,
                              {});
        QApplication::sendEvent(lienzo, &entra);
        QDragMoveEvent mueve(lejos, Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(lienzo, &mueve);
        QDropEvent suelta(lejos, Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(lienzo, &suelta);
        tiempos << reloj.nsecsElapsed() / 1e6;
        medidas += lienzo->vecesMedido() - antes;
        pieza->guion.removeLast();
        lienzo->medir();
        QApplication::processEvents();
    }
    return Soltado{mediana(tiempos), double(medidas) / veces};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));

    Obra obra;
    Pieza *pieza = obra.agregar(QStringLiteral("personaje"), QPointF(100, 100));
    llenar(*pieza, 30);
    int bloques = 0;
    for (const Pila &pila : pieza->guion)
        bloques += banco::contar(pila.bloques);

    Acciones acciones;
    Guion guion(&obra, &acciones);
    guion.resize(1000, 700);
    guion.mostrar(pieza->id);
    guion.show();
    auto *lienzo = static_cast<LienzoGuion *>(guion.widget());
    QApplication::processEvents();
    std::printf("%d bloques en %lld pilas; lienzo de %dx%d, vista de %dx%d\n", bloques,
                static_cast<long long>(pieza->guion.size()), lienzo->minimumWidth(),
                lienzo->minimumHeight(), guion.viewport()->width(), guion.viewport()->height());

    informar("ubicar todo (medir)", medirVeces(200, [&](int) { lienzo->medir(); }));

    QImage todo(lienzo->minimumSize(), QImage::Format_ARGB32_Premultiplied);
    informar("pintar el lienzo entero",
             medirVeces(30, [&](int) { lienzo->render(&todo, QPoint(), QRegion(todo.rect())); }));
    QImage vista(guion.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    informar("pintar lo que se ve", medirVeces(100, [&](int) {
                 lienzo->render(&vista, QPoint(), QRegion(vista.rect()));
             }));

    // Un bloque de la paleta que pasa por encima de las pilas de arriba, con
    // la sombra que aparece y desaparece: un evento del arrastre y lo que se
    // pinta de nuevo por él.
    const std::unique_ptr<QMimeData> datos(datosDeBloque(QStringLiteral("mover")));
    QDragEnterEvent entra(QPoint(30, 30), Qt::CopyAction, datos.get(), Qt::LeftButton, {});
    QApplication::sendEvent(lienzo, &entra);
    QApplication::processEvents();
    const QList<double> cuadros = medirVeces(600, [&](int i) {
        const QPoint punto = recorrido(i);
        QDragMoveEvent mueve(punto, Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(lienzo, &mueve);
        lienzo->repaint(lienzo->visibleRegion());
    });
    informar("un cuadro de arrastre, repintando la vista", cuadros);
    const QList<double> parciales = medirVeces(600, [&](int i) {
        const QPoint punto = recorrido(i);
        QDragMoveEvent mueve(punto, Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(lienzo, &mueve);
        QApplication::processEvents();
    });
    informar("un cuadro de arrastre (lo que cambia)", parciales);
    QDragLeaveEvent sale;
    QApplication::sendEvent(lienzo, &sale);

    // Una pila entera llevada con el mouse por encima de las otras.
    auto raton = [&](QEvent::Type tipo, const QPoint &punto, Qt::MouseButtons botones) {
        QMouseEvent evento(tipo, punto, lienzo->mapToGlobal(punto), Qt::LeftButton, botones, {});
        QApplication::sendEvent(lienzo, &evento);
    };
    raton(QEvent::MouseButtonPress, QPoint(464, 68), Qt::LeftButton);
    QApplication::processEvents();
    const QList<double> llevando = medirVeces(600, [&](int i) {
        raton(QEvent::MouseMove, recorrido(i), Qt::LeftButton);
        QApplication::processEvents();
    });
    informar("un cuadro llevando una pila de diez", llevando);
    raton(QEvent::MouseButtonRelease, QPoint(464, 68), Qt::NoButton);

    // Soltar un bloque de la paleta, con una pieza chica y con una diez veces
    // más grande: la razón entre las dos dice cuánto crece el costo.
    std::printf("\nun bloque de la paleta que entra y se suelta:\n");
    double chico = 0;
    for (const int pilas : {30, 300}) {
        const Soltado s = soltarDeLaPaleta(pilas, pilas == 30 ? 60 : 15);
        if (chico == 0)
            chico = s.mediana;
        std::printf("  %5d bloques: mediana %8.3f ms  (x%.2f de 300)   ubica todo %.1f veces\n",
                    pilas * 10, s.mediana, s.mediana / chico, s.medidasPorVez);
    }
    return 0;
}
