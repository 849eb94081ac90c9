// La ventana principal: cómo se arma, la tira de mensajes, la selección por
// las fichas, el rearmado que no vuelve a elegir, el alto del escenario, los
// avisos sobre bloques y el cierre con un juego andando.

#include "casa.h"
#include "partes_de_la_ventana.h"
#include "retratos.h"
#include "simbolos_vistos.h"

#include "app/huecos.h"
#include "editores/acciones.h"
#include "editores/guion.h"
#include "editores/panel_codigo.h"
#include "godot/motor.h"
#include "ventana/como_es.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"
#include "ventana/estilo.h"
#include "ventana/ventana.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProxyStyle>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabBar>

#include <csignal>

using namespace tolvo;

namespace {

// Paints the widget into an image and reads one pixel, 6 from the right edge at half height; for
// the message strip, 46 high, that is y = 23. The widget needs its final size first, which is why
// the callers show the window and wait.
QColor fondoDe(QWidget *w)
{
    // Lejos del texto y adentro del borde redondeado.
    return w->grab().toImage().pixelColor(w->width() - 6, w->height() / 2);
}

} // namespace

// Drives a real main window through clicks, keys, emitted signals and direct calls, then reads the
// result from its widgets, found through the partes helpers, and from the game held by taller().
// Tests that edit the game directly must call a refresh or choose a piece afterwards, since the
// widgets are checked only after such a call. Those that click or read pixels first show the
// window and wait until it is exposed, because tab positions and colours depend on a finished
// layout.
class PruebaVentana : public QObject {
    Q_OBJECT

private slots:
    void armado();
    void primerMensaje_data();
    void primerMensaje();
    void decir_data();
    void decir();
    void elegirPorLasFichas();
    void lasFichasSiguenALaSeleccion();
    void rearmarNoVuelveAElegir();
    void cambiosComoDeCero_data();
    void cambiosComoDeCero();
    void soloCodigo();
    void refrescarRecuerdaElJuego();
    void nombresTalCual();
    void altoDelEscenario_data();
    void altoDelEscenario();
    void avisarCuidados_data();
    void avisarCuidados();
    void cerrarConUnJuegoAndando();
    void cerrarSinVolverAMedirLasFichas();

private:
    void clicEnFicha(QTabBar *barra, int i);
    QStringList titulos(const Ventana &v);
};

void PruebaVentana::clicEnFicha(QTabBar *barra, int i)
{
    // A click at the centre of the tab takes the same path as the user's, signals included. The
    // bar has to be visible and laid out, or tabRect() gives no useful point.
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
}

QStringList PruebaVentana::titulos(const Ventana &v)
{
    // The order is fixed as stage, properties, script; the expected lists in the tests are written
    // in that order.
    return {partes::tituloEscenario(v)->text(), partes::tituloComoEs(v)->text(),
            partes::tituloGuion(v)->text()};
}

