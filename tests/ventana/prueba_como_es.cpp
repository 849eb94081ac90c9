// «Cómo es» con la forma de una pieza: qué filas tiene cada modelo, qué le
// hace al juego cada control, las muestras de color, el elegidor de imagen y
// los disfraces, y los manejadores cuya pieza ya no está.

#include "como_es_a_mano.h"

#include "app/archivo.h"
#include "app/generador.h"
#include "app/obra.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvo;
using namespace a_mano;

namespace {

// One visible character, but two UTF-16 units in a QString, so it counts as 2 towards a field's
// length limit. emojiEnElTope depends on that width to make the cut fall inside it.
const QString kEmoji = QStringLiteral("😀");

// Un juego nuevo (personaje, plataforma, moneda, puntos) con tres imágenes.
Obra juegoConImagenes()
{
    Obra obra = Obra::nueva();
    // The sound sits between two images on purpose: the image pickers are expected to list gato,
    // nube and sol in this order, so a picker that stopped filtering by kind would show ladrido at
    // index 2 and shift the positions the tests choose by.
    obra.recursos = {{QStringLiteral("gato"), Imagen, QStringLiteral("gato.png")},
                     {QStringLiteral("ladrido"), Sonido, QStringLiteral("ladrido.wav")},
                     {QStringLiteral("nube"), Imagen, QStringLiteral("nube.png")},
                     {QStringLiteral("sol"), Imagen, QStringLiteral("sol.png")}};
    return obra;
}

// Gives the first match in the order of the game's piece list, or an empty id when no piece has
// the model. With two coins the earlier one wins, so ordenDeDibujo asks for its coin before adding
// the second.
QString idDe(const Obra &obra, const QString &modelo)
{
    for (const Pieza &p : obra.piezas) {
        if (p.modelo == modelo)
            return p.id;
    }
    return {};
}

// El juego como lo leería el programa de un archivo con esta pieza.
Obra juegoDelArchivo(const QString &modelo, const QSizeF &tamano)
{
    // Starts from an empty game rather than Obra::nueva(), so the added piece is the only one and
    // the caller can take it with constFirst().
    Obra obra;
    Pieza *pieza = obra.agregar(modelo, QPointF(100, 100));
    pieza->tamano = tamano;
    // The trip through JSON matters: the size reaches the panel after whatever deJson does to it,
    // as it would from a saved game, and not as the raw value set above.
    return Obra::deJson(obra.aJson());
}

// Pastes with the real key combination, so the text passes through the field's own editing path,
// with its length limit and its signals for user edits. A selection is replaced, otherwise the
// text goes in at the cursor. The clipboard's former contents are lost.
void pegar(QLineEdit *campo, const QString &texto)
{
    QApplication::clipboard()->setText(texto);
    QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one with the same name. Every test builds its own game and panel, so order does not matter. The
// game is declared before the panel that receives its address, and so outlives it. Controls found
// in a form have to be looked up again once the form is rebuilt.
class PruebaComoEs : public QObject {
    Q_OBJECT
private slots:
    // The first row title tells which form is up: «Nombre del juego» for the stage, «Nombre» for a
    // piece. An empty id and the id of a removed piece must both end in the stage form.
    void arrancaConElEscenarioYSigueAlId()
    {
        Obra obra = Obra::nueva();
        ComoEs panel(&obra);
        QCOMPARE(titulos(panel).value(0), QStringLiteral("Nombre del juego"));
        panel.mostrar(QStringLiteral("pieza_1"));
        QCOMPARE(titulos(panel).value(0), QStringLiteral("Nombre"));
        // Una pieza que se fue da el escenario, y también al rearmar.
        obra.quitar(QStringLiteral("pieza_1"));
        panel.mostrar(QStringLiteral("pieza_1"));
        QCOMPARE(titulos(panel).value(0), QStringLiteral("Nombre del juego"));
        // Rebuilding with no id given works from what the panel remembers, so a removed piece must
        // not bring its rows back here either.
        panel.rearmar();
        QCOMPARE(titulos(panel).value(0), QStringLiteral("Nombre del juego"));
        panel.mostrar(QString());
        QCOMPARE(titulos(panel).value(0), QStringLiteral("Nombre del juego"));
    }

    void filasPorModelo_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QStringList>("esperados");
        QTest::addColumn<bool>("choca");
        const QString orden = QStringLiteral("Adelante o atrás");
        QTest::newRow("personaje")
            << "personaje"
            << "" << QStringList{"Nombre", "Color", "Imagen", "Tamaño", "Velocidad", orden} << true;
        // Together with the sign below, this row fixes when «Más disfraces» appears: the enemy
        // with an image gets it, while the sign gets neither that row nor the image picker even
        // though its image is set.
        QTest::newRow("enemigo con imagen")
            << "enemigo"
            << "gato" << QStringList{"Nombre", "Color",     "Imagen", "Más disfraces",
                                     "Tamaño", "Velocidad", orden}
            << true;
        QTest::newRow("pared") << "pared"
                               << "" << QStringList{"Nombre", "Color", "Imagen", "Tamaño", orden}
                               << true;
        QTest::newRow("cartel") << "cartel"
                                << "gato"
                                << QStringList{"Nombre", "Qué dice", "Tamaño de la letra", "Color",
                                               orden}
                                << false;
        QTest::newRow("meta") << "meta"
                              << "" << QStringList{"Nombre", "Color", "Imagen", "Tamaño", orden}
                              << false;
        // A model the program does not know still gets a usable form with the general rows, but no
        // speed and no collision box.
        QTest::newRow("modelo que no está")
            << "dragon"
            << "" << QStringList{"Nombre", "Color", "Imagen", "Tamaño", orden} << false;
    }
    void filasPorModelo()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, imagen);
        QFETCH(QStringList, esperados);
        QFETCH(bool, choca);
        Obra obra = juegoConImagenes();
        Pieza *pieza = obra.agregar(modelo, QPointF(300, 300));
        pieza->imagen = imagen;
        ComoEs panel(&obra);
        panel.mostrar(pieza->id);
        // The whole list is compared, so a missing row, an extra one or two rows swapped all fail.
        // The collision box carries its own text instead of a row title, which is why it is looked
        // up separately below.
        QCOMPARE(titulos(panel), esperados);
        QCOMPARE(conTexto(panel, QStringLiteral("Choca (no se puede atravesar)")) != nullptr,
                 choca);
        QVERIFY(conTexto(panel, QStringLiteral("Sacar del escenario")));
        // El botón de sacar va al pie, después del espacio que sobra.
        QCOMPARE(enOrden(panel).constLast(),
                 conTexto(panel, QStringLiteral("Sacar del escenario")));
    }

    void muestrasDeColor()
    {
        Obra obra;
        ComoEs panel(&obra);
        QColor elegido;
        // The swatch panel comes back without an owner here, so the unique_ptr deletes it. The
        // callback writes to elegido by reference, and elegido is declared first so that it is
        // still alive whenever a swatch is clicked.
        std::unique_ptr<QWidget> colores(
            panel.colores(QColor(0x2F, 0x9E, 0x44), [&](const QColor &c) { elegido = c; }));
        const QList<QPushButton *> botones = muestras(colores.get());
        QCOMPARE(botones.size(), 16);
        auto *grilla = static_cast<QGridLayout *>(colores->layout());
        // Sixteen swatches in rows of six give 6, 6 and 4. Swatch 12, for instance, must be in
        // column 12 % 6 = 0 of the third row. The check relies on the grid returning its items in
        // the order they were added.
        QList<int> porFila(3, 0);
        for (int i = 0; i < grilla->count(); ++i) {
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            grilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
            QCOMPARE(columna, i % 6);
            ++porFila[fila];
        }
        QCOMPARE(porFila, QList<int>({6, 6, 4}));
        QCOMPARE(botones.at(0)->toolTip(), QStringLiteral("#e8590c"));
        QCOMPARE(botones.at(15)->toolTip(), QStringLiteral("#0b1e3f"));
        QCOMPARE(botones.at(0)->size(), QSize(28, 28));

        // Returns the tooltips of all ringed swatches instead of a yes or no, so two rings at
        // once, or a ring on the wrong colour, show up in the comparison.
        const auto anillados = [](const QList<QPushButton *> &lista) {
            QStringList nombres;
            for (QPushButton *b : lista) {
                if (b->styleSheet().contains(QLatin1String("3px solid #6A1B76")))
                    nombres << b->toolTip();
            }
            return nombres;
        };
        QCOMPARE(anillados(botones), QStringList{"#2f9e44"});
        // La transparencia no cuenta; un color que no está no anilla ninguna.
        QColor transparente(0x0B, 0x1E, 0x3F, 10);
        std::unique_ptr<QWidget> otros(panel.colores(transparente, [](const QColor &) {}));
        QCOMPARE(anillados(muestras(otros.get())), QStringList{"#0b1e3f"});
        // An empty callback will do here because no swatch of this panel is clicked.
        std::unique_ptr<QWidget> ninguno(panel.colores(QColor(0x12, 0x34, 0x56), {}));
        QCOMPARE(anillados(muestras(ninguno.get())), QStringList());

        colores->show();
        tocar(botones.at(12));
        QCOMPARE(elegido, QColor(0xCD, 0xEB, 0xF7));
    }

    void elegidorDeImagen()
    {
        Obra obra = juegoConImagenes();
        ComoEs panel(&obra);
        QSignalSpy pedidos(&panel, &ComoEs::pedirImagen);
        QStringList elegidas;
        // Records each choice the picker reports. An empty string is a real choice: it means no
        // image.
        const auto anotar = [&](const QString &n) { elegidas << n; };

        Obra sinImagenes;
        ComoEs vacio(&sinImagenes);
        // The second argument changes the wording of the first option: «fondo» gives «Solo el
        // color», while a piece id gives «Figura de color». With no images in the game, that
        // option and the one for bringing an image are all that is left.
        std::unique_ptr<QComboBox> dos(vacio.imagenes(QString(), QStringLiteral("fondo"), anotar));
        QCOMPARE(textosDe(dos.get()), QStringList({"Solo el color", "📥  Traer una imagen…"}));

        std::unique_ptr<QComboBox> lista(
            panel.imagenes(QStringLiteral("nube"), QStringLiteral("pieza_1"), anotar));
        QCOMPARE(textosDe(lista.get()), QStringList({"Figura de color", "🖼  gato", "🖼  nube",
                                                     "🖼  sol", "📥  Traer una imagen…"}));
        // Option 0 is the plain figure, so images start at 1: gato is 1 and nube is 2.
        QCOMPARE(lista->currentIndex(), 2);
        // Mostrar la actual no cuenta como elección.
        QCOMPARE(elegidas, QStringList());
        std::unique_ptr<QComboBox> otra(
            panel.imagenes(QStringLiteral("Nube"), QStringLiteral("pieza_1"), anotar));
        // Names are matched with their case, so «Nube» is not «nube». A name that matches no image
        // leaves the picker on option 0.
        QCOMPARE(otra->currentIndex(), 0);

        lista->show();
        elegirEn(lista.get(), 0);
        QCOMPARE(elegidas, QStringList{QString()});
        // Traer: sólo pide, y en la vuelta siguiente; mientras, se ve la de antes.
        elegirEn(lista.get(), 4);
        QCOMPARE(pedidos.count(), 0);
        QCOMPARE(lista->currentIndex(), 0);
        vuelta();
        QCOMPARE(pedidos.count(), 1);
        // The request carries the second argument of imagenes() unchanged, which tells the
        // receiver who the image is for.
        QCOMPARE(pedidos.at(0).at(0).toString(), QStringLiteral("pieza_1"));
        // Asking for an image is not a choice, so the list still holds just the empty name from
        // before.
        QCOMPARE(elegidas.size(), 1);
    }

    // A piece's name is trimmed before it is stored and a blank one is refused, while a sign's
    // text is stored exactly as typed. The two also differ in the flag sent with cambio: true for
    // the name, false for the text.
    void nombreYTextoDeCartel()
    {
        Obra obra = Obra::nueva();
        const QString idCartel = obra.agregar(QStringLiteral("cartel"), QPointF(400, 100))->id;
        ComoEs panel(&obra);
        panel.show();
        QSignalSpy cambios(&panel, &ComoEs::cambio);

        panel.mostrar(idCartel);
        auto *nombre = bajo<QLineEdit>(panel, QStringLiteral("Nombre"));
        // The first key makes «Cartel », which trims back to the stored «Cartel» and changes
        // nothing. The second makes «Cartel B», the one real change.
        QTest::keyClicks(nombre, QStringLiteral(" B"));
        QCOMPARE(obra.pieza(idCartel)->nombre, QStringLiteral("Cartel B"));
        // Dos teclas, pero el blanco solo no cambió nada.
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.at(0).at(0).toBool(), true);
        // Un nombre de blancos no se guarda, aunque el campo lo muestre.
        nombre->selectAll();
        QTest::keyClicks(nombre, QStringLiteral("  "));
        QCOMPARE(obra.pieza(idCartel)->nombre, QStringLiteral("Cartel B"));
        QCOMPARE(nombre->text(), QStringLiteral("  "));
        QCOMPARE(cambios.count(), 1);

        // Lo que dice, tal cual (con blancos).
        auto *dice = bajo<QLineEdit>(panel, QStringLiteral("Qué dice"));
        dice->selectAll();
        QTest::keyClicks(dice, QStringLiteral(" si "));
        QCOMPARE(obra.pieza(idCartel)->texto, QStringLiteral(" si "));
        // One change from the name plus one for each of the four keys in « si ». The first key
        // replaces the selected text, and both blanks count because nothing is trimmed here.
        QCOMPARE(cambios.count(), 5);
        QCOMPARE(cambios.last().at(0).toBool(), false);
    }

    void letraDeCartel()
    {
        Obra obra;
        Pieza *cartel = obra.agregar(QStringLiteral("cartel"), QPointF(400, 100));
        const QString id = cartel->id;
        cartel->letra = 26;
        ComoEs panel(&obra);
        panel.mostrar(id);
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        auto *letra = bajo<QSlider>(panel, QStringLiteral("Tamaño de la letra"));
        auto *numero = bajo<QLabel>(panel, QStringLiteral("Tamaño de la letra"));
        QCOMPARE(letra->minimum(), 12);
        QCOMPARE(letra->maximum(), 120);
        QCOMPARE(numero->text(), QStringLiteral("26"));
        letra->setValue(40);
        QCOMPARE(obra.pieza(id)->letra, 40);
        // The letter size and the box are independent: going up to 40 and then down to 20 leaves
        // the sign at 220 by 60.
        QCOMPARE(obra.pieza(id)->tamano, QSizeF(220, 60));
        QCOMPARE(numero->text(), QStringLiteral("40"));
        letra->setValue(20);
        QCOMPARE(obra.pieza(id)->tamano, QSizeF(220, 60));
        QCOMPARE(cambios.count(), 2);
    }

    void colorRearmaLaForma()
    {
        Obra obra = Obra::nueva();
        ComoEs panel(&obra);
        panel.mostrar(QStringLiteral("pieza_1"));
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        // Kept to tell whether the form is still the same widget. Rebuilding it inside the click
        // would destroy the swatch while its own click was still being handled.
        QWidget *antes = panel.widget();
        tocar(muestras(bajo<QWidget>(panel, QStringLiteral("Color"))).at(3));
        QCOMPARE(obra.pieza(QStringLiteral("pieza_1"))->color, QColor(0x1C, 0x7E, 0xD6));
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(cambios.at(0).at(0).toBool(), false);
        // La forma no se rearma adentro del clic, sino en la vuelta siguiente.
        QCOMPARE(panel.widget(), antes);
        vuelta();
        QVERIFY(panel.widget() != antes);
        // The swatches are looked up again because the clicked ones belong to the replaced form.
        // The ring must have moved to the chosen colour.
        const QList<QPushButton *> nuevas = muestras(bajo<QWidget>(panel, QStringLiteral("Color")));
        QVERIFY(nuevas.at(3)->styleSheet().contains(QLatin1String("3px solid")));
        // Rebuilding the form fills its controls with values, and that must not be announced as
        // another edit.
        QCOMPARE(cambios.count(), 1);
    }

    void imagenYDisfraces()
    {
        Obra obra = juegoConImagenes();
        const QString id = QStringLiteral("pieza_1");
        obra.pieza(id)->masDisfraces = {QStringLiteral("sol")};
        ComoEs panel(&obra);
        panel.show();
        panel.mostrar(id);
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        // Sin imagen no hay disfraces que mostrar, pero quedan guardados.
        QVERIFY(!titulos(panel).contains(QStringLiteral("Más disfraces")));

        elegirEn(bajo<QComboBox>(panel, QStringLiteral("Imagen")), 1);
        QCOMPARE(obra.pieza(id)->imagen, QStringLiteral("gato"));
        vuelta();
        QVERIFY(titulos(panel).contains(QStringLiteral("Más disfraces")));
        QCOMPARE(bajo<QComboBox>(panel, QStringLiteral("Imagen"))->currentText(),
                 QStringLiteral("🖼  gato"));
        auto *disfraces = bajo<QComboBox>(panel, QStringLiteral("Más disfraces"));
        // The picker leaves out what the piece already wears: gato is its main image and sol is
        // already a disguise, so nube is the one image left to add.
        QCOMPARE(textosDe(disfraces),
                 QStringList({"＋  Sumar un disfraz…", "🖼  nube", "📥  Traer una imagen…"}));

        // Sumar uno: una línea más y una opción menos.
        elegirEn(disfraces, 1);
        QCOMPARE(obra.pieza(id)->masDisfraces, QStringList({"sol", "nube"}));
        vuelta();
        QCOMPARE(textosDe(bajo<QComboBox>(panel, QStringLiteral("Más disfraces"))),
                 QStringList({"＋  Sumar un disfraz…", "📥  Traer una imagen…"}));
        QVERIFY(bajo<QLabel>(panel, QStringLiteral("Más disfraces")));
        QCOMPARE(bajo<QLabel>(panel, QStringLiteral("Más disfraces"))->text(),
                 QStringLiteral("🖼  sol"));

        // Sacar el primero: la imagen sigue en el juego y en los elegidores.
        auto *sacar = conTexto<QPushButton>(panel, QStringLiteral("✕"));
        QCOMPARE(sacar->toolTip(),
                 QStringLiteral("Sacar este disfraz (la imagen sigue en el juego)"));
        tocar(sacar);
        QCOMPARE(obra.pieza(id)->masDisfraces, QStringList{"nube"});
        QVERIFY(obra.recurso(QStringLiteral("sol"), Imagen));
        vuelta();
        QVERIFY(textosDe(bajo<QComboBox>(panel, QStringLiteral("Más disfraces")))
                    .contains(QStringLiteral("🖼  sol")));

        // «Figura de color» saca la imagen; los disfraces quedan guardados.
        elegirEn(bajo<QComboBox>(panel, QStringLiteral("Imagen")), 0);
        QCOMPARE(obra.pieza(id)->imagen, QString());
        vuelta();
        QVERIFY(!titulos(panel).contains(QStringLiteral("Más disfraces")));
        QCOMPARE(obra.pieza(id)->masDisfraces, QStringList{"nube"});
        // The four edits are choosing gato, adding nube, removing sol and going back to the plain
        // figure. The rebuilds in between add none.
        QCOMPARE(cambios.count(), 4);
        for (const QList<QVariant> &cambio : cambios)
            QCOMPARE(cambio.at(0).toBool(), false);
    }

    void traerUnDisfraz()
    {
        Obra obra = juegoConImagenes();
        const QString id = QStringLiteral("pieza_1");
        // The image is set before the panel is built because the disguise row does not exist for a
        // piece without one.
        obra.pieza(id)->imagen = QStringLiteral("gato");
        ComoEs panel(&obra);
        panel.show();
        panel.mostrar(id);
        QSignalSpy pedidos(&panel, &ComoEs::pedirImagen);
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        auto *disfraces = bajo<QComboBox>(panel, QStringLiteral("Más disfraces"));
        elegirEn(disfraces, 0); // «Sumar un disfraz…» no hace nada
        elegirEn(disfraces, disfraces->count() - 1);
        QCOMPARE(pedidos.count(), 0);
        vuelta();
        QCOMPARE(pedidos.count(), 1);
        // The prefix separates a request for a disguise from one for the main image, which carries
        // the bare id. Whoever receives the signal needs it to know where the new image goes.
        QCOMPARE(pedidos.at(0).at(0).toString(), QStringLiteral("disfraz:pieza_1"));
        QCOMPARE(obra.pieza(id)->masDisfraces, QStringList());
        QCOMPARE(cambios.count(), 0);
    }

    // El deslizador de tamaño, también con tamaños del archivo que ningún
    // deslizador puede mostrar.
    void tamano_data()
    {
        // The percentage is the piece's width against its model's usual width, held between 50 and
        // 300. Moving the slider then scales the usual size, not the current one.
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QSizeF>("tamano");
        QTest::addColumn<int>("inicial");
        QTest::addColumn<int>("valor");
        QTest::addColumn<QSizeF>("nuevo");
        QTest::addColumn<bool>("cambia");
        QTest::newRow("enemigo a 150")
            << "enemigo" << QSizeF(48, 48) << 100 << 150 << QSizeF(72, 72) << true;
        QTest::newRow("enemigo a 50")
            << "enemigo" << QSizeF(48, 48) << 100 << 50 << QSizeF(24, 24) << true;
        // 200 / 48 is about 417 %, which the slider shows as 300. Going to 100 gives the usual 48
        // by 48, not a third of the oversized piece.
        QTest::newRow("tres veces o más")
            << "enemigo" << QSizeF(200, 48) << 300 << 100 << QSizeF(48, 48) << true;
        // The platform's usual size is 180 by 20, so a width of 90 reads as 50 % whatever the
        // height. At 200 % both sides are rebuilt as 360 by 40, and the square shape is lost.
        QTest::newRow("vuelve a las proporciones")
            << "plataforma" << QSizeF(90, 90) << 50 << 200 << QSizeF(360, 40) << true;
        // With no usual size to compare with, the size the piece has when it is shown becomes the
        // 100 %: 70 by 30 doubles to 140 by 60.
        QTest::newRow("modelo que no está: su tamaño")
            << "dragon" << QSizeF(70, 30) << 100 << 200 << QSizeF(140, 60) << true;
        QTest::newRow("del archivo: negativo")
            << "enemigo" << QSizeF(-50, -50) << 50 << 100 << QSizeF(48, 48) << true;
        QTest::newRow("del archivo: enorme")
            << "enemigo" << QSizeF(1e308, 1e308) << 300 << 150 << QSizeF(72, 72) << true;
        // Zero width cannot serve as a divisor, so the slider starts at 100. Doubling zero is
        // still zero, yet the move is announced as a change because the result is finite.
        QTest::newRow("del archivo: sin tamaño, modelo que no está")
            << "dragon" << QSizeF(0, 0) << 100 << 200 << QSizeF(0, 0) << true;
        // Three times 1e308 is beyond the largest double, about 1.8e308, and would become
        // infinite. The old size stays and no change is announced, although the slider and its
        // number do move to 300.
        QTest::newRow("del archivo: enorme, modelo que no está")
            << "dragon" << QSizeF(1e308, 1e308) << 100 << 300 << QSizeF(1e308, 1e308) << false;
    }
    void tamano()
    {
        QFETCH(QString, modelo);
        QFETCH(QSizeF, tamano);
        QFETCH(int, inicial);
        QFETCH(int, valor);
        QFETCH(QSizeF, nuevo);
        QFETCH(bool, cambia);
        Obra obra = juegoDelArchivo(modelo, tamano);
        const QString id = obra.piezas.constFirst().id;
        ComoEs panel(&obra);
        panel.mostrar(id);
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        auto *deslizador = bajo<QSlider>(panel, QStringLiteral("Tamaño"));
        auto *numero = bajo<QLabel>(panel, QStringLiteral("Tamaño"));
        QCOMPARE(deslizador->value(), inicial);
        QCOMPARE(numero->text(), QStringLiteral("%1 %").arg(inicial));
        // Showing a size outside the slider's range must not write the limited value back: opening
        // the form is not an edit.
        QCOMPARE(cambios.count(), 0);
        deslizador->setValue(valor);
        QCOMPARE(obra.pieza(id)->tamano, nuevo);
        QCOMPARE(numero->text(), QStringLiteral("%1 %").arg(valor));
        // Un tamaño que se iría al infinito no se guarda: no hubo cambio.
        QCOMPARE(cambios.count(), cambia ? 1 : 0);
        // Lo que queda se puede escribir en el archivo.
        const QJsonArray escrito =
            obra.aJson()[QStringLiteral("piezas")][0][QStringLiteral("tamano")].toArray();
        QVERIFY(escrito.at(0).isDouble());
    }

    void velocidadYChoque()
    {
        Obra obra = Obra::nueva();
        ComoEs panel(&obra);
        panel.show();
        panel.mostrar(QStringLiteral("pieza_1"));
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        auto *velocidad = bajo<QSlider>(panel, QStringLiteral("Velocidad"));
        QCOMPARE(velocidad->minimum(), 50);
        QCOMPARE(velocidad->maximum(), 600);
        // Unlike the size row, the speed row shows no number beside its slider, so there is no
        // label to find.
        QCOMPARE(bajo<QLabel>(panel, QStringLiteral("Velocidad")), nullptr);
        velocidad->setValue(400);
        QCOMPARE(obra.pieza(QStringLiteral("pieza_1"))->velocidad, 400);
        auto *choca = conTexto<QCheckBox>(panel, QStringLiteral("Choca (no se puede atravesar)"));
        QVERIFY(choca->isChecked());
        tocar(choca);
        QCOMPARE(obra.pieza(QStringLiteral("pieza_1"))->choca, false);
        QCOMPARE(cambios.count(), 2);
        QCOMPARE(cambios.last().at(0).toBool(), false);
    }

    // Order is changed among pieces of the same group, not across the whole list. The two coins
    // and the trap form one group here, while the character has nobody to trade places with and
    // gets both buttons disabled.
    void ordenDeDibujo()
    {
        Obra obra = Obra::nueva();
        const QString primera = idDe(obra, QStringLiteral("moneda"));
        const QString segunda = obra.agregar(QStringLiteral("moneda"), QPointF(1, 1))->id;
        const QString tercera = obra.agregar(QStringLiteral("trampa"), QPointF(1, 1))->id;
        ComoEs panel(&obra);
        const QString atras = QStringLiteral("⬆  Más atrás");
        const QString adelante = QStringLiteral("⬇  Más adelante");
        const auto habilitados = [&](const QString &id) {
            panel.mostrar(id);
            return qMakePair(conTexto(panel, atras)->isEnabled(),
                             conTexto(panel, adelante)->isEnabled());
        };
        // Each pair is «Más atrás» then «Más adelante». The first of the group cannot go further
        // back, the middle one can go both ways and the last cannot come further forward.
        QCOMPARE(habilitados(primera), qMakePair(false, true));
        QCOMPARE(habilitados(segunda), qMakePair(true, true));
        QCOMPARE(habilitados(tercera), qMakePair(true, false));
        QCOMPARE(habilitados(QStringLiteral("pieza_1")), qMakePair(false, false));

        panel.show();
        panel.mostrar(primera);
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        tocar(conTexto(panel, adelante));
        // The coins at positions 2 and 4 have traded places, jumping over the piece at 3, which is
        // not part of their group. A move to the neighbouring position would have put the first
        // coin at 3.
        QCOMPARE(obra.piezas.at(2).id, segunda);
        QCOMPARE(obra.piezas.at(4).id, primera);
        QCOMPARE(cambios.count(), 1);
        // A change of order sends true, as a change of name does; colour, image, speed and
        // collision send false.
        QCOMPARE(cambios.at(0).at(0).toBool(), true);
        vuelta();
        QVERIFY(conTexto(panel, atras)->isEnabled());
        QCOMPARE(
            conTexto(panel, atras)->toolTip(),
            QStringLiteral("Sube en la lista de «En escena» y queda detrás de lo que está debajo"));
    }

    // La ventana contesta a borrar sacando la pieza y mostrando el escenario:
    // el botón no puede morir adentro de su propio clic.
    void sacarDelEscenarioSobreviveASuClic()
    {
        Obra obra = Obra::nueva();
        ComoEs panel(&obra);
        panel.show();
        panel.mostrar(QStringLiteral("pieza_3"));
        // Stands in for the window. It runs inside the button's click, so mostrar() replaces the
        // very form that holds the button while the click is still on the stack.
        connect(&panel, &ComoEs::borrar, &panel, [&](const QString &id) {
            obra.quitar(id);
            panel.mostrar(QString());
        });
        QSignalSpy borrados(&panel, &ComoEs::borrar);
        // A QPointer turns null when its object is destroyed, so the test can ask whether the
        // button is alive without touching freed memory.
        QPointer<QAbstractButton> boton = conTexto(panel, QStringLiteral("Sacar del escenario"));
        tocar(boton);
        QCOMPARE(borrados.count(), 1);
        QCOMPARE(borrados.at(0).at(0).toString(), QStringLiteral("pieza_3"));
        QVERIFY(!obra.pieza(QStringLiteral("pieza_3")));
        QCOMPARE(titulos(panel).value(0), QStringLiteral("Nombre del juego"));
        QVERIFY(boton);
        QVERIFY(!boton->isVisible());
        // Forces the pending deleteLater() calls through. Ordinary event processing from a test
        // may leave them waiting, since they belong to the return to the event loop. The old form
        // must be gone after this, or it would leak.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!boton);
    }

    // Una edición rearma la forma en la vuelta siguiente; si mientras tanto la
    // pieza se fue, los controles de la forma vieja no hacen nada.
    void manejadoresDeUnaPiezaQueSeFue()
    {
        Obra obra = juegoConImagenes();
        const QString id = QStringLiteral("pieza_1");
        obra.pieza(id)->imagen = QStringLiteral("gato");
        obra.pieza(id)->masDisfraces = {QStringLiteral("nube")};
        ComoEs panel(&obra);
        panel.show();
        panel.mostrar(id);
        QSignalSpy cambios(&panel, &ComoEs::cambio);
        QSignalSpy borrados(&panel, &ComoEs::borrar);
        QSignalSpy pedidos(&panel, &ComoEs::pedirImagen);

        // This edit leaves a rebuild pending, and the piece is then removed behind the panel's
        // back. From here until vuelta() no events may be processed, because the rebuild would
        // destroy the old controls that the pointers below refer to.
        tocar(muestras(bajo<QWidget>(panel, QStringLiteral("Color"))).at(0));
        QCOMPARE(cambios.count(), 1);
        obra.quitar(id);
        // The whole game as JSON, taken after the removal. Comparing it at the end catches a
        // handler that touched any other piece, not just the missing one.
        const QJsonObject antes = obra.aJson();

        // Los controles de la forma que todavía se ve, antes de que se rearme.
        auto *nombre = bajo<QLineEdit>(panel, QStringLiteral("Nombre"));
        auto *tamano = bajo<QSlider>(panel, QStringLiteral("Tamaño"));
        auto *velocidad = bajo<QSlider>(panel, QStringLiteral("Velocidad"));
        QAbstractButton *choca = conTexto(panel, QStringLiteral("Choca (no se puede atravesar)"));
        QAbstractButton *sacarDisfraz = conTexto(panel, QStringLiteral("✕"));
        QAbstractButton *adelante = conTexto(panel, QStringLiteral("⬇  Más adelante"));
        QAbstractButton *otroColor = muestras(bajo<QWidget>(panel, QStringLiteral("Color"))).at(5);
        auto *imagen = bajo<QComboBox>(panel, QStringLiteral("Imagen"));
        auto *disfraces = bajo<QComboBox>(panel, QStringLiteral("Más disfraces"));
        QAbstractButton *sacar = conTexto(panel, QStringLiteral("Sacar del escenario"));

        QTest::keyClicks(nombre, QStringLiteral("x"));
        tamano->setValue(200);
        velocidad->setValue(500);
        tocar(choca);
        tocar(sacarDisfraz);
        tocar(adelante);
        tocar(otroColor);
        elegirEn(imagen, 2);
        // Option 1 is sol, since gato is the main image and nube is already a disguise. The last
        // option, chosen next, asks for an image and would do so in the following turn, which is
        // why the requests are counted after vuelta().
        elegirEn(disfraces, 1);
        elegirEn(disfraces, disfraces->count() - 1);
        tocar(sacar);

        // The single change is the colour picked before the piece was removed.
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(borrados.count(), 0);
        QCOMPARE(obra.aJson(), antes);
        vuelta();
        QCOMPARE(pedidos.count(), 0);
        QCOMPARE(titulos(panel).value(0), QStringLiteral("Nombre del juego"));
    }

    // Lo pegado respeta el tope de cada campo.
    void pegarQuinientasLetras_data()
    {
        QTest::addColumn<QString>("modelo"); // vacío: el escenario
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("tope");
        QTest::newRow("nombre de pieza") << "personaje"
                                         << "Nombre" << 24;
        QTest::newRow("lo que dice un cartel") << "cartel"
                                               << "Qué dice" << 60;
        QTest::newRow("nombre del juego") << ""
                                          << "Nombre del juego" << 40;
    }
    void pegarQuinientasLetras()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, titulo);
        QFETCH(int, tope);
        Obra obra;
        // An empty model adds nothing and leaves the id empty, which makes the panel show the
        // stage and its game name.
        const QString id = modelo.isEmpty() ? QString() : obra.agregar(modelo, QPointF(1, 1))->id;
        ComoEs panel(&obra);
        panel.show();
        panel.mostrar(id);
        auto *campo = bajo<QLineEdit>(panel, titulo);
        // Without selecting first, the default text would stay and use up part of the limit, so
        // fewer than the expected number of pasted letters would fit.
        campo->selectAll();
        pegar(campo, QString(500, QLatin1Char('m')));
        QCOMPARE(campo->text(), QString(tope, QLatin1Char('m')));
        // The stored value is checked as well as the visible one. The empty id is tested first
        // because there is no piece to read in that case; a sign is then read from its text and
        // any other piece from its name.
        const QString guardado = id.isEmpty()       ? obra.nombre
                                 : esCartel(modelo) ? obra.pieza(id)->texto
                                                    : obra.pieza(id)->nombre;
        QCOMPARE(guardado, QString(tope, QLatin1Char('m')));
    }

    // El tope corta lo pegado por mitades de UTF-16: un emoji en el corte no
    // deja su mitad en el juego.
    void emojiEnElTope()
    {
        Obra obra = Obra::nueva();
        ComoEs panel(&obra);
        panel.show();
        panel.mostrar(QStringLiteral("pieza_1"));
        auto *campo = bajo<QLineEdit>(panel, QStringLiteral("Nombre"));
        campo->selectAll();
        // The pasted text has 23 + 2 + 2 = 27 units and the limit is 24, so the cut leaves 23
        // letters and the first half of the emoji. That half must go from both the field and the
        // game, since alone it is not a valid character.
        pegar(campo, QString(23, QLatin1Char('a')) + kEmoji + QStringLiteral("zz"));
        QCOMPARE(obra.pieza(QStringLiteral("pieza_1"))->nombre, QString(23, QLatin1Char('a')));
        QCOMPARE(campo->text(), QString(23, QLatin1Char('a')));
    }

    // Comillas, barras y emoji llegan enteros al archivo y al proyecto.
    void textosRarosLleganEnteros()
    {
        Obra obra = Obra::nueva();
        const QString idCartel = obra.agregar(QStringLiteral("cartel"), QPointF(400, 100))->id;
        ComoEs panel(&obra);
        panel.show();
        const QString nombre = QStringLiteral("Ana \"la\" \\ ") + kEmoji;
        // The \\n here is a backslash followed by the letter n, not a line break. It is the case
        // that shows whether backslashes are escaped on their own account.
        const QString dice = QStringLiteral("Dijo \"hola\" \\n ") + kEmoji;

        panel.mostrar(QStringLiteral("pieza_1"));
        auto *campo = bajo<QLineEdit>(panel, QStringLiteral("Nombre"));
        campo->selectAll();
        escribir(campo, nombre);
        panel.mostrar(idCartel);
        // The field is looked up again because mostrar() has put up another piece's form, and the
        // earlier pointer belongs to the old one.
        campo = bajo<QLineEdit>(panel, QStringLiteral("Qué dice"));
        campo->selectAll();
        escribir(campo, dice);
        QCOMPARE(obra.pieza(QStringLiteral("pieza_1"))->nombre, nombre);
        QCOMPARE(obra.pieza(idCartel)->texto, dice);

        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        QVERIFY(guardarObra(obra, archivo));
        Obra leida;
        QCOMPARE(leerObra(archivo, &leida), Lectura::Bien);
        QCOMPARE(leida.pieza(QStringLiteral("pieza_1"))->nombre, nombre);
        QCOMPARE(leida.pieza(idCartel)->texto, dice);

        // The project is made from the game read back from disk, so the texts have gone through
        // saving, loading and generating by the time they are checked.
        const Proyecto proyecto = generarProyecto(leida, QString());
        // In the scene file each quote gains a backslash and each backslash is doubled, so \n is
        // written as \\n. Left single, it would be read back as a line break.
        QVERIFY(proyecto.archivos.value(idCartel + QStringLiteral(".tscn"))
                    .contains(QStringLiteral("text = \"Dijo \\\"hola\\\" \\\\n ") + kEmoji +
                              QStringLiteral("\"\n")));
        // En el nombre del nodo el motor no acepta comillas ni barras: el
        // resto, con el emoji, queda.
        QVERIFY(proyecto.archivos.value(QStringLiteral("escenario.tscn"))
                    .contains(QStringLiteral("[node name=\"Ana la  ") + kEmoji + QLatin1Char('"')));
    }
};

// Creates the QApplication that widgets and the clipboard need, then runs the slots. The .moc file
// is included afterwards because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(PruebaComoEs)
#include "prueba_como_es.moc"
