#include "ventana/rueda.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace tolvo {

namespace {

// Los controles que cambian un valor del juego con la rueda. Las barras de
// desplazamiento también son deslizadores, pero son las que desplazan.
bool cambiaConLaRueda(const QObject *objeto)
{
    if (qobject_cast<const QScrollBar *>(objeto))
        return false;
    return qobject_cast<const QComboBox *>(objeto) ||
           qobject_cast<const QAbstractSlider *>(objeto) ||
           qobject_cast<const QAbstractSpinBox *>(objeto);
}

// La opción a la que la rueda llevaría la lista, como la busca QComboBox: la
// vecina habilitada hacia donde gira la rueda; -1 si no hay.
int opcionDeLaRueda(const QComboBox *lista, const QWheelEvent *rueda)
{
    const int paso = rueda->angleDelta().y() > 0 ? -1 : rueda->angleDelta().y() < 0 ? 1 : 0;
    if (paso == 0)
        return -1;
    for (int i = lista->currentIndex() + paso; i >= 0 && i < lista->count(); i += paso) {
        const QModelIndex opcion =
            lista->model()->index(i, lista->modelColumn(), lista->rootModelIndex());
        if (opcion.flags() & Qt::ItemIsEnabled)
            return i;
    }
    return -1;
}

class FiltroDeRueda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Polish && cambiaConLaRueda(objeto)) {
            // Con el foco por la rueda, la primera vuelta sobre la lista ya
            // la cambiaría: el foco llega con un clic o con el tabulador.
            auto *control = static_cast<QWidget *>(objeto);
            if (control->focusPolicy() == Qt::WheelFocus)
                control->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        if (evento->type() != QEvent::Wheel || !cambiaConLaRueda(objeto))
            return false;
        auto *control = static_cast<QWidget *>(objeto);
        auto *rueda = static_cast<QWheelEvent *>(evento);
        if (!control->hasFocus()) {
            // Ignorada, la vuelta sigue hacia arriba hasta la vista de la
            // forma, que se desplaza; en una ventana que no se desplaza no
            // hace nada.
            rueda->ignore();
            return true;
        }
        if (auto *lista = qobject_cast<QComboBox *>(control)) {
            const int destino = opcionDeLaRueda(lista, rueda);
            if (destino >= 0 && lista->itemData(destino, kFueraDeLaRueda).toBool()) {
                rueda->accept();
                return true;
            }
        }
        return false;
    }
};

} // namespace

void cuidarLaRueda(QApplication &aplicacion)
{
    aplicacion.installEventFilter(new FiltroDeRueda(&aplicacion));
}

} // namespace tolvo
