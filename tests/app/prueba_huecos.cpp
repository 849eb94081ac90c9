/*
 * Checks the values that fill the gaps of a block: which options each kind of gap offers, what
 * text is shown for a saved value, and what code is written for it. Options and shown texts draw
 * on data remembered by recordarPiezas and recordarCarpetaRecursos, which outlives a single test,
 * so the order of the slots matters: the first looks at the state before anything is remembered,
 * and recordar fills it and then replaces it. Code generation instead receives the game as an
 * argument and does not need that step.
 */
#include "app/huecos.h"
#include "app/obra.h"

#include <QTest>

using namespace tolvo;

namespace {

// Decodes explicitly as UTF-8, for accented texts and for comparisons where a QString is needed on
// both sides.
QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

// A choice is a pair: first what the person reads, second what is saved. This keeps the saved
// half, in list order.
QStringList guardados(const Elecciones &lista)
{
    QStringList valores;
    for (const Eleccion &e : lista)
        valores << e.second;
    return valores;
}

// Un juego con una pieza de más, otra escena y un archivo de cada clase.
Obra juego()
{
    Obra obra = Obra::nueva();
    obra.agregarEscena();
    obra.agregar("cartel", QPointF(10, 10));
    // The name "pum" is repeated on purpose, once as a sound and once as a music, with different
    // files. That shows which functions tell resources apart by kind and which look only at the
    // name. The file pum_2.mp3 also differs from its resource's name, so a mix-up between the two
    // is visible.
    obra.recursos << Recurso{"pum", Sonido, "pum_2.mp3"} << Recurso{"tema", Musica, "tema.ogg"}
                  << Recurso{"gato", Imagen, "gato.png"} << Recurso{"pum", Musica, "pum.wav"};
    return obra;
}

} // namespace

// Lets QtTest store the enumeration in a column and fetch it back. It has to stand outside any
// namespace and before the first use in addColumn.
Q_DECLARE_METATYPE(TipoHueco)

class PruebaHuecos : public QObject {
    Q_OBJECT
private slots:
    // Tiene que correr primero: mira lo recordado antes de recordar nada.
    void antesDeRecordar()
    {
        QCOMPARE(tipoRecordado(), 0);
        QVERIFY(opciones(TipoHueco::OtraPieza).isEmpty());
        QVERIFY(opciones(TipoHueco::Escena).isEmpty());
        QVERIFY(opciones(TipoHueco::Disfraz).isEmpty());
        QCOMPARE(opciones(TipoHueco::Flechas), Elecciones({{"izquierda y derecha", "horizontal"}}));
        QCOMPARE(textoDeValor(TipoHueco::Flechas, "todos"), u("izquierda y derecha"));
        QVERIFY(carpetaRecordada().isEmpty());
        QVERIFY(archivosRecordados().isEmpty());
    }

