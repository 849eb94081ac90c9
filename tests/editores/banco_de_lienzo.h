#pragma once

// Lo que comparten las pruebas del lienzo: un juego con una pieza programada,
// la paleta y la pestaña de los bloques lado a lado en una ventana, y la
// cuenta de los bloques del juego.

#include "bloques_de_prueba.h"

#include "app/obra.h"
#include "editores/acciones.h"
#include "editores/cajas.h"
#include "editores/guion.h"
#include "editores/lienzo_guion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QWidget>

#include <memory>

namespace banco {

// Pila 0 en (40, 40): Al empezar (hasta 96) / Repetir (cabeza hasta 136;
// adentro, en x 58, Mover hasta 176 y Saltar hasta 216; pie hasta 234) /
// Esperar (hasta 274). Pila 1 en (400, 60): Saltar / Girar.
inline QList<tolvo::Pila> guionDePrueba()
{
    return {tolvo::Pila{
                40, 40, {b("al_empezar"), b("repetir", {b("mover"), b("saltar")}), b("esperar")}},
            tolvo::Pila{400, 60, {b("saltar"), b("girar")}}};
}

inline int contar(const tolvo::Obra &obra)
{
    int total = 0;
    for (const tolvo::Pieza &pieza : obra.piezas) {
        for (const tolvo::Pila &pila : pieza.guion)
            total += contar(pila.bloques);
    }
    return total;
}

// Cada pila como "x,y: id id id".
inline QStringList vista(const tolvo::Pieza &pieza)
{
    QStringList lista;
    for (const tolvo::Pila &pila : pieza.guion)
        lista << QStringLiteral("%1,%2: %3")
                     .arg(pila.x)
                     .arg(pila.y)
                     .arg(ids(pila.bloques).join(u' '));
    return lista;
}

struct Banco {
    tolvo::Obra obra;
    QWidget ventana;
    tolvo::Acciones *acciones = nullptr;
    tolvo::Guion *guion = nullptr;
    tolvo::LienzoGuion *lienzo = nullptr;
    std::unique_ptr<QSignalSpy> cambios;

    Banco()
    {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
        obra.agregar(QStringLiteral("personaje"), QPointF(100, 100))->guion = guionDePrueba();
        obra.agregar(QStringLiteral("moneda"), QPointF(300, 100))->guion.clear();
        auto *fila = new QHBoxLayout(&ventana);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(0);
        acciones = new tolvo::Acciones;
        acciones->setFixedWidth(290);
        guion = new tolvo::Guion(&obra, acciones);
        fila->addWidget(acciones);
        fila->addWidget(guion, 1);
        ventana.resize(1100, 700);
        ventana.move(0, 0);
        lienzo = static_cast<tolvo::LienzoGuion *>(guion->widget());
        cambios = std::make_unique<QSignalSpy>(guion, &tolvo::Guion::cambio);
        acciones->mostrarPara(QStringLiteral("personaje"), false);
        guion->mostrar(QStringLiteral("pieza_1"));
    }

    tolvo::Pieza &pieza(const char *id = "pieza_1") { return *obra.pieza(QString::fromUtf8(id)); }

    // Dónde apretar la cabeza de un bloque sin caer en un hueco.
    static QPoint cabeza(double x, double y, double alto = 40)
    {
        return QPointF(x + 4, y + alto - 8).toPoint();
    }
};

} // namespace banco