void PruebaVentana::armado()
{
    // With a path where no engine exists the window must still come up complete.
    Ventana v(QStringLiteral("/no/esta/el/motor"));
    QCOMPARE(v.windowTitle(), QStringLiteral("Tolvo — Mi juego"));
    QCOMPARE(v.size(), QSize(1366, 740));
    QCOMPARE(v.taller().obra().piezas.size(), 4);
    QCOMPARE(v.taller().permisos().grado(), 1);
    QCOMPARE(v.nivel(), QStringLiteral("principiantes"));
    QVERIFY(v.taller().piezaElegida().isEmpty());
    QVERIFY(v.taller().carpeta().isEmpty());
    QVERIFY(!v.taller().ensayando());
    QVERIFY(!v.styleSheet().isEmpty());
    // As a child of the workshop, the engine is destroyed along with it.
    QVERIFY(v.taller().motor() && v.taller().motor()->parent() == &v.taller());

    QCOMPARE(v.centralWidget()->objectName(), QStringLiteral("fondo"));
    // Cada panel y cada acción se hallan por su nombre, uno solo con cada uno.
    const std::pair<QObject *, const char *> conNombre[] = {
        {partes::enEscena(v), "enEscena"},
        {partes::escenario(v), "escenario"},
        {partes::fichas(v), "fichas"},
        {partes::mensaje(v), "mensaje"},
        {partes::comoEs(v), "comoEs"},
        {partes::acciones(v), "acciones"},
        {partes::fichasGuion(v), "fichasGuion"},
        {partes::paginasGuion(v), "paginasGuion"},
        {partes::guion(v), "guion"},
        {partes::codigo(v), "codigo"},
        {partes::accionEnsayar(v), "accionEnsayar"},
        {partes::accionParar(v), "accionParar"},
        {partes::accionPresentar(v), "accionPresentar"},
        {partes::accionDejarEditar(v), "accionDejarEditar"},
        {partes::accionSacar(v), "accionSacar"},
        {partes::menuNivel(v), "menuNivel"}};
    for (const auto &[objeto, nombre] : conNombre) {
        // Comparing whole lists covers three failures at once: two objects sharing a name, a name
        // on the wrong object, and a missing object, since an empty list differs from a list
        // holding one null pointer.
        const QList<QObject *> hallados = v.findChildren<QObject *>(QLatin1String(nombre));
        QCOMPARE(hallados, QList<QObject *>{objeto});
    }
    // Los títulos de los paneles de izquierda a derecha y de arriba abajo.
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QList<QLabel *> etiquetas =
        v.centralWidget()->findChildren<QLabel *>(QStringLiteral("tituloPanel"));
    // The labels live in different parents, so their positions can be compared only after mapping
    // them to the central widget.
    const auto lugar = [&v](QLabel *l) { return l->mapTo(v.centralWidget(), QPoint()); };
    std::sort(etiquetas.begin(), etiquetas.end(), [&](QLabel *a, QLabel *b) {
        // The pair compares x first and y only on a tie, which gives columns from left to right
        // and, within one column, titles from top to bottom.
        return std::make_pair(lugar(a).x(), lugar(a).y()) <
               std::make_pair(lugar(b).x(), lugar(b).y());
    });
    QStringList paneles;
    for (QLabel *l : std::as_const(etiquetas))
        paneles << l->text();
    QCOMPARE(paneles,
             (QStringList{"En escena", "Escenario", "Cómo es el escenario", "Acciones", "Guion"}));

    auto *columnas = v.centralWidget()->findChild<QSplitter *>();
    QVERIFY(columnas);
    QCOMPARE(columnas->count(), 4);
    QCOMPARE(columnas->handleWidth(), 8);
    QVERIFY(!columnas->childrenCollapsible());
    // The minimums add up to 1190 and the three handles of 8 bring it to 1214, so the four columns
    // fit in the starting width of 1366 with 152 to spare.
    const int minimos[] = {180, 420, 290, 300};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(columnas->widget(i)->minimumWidth(), minimos[i]);

    QCOMPARE(partes::mensaje(v)->height(), 46);
    QVERIFY(partes::mensaje(v)->wordWrap());
    // Las dos barras de fichas empiezan escondidas; las del guion tienen sus dos páginas.
    QVERIFY(partes::fichas(v)->isHidden());
    QVERIFY(partes::fichasGuion(v)->isHidden());
    QCOMPARE(partes::fichasGuion(v)->tabText(0), QStringLiteral("🧩 Bloques"));
    QCOMPARE(partes::fichasGuion(v)->tabText(1), QStringLiteral("📝 Código Cardil"));
    QCOMPARE(partes::paginasGuion(v)->count(), 2);
    // One tab for the stage plus one for each of the four pieces. Each piece's tab carries its id
    // as data, and the stage's tab yields an empty string, the same value that means no piece is
    // chosen.
    QCOMPARE(partes::fichas(v)->count(), 5);
    QCOMPARE(fichaVista(partes::fichas(v), 0), QStringLiteral("🎭 Escenario"));
    QCOMPARE(fichaVista(partes::fichas(v), 1), QStringLiteral("🙂 Personaje"));
    QCOMPARE(partes::fichas(v)->tabData(1).toString(), QStringLiteral("pieza_1"));
    QCOMPARE(partes::fichas(v)->tabData(0).toString(), QString());
}

void PruebaVentana::primerMensaje_data()
{
    QTest::addColumn<bool>("hay");
    QTest::newRow("con motor") << true;
    QTest::newRow("sin motor") << false;
}

void PruebaVentana::primerMensaje()
{
    QFETCH(bool, hay);
    // Declared before the window so that it is destroyed after it: the folder must outlast the
    // engine that may be running from it.
    QTemporaryDir dir;
    const QString motor = hay ? motorQueDura(dir) : dir.filePath(QStringLiteral("no_esta"));
    Ventana v(motor);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    if (hay) {
        QCOMPARE(partes::mensaje(v)->text(),
                 QStringLiteral("¡Hola! Armá tu juego y tocá «Ensayar» para verlo andar."));
        QCOMPARE(fondoDe(partes::mensaje(v)), QColor(Qt::white));
    } else {
        QCOMPARE(partes::mensaje(v)->text(),
                 QStringLiteral("No encuentro el motor: el juego no se va a poder ensayar."));
        QCOMPARE(fondoDe(partes::mensaje(v)), estilo::kCuidado);
    }
}