    // Each row gives the size of the whole list and one position to look at. Row names count from
    // 1 and the index from 0, so "tecla 10" looks at index 9.
    void listasFijas_data()
    {
        QTest::addColumn<TipoHueco>("tipo");
        QTest::addColumn<int>("cantidad");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("mostrado");
        QTest::addColumn<QString>("guardado");
        QTest::newRow("tecla 1") << TipoHueco::Tecla << 45 << 0 << "espacio"
                                 << "espacio";
        QTest::newRow("tecla flecha") << TipoHueco::Tecla << 45 << 3 << "flecha arriba"
                                      << "flecha arriba";
        QTest::newRow("tecla clic") << TipoHueco::Tecla << 45 << 7 << "clic izquierdo"
                                    << "clic_izquierdo";
        // The 45 keys come in three runs: nine named keys at 0 to 8, the letters at 9 to 34 and
        // the digits at 35 to 44. The rows around here check the edges of each run.
        QTest::newRow("tecla 10") << TipoHueco::Tecla << 45 << 9 << "letra A"
                                  << "letra_a";
        QTest::newRow("tecla 35") << TipoHueco::Tecla << 45 << 34 << "letra Z"
                                  << "letra_z";
        QTest::newRow("tecla 36") << TipoHueco::Tecla << 45 << 35 << u("número 0") << "numero_0";
        QTest::newRow("tecla 45") << TipoHueco::Tecla << 45 << 44 << u("número 9") << "numero_9";
        QTest::newRow("dirección") << TipoHueco::Direccion << 4 << 1 << "la izquierda"
                                   << "izquierda";
        // Colours are saved as uppercase hexadecimal text, and textoDeValor compares it exactly,
        // so the case is part of the saved value.
        QTest::newRow("color") << TipoHueco::Color << 11 << 0 << "verde"
                               << "#2F9E44";
        QTest::newRow("marrón") << TipoHueco::Color << 11 << 7 << u("marrón") << "#8D6E63";
        QTest::newRow("blanco") << TipoHueco::Color << 11 << 10 << "blanco"
                                << "#FFFFFF";
        QTest::newRow("variable") << TipoHueco::Variable << 4 << 3 << "segundos"
                                  << "segundos";
        QTest::newRow("comparación") << TipoHueco::Comparacion << 3 << 1 << "es menos que"
                                     << "<";
        // The total of 10 holds only while no sounds of the game itself are remembered. After
        // recordar loads one, the same list has 11.
        QTest::newRow("sonido") << TipoHueco::Sonido << 10 << 6 << u("explosión") << "explosion";
        QTest::newRow("música") << TipoHueco::Musica << 3 << 2 << "misterio"
                                << "misterio";
        QTest::newRow("sensor") << TipoHueco::Sensor << 7 << 5 << "la temperatura del agua"
                                << "temperatura_agua";
        QTest::newRow("robot") << TipoHueco::DireccionRobot << 4 << 1 << u("atrás") << "atras";
    }
    void listasFijas()
    {
        QFETCH(TipoHueco, tipo);
        QFETCH(int, cantidad);
        QFETCH(int, indice);
        QFETCH(QString, mostrado);
        QFETCH(QString, guardado);
        const Elecciones lista = opciones(tipo);
        // Goes first because at() requires a valid index: if the list is too short, the test ends
        // here.
        QCOMPARE(lista.size(), cantidad);
        QCOMPARE(lista.at(indice), Eleccion(mostrado, guardado));
    }

    void sinOpciones()
    {
        // Numbers and texts are written freely, so they have no list to choose from.
        QVERIFY(opciones(TipoHueco::Numero).isEmpty());
        QVERIFY(opciones(TipoHueco::Texto).isEmpty());
        // Values outside the enumeration can reach this function through a cast, and they must
        // give an empty list instead of another kind's options.
        QVERIFY(opciones(TipoHueco(15)).isEmpty());
        QVERIFY(opciones(TipoHueco(-1)).isEmpty());
        QCOMPARE(&sensoresConocidos(), &sensoresConocidos());
        QCOMPARE(guardados(sensoresConocidos()),
                 QStringList({"luz", "distancia", "sonido", "temperatura", "humedad",
                              "temperatura_agua", "inclinacion"}));
        // Asked for a kind that is neither sound nor music, bibliotecaDe answers with the sounds.
        QCOMPARE(guardados(bibliotecaDe(TipoHueco::Texto)), guardados(opciones(TipoHueco::Sonido)));
    }

