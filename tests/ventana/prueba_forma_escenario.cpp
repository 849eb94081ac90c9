// «Cómo es» sin pieza elegida: la forma del escenario. Cómo se juega con el
// piso y la gravedad, las escenas (agregar, renombrar, sacar, elegir) y el
// fondo de la escena elegida.

#include "como_es_a_mano.h"

#include "app/obra.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>

using namespace tolvo;
using namespace a_mano;

// Drives the panel as a person would and checks both the Obra behind it and the form on show. A
// case typically builds an Obra, gives its address to a ComoEs, spies on cambio, and acts through
// helpers that find controls by their title or text. The model is checked right after the action;
// the form is checked after vuelta(), looking its controls up again, because it may have been
// rebuilt. The Obra is declared before the panel so that it outlives the pointer the panel works
// through.
Q_DECLARE_METATYPE(TipoDeJuego)

namespace {

const QString kConPiso = QStringLiteral("Con piso");
const QString kConGravedad = QStringLiteral("Con gravedad (las cosas caen)");
const QString kColorDelPiso = QStringLiteral("Color del piso");

// El color anillado de unas muestras, o vacío.
QString anillado(QWidget *colores)
{
    for (QPushButton *b : muestras(colores)) {
        // Reads the choice from the looks: the chosen swatch is the one whose own style sheet has
        // a 3px border, and its tooltip is the colour's name. The first match wins; with none, the
        // result is a null string, which fails against any expected colour.
        if (b->styleSheet().contains(QLatin1String("3px solid")))
            return b->toolTip();
    }
    return {};
}

// Un juego de tres escenas con fondos distintos; la segunda es la elegida.
Obra juegoDeTresEscenas()
{
    Obra obra;
    obra.recursos = {{QStringLiteral("bosque"), Imagen, QStringLiteral("bosque.png")},
                     {QStringLiteral("cueva"), Imagen, QStringLiteral("cueva.png")}};
    obra.escenas[0].imagen = QStringLiteral("bosque");
    obra.agregarEscena();
    obra.agregarEscena();
    // The second scene gets a colour and an image of its own, so a test that mixes up scenes sees
    // a different value. The first keeps its default colour, #cdebf7.
    obra.escenas[1].color = QColor(0xFF, 0xE8, 0xCC);
    obra.escenas[1].imagen = QStringLiteral("cueva");
    // The choice is kept as an id, not an index, and is set last so that it does not depend on
    // what agregarEscena() leaves chosen.
    obra.idElegida = obra.escenas[1].id;
    return obra;
}

} // namespace

class PruebaFormaEscenario : public QObject {
    Q_OBJECT
private slots:
    void juegoNuevo()
    {
        Obra obra = Obra::nueva();
        ComoEs panel(&obra);
        QCOMPARE(titulos(panel), QStringList({"Nombre del juego", "Cómo se juega", "Escenas",
                                              "Imagen del fondo de «Escena 1»",
                                              "Color del fondo de «Escena 1»", kColorDelPiso}));
        QCOMPARE(bajo<QLineEdit>(panel, QStringLiteral("Nombre del juego"))->text(), obra.nombre);
        QCOMPARE(
            bajo<QComboBox>(panel, QStringLiteral("Imagen del fondo de «Escena 1»"))->currentText(),
            QStringLiteral("Solo el color"));
        QCOMPARE(anillado(bajo<QWidget>(panel, QStringLiteral("Color del fondo de «Escena 1»"))),
                 QStringLiteral("#cdebf7"));
        QCOMPARE(anillado(bajo<QWidget>(panel, kColorDelPiso)), QStringLiteral("#6d4c41"));
        QVERIFY(conTexto<QRadioButton>(panel, QStringLiteral("De costado (saltar, como Mario)"))
                    ->isChecked());
    }

