// La paleta: qué bloques tiene cada categoría para cada modelo, dónde va cada
// uno, los avisos de una lista vacía, los datos y la imagen de un arrastre, y
// el panel con sus botones y su contiene.

#include "app/biblioteca.h"
#include "app/bloques.h"
#include "editores/acciones.h"
#include "editores/dibujo_bloques.h"
#include "editores/paleta.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace tolvo;

namespace {

// Keeps the order of the input, so the comparisons built on it fail on a block out of place as
// well as on a missing or extra one.
QStringList ids(const QList<const DefBloque *> &defs)
{
    QStringList lista;
    for (const DefBloque *def : defs)
        lista << def->id;
    return lista;
}

// Needs a scroll area with its widget already set inside the panel. The pointer belongs to the
// panel and is good only while the panel lives. panel() keeps it across several mostrarPara calls,
// so the list widget has to be updated in place and not replaced.
QWidget *listaDe(Acciones &acciones)
{
    return acciones.findChild<QScrollArea *>()->widget();
}

} // namespace

// The slots share no fields: each builds the lists or the panel it needs, so they can run alone or
// in another order. Qt Test pairs a slot with the one of the same name ending in _data and runs it
// once per row.
class PruebaPaleta : public QObject {
    Q_OBJECT
private slots:
    // One fixed font for the whole run, set before any block is measured, so widths that depend on
    // text do not follow the desktop's default font.
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"))); }