    void textoMostrado_data()
    {
        QTest::addColumn<TipoHueco>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("letra") << TipoHueco::Tecla << "letra_q"
                               << "letra Q";
        // Saved values are matched exactly. When there is no match, most lists show the value
        // itself, so "LETRA_Q" stays as it is.
        QTest::newRow("mayúsculas") << TipoHueco::Tecla << "LETRA_Q"
                                    << "LETRA_Q";
        QTest::newRow("flecha") << TipoHueco::Tecla << "flecha arriba"
                                << "flecha arriba";
        QTest::newRow("sonido") << TipoHueco::Sonido << "explosion" << u("explosión");
        QTest::newRow("color") << TipoHueco::Color << "#C62828"
                               << "rojo";
        QTest::newRow("color minúsculas") << TipoHueco::Color << "#c62828"
                                          << "#c62828";
        QTest::newRow("número") << TipoHueco::Numero << "12"
                                << "12";
        QTest::newRow("texto") << TipoHueco::Texto << u("¡Hola!") << u("¡Hola!");
        // A piece, scene or costume that cannot be found is shown as a question instead of its
        // internal identifier, so the person sees that something has to be chosen again.
        QTest::newRow("pieza borrada") << TipoHueco::OtraPieza << "pieza_9" << u("¿a quién?");
        QTest::newRow("escena vacía") << TipoHueco::Escena << "" << u("¿cuál?");
        QTest::newRow("disfraz") << TipoHueco::Disfraz << "nada" << u("¿cuál?");
        QTest::newRow("sensor") << TipoHueco::Sensor << "boton"
                                << "boton";
        QTest::newRow("tipo desconocido") << TipoHueco(20) << "x"
                                          << "x";
    }
    void textoMostrado()
    {
        QFETCH(TipoHueco, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        QCOMPARE(textoDeValor(tipo, valor), texto);
    }

    void numeros_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        // The decimal comma is accepted, but the code needs a dot.
        QTest::newRow("coma") << "3,5"
                              << "3.5";
        QTest::newRow("cero coma") << "0,25"
                                   << "0.25";
        QTest::newRow("letras") << "abc"
                                << "0";
        QTest::newRow("vacío") << ""
                               << "0";
        QTest::newRow("exponente") << "1e3"
                                   << "1000";
        QTest::newRow("negativo") << "-2"
                                  << "-2";
        QTest::newRow("espacios") << " 7 "
                                  << "7";
        QTest::newRow("entero") << "10"
                                << "10";
        // At most ten significant digits are kept: one before the dot and nine after it, with the
        // last one rounded.
        QTest::newRow("diez cifras") << "3.14159265358979"
                                     << "3.141592654";
        // Beyond that precision the general format switches to an exponent, while 1e3 in the row
        // above is still written out as 1000.
        QTest::newRow("enorme") << "1e30"
                                << "1e+30";
        // Thousands separators are not understood. With the comma taken as a dot the text would
        // have two dots, which is not a number, so the result is 0.
        QTest::newRow("agrupado") << "1.000,5"
                                  << "0";
        // Sin estos arreglos el código tendría "inf" o "nan", que no son números.
        QTest::newRow("inf") << "inf"
                             << "0";
        QTest::newRow("-inf") << "-inf"
                              << "0";
        QTest::newRow("nan") << "nan"
                             << "0";
        QTest::newRow("desborde") << "1e999"
                                  << "0";
    }
    void numeros()
    {
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        QCOMPARE(numeroEnCodigo(valor), codigo);
    }