void PruebaVentana::decir_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("fondo");
    // An invalid colour asks for the ordinary strip, which is white.
    QTest::newRow("de siempre") << QColor() << QColor(Qt::white);
    QTest::newRow("cuidado") << estilo::kCuidado << estilo::kCuidado;
    QTest::newRow("algo no funciona") << estilo::kAlgoNoFunciona << estilo::kAlgoNoFunciona;
}

void PruebaVentana::decir()
{
    QFETCH(QColor, color);
    QFETCH(QColor, fondo);
    // The braces are needed: with parentheses, this line would declare a function named v instead
    // of a window.
    Ventana v{QString()};
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Cada mensaje reemplaza al anterior, también su color.
    v.decir(QStringLiteral("Primero"), estilo::kAlgoNoFunciona);
    v.decir(QStringLiteral("Ensayando…"), color);
    QCOMPARE(partes::mensaje(v)->text(), QStringLiteral("Ensayando…"));
    QCOMPARE(partes::mensaje(v)->toolTip(), QStringLiteral("Ensayando…"));
    QCOMPARE(fondoDe(partes::mensaje(v)), fondo);
    // QColor::name() writes its hexadecimal digits in lower case, so the search ignores the case
    // used in the style sheet.
    QVERIFY(partes::mensaje(v)->styleSheet().contains(fondo.name(), Qt::CaseInsensitive));
}

void PruebaVentana::elegirPorLasFichas()
{
    Ventana v{QString()};
    // The piece tabs are shown at grade 4 but not at grade 3, so any test that clicks them has to
    // raise the grade first.
    v.setGrado(4);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QVERIFY(partes::fichas(v)->isVisible());
    // Tab 0 is the stage, so in a new game tab 2 is pieza_2; the index matches the id only while
    // no piece has been removed or reordered.
    clicEnFicha(partes::fichas(v), 2);
    QCOMPARE(v.taller().piezaElegida(), QStringLiteral("pieza_2"));
    QCOMPARE(titulos(v),
             (QStringList{"Escenario", "Cómo es «Plataforma»", "Guion de «Plataforma»"}));
    clicEnFicha(partes::fichas(v), 0);
    QVERIFY(v.taller().piezaElegida().isEmpty());
    QCOMPARE(titulos(v), (QStringList{"Escenario", "Cómo es el escenario", "Guion"}));
}

void PruebaVentana::lasFichasSiguenALaSeleccion()
{
    Ventana v{QString()};
    v.setGrado(4);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // Con la ficha del escenario las fichas no siguen a la selección.
    v.elegir(QStringLiteral("pieza_3"));
    // The chosen piece and the current tab are separate states: the choice moves to pieza_3 while
    // the bar stays on the stage.
    QCOMPARE(partes::fichas(v)->currentIndex(), 0);
    QCOMPARE(v.taller().piezaElegida(), QStringLiteral("pieza_3"));
    // Con la ficha de una pieza, sí.
    clicEnFicha(partes::fichas(v), 1);
    v.elegir(QStringLiteral("pieza_2"));
    QCOMPARE(partes::fichas(v)->currentIndex(), 2);
    QCOMPARE(v.taller().piezaElegida(), QStringLiteral("pieza_2"));
    // An unknown id doesn't keep the previous choice; it clears it, and the bar goes back to the
    // stage.
    v.elegir(QStringLiteral("pieza_que_no_esta"));
    QCOMPARE(partes::fichas(v)->currentIndex(), 0);
    QVERIFY(v.taller().piezaElegida().isEmpty());
    // Debajo del tercer grado no hay fichas que seguir.
    v.setGrado(3);
    // Grade 3 itself already hides the bar, and choosing a piece then leaves the index at 0.
    QVERIFY(partes::fichas(v)->isHidden());
    v.elegir(QStringLiteral("pieza_1"));
    QCOMPARE(partes::fichas(v)->currentIndex(), 0);
}

