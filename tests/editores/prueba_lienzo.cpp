// El lienzo de bloques con eventos de verdad: su tamaño mínimo y sus avisos,
// lo que llega arrastrado de la paleta (entrar, moverse, soltar, salir), sacar
// y llevar bloques con el mouse, y que ninguna manera de terminar de llevar
// pierda un bloque.

#include "banco_de_lienzo.h"

#include "editores/dibujo_bloques.h"
#include "editores/paleta.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

using namespace tolvo;
using banco::Banco;
using banco::vista;

namespace {

// Un arrastre de la paleta que entra al lienzo, se mueve y se suelta (o no).
struct DesdeLaPaleta {
    // Not owned. The canvas belongs to the Banco, which must outlive this object.
    QWidget *lienzo;
    // Owned here, because the events carry only a pointer and the same data serves for the whole
    // drag.
    std::unique_ptr<QMimeData> datos;

    DesdeLaPaleta(QWidget *destino, const QString &id) : lienzo(destino), datos(datosDeBloque(id))
    {}

    // Sends the event directly, with no real system drag, and returns the canvas's answer. As in a
    // real drag, this comes first, before moving, dropping or leaving.
    bool entrar(const QPoint &punto)
    {
        QDragEnterEvent evento(punto, Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(lienzo, &evento);
        return evento.isAccepted();
    }
    bool mover(const QPoint &punto)
    {
        QDragMoveEvent evento(punto, Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(lienzo, &evento);
        return evento.isAccepted();
    }
    // The left button is still reported as pressed and the action is a copy, the same as in the
    // steps before it.
    bool soltar(const QPoint &punto)
    {
        QDropEvent evento(punto, Qt::CopyAction, datos.get(), Qt::LeftButton, {});
        QApplication::sendEvent(lienzo, &evento);
        return evento.isAccepted();
    }
    void salir()
    {
        // A leave event has neither a position nor data, and there is no answer to return.
        QDragLeaveEvent evento;
        QApplication::sendEvent(lienzo, &evento);
    }
};

// Cuántos puntos del color de los avisos hay en la imagen.
int puntosDeAviso(const QImage &imagen)
{
    // Counts exact matches only, so the blended pixels at the edges of the letters are left out.
    // Each comparison adds 0 or 1.
    int total = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x)
            total += imagen.pixelColor(x, y) == QColor(0x7A, 0x6E, 0x7D);
    }
    return total;
}

} // namespace

// Each test starts from a fresh Banco showing pieza_1, with one pile at (40, 40) and another at
// (400, 60), and pieza_2 empty. Most checks compare the text that vista makes of the piles, then
// the number of change notices.
class PruebaLienzo : public QObject {
    Q_OBJECT
private slots:
    void minimo_data()
    {
        // Each side is the farthest edge plus its margin, never below 300. With the corner at x =
        // 160 the right edge is 250 and the width 310; at 130 it would be 280, so 300 wins. At
        // 191.7 the sum is 341.7 and the fraction is dropped.
        QTest::addColumn<QPointF>("esquina");
        QTest::addColumn<QSize>("minimo");
        // Saltar mide 90 de ancho y 40 de alto; se suman 60 y 120.
        QTest::newRow("borde en 250") << QPointF(160, 0) << QSize(310, 300);
        QTest::newRow("borde en 220") << QPointF(130, 0) << QSize(300, 300);
        QTest::newRow("borde en 281,7") << QPointF(191.7, 0) << QSize(341, 300);
        QTest::newRow("abajo en 240") << QPointF(0, 200) << QSize(300, 360);
        QTest::newRow("negativas") << QPointF(-500, -500) << QSize(300, 300);
    }

    void minimo()
    {
        QFETCH(QPointF, esquina);
        Banco banco;
        // Replaces the whole script with one block, so no other pile can decide the size.
        banco.pieza().guion = {Pila{esquina.x(), esquina.y(), {banco::b("saltar")}}};
        banco.lienzo->medir();
        QTEST(banco.lienzo->minimumSize(), "minimo");
    }

