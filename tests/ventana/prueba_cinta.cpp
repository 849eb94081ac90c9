// La cinta, los menús y los niveles de uso tal como los aplica la ventana.

#include "casa.h"
#include "dialogos.h"
#include "ensayo_que_queda.h"
#include "partes_de_la_ventana.h"

#include "app/ajustes.h"
#include "godot/motor.h"
#include "ventana/ventana.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

using namespace tolvo;

namespace {

// Lo que el chico ve en una lista de acciones; "" es un separador, "›" un submenú.
QStringList textos(const QList<QAction *> &acciones)
{
    QStringList lista;
    // The separator test comes first, so a separator gives "" whatever else it holds. Submenus get
    // their mark glued to the text, as in "›Nivel", which lets one list comparison check order,
    // grouping and nesting together.
    for (QAction *a : acciones)
        lista << (a->isSeparator() ? QString()
                                   : (a->menu() ? QStringLiteral("›") : QString()) + a->text());
    return lista;
}

// Finds the first entry whose text matches exactly, with the ellipsis and any mnemonic "&"
// included; null when there is none.
QAction *accion(QMenu *menu, const QString &texto)
{
    const QList<QAction *> acciones = menu->actions();
    for (QAction *a : acciones) {
        if (a->text() == texto)
            return a;
    }
    return nullptr;
}

// The title has to carry its "&" where the menu bar has it, as in "A&yuda".
QMenu *menu(QMainWindow &v, const QString &titulo)
{
    const QList<QAction *> acciones = v.menuBar()->actions();
    for (QAction *a : acciones) {
        if (a->text() == titulo)
            return a->menu();
    }
    return nullptr;
}

// Opens the settings anew on each call, so it reads what was stored and not what a window holds in
// memory. A missing key gives an empty string, which the tests take as "nothing was saved".
QString nivelGuardado()
{
    return QSettings(ajustes::kOrganizacion, ajustes::kAplicacion)
        .value(ajustes::kNivel)
        .toString();
}

} // namespace

// Each test builds its own window and reaches its widgets through the partes helpers, so what the
// tests share is the stored settings, which init empties.
class PruebaCinta : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cinta();
    void menus();
    void menuDelNivel();
    void nivelFijo_data();
    void nivelFijo();
    void elegirElNivelEnElMenu();
    void dejarEditar_data();
    void dejarEditar();
    void verCodigo();
    void abrirBiblioteca();
    void sacarDelEscenario_data();
    void sacarDelEscenario();
    void acercaDe();
    void salir();

private:
    QAction *accionDeNivel(Ventana &v, const QString &clave);
};

// Qt Test calls this before every test function and every data row. Without it, a level stored by
// one test would break the later checks that nothing was saved.
void PruebaCinta::init()
{
    QSettings(ajustes::kOrganizacion, ajustes::kAplicacion).clear();
}

// Searches by the key kept in the action's data, such as "grado:6", so it works the same for
// entries in the main level menu and in its submenus. Null when no action has that key.
QAction *PruebaCinta::accionDeNivel(Ventana &v, const QString &clave)
{
    for (QAction *a : partes::accionesDeNivel(v)) {
        if (a->data().toString() == clave)
            return a;
    }
    return nullptr;
}

