/*
 * Checks the functions that decide what the piece form shows and how its answers become values:
 * rows per model, slider percentage, sign height, text clean-up and selector options. Most cases
 * are tables: Qt Test runs the slot ending in _data first, then calls the slot with the matching
 * name once per row, where QFETCH reads the columns by name. The other slots check one function
 * directly. The slots share nothing but constants and the small builders at the top, so each can
 * run alone and in any order.
 */
#include "ventana/formas.h"

#include "app/biblioteca.h"
#include "app/obra.h"

#include <QTest>

#include <limits>

using namespace tolvo;

// Lets a whole list of rows travel as a table column, since Qt Test stores columns by metatype. It
// has to stay at global scope and before the class that uses it in addColumn.
Q_DECLARE_METATYPE(QList<FilaDePieza>)

namespace {

// The id is fixed because the row and size checks depend only on the model, image and size.
// Leaving out the image gives an empty name, which stands for a piece without an image.
Pieza piezaDe(const QString &modelo, const QString &imagen = QString())
{
    Pieza pieza;
    pieza.id = QStringLiteral("pieza_1");
    pieza.modelo = modelo;
    pieza.imagen = imagen;
    return pieza;
}

// Un juego con dos imágenes, un sonido y una música.
Obra juegoConRecursos()
{
    Obra obra;
    // The sound and the music sit between the images, so a selector that forgot to filter by type
    // would show them and fail the comparison.
    obra.recursos = {{QStringLiteral("gato"), Imagen, QStringLiteral("gato.png")},
                     {QStringLiteral("ladrido"), Sonido, QStringLiteral("ladrido.wav")},
                     {QStringLiteral("nube"), Imagen, QStringLiteral("nube.png")},
                     {QStringLiteral("fiesta"), Musica, QStringLiteral("fiesta.ogg")},
                     {QStringLiteral("sol"), Imagen, QStringLiteral("sol.png")}};
    return obra;
}

// This character lies outside the basic plane, so UTF-16 stores it as two QChars. That makes it
// possible to cut it in half.
const QString kEmoji = QStringLiteral("😀");
// The first half alone, which is not valid text. It is read from kEmoji, so it must be defined
// after it.
const QChar kMitad = kEmoji.at(0);

} // namespace

