#pragma once

// Para las pruebas: contestar un diálogo modal desde adentro de su propio
// bucle, como lo haría el chico.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Cuando aparezca el próximo diálogo modal, lo pasa a contestar; mira cada
// 20 ms hasta encontrarlo. El temporizador muere con contexto.
inline void alAbrirseUnDialogo(QObject *contexto, std::function<void(QWidget *)> contestar)
{
    auto *espera = new QTimer(contexto);
    espera->setInterval(20);
    QObject::connect(espera, &QTimer::timeout, contexto, [espera, contestar] {
        QWidget *dialogo = QApplication::activeModalWidget();
        if (!dialogo)
            return;
        espera->stop();
        espera->deleteLater();
        contestar(dialogo);
    });
    espera->start();
}
