#pragma once

// Para las pruebas de «Cómo es»: encontrar los controles de la forma que se ve
// por el título de su fila o por su texto, y usarlos como los usa un chico.

#include "ventana/como_es.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <functional>

namespace a_mano {

inline const QString kEstiloDeTitulo =
    QStringLiteral("font-weight:700; color:#6A1B76; margin-top:6px;");

// Los widgets de una columna en el orden en que se ven, también los que están
// en líneas de adentro.
inline void juntar(QLayout *layout, QWidgetList *widgets)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget())
            widgets->append(item->widget());
        else if (item->layout())
            juntar(item->layout(), widgets);
    }
}

inline QWidgetList enOrden(const tolvo::ComoEs &panel)
{
    QWidgetList widgets;
    if (panel.widget() && panel.widget()->layout())
        juntar(panel.widget()->layout(), &widgets);
    return widgets;
}

inline bool esTitulo(QWidget *w)
{
    auto *etiqueta = qobject_cast<QLabel *>(w);
    return etiqueta && etiqueta->styleSheet() == kEstiloDeTitulo;
}

inline QStringList titulos(const tolvo::ComoEs &panel)
{
    QStringList textos;
    for (QWidget *w : enOrden(panel)) {
        if (esTitulo(w))
            textos << static_cast<QLabel *>(w)->text();
    }
    return textos;
}

// El primer control de tipo T después del título, antes del título siguiente.
template <class T> T *bajo(const tolvo::ComoEs &panel, const QString &titulo)
{
    bool visto = false;
    for (QWidget *w : enOrden(panel)) {
        if (esTitulo(w)) {
            if (visto)
                return nullptr;
            visto = static_cast<QLabel *>(w)->text() == titulo;
        } else if (visto) {
            if (T *t = qobject_cast<T *>(w))
                return t;
        }
    }
    return nullptr;
}

// El botón o la casilla con ese texto en la forma que se ve.
template <class T = QAbstractButton> T *conTexto(const tolvo::ComoEs &panel, const QString &texto)
{
    for (QWidget *w : enOrden(panel)) {
        auto *boton = qobject_cast<T *>(w);
        if (boton && boton->text() == texto)
            return boton;
    }
    return nullptr;
}

// Las muestras de color en su grilla, de a una por lugar.
inline QList<QPushButton *> muestras(QWidget *colores)
{
    QList<QPushButton *> botones;
    auto *grilla = qobject_cast<QGridLayout *>(colores->layout());
    for (int i = 0; grilla && i < grilla->count(); ++i) {
        if (auto *b = qobject_cast<QPushButton *>(grilla->itemAt(i)->widget()))
            botones << b;
    }
    return botones;
}

// Un clic en el centro de un botón; en una casilla, sobre la marca (lo que
// sobra a la derecha del texto no la marca).
inline void tocar(QAbstractButton *boton)
{
    const bool casilla = qobject_cast<QCheckBox *>(boton) || qobject_cast<QRadioButton *>(boton);
    const QPoint punto = casilla ? QPoint(8, boton->height() / 2) : boton->rect().center();
    QTest::mouseClick(boton, Qt::LeftButton, {}, punto);
}

// Elige el ítem i de la lista desplegada, como el chico con el mouse.
inline void elegirEn(QComboBox *lista, int i)
{
    lista->showPopup();
    QAbstractItemView *vista = lista->view();
    const QRect lugar = vista->visualRect(vista->model()->index(i, 0));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, lugar.center());
}

// El medio de la manija del deslizador: un clic ahí no lo mueve.
inline QPoint agarradero(const QSlider *deslizador)
{
    QStyleOptionSlider opcion;
    opcion.initFrom(deslizador);
    opcion.orientation = deslizador->orientation();
    opcion.minimum = deslizador->minimum();
    opcion.maximum = deslizador->maximum();
    opcion.sliderPosition = deslizador->sliderPosition();
    opcion.sliderValue = deslizador->value();
    return deslizador->style()
        ->subControlRect(QStyle::CC_Slider, &opcion, QStyle::SC_SliderHandle, deslizador)
        .center();
}

// Arrastra la manija del deslizador hasta x, de a pasos, como una mano.
inline void arrastrar(QSlider *deslizador, int x)
{
    const QPoint desde = agarradero(deslizador);
    QTest::mousePress(deslizador, Qt::LeftButton, {}, desde);
    for (int paso = 1; paso <= 10; ++paso)
        QTest::mouseMove(deslizador, QPoint(desde.x() + (x - desde.x()) * paso / 10, desde.y()));
    QTest::mouseRelease(deslizador, Qt::LeftButton, {}, QPoint(x, desde.y()));
}

// Un texto escrito como lo escribe un chico, también el emoji (que no se
// escribe con una sola tecla).
inline void escribir(QLineEdit *campo, const QString &texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const qsizetype largo = texto.at(i).isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, campo, Qt::Key_unknown, texto.mid(i, largo),
                            Qt::NoModifier);
        i += largo - 1;
    }
}

// Deja correr lo que quedó en la cola (el rearmado de la forma).
inline void vuelta()
{
    QCoreApplication::processEvents();
}

inline QStringList textosDe(const QComboBox *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->itemText(i);
    return textos;
}

// Contesta el diálogo modal de tipo D en cuanto se abre (si en diez segundos
// no se abrió ninguno, deja de esperarlo).
template <class D> void contestar(std::function<void(D *)> respuesta)
{
    auto *reloj = new QTimer(QCoreApplication::instance());
    reloj->setInterval(10);
    const QDeadlineTimer plazo(10000);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, respuesta, plazo] {
        auto *dialogo = qobject_cast<D *>(QApplication::activeModalWidget());
        if (!dialogo && !plazo.hasExpired())
            return;
        reloj->stop();
        reloj->deleteLater();
        if (dialogo)
            respuesta(dialogo);
    });
    reloj->start();
}

} // namespace a_mano