// Rearmar las fichas pasa por la del escenario: eso no es elegir el escenario.
void PruebaVentana::rearmarNoVuelveAElegir()
{
    Ventana v{QString()};
    v.setGrado(4);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.elegir(QStringLiteral("pieza_2"));
    // The rebuild makes tab 0 current for a moment. If that change were taken for a click, the
    // choice would end up empty and the script title would lose «Plataforma». Here the bar was on
    // the stage; further down the same is checked with a piece's tab current.
    v.refrescar(true);
    QCOMPARE(v.taller().piezaElegida(), QStringLiteral("pieza_2"));
    QCOMPARE(partes::tituloGuion(v)->text(), QStringLiteral("Guion de «Plataforma»"));

    clicEnFicha(partes::fichas(v), 3);
    QCOMPARE(v.taller().piezaElegida(), QStringLiteral("pieza_3"));
    v.refrescar(true);
    QCOMPARE(partes::fichas(v)->currentIndex(), 3);
    QCOMPARE(v.taller().piezaElegida(), QStringLiteral("pieza_3"));
    QCOMPARE(partes::fichas(v)->count(), 5);
    // Rearmadas, se ven todas, y la barra sigue a la vista.
    QVERIFY(partes::fichas(v)->isVisible());
    for (int i = 0; i < partes::fichas(v)->count(); ++i)
        QVERIFY(partes::fichas(v)->isTabVisible(i));
    QCOMPARE(fichaVista(partes::fichas(v), 3), QStringLiteral("🟡 Moneda"));

    // La ficha de una pieza que ya no está vuelve a la del escenario.
    v.taller().obra().quitar(QStringLiteral("pieza_3"));
    v.refrescarFichas();
    // The stage and the three remaining pieces. Tab 3 now belongs to pieza_4, so keeping the old
    // index would have shown a different piece from the one that was removed.
    QCOMPARE(partes::fichas(v)->count(), 4);
    QCOMPARE(partes::fichas(v)->currentIndex(), 0);
}

namespace {

// The ways a change reaches the window: typed or clicked in the form, announced by a panel's
// signal, or written into the game and followed by a refresh.
enum class CambioEnLaVentana {
    TeclasEnNombre,
    ColorEnLaForma,
    MasAdelanteEnLaForma,
    PiezaAgregada,
    PiezaSacada,
    ReordenadaEnLaLista,
    NombreDelJuego,
    OtroModelo,
    Grado,
};

// Lo que se ve de toda la ventana: los títulos, las fichas, la lista y el
// escenario (también pintado).
struct VistaDeLaVentana {
    QStringList textos;
    QImage escenario;
    bool operator==(const VistaDeLaVentana &otra) const
    {
        // QImage compares contents, so two separate renderings are equal when their pixels match;
        // the texts go first because they are cheaper to compare.
        return textos == otra.textos && escenario == otra.escenario;
    }
};

} // namespace

// Lets the enum travel in a test data column. The macro has to sit outside any namespace and
// before the first addColumn that uses the type.
Q_DECLARE_METATYPE(CambioEnLaVentana)

void PruebaVentana::cambiosComoDeCero_data()
{
    QTest::addColumn<CambioEnLaVentana>("cambio");
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("fichaDeLaPieza");
    using C = CambioEnLaVentana;
    QTest::newRow("teclas en «Nombre», 4°") << C::TeclasEnNombre << 4 << false;
    QTest::newRow("teclas en «Nombre», con su ficha") << C::TeclasEnNombre << 4 << true;
    QTest::newRow("teclas en «Nombre», 2°") << C::TeclasEnNombre << 2 << false;
    QTest::newRow("el color en la forma") << C::ColorEnLaForma << 4 << true;
    QTest::newRow("«Más adelante» en la forma") << C::MasAdelanteEnLaForma << 5 << false;
    QTest::newRow("una pieza agregada") << C::PiezaAgregada << 4 << true;
    QTest::newRow("la pieza sacada") << C::PiezaSacada << 4 << true;
    QTest::newRow("reordenada en la lista") << C::ReordenadaEnLaLista << 6 << false;
    QTest::newRow("el nombre del juego") << C::NombreDelJuego << 4 << false;
    QTest::newRow("otro modelo (un archivo tocado a mano)") << C::OtroModelo << 4 << true;
    QTest::newRow("de cuarto a tercero y a sexto") << C::Grado << 4 << true;
}

