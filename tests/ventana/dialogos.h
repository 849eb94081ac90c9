#pragma once

// Para las pruebas: contestar los diálogos modales desde adentro de su propio
// bucle, como lo haría el chico.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Mientras viva el temporizador que devuelve (muere con contexto), pasa a
// contestar cada diálogo modal nuevo que aparezca; mira cada 20 ms.
inline QTimer *contestarDialogos(QObject *contexto, std::function<void(QWidget *)> contestar)
{
    auto *espera = new QTimer(contexto);
    espera->setInterval(20);
    auto visto = std::make_shared<QPointer<QWidget>>();
    QObject::connect(espera, &QTimer::timeout, contexto, [visto, contestar] {
        QWidget *dialogo = QApplication::activeModalWidget();
        if (!dialogo || dialogo == *visto)
            return;
        *visto = dialogo;
        contestar(dialogo);
    });
    espera->start();
    return espera;
}
