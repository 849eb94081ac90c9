#pragma once

// Un arrastre de verdad: xdotool mueve el puntero del servidor X, aprieta en
// el primer punto, pasa por los del medio y suelta en el último. Arranca antes
// de apretar, porque un arrastre de la paleta corre su propio ciclo de eventos
// dentro del apretón; mientras tanto se siguen atendiendo los eventos. El
// soltar puede llegar a la ventana después de que xdotool terminó: quien llama
// espera con QTRY_* lo que el arrastre tiene que cambiar, hasta kPlazoDelArrastre.

#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>

// Con los sanitizadores y la máquina llena de pruebas todo tarda mucho más: se
// espera con holgura, nunca sin límite.
constexpr int kPlazoDelArrastre = 120000;

inline bool arrastrarConElPuntero(const QList<QPoint> &puntos)
{
    QStringList pasos = {QStringLiteral("mousemove"),
                         QString::number(puntos.first().x()),
                         QString::number(puntos.first().y()),
                         QStringLiteral("sleep"),
                         QStringLiteral("0.3"),
                         QStringLiteral("mousedown"),
                         QStringLiteral("1")};
    for (qsizetype i = 1; i < puntos.size(); ++i) {
        pasos << QStringLiteral("sleep") << QStringLiteral("0.25") << QStringLiteral("mousemove")
              << QString::number(puntos[i].x()) << QString::number(puntos[i].y());
    }
    pasos << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mouseup")
          << QStringLiteral("1");
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), pasos);
    if (!xdotool.waitForStarted())
        return false;
    QElapsedTimer reloj;
    reloj.start();
    while (xdotool.state() != QProcess::NotRunning && reloj.elapsed() < kPlazoDelArrastre)
        QTest::qWait(20);
    // Lo que el último movimiento dejó pendiente.
    QTest::qWait(50);
    return xdotool.state() == QProcess::NotRunning &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}
