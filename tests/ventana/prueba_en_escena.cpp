/*
 * Checks the EnEscena list by building a small game, showing it in a real widget and comparing the
 * tree's rows, current row and signals with what is expected. The tests that need the list go
 * through Panel, which shows the game and waits until it is on screen, and then find rows by their
 * visible text. Changes are made straight on the Obra, so the list learns of them when mostrar is
 * called again. Choosing goes both ways: a click must emit elegida with the id of the piece, while
 * seleccionar and mostrar must stay silent. The tests share no game or widget, since each builds
 * its own.
 */
#include "ventana/en_escena.h"

#include "app/obra.h"
#include "dialogos.h"
#include "filas.h"
#include "retratos.h"

#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace tolvo;

namespace {

// Las filas del árbol en orden, las de adentro de un grupo con dos blancos
// adelante.
QStringList filas(const QTreeWidget *arbol)
{
    QStringList lista;
    // The iterator takes a tree that isn't const, hence the cast, though nothing is changed here.
    // It visits a parent before its children and also goes into closed groups, so a title comes
    // right before its rows.
    for (QTreeWidgetItemIterator fila(const_cast<QTreeWidget *>(arbol)); *fila; ++fila)
        lista << ((*fila)->parent() ? QStringLiteral("  ") : QString()) + filaVista(*fila);
    return lista;
}

// A missing row gives a text no piece has as id, so a comparison fails with a readable message. It
// also differs from the empty id that the game's row carries.
QString idDe(const QTreeWidgetItem *fila)
{
    return fila ? fila->data(0, Qt::UserRole).toString() : QStringLiteral("(ninguna)");
}

// Dos personajes, una moneda y una plataforma.
Obra juegoDePrueba()
{
    // The order of these calls fixes the indices used further down: 0 personaje, 1 moneda, 2
    // enemigo, 3 plataforma. Adding a piece in the middle would shift what cambiar and the data
    // rows point at.
    Obra obra;
    obra.agregar(QStringLiteral("personaje"), QPointF(100, 100));
    obra.agregar(QStringLiteral("moneda"), QPointF(200, 100));
    obra.agregar(QStringLiteral("enemigo"), QPointF(300, 100));
    obra.agregar(QStringLiteral("plataforma"), QPointF(400, 100));
    return obra;
}

// Los cambios que la ventana le pide mostrar a la lista.
enum class Cambio {
    Ninguno,
    Nombre,
    NombreDelJuego,
    NombreConAmpersand,
    OtraPieza,
    UnaPiezaMenos,
    OtroOrden,
    OtroModelo,
    SinPiso,
    SinPiezas,
};

void cambiar(Obra &obra, Cambio cambio)
{
    // There is no default, so a compiler with that warning on can point out a new Cambio value
    // that was not handled here.
    switch (cambio) {
    case Cambio::Ninguno:
        break;
    case Cambio::Nombre:
        obra.piezas[1].nombre = QStringLiteral("Dorada");
        break;
    case Cambio::NombreDelJuego:
        obra.nombre = QStringLiteral("La cueva");
        break;
    case Cambio::NombreConAmpersand:
        // In the text of buttons and menus Qt takes & as a shortcut mark, so this name shows
        // whether a row put up to date treats it like a row made anew.
        obra.piezas[0].nombre = QStringLiteral("Tom & Jerry");
        break;
    case Cambio::OtraPieza:
        obra.agregar(QStringLiteral("enemigo"), QPointF(10, 10));
        break;
    case Cambio::UnaPiezaMenos:
        // This is the moneda, the same piece that the row "sin la elegida" has chosen beforehand.
        obra.quitar(obra.piezas.at(1).id);
        break;
    case Cambio::OtroOrden:
        // Both pieces belong to the group of personajes, so the rows change places while the set
        // of rows stays the same.
        obra.moverJunto(obra.piezas.at(2).id, obra.piezas.at(0).id, false);
        break;
    case Cambio::OtroModelo:
        // Un archivo tocado a mano: la moneda es ahora una pared, de otro grupo.
        obra.piezas[1].modelo = QStringLiteral("pared");
        break;
    case Cambio::SinPiso:
        obra.piso = false;
        break;
    case Cambio::SinPiezas:
        obra.piezas.clear();
        break;
    }
}

// panel has to be declared before arbol: members are initialised in that order, and arbol is
// looked up inside the finished panel. The lookup happens before the first mostrar, so the tree
// must exist from the constructor of EnEscena on and stay the same one afterwards. The panel owns
// it.
struct Panel {
    EnEscena panel;
    QTreeWidget *arbol = panel.findChild<QTreeWidget *>();

