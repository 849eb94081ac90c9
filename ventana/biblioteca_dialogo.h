#pragma once

// «Agregar al escenario»: un botón por cada modelo de la biblioteca de piezas,
// con su símbolo y su nombre, y su descripción al pasar por encima.

#include <QDialog>
#include <QString>

namespace tolvo {

class DialogoBiblioteca : public QDialog {
    Q_OBJECT
public:
    explicit DialogoBiblioteca(QWidget *padre);

signals:
    // El chico tocó el botón de ese modelo; el diálogo ya se cerró aceptado.
    void elegido(const QString &modelo);
};

} // namespace tolvo
