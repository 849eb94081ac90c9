/*
 * Lays out one button per library model in a grid three columns wide; a click first closes the
 * dialog as accepted and then announces the id of that model.
 */
#include "ventana/biblioteca_dialogo.h"

#include "app/biblioteca.h"
#include "app/textos.h"

#include <QGridLayout>
#include <QPushButton>

namespace tolvo {

DialogoBiblioteca::DialogoBiblioteca(QWidget *padre) : QDialog(padre)
{
    setWindowTitle(textos::kAgregarAlEscenario);
    auto *grilla = new QGridLayout(this);
    grilla->setSpacing(10);
    const QList<Modelo> &modelos = biblioteca();
    for (qsizetype i = 0; i < modelos.size(); ++i) {
        const Modelo &modelo = modelos.at(i);
        auto *boton = new QPushButton(QStringLiteral("%1\n%2").arg(modelo.simbolo, modelo.nombre));
        boton->setToolTip(modelo.descripcion);
        boton->setMinimumSize(150, 84);
        QFont letra = boton->font();
        letra.setPointSizeF(letra.pointSizeF() * 1.1);
        boton->setFont(letra);
        // Row and column come from the position: the fifth model (i = 4) goes to row 1, column 1.
        grilla->addWidget(boton, int(i / 3), int(i % 3));
        const QString id = modelo.id;
        connect(boton, &QPushButton::clicked, this, [this, id] {
            accept();
            emit elegido(id);
        });
    }
}

} // namespace tolvo
