// Los menús del lienzo y sus huecos: «Borrar este bloque» (también cuando el
// juego cambió con el menú abierto), escribir un número o un texto (un hueco de
// número sólo toma un número), guardarlo en su propia pieza aunque cambie la
// elegida, elegir de un menú y escuchar los sonidos antes de elegirlos.

#include "banco_de_lienzo.h"

#include "app/archivo.h"
#include "app/cardil.h"
#include "app/huecos.h"
#include "editores/dibujo_bloques.h"
#include "editores/numero_de_hueco.h"
#include "editores/paleta.h"

#include <QDragEnterEvent>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <sys/stat.h>

using namespace tolvo;
using banco::Banco;
using banco::vista;

namespace {

// Cuando se abra el menú (dentro de su propio ciclo de eventos), f lo maneja.
void alAbrirMenu(std::function<void(QMenu *)> f)
{
    // The menu blocks in its own event loop, so nothing after the click runs until it closes. A
    // polling timer is set beforehand instead: that inner loop still delivers its timeouts, and so
    // f gets to run while the menu is open.
    auto *reloj = new QTimer;
    reloj->setInterval(5);
    QObject::connect(reloj, &QTimer::timeout, reloj, [reloj, f] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // No popup yet, so the next tick, 5 ms later, looks again.
        if (!menu)
            return;
        // Stopped before f runs, because f may let events through and a second tick would handle
        // the same menu twice. deleteLater and not delete, since this lambda belongs to a
        // connection of the very timer being removed.
        reloj->stop();
        reloj->deleteLater();
        f(menu);
    });
    reloj->start();
}

// Finds the action by its exact text and triggers it with the keyboard, as a user would: make it
// active, then Return. That closes the menu and lets the blocked mouseClick of the test go on.
void elegir(QMenu *menu, const QString &texto)
{
    for (QAction *accion : menu->actions()) {
        if (accion->text() == texto) {
            menu->setActiveAction(accion);
            QTest::keyClick(menu, Qt::Key_Return);
            // Leaves at once, because after Return the menu is closing and its list of actions
            // should not be walked any further.
            return;
        }
    }
    // QFAIL marks the running test as failed but returns only from this helper, not from the test
    // that called it.
    QFAIL(qPrintable(QStringLiteral("no está %1").arg(texto)));
}

void cerrar(QMenu *menu)
{
    // Escape closes the menu without triggering an action, so the caller sees a menu that ended
    // with no choice.
    QTest::keyClick(menu, Qt::Key_Escape);
}

// El centro del hueco i de un bloque de la pieza en esa esquina.
QPoint hueco(const char *id, const QList<QString> &valores, const QPointF &esquina, int i)
{
    // Asks the drawing code itself for the rectangles, so the click lands where the slot is
    // painted. The id must be a known block, since its definition is dereferenced, and i must be a
    // slot that block has.
    return dibujo::huecos(*defBloque(QString::fromUtf8(id)), valores, esquina)
        .at(i)
        .center()
        .toPoint();
}

QPoint huecoDeGirar()
{
    // The second pile starts at (400, 60) with Saltar, which is 40 high, so the corner of Girar is
    // (400, 100). Its number starts as 15.
    return hueco("girar", {"15"}, QPointF(400, 100), 0);
}

QLineEdit *renglon(QWidget *lienzo)
{
    // Gives nullptr when no editor is open. An editor that has already closed can still be found
    // for a moment, until the event loop deletes it, which is why the tests wait with QTRY_VERIFY
    // for it to go.
    return lienzo->findChild<QLineEdit *>();
}

// A reference straight into the model, found by position: second pile, second block. It means
// Girar only while nothing is inserted above it, and it should be asked for again after the script
// changes.
QString &valorDeGirar(Banco &banco, int i = 0)
{
    return banco.pieza().guion[1].bloques[1].valores[i];
}

// Mover, dentro de Repetir, en la pila que empieza con «Al empezar»: su número
// llega al código del juego.
QString &valorDeMover(Banco &banco)
{
    // The first pile is al_empezar, repetir, esperar; the body of repetir holds mover and saltar.
    // So this walks to block 1, then to the first block of its body.
    return banco.pieza().guion[0].bloques[1].cuerpo[0].valores[0];
}

