/*
 * Asks for the starting level in a modal dialog and returns the key of the option clicked. Each
 * button writes its key into a local variable and accepts the dialog; exec() holds the function
 * until then, so the answer is ready when it returns.
 */
#include "ventana/bienvenida.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvo {

QString preguntarNivel(QWidget *padre)
{
    QDialog dialogo(padre);
    dialogo.setWindowTitle(QStringLiteral("Bienvenidos a Tolvo"));
    dialogo.setMinimumWidth(460);
    auto *caja = new QVBoxLayout(&dialogo);
    caja->setSpacing(12);

    auto *titulo = new QLabel(QStringLiteral("¿Cómo querés empezar?"), &dialogo);
    QFont letra = dialogo.font();
    letra.setPointSizeF(letra.pointSizeF() * 1.4);
    letra.setWeight(QFont::Bold);
    titulo->setFont(letra);
    caja->addWidget(titulo);

    // Stays empty unless a button is clicked, so closing the window by other means returns an
    // empty string.
    QString respuesta;
    const auto opcion = [&](const QString &texto, const QString &clave) {
        auto *boton = new QPushButton(texto, &dialogo);
        boton->setMinimumHeight(72);
        boton->setStyleSheet(QStringLiteral("text-align: left; padding: 10px 16px;"));
        // The handler refers to locals of this function, which outlive exec(); clave is copied
        // because it belongs to the call of opcion, over before any click.
        QObject::connect(boton, &QPushButton::clicked, &dialogo, [&dialogo, &respuesta, clave] {
            respuesta = clave;
            dialogo.accept();
        });
        caja->addWidget(boton);
    };
    opcion(QStringLiteral("Principiantes\nSolo bloques, para empezar desde cero."),
           QStringLiteral("principiantes"));
    opcion(QStringLiteral("Avanzados\nBloques, una ficha por pieza, y el código en Cardil para "
                          "leer y escribir."),
           QStringLiteral("avanzados"));

    auto *nota = new QLabel(QStringLiteral("Se puede cambiar cuando quieras en Proyecto → Nivel."),
                            &dialogo);
    nota->setStyleSheet(QStringLiteral("color: #6B5E73;"));
    caja->addWidget(nota);

    dialogo.exec();
    return respuesta;
}

} // namespace tolvo