void PruebaCinta::cinta()
{
    // The braces matter: with parentheses, C++ would read this line as the declaration of a
    // function named v.
    Ventana v{QString()};
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto *cinta = v.findChild<QToolBar *>(QStringLiteral("cinta"));
    QVERIFY(cinta);
    QCOMPARE(cinta->windowTitle(), QStringLiteral("Cinta"));
    QVERIFY(!cinta->isMovable());
    QCOMPARE(cinta->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(textos(cinta->actions()),
             (QStringList{"📄  Nuevo", "📂  Abrir", "💾  Guardar", "", "➕  Agregar", "📥  Traer", "",
                          "▶  Ensayar", "■  Parar", "🎭  Presentación en vivo", "", "📡  Sensores"}));
    QCOMPARE(partes::accionEnsayar(v)->text(), QStringLiteral("▶  Ensayar"));
    QCOMPARE(partes::accionParar(v)->text(), QStringLiteral("■  Parar"));
    QCOMPARE(partes::accionPresentar(v)->text(), QStringLiteral("🎭  Presentación en vivo"));
    // With no rehearsal running there is something to start and nothing to stop.
    QVERIFY(partes::accionEnsayar(v)->isEnabled());
    QVERIFY(!partes::accionParar(v)->isEnabled());
    QVERIFY(partes::accionPresentar(v)->isEnabled());
    // «Ensayar» va pintado aparte, en el color de la banda, sobre el blanco de la cinta.
    QWidget *ensayar = cinta->widgetForAction(partes::accionEnsayar(v));
    QCOMPARE(ensayar->objectName(), QStringLiteral("ensayar"));
    // One picture of the whole toolbar serves both samples. A button's geometry is relative to
    // that same toolbar, so its coordinates can be used directly on the image.
    const QImage dibujo = cinta->grab().toImage();
    const auto color = [&](QAction *a) {
        const QRect lugar = cinta->widgetForAction(a)->geometry();
        // Four pixels in from the left edge, at mid height, is meant to hit the button's
        // background and not its icon or text.
        return dibujo.pixelColor(lugar.left() + 4, lugar.center().y());
    };
    QCOMPARE(color(partes::accionEnsayar(v)), QColor(0x6A, 0x1B, 0x76));
    QCOMPARE(color(partes::accionParar(v)), QColor(Qt::white));
}

void PruebaCinta::menus()
{
    Ventana v{QString()};
    QCOMPARE(textos(v.menuBar()->actions()),
             (QStringList{"›&Archivo", "›&Edición", "›&Proyecto", "›A&yuda"}));
    QMenu *archivo = menu(v, QStringLiteral("&Archivo"));
    QCOMPARE(textos(archivo->actions()), (QStringList{"Nuevo", "Abrir…", "Guardar", "", "Salir"}));
    // The standard sequences are resolved for the platform running the test, so the expected keys
    // are not written out here.
    QCOMPARE(accion(archivo, QStringLiteral("Nuevo"))->shortcut(), QKeySequence(QKeySequence::New));
    QCOMPARE(accion(archivo, QStringLiteral("Abrir…"))->shortcut(),
             QKeySequence(QKeySequence::Open));
    QCOMPARE(accion(archivo, QStringLiteral("Guardar"))->shortcut(),
             QKeySequence(QKeySequence::Save));
    QCOMPARE(accion(archivo, QStringLiteral("Salir"))->shortcut(),
             QKeySequence(QKeySequence::Quit));
    QMenu *edicion = menu(v, QStringLiteral("&Edición"));
    QCOMPARE(textos(edicion->actions()),
             (QStringList{"Agregar al escenario…", "Sacar del escenario"}));
    QCOMPARE(accion(edicion, QStringLiteral("Sacar del escenario"))->shortcut(),
             QKeySequence(QKeySequence::Delete));
    QMenu *proyecto = menu(v, QStringLiteral("&Proyecto"));
    QCOMPARE(textos(proyecto->actions()),
             (QStringList{"›Nivel", "Sensores…", "Dejar editar el código (5° grado)"}));
    // It has to be the same menu object and not one with equal text, because the level changes
    // made later are read from that object's title.
    QCOMPARE(proyecto->actions().first()->menu(), partes::menuNivel(v));
    QCOMPARE(partes::accionDejarEditar(v)->text(),
             QStringLiteral("Dejar editar el código (5° grado)"));
    QVERIFY(partes::accionDejarEditar(v)->isCheckable());
    QCOMPARE(textos(menu(v, QStringLiteral("A&yuda"))->actions()),
             QStringList{QStringLiteral("Acerca de Tolvo")});
}

void PruebaCinta::menuDelNivel()
{
    Ventana v{QString()};
    QCOMPARE(textos(partes::menuNivel(v)->actions()),
             (QStringList{"Principiantes (solo bloques)", "Avanzados (fichas y código)", "",
                          "›Primaria, por grado", "›Secundaria, por año"}));
    // The separator takes index 2, so the two submenus are at 3 and 4.
    QMenu *primaria = partes::menuNivel(v)->actions().at(3)->menu();
    QMenu *secundaria = partes::menuNivel(v)->actions().at(4)->menu();
    QCOMPARE(textos(primaria->actions()),
             (QStringList{"1° grado", "2° grado", "3° grado", "4° grado", "5° grado", "6° grado"}));
    QCOMPARE(textos(secundaria->actions()),
             (QStringList{"1° año", "2° año", "3° año", "4° año", "5° año", "6° año"}));
    // Two general levels, six grades and six years: 2 + 6 + 6 = 14.
    QCOMPARE(partes::accionesDeNivel(v).size(), 14);
    QStringList claves;
    QActionGroup *grupo = partes::accionesDeNivel(v).first()->actionGroup();
    // A single exclusive group spans the menu and both submenus, so choosing a grade also unmarks
    // a year or a general level.
    QVERIFY(grupo && grupo->isExclusive());
    for (QAction *a : partes::accionesDeNivel(v)) {
        QVERIFY(a->isCheckable());
        QCOMPARE(a->actionGroup(), grupo);
        claves << a->data().toString();
    }
    QCOMPARE(claves.first(), QStringLiteral("principiantes"));
    // The list keeps menu order without separators: the general levels are 0 and 1, the grades 2
    // to 7 and the years 8 to 13.
    QCOMPARE(claves.at(7), QStringLiteral("grado:6"));
    QCOMPARE(claves.last(), QStringLiteral("anio:6"));
    // Hasta que el arranque aplica el primer nivel, ninguno está marcado.
    QVERIFY(!grupo->checkedAction());
}

void PruebaCinta::nivelFijo_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<bool>("marcado");
    QTest::newRow("3° grado") << "grado:3"
                              << "Nivel: 3° grado (lo elige la escuela)" << true;
    // A valid level may have no entry in the menu: the title still names it, but no action can be
    // marked.
    QTest::newRow("7° año, que no está en el menú")
        << "anio:7"
        << "Nivel: 7° año (lo elige la escuela)" << false;
    // An unknown key falls back to Principiantes, and its entry is marked as if it had been asked
    // for.
    QTest::newRow("una clave que no es nada")
        << "expertos"
        << "Nivel: Principiantes (lo elige la escuela)" << true;
}