    // Each row gives the exact list expected for a model and a category, in order. An added,
    // removed or moved block in the catalogue means changing the rows that list it.
    void porModelo_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QStringList>("bloques");
        QTest::newRow("personaje, Movimiento")
            << "personaje"
            << "Movimiento"
            << QStringList{"caminar_flechas", "saltar", "gravedad", "ir_y_venir", "solo",
                           "seguir",          "quieto", "mover",    "ir_a",       "al_azar",
                           "arriba_al_azar",  "girar"};
        // The twelve blocks of personaje less "saltar" leave eleven, with the rest in the same
        // order.
        QTest::newRow("enemigo, Movimiento: sin saltar")
            << "enemigo"
            << "Movimiento"
            << QStringList{"caminar_flechas", "gravedad",       "ir_y_venir", "solo",
                           "seguir",          "quieto",         "mover",      "ir_a",
                           "al_azar",         "arriba_al_azar", "girar"};
        QTest::newRow("moneda, Movimiento")
            << "moneda"
            << "Movimiento"
            << QStringList{"solo", "seguir", "mover", "ir_a", "al_azar", "arriba_al_azar", "girar"};
        // Se compara el modelo tal cual: "Personaje" no es "personaje".
        QTest::newRow("Personaje, Movimiento")
            << "Personaje"
            << "Movimiento"
            << QStringList{"solo", "seguir", "mover", "ir_a", "al_azar", "arriba_al_azar", "girar"};
        QTest::newRow("moneda, Eventos")
            << "moneda"
            << "Eventos" << QStringList{"al_empezar", "todo_el_tiempo", "al_apretar",
                                        "al_clic",    "al_tocarme",     "cada",
                                        "al_recibir", "al_ser_copia",   "al_empezar_escena"};
        // Against moneda's nine events, al_clic, al_tocarme and al_ser_copia are gone, which
        // leaves six.
        QTest::newRow("letrero, Eventos")
            << "letrero"
            << "Eventos" << QStringList{"al_empezar", "todo_el_tiempo", "al_apretar",
                                        "cada",       "al_recibir",     "al_empezar_escena"};
        QTest::newRow("cartel, Apariencia")
            << "cartel"
            << "Apariencia" << QStringList{"mostrar",   "esconder",         "tamano",
                                           "decir",     "decir_segundos",   "pensar",
                                           "ir_escena", "siguiente_escena", "cambiar_texto"};
        // Las dos tandas de sensores del catálogo, en su orden.
        QTest::newRow("telon, Sensores")
            << "telon"
            << "Sensores"
            << QStringList{"si_tecla", "si_apretada", "al_sensor", "si_sensor", "si_boton_robot"};
        QTest::newRow("marcador, Variables")
            << "marcador"
            << "Variables"
            << QStringList{"sumar", "restar", "poner", "si_variable", "mostrar_variable"};
        QTest::newRow("pared, Sonido")
            << "pared"
            << "Sonido"
            << QStringList{"sonar", "sonar_esperar", "volumen_efectos", "parar_efectos"};
        // An empty model gives an empty list, unlike an unknown name: "Personaje" above still gets
        // seven blocks.
        QTest::newRow("sin pieza") << ""
                                   << "Movimiento" << QStringList();
        // The category is compared with its exact case too, so the lower-case name matches
        // nothing.
        QTest::newRow("categoría sin botón") << "personaje"
                                             << "movimiento" << QStringList();
    }

    void porModelo()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, categoria);
        // QTEST compares with the "bloques" column of the current row. The last argument says
        // whether the piece is programmed with code; when it is true the list is empty whatever
        // the model and category, as the next check asks of every row.
        QTEST(ids(bloquesDeCategoria(categoria, modelo, false)), "bloques");
        QVERIFY(bloquesDeCategoria(categoria, modelo, true).isEmpty());
    }

    void cadaModeloContraSirveEn()
    {
        // Cada bloque de una categoría con botón está en la lista de un modelo
        // exactamente cuando sirve para él; los del robot, en ninguna.
        for (const Modelo &modelo : biblioteca()) {
            // Joins the lists of all the categories for one model, so contains() below answers
            // whether the block is offered under any button.
            QStringList listados;
            for (const Categoria &cat : categorias())
                listados << ids(bloquesDeCategoria(cat.nombre, modelo.id, false));
            for (const DefBloque &def : catalogo()) {
                // Robot blocks expect false even when sirveEn accepts the model, because the &&
                // stops at conBoton.
                const bool conBoton = def.categoria != QStringLiteral("Robot");
                // Comparing the two booleans catches both mistakes: a block that serves the model
                // but is not listed, and a listed one that does not serve it.
                QCOMPARE(listados.contains(def.id), conBoton && sirveEn(def, modelo.id));
            }
        }
    }

    void lugares()
    {
        // Control is used because its first block, repetir, is a C, taller than the plain orders
        // after it, so the sums below mix both heights.
        const QList<const DefBloque *> defs =
            bloquesDeCategoria(QStringLiteral("Control"), QStringLiteral("personaje"), false);
        QCOMPARE(ids(defs).mid(0, 3), (QStringList{"repetir", "esperar", "copia"}));
        const Lugares l = lugaresDe(defs);
        // One rectangle per block, in the same order: an index into defs is also an index into
        // rects.
        QCOMPARE(l.rects.size(), defs.size());
        // El C: 40 de cabeza y 44 de cuerpo vacío y pie; después, 16 de aire.
        QCOMPARE(l.rects[0], QRectF(10, 12, dibujo::ancho(*defs[0], {"3"}), 84));
        // 12 on top + 84 of the C + 16 of gap = 112.
        QCOMPARE(l.rects[1].topLeft(), QPointF(10, 112));
        // 112 + 40 of a plain block + 16 = 168.
        QCOMPARE(l.rects[2].topLeft(), QPointF(10, 168));
        // The minimum width is the widest block plus 10 on each side. The height keeps the 16 of
        // gap after the last block and adds 10 below it.
        double masAncho = 0;
        for (const QRectF &r : l.rects)
            masAncho = std::max(masAncho, r.width() + 20);
        QCOMPARE(l.minimo, QSize(int(masAncho), int(l.rects.last().bottom() + 16 + 10)));
        // With no blocks only the 12 above and the 10 below remain: 22. The width stays 0.
        QCOMPARE(lugaresDe({}).minimo, QSize(0, 22));
        // Dos órdenes seguidas: la segunda en 68.
        const QList<const DefBloque *> sonido =
            bloquesDeCategoria(QStringLiteral("Sonido"), QStringLiteral("pared"), false);
        // 12 + 40 + 16 = 68, with no C before it.
        QCOMPARE(lugaresDe(sonido).rects[1].y(), 68.0);
    }

    // The first argument means no piece is chosen and the second that the piece is programmed with
    // code. With both false, the category simply has nothing for that piece.
    void avisos()
    {
        QCOMPARE(avisoDePaleta(true, false),
                 QStringLiteral("Elegí algo del escenario para ver qué puede hacer."));
        QCOMPARE(avisoDePaleta(false, true),
                 QStringLiteral("Esta pieza se programa con código: lo que hace está en la "
                                "pestaña «Código Cardil» del Guion."));
        QCOMPARE(avisoDePaleta(false, false),
                 QStringLiteral("En esta categoría no hay acciones para esta pieza."));
    }

    void datosDelArrastre()
    {
        // The caller owns the data it gets; here no drag takes it over, so the unique_ptr frees
        // it.
        const std::unique_ptr<QMimeData> datos(datosDeBloque(QStringLiteral("sonar_esperar")));
        QCOMPARE(kMimeBloque, QStringLiteral("application/x-tolvo-bloque"));
        // Only the block's own format is offered, with no plain text beside it, so a place that
        // accepts just text finds nothing to take.
        QCOMPARE(datos->formats(), QStringList{kMimeBloque});
        QCOMPARE(datos->data(kMimeBloque), QByteArray("sonar_esperar"));
        QCOMPARE(idDeBloque(datos.get()), QStringLiteral("sonar_esperar"));
        QMimeData otro;
        otro.setText(QStringLiteral("saltar"));
        // "saltar" is a real block id, but it comes as plain text: the format decides, not the
        // content. No data at all also gives an empty id.
        QVERIFY(idDeBloque(&otro).isEmpty());
        QVERIFY(idDeBloque(nullptr).isEmpty());
    }

    void imagenDelArrastre()
    {
        const DefBloque &def = *defBloque(QStringLiteral("saltar"));
        // 150,5 se redondea a 151; más 2 de ancho y 8 de alto.
        const QPixmap imagen = imagenDeBloque(def, QRectF(10, 12, 150.5, 40));
        // Only the size of the rectangle counts; its position at (10, 12) adds nothing to the
        // image.
        QCOMPARE(imagen.size(), QSize(153, 48));
        const QImage pixeles = imagen.toImage();
        // The bottom left corner is outside the drawn block and has to stay transparent, so that
        // no background is dragged along.
        QCOMPARE(pixeles.pixelColor(0, 47).alpha(), 0);
        QCOMPARE(pixeles.pixelColor(6, 30), colorDeCategoria(QStringLiteral("Movimiento")));
        const QPixmap c =
            imagenDeBloque(*defBloque(QStringLiteral("repetir")), QRectF(0, 0, 120, 84));
        // 120 + 2 by 84 + 8. The 84 is the head of 40, the empty body of 26 and the foot of 18;
        // the pixel below is taken at y = 76, halfway down the foot.
        QCOMPARE(c.size(), QSize(122, 92));
        // El pie del C vacío se pinta: 1 + 40 + 26 + 18 es su fondo.
        QCOMPARE(c.toImage().pixelColor(60, 1 + 40 + 26 + 9),
                 colorDeCategoria(QStringLiteral("Control")));
    }

    void panel()
    {
        Acciones acciones;
        acciones.resize(290, 600);
        auto *caja = qobject_cast<QVBoxLayout *>(acciones.layout());
        QVERIFY(caja);
        QCOMPARE(caja->contentsMargins(), QMargins(6, 6, 6, 6));
        QCOMPARE(caja->spacing(), 6);
        // The search goes through all the descendants, so 8 also means that the panel has no push
        // buttons other than the category ones.
        const QList<QPushButton *> botones = acciones.findChildren<QPushButton *>();
        QCOMPARE(botones.size(), 8);
        QButtonGroup *grupo = acciones.findChild<QButtonGroup *>();
        QVERIFY(grupo->exclusive());
        // The id of each button in the group is its index in categorias(). The clicks on button(7)
        // further down depend on that match.
        for (int i = 0; i < 8; ++i) {
            QAbstractButton *boton = grupo->button(i);
            QCOMPARE(boton->text(), categorias()[i].nombre);
            QVERIFY(
                boton->styleSheet().contains(QStringLiteral("border:2px solid %1;")
                                                 .arg(categorias()[i].color.darker(110).name())));
            QCOMPARE(boton->minimumHeight(), 34);
        }
        QVERIFY(grupo->button(0)->isChecked());
        QCOMPARE(grupo->button(0)->text(), QStringLiteral("Eventos"));
        // Sin pieza, nada para arrastrar.
        QWidget *lista = listaDe(acciones);
        // The same minimum that lugaresDe gives for an empty list.
        QCOMPARE(lista->minimumSize(), QSize(0, 22));
        // Nothing is compared afterwards: the point is that a press with no block under it is
        // handled without trouble.
        QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(20, 20));

        // With no button pressed yet, the piece is shown in the category that starts checked,
        // Eventos.
        acciones.mostrarPara(QStringLiteral("letrero"), false);
        const int eventos = lista->minimumHeight();
        QCOMPARE(eventos, lugaresDe(bloquesDeCategoria(QStringLiteral("Eventos"),
                                                       QStringLiteral("letrero"), false))
                              .minimo.height());
        // Una categoría elegida se queda con la pieza que venga.
        QTest::mouseClick(grupo->button(7), Qt::LeftButton);
        QVERIFY(grupo->button(7)->isChecked());
        // The expected size is worked out for Sensores and for the next piece, not the current
        // one. If mostrarPara went back to Eventos, or button 7 were another category, the sizes
        // would not match.
        const QSize sensores = lugaresDe(bloquesDeCategoria(QStringLiteral("Sensores"),
                                                            QStringLiteral("personaje"), false))
                                   .minimo;
        acciones.mostrarPara(QStringLiteral("personaje"), false);
        QCOMPARE(lista->minimumSize(), sensores);
        acciones.mostrarPara(QStringLiteral("personaje"), true);
        // Programmed with code, the same piece and category leave the list empty.
        QCOMPARE(lista->minimumSize(), QSize(0, 22));
    }

    void pintaLaLista()
    {
        Acciones acciones;
        acciones.resize(290, 600);
        acciones.mostrarPara(QStringLiteral("personaje"), false);
        acciones.show();
        QVERIFY(QTest::qWaitForWindowExposed(&acciones));
        const QImage imagen = listaDe(acciones)->grab().toImage();
        // The first block starts at (10, 12), so this point is 5 in and 35 down, inside it. The
        // point (5, 5) lies before its corner and shows the white background.
        QCOMPARE(imagen.pixelColor(15, 12 + 35), colorDeCategoria(QStringLiteral("Eventos")));
        QCOMPARE(imagen.pixelColor(5, 5), QColor(Qt::white));
    }

    // The index and the name must refer to the same category: the first presses the button and the
    // second works out the expected list.
    void bloquesMasAnchosQueLaColumna_data()
    {
        QTest::addColumn<int>("boton");
        QTest::addColumn<QString>("categoria");
        // «Cuando llega el aviso…» y «Cuando la luz es menos que…».
        QTest::newRow("Eventos") << 0 << "Eventos";
        QTest::newRow("Sensores") << 7 << "Sensores";
    }

    // Picks a point of the widest block that starts out beyond the right edge, scrolls with the
    // bar as far as it goes, and checks that the point is now in view and painted in its
    // category's colour.
    void bloquesMasAnchosQueLaColumna()
    {
        QFETCH(int, boton);
        QFETCH(QString, categoria);
        Acciones acciones;
        acciones.resize(290, 700);
        acciones.mostrarPara(QStringLiteral("personaje"), false);
        QTest::mouseClick(acciones.findChild<QButtonGroup *>()->button(boton), Qt::LeftButton);
        acciones.show();
        QVERIFY(QTest::qWaitForWindowExposed(&acciones));
        auto *area = acciones.findChild<QScrollArea *>();
        QWidget *vista = area->viewport();

        // El último hueco del bloque más ancho de la lista.
        const QList<const DefBloque *> defs =
            bloquesDeCategoria(categoria, QStringLiteral("personaje"), false);
        const Lugares lugares = lugaresDe(defs);
        // Starts from the first block and changes only for a strictly wider one, so on a tie the
        // earlier block stays. The list must not be empty.
        qsizetype ancho = 0;
        for (qsizetype i = 1; i < defs.size(); ++i) {
            if (lugares.rects[i].width() > lugares.rects[ancho].width())
                ancho = i;
        }
        const DefBloque &def = *defs[ancho];
        // The slots are laid out with the values of a new block and from its corner in the list,
        // so the result is already in coordinates of the list widget.
        const QRectF hueco =
            dibujo::huecos(def, bloqueNuevo(def.id).valores, lugares.rects[ancho].topLeft()).last();
        // Justo a la derecha del hueco, el bloque: de ahí se ve que el hueco entró.
        const QPoint despues = QPointF(hueco.right() + 4, hueco.center().y()).toPoint();
        // The point has to fall inside the block, or the colour compared at the end would not be
        // the block's.
        QVERIFY(lugares.rects[ancho].contains(despues));
        // If the block fitted in the column, the point would be in view without scrolling and the
        // rest would pass for nothing.
        QVERIFY2(despues.x() > vista->width(), "el bloque cabe: la prueba no prueba nada");

        // Hacia abajo, hasta el bloque: lo que se prueba es el costado.
        area->verticalScrollBar()->setValue(int(lugares.rects[ancho].top()) - 8);
        QScrollBar *barra = area->horizontalScrollBar();
        // The bar's visibility is settled while events are processed, hence the wait.
        QTRY_VERIFY(barra->isVisible());
        QCOMPARE(barra->value(), 0);
        // The list must not be squeezed to the column: narrower than its minimum, it would cut the
        // blocks and leave nothing to scroll to.
        QVERIFY(area->widget()->width() >= lugares.minimo.width());
        // Clics en la punta derecha de la barra, como los de un chico, hasta el final.
        for (int i = 0; i < 200 && barra->value() < barra->maximum(); ++i)
            QTest::mouseClick(barra, Qt::LeftButton, {},
                              QPoint(barra->width() - 3, barra->height() / 2));
        // The loop stops after 200 clicks even if the bar does not move, and then this comparison
        // fails instead of the test hanging.
        QCOMPARE(barra->value(), barra->maximum());
        // Mapped only after scrolling, since the result depends on where both bars stand.
        const QPoint enLaVista = area->widget()->mapTo(vista, despues);
        QVERIFY(vista->rect().contains(enLaVista));
        QCOMPARE(vista->grab().toImage().pixelColor(enLaVista), colorDeCategoria(categoria));

        // Con una columna ancha no hay barra.
        acciones.resize(int(lugares.minimo.width()) + 40, 700);
        // Of the 40 extra, 12 go to the panel's side margins and 28 are left for the frame and the
        // vertical bar.
        QTRY_VERIFY(!barra->isVisible());
    }

    void contiene()
    {
        QWidget ventana;
        auto *acciones = new Acciones(&ventana);
        // Away from the window's corner, so that mixing up window and panel coordinates gives a
        // wrong answer. The window owns the panel and deletes it.
        acciones->setGeometry(30, 40, 200, 300);
        ventana.resize(400, 400);
        // Escondido no contiene nada.
        QVERIFY(!acciones->contiene(acciones->mapToGlobal(QPoint(10, 10))));
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QVERIFY(acciones->contiene(acciones->mapToGlobal(QPoint(0, 0))));
        // The last pixel of a 200 by 300 panel is (199, 299). At x = 200 it is already outside,
        // though still within the window.
        QVERIFY(acciones->contiene(acciones->mapToGlobal(QPoint(199, 299))));
        // y = 5 falls in the margin of 6, above the buttons: the bare parts of the panel count
        // too.
        QVERIFY(acciones->contiene(acciones->mapToGlobal(QPoint(100, 5))));
        QVERIFY(!acciones->contiene(acciones->mapToGlobal(QPoint(200, 299))));
        QVERIFY(!acciones->contiene(acciones->mapToGlobal(QPoint(-1, 0))));
        // The window stays visible here, so the answer has to depend on the panel itself being
        // visible.
        acciones->hide();
        QVERIFY(!acciones->contiene(acciones->mapToGlobal(QPoint(0, 0))));
    }
};

// Makes the main function with the application object the widgets need. The .moc is included
// because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(PruebaPaleta)
#include "prueba_paleta.moc"