    void nombreDelJuego()
    {
        Obra obra;
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        auto *campo = bajo<QLineEdit>(panel, QStringLiteral("Nombre del juego"));
        // With everything selected, the first key replaces the old name. Each key is a change of
        // its own: «Y», then «Ya», which gives the two signals counted below.
        campo->selectAll();
        QTest::keyClicks(campo, QStringLiteral("Ya"));
        QCOMPARE(obra.nombre, QStringLiteral("Ya"));
        QCOMPARE(cambios.count(), 2);
        QCOMPARE(cambios.at(0).at(0).toBool(), true);
        // Vaciado o con blancos, el juego se queda con su nombre.
        campo->selectAll();
        // One deletion and three blanks edit the field four times, yet none of them may reach the
        // Obra or the signal, so the count stays at 2.
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, QStringLiteral("   "));
        QCOMPARE(obra.nombre, QStringLiteral("Ya"));
        QCOMPARE(cambios.count(), 2);
    }

    // Cómo se juega decide el piso y la gravedad, como Obra::cambiarTipo.
    void comoSeJuega_data()
    {
        QTest::addColumn<TipoDeJuego>("antes");
        QTest::addColumn<QString>("boton");
        QTest::addColumn<TipoDeJuego>("tipo");
        QTest::addColumn<bool>("conPiso");
        // Each row starts from a type other than the one it picks, since clicking a radio button
        // already marked would change nothing. conPiso also serves as the expected gravity.
        QTest::newRow("de costado")
            << DesdeArriba << "De costado (saltar, como Mario)" << DeCostado << true;
        QTest::newRow("desde arriba")
            << DeCostado << "Desde arriba (laberintos)" << DesdeArriba << false;
        QTest::newRow("en el espacio")
            << DeCostado << "En el espacio (naves)" << EnElEspacio << false;
    }
    void comoSeJuega()
    {
        QFETCH(TipoDeJuego, antes);
        QFETCH(QString, boton);
        QFETCH(TipoDeJuego, tipo);
        QFETCH(bool, conPiso);
        Obra obra;
        // Set before the panel exists, so the form opens with this type and the spy does not count
        // the preparation.
        obra.cambiarTipo(antes);
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        tocar(conTexto(panel, boton));
        QCOMPARE(obra.tipo, tipo);
        QCOMPARE(obra.piso, conPiso);
        QCOMPARE(obra.gravedad, conPiso);
        // El botón que se desmarca no hace nada por su cuenta.
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.at(0).at(0).toBool(), true);
        vuelta();
        QCOMPARE(conTexto<QCheckBox>(panel, kConPiso)->isChecked(), conPiso);
        QCOMPARE(conTexto<QCheckBox>(panel, kConGravedad)->isChecked(), conPiso);
        QCOMPARE(titulos(panel).contains(kColorDelPiso), conPiso);
        QVERIFY(conTexto<QRadioButton>(panel, boton)->isChecked());
    }

    void pisoYGravedad()
    {
        Obra obra;
        // A colour other than the default #6d4c41, so that finding it again later proves it was
        // kept while the floor was off.
        obra.colorPiso = QColor(0x2C, 0x2C, 0x2C);
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        tocar(conTexto(panel, kConPiso));
        QCOMPARE(obra.piso, false);
        QCOMPARE(cambios.at(0).at(0).toBool(), true);
        vuelta();
        QVERIFY(!titulos(panel).contains(kColorDelPiso));
        // La gravedad va también sin piso, y no rearma nada.
        QWidget *forma = panel.widget();
        QVERIFY(conTexto<QCheckBox>(panel, kConGravedad)->isChecked());
        tocar(conTexto(panel, kConGravedad));
        QCOMPARE(obra.gravedad, false);
        QCOMPARE(cambios.at(1).at(0).toBool(), false);
        vuelta();
        QCOMPARE(panel.widget(), forma);
        // El color del piso quedó guardado y vuelve con el piso.
        tocar(conTexto(panel, kConPiso));
        vuelta();
        QCOMPARE(anillado(bajo<QWidget>(panel, kColorDelPiso)), QStringLiteral("#2c2c2c"));
        tocar(muestras(bajo<QWidget>(panel, kColorDelPiso)).at(7));
        QCOMPARE(obra.colorPiso, QColor(0x8D, 0x6E, 0x63));
        vuelta();
        QCOMPARE(anillado(bajo<QWidget>(panel, kColorDelPiso)), QStringLiteral("#8d6e63"));
        // One signal for each step: floor off, gravity off, floor on, colour.
        QCOMPARE(cambios.count(), 4);
    }

    void nuevaEscena()
    {
        Obra obra;
        // Not the default colour, so the new scene can only show it by copying it.
        obra.escenas[0].color = QColor(0x0B, 0x1E, 0x3F);
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        QVERIFY(!conTexto(panel, QStringLiteral("Sacar"))->isEnabled());
        tocar(conTexto(panel, QStringLiteral("＋ Nueva")));
        QCOMPARE(obra.escenas.size(), 2);
        QCOMPARE(obra.idElegida, obra.escenas.at(1).id);
        // Adding the scene and choosing it must arrive as one change, not two.
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.at(0).at(0).toBool(), true);
        vuelta();
        QVERIFY(conTexto(panel, QStringLiteral("Sacar"))->isEnabled());
        QCOMPARE(bajo<QComboBox>(panel, QStringLiteral("Escenas"))->currentText(),
                 QStringLiteral("Escena 2"));
        // La nueva se lleva el fondo de la que estaba elegida.
        QCOMPARE(anillado(bajo<QWidget>(panel, QStringLiteral("Color del fondo de «Escena 2»"))),
                 QStringLiteral("#0b1e3f"));
    }

    void elegirOtraEscena()
    {
        Obra obra = juegoDeTresEscenas();
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        auto *lista = bajo<QComboBox>(panel, QStringLiteral("Escenas"));
        QCOMPARE(textosDe(lista), QStringList({"Escena 1", "Escena 2", "Escena 3"}));
        QCOMPARE(lista->currentIndex(), 1);
        QCOMPARE(
            bajo<QComboBox>(panel, QStringLiteral("Imagen del fondo de «Escena 2»"))->currentText(),
            QStringLiteral("🖼  cueva"));
        elegirEn(lista, 0);
        QCOMPARE(obra.idElegida, obra.escenas.at(0).id);
        QCOMPARE(cambios.count(), 1);
        // Choosing signals false, yet the form must follow: after vuelta() its titles name «Escena
        // 1» and it shows that scene's own image and colour.
        QCOMPARE(cambios.at(0).at(0).toBool(), false);
        vuelta();
        QCOMPARE(
            bajo<QComboBox>(panel, QStringLiteral("Imagen del fondo de «Escena 1»"))->currentText(),
            QStringLiteral("🖼  bosque"));
        QCOMPARE(anillado(bajo<QWidget>(panel, QStringLiteral("Color del fondo de «Escena 1»"))),
                 QStringLiteral("#cdebf7"));
    }

    void renombrar_data()
    {
        QTest::addColumn<bool>("acepta");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("nombre");
        // The four answers cover trimming, the cut at 30 letters (35 go in, 30 stay), and the two
        // ways to keep the old name: blanks alone, and cancelling.
        QTest::newRow("con blancos") << true << "  La cueva  "
                                     << "La cueva";
        QTest::newRow("35 letras")
            << true << QString(35, QLatin1Char('x')) << QString(30, QLatin1Char('x'));
        QTest::newRow("sólo blancos") << true << "    "
                                      << "Escena 2";
        QTest::newRow("cancelado") << false << "Otra"
                                   << "Escena 2";
    }
    void renombrar()
    {
        QFETCH(bool, acepta);
        QFETCH(QString, respuesta);
        QFETCH(QString, nombre);
        Obra obra = juegoDeTresEscenas();
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        QString titulo, etiqueta, propuesto;
        // Prepared before the click because the dialog runs inside it: when tocar() returns, it
        // has been answered. The texts are copied out and compared afterwards, as a failing
        // QCOMPARE inside the lambda would only leave the lambda and let the case go on.
        contestar<QInputDialog>([&](QInputDialog *d) {
            titulo = d->windowTitle();
            etiqueta = d->labelText();
            propuesto = d->textValue();
            d->setTextValue(respuesta);
            acepta ? d->accept() : d->reject();
        });
        tocar(conTexto(panel, QStringLiteral("Renombrar")));
        QCOMPARE(titulo, QStringLiteral("Renombrar la escena"));
        QCOMPARE(etiqueta, QStringLiteral("¿Cómo se llama esta escena?"));
        QCOMPARE(propuesto, QStringLiteral("Escena 2"));
        QCOMPARE(obra.escenas.at(1).nombre, nombre);
        // Ending up with the old name, by blanks or by cancelling, must not signal; only a real
        // change counts.
        const bool cambio = nombre != QLatin1String("Escena 2");
        QCOMPARE(cambios.count(), cambio ? 1 : 0);
        vuelta();
        QCOMPARE(bajo<QComboBox>(panel, QStringLiteral("Escenas"))->currentText(), nombre);
    }

    void sacarEscena_data()
    {
        QTest::addColumn<bool>("si");
        QTest::newRow("sí") << true;
        QTest::newRow("no") << false;
    }
    void sacarEscena()
    {
        QFETCH(bool, si);
        Obra obra = juegoDeTresEscenas();
        // Saved now because after the removal index 1 would be another scene, the former third.
        const QString segunda = obra.escenas.at(1).id;
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        QString titulo, pregunta;
        contestar<QMessageBox>([&](QMessageBox *caja) {
            titulo = caja->windowTitle();
            pregunta = caja->text();
            caja->button(si ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        tocar(conTexto(panel, QStringLiteral("Sacar")));
        QCOMPARE(titulo, QStringLiteral("Sacar la escena"));
        QCOMPARE(pregunta, QStringLiteral("¿Sacamos la escena «Escena 2»?"));
        QCOMPARE(obra.escenas.size(), si ? 2 : 3);
        QCOMPARE(obra.escena(segunda) == nullptr, si);
        // Sacada la elegida, queda elegida la primera.
        QCOMPARE(obra.escenaElegida().id, si ? obra.escenas.at(0).id : segunda);
        QCOMPARE(cambios.count(), si ? 1 : 0);
        vuelta();
        QCOMPARE(titulos(panel).contains(QStringLiteral("Imagen del fondo de «Escena 1»")), si);
    }

    void laUltimaEscenaNoSeSaca()
    {
        Obra obra = juegoDeTresEscenas();
        ComoEs panel(&obra);
        panel.show();
        // Goes from three scenes to one. The first round takes «Escena 2» and the choice falls to
        // «Escena 1», which the second round takes, leaving «Escena 3». An answer is prepared for
        // each question, and vuelta() lets the form catch up before the button is looked for
        // again.
        for (int i = 0; i < 2; ++i) {
            contestar<QMessageBox>(
                [](QMessageBox *caja) { caja->button(QMessageBox::Yes)->click(); });
            tocar(conTexto(panel, QStringLiteral("Sacar")));
            vuelta();
        }
        QCOMPARE(obra.escenas.size(), 1);
        QVERIFY(!conTexto(panel, QStringLiteral("Sacar"))->isEnabled());
    }

    void fondoDeLaEscena()
    {
        Obra obra = juegoDeTresEscenas();
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        QSignalSpy pedidos(&panel, &ComoEs::pedirImagen);
        const QString imagen = QStringLiteral("Imagen del fondo de «Escena 2»");
        const QString color = QStringLiteral("Color del fondo de «Escena 2»");
        auto *elegidor = bajo<QComboBox>(panel, imagen);
        // Entry 0 means no image, the resources follow in their order, and the request to bring
        // one comes last: with two resources, that is index 3.
        QCOMPARE(textosDe(elegidor), QStringList({"Solo el color", "🖼  bosque", "🖼  cueva",
                                                  "📥  Traer una imagen…"}));
        QWidget *forma = panel.widget();
        elegirEn(elegidor, 0);
        QCOMPARE(obra.escenas.at(1).imagen, QString());
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.at(0).at(0).toBool(), false);
        vuelta();
        QCOMPARE(panel.widget(), forma);

        // This entry is a request, not a value: it emits pedirImagen with the word «fondo» and
        // leaves cambio alone. The final count of 2 confirms it: image taken off, colour changed.
        elegirEn(bajo<QComboBox>(panel, imagen), 3);
        vuelta();
        QCOMPARE(pedidos.count(), 1);
        QCOMPARE(pedidos.at(0).at(0).toString(), QStringLiteral("fondo"));

        QCOMPARE(anillado(bajo<QWidget>(panel, color)), QStringLiteral("#ffe8cc"));
        // Swatch 14 is #d3f9d8, so reordering the swatches would break this index. Only the chosen
        // scene may take the colour, which is why the first one is checked too.
        tocar(muestras(bajo<QWidget>(panel, color)).at(14));
        QCOMPARE(obra.escenas.at(1).color, QColor(0xD3, 0xF9, 0xD8));
        QCOMPARE(obra.escenas.at(0).color, QColor(0xCD, 0xEB, 0xF7));
        vuelta();
        QCOMPARE(anillado(bajo<QWidget>(panel, color)), QStringLiteral("#d3f9d8"));
        QCOMPARE(cambios.count(), 2);
    }
};

// Supplies main() with the QApplication that widgets need. The moc include after it is there
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(PruebaFormaEscenario)
#include "prueba_forma_escenario.moc"