void PruebaCinta::nivelFijo()
{
    QFETCH(QString, clave);
    QFETCH(QString, titulo);
    QFETCH(bool, marcado);
    Ventana v{QString()};
    // Marks another level first, so the test also proves that the old mark goes away. That matters
    // most for "anio:7", which has no entry to take the mark over. This call must not store
    // anything either, or the last check would fail.
    v.setNivelDeUso(QStringLiteral("avanzados"), false);
    v.setNivelDeUso(clave, true);
    QCOMPARE(partes::menuNivel(v)->title(), titulo);
    QAction *marcada = partes::accionesDeNivel(v).first()->actionGroup()->checkedAction();
    QCOMPARE(marcada != nullptr, marcado);
    int marcadas = 0;
    for (QAction *a : partes::accionesDeNivel(v)) {
        QVERIFY(!a->isEnabled());
        // Counts the marks one by one, apart from what the group reports, so a second marked
        // action would show up.
        marcadas += a->isChecked();
    }
    QCOMPARE(marcadas, marcado ? 1 : 0);
    // Compares with the level in force and not with clave, since "expertos" ends up as another
    // level.
    if (marcado)
        QCOMPARE(marcada->data().toString(), v.nivel());
    // La escuela fija el nivel de esta vez: no se guarda.
    QVERIFY(nivelGuardado().isEmpty());
}