// Después de cada cambio la ventana muestra lo mismo que si la lista, las
// fichas y el escenario se armaran de cero con el juego así: las fichas
// (símbolo, nombre, id, la elegida), la lista, los títulos y el escenario,
// aunque sólo se haya puesto al día lo que cambió.
void PruebaVentana::cambiosComoDeCero()
{
    QFETCH(CambioEnLaVentana, cambio);
    QFETCH(int, grado);
    QFETCH(bool, fichaDeLaPieza);
    Ventana v{QString()};
    // The new pieces get pieza_5 and pieza_6. They are added behind the window's back, so
    // refrescar(true) must follow to give them tabs; the bar then has seven, and tab 5 is pieza_5.
    v.taller().obra().agregar(QStringLiteral("enemigo"), QPointF(300, 200));
    v.taller().obra().agregar(QStringLiteral("personaje"), QPointF(600, 200));
    v.refrescar(true);
    v.setGrado(grado);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    const QString id = QStringLiteral("pieza_5");
    // Clicking the tab leaves the bar on the piece, while elegir() leaves it on the stage. Both
    // starting points matter, because the bar follows the choice only from a piece's tab.
    if (fichaDeLaPieza && grado > 3)
        clicEnFicha(partes::fichas(v), 5);
    else
        v.elegir(id);
    QCOMPARE(v.taller().piezaElegida(), id);

    using C = CambioEnLaVentana;
    switch (cambio) {
    case C::TeclasEnNombre: {
        QLineEdit *nombre = nullptr;
        // The field is recognised by its content: visible and holding the piece's current name.
        for (QLineEdit *campo : partes::comoEs(v)->findChildren<QLineEdit *>()) {
            if (campo->isVisible() && campo->text() == v.taller().obra().pieza(id)->nombre)
                nombre = campo;
        }
        QVERIFY(nombre);
        nombre->setFocus();
        // End puts the cursor after «Enemigo», so the typed text is appended: «Enemigo & Co», and
        // Backspace leaves «Enemigo & C». Each key is a separate change, and the ampersand also
        // tests the tab's escaping.
        QTest::keyClick(nombre, Qt::Key_End);
        QTest::keyClicks(nombre, QStringLiteral(" & Co"));
        QTest::keyClick(nombre, Qt::Key_Backspace);
        QCOMPARE(v.taller().obra().pieza(id)->nombre, QStringLiteral("Enemigo & C"));
        break;
    }
    case C::ColorEnLaForma:
        v.taller().obra().pieza(id)->color = QColor(0x20, 0x40, 0xF0);
        // The test plays the form's part: it changes the game first and then announces it, so the
        // window's handlers find the new colour already in place.
        emit partes::comoEs(v)->cambio(false);
        break;
    case C::MasAdelanteEnLaForma: {
        // El enemigo pasa delante del personaje nuevo, en su grupo.
        QPushButton *adelante = nullptr;
        for (QPushButton *b : partes::comoEs(v)->findChildren<QPushButton *>()) {
            if (b->isVisible() && b->text() == QStringLiteral("⬇  Más adelante"))
                adelante = b;
        }
        QVERIFY(adelante && adelante->isEnabled());
        QTest::mouseClick(adelante, Qt::LeftButton);
        // The pieces were ordered ..., pieza_5, pieza_6; one step forward swaps them and leaves
        // the enemy last.
        QCOMPARE(v.taller().obra().piezas.last().id, id);
        break;
    }
    case C::PiezaAgregada:
        emit partes::enEscena(v)->agregar(QStringLiteral("moneda"));
        break;
    case C::PiezaSacada:
        emit partes::comoEs(v)->borrar(id);
        break;
    case C::ReordenadaEnLaLista:
        emit partes::enEscena(v)->reordenada(id, QStringLiteral("pieza_1"), false);
        break;
    case C::NombreDelJuego:
        v.taller().obra().nombre = QStringLiteral("La cueva");
        // Leaves the piece first, so the form is showing the stage when the change of the game's
        // name is announced.
        v.elegir(QString());
        emit partes::comoEs(v)->cambio(true);
        break;
    case C::OtroModelo:
        // Only the model changes; the id and the name stay, so an update that compares just those
        // two would miss the new symbol.
        v.taller().obra().pieza(id)->modelo = QStringLiteral("moneda");
        v.refrescar(true);
        break;
    case C::Grado:
        // Going through 3 hides the tab bar and 6 brings it back, so both transitions are covered
        // before the comparison.
        v.setGrado(3);
        v.setGrado(6);
        break;
    }
    // Runs the events already queued, so work the window has put off is finished before it is
    // recorded.
    QTest::qWait(0);
    const auto vista = [this](Ventana &w) {
        VistaDeLaVentana visto;
        visto.textos << w.windowTitle() << titulos(w) << retratoDeLasFichas(partes::fichas(w))
                     << QString::number(partes::fichas(w)->isVisible())
                     << retratoDelArbol(partes::enEscena(w)->findChild<QTreeWidget *>())
                     << retratoDelEscenario(escenaDe(partes::escenario(w)));
        visto.escenario = pinturaDelEscenario(escenaDe(partes::escenario(w)));
        return visto;
    };
    const VistaDeLaVentana puestaAlDia = vista(v);

    // La misma ventana con la lista, las fichas y el escenario armados de
    // cero, con la misma pieza, la misma ficha y la misma fila elegidas.
    const QString ficha = partes::fichas(v)->tabData(partes::fichas(v)->currentIndex()).toString();
    // Las fichas que salen y la que se vuelve a elegir no eligen nada.
    {
        const QSignalBlocker callada(partes::fichas(v));
        // Emptying the bar makes the next refresh create all the tabs again instead of touching up
        // the existing ones.
        while (partes::fichas(v)->count() > 0)
            partes::fichas(v)->removeTab(0);
    }
    v.refrescarFichas();
    {
        const QSignalBlocker callada(partes::fichas(v));
        for (int i = 0; i < partes::fichas(v)->count(); ++i) {
            // The tab is found again by the id it carries, saved before the bar was emptied,
            // because removing the tabs lost which one was current.
            if (partes::fichas(v)->tabData(i).toString() == ficha)
                partes::fichas(v)->setCurrentIndex(i);
        }
    }
    auto *arbol = partes::enEscena(v)->findChild<QTreeWidget *>();
    // With the old rows gone, mostrar() has nothing to reuse. Clearing also drops the selected
    // row, so seleccionar() has to come after the list is filled.
    arbol->clear();
    partes::enEscena(v)->mostrar(v.taller().obra());
    partes::enEscena(v)->seleccionar(v.taller().piezaElegida());
    partes::escenario(v)->mostrar(v.taller().obra());
    QTest::qWait(0);
    const VistaDeLaVentana deCero = vista(v);
    // The texts are compared on their own first so that a failure shows which one differs; the
    // full comparison then adds the painted stage.
    QCOMPARE(puestaAlDia.textos, deCero.textos);
    QVERIFY(puestaAlDia == deCero);
}