    explicit Panel(const Obra &obra)
    {
        panel.resize(260, 480);
        panel.mostrar(obra);
        panel.show();
        // A QVERIFY here would merely leave the constructor and the test would go on with a list
        // that isn't on screen, so the whole run is stopped. Clicks and grabs need rows that are
        // already laid out.
        if (!QTest::qWaitForWindowExposed(&panel))
            qFatal("la lista no se mostró");
    }

    // The point is in viewport coordinates, so clicks have to be sent to the viewport and not to
    // the tree.
    QPoint centroDe(QTreeWidgetItem *fila) const { return arbol->visualItemRect(fila).center(); }
};

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace. It lets a
// Cambio travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(Cambio)

class PruebaEnEscena : public QObject {
    Q_OBJECT
private slots:
    void filasDelJuego_data()
    {
        QTest::addColumn<bool>("conPiezas");
        QTest::addColumn<bool>("piso");
        QTest::addColumn<QStringList>("esperadas");
        QTest::newRow("sin piezas, con piso") << false << true
                                              << QStringList{"🎭  Mi juego", "Telón", "  🌄  Fondo",
                                                             "Pisos y plataformas", "  🟫  Piso"};
        // With neither floor nor platforms, the title "Pisos y plataformas" has to go too: a group
        // without rows isn't shown.
        QTest::newRow("sin piezas ni piso")
            << false << false << QStringList{"🎭  Mi juego", "Telón", "  🌄  Fondo"};
        QTest::newRow("juego nuevo")
            << true << true
            << QStringList{"🎭  Mi juego",  "Telón",           "  🌄  Fondo", "Pisos y plataformas",
                           "  🟫  Piso", "  ➖  Plataforma", "Personajes", "  🙂  Personaje",
                           "Utilería",     "  🟡  Moneda",  "Carteles",   "  🔢  Puntos"};
        // Here the platform alone keeps the group's title in place.
        QTest::newRow("plataforma sin piso")
            << true << false
            << QStringList{
                   "🎭  Mi juego",     "Telón",      "  🌄  Fondo",        "Pisos y plataformas",
                   "  ➖  Plataforma", "Personajes", "  🙂  Personaje", "Utilería",
                   "  🟡  Moneda",  "Carteles",   "  🔢  Puntos"};
    }
    void filasDelJuego()
    {
        QFETCH(bool, conPiezas);
        QFETCH(bool, piso);
        QFETCH(QStringList, esperadas);
        Obra obra = conPiezas ? Obra::nueva() : Obra();
        obra.piso = piso;
        // Panel draws the game in its constructor, so piso has to be set before this.
        Panel prueba(obra);
        QCOMPARE(filas(prueba.arbol), esperadas);

        // Lo que se puede elegir, arrastrar o recibir una pieza.
        QTreeWidgetItem *juego = prueba.arbol->topLevelItem(0);
        QVERIFY(juego->font(0).bold());
        QVERIFY(juego->flags() & Qt::ItemIsSelectable);
        // The flags are compared whole: a title can't be chosen, dragged or receive a piece.
        QCOMPARE(fila(prueba.arbol, "Telón")->flags(), Qt::ItemIsEnabled);
        QVERIFY(fila(prueba.arbol, "Telón")->isExpanded());
        const QFont titulo = fila(prueba.arbol, "Telón")->font(0);
        QVERIFY(titulo.bold());
        QCOMPARE(titulo.pointSizeF(), QFont().pointSizeF() * 0.9);
        QCOMPARE(fila(prueba.arbol, "Telón")->foreground(0).color(), QColor("#7A6E7D"));
        // The background can be chosen, but it neither moves nor accepts a drop.
        QCOMPARE(fila(prueba.arbol, "🌄  Fondo")->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (conPiezas) {
            const QTreeWidgetItem *personaje = fila(prueba.arbol, "🙂  Personaje");
            QCOMPARE(idDe(personaje), obra.piezas.at(0).id);
            QVERIFY(personaje->flags() & Qt::ItemIsDragEnabled);
            QVERIFY(personaje->flags() & Qt::ItemIsDropEnabled);
        }
    }

    // El chico elige con el mouse; la ventana elige con seleccionar, sin eco.
    void elegir()
    {
        const Obra obra = juegoDePrueba();
        Panel prueba(obra);
        QSignalSpy elegida(&prueba.panel, &EnEscena::elegida);

        QTest::mouseClick(prueba.arbol->viewport(), Qt::LeftButton, {},
                          prueba.centroDe(fila(prueba.arbol, "👾  Enemigo")));
        // takeFirst then empties the spy, so the count after the next click is again 1 and not 2.
        QCOMPARE(elegida.size(), 1);
        QCOMPARE(elegida.takeFirst().at(0).toString(), obra.piezas.at(2).id);

        QTest::mouseClick(prueba.arbol->viewport(), Qt::LeftButton, {},
                          prueba.centroDe(fila(prueba.arbol, "🌄  Fondo")));
        QCOMPARE(elegida.size(), 1);
        QCOMPARE(elegida.takeFirst().at(0).toString(), QString());
        // The background has just reported an empty id as well, yet asking for an empty id must
        // move the choice to the game's row, the first of the tree.
        prueba.panel.seleccionar(QString());
        QCOMPARE(prueba.arbol->currentItem(), prueba.arbol->topLevelItem(0));

        prueba.panel.seleccionar(obra.piezas.at(1).id);
        QCOMPARE(idDe(prueba.arbol->currentItem()), obra.piezas.at(1).id);
        // No piece has this id, so the choice falls back to the game's row instead of staying on
        // the moneda.
        prueba.panel.seleccionar(QStringLiteral("pieza_99"));
        QCOMPARE(prueba.arbol->currentItem(), prueba.arbol->topLevelItem(0));
        // The spy was emptied after the last click, so any signal counted here would come from the
        // three calls to seleccionar.
        QCOMPARE(elegida.size(), 0);
    }

    // Rehacer la lista deja elegida la misma pieza mientras exista.
    void mostrarDeNuevo()
    {
        Obra obra = juegoDePrueba();
        Panel prueba(obra);
        QSignalSpy elegida(&prueba.panel, &EnEscena::elegida);
        // The id is copied because the piece it comes from is removed further down and the id is
        // still needed then.
        const QString moneda = obra.piezas.at(1).id;
        prueba.panel.seleccionar(moneda);

        obra.piezas[1].nombre = QStringLiteral("Dorada");
        prueba.panel.mostrar(obra);
        QCOMPARE(idDe(prueba.arbol->currentItem()), moneda);
        QCOMPARE(filaVista(prueba.arbol->currentItem()), QStringLiteral("🟡  Dorada"));

        // With the chosen piece gone, the choice goes to the game's row, and that too without a
        // signal.
        obra.quitar(moneda);
        prueba.panel.mostrar(obra);
        QCOMPARE(prueba.arbol->currentItem(), prueba.arbol->topLevelItem(0));
        QCOMPARE(elegida.size(), 0);
    }

    // Mostrar un juego cambiado deja el árbol igual que si se lo armara de
    // cero con ese juego: las mismas filas, en el mismo orden, con lo mismo a
    // la vista, la misma elegida y ningún aviso. Con las mismas filas (un
    // nombre cambiado) las filas se ponen al día en su lugar.
    void mostrarUnCambio_data()
    {
        QTest::addColumn<Cambio>("cambio");
        // An index into the pieces of juegoDePrueba, or -1 for the game's row. enSuLugar says
        // whether the rows must survive the change or be made again.
        QTest::addColumn<int>("elegida");
        QTest::addColumn<bool>("enSuLugar");
        QTest::newRow("nada") << Cambio::Ninguno << 1 << true;
        QTest::newRow("el nombre de la elegida") << Cambio::Nombre << 1 << true;
        QTest::newRow("el nombre de otra") << Cambio::Nombre << 2 << true;
        QTest::newRow("el nombre del juego, con el juego elegido")
            << Cambio::NombreDelJuego << -1 << true;
        QTest::newRow("un nombre con &") << Cambio::NombreConAmpersand << 0 << true;
        QTest::newRow("una pieza más") << Cambio::OtraPieza << 1 << false;
        QTest::newRow("sin la elegida") << Cambio::UnaPiezaMenos << 1 << false;
        QTest::newRow("otro orden") << Cambio::OtroOrden << 2 << false;
        QTest::newRow("otro modelo, otro grupo") << Cambio::OtroModelo << 1 << false;
        // The platform is chosen and its group stays, but the row of the floor disappears, which
        // is enough to have the list made again.
        QTest::newRow("sin piso") << Cambio::SinPiso << 3 << false;
        QTest::newRow("sin piezas") << Cambio::SinPiezas << 0 << false;
    }
    void mostrarUnCambio()
    {
        QFETCH(Cambio, cambio);
        QFETCH(int, elegida);
        QFETCH(bool, enSuLugar);
        Obra obra = juegoDePrueba();
        Panel prueba(obra);
        // The choice is made before the change, while the index still points at the intended
        // piece.
        prueba.panel.seleccionar(elegida >= 0 ? obra.piezas.at(elegida).id : QString());
        // Una fila rehecha queda abierta aunque el chico haya cerrado su grupo.
        fila(prueba.arbol, "Utilería")->setExpanded(false);
        // Una marca en cada fila: sigue ahí si se la puso al día en su lugar.
        for (QTreeWidgetItemIterator f(prueba.arbol); *f; ++f)
            (*f)->setData(0, Qt::UserRole + 7, QStringLiteral("de antes"));
        // The spy starts after the choice and the marks, so it counts just what mostrar emits.
        QSignalSpy elegidaAviso(&prueba.panel, &EnEscena::elegida);

        cambiar(obra, cambio);
        prueba.panel.mostrar(obra);
        Panel deCero(obra);
        // The new list receives the choice of the updated one, because the portraits compared next
        // would otherwise differ by the current row. Whether that choice is right is checked
        // separately below.
        deCero.panel.seleccionar(prueba.arbol->currentItem()->data(0, Qt::UserRole).toString());
        QCOMPARE(retratoDelArbol(prueba.arbol), retratoDelArbol(deCero.arbol));
        QCOMPARE(elegidaAviso.size(), 0);
        // La elegida es la de antes si sigue, si no la del juego.
        const QString antesElegida =
            elegida >= 0 ? juegoDePrueba().piezas.at(elegida).id : QString();
        const QString ahora = prueba.arbol->currentItem()->data(0, Qt::UserRole).toString();
        // The expected id was taken from a fresh game because the indices may have moved: after
        // "otro orden", index 2 need not be the enemigo any more. If the piece is gone, or the
        // game was chosen with -1, the empty id is expected.
        QCOMPARE(ahora, obra.pieza(antesElegida) ? antesElegida : QString());

        // The check runs over titles and pieces alike, so a list with some rows kept and others
        // new fails in both cases.
        for (QTreeWidgetItemIterator f(prueba.arbol); *f; ++f)
            QCOMPARE((*f)->data(0, Qt::UserRole + 7).toString() == QStringLiteral("de antes"),
                     enSuLugar);
    }

    // El símbolo se ve delante del nombre: el ícono es el dibujo del emoji
    // (de su color) y queda a la izquierda del texto en la fila.
    void simboloDelanteDelNombre_data()
    {
        QTest::addColumn<QString>("fila");
        QTest::addColumn<QColor>("color");
        QTest::newRow("moneda") << "🟡  Moneda" << QColor(0xFD, 0xD8, 0x35);
        QTest::newRow("piso") << "🟫  Piso" << QColor(0x8D, 0x6E, 0x63);
        QTest::newRow("enemigo") << "👾  Enemigo" << QColor(0x7E, 0x57, 0xC2);
    }
    void simboloDelanteDelNombre()
    {
        QFETCH(QString, fila);
        QFETCH(QColor, color);
        Panel prueba(juegoDePrueba());
        // The QFETCH above declares a local text called fila that hides the function, hence the
        // leading ::.
        QTreeWidgetItem *suya = ::fila(prueba.arbol, fila);
        // El color que más se ve en el ícono.
        const auto parecido = [](const QColor &a, const QColor &b) {
            // The three channel differences are added up. Against the yellow (253, 216, 53), a
            // pixel (240, 200, 80) gives 13 + 16 + 27 = 56 and is alike; a grey (128, 128, 128)
            // gives 125 + 88 + 75 = 288 and isn't.
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                       qAbs(a.blue() - b.blue()) <
                   120;
        };
        const QImage icono = suya->icon(0).pixmap(16, 16).toImage();
        int delColor = 0;
        int pintados = 0;
        for (int y = 0; y < icono.height(); ++y) {
            for (int x = 0; x < icono.width(); ++x) {
                const QColor c = icono.pixelColor(x, y);
                // Transparent pixels and soft edges are left out, since their colour says little
                // about the drawing.
                if (c.alpha() < 200)
                    continue;
                ++pintados;
                delColor += parecido(c, color) ? 1 : 0;
            }
        }
        QVERIFY2(pintados > 20, qPrintable(QString::number(pintados)));
        // More than a third of the painted pixels must have the colour: out of 150, 51 are enough
        // (153 > 150) and 50 are not.
        QVERIFY2(delColor * 3 > pintados,
                 qPrintable(QStringLiteral("%1 de %2").arg(delColor).arg(pintados)));

        // En la fila: primero el símbolo, después las letras oscuras del nombre.
        const QRect lugar = prueba.arbol->visualItemRect(suya);
        const QImage vista = prueba.arbol->viewport()->grab(lugar).toImage();
        int primerColor = -1;
        int primeraLetra = -1;
        // Columns go outside and rows inside, so the first match found is the leftmost one at any
        // height.
        for (int x = 0; x < vista.width(); ++x) {
            for (int y = 0; y < vista.height(); ++y) {
                const QColor c = vista.pixelColor(x, y);
                if (primerColor < 0 && parecido(c, color))
                    primerColor = x;
                // Dark shades of the symbol must not pass for letters. A brown (100, 80, 70) has
                // lightness 85, under the limit, but is just 41 + 30 + 29 = 100 away from the
                // floor's colour, so it is left out.
                if (primeraLetra < 0 && c.lightness() < 90 && !parecido(c, color))
                    primeraLetra = x;
            }
        }
        QVERIFY(primerColor >= 0);
        // If no letter was found, primeraLetra is still -1 and this fails too.
        QVERIFY(primeraLetra > primerColor + 8);
    }

    // Sobre qué filas se puede soltar una pieza; los arrastres de verdad, con
    // el puntero, están en prueba_en_escena_arrastre.
    void dondeSeSuelta_data()
    {
        QTest::addColumn<QString>("arrastrada");
        QTest::addColumn<QString>("destino");
        QTest::addColumn<bool>("seSuelta");
        // This pair is tried in both directions, because the answer must not depend on which piece
        // is higher in the list.
        QTest::newRow("personaje sobre otro") << "🙂  Personaje"
                                              << "👾  Enemigo" << true;
        QTest::newRow("de abajo hacia arriba") << "👾  Enemigo"
                                               << "🙂  Personaje" << true;
        QTest::newRow("personaje sobre una moneda") << "🙂  Personaje"
                                                    << "🟡  Moneda" << false;
        QTest::newRow("personaje sobre el fondo") << "🙂  Personaje"
                                                  << "🌄  Fondo" << false;
        QTest::newRow("personaje sobre un título") << "🙂  Personaje"
                                                   << "Personajes" << false;
        QTest::newRow("personaje sobre el juego") << "🙂  Personaje"
                                                  << "🎭  Mi juego" << false;
        QTest::newRow("personaje sobre sí mismo") << "🙂  Personaje"
                                                  << "🙂  Personaje" << false;
        // Both rows are under the same title, but the floor isn't a piece with a place in the
        // order, so sharing a group isn't enough. The opposite direction is tried below.
        QTest::newRow("plataforma sobre el piso") << "➖  Plataforma"
                                                  << "🟫  Piso" << false;
        QTest::newRow("el juego sobre un personaje") << "🎭  Mi juego"
                                                     << "🙂  Personaje" << false;
        QTest::newRow("el fondo sobre un personaje") << "🌄  Fondo"
                                                     << "🙂  Personaje" << false;
        QTest::newRow("el piso sobre la plataforma") << "🟫  Piso"
                                                     << "➖  Plataforma" << false;
        QTest::newRow("un título sobre otro") << "Personajes"
                                              << "Utilería" << false;
    }
    void dondeSeSuelta()
    {
        QFETCH(QString, arrastrada);
        QFETCH(QString, destino);
        QFETCH(bool, seSuelta);
        Panel prueba(juegoDePrueba());
        QCOMPARE(sePuedeSoltar(fila(prueba.arbol, arrastrada), fila(prueba.arbol, destino)),
                 seSuelta);
        // A missing row on either side must give false and not be read.
        QVERIFY(!sePuedeSoltar(nullptr, fila(prueba.arbol, destino)));
        QVERIFY(!sePuedeSoltar(fila(prueba.arbol, arrastrada), nullptr));
    }

    // La mitad de la fila: (arriba + abajo) / 2 redondeado hacia el cero,
    // con abajo la última línea de la fila.
    void mitadDeLaFila_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("despues");
        QTest::newRow("arriba de todo") << QRect(0, 10, 100, 20) << 10 << false;
        // QRect counts its last line as inside: bottom is 10 + 20 - 1 = 29, and (10 + 29) / 2
        // gives 19. The middle line itself still means before.
        QTest::newRow("en la mitad") << QRect(0, 10, 100, 20) << 19 << false;
        QTest::newRow("justo abajo de la mitad") << QRect(0, 10, 100, 20) << 20 << true;
        QTest::newRow("última línea") << QRect(0, 10, 100, 20) << 29 << true;
        // The row goes from -15 to 4, and -11 / 2 gives -5 when rounded towards zero. Rounding
        // down would give -6 and turn this case into after.
        QTest::newRow("fila corrida hacia arriba, mitad") << QRect(0, -15, 100, 20) << -5 << false;
        QTest::newRow("fila corrida hacia arriba, abajo") << QRect(0, -15, 100, 20) << -4 << true;
    }
    void mitadDeLaFila()
    {
        QFETCH(QRect, rect);
        QFETCH(int, y);
        QFETCH(bool, despues);
        QCOMPARE(sueltaDespues(rect, y), despues);
    }