void PruebaCinta::elegirElNivelEnElMenu()
{
    Ventana v{QString()};
    v.setNivelDeUso(QStringLiteral("principiantes"), false);
    // isVisible() is true only when all the parents are shown too, so the checks on the tabs below
    // need the window on screen.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(partes::menuNivel(v)->title(), QStringLiteral("Nivel: Principiantes"));
    QVERIFY(partes::accionesDeNivel(v).first()->isChecked());

    // trigger() follows the same path as a click. Unlike setNivelDeUso in the tests above, this
    // path stores the level as well as applying it.
    accionDeNivel(v, QStringLiteral("grado:6"))->trigger();
    QCOMPARE(nivelGuardado(), QStringLiteral("grado:6"));
    QCOMPARE(v.nivel(), QStringLiteral("grado:6"));
    QCOMPARE(partes::menuNivel(v)->title(), QStringLiteral("Nivel: 6° grado"));
    QVERIFY(accionDeNivel(v, QStringLiteral("grado:6"))->isChecked());
    QVERIFY(!partes::accionesDeNivel(v).first()->isChecked());
    QVERIFY(partes::fichas(v)->isVisible());
    QVERIFY(partes::fichasGuion(v)->isVisible());
    QVERIFY(v.puedeEditarCodigo());
    QCOMPARE(v.taller().motor()->nivel, SegundoCiclo);
    // Leaves the script on its code page, index 1, so that the move to second grade below has
    // something to undo.
    v.verCodigo();
    QCOMPARE(partes::paginasGuion(v)->currentIndex(), 1);

    // De sexto a segundo: sin fichas, de vuelta en los bloques y en mayúsculas.
    accionDeNivel(v, QStringLiteral("grado:2"))->trigger();
    QCOMPARE(nivelGuardado(), QStringLiteral("grado:2"));
    // isHidden() asks whether the widget itself was hidden, so it would not pass merely because a
    // parent is not shown.
    QVERIFY(partes::fichas(v)->isHidden());
    QVERIFY(partes::fichasGuion(v)->isHidden());
    QCOMPARE(partes::fichasGuion(v)->currentIndex(), 0);
    QCOMPARE(partes::paginasGuion(v)->currentIndex(), 0);
    QVERIFY(!v.puedeEditarCodigo());
    QCOMPARE(v.taller().motor()->nivel, PrimerCiclo);
}

void PruebaCinta::dejarEditar_data()
{
    QTest::addColumn<int>("grado");
    for (int g = 1; g <= 6; ++g)
        QTest::addRow("%d° grado", g) << g;
}

void PruebaCinta::dejarEditar()
{
    QFETCH(int, grado);
    Ventana v{QString()};
    v.setNivelDeUso(QStringLiteral("grado:%1").arg(grado), false);
    // Only fifth grade leaves the choice open. Grades 1 to 4 have it off and locked, and sixth has
    // it on and locked, so the rest of the test is for fifth alone.
    QCOMPARE(partes::accionDejarEditar(v)->isEnabled(), grado == 5);
    QCOMPARE(partes::accionDejarEditar(v)->isChecked(), grado == 6);
    QCOMPARE(v.puedeEditarCodigo(), grado == 6);
    if (grado != 5)
        return;
    // Como lo hace el docente: el menú marca la acción y la ventana deja editar.
    partes::accionDejarEditar(v)->trigger();
    QVERIFY(partes::accionDejarEditar(v)->isChecked());
    QVERIFY(v.taller().permisos().dejarEditarCodigo());
    QVERIFY(v.puedeEditarCodigo());
    // The second trigger unchecks the action, and the permission has to go with it.
    partes::accionDejarEditar(v)->trigger();
    QVERIFY(!v.puedeEditarCodigo());
    // No se guarda.
    QVERIFY(QSettings(ajustes::kOrganizacion, ajustes::kAplicacion).allKeys().isEmpty());
}

void PruebaCinta::verCodigo()
{
    Ventana v{QString()};
    // In fourth grade the request to see the code is ignored and both indexes stay at 0. From
    // fifth on it is obeyed, even though editing is still off there by default: seeing and editing
    // are separate permissions.
    v.setGrado(4);
    v.verCodigo();
    QCOMPARE(partes::fichasGuion(v)->currentIndex(), 0);
    QCOMPARE(partes::paginasGuion(v)->currentIndex(), 0);
    v.setGrado(5);
    v.verCodigo();
    QCOMPARE(partes::fichasGuion(v)->currentIndex(), 1);
    QCOMPARE(partes::paginasGuion(v)->currentIndex(), 1);
}