QPoint huecoDeMover(const QString &valor)
{
    // Al empezar is 56 high, so Repetir starts at y = 40 + 56 = 96. Its body begins 40 lower and
    // 18 to the right, which puts Mover at (58, 136). The current value is passed because the
    // rectangles are computed from the values.
    return hueco("mover", {valor, "derecha"}, QPointF(58, 136), 0);
}

// Un clic en el hueco de número de Mover y, con lo que tenía borrado, las
// teclas de lo escrito y un Intro.
QLineEdit *escribirEnMover(Banco &banco, const QString &escrito)
{
    // Uses the value the block holds now, so the helper can be called again after an earlier edit.
    QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, huecoDeMover(valorDeMover(banco)));
    QLineEdit *linea = renglon(banco.lienzo);
    if (!linea)
        return nullptr;
    // The editor opens with its whole text selected, so one Backspace empties it. Without this the
    // empty case would type nothing and Return would accept the old 10.
    QTest::keyClick(linea, Qt::Key_Backspace);
    QTest::keyClicks(linea, escrito);
    QTest::keyClick(linea, Qt::Key_Return);
    // After an accepted Return the editor is on its way out, so callers may read this pointer only
    // before they let the event loop run.
    return linea;
}

// El borde del renglón: rojo mientras lo escrito no es un número.
bool bordeRojo(const QLineEdit *linea)
{
    // Looks for the colour in the style sheet rather than in painted pixels, so it works without a
    // visible window. It depends on the editor writing the colour exactly like this.
    return linea->styleSheet().contains(QStringLiteral("#C62828"));
}

} // namespace