// A table slot and its test are tied only by name: renaming one without the other leaves the test
// without its rows.
class PruebaFormas : public QObject {
    Q_OBJECT
private slots:
    void filasPorModelo_data()
    {
        using F = FilaDePieza;
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QList<FilaDePieza>>("filas");

        // The comparison covers order as well as content, so these lists also fix the order of the
        // rows in the form. Only this list has Velocidad.
        const QList<F> personaje = {F::Nombre,    F::Color, F::Imagen, F::Tamano,
                                    F::Velocidad, F::Choca, F::Orden,  F::Sacar};
        const QList<F> cuerpo = {F::Nombre, F::Color, F::Imagen, F::Tamano,
                                 F::Choca,  F::Orden, F::Sacar};
        // Text models trade Imagen, Tamano and Choca for QueDice and TamanoDeLetra.
        const QList<F> cartel = {F::Nombre, F::QueDice, F::TamanoDeLetra,
                                 F::Color,  F::Orden,   F::Sacar};
        // The general list, also expected for models that the function doesn't know, so an unknown
        // name still gives a usable form.
        const QList<F> otro = {F::Nombre, F::Color, F::Imagen, F::Tamano, F::Orden, F::Sacar};

        QTest::newRow("personaje") << "personaje"
                                   << "" << personaje;
        QTest::newRow("enemigo") << "enemigo"
                                 << "" << personaje;
        QTest::newRow("plataforma") << "plataforma"
                                    << "" << cuerpo;
        QTest::newRow("pared") << "pared"
                               << "" << cuerpo;
        QTest::newRow("cartel") << "cartel"
                                << "" << cartel;
        QTest::newRow("marcador") << "marcador"
                                  << "" << cartel;
        QTest::newRow("letrero") << "letrero"
                                 << "" << cartel;
        QTest::newRow("moneda") << "moneda"
                                << "" << otro;
        QTest::newRow("meta") << "meta"
                              << "" << otro;
        QTest::newRow("telón") << "telon"
                               << "" << otro;
        QTest::newRow("modelo que no está") << "dragon"
                                            << "" << otro;
        // Model names are matched with case: "Personaje" falls to the general list and loses
        // Velocidad and Choca.
        QTest::newRow("mayúsculas: otro modelo") << "Personaje"
                                                 << "" << otro;
        // Having an image adds MasDisfraces right after Imagen and leaves the rest of the list as
        // it was.
        QTest::newRow("personaje con imagen")
            << "personaje"
            << "gato" << QList<F>{F::Nombre,    F::Color, F::Imagen, F::MasDisfraces, F::Tamano,
                                  F::Velocidad, F::Choca, F::Orden,  F::Sacar};
        QTest::newRow("moneda con imagen")
            << "moneda"
            << "sol" << QList<F>{F::Nombre, F::Color, F::Imagen, F::MasDisfraces,
                                 F::Tamano, F::Orden, F::Sacar};
        QTest::newRow("un cartel no muestra imágenes") << "cartel"
                                                       << "gato" << cartel;
    }
    void filasPorModelo()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, imagen);
        QFETCH(QList<FilaDePieza>, filas);
        QCOMPARE(filasDePieza(piezaDe(modelo, imagen)), filas);
    }

    void baseDelTamano()
    {
        // A known model gives its own size as the base and ignores the size of the piece, here 200
        // by 10. An unknown model has no such size, so the piece's current one serves as the base.
        Pieza enemigo = piezaDe(QStringLiteral("enemigo"));
        enemigo.tamano = QSizeF(200, 10);
        QCOMPARE(baseDeTamano(enemigo), QSizeF(48, 48));
        Pieza otra = piezaDe(QStringLiteral("dragon"));
        otra.tamano = QSizeF(70, 30);
        QCOMPARE(baseDeTamano(otra), QSizeF(70, 30));
    }

    // Tamaños que vienen del archivo sin revisar: ninguno deja al deslizador
    // fuera de 50 a 300.
    void dondeArrancaElDeslizador_data()
    {
        // Still finite, but multiplying it by 100 overflows a double, so the order of the
        // operations matters when computing the percentage.
        constexpr double enorme = 1e308;
        constexpr double infinito = std::numeric_limits<double>::infinity();
        QTest::addColumn<QSizeF>("tamano");
        QTest::addColumn<QSizeF>("base");
        QTest::addColumn<int>("porciento");
        QTest::newRow("igual") << QSizeF(48, 48) << QSizeF(48, 48) << 100;
        QTest::newRow("una vez y media") << QSizeF(72, 72) << QSizeF(48, 48) << 150;
        QTest::newRow("sin decimales") << QSizeF(49, 48) << QSizeF(48, 48) << 102;
        QTest::newRow("la mitad") << QSizeF(24, 24) << QSizeF(48, 48) << 50;
        QTest::newRow("más chica que el mínimo") << QSizeF(5, 5) << QSizeF(48, 48) << 50;
        // Only the width counts: 144 / 48 gives 300, although the height alone would give 100.
        QTest::newRow("tres veces") << QSizeF(144, 48) << QSizeF(48, 48) << 300;
        QTest::newRow("más de tres veces") << QSizeF(500, 48) << QSizeF(48, 48) << 300;
        QTest::newRow("negativo") << QSizeF(-50, -50) << QSizeF(48, 48) << 50;
        QTest::newRow("enorme") << QSizeF(enorme, enorme) << QSizeF(48, 48) << 300;
        QTest::newRow("enorme negativo") << QSizeF(-enorme, 1) << QSizeF(48, 48) << 50;
        QTest::newRow("infinito") << QSizeF(infinito, 1) << QSizeF(48, 48) << 300;
        QTest::newRow("base cero") << QSizeF(40, 40) << QSizeF(0, 0) << 300;
        // 0 / 0 is not a number and clamping doesn't reliably catch it, so this case has its own
        // answer: 100, as for any two equal sizes.
        QTest::newRow("base y tamaño cero") << QSizeF(0, 0) << QSizeF(0, 0) << 100;
        // 40 / -40 gives -100 percent, which is raised to the minimum of 50.
        QTest::newRow("base negativa") << QSizeF(40, 40) << QSizeF(-40, -40) << 50;
        // The width ratio is almost zero, hence 50. Using the height, 40 / 1, would have ended at
        // 300.
        QTest::newRow("base enorme") << QSizeF(40, 40) << QSizeF(enorme, 1) << 50;
        QTest::newRow("base diminuta") << QSizeF(40, 40) << QSizeF(1e-308, 1) << 300;
        // The ratio is 1, but multiplying by 100 before dividing would reach infinity and end at
        // 300.
        QTest::newRow("los dos enormes") << QSizeF(enorme, 1) << QSizeF(enorme, 1) << 100;
    }
    void dondeArrancaElDeslizador()
    {
        QFETCH(QSizeF, tamano);
        QFETCH(QSizeF, base);
        QFETCH(int, porciento);
        QCOMPARE(porcientoDeTamano(tamano, base), porciento);
    }

    void tamanoDelDeslizador()
    {
        QSizeF tamano;
        QVERIFY(tamanoConPorciento(QSizeF(48, 48), 150, &tamano));
        QCOMPARE(tamano, QSizeF(72, 72));
        QVERIFY(tamanoConPorciento(QSizeF(48, 48), 50, &tamano));
        QCOMPARE(tamano, QSizeF(24, 24));
        // Los dos lados siguen a la base: vuelven las proporciones del modelo.
        QVERIFY(tamanoConPorciento(QSizeF(180, 20), 200, &tamano));
        QCOMPARE(tamano, QSizeF(360, 40));
        // Lo que se iría al infinito no llega al juego (el archivo no lo guarda).
        tamano = QSizeF(7, 7);
        // Three times 1e308 exceeds the range of a double. The function returns false and must
        // leave the output alone, which the 7 by 7 set beforehand makes visible.
        QVERIFY(!tamanoConPorciento(QSizeF(1e308, 1e308), 300, &tamano));
        QCOMPARE(tamano, QSizeF(7, 7));
        // A zero base is not a failure: the result is finite, so it returns true and writes zero.
        QVERIFY(tamanoConPorciento(QSizeF(0, 0), 300, &tamano));
        QCOMPARE(tamano, QSizeF(0, 0));
    }

    // Lo que escribe el deslizador es lo que vuelve a mostrar: con el tamaño
    // de cada modelo y cada porciento la forma arranca en el mismo número, y
    // en el archivo no quedan restos de la cuenta.
    void idaYVueltaDelTamano()
    {
        // Every model is tried with every percentage, both ends included, because a rounding slip
        // may show up only in certain combinations.
        for (const Modelo &modelo : biblioteca()) {
            for (int porciento = kTamanoMinimo; porciento <= kTamanoMaximo; ++porciento) {
                QSizeF tamano;
                QVERIFY(tamanoConPorciento(modelo.tamano, porciento, &tamano));
                QCOMPARE(porcientoDeTamano(tamano, modelo.tamano), porciento);
            }
        }
        QSizeF tamano;
        QVERIFY(tamanoConPorciento(QSizeF(24, 48), 55, &tamano));
        // Plain == on purpose: QCOMPARE tolerates tiny differences between doubles and would
        // accept 13.200000000000001, just the kind of leftover that must not reach the file.
        QVERIFY(tamano.width() == 13.2 && tamano.height() == 26.4);
        QVERIFY(tamanoConPorciento(QSizeF(28, 28), 57, &tamano));
        QVERIFY(tamano.width() == 15.96);
    }

    void altoDeUnCartel_data()
    {
        QTest::addColumn<double>("alto");
        QTest::addColumn<int>("letra");
        QTest::addColumn<double>("nuevo");
        // The rows agree with a minimum height of one and a half times the letter: 40 needs 60, so
        // a height of 40 grows.
        QTest::newRow("crece con la letra") << 40.0 << 40 << 60.0;
        // A letter of 20 needs only 30, but the height of 60 stays: the letter can raise it, not
        // lower it.
        QTest::newRow("no se achica") << 60.0 << 20 << 60.0;
        QTest::newRow("justo") << 30.0 << 20 << 30.0;
        QTest::newRow("negativo") << -5.0 << 12 << 18.0;
    }
    void altoDeUnCartel()
    {
        QFETCH(double, alto);
        QFETCH(int, letra);
        QFETCH(double, nuevo);
        QCOMPARE(altoConLetra(alto, letra), nuevo);
    }

    void letrasPartidas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("entero");
        QTest::newRow("emoji entero") << "ab" + kEmoji << "ab" + kEmoji;
        QTest::newRow("mitad al final") << "ab" + QString(kMitad) << "ab";
        // Only the loose half goes; the text on both sides of it is joined.
        QTest::newRow("mitad en el medio") << "a" + QString(kMitad) + "bc"
                                           << "abc";
        // The second half without its first is just as invalid, even at the start of the text.
        QTest::newRow("segunda mitad sola") << QString(kEmoji.at(1)) + "x"
                                            << "x";
        QTest::newRow("comillas y barras") << "\"a\" \\ b"
                                           << "\"a\" \\ b";
    }
    void letrasPartidas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, entero);
        QCOMPARE(sinLetrasPartidas(texto), entero);
    }

    void nombreDeEscena_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("con blancos") << "  El bosque  "
                                     << "El bosque";
        // Names are cut at 30 QChars.
        QTest::newRow("35 letras")
            << QString(35, QLatin1Char('b')) << QString(30, QLatin1Char('b'));
        QTest::newRow("sólo blancos") << "   "
                                      << "";
        // 29 letters plus the emoji make 31 QChars. Cutting at 30 would keep half an emoji, so
        // that half goes too and 29 letters remain.
        QTest::newRow("un emoji en el corte")
            << QString(29, QLatin1Char('c')) + kEmoji << QString(29, QLatin1Char('c'));
    }
    void nombreDeEscena()
    {
        QFETCH(QString, respuesta);
        QFETCH(QString, nombre);
        QCOMPARE(nombreDeEscenaPedido(respuesta), nombre);
    }

    void elegidorDeImagen()
    {
        const Obra sinImagenes;
        // Even a game without images offers both fixed options: an empty value for no image,
        // first, and kTraerImagen, last.
        QCOMPARE(opcionesDeImagen(sinImagenes, QStringLiteral("pieza_1")),
                 QList<Opcion>({{"Figura de color", ""}, {"📥  Traer una imagen…", kTraerImagen}}));
        // The id "fondo" changes the label of the first option, but not its empty value.
        QCOMPARE(opcionesDeImagen(sinImagenes, QStringLiteral("fondo")).constFirst(),
                 Opcion("Solo el color", ""));
        // Sólo las imágenes, en el orden del juego.
        QCOMPARE(opcionesDeImagen(juegoConRecursos(), QStringLiteral("pieza_1")),
                 QList<Opcion>({{"Figura de color", ""},
                                {"🖼  gato", "gato"},
                                {"🖼  nube", "nube"},
                                {"🖼  sol", "sol"},
                                {"📥  Traer una imagen…", kTraerImagen}}));
        // Un nombre limpio de recurso nunca es el valor de traer.
        QCOMPARE(Obra::nombreParaRecurso(kTraerImagen), QStringLiteral("traer"));
    }

    void elegidorDeDisfraz()
    {
        const Obra obra = juegoConRecursos();
        Pieza pieza = piezaDe(QStringLiteral("personaje"), QStringLiteral("gato"));
        pieza.masDisfraces = {QStringLiteral("sol")};
        // "gato" is the main image and "sol" is already an extra costume, so of the three images
        // only "nube" is left to add.
        QCOMPARE(opcionesDeDisfraz(obra, pieza),
                 QList<Opcion>({{"＋  Sumar un disfraz…", ""},
                                {"🖼  nube", "nube"},
                                {"📥  Traer una imagen…", kTraerImagen}}));
        // Los nombres se comparan tal cual: "Nube" no es "nube".
        pieza.masDisfraces = {QStringLiteral("Nube")};
        QVERIFY(opcionesDeDisfraz(obra, pieza).contains(Opcion("🖼  nube", "nube")));
    }
};

// Creates no application object, so nothing tested here may need widgets or an event loop.
QTEST_APPLESS_MAIN(PruebaFormas)
#include "prueba_formas.moc"