    void sinBloques()
    {
        Banco banco;
        banco.guion->mostrar(QStringLiteral("pieza_2"));
        QCOMPARE(banco.lienzo->minimumSize(), QSize(300, 300));
        // There is no piece with this id; the canvas must treat it like an empty one and keep its
        // smallest size.
        banco.guion->mostrar(QStringLiteral("pieza_9"));
        QCOMPARE(banco.lienzo->minimumSize(), QSize(300, 300));
        // With no piece at all the notice asks to pick something; with an empty piece it explains
        // how to begin and names it.
        QCOMPARE(avisoDelLienzo(nullptr),
                 QStringLiteral("Elegí algo del escenario para ver su guion."));
        QCOMPARE(avisoDelLienzo(&banco.pieza("pieza_2")),
                 QStringLiteral("Arrastrá acá las acciones de «%1».\nEmpezá por un evento, por "
                                "ejemplo «Al empezar» o «Todo el tiempo».")
                     .arg(banco.pieza("pieza_2").nombre));
        QVERIFY(banco.cambios->isEmpty());
    }

    void elAvisoSeVaAlTraerUnBloque()
    {
        Banco banco;
        banco.guion->mostrar(QStringLiteral("pieza_2"));
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.ventana));
        // Enough pixels of the notice's colour to say that text is painted, without depending on
        // the font.
        QVERIFY(puntosDeAviso(banco.lienzo->grab().toImage()) > 20);
        DesdeLaPaleta arrastre(banco.lienzo, QStringLiteral("al_empezar"));
        QVERIFY(arrastre.entrar(QPoint(60, 60)));
        // The piece is still empty at this point: the block hovering over the canvas is enough to
        // take the notice away.
        QCOMPARE(puntosDeAviso(banco.lienzo->grab().toImage()), 0);
        arrastre.salir();
        // Leaving without dropping brings the notice back, as the script never changed.
        QVERIFY(puntosDeAviso(banco.lienzo->grab().toImage()) > 20);
        QVERIFY(banco.cambios->isEmpty());
    }

    void desdeLaPaleta_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QPoint>("suelto");
        QTest::addColumn<QStringList>("pilas");
        // Lo que llega de la paleta se toma de (24, 20).
        QTest::newRow("pila nueva") << "saltar" << QPoint(724, 420)
                                    << QStringList{"40,40: al_empezar repetir mover saltar esperar",
                                                   "400,60: saltar girar", "700,400: saltar"};
        // (10, 10) minus the grip of (24, 20) gives (-14, -10), so the corner is brought back to 4
        // on both axes.
        QTest::newRow("nunca contra el borde")
            << "cada" << QPoint(10, 10)
            << QStringList{"40,40: al_empezar repetir mover saltar esperar", "400,60: saltar girar",
                           "4,4: cada"};
        // The corner falls on (406, 130), close to (400, 140) where Girar ends, so the block snaps
        // under it and joins that pile.
        QTest::newRow("debajo de Girar")
            << "decir" << QPoint(430, 150)
            << QStringList{"40,40: al_empezar repetir mover saltar esperar",
                           "400,60: saltar girar decir"};
        // The corner falls on (61, 125), close to (58, 136) where the body of Repetir starts, so
        // it goes in before Mover.
        QTest::newRow("arriba del cuerpo")
            << "decir" << QPoint(85, 145)
            << QStringList{"40,40: al_empezar repetir decir mover saltar esperar",
                           "400,60: saltar girar"};
        // The corner is (400, 4) and an event is 56 high, so it ends at 60, just where Saltar
        // begins. The pile takes the corner of its new first block.
        QTest::newRow("un evento encabeza la otra pila")
            << "al_empezar" << QPoint(424, 24)
            << QStringList{"40,40: al_empezar repetir mover saltar esperar",
                           "400,4: al_empezar saltar girar"};
    }

    void desdeLaPaleta()
    {
        QFETCH(QString, id);
        QFETCH(QPoint, suelto);
        Banco banco;
        // Kept as a starting count, since building the Banco already measures.
        const int medidas = banco.lienzo->vecesMedido();
        DesdeLaPaleta arrastre(banco.lienzo, id);
        // Enters far from both piles, so any snapping comes from the later moves and not from the
        // entry.
        QVERIFY(arrastre.entrar(QPoint(600, 500)));
        QVERIFY(arrastre.mover(suelto + QPoint(3, 3)));
        QVERIFY(arrastre.mover(suelto));
        // Hovering changes no data, even when the block is already shown snapped in place.
        QVERIFY(banco.cambios->isEmpty());
        // The drop is accepted and only now does the block enter the script.
        QVERIFY(arrastre.soltar(suelto));
        QTEST(vista(banco.pieza()), "pilas");
        QCOMPARE(banco.cambios->size(), 1);
        // Todo el arrastre ubica la pieza una sola vez, al soltar, y eso
        // alcanza: ubicar de nuevo no cambia nada.
        QCOMPARE(banco.lienzo->vecesMedido(), medidas + 1);
        const QSize minimo = banco.lienzo->minimumSize();
        banco.lienzo->medir();
        // If dropping had left something unmeasured, this second pass would give another size.
        QCOMPARE(banco.lienzo->minimumSize(), minimo);
    }

    void arrastresQueNoSeAceptan()
    {
        Banco banco;
        const QStringList antes = vista(banco.pieza());
        // Sin pieza, de otro tipo o de un bloque que no existe.
        banco.guion->mostrar(QString());
        // The helper is a temporary that lives to the end of the statement, long enough for an
        // entry that is refused.
        QVERIFY(!DesdeLaPaleta(banco.lienzo, QStringLiteral("saltar")).entrar(QPoint(50, 50)));
        banco.guion->mostrar(QStringLiteral("pieza_1"));
        // The data has the right type but names an unknown block, so the canvas has to look the id
        // up before accepting.
        QVERIFY(!DesdeLaPaleta(banco.lienzo, QStringLiteral("no_existe")).entrar(QPoint(50, 50)));
        // The text is a valid block id, but as plain text and not in the palette's format; the
        // content alone must not be enough.
        QMimeData texto;
        texto.setText(QStringLiteral("saltar"));
        // Built by hand because DesdeLaPaleta can only carry the palette's own data.
        QDragEnterEvent evento(QPoint(50, 50), Qt::CopyAction, &texto, Qt::LeftButton, {});
        QApplication::sendEvent(banco.lienzo, &evento);
        QVERIFY(!evento.isAccepted());
        QCOMPARE(vista(banco.pieza()), antes);
        QVERIFY(banco.cambios->isEmpty());
    }

    void terminarUnArrastreDeLaPaleta()
    {
        Banco banco;
        const QStringList antes = vista(banco.pieza());
        // Sale del lienzo: el bloque nuevo no llega a ningún lado.
        const int medidas = banco.lienzo->vecesMedido();
        DesdeLaPaleta afuera(banco.lienzo, QStringLiteral("saltar"));
        QVERIFY(afuera.entrar(QPoint(600, 500)));
        afuera.salir();
        // Once the drag has left, a drop with the same data is no longer accepted.
        QVERIFY(!afuera.soltar(QPoint(600, 500)));
        // Entrar y salir no tocan la pieza: no se ubica todo de nuevo.
        QCOMPARE(banco.lienzo->vecesMedido(), medidas);
        // Mostrar durante el arrastre también lo descarta.
        DesdeLaPaleta mostrado(banco.lienzo, QStringLiteral("saltar"));
        QVERIFY(mostrado.entrar(QPoint(600, 500)));
        // Shows the piece that was already on view, and even so the drag is discarded: what counts
        // is the call, not whether the piece changes.
        banco.guion->mostrar(QStringLiteral("pieza_1"));
        // The canvas has forgotten the drag, so later moves and the drop are refused until there
        // is a new entry.
        QVERIFY(!mostrado.mover(QPoint(610, 500)));
        QVERIFY(!mostrado.soltar(QPoint(610, 500)));
        QCOMPARE(vista(banco.pieza()), antes);
        QVERIFY(banco.cambios->isEmpty());
    }

    void llevar_data()
    {
        QTest::addColumn<QPoint>("aprieto");
        QTest::addColumn<QPoint>("suelto");
        QTest::addColumn<Qt::MouseButton>("boton");
        QTest::addColumn<QStringList>("pilas");
        // Repetir starts at (40, 96), under the 56 pixels of Al empezar. Saltar is the second
        // block of its body: 136 plus the 40 of Mover gives 176.
        const QPoint repetir = Banco::cabeza(40, 96);
        const QPoint saltar = Banco::cabeza(58, 176);
        QTest::newRow("clic en el medio: nada cambia")
            << repetir << repetir << Qt::LeftButton
            << QStringList{"40,40: al_empezar repetir mover saltar esperar",
                           "400,60: saltar girar"};
        // Pressing the first block lifts the whole pile, and releasing adds it at the end of the
        // list. Its position stays the same but it is now last.
        QTest::newRow("clic en la primera: la pila pasa al final")
            << Banco::cabeza(40, 40, 56) << Banco::cabeza(40, 40, 56) << Qt::LeftButton
            << QStringList{"400,60: saltar girar",
                           "40,40: al_empezar repetir mover saltar esperar"};
        // The pile moves by exactly what the mouse moves: (400, 60) plus (300, 200) is (700, 260).
        QTest::newRow("la pila por su primer bloque")
            << Banco::cabeza(400, 60) << Banco::cabeza(400, 60) + QPoint(300, 200) << Qt::LeftButton
            << QStringList{"40,40: al_empezar repetir mover saltar esperar",
                           "700,260: saltar girar"};
        // Pressing a block takes it and whatever hangs below it; Saltar, above, stays where it
        // was.
        QTest::newRow("la cola de una pila")
            << Banco::cabeza(400, 100) << Banco::cabeza(400, 100) + QPoint(200, 300)
            << Qt::LeftButton
            << QStringList{"40,40: al_empezar repetir mover saltar esperar", "400,60: saltar",
                           "600,400: girar"};
        // Dropped 5 pixels away from the end of Girar at (400, 140), it snaps on and joins the
        // pile without leaving a new one.
        QTest::newRow("de un cuerpo a otra pila")
            << saltar << Banco::cabeza(400, 140) + QPoint(5, 5) << Qt::LeftButton
            << QStringList{"40,40: al_empezar repetir mover esperar",
                           "400,60: saltar girar saltar"};
        QTest::newRow("con el botón del medio")
            << Banco::cabeza(400, 100) << Banco::cabeza(400, 100) + QPoint(200, 300)
            << Qt::MiddleButton
            << QStringList{"40,40: al_empezar repetir mover saltar esperar", "400,60: saltar",
                           "600,400: girar"};
        // El mouse se suelta fuera del lienzo, lejos de la paleta: queda donde se soltó,
        // sin pasar los bordes.
        QTest::newRow("suelto afuera, abajo")
            << Banco::cabeza(400, 100) << QPoint(900, 2000) << Qt::LeftButton
            << QStringList{"40,40: al_empezar repetir mover saltar esperar", "400,60: saltar",
                           "896,1968: girar"};
        // The corner would be (400 - 410, 100 - 97) = (-10, 3), and both coordinates are raised to
        // 4.
        QTest::newRow("suelto arriba a la izquierda")
            << Banco::cabeza(400, 100) << Banco::cabeza(400, 100) + QPoint(-410, -97)
            << Qt::LeftButton
            << QStringList{"40,40: al_empezar repetir mover saltar esperar", "400,60: saltar",
                           "4,4: girar"};
    }

    void llevar()
    {
        QFETCH(QPoint, aprieto);
        QFETCH(QPoint, suelto);
        QFETCH(Qt::MouseButton, boton);
        Banco banco;
        // The total over the whole work, to compare after the release: carrying may move blocks,
        // but never create or lose them.
        const int bloques = banco::contar(banco.obra);
        QTest::mousePress(banco.lienzo, boton, {}, aprieto);
        // Pressing already picks the block up, but the change is notified only when it is set
        // down.
        QVERIFY(banco.cambios->isEmpty());
        // The rows where both points match are plain clicks, with no movement in between.
        if (suelto != aprieto) {
            // Goes through the midpoint first, so the release comes after a real path and not a
            // single jump.
            QTest::mouseMove(banco.lienzo, (aprieto + suelto) / 2);
            QTest::mouseMove(banco.lienzo, suelto);
        }
        QTest::mouseRelease(banco.lienzo, boton, {}, suelto);
        QTEST(vista(banco.pieza()), "pilas");
        QCOMPARE(banco::contar(banco.obra), bloques);
        // Exactly one notice per press and release, even for the click that leaves everything
        // where it was.
        QCOMPARE(banco.cambios->size(), 1);
    }

    void soltarEnLaPaletaBorra()
    {
        Banco banco;
        banco.ventana.show();
        // The palette has to be really on screen, since deleting depends on the place where the
        // mouse is released.
        QVERIFY(QTest::qWaitForWindowExposed(&banco.ventana));
        // Repetir con su cuerpo y Esperar, desde el medio de la pila.
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, Banco::cabeza(40, 96));
        // The palette's point in canvas coordinates. The press was on the canvas, so the canvas
        // goes on receiving the mouse even outside its own area, with positions relative to
        // itself.
        const QPoint paleta =
            banco.lienzo->mapFromGlobal(banco.acciones->mapToGlobal(QPoint(100, 400)));
        QTest::mouseMove(banco.lienzo, paleta);
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, paleta);
        // Repetir takes along its body and Esperar, which hangs below it, so only Al empezar is
        // left in that pile.
        QCOMPARE(vista(banco.pieza()), (QStringList{"40,40: al_empezar", "400,60: saltar girar"}));
        QCOMPARE(banco.cambios->size(), 1);
        // Con la paleta escondida, soltar ahí no borra.
        banco.acciones->hide();
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, Banco::cabeza(400, 100));
        QTest::mouseMove(banco.lienzo, paleta);
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, paleta);
        // Al empezar, Saltar and Girar: the same point now counts as any other outside the canvas,
        // and the carried Girar is kept.
        QCOMPARE(banco::contar(banco.obra), 3);
    }

    void otroBotonMientrasSeLleva()
    {
        Banco banco;
        const int bloques = banco::contar(banco.obra);
        // Girar is lifted with the left button and stays in the air until a release.
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, Banco::cabeza(400, 100));
        QTest::mouseMove(banco.lienzo, QPoint(700, 500));
        // Apretar otro botón sobre otro bloque no lo saca ni pierde lo llevado.
        QTest::mousePress(banco.lienzo, Qt::RightButton, {}, Banco::cabeza(40, 234));
        QTest::mouseMove(banco.lienzo, QPoint(710, 510));
        QTest::mouseRelease(banco.lienzo, Qt::RightButton, {}, QPoint(710, 510));
        QCOMPARE(banco::contar(banco.obra), bloques);
        // Releasing the right button already sets Girar down. The grip is 4 pixels in and 32 down
        // from its corner, so (710, 510) leaves it at (706, 478).
        QCOMPARE(vista(banco.pieza()).last(), QStringLiteral("706,478: girar"));
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, QPoint(710, 510));
        // The left release finds nothing being carried, so it must not drop the block a second
        // time.
        QCOMPARE(banco::contar(banco.obra), bloques);
    }

    void mostrarMientrasSeLleva_data()
    {
        // Between them the rows cover the three places a block can be taken from (the middle of a
        // pile, a whole pile, a body) and the three things that can be shown next: the same piece,
        // another, or none.
        QTest::addColumn<QPoint>("aprieto");
        QTest::addColumn<QString>("otra");
        QTest::newRow("la cola, misma pieza") << Banco::cabeza(40, 96) << "pieza_1";
        QTest::newRow("la pila entera, otra pieza") << Banco::cabeza(400, 60) << "pieza_2";
        QTest::newRow("de un cuerpo, sin pieza") << Banco::cabeza(58, 176) << "";
    }

    void mostrarMientrasSeLleva()
    {
        // Lo sacado de una pila vuelve a su lugar: el juego queda como estaba.
        QFETCH(QPoint, aprieto);
        QFETCH(QString, otra);
        Banco banco;
        const QStringList antes = vista(banco.pieza());
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, aprieto);
        QTest::mouseMove(banco.lienzo, QPoint(700, 500));
        // Makes sure the blocks really are out of the script while carried; otherwise the check
        // after mostrar would prove nothing.
        QVERIFY(vista(banco.pieza()) != antes);
        banco.guion->mostrar(otra);
        // Compares positions and the order of the piles too, not only that the blocks exist.
        QCOMPARE(vista(banco.pieza()), antes);
        // The button is still down from the test's point of view, but nothing is being carried any
        // more, so the move and the release have no effect.
        QTest::mouseMove(banco.lienzo, QPoint(720, 520));
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, QPoint(720, 520));
        QCOMPARE(vista(banco.pieza()), antes);
        // What was lifted from pieza_1 must not end up in the piece now on view.
        QVERIFY(banco.pieza("pieza_2").guion.isEmpty());
        QVERIFY(banco.cambios->isEmpty());
    }

    void laPiezaSeFueMientrasSeLleva()
    {
        Banco banco;
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, Banco::cabeza(400, 60));
        // Removed from the work directly, with no call to mostrar, so the canvas is not told and
        // finds out when it goes to set the pile down.
        banco.obra.quitar(QStringLiteral("pieza_1"));
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, QPoint(600, 400));
        QCOMPARE(banco.obra.piezas.size(), 1);
        // The piece that remains is pieza_2. The carried pile goes away with its own piece instead
        // of being added to this one.
        QVERIFY(banco.obra.piezas.first().guion.isEmpty());
    }

    void laSombra()
    {
        Banco banco;
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.ventana));
        DesdeLaPaleta arrastre(banco.lienzo, QStringLiteral("decir"));
        QVERIFY(arrastre.entrar(QPoint(600, 500)));
        // Debajo de Girar (abajo en 140): la sombra en (400, 140), lo llevado en (410, 150).
        QVERIFY(arrastre.mover(QPoint(434, 170)));
        // Corner (410, 150) is 10 pixels from the place under Girar, near enough to snap, so the
        // image has both the shadow and the carried block on top.
        const QImage imagen = banco.lienzo->grab().toImage();
        // Negro al 25/255 sobre el fondo.
        const QColor sombra = imagen.pixelColor(404, 143);
        // The pixel (404, 143) is inside the shadow but left of and above the carried block, so
        // only the background shows through. 255 - 25 = 230, and 251 * 230 / 255 gives 226 for
        // red; 1 of difference is allowed for rounding.
        QVERIFY2(qAbs(sombra.red() - 0xFB * 230 / 255) <= 1 &&
                     qAbs(sombra.blue() - 0xFC * 230 / 255) <= 1,
                 qPrintable(sombra.name()));
        // Lo llevado, un poco transparente sobre el fondo.
        const QColor llevado = imagen.pixelColor(412, 186);
        const QColor apariencia = colorDeCategoria(QStringLiteral("Apariencia"));
        // Not equal to the category's colour, which proves the transparency, but less than 20 away
        // in red, so the block is still recognizable.
        QVERIFY(llevado != apariencia);
        QVERIFY(qAbs(llevado.red() - apariencia.red()) < 20);
        arrastre.salir();
    }

    void sinRestosAlMoverse()
    {
        // En un arrastre se pinta de nuevo sólo lo que cambia: lo que quedó en
        // pantalla tiene que ser lo mismo que pintar todo de nuevo.
        Banco banco;
        // A third pile below the others, with a C block in it, so the drags also pass over a
        // nested one.
        banco.pieza().guion << Pila{60, 330, {banco::b("al_empezar"), banco::b("si_tecla")}};
        banco.lienzo->medir();
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.ventana));
        // Lo que se ve del lienzo, en la pantalla y pintado de nuevo.
        auto visto = [&] {
            // The local vista is the viewport and hides the function of the same name inside this
            // lambda.
            QWidget *vista = banco.guion->viewport();
            // The viewport's rectangle in canvas coordinates, cut to the canvas: with scrolling,
            // only this part can be on screen.
            return QRect(banco.lienzo->mapFrom(vista, QPoint()), vista->size()) &
                   banco.lienzo->rect();
        };
        auto enPantalla = [&] {
            // Lets pending paints reach the screen before it is captured.
            QApplication::processEvents();
            // Captures what is really displayed, leftovers included, whereas grab paints the
            // widget afresh.
            const QPixmap todo = banco.ventana.screen()->grabWindow(banco.ventana.winId());
            return todo.copy(visto().translated(banco.lienzo->mapTo(&banco.ventana, QPoint())))
                .toImage()
                .convertToFormat(QImage::Format_RGB32);
        };
        auto igual = [&] {
            // The screen is read first, before grab paints anything. Both images are turned into
            // the same format so that only the pixels decide the comparison.
            const QImage pantalla = enPantalla();
            return pantalla ==
                   banco.lienzo->grab(visto()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        // A check with nothing moving: if the two ways of capturing differed by themselves, the
        // later results would mean nothing.
        QVERIFY(igual());
        // Un bloque de la paleta que pasa enganchando y desenganchando.
        DesdeLaPaleta arrastre(banco.lienzo, QStringLiteral("repetir"));
        QVERIFY(arrastre.entrar(QPoint(600, 500)));
        for (const QPoint &p :
             {QPoint(434, 170), QPoint(440, 190), QPoint(470, 230), QPoint(90, 160),
              QPoint(84, 300), QPoint(84, 290), QPoint(250, 260)}) {
            QVERIFY(arrastre.mover(p));
            // One paint per step. Without this, several moves could be merged into a single larger
            // repaint that would hide what a small one leaves behind.
            QApplication::processEvents();
        }
        // Compared while the block is still in the air, with its shadow and the displaced blocks
        // in view.
        QVERIFY(igual());
        arrastre.salir();
        // La cola de una pila, con un C adentro, llevada con el mouse.
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, Banco::cabeza(40, 96));
        for (const QPoint &p : {QPoint(60, 140), QPoint(120, 160), QPoint(410, 170),
                                QPoint(430, 190), QPoint(80, 420), QPoint(70, 400)}) {
            // These positions go near other piles and away again, so the shadow appears and
            // disappears along the way.
            QTest::mouseMove(banco.lienzo, p);
            QApplication::processEvents();
        }
        QVERIFY(igual());
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, QPoint(70, 400));
        // Once more after the release, when the carried block becomes part of a pile.
        QVERIFY(igual());
    }

    void elAreaCrece()
    {
        Banco banco;
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco.ventana));
        QVERIFY(!banco.guion->verticalScrollBar()->isVisible());
        const QSize vista0 = banco.guion->viewport()->size();
        // When the content needs less than the view, the canvas fills it exactly.
        QCOMPARE(banco.lienzo->size(), vista0);
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, Banco::cabeza(400, 60));
        QTest::mouseMove(banco.lienzo, QPoint(900, 1200));
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, QPoint(900, 1200));
        // The scroll area updates its bars through later events, so these checks wait instead of
        // looking just once.
        QTRY_VERIFY(banco.guion->verticalScrollBar()->maximum() > 0);
        QTRY_COMPARE(banco.lienzo->height(), banco.lienzo->minimumHeight());
        // Released at (900, 1200) with a grip of (4, 32), the pile starts at y = 1168. Its two
        // blocks of 40 add 80 and the bottom margin 120, which gives 1368.
        QCOMPARE(banco.lienzo->minimumHeight(), 1168 + 80 + 120);
        // La pila vuelve arriba y el lienzo se achica hasta la vista.
        QTest::mousePress(banco.lienzo, Qt::LeftButton, {}, QPoint(900, 1200));
        // Picked up at the same point where it was released, so the grip is the same: (300, 300)
        // less (4, 32) gives (296, 268).
        QTest::mouseMove(banco.lienzo, QPoint(300, 300));
        QTest::mouseRelease(banco.lienzo, Qt::LeftButton, {}, QPoint(300, 300));
        QCOMPARE(vista(banco.pieza()).last(), QStringLiteral("296,268: saltar girar"));
        QTRY_COMPARE(banco.guion->verticalScrollBar()->maximum(), 0);
        // The canvas must shrink as well as grow; a minimum left over from the far position would
        // keep the scroll bar.
        QTRY_COMPARE(banco.lienzo->size(), banco.guion->viewport()->size());
    }
};

// Creates the QApplication that the widgets need and runs the slots above as tests.
QTEST_MAIN(PruebaLienzo)
#include "prueba_lienzo.moc"