// Each test builds its own Banco, so changes to the script don't leak from one to the next. The
// pieces and the folder given to recordarPiezas and recordarCarpetaRecursos do outlive a test, so
// those that set them also reset them.
class PruebaHuecosDelLienzo : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the points to right-click, in order, and the piles left at the end. In the
    // body case the same point is used twice: deleting Mover lets Saltar move up to (58, 136),
    // where the second click finds it.
    void borrar_data()
    {
        QTest::addColumn<QList<QPoint>>("aprietos");
        QTest::addColumn<QStringList>("pilas");
        QTest::newRow("el único de su pila")
            << QList<QPoint>{Banco::cabeza(700, 300)}
            << QStringList{"40,40: al_empezar repetir mover saltar esperar",
                           "400,60: saltar girar"};
        QTest::newRow("un C con su cuerpo")
            << QList<QPoint>{Banco::cabeza(40, 96)}
            << QStringList{"40,40: al_empezar esperar", "400,60: saltar girar", "700,300: decir"};
        // El cuerpo queda vacío y la pila sigue.
        QTest::newRow("lo de adentro de un cuerpo")
            << QList<QPoint>{Banco::cabeza(58, 136), Banco::cabeza(58, 136)}
            << QStringList{"40,40: al_empezar repetir esperar", "400,60: saltar girar",
                           "700,300: decir"};
        // El botón derecho sobre un hueco abre el menú del bloque.
        QTest::newRow("desde un hueco")
            << QList<QPoint>{huecoDeGirar()}
            << QStringList{"40,40: al_empezar repetir mover saltar esperar", "400,60: saltar",
                           "700,300: decir"};
    }

    void borrar()
    {
        QFETCH(QList<QPoint>, aprietos);
        Banco banco;
        // Added directly to the model, behind the canvas's back, so medir must run before the
        // clicks or the new pile would have no place on the canvas.
        banco.pieza().guion << Pila{700, 300, {banco::b("decir")}};
        banco.lienzo->medir();
        for (const QPoint &punto : aprietos) {
            // Set before each click, because mouseClick does not return until the menu has closed.
            alAbrirMenu([](QMenu *menu) {
                QCOMPARE(menu->actions().size(), 1);
                elegir(menu, QStringLiteral("Borrar este bloque"));
            });
            QTest::mouseClick(banco.lienzo, Qt::RightButton, {}, punto);
        }
        QTEST(vista(banco.pieza()), "pilas");
        // One notice of change for each deletion: two for the body case, one for the others.
        QCOMPARE(banco.cambios->size(), aprietos.size());
        // A right click on a slot must not open its editor as well.
        QVERIFY(!renglon(banco.lienzo));
    }

    void borrarCuandoCambioElJuego_data()
    {
        // The number picks what happens while the menu is open: 0 inserts a block before the
        // clicked one, 1 shows another piece, 2 removes the pile, 3 leaves the script alone and
        // closes the menu.
        QTest::addColumn<int>("cambio");
        QTest::newRow("un bloque nuevo arriba") << 0;
        QTest::newRow("otra pieza a la vista") << 1;
        QTest::newRow("la pila se fue") << 2;
        QTest::newRow("menú cerrado sin elegir") << 3;
    }

    void borrarCuandoCambioElJuego()
    {
        // El menú corre su propio ciclo de eventos: al volver, el bloque se busca
        // de nuevo y sólo se borra si sigue siendo el mismo.
        QFETCH(int, cambio);
        Banco banco;
        // Runs inside the menu's event loop, between the right click and the choice, which is the
        // moment when the position remembered from the click can go stale.
        alAbrirMenu([&](QMenu *menu) {
            QList<Pila> &guion = banco.pieza().guion;
            if (cambio == 0)
                guion[1].bloques.prepend(banco::b("girar"));
            else if (cambio == 1)
                banco.guion->mostrar(QStringLiteral("pieza_2"));
            else if (cambio == 2)
                guion.removeAt(1);
            // In the other three cases the delete action really is chosen, so it is the canvas
            // that has to refuse it.
            if (cambio == 3)
                cerrar(menu);
            else
                elegir(menu, QStringLiteral("Borrar este bloque"));
        });
        // Taken before the click, since the handler changes the script while mouseClick is
        // blocked.
        const QStringList antes = vista(banco.pieza());
        QTest::mouseClick(banco.lienzo, Qt::RightButton, {}, Banco::cabeza(400, 100));
        QStringList esperado = antes;
        // The click was on Girar at position 1. After the insertion Saltar sits there, so deleting
        // by position alone would leave "girar girar"; the right result keeps all three blocks.
        if (cambio == 0)
            esperado[1] = QStringLiteral("400,60: girar saltar girar");
        else if (cambio == 2)
            esperado.removeAt(1);
        QCOMPARE(vista(banco.pieza()), esperado);
        QVERIFY(banco.pieza("pieza_2").guion.isEmpty());
        // The handler edits the model without notifying, and the canvas deletes nothing, so no
        // notice is expected in any of the four rows.
        QVERIFY(banco.cambios->isEmpty());
    }

    void escribir()
    {
        Banco banco;
        banco.ventana.show();
        // The editor only gets real keyboard focus in an active window, and this test checks both
        // having it and losing it.
        QVERIFY(QTest::qWaitForWindowActive(&banco.ventana));
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, huecoDeGirar());
        QLineEdit *linea = renglon(banco.lienzo);
        QVERIFY(linea);
        QCOMPARE(linea->text(), QStringLiteral("15"));
        // With everything selected, the first key typed replaces the old number.
        QCOMPARE(linea->selectedText(), QStringLiteral("15"));
        QCOMPARE(linea->alignment(), Qt::AlignCenter);
        const QRectF rect =
            dibujo::huecos(*defBloque(QStringLiteral("girar")), {"15"}, QPointF(400, 100)).first();
        // The editor sticks out 2 pixels around the slot, except on the right, where it gets 40
        // more to leave room for typing.
        QCOMPARE(linea->geometry(), rect.toRect().adjusted(-2, -2, 40, 2));
        QVERIFY(linea->hasFocus());
        // Opening the editor is not a change; only closing it counts as one.
        QVERIFY(banco.cambios->isEmpty());
        // Se guarda tal cual, con los blancos.
        QTest::keyClicks(linea, QStringLiteral(" 45 "));
        QTest::keyClick(linea, Qt::Key_Return);
        QCOMPARE(valorDeGirar(banco), QStringLiteral(" 45 "));
        QCOMPARE(banco.cambios->size(), 1);
        // Perder después el foco no guarda de nuevo.
        valorDeGirar(banco) = QStringLiteral("8");
        // The 8 set just above is a marker: if losing the focus saved a second time, it would be
        // overwritten with " 45 ".
        linea->clearFocus();
        QCOMPARE(valorDeGirar(banco), QStringLiteral("8"));
        QCOMPARE(banco.cambios->size(), 1);
        QTRY_VERIFY(!renglon(banco.lienzo));
    }

    void unHuecoDeNumero_data()
    {
        // The first column is what gets typed, the second how it must appear in the game's code.
        // Accepted text is normalized only there: a comma becomes a point, a plus sign goes away
        // and ",5" gains its zero.
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("enElCodigo"); // vacío: no se toma
        QTest::newRow("12") << "12"
                            << "12";
        QTest::newRow("-3") << "-3"
                            << "-3";
        QTest::newRow("+7") << "+7"
                            << "7";
        QTest::newRow("2.5") << "2.5"
                             << "2.5";
        QTest::newRow("2,5") << "2,5"
                             << "2.5";
        QTest::newRow(",5") << ",5"
                            << "0.5";
        QTest::newRow("cincuenta") << "cincuenta" << QString();
        QTest::newRow("vacío") << "" << QString();
        QTest::newRow("1e") << "1e" << QString();
        // Exponents are refused even when complete, although a general number parser would read
        // this as 100000.
        QTest::newRow("1e5") << "1e5" << QString();
        QTest::newRow("--2") << "--2" << QString();
        QTest::newRow("-") << "-" << QString();
        QTest::newRow("5,") << "5," << QString();
        QTest::newRow("2,5,1") << "2,5,1" << QString();
        QTest::newRow("1 000") << "1 000" << QString();
        QTest::newRow("inf") << "inf" << QString();
        // Only digits, yet far beyond the largest double, about 1.8e308, so checking the
        // characters alone would not be enough to refuse it.
        QTest::newRow("cuatrocientas cifras") << QString(400, u'9') << QString();
    }

    void unHuecoDeNumero()
    {
        QFETCH(QString, escrito);
        QFETCH(QString, enElCodigo);
        Banco banco;
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&banco.ventana));
        // The rule is checked first on its own and then through the editor, so a disagreement
        // between the two shows up.
        QCOMPARE(esNumeroDeHueco(escrito), !enElCodigo.isEmpty());
        QLineEdit *linea = escribirEnMover(banco, escrito);
        QVERIFY(linea);
        // The editor does not filter keys: unacceptable text can be typed and is judged
        // afterwards.
        QCOMPARE(linea->text(), escrito);
        const Pieza &pieza = banco.pieza();
        if (!enElCodigo.isEmpty()) {
            // The model keeps the text as typed. For "2,5" the slot holds "2,5" and only the
            // generated line says 2.5.
            QCOMPARE(valorDeMover(banco), escrito);
            QCOMPARE(banco.cambios->size(), 1);
            QTRY_VERIFY(!renglon(banco.lienzo));
            // The line break in the expected text closes the number, so "2" could not pass by
            // matching the start of "2.5".
            QVERIFY(guionCardil(banco.obra, pieza)
                        .contains(QStringLiteral("posicion += Par(1, 0) * %1\n").arg(enElCodigo)));
            return;
        }
        // Intro no lo toma: el renglón sigue abierto, en rojo, y el hueco tiene su valor.
        QCOMPARE(renglon(banco.lienzo), linea);
        QVERIFY(linea->hasFocus());
        QVERIFY(bordeRojo(linea));
        QCOMPARE(valorDeMover(banco), QStringLiteral("10"));
        QVERIFY(banco.cambios->isEmpty());
        // Un clic en otro lado lo cierra sin tomarlo.
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, QPoint(700, 600));
        QCOMPARE(valorDeMover(banco), QStringLiteral("10"));
        // Closing the editor gives one notice even though the value is still 10.
        QCOMPARE(banco.cambios->size(), 1);
        QTRY_VERIFY(!renglon(banco.lienzo));
        QVERIFY(guionCardil(banco.obra, pieza)
                    .contains(QStringLiteral("posicion += Par(1, 0) * 10\n")));
    }

    void loQueNoEsNumeroAlIrseElFoco()
    {
        // El foco se va a otro control (un botón de la paleta): el renglón se
        // cierra igual, sin tomar lo escrito, y no queda encima del bloque.
        Banco banco;
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&banco.ventana));
        QLineEdit *linea = escribirEnMover(banco, QStringLiteral("cincuenta"));
        QVERIFY(linea && linea->hasFocus());
        // Any button of the palette will do, as it only has to take the focus away from the
        // canvas.
        auto *boton = banco.acciones->findChild<QPushButton *>();
        QTest::mouseClick(boton, Qt::LeftButton);
        QVERIFY(!linea->hasFocus());
        // Hidden at once but deleted later, so the pointer is still good for these two checks; the
        // next line waits for the deletion.
        QVERIFY(!linea->isVisible());
        QTRY_VERIFY(!renglon(banco.lienzo));
        QCOMPARE(valorDeMover(banco), QStringLiteral("10"));
        QCOMPARE(banco.cambios->size(), 1);
        // Corregido antes de irse, se toma.
        linea = escribirEnMover(banco, QStringLiteral("cincuenta"));
        QVERIFY(linea);
        // Return was refused, so the editor still holds the word. Selecting it all makes 50
        // replace it instead of being added to it.
        QTest::keyClick(linea, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(linea, QStringLiteral("50"));
        // The border follows the text as it is typed, without waiting for Return or for the focus
        // to leave.
        QVERIFY(!bordeRojo(linea));
        QTest::mouseClick(boton, Qt::LeftButton);
        QCOMPARE(valorDeMover(banco), QStringLiteral("50"));
        // One notice for the editor closed without being accepted and one for the 50.
        QCOMPARE(banco.cambios->size(), 2);
    }

    void unJuegoGuardadoConTextoEnUnNumero()
    {
        // Un juego de antes puede traer texto en un hueco de número: se lee y se
        // ve tal cual, el código del juego pone 0, y el renglón lo muestra en
        // rojo hasta que lo reemplaza un número.
        Banco banco;
        // The first slot of mover is a number, here filled with a word; the second is its
        // direction. The pile has just two blocks, so Mover sits right under Al empezar at (40,
        // 96).
        const QByteArray json = R"([{"x": 40, "y": 40, "bloques": [
            {"def": "al_empezar", "valores": []},
            {"def": "mover", "valores": ["cincuenta", "derecha"]}]}])";
        banco.pieza().guion = pilasDeJson(QJsonDocument::fromJson(json).array());
        QCOMPARE(banco.pieza().guion.size(), 1);
        // Reading the JSON neither rejects nor repairs the word; it is only turned into 0 when the
        // code is generated.
        QCOMPARE(banco.pieza().guion[0].bloques[1].valores.first(), QStringLiteral("cincuenta"));
        QVERIFY(guionCardil(banco.obra, banco.pieza())
                    .contains(QStringLiteral("posicion += Par(1, 0) * 0\n")));
        // The script was replaced whole, so the canvas has to place the blocks again before the
        // click.
        banco.lienzo->medir();
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&banco.ventana));
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {},
                          hueco("mover", {"cincuenta", "derecha"}, QPointF(40, 96), 0));
        QLineEdit *linea = renglon(banco.lienzo);
        QVERIFY(linea);
        QCOMPARE(linea->text(), QStringLiteral("cincuenta"));
        // Red from the moment it opens, before a key is pressed.
        QVERIFY(bordeRojo(linea));
        QTest::keyClick(linea, Qt::Key_Return);
        // Return refuses a word that was already there just as it refuses one that was typed.
        QCOMPARE(renglon(banco.lienzo), linea);
        QTest::keyClicks(linea, QStringLiteral("50"));
        QTest::keyClick(linea, Qt::Key_Return);
        QCOMPARE(banco.pieza().guion[0].bloques[1].valores.first(), QStringLiteral("50"));
        QCOMPARE(banco.cambios->size(), 1);
    }

    void unHuecoDeTextoTomaCualquierCosa()
    {
        Banco banco;
        banco.pieza().guion = {Pila{40, 40, {banco::b("al_empezar"), banco::b("decir")}}};
        banco.lienzo->medir();
        banco.ventana.show();
        QVERIFY(QTest::qWaitForWindowActive(&banco.ventana));
        // A reference into the script assigned above; it is used only to find the slot, before the
        // value is edited.
        const Bloque &decir = banco.pieza().guion[0].bloques[1];
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {},
                          hueco("decir", decir.valores, QPointF(40, 96), 0));
        QLineEdit *linea = renglon(banco.lienzo);
        QVERIFY(linea);
        // The same word that turns a number slot red is ordinary content here, so the border stays
        // plain and Return takes it.
        QVERIFY(!bordeRojo(linea));
        QTest::keyClicks(linea, QStringLiteral("cincuenta"));
        QTest::keyClick(linea, Qt::Key_Return);
        QCOMPARE(banco.pieza().guion[0].bloques[1].valores.first(), QStringLiteral("cincuenta"));
        QCOMPARE(banco.cambios->size(), 1);
    }

    void loEscritoVaASuPieza_data()
    {
        // aLaVista says whether the window is shown, so the text must be saved even when the
        // editor never had the focus of an active window. despues picks what interrupts the
        // typing: 0 another piece, 1 no piece, 2 a click on empty canvas, 3 a block dropped from
        // the palette.
        QTest::addColumn<bool>("aLaVista");
        QTest::addColumn<int>("despues");
        QTest::newRow("otra pieza") << true << 0;
        QTest::newRow("otra pieza, sin foco en la ventana") << false << 0;
        QTest::newRow("ninguna pieza") << true << 1;
        QTest::newRow("un clic en el lienzo") << true << 2;
        QTest::newRow("un bloque de la paleta") << true << 3;
    }

    void loEscritoVaASuPieza()
    {
        QFETCH(bool, aLaVista);
        QFETCH(int, despues);
        Banco banco;
        // Gives pieza_2 a Girar at the same pile and block positions as in pieza_1. If the text
        // were saved by position into whichever piece is shown, it would land here and be noticed.
        banco.pieza("pieza_2").guion = {Pila{400, 60, {banco::b("saltar"), banco::b("girar")}}};
        if (aLaVista) {
            banco.ventana.show();
            QVERIFY(QTest::qWaitForWindowActive(&banco.ventana));
        }
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, huecoDeGirar());
        // No Return: the text is still unsaved when the interruption comes.
        QTest::keyClicks(renglon(banco.lienzo), QStringLiteral("99"));
        if (despues == 0)
            banco.guion->mostrar(QStringLiteral("pieza_2"));
        else if (despues == 1)
            banco.guion->mostrar(QString());
        else if (despues == 2)
            QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, QPoint(700, 600));
        if (despues == 3) {
            // Lo que llega de la paleta arriba de la pila no corre lo escrito a otro bloque.
            std::unique_ptr<QMimeData> datos(datosDeBloque(QStringLiteral("girar")));
            // The event keeps only a pointer to the data, so datos has to outlive both the enter
            // and the drop.
            QDragEnterEvent entra(QPoint(424, 24), Qt::CopyAction, datos.get(), Qt::LeftButton, {});
            QApplication::sendEvent(banco.lienzo, &entra);
            QDropEvent suelta(QPoint(424, 24), Qt::CopyAction, datos.get(), Qt::LeftButton, {});
            QApplication::sendEvent(banco.lienzo, &suelta);
            // The dropped Girar goes on top, which moves the edited one from position 1 to
            // position 2. The 99 must follow its block, leaving the new one with its 15.
            QCOMPARE(banco.pieza().guion[1].bloques.size(), 3);
            QCOMPARE(banco.pieza().guion[1].bloques[0].valores, QStringList{"15"});
            QCOMPARE(banco.pieza().guion[1].bloques[2].valores, QStringList{"99"});
        } else {
            QCOMPARE(valorDeGirar(banco), QStringLiteral("99"));
        }
        QCOMPARE(banco.pieza("pieza_2").guion[0].bloques[1].valores, QStringList{"15"});
        // The drop is a change of its own, added to the one from saving the text.
        QCOMPARE(banco.cambios->size(), despues == 3 ? 2 : 1);
        QTRY_VERIFY(!renglon(banco.lienzo));
    }

    void unBloqueSinSusValores()
    {
        Banco banco;
        // The block's definition still has a slot but the block holds no value for it, so the slot
        // can be clicked while there is no text to show.
        banco.pieza().guion[1].bloques[1].valores.clear();
        banco.lienzo->medir();
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {},
                          hueco("girar", {}, QPointF(400, 100), 0));
        QLineEdit *linea = renglon(banco.lienzo);
        QVERIFY(linea);
        QVERIFY(linea->text().isEmpty());
        QTest::keyClicks(linea, QStringLiteral("7"));
        // Key_Enter is the one on the numeric keypad; it has to work like Return.
        QTest::keyClick(linea, Qt::Key_Enter);
        // There is no element 0 to write to, so the 7 is dropped and the list stays empty instead
        // of being indexed out of range. The closing is still notified once.
        QVERIFY(banco.pieza().guion[1].bloques[1].valores.isEmpty());
        QCOMPARE(banco.cambios->size(), 1);
    }

    void elegirDeUnMenu()
    {
        Banco banco;
        // Slot 1 of Mover is the direction, whose click opens a menu instead of a text editor.
        const QPoint direccion = hueco("mover", {"10", "derecha"}, QPointF(58, 136), 1);
        QStringList vistos;
        alAbrirMenu([&](QMenu *menu) {
            for (const QAction *accion : menu->actions())
                vistos << accion->text();
            // Only the menu of sounds carries a player.
            QVERIFY(!menu->findChild<QMediaPlayer *>());
            elegir(menu, QStringLiteral("la izquierda"));
        });
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, direccion);
        QStringList esperados;
        for (const Eleccion &e : opciones(TipoHueco::Direccion))
            esperados << e.first;
        // The menu shows the texts of opciones in the same order. The text is not what gets
        // stored: choosing "la izquierda" leaves "izquierda" in the slot.
        QCOMPARE(vistos, esperados);
        const Bloque &mover = banco.pieza().guion[0].bloques[1].cuerpo[0];
        QCOMPARE(mover.valores, (QStringList{"10", "izquierda"}));
        QCOMPARE(banco.cambios->size(), 1);
        // Cerrado sin elegir, nada cambia.
        alAbrirMenu(cerrar);
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {},
                          hueco("mover", {"10", "izquierda"}, QPointF(58, 136), 1));
        // The slot is clicked again with the new value, and closing the menu with Escape must
        // leave both the value and the count of notices as they were.
        QCOMPARE(mover.valores, (QStringList{"10", "izquierda"}));
        QCOMPARE(banco.cambios->size(), 1);
    }

    void coloresYListasVacias()
    {
        Banco banco;
        // Clears the pieces remembered by earlier tests, so the list of "seguir" is sure to be
        // empty.
        recordarPiezas(Obra());
        banco.pieza().guion = {Pila{40, 40, {banco::b("color"), banco::b("seguir")}}};
        banco.lienzo->medir();
        alAbrirMenu([](QMenu *menu) {
            for (const QAction *accion : menu->actions()) {
                // The icon is a colour sample: its centre pixel must be the colour that the action
                // carries as data, which is also what the slot stores.
                const QImage muestra = accion->icon().pixmap(16, 16).toImage();
                QCOMPARE(muestra.size(), QSize(16, 16));
                QCOMPARE(muestra.pixelColor(8, 8), QColor(accion->data().toString()));
            }
            elegir(menu, QStringLiteral("rojo"));
        });
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, hueco("color", {}, QPointF(40, 40), 0));
        QCOMPARE(banco.pieza().guion[0].bloques[0].valores.first(), QStringLiteral("#C62828"));
        QCOMPARE(banco.cambios->size(), 1);
        // Sin otras piezas recordadas, «Seguir a» no tiene nada para elegir.
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {},
                          hueco("seguir", {""}, QPointF(40, 80), 0));
        // With nothing to offer, no menu opens. No handler is set for this click, because its
        // timer would go on waiting for a popup.
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(banco.cambios->size(), 1);
    }

    void escuchar()
    {
        Banco banco;
        // A game with one sound of its own, so the menu mixes it with the built-in ones.
        Obra conSonidos;
        conSonidos.recursos << Recurso{QStringLiteral("grito"), Sonido,
                                       QStringLiteral("grito.ogg")};
        recordarPiezas(conSonidos);
        recordarCarpetaRecursos(QStringLiteral("/tmp/un juego/recursos"));
        banco.pieza().guion = {Pila{40, 40, {banco::b("sonar")}}};
        banco.lienzo->medir();
        QStringList escuchados;
        bool callado = false;
        alAbrirMenu([&](QMenu *menu) {
            auto *reproductor = menu->findChild<QMediaPlayer *>();
            QVERIFY(reproductor);
            for (QAction *accion : menu->actions()) {
                if (accion->data() == QStringLiteral("moneda") ||
                    accion->data() == QStringLiteral("grito")) {
                    // Only highlights the entry, without triggering it. That is enough to load the
                    // sound, so it can be heard before it is chosen.
                    menu->setActiveAction(accion);
                    escuchados << reproductor->source().toString();
                }
            }
            // Al cerrarse el menú deja de sonar.
            menu->hide();
            // Checked here, inside the handler, while the menu and its player are sure to exist.
            callado = reproductor->playbackState() == QMediaPlayer::StoppedState &&
                      reproductor->source().isEmpty();
        });
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, hueco("sonar", {}, QPointF(40, 40), 0));
        // Built-in sounds come from the program's resources and those of the game from its folder.
        // The space in the folder's name checks that the path becomes a proper file URL.
        QCOMPARE(escuchados, (QStringList{"qrc:/sonidos/moneda.wav",
                                          "file:///tmp/un juego/recursos/grito.ogg"}));
        QCOMPARE(escuchados.last(),
                 archivoParaEscuchar(TipoHueco::Sonido, QStringLiteral("grito")));
        QVERIFY(callado);
        // Listening leaves the script alone.
        QVERIFY(banco.cambios->isEmpty());
        // Puts the remembered pieces and folder back to empty for the tests that follow.
        recordarPiezas(Obra());
        recordarCarpetaRecursos(QString());
    }

    void escucharLoQueNoEsUnArchivo()
    {
        // Una FIFO en lugar del sonido del juego dejaría al reproductor
        // esperando para siempre: no se le da, como a uno que falta.
        QTemporaryDir carpeta;
        const QString fifo = carpeta.filePath(QStringLiteral("grito.ogg"));
        // The name matches the resource's file, so the path does exist and a check for existence
        // alone would let it through. Opening a FIFO to read blocks until someone opens it to
        // write.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        Banco banco;
        Obra conSonidos;
        conSonidos.recursos << Recurso{QStringLiteral("grito"), Sonido,
                                       QStringLiteral("grito.ogg")};
        recordarPiezas(conSonidos);
        recordarCarpetaRecursos(carpeta.path());
        banco.pieza().guion = {Pila{40, 40, {banco::b("sonar")}}};
        banco.lienzo->medir();
        // Starts false, so the test also fails if the entry is not found in the menu.
        bool probado = false;
        alAbrirMenu([&](QMenu *menu) {
            auto *reproductor = menu->findChild<QMediaPlayer *>();
            QVERIFY(reproductor);
            for (QAction *accion : menu->actions()) {
                if (accion->data() == QStringLiteral("grito")) {
                    menu->setActiveAction(accion);
                    // An empty source means the player was given nothing to open.
                    probado = reproductor->source().isEmpty();
                }
            }
            menu->hide();
        });
        QTest::mouseClick(banco.lienzo, Qt::LeftButton, {}, hueco("sonar", {}, QPointF(40, 40), 0));
        QVERIFY(probado);
        recordarPiezas(Obra());
        recordarCarpetaRecursos(QString());
    }
};

// Creates the QApplication and runs the private slots as tests. The .moc include that follows is
// needed because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(PruebaHuecosDelLienzo)
#include "prueba_huecos_del_lienzo.moc"
