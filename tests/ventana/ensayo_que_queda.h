#pragma once

// Un ensayo de verdad con el motor de mentira (tests/suplente), que queda
// andando hasta que se lo para: para probar lo que hace la ventana mientras
// corre un ensayo. La ventana se arma con motorQueQueda().

#include "godot/motor.h"
#include "ventana/ventana.h"

#include <QSignalSpy>
#include <QTest>

inline QString motorQueQueda()
{
    qputenv("TOLVO_SUPLENTE_GUION", "queda\n");
    return QStringLiteral(TOLVO_SUPLENTE);
}

// Ensaya y espera a que el motor haya arrancado.
inline bool empezarAEnsayar(tolvo::Ventana &v)
{
    QSignalSpy empezo(v.taller().motor(), &tolvo::Motor::empezo);
    v.ensayar();
    return v.taller().ensayando() && (!empezo.isEmpty() || empezo.wait(10000)) &&
           v.taller().ensayando();
}

// Para el ensayo y espera a que termine.
inline bool pararElEnsayo(tolvo::Ventana &v)
{
    v.parar();
    return QTest::qWaitFor([&v] { return !v.taller().ensayando(); }, 10000);
}