    void entreComillas_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("vacío") << ""
                               << "\"\"";
        // Without the C++ escapes the input is a"b\c and the result "a\"b\\c". Both characters
        // need a backslash, or the text in the generated code would end early or change its
        // meaning.
        QTest::newRow("comilla y barra") << "a\"b\\c"
                                         << "\"a\\\"b\\\\c\"";
        // The code puts a text on one line, so a line break inside it becomes a space.
        QTest::newRow("salto") << "uno\ndos"
                               << "\"uno dos\"";
        QTest::newRow("retorno y tab") << "a\r\tb"
                                       << "\"a \tb\"";
        // U+2028 and U+0085 also count as line breaks in Unicode, so they become spaces like the
        // ordinary ones. A tab is kept.
        QTest::newRow("separador de línea") << QString::fromUtf8("a\u2028b\u0085c") << "\"a b c\"";
        // Left alone, the last backslash would escape the closing quote and the text would run on
        // into the rest of the code.
        QTest::newRow("barra al final") << "a\\"
                                        << "\"a\\\\\"";
    }
    void entreComillas()
    {
        QFETCH(QString, texto);
        QFETCH(QString, codigo);
        QCOMPARE(comillas(texto), codigo);
    }

    // What is saved may be old or wrong, so each kind of gap has a default for values it does not
    // recognise. The rows pair good values with bad ones to fix that default.
    void enCodigo_data()
    {
        QTest::addColumn<TipoHueco>("tipo");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("número") << TipoHueco::Numero << "3,5"
                                << "3.5";
        QTest::newRow("número inf") << TipoHueco::Numero << "inf"
                                    << "0";
        QTest::newRow("texto") << TipoHueco::Texto << "a\"b"
                               << "\"a\\\"b\"";
        // The arrow is saved with a space but the code uses an underscore. This is the one place
        // where key names change on the way out.
        QTest::newRow("flecha") << TipoHueco::Tecla << "flecha arriba"
                                << "\"flecha_arriba\"";
        QTest::newRow("clic") << TipoHueco::Tecla << "clic_izquierdo"
                              << "\"clic_izquierdo\"";
        // The letter must be lowercase, as in the list. Anything not listed becomes the space key,
        // the first option.
        QTest::newRow("letra rara") << TipoHueco::Tecla << "letra_Q"
                                    << "\"espacio\"";
        QTest::newRow("tab") << TipoHueco::Tecla << "tab"
                             << "\"espacio\"";
        QTest::newRow("tecla vacía") << TipoHueco::Tecla << ""
                                     << "\"espacio\"";
        QTest::newRow("tecla con comilla") << TipoHueco::Tecla << "letra_a\")"
                                           << "\"espacio\"";
        // Directions become unit vectors. The vertical axis grows downwards, so "abajo" is Par(0,
        // 1), and an unknown direction means right.
        QTest::newRow("izquierda") << TipoHueco::Direccion << "izquierda"
                                   << "Par(-1, 0)";
        QTest::newRow("abajo") << TipoHueco::Direccion << "abajo"
                               << "Par(0, 1)";
        QTest::newRow("dirección rara") << TipoHueco::Direccion << "Abajo"
                                        << "Par(1, 0)";
        // Colours come out as lowercase hexadecimal with six digits, whatever the form they were
        // saved in: #f00 is widened to #ff0000 and the name navy becomes #000080. Spanish names
        // are not recognised and give grey.
        QTest::newRow("color") << TipoHueco::Color << "#C62828"
                               << "Color(\"#c62828\")";
        QTest::newRow("color corto") << TipoHueco::Color << "#f00"
                                     << "Color(\"#ff0000\")";
        QTest::newRow("color svg") << TipoHueco::Color << "navy"
                                   << "Color(\"#000080\")";
        QTest::newRow("color en español") << TipoHueco::Color << "rojo"
                                          << "Color(\"#888888\")";
        QTest::newRow("color con comilla") << TipoHueco::Color << "\")"
                                           << "Color(\"#888888\")";
        QTest::newRow("pieza") << TipoHueco::OtraPieza << "pieza_2"
                               << "\"pieza_2\"";
        // The game passed in has no pieza_9, so the code gets an empty text instead of a name that
        // leads nowhere.
        QTest::newRow("pieza borrada") << TipoHueco::OtraPieza << "pieza_9"
                                       << "\"\"";
        QTest::newRow("variable") << TipoHueco::Variable << "vidas"
                                  << "vidas";
        // The value goes into the code without quotes, so only names from the list may pass. Free
        // text such as "x = 1" would otherwise become code of its own.
        QTest::newRow("variable rara") << TipoHueco::Variable << "x = 1"
                                       << "puntos";
        QTest::newRow("comparación") << TipoHueco::Comparacion << "=="
                                     << "==";
        QTest::newRow("comparación rara") << TipoHueco::Comparacion << "!="
                                          << ">=";
        QTest::newRow("flechas") << TipoHueco::Flechas << "vertical"
                                 << "vertical";
        QTest::newRow("flechas raras") << TipoHueco::Flechas << ""
                                       << "todos";
        QTest::newRow("sonido") << TipoHueco::Sonido << "campana"
                                << "\"campana\"";
        // The code names the file without its extension, not the resource: the sound "pum" lives
        // in pum_2.mp3 and therefore gives "pum_2". As a music the same name leads to pum.wav and
        // gives "pum".
        QTest::newRow("sonido propio") << TipoHueco::Sonido << "pum"
                                       << "\"pum_2\"";
        QTest::newRow("sonido nada") << TipoHueco::Sonido << "nada"
                                     << "\"moneda\"";
        // "moneda" exists, but as a sound. The kind has to match as well, so the music falls back
        // to "alegre".
        QTest::newRow("música de sonido") << TipoHueco::Musica << "moneda"
                                          << "\"alegre\"";
        QTest::newRow("música propia") << TipoHueco::Musica << "pum"
                                       << "\"pum\"";
        QTest::newRow("música nada") << TipoHueco::Musica << "gato"
                                     << "\"alegre\"";
        QTest::newRow("sensor") << TipoHueco::Sensor << "humedad"
                                << "\"humedad\"";
        QTest::newRow("botón") << TipoHueco::Sensor << "boton"
                               << "\"luz\"";
        QTest::newRow("robot") << TipoHueco::DireccionRobot << "atras"
                               << "atras";
        // Only the saved form "atras" is valid. The accented form is the text shown on screen, and
        // it falls back to "adelante".
        QTest::newRow("robot con acento") << TipoHueco::DireccionRobot << u("atrás") << "adelante";
        QTest::newRow("escena") << TipoHueco::Escena << "escena_2"
                                << "\"escena_2\"";
        // A scene that is gone leads to the first one, so the change of scene still has a
        // destination, unlike a missing piece, which gives an empty text.
        QTest::newRow("escena que no está") << TipoHueco::Escena << "escena_5"
                                            << "\"escena_1\"";
        // Costumes keep the extension of the file, unlike sounds and music.
        QTest::newRow("disfraz") << TipoHueco::Disfraz << "gato"
                                 << "\"gato.png\"";
        QTest::newRow("disfraz que es sonido") << TipoHueco::Disfraz << "pum"
                                               << "\"\"";
        QTest::newRow("tipo desconocido") << TipoHueco(15) << "x"
                                          << "x";
    }
    void enCodigo()
    {
        QFETCH(TipoHueco, tipo);
        QFETCH(QString, valor);
        QFETCH(QString, codigo);
        // The game is built anew for each row and passed as an argument, so this slot does not
        // depend on recordarPiezas having been called.
        QCOMPARE(valorEnCodigo(tipo, valor, juego()), codigo);
    }

    void recordar()
    {
        Obra obra = juego();
        // The type is changed before remembering, because recordarPiezas takes the type from the
        // game at that moment. With type 1 the arrows offer three options instead of one.
        obra.cambiarTipo(DesdeArriba);
        recordarPiezas(obra);
        QCOMPARE(tipoRecordado(), 1);
        QCOMPARE(opciones(TipoHueco::Flechas).size(), 3);
        QCOMPARE(textoDeValor(TipoHueco::Flechas, "todos"), u("para todos lados"));
        // El cartel de puntos y el cartel no están; la pieza que se programa sí.
        QCOMPARE(piezasRecordadas(),
                 Elecciones(
                     {{"Personaje", "pieza_1"}, {"Plataforma", "pieza_2"}, {"Moneda", "pieza_3"}}));
        QCOMPARE(opciones(TipoHueco::OtraPieza), piezasRecordadas());
        QCOMPARE(escenasRecordadas(),
                 Elecciones({{"Escena 1", "escena_1"}, {"Escena 2", "escena_2"}}));
        QCOMPARE(imagenesRecordadas(), Elecciones({{"gato", "gato"}}));
        // The ten sounds of the library plus the one of the game. The game's own go at the end,
        // marked in the shown text only, so the saved value stays "pum".
        QCOMPARE(opciones(TipoHueco::Sonido).size(), 11);
        QCOMPARE(opciones(TipoHueco::Sonido).last(), Eleccion(u("pum (mío)"), "pum"));
        // Skips the three musics of the library. The game's own follow in the order in which they
        // were added.
        QCOMPARE(opciones(TipoHueco::Musica).mid(3),
                 Elecciones({{u("tema (mío)"), "tema"}, {u("pum (mío)"), "pum"}}));
        QCOMPARE(textoDeValor(TipoHueco::Sonido, "pum"), u("pum (mío)"));
        QCOMPARE(textoDeValor(TipoHueco::Escena, "escena_2"), u("Escena 2"));
        QCOMPARE(textoDeValor(TipoHueco::OtraPieza, "pieza_4"), u("¿a quién?"));
        // Un sonido y una música con el mismo nombre: queda el archivo del último.
        QCOMPARE(archivosRecordados().value("pum"), u("pum.wav"));
        // Four resources leave two entries: the image is not something to listen to, and both
        // "pum" share one key.
        QCOMPARE(archivosRecordados().size(), 2);

        // Sin carpeta todavía (juego sin guardar) no hay qué escuchar.
        recordarCarpetaRecursos(QString());
        QCOMPARE(archivoParaEscuchar(TipoHueco::Sonido, "tema"), QString());
        recordarCarpetaRecursos("/tmp/mi juego/recursos");
        QCOMPARE(carpetaRecordada(), u("/tmp/mi juego/recursos"));
        // "tema" is a music but is asked for as a sound, and it is still found: the game's own
        // files are looked up by name alone. The space in the folder stays as it is in the
        // address.
        QCOMPARE(archivoParaEscuchar(TipoHueco::Sonido, "tema"),
                 u("file:///tmp/mi juego/recursos/tema.ogg"));
        QCOMPARE(archivoParaEscuchar(TipoHueco::Musica, "gato"), QString());

        // Cada vez se recuerda todo de nuevo.
        recordarPiezas(Obra());
        QCOMPARE(tipoRecordado(), 0);
        QVERIFY(piezasRecordadas().isEmpty());
        QVERIFY(archivosRecordados().isEmpty());
        QCOMPARE(opciones(TipoHueco::Sonido).size(), 10);
        QCOMPARE(escenasRecordadas().size(), 1);
        QCOMPARE(carpetaRecordada(), u("/tmp/mi juego/recursos"));
    }

    // Runs after recordar has left the list of the game's files empty, so only the library answers
    // here, with addresses inside the program's own resources. A name that is not there gives an
    // empty text.
    void paraEscuchar()
    {
        QCOMPARE(archivoParaEscuchar(TipoHueco::Sonido, "moneda"), u("qrc:/sonidos/moneda.wav"));
        QCOMPARE(archivoParaEscuchar(TipoHueco::Musica, "alegre"), u("qrc:/sonidos/alegre.wav"));
        // Una música no es un sonido de efecto, ni al revés.
        QCOMPARE(archivoParaEscuchar(TipoHueco::Musica, "moneda"), QString());
        QCOMPARE(archivoParaEscuchar(TipoHueco::Sonido, "nada"), QString());
    }
};

// The slots run in the order in which they are declared, and antesDeRecordar relies on that to see
// the initial state.
QTEST_APPLESS_MAIN(PruebaHuecos)
#include "prueba_huecos.moc"
