#pragma once

// Las partes de la ventana principal que miran las pruebas, halladas por su
// nombre como las halla cualquiera que la recorre (findChild), sin entrar a
// sus miembros. Cada función falla la prueba si la parte no está.

#include "editores/acciones.h"
#include "editores/guion.h"
#include "editores/panel_codigo.h"
#include "ventana/como_es.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"

#include <QAction>
#include <QLabel>
#include <QList>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

namespace partes {

template <class T> T *hallar(const QObject &ventana, const char *nombre)
{
    T *parte = ventana.findChild<T *>(QLatin1String(nombre));
    if (!parte)
        QTest::qFail(nombre, __FILE__, __LINE__);
    return parte;
}

inline tolvo::EnEscena *enEscena(const QObject &v)
{
    return hallar<tolvo::EnEscena>(v, "enEscena");
}
inline tolvo::EscenarioVista *escenario(const QObject &v)
{
    return hallar<tolvo::EscenarioVista>(v, "escenario");
}
inline QTabBar *fichas(const QObject &v)
{
    return hallar<QTabBar>(v, "fichas");
}
inline QLabel *mensaje(const QObject &v)
{
    return hallar<QLabel>(v, "mensaje");
}
inline tolvo::ComoEs *comoEs(const QObject &v)
{
    return hallar<tolvo::ComoEs>(v, "comoEs");
}
inline tolvo::Acciones *acciones(const QObject &v)
{
    return hallar<tolvo::Acciones>(v, "acciones");
}
inline QTabBar *fichasGuion(const QObject &v)
{
    return hallar<QTabBar>(v, "fichasGuion");
}
inline QStackedWidget *paginasGuion(const QObject &v)
{
    return hallar<QStackedWidget>(v, "paginasGuion");
}
inline tolvo::Guion *guion(const QObject &v)
{
    return hallar<tolvo::Guion>(v, "guion");
}
inline tolvo::PanelCodigo *codigo(const QObject &v)
{
    return hallar<tolvo::PanelCodigo>(v, "codigo");
}
inline QAction *accionEnsayar(const QObject &v)
{
    return hallar<QAction>(v, "accionEnsayar");
}
inline QAction *accionParar(const QObject &v)
{
    return hallar<QAction>(v, "accionParar");
}
inline QAction *accionPresentar(const QObject &v)
{
    return hallar<QAction>(v, "accionPresentar");
}
inline QAction *accionDejarEditar(const QObject &v)
{
    return hallar<QAction>(v, "accionDejarEditar");
}
inline QAction *accionSacar(const QObject &v)
{
    return hallar<QAction>(v, "accionSacar");
}
inline QMenu *menuNivel(const QObject &v)
{
    return hallar<QMenu>(v, "menuNivel");
}

// El título del panel que tiene adentro a esa parte: el primero que aparece
// subiendo desde ella.
inline QLabel *tituloDe(QWidget *parte)
{
    for (QWidget *w = parte; w; w = w->parentWidget()) {
        if (auto *titulo =
                w->findChild<QLabel *>(QStringLiteral("tituloPanel"), Qt::FindDirectChildrenOnly))
            return titulo;
    }
    QTest::qFail("tituloPanel", __FILE__, __LINE__);
    return nullptr;
}
inline QLabel *tituloEscenario(const QObject &v)
{
    return tituloDe(escenario(v));
}
inline QLabel *tituloComoEs(const QObject &v)
{
    return tituloDe(comoEs(v));
}
inline QLabel *tituloGuion(const QObject &v)
{
    return tituloDe(fichasGuion(v));
}

// Los niveles del menú, en el orden en que se ven (también los de los
// submenús): los que se pueden marcar y dicen su clave.
inline void nivelesDe(QMenu *menu, QList<QAction *> &niveles)
{
    for (QAction *accion : menu->actions()) {
        if (accion->menu())
            nivelesDe(accion->menu(), niveles);
        else if (accion->isCheckable() && !accion->data().toString().isEmpty())
            niveles << accion;
    }
}
inline QList<QAction *> accionesDeNivel(const QObject &v)
{
    QList<QAction *> niveles;
    if (QMenu *menu = menuNivel(v))
        nivelesDe(menu, niveles);
    return niveles;
}

} // namespace partes