void PruebaVentana::soloCodigo()
{
    Ventana v{QString()};
    // Code written straight into the piece, before it is chosen, is what separates it from pieza_2
    // in this test.
    v.taller().obra().pieza(QStringLiteral("pieza_1"))->codigo =
        QStringLiteral("extiende Personaje2D\n");
    v.setGrado(4);
    v.elegir(QStringLiteral("pieza_1"));
    QVERIFY(partes::fichasGuion(v)->isTabEnabled(0));
    QCOMPARE(partes::paginasGuion(v)->currentIndex(), 0);

    // The same piece with the same code keeps its blocks at grade 4 and loses them at grade 5,
    // where the window also has to leave the blocks page, since its tab is now disabled.
    v.setGrado(5);
    v.elegir(QStringLiteral("pieza_1"));
    QVERIFY(!partes::fichasGuion(v)->isTabEnabled(0));
    QCOMPARE(partes::fichasGuion(v)->currentIndex(), 1);
    QCOMPARE(partes::paginasGuion(v)->currentIndex(), 1);
    // Una pieza sin código vuelve a dejar los bloques, pero sigue en la página del código.
    v.elegir(QStringLiteral("pieza_2"));
    QVERIFY(partes::fichasGuion(v)->isTabEnabled(0));
    QCOMPARE(partes::paginasGuion(v)->currentIndex(), 1);
}

void PruebaVentana::refrescarRecuerdaElJuego()
{
    Ventana v{QString()};
    v.taller().obra().agregar(QStringLiteral("enemigo"), QPointF(100, 100));
    v.taller().obra().nombre = QStringLiteral("La cueva");
    // Without a rebuild, the title and the list of remembered pieces are brought up to date, but
    // the tabs are not: they stay at five until refrescar(true) makes them six.
    v.refrescar(false);
    QCOMPARE(v.windowTitle(), QStringLiteral("Tolvo — La cueva"));
    bool esta = false;
    // The second member of each remembered pair is the piece's id; the first one added to a new
    // game is pieza_5.
    for (const Eleccion &e : piezasRecordadas())
        esta = esta || e.second == QLatin1String("pieza_5");
    QVERIFY(esta);
    // Sin rehacer, las fichas quedan como estaban.
    QCOMPARE(partes::fichas(v)->count(), 5);
    v.refrescar(true);
    QCOMPARE(partes::fichas(v)->count(), 6);
    QCOMPARE(fichaVista(partes::fichas(v), 5), QStringLiteral("👾 Enemigo"));
}

