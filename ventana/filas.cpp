/*
 * Supplies the parts that the «Cómo es» forms stack into rows, and cleans typed text before a
 * handler stores it.
 */
#include "ventana/filas.h"

#include "ventana/formas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>

namespace tolvo {

QVBoxLayout *marcoDeForma(QWidget **contenido)
{
    *contenido = new QWidget;
    auto *filas = new QVBoxLayout(*contenido);
    filas->setContentsMargins(10, 8, 10, 10);
    filas->setSpacing(4);
    return filas;
}

QLabel *titulo(const QString &texto)
{
    auto *etiqueta = new QLabel(texto);
    etiqueta->setStyleSheet(QStringLiteral("font-weight:700; color:#6A1B76; margin-top:6px;"));
    return etiqueta;
}

QSlider *deslizador(QBoxLayout *filas, int minimo, int maximo, int valor, QLabel **numero)
{
    auto *linea = new QHBoxLayout;
    auto *control = new QSlider(Qt::Horizontal);
    control->setRange(minimo, maximo);
    control->setValue(valor);
    linea->addWidget(control, 1);
    if (numero) {
        *numero = new QLabel;
        // The label joins the line after the slider, whose stretch of 1 leaves it just the width
        // its text needs.
        linea->addWidget(*numero);
    }
    filas->addLayout(linea);
    return control;
}

QString textoEntero(QLineEdit *campo, const QString &texto)
{
    const QString entero = sinLetrasPartidas(texto);
    if (entero != texto) {
        // Cleaning just the text left of the cursor recounts its place: cursor 3 with one half
        // emoji before it becomes 2. This must precede setText, which moves the cursor to the end.
        const int cursor = int(sinLetrasPartidas(texto.left(campo->cursorPosition())).size());
        campo->setText(entero);
        campo->setCursorPosition(cursor);
    }
    return entero;
}

} // namespace tolvo
