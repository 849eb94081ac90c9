#include "ventana/barra_de_fichas.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionTab>

namespace tolvo {

namespace {

// La primera y la última que se ven (la barra las pregunta por cada ficha que
// mide): la ventana deja siempre a la vista la ficha del escenario, la
// primera, y la búsqueda termina enseguida.
int primeraALaVista(const QTabBar &barra)
{
    for (int i = 0; i < barra.count(); ++i) {
        if (barra.isTabVisible(i))
            return i;
    }
    return -1;
}

int ultimaALaVista(const QTabBar &barra)
{
    for (int i = barra.count() - 1; i >= 0; --i) {
        if (barra.isTabVisible(i))
            return i;
    }
    return -1;
}

QSize tamanoDeBoton(const QWidget *boton)
{
    return boton ? boton->size() : QSize();
}

} // namespace

BarraDeFichas::BarraDeFichas(QWidget *padre) : QTabBar(padre) {}

BarraDeFichas::~BarraDeFichas() = default;

QSize BarraDeFichas::tamanoDeIcono() const
{
    // Se lo pregunta al estilo (la hoja de estilo lo busca entre sus reglas
    // cada vez): una vez por estilo alcanza.
    if (!icono.isValid())
        icono = iconSize();
    return icono;
}

BarraDeFichas::Clave BarraDeFichas::claveDe(int i) const
{
    const int elegida = currentIndex();
    const qint64 posicion =
        (i == primeraALaVista(*this) ? 1 : 0) | (i == ultimaALaVista(*this) ? 2 : 0);
    const qint64 vecina = i - 1 == elegida ? 1 : (i + 1 == elegida ? 2 : 0);
    const qint64 estado = (i == elegida ? 1 : 0) | (isTabEnabled(i) ? 2 : 0) |
                          (i == elegida && hasFocus() ? 4 : 0) | (isActiveWindow() ? 8 : 0) |
                          (documentMode() ? 16 : 0);
    Clave clave;
    clave.texto = tabText(i);
    const QIcon suyo = tabIcon(i);
    clave.icono = suyo.isNull() ? 0 : suyo.cacheKey();
    clave.estado = estado | posicion << 5 | vecina << 7 | qint64(shape()) << 9 |
                   qint64(tamanoDeIcono().width() & 0xFFFF) << 16 |
                   qint64(tamanoDeIcono().height() & 0xFFFF) << 32;
    clave.izquierdo = tamanoDeBoton(tabButton(i, LeftSide));
    clave.derecho = tamanoDeBoton(tabButton(i, RightSide));
    return clave;
}

size_t qHash(const BarraDeFichas::Clave &clave, size_t semilla)
{
    return qHashMulti(semilla, clave.texto, clave.icono, clave.estado, clave.izquierdo.width(),
                      clave.izquierdo.height(), clave.derecho.width(), clave.derecho.height());
}

QSize BarraDeFichas::tabSizeHint(int indice) const
{
    if (indice < 0 || indice >= count())
        return QTabBar::tabSizeHint(indice);
    const Clave clave = claveDe(indice);
    auto hallada = medidas.constFind(clave);
    if (hallada != medidas.constEnd())
        return *hallada;
    const QSize medida = QTabBar::tabSizeHint(indice);
    medidas.insert(clave, medida);
    return medida;
}

void BarraDeFichas::initStyleOption(QStyleOptionTab *opcion, int i) const
{
    const QRect lugar = tabRect(i);
    // La misma cuenta con la que la barra decide no dibujar una ficha.
    const bool seDibuja = lugar.right() >= 0 && lugar.left() <= width();
    if (seDibuja || !opcion || i < 0 || i >= count()) {
        QTabBar::initStyleOption(opcion, i);
        return;
    }
    // Todo lo de la ficha menos su texto recortado al ancho, que es lo que
    // cuesta: fuera de la vista no se escribe.
    opcion->initFrom(this);
    opcion->state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    opcion->rect = lugar;
    opcion->row = 0;
    const int elegida = currentIndex();
    if (i == elegida)
        opcion->state |= QStyle::State_Selected;
    if (i == elegida && hasFocus())
        opcion->state |= QStyle::State_HasFocus;
    if (!isTabEnabled(i))
        opcion->state &= ~QStyle::State_Enabled;
    if (isActiveWindow())
        opcion->state |= QStyle::State_Active;
    opcion->shape = shape();
    opcion->text = tabText(i);
    if (tabTextColor(i).isValid())
        opcion->palette.setColor(foregroundRole(), tabTextColor(i));
    opcion->icon = tabIcon(i);
    opcion->iconSize = tamanoDeIcono();
    opcion->leftButtonSize = tamanoDeBoton(tabButton(i, LeftSide));
    opcion->rightButtonSize = tamanoDeBoton(tabButton(i, RightSide));
    opcion->documentMode = documentMode();
    if (i > 0 && i - 1 == elegida)
        opcion->selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (i + 1 < count() && i + 1 == elegida)
        opcion->selectedPosition = QStyleOptionTab::NextIsSelected;
    else
        opcion->selectedPosition = QStyleOptionTab::NotAdjacent;
    const bool empieza = i == primeraALaVista(*this);
    const bool termina = i == ultimaALaVista(*this);
    if (empieza)
        opcion->position = termina ? QStyleOptionTab::OnlyOneTab : QStyleOptionTab::Beginning;
    else
        opcion->position = termina ? QStyleOptionTab::End : QStyleOptionTab::Middle;
    opcion->tabIndex = i;
}

void BarraDeFichas::changeEvent(QEvent *evento)
{
    switch (evento->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        medidas.clear();
        icono = QSize();
        break;
    default:
        break;
    }
    QTabBar::changeEvent(evento);
}

bool BarraDeFichas::event(QEvent *evento)
{
    // En otra pantalla los píxeles de los bordes y del ícono pueden ser otros.
    if (evento->type() == QEvent::ScreenChangeInternal) {
        medidas.clear();
        icono = QSize();
    }
    return QTabBar::event(evento);
}

} // namespace tolvo
