#pragma once

// Contesta la próxima pregunta (una QMessageBox modal) con el botón pedido,
// como el chico, y se acuerda de qué decía. Mira cada 5 ms hasta que aparece.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

class Respuesta : public QObject {
public:
    explicit Respuesta(QMessageBox::StandardButton cual) : boton(cual)
    {
        connect(&reloj, &QTimer::timeout, this, [this] {
            auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!caja)
                return;
            reloj.stop();
            titulo = caja->windowTitle();
            texto = caja->text();
            caja->button(boton)->click();
        });
        reloj.start(5);
    }

    QMessageBox::StandardButton boton;
    QTimer reloj;
    QString titulo;
    QString texto;
};