    // La biblioteca: tres botones por fila, cada uno con el símbolo y el
    // nombre del modelo y su descripción; un toque pide agregar ese modelo.
    void biblioteca()
    {
        Panel prueba(Obra::nueva());
        QSignalSpy agregar(&prueba.panel, &EnEscena::agregar);
        QList<int> porFila;
        QString titulo;
        // The answer is set up before the click, because titulo and porFila are read right after
        // it and the dialog has to be over by then.
        QTimer *contesta = contestarDialogos(this, [&](QWidget *dialogo) {
            titulo = dialogo->windowTitle();
            auto *grilla = qobject_cast<QGridLayout *>(dialogo->layout());
            // If the layout isn't a grid the loop doesn't run, and the comparison of porFila fails
            // later instead of a null pointer being read.
            for (int f = 0; grilla && f < grilla->rowCount(); ++f) {
                int botones = 0;
                for (int c = 0; c < grilla->columnCount(); ++c)
                    botones += grilla->itemAtPosition(f, c) ? 1 : 0;
                porFila << botones;
            }
            for (QPushButton *boton : dialogo->findChildren<QPushButton *>()) {
                if (boton->text() == QStringLiteral("🟡\nMoneda")) {
                    QCOMPARE(boton->toolTip(),
                             QStringLiteral("Desaparece cuando la toca un personaje."));
                    QVERIFY(boton->minimumWidth() >= 150 && boton->minimumHeight() >= 84);
                    QTest::mouseClick(boton, Qt::LeftButton);
                }
            }
        });
        QPushButton *agregarBoton = prueba.panel.findChild<QPushButton *>();
        QCOMPARE(agregarBoton->text(), QStringLiteral("+  Agregar"));
        QCOMPARE(agregarBoton->objectName(), QStringLiteral("principal"));
        QTest::mouseClick(agregarBoton, Qt::LeftButton);
        // The first answer has to be removed before the second dialog opens, or it could press
        // Moneda there again.
        delete contesta;

        QCOMPARE(titulo, QStringLiteral("Agregar al escenario"));
        // Eleven models fill three full rows and leave two buttons in the last; a new model
        // changes this list.
        QCOMPARE(porFila, QList<int>({3, 3, 3, 2}));
        QCOMPARE(agregar.size(), 1);
        QCOMPARE(agregar.first().at(0).toString(), QStringLiteral("moneda"));
        // The closed dialog must not remain as a child of the panel, or one more would pile up
        // with each opening.
        QVERIFY(prueba.panel.findChildren<QDialog *>().isEmpty());

        // Cerrarla sin tocar nada no agrega nada; la ventana la abre por su nombre.
        contesta = contestarDialogos(
            this, [](QWidget *dialogo) { QTest::keyClick(dialogo, Qt::Key_Escape); });
        // The method is looked up by its text name, so renaming it still compiles and fails here.
        // With a direct connection it runs inside this call, so the dialog has already been
        // answered when the line ends.
        QVERIFY(QMetaObject::invokeMethod(&prueba.panel, "abrirBiblioteca", Qt::DirectConnection));
        delete contesta;
        // The spy wasn't emptied, so the 1 is still the moneda from before.
        QCOMPARE(agregar.size(), 1);
    }
};

QTEST_MAIN(PruebaEnEscena)
#include "prueba_en_escena.moc"
