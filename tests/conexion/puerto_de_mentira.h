#pragma once

// Un puerto serie de mentira para el trabajo que prepara placas: lo que llega
// sale de dos colas, una antes de que la computadora escriba algo y otra
// después, y lo escrito queda anotado.

#include "conexion/cargador.h"
#include "conexion/puerto.h"

#include <QByteArrayList>

#include <memory>

struct GuionDePuerto {
    bool abre = true;
    QString falla = QStringLiteral("Permission denied"); // lo que dice si no abre
    bool seDesenchufa = false; // después de escribir, las lecturas fallan
    QByteArrayList antes;
    QByteArrayList despues;
    QString abierto; // con qué nombre se lo abrió
    int baudios = 0;
    int cerrado = 0;
    QByteArray escrito;
};

class PuertoDeMentira : public tolvo::PuertoSerie {
public:
    explicit PuertoDeMentira(std::shared_ptr<GuionDePuerto> guionDePuerto)
        : guion(std::move(guionDePuerto))
    {}
    bool abrir(const QString &nombre, int velocidad, QString *porque) override
    {
        guion->abierto = nombre;
        guion->baudios = velocidad;
        estaAbierto = guion->abre;
        if (!estaAbierto && porque)
            *porque = guion->falla;
        return estaAbierto;
    }
    void cerrar() override
    {
        estaAbierto = false;
        ++guion->cerrado;
    }
    bool abierto() const override { return estaAbierto; }
    QByteArray leer(bool &sirve) override
    {
        const bool escribio = !guion->escrito.isEmpty();
        sirve = !(escribio && guion->seDesenchufa);
        QByteArrayList &cola = escribio ? guion->despues : guion->antes;
        return sirve && !cola.isEmpty() ? cola.takeFirst() : QByteArray();
    }
    bool escribir(const QByteArray &datos) override
    {
        guion->escrito += datos;
        return true;
    }

private:
    std::shared_ptr<GuionDePuerto> guion;
    bool estaAbierto = false;
};

inline tolvo::Cargador::Fabrica fabricaDe(const std::shared_ptr<GuionDePuerto> &guion)
{
    return [guion] { return std::make_unique<PuertoDeMentira>(guion); };
}