// El nombre de una pieza se ve como lo escribió el chico, en las fichas, los
// títulos y la tira: un "&" no es la letra de un atajo, y "<i>" no es cursiva.
void PruebaVentana::nombresTalCual()
{
    Ventana v{QString()};
    v.setGrado(4);
    const QString nombre = QStringLiteral("<i>Tom</i> & Jerry");
    v.taller().obra().pieza(QStringLiteral("pieza_1"))->nombre = nombre;
    v.refrescar(true);
    v.elegir(QStringLiteral("pieza_1"));
    v.decir(QStringLiteral("En «%1»: algo no anda.").arg(nombre));
    // The accessible name is the text after Qt has interpreted it: a label read as rich text would
    // lose its «<i>», and a tab would lose a lone «&». With no interface the result is empty, and
    // the comparison fails instead of crashing.
    const auto visto = [](QObject *o) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
        return a ? a->text(QAccessible::Name) : QString();
    };
    QAccessibleInterface *barra = QAccessible::queryAccessibleInterface(partes::fichas(v));
    // Child 1 of the bar is the tab at index 1, that of pieza_1.
    QVERIFY(barra && barra->child(1));
    QCOMPARE(barra->child(1)->text(QAccessible::Name), QStringLiteral("🙂 ") + nombre);
    QCOMPARE(visto(partes::tituloComoEs(v)), QStringLiteral("Cómo es «%1»").arg(nombre));
    QCOMPARE(visto(partes::tituloGuion(v)), QStringLiteral("Guion de «%1»").arg(nombre));
    QCOMPARE(visto(partes::mensaje(v)), QStringLiteral("En «%1»: algo no anda.").arg(nombre));
}

void PruebaVentana::altoDelEscenario_data()
{
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<bool>("loLimitaElAlto");
    QTest::newRow("ancha y alta") << QSize(1366, 1000) << false;
    QTest::newRow("baja") << QSize(1366, 500) << true;
}

void PruebaVentana::altoDelEscenario()
{
    QFETCH(QSize, tamano);
    QFETCH(bool, loLimitaElAlto);
    Ventana v{QString()};
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.resize(tamano);
    QWidget *panel = partes::tituloEscenario(v)->parentWidget();
    QWidget *columna = panel->parentWidget();
    // Reached by position: the second item of the panel's layout, and the second item inside that
    // one. A widget inserted ahead of either would make this pick the wrong one.
    QWidget *escenario = panel->layout()->itemAt(1)->widget()->layout()->itemAt(1)->widget();
    QCOMPARE(escenario->minimumSize(), QSize(320, 180));
    // Evaluated again on each retry, because the sizes keep changing while the layout settles. The
    // panel takes the height of a 16:9 stage plus whatever surrounds it, but leaves at least 216
    // of the column free. A stage 640 wide asks for 360 plus the surroundings; with a central
    // widget 500 high, the column is 484 and the limit 268.
    const auto esperado = [&] {
        const int marco = panel->height() - escenario->height();
        return qMin(escenario->width() * 9 / 16 + marco, columna->height() - 216);
    };
    QTRY_COMPARE(columna->height(), v.centralWidget()->height() - 16);
    QTRY_COMPARE(panel->height(), esperado());
    if (loLimitaElAlto)
        QCOMPARE(panel->height(), columna->height() - 216);
    else
        QCOMPARE(escenario->height(), escenario->width() * 9 / 16);
}

void PruebaVentana::avisarCuidados_data()
{
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("tres");
    QTest::addColumn<QString>("texto");
    const QString primero = QStringLiteral(
        "Cuidado: «Personaje» tiene «Saltar», pero solo se salta en los juegos de costado.");
    QTest::newRow("uno en 4°") << 4 << false << primero;
    // With three warnings the strip shows the first in full and only counts the rest: 3 - 1 = 2.
    QTest::newRow("tres en 4°") << 4 << true << primero + QStringLiteral(" (y 2 más)");
    QTest::newRow("tres en 3°, en mayúsculas")
        << 3 << true << (primero + QStringLiteral(" (y 2 más)")).toUpper();
}