void PruebaCinta::abrirBiblioteca()
{
    Ventana v{QString()};
    // La biblioteca es de la lista de piezas: la cinta y el menú la abren, y
    // cerrarla sin elegir no agrega nada.
    int veces = 0;
    // The dialog opens and closes inside trigger(), as the count checked right after it shows, so
    // whatever answers it must be in place beforehand. Only the library is counted, but every
    // dialog handed over is closed so that none keeps the test waiting.
    QTimer *contesta = contestarDialogos(this, [&veces](QWidget *dialogo) {
        if (dialogo->windowTitle() == QStringLiteral("Agregar al escenario"))
            ++veces;
        dialogo->close();
    });
    auto *cinta = v.findChild<QToolBar *>(QStringLiteral("cinta"));
    // Index 4 is "➕  Agregar": three file buttons, a separator, and then this one.
    cinta->actions().at(4)->trigger();
    QCOMPARE(veces, 1);
    accion(menu(v, QStringLiteral("&Edición")), QStringLiteral("Agregar al escenario…"))->trigger();
    QCOMPARE(veces, 2);
    // Stops the answers while veces, which the callback holds by reference, still exists.
    delete contesta;
    QCOMPARE(v.taller().obra().piezas.size(), 4);
}

void PruebaCinta::sacarDelEscenario_data()
{
    QTest::addColumn<QString>("elegida");
    QTest::addColumn<bool>("ensayando");
    QTest::addColumn<int>("quedan");
    // The work starts with four pieces, so removing one leaves three. An empty id stands for the
    // stage, which cannot be removed, and during a rehearsal the key changes nothing.
    QTest::newRow("una pieza") << "pieza_3" << false << 3;
    QTest::newRow("el escenario") << "" << false << 4;
    QTest::newRow("durante un ensayo") << "pieza_3" << true << 4;
}

// Con la tecla de borrar, como lo hace el chico.
void PruebaCinta::sacarDelEscenario()
{
    QFETCH(QString, elegida);
    QFETCH(bool, ensayando);
    QFETCH(int, quedan);
    Ventana v{ensayando ? motorQueQueda() : QString()};
    v.setGrado(4);
    v.show();
    // A shortcut fires only in the active window, so being exposed is not enough here as it is in
    // the other tests.
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.elegir(elegida);
    if (ensayando)
        QVERIFY(empezarAEnsayar(v));
    QTest::keyClick(&v, Qt::Key_Delete);
    QCOMPARE(v.taller().obra().piezas.size(), quedan);
    // There is one tab more than there are pieces: four when three remain, five when all four do.
    QCOMPARE(partes::fichas(v)->count(), quedan + 1);
    if (quedan == 3) {
        QVERIFY(!v.taller().obra().pieza(QStringLiteral("pieza_3")));
        // After the removal the selection must not keep the id of a piece that is gone; it returns
        // to the stage, and the panel title follows.
        QVERIFY(v.taller().piezaElegida().isEmpty());
        QCOMPARE(partes::tituloComoEs(v)->text(), QStringLiteral("Cómo es el escenario"));
    } else {
        QCOMPARE(v.taller().piezaElegida(), elegida);
    }
}

void PruebaCinta::acercaDe()
{
    Ventana v{QString()};
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QString texto;
    QString titulo;
    // The message box runs its own event loop inside trigger(), so the reader is queued first and
    // fires once that loop is turning. If no box is up by then, both strings stay empty and the
    // comparisons below fail.
    QTimer::singleShot(0, this, [&] {
        auto *caja = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!caja)
            return;
        // The texts are copied before accept(), which ends the box's loop and lets trigger()
        // return.
        texto = caja->text();
        titulo = caja->windowTitle();
        caja->accept();
    });
    accion(menu(v, QStringLiteral("A&yuda")), QStringLiteral("Acerca de Tolvo"))->trigger();
    QCOMPARE(titulo, QStringLiteral("Acerca de Tolvo"));
    QVERIFY(texto.contains(QStringLiteral("MIT")));
    QVERIFY(texto.contains(
        QStringLiteral("Copyright (c) 2014-present Godot Engine contributors (see AUTHORS.md).")));
    QVERIFY(
        texto.contains(QStringLiteral("Copyright (c) 2007-2014 Juan Linietsky, Ariel Manzur.")));
    QVERIFY(texto.contains(QStringLiteral("The above copyright notice and this permission notice "
                                          "shall be included")));
}

void PruebaCinta::salir()
{
    Ventana v{QString()};
    // The window has to be visible first; otherwise the last check would pass without the menu
    // entry doing anything.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    accion(menu(v, QStringLiteral("&Archivo")), QStringLiteral("Salir"))->trigger();
    QVERIFY(!v.isVisible());
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaCinta)
#include "prueba_cinta.moc"