void PruebaVentana::avisarCuidados()
{
    QFETCH(int, grado);
    QFETCH(bool, tres);
    QFETCH(QString, texto);
    Ventana v{QString()};
    v.setGrado(grado);
    v.decir(QStringLiteral("Antes"));
    // Sin nada para avisar, la tira queda como estaba.
    v.avisarCuidados();
    // At grade 3 this text is still in mixed case, so the capitals expected in the last row belong
    // to the warning and not to whatever decir() shows.
    QCOMPARE(partes::mensaje(v)->text(), QStringLiteral("Antes"));

    // Visto desde arriba no se salta; sin gravedad no se cae.
    Pieza *p = v.taller().obra().pieza(QStringLiteral("pieza_1"));
    // A new game's pieza_1 already has «Saltar», so changing the type of game is enough for one
    // warning.
    v.taller().obra().tipo = DesdeArriba;
    if (tres) {
        // Turning gravity off and adding a second stack of blocks raise the number of warnings
        // from one to three, while the one about «Saltar» stays first.
        v.taller().obra().gravedad = false;
        p->guion << Pila{300, 16, {bloqueNuevo(QStringLiteral("mostrar"))}};
    }
    v.avisarCuidados();
    QCOMPARE(partes::mensaje(v)->text(), texto);
    QVERIFY(partes::mensaje(v)->styleSheet().contains(estilo::kCuidado.name()));
}

// El juego que corre termina con la ventana.
void PruebaVentana::cerrarConUnJuegoAndando()
{
    QTemporaryDir dir;
    const QString pid = dir.filePath(QStringLiteral("pid"));
    // Held by a pointer so that the window can be destroyed in the middle of the test, with the
    // temporary folder still there.
    auto v = std::make_unique<Ventana>(motorQueDura(dir, pid));
    // The spy has to be connected before the game is launched, or a quick start could go
    // unnoticed.
    QSignalSpy empezo(v->taller().motor(), &Motor::empezo);
    v->taller().motor()->presentar(960, 540);
    QVERIFY(empezo.wait(20000));
    // The file may exist before anything is written in it, so the wait is for content and not just
    // for the file.
    QTRY_VERIFY_WITH_TIMEOUT(QFile(pid).size() > 0, 20000);
    QFile f(pid);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const pid_t proceso = f.readAll().trimmed().toInt();
    // Text that isn't a number becomes 0, and kill() with 0 addresses the test's own process
    // group, so the next check would pass without having looked at the game.
    QVERIFY(proceso > 0);
    // Signal 0 sends nothing; it only asks whether the process exists.
    QCOMPARE(::kill(proceso, 0), 0);
    v.reset();
    // Lo esperó al morir: ya no existe (ni como zombi, que kill todavía vería).
    QCOMPARE(::kill(proceso, 0), -1);
}

namespace {

// El estilo de la aplicación, que cuenta cuántas fichas mide mientras cuenta.
class CuentaFichas : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    // Measuring while the window is built and shown is normal, so the count runs only while this
    // is on.
    bool contando = false;
    int medidas = 0;
    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcion, const QSize &tamano,
                           const QWidget *widget) const override
    {
        // The style method is const, hence the cast to reach the counter; the object itself is
        // created non-const. The size returned is the base style's, so counting doesn't alter the
        // layout.
        if (contando && tipo == CT_TabBarTab)
            ++const_cast<CuentaFichas *>(this)->medidas;
        return QProxyStyle::sizeFromContents(tipo, opcion, tamano, widget);
    }
};

} // namespace

// Al cerrarse, la ventana no vuelve a medir sus fichas: los paneles salen de
// la ventana (y de su hoja de estilo) con las barras ya escondidas.
void PruebaVentana::cerrarSinVolverAMedirLasFichas()
{
    // The name is kept and not the pointer, because setStyle() deletes the previous style; the
    // same one is created again from its name at the end.
    const QString antes = QApplication::style()->name();
    auto *estilo = new CuentaFichas(QStyleFactory::create(antes));
    QApplication::setStyle(estilo);
    {
        auto v = std::make_unique<Ventana>(QString());
        // With the four starting pieces and the stage, the bar reaches 65 tabs, so a new
        // measurement on closing would show up clearly in the count.
        for (int i = 0; i < 60; ++i)
            v->taller().obra().agregar(QStringLiteral("pared"), QPointF(10 * i, 100));
        v->refrescar(true);
        v->setGrado(6);
        v->show();
        QVERIFY(QTest::qWaitForWindowExposed(v.get()));
        // Both bars must really be on screen, or a count of zero would prove nothing.
        QVERIFY(partes::fichas(*v)->isVisible() && partes::fichasGuion(*v)->isVisible());
        estilo->contando = true;
        // Only the destruction of the window falls between switching the counter on and off.
        v.reset();
        estilo->contando = false;
    }
    // The count is read before the style is replaced, since the application owns it and deletes it
    // in the next call.
    QCOMPARE(estilo->medidas, 0);
    QApplication::setStyle(QStyleFactory::create(antes));
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaVentana)
#include "prueba_ventana.moc"
