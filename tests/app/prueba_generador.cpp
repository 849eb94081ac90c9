// El juego descripto como proyecto del motor: la escena principal, la escena
// de cada pieza, los nombres de nodo, los archivos a copiar y los sonidos
// incluidos.

#include "app/generador.h"
#include "app/obra.h"
#include "app/texto_de_escena.h"
#include "tests/comun/bloques.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvo;

namespace {

// Every line gets its newline, the last one too. A list that ends in "" therefore ends in a blank
// line: {"a", ""} gives "a\n\n", which is how a node block closes in the expected scenes.
QString lineas(const QStringList &l)
{
    return l.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The fixed values show up in the expected texts below: pieza_1 in the script path, 48 x 64 in
// shapes and offsets, pure red as Color(1.000, 0.000, 0.000, 1). Changing one here means changing
// those texts as well.
Pieza pieza(const QString &modelo, const QString &nombre = QStringLiteral("Pieza"))
{
    Pieza p;
    p.id = QStringLiteral("pieza_1");
    p.nombre = nombre;
    p.modelo = modelo;
    p.tamano = QSizeF(48, 64);
    p.color = QColor(0xFF, 0, 0);
    p.codigo = QStringLiteral("basado_en Nodo2D\n");
    return p;
}

// Keeps only the scene text. escenaDePieza also hands back the piece's code through its last
// argument, which codigoPropio checks on its own.
QString escena(const Obra &obra, const Pieza &p)
{
    QString codigo;
    return escenaDePieza(obra, p, &codigo);
}

// Reads four bytes at offset en in the byte order of WAV headers, whatever the order of the
// machine. There is no range check: en + 4 must not go past the end of d.
quint32 entero32(const QByteArray &d, int en)
{
    return qFromLittleEndian<quint32>(d.constData() + en);
}

quint16 entero16(const QByteArray &d, int en)
{
    return qFromLittleEndian<quint16>(d.constData() + en);
}

} // namespace

// QtTest runs each private slot as a test, and a slot ending in _data only supplies the rows for
// the slot with the same name, so the two must be renamed together. Some tests compare a whole
// scene, where any change of order or spacing fails, and others look for just the fragment that
// matters to them.
class PruebaGenerador : public QObject {
    Q_OBJECT

private slots:
    void escenarioDelJuegoNuevo();
    void juegoSinPiezas_data();
    void juegoSinPiezas();
    void nombresDeNodo_data();
    void nombresDeNodo();
    void nombresDeInstancia_data();
    void nombresDeInstancia();
    void escenaDePersonaje();
    void escenaDeCartel();
    void textoDeCartelEnUnaLinea();
    void tamanoDeLetra_data();
    void tamanoDeLetra();
    void formasSegunModelo();
    void telonConDisfraz();
    void disfraces();
    void modeloDesconocido();
    void codigoPropio();
    void listaDeEscenas();
    void copias();
    void sonidosIncluidos();
    void textoDeEscena();
};

void PruebaGenerador::escenarioDelJuegoNuevo()
{
    // The empty second argument means there is no folder of user files; copias tests the case with
    // one.
    const Proyecto p = generarProyecto(Obra::nueva(), QString());
    QCOMPARE(p.nombre, QStringLiteral("Mi juego"));
    QCOMPARE(p.escenaPrincipal, QStringLiteral("escenario.tscn"));
    QCOMPARE(p.ancho, 960);
    QCOMPARE(p.alto, 540);
    // load_steps is the number of resources plus one: four piece scenes, two scripts and two
    // shapes make 8, so 9. The side walls are 40 wide and centred at -20 and 980, so their inner
    // faces lie exactly at 0 and 960. They are 1620 high, three times the screen, and centred at
    // 270, so they cover from -540 to 1080. The floor, 60 high and centred at 510, fills from 480
    // to 540.
    const QString esperado = lineas({
        "[gd_scene load_steps=9 format=3]",
        "",
        "[ext_resource type=\"PackedScene\" path=\"res://pieza_2.tscn\" id=\"pieza_2\"]",
        "[ext_resource type=\"PackedScene\" path=\"res://pieza_1.tscn\" id=\"pieza_1\"]",
        "[ext_resource type=\"PackedScene\" path=\"res://pieza_3.tscn\" id=\"pieza_3\"]",
        "[ext_resource type=\"PackedScene\" path=\"res://pieza_4.tscn\" id=\"pieza_4\"]",
        "[ext_resource type=\"Script\" path=\"res://imagen.gd\" id=\"imagen\"]",
        "[ext_resource type=\"Script\" path=\"res://escenario.gd\" id=\"escenario\"]",
        "",
        "[sub_resource type=\"RectangleShape2D\" id=\"borde\"]",
        "size = Vector2(40.0, 1620.0)",
        "",
        "[sub_resource type=\"RectangleShape2D\" id=\"piso\"]",
        "size = Vector2(960.0, 60.0)",
        "",
        "[node name=\"Escenario\" type=\"Node2D\"]",
        "script = ExtResource(\"escenario\")",
        "",
        "[node name=\"Telon\" type=\"ColorRect\" parent=\".\"]",
        "offset_right = 960.0",
        "offset_bottom = 540.0",
        "mouse_filter = 2",
        "color = Color(0.804, 0.922, 0.969, 1)",
        "",
        "[node name=\"TelonImagen\" type=\"Sprite2D\" parent=\".\"]",
        "script = ExtResource(\"imagen\")",
        "imagen = \"\"",
        "tamano = Vector2(960.0, 540.0)",
        "es_fondo = true",
        "",
        "[node name=\"Bordes\" type=\"StaticBody2D\" parent=\".\"]",
        "",
        "[node name=\"Izquierdo\" type=\"CollisionShape2D\" parent=\"Bordes\"]",
        "position = Vector2(-20, 270.0)",
        "shape = SubResource(\"borde\")",
        "",
        "[node name=\"Derecho\" type=\"CollisionShape2D\" parent=\"Bordes\"]",
        "position = Vector2(980.0, 270.0)",
        "shape = SubResource(\"borde\")",
        "",
        "[node name=\"Piso\" type=\"StaticBody2D\" parent=\".\"]",
        "position = Vector2(480.0, 510.0)",
        "",
        "[node name=\"Forma\" type=\"CollisionShape2D\" parent=\"Piso\"]",
        "shape = SubResource(\"piso\")",
        "",
        "[node name=\"Aspecto\" type=\"ColorRect\" parent=\"Piso\"]",
        "offset_left = -480.0",
        "offset_top = -30.0",
        "offset_right = 480.0",
        "offset_bottom = 30.0",
        "mouse_filter = 2",
        "color = Color(0.427, 0.298, 0.255, 1)",
        "",
        "[node name=\"Plataforma\" parent=\".\" instance=ExtResource(\"pieza_2\")]",
        "position = Vector2(520.0, 340.0)",
        "",
        "[node name=\"Personaje\" parent=\".\" instance=ExtResource(\"pieza_1\")]",
        "position = Vector2(200.0, 448.0)",
        "",
        "[node name=\"Moneda\" parent=\".\" instance=ExtResource(\"pieza_3\")]",
        "position = Vector2(520.0, 300.0)",
        "",
        "[node name=\"Puntos\" parent=\".\" instance=ExtResource(\"pieza_4\")]",
        "position = Vector2(20.0, 14.0)",
        "",
    });
    QCOMPARE(p.archivos.value(QStringLiteral("escenario.tscn")), esperado);
    QCOMPARE(p.autoloads.size(), 5);
    QCOMPARE(p.autoloads.value(QStringLiteral("Sensores")), QStringLiteral("sensores.gd"));
    // Each piece needs both files: its scene and the code that goes with it.
    for (const char *id : {"pieza_1", "pieza_2", "pieza_3", "pieza_4"}) {
        QVERIFY(p.archivos.contains(QLatin1String(id) + QStringLiteral(".tscn")));
        QVERIFY(p.archivos.contains(QLatin1String(id) + QStringLiteral(".cdl")));
    }
    QVERIFY(p.acciones.startsWith(QStringLiteral("\n[input]\n")));
    QVERIFY(p.archivos.value(QStringLiteral("marcador.gd"))
                .contains(QStringLiteral("var vidas = 3\n")));
    // The call has to be the last line of the script, indented with a tab so that it stays inside
    // the function body.
    QVERIFY(p.archivos.value(QStringLiteral("escenario.gd"))
                .endsWith(QStringLiteral("\tEscenas.empezar(self)\n")));
}

void PruebaGenerador::juegoSinPiezas_data()
{
    QTest::addColumn<bool>("piso");
    QTest::addColumn<int>("pasos");
    // Two scripts and the two shapes, borde and piso, plus one make 5. Without a floor its shape
    // goes away and the count drops to 4.
    QTest::newRow("con piso") << true << 5;
    QTest::newRow("sin piso") << false << 4;
}

void PruebaGenerador::juegoSinPiezas()
{
    QFETCH(bool, piso);
    QFETCH(int, pasos);
    Obra obra = Obra::nueva();
    obra.piezas.clear();
    obra.piso = piso;
    const Proyecto p = generarProyecto(obra, QString());
    // The keys are sorted so that the comparison does not depend on the order in which the
    // container returns them. The support files are written even when there are no pieces, and no
    // pieza_ file may be left over.
    QStringList nombres = p.archivos.keys();
    nombres.sort();
    QCOMPARE(nombres, (QStringList{"escenario.gd", "escenario.tscn", "escenas.gd", "globos.gd",
                                   "imagen.gd", "marcador.gd", "sensores.gd", "sonidos.gd"}));
    const QString t = p.archivos.value(QStringLiteral("escenario.tscn"));
    QVERIFY(t.startsWith(QStringLiteral("[gd_scene load_steps=%1 format=3]\n").arg(pasos)));
    // The floor node and its shape must come and go together: a node without the shape would point
    // to a missing resource, and a shape without the node would be counted in load_steps for
    // nothing.
    QCOMPARE(t.contains(QStringLiteral("\"Piso\"")), piso);
    QCOMPARE(t.contains(QStringLiteral("id=\"piso\"")), piso);
    // With a floor the last node is its coloured rectangle; without one it is the right wall.
    // Checking the end of the text proves that nothing else follows.
    QVERIFY(t.endsWith(piso ? QStringLiteral("color = Color(0.427, 0.298, 0.255, 1)\n\n")
                            : QStringLiteral("shape = SubResource(\"borde\")\n\n")));
}

void PruebaGenerador::nombresDeNodo_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("limpio");
    // The dot and the colon are removed and the outer blanks trimmed, but the blank before the 1
    // stays.
    QTest::newRow("puntos y blancos") << "  Mi.héroe: 1  "
                                      << "Mihéroe 1";
    QTest::newRow("sólo lo que se saca") << ".:/"
                                         << "Pieza";
    // Once the forbidden characters are gone only blanks remain, so the trimming has to come after
    // the removal and before the test for an empty name. In another order the node would be called
    // by a run of blanks instead of Pieza.
    QTest::newRow("lo que se saca entre blancos") << " . @ % \" "
                                                  << "Pieza";
    QTest::newRow("vacío") << ""
                           << "Pieza";
    QTest::newRow("barra invertida") << "a\\b\\"
                                     << "ab";
    QTest::newRow("saltos y controles") << "a\nb\r\tc\x01"
                                        << "abc";
    // U+2028 is a line separator and not a control character, so a filter that looks only at
    // control characters would let it through.
    QTest::newRow("separador de línea") << QString::fromUtf8("a\u2028b") << "ab";
    QTest::newRow("tal cual") << "Moneda de oro"
                              << "Moneda de oro";
}

void PruebaGenerador::nombresDeNodo()
{
    QFETCH(QString, nombre);
    QFETCH(QString, limpio);
    QCOMPARE(nombreDeNodo(nombre), limpio);
}

void PruebaGenerador::nombresDeInstancia_data()
{
    QTest::addColumn<QStringList>("nombres");
    QTest::addColumn<QStringList>("instancias");
    // A repeated name gets the first free number from 2 on, added to the whole name. The fourth
    // piece is really called Moneda2, which the second one has already taken, so it becomes
    // Moneda22. The last two are left empty by the cleaning, turn into Pieza, and only then are
    // compared: uniqueness is decided on the clean name.
    QTest::newRow("repetidos y vacíos")
        << QStringList{"Moneda", "Moneda", "Moneda", "Moneda2", "..", "/"}
        << QStringList{"Moneda", "Moneda2", "Moneda3", "Moneda22", "Pieza", "Pieza2"};
    // The third piece cannot be Moneda2, because the first one holds that name as its own, so the
    // count goes on to 3.
    QTest::newRow("un nombre con número ya tomado") << QStringList{"Moneda2", "Moneda", "Moneda"}
                                                    << QStringList{"Moneda2", "Moneda", "Moneda3"};
    // Numbers given to earlier pieces count as taken too. The third and fourth A become A3 and A4,
    // so the piece really called A3 finds its name in use and becomes A32, and the last A gets A5.
    QTest::newRow("números tomados entre medio") << QStringList{"A", "A2", "A", "A", "A3", "A"}
                                                 << QStringList{"A", "A2", "A3", "A4", "A32", "A5"};
    // Dos hermanos con el mismo nombre: el motor encuentra la pieza en lugar
    // del telón, y las escenas no le cambian el color.
    QTest::newRow("los nodos fijos del escenario")
        << QStringList{"Telon", "TelonImagen", "Bordes", "Piso", "Piso", "Telón"}
        << QStringList{"Telon2", "TelonImagen2", "Bordes2", "Piso2", "Piso3", "Telón"};
}

void PruebaGenerador::nombresDeInstancia()
{
    QFETCH(QStringList, nombres);
    QFETCH(QStringList, instancias);
    Obra obra;
    obra.piezas.clear();
    // The name is set after adding the piece, so the repeated and empty names reach the generator
    // just as the row gives them.
    for (const QString &nombre : std::as_const(nombres))
        obra.agregar(QStringLiteral("moneda"), QPointF(1, 2))->nombre = nombre;
    const QString t =
        generarProyecto(obra, QString()).archivos.value(QStringLiteral("escenario.tscn"));
    QStringList dados;
    // Matches only nodes that hang from the root and have instance= right after the parent. The
    // fixed nodes carry a type= between name and parent, so they are left out of the list.
    static const QRegularExpression instancia(
        QStringLiteral("\\[node name=\"([^\"]*)\" parent=\"\\.\" instance="));
    auto it = instancia.globalMatch(t);
    while (it.hasNext())
        dados << it.next().captured(1);
    // The matches come in text order, so this checks the order of the pieces as well as their
    // names. Telón, with its accent, differs from the fixed node Telon and keeps its name.
    QCOMPARE(dados, instancias);
}

void PruebaGenerador::escenaDePersonaje()
{
    Pieza p = pieza(QStringLiteral("personaje"), QStringLiteral("Personaje"));
    // The script and two shapes plus one give load_steps=4. The visible rectangle is centred on
    // the origin, so its offsets are half the size: 24 and 32. The sensor is 8 larger each way, 56
    // x 72, and so reaches 4 beyond the body on every side.
    const QString esperado = lineas({
        "[gd_scene load_steps=4 format=3]",
        "",
        "[ext_resource type=\"Script\" path=\"res://pieza_1.gd\" id=\"guion\"]",
        "",
        "[sub_resource type=\"RectangleShape2D\" id=\"forma\"]",
        "size = Vector2(48.0, 64.0)",
        "",
        "[sub_resource type=\"RectangleShape2D\" id=\"sensor\"]",
        "size = Vector2(56.0, 72.0)",
        "",
        "[node name=\"Personaje\" type=\"CharacterBody2D\"]",
        "script = ExtResource(\"guion\")",
        "",
        "[node name=\"Forma\" type=\"CollisionShape2D\" parent=\".\"]",
        "shape = SubResource(\"forma\")",
        "",
        "[node name=\"Aspecto\" type=\"ColorRect\" parent=\".\"]",
        "offset_left = -24.0",
        "offset_top = -32.0",
        "offset_right = 24.0",
        "offset_bottom = 32.0",
        "mouse_filter = 2",
        "color = Color(1.000, 0.000, 0.000, 1)",
        "",
        "[node name=\"Sensor\" type=\"Area2D\" parent=\".\"]",
        "",
        "[node name=\"Forma\" type=\"CollisionShape2D\" parent=\"Sensor\"]",
        "shape = SubResource(\"sensor\")",
        "",
    });
    QCOMPARE(escena(Obra(), p), esperado);
    p.choca = false;
    // El alfa del color nunca llega al archivo.
    p.color = QColor(255, 0, 0, 128);
    // Holds the text expected when choca is false. Only the shape of the body gains the disabled
    // line; the sensor uses another resource, so the replacement does not touch it and it goes on
    // detecting.
    QString conChoque = esperado;
    conChoque.replace(QStringLiteral("shape = SubResource(\"forma\")\n"),
                      QStringLiteral("shape = SubResource(\"forma\")\ndisabled = true\n"));
    QCOMPARE(escena(Obra(), p), conChoque);
}

void PruebaGenerador::escenaDeCartel()
{
    Pieza p = pieza(QStringLiteral("cartel"), QStringLiteral("Cartel"));
    p.id = QStringLiteral("pieza_4");
    p.tamano = QSizeF(220, 40);
    p.texto = QStringLiteral("¡Hola!");
    p.letra = 26;
    p.color = Qt::black;
    // Con imágenes de disfraz igual es un cartel.
    p.imagen = QStringLiteral("a");
    Obra obra;
    // The image exists in the game, so its absence from the scene comes from the model and not
    // from an id that leads nowhere.
    obra.recursos << Recurso{QStringLiteral("a"), Imagen, QStringLiteral("a.png")};
    // A label has no shapes, no sensor and no image script: its own script is the only resource,
    // so load_steps is 2. The 220 x 40 size becomes offsets of 110 and 20 around the origin.
    QCOMPARE(escena(obra, p),
             lineas({
                 "[gd_scene load_steps=2 format=3]",
                 "",
                 "[ext_resource type=\"Script\" path=\"res://pieza_4.gd\" id=\"guion\"]",
                 "",
                 "[node name=\"Cartel\" type=\"Label\"]",
                 "script = ExtResource(\"guion\")",
                 "offset_left = -110.0",
                 "offset_top = -20.0",
                 "offset_right = 110.0",
                 "offset_bottom = 20.0",
                 "text = \"¡Hola!\"",
                 "horizontal_alignment = 1",
                 "vertical_alignment = 1",
                 "theme_override_font_sizes/font_size = 26",
                 "theme_override_colors/font_color = Color(0.000, 0.000, 0.000, 1)",
                 "",
             }));
}

void PruebaGenerador::textoDeCartelEnUnaLinea()
{
    Pieza p = pieza(QStringLiteral("letrero"));
    // The input holds a real newline, a carriage return and the U+2028 character. In the scene
    // each must appear as an escape, with quotes and backslashes escaped as well, or the value
    // would be cut or spill over to another line.
    p.texto = QStringLiteral("uno\ndos \"tres\" \\cuatro\r\u2028");
    const QString t = escena(Obra(), p);
    QVERIFY2(
        t.contains(QStringLiteral("\ntext = \"uno\\ndos \\\"tres\\\" \\\\cuatro\\r\\u2028\"\n")),
        qPrintable(t));
}

void PruebaGenerador::tamanoDeLetra_data()
{
    QTest::addColumn<int>("letra");
    QTest::addColumn<int>("escrita");
    // Sizes are held between 8 and 200: 4 rises to 8, 300 falls to 200, and 8 itself is left
    // alone, which fixes the lower limit as included.
    QTest::newRow("chica") << 4 << 8;
    QTest::newRow("justa") << 8 << 8;
    QTest::newRow("grande") << 300 << 200;
}

void PruebaGenerador::tamanoDeLetra()
{
    QFETCH(int, letra);
    QFETCH(int, escrita);
    Pieza p = pieza(QStringLiteral("marcador"));
    p.letra = letra;
    QVERIFY(escena(Obra(), p).contains(
        QStringLiteral("\ntheme_override_font_sizes/font_size = %1\n").arg(escrita)));
}

void PruebaGenerador::formasSegunModelo()
{
    Pieza plataforma = pieza(QStringLiteral("plataforma"));
    plataforma.choca = false;
    // The blank line at the end of the fragment shows that the node closes there, so disabled and
    // one_way_collision are its last properties, in that order.
    QVERIFY(
        escena(Obra(), plataforma)
            .contains(QStringLiteral(
                "shape = SubResource(\"forma\")\ndisabled = true\none_way_collision = true\n\n")));
    Pieza pared = pieza(QStringLiteral("pared"));
    QVERIFY(escena(Obra(), pared)
                .contains(QStringLiteral("[node name=\"Pieza\" type=\"StaticBody2D\"]")));
    QVERIFY(!escena(Obra(), pared).contains(QStringLiteral("one_way")));
    Pieza moneda = pieza(QStringLiteral("moneda"));
    moneda.choca = false;
    const QString t = escena(Obra(), moneda);
    // The script line right after the header ties the Area2D to the root of the scene; a Sensor
    // node is also an Area2D but has no script.
    QVERIFY(t.contains(QStringLiteral("type=\"Area2D\"]\nscript")));
    // For a coin choca makes no difference: its shape stays enabled even when the value is false.
    QVERIFY(!t.contains(QStringLiteral("disabled")));
}

void PruebaGenerador::telonConDisfraz()
{
    Pieza p = pieza(QStringLiteral("telon"));
    Pila pila;
    // The piece has no picture at all, but its blocks ask for the next costume. The scene must
    // still carry the image script, with an empty imagen and an empty list.
    pila.bloques << bloque("al_empezar") << bloque("siguiente_disfraz");
    p.guion << pila;
    const QString conGuion = escena(Obra(), p);
    // Two scripts, the piece's own and the image one, plus one. There are no shapes, in keeping
    // with the missing Sensor checked below.
    QVERIFY(conGuion.startsWith(QStringLiteral("[gd_scene load_steps=3 format=3]\n")));
    QVERIFY(conGuion.contains(QStringLiteral("[node name=\"Pieza\" type=\"Node2D\"]")));
    QVERIFY(conGuion.contains(QStringLiteral("imagen = \"\"\n")));
    QVERIFY(conGuion.contains(QStringLiteral("disfraces = PackedStringArray()\n")));
    QVERIFY(!conGuion.contains(QStringLiteral("Sensor")));
}

void PruebaGenerador::disfraces()
{
    Obra obra;
    obra.recursos << Recurso{QStringLiteral("a"), Imagen, QStringLiteral("a.png")}
                  << Recurso{QStringLiteral("b"), Imagen, QStringLiteral("b.png")};
    Pieza p = pieza(QStringLiteral("personaje"));
    p.imagen = QStringLiteral("a");
    // The id borrado has no resource in the game, so it must be skipped without leaving a gap in
    // the list.
    p.masDisfraces = QStringList{QStringLiteral("b"), QStringLiteral("borrado")};
    const QString t = escena(obra, p);
    QVERIFY(t.startsWith(QStringLiteral(
        "[gd_scene load_steps=5 format=3]\n\n"
        "[ext_resource type=\"Script\" path=\"res://pieza_1.gd\" id=\"guion\"]\n\n"
        "[ext_resource type=\"Script\" path=\"res://imagen.gd\" id=\"imagen\"]\n\n")));
    // With a picture, Aspecto is a Sprite2D that receives the size in tamano instead of four
    // offsets. The main image also opens the list of costumes, and the ids are written as file
    // names. The piece's colour is kept in color_base.
    QVERIFY(t.contains(QStringLiteral("[node name=\"Aspecto\" type=\"Sprite2D\" parent=\".\"]\n"
                                      "script = ExtResource(\"imagen\")\nimagen = \"a.png\"\n"
                                      "tamano = Vector2(48.0, 64.0)\n"
                                      "disfraces = PackedStringArray(\"a.png\", \"b.png\")\n"
                                      "color_base = Color(1.000, 0.000, 0.000, 1)\n\n")));
}

void PruebaGenerador::modeloDesconocido()
{
    // Una raíz sin tipo no es una escena válida para el motor.
    Pieza p = pieza(QStringLiteral("nave"));
    const QString t = escena(Obra(), p);
    QVERIFY2(t.contains(QStringLiteral("[node name=\"Pieza\" type=\"StaticBody2D\"]\n")),
             qPrintable(t));
    QVERIFY(t.startsWith(QStringLiteral("[gd_scene load_steps=4 format=3]\n")));
    // An unknown model keeps its sensor, but gets neither a visible node nor a body shape.
    QVERIFY(t.contains(QStringLiteral("[node name=\"Sensor\" type=\"Area2D\" parent=\".\"]")));
    QVERIFY(!t.contains(QStringLiteral("Aspecto")));
    QVERIFY(!t.contains(QStringLiteral("id=\"forma\"")));
}

void PruebaGenerador::codigoPropio()
{
    Obra obra;
    // The ids are copied out so that both pieces can be looked up again after the second one is
    // added.
    const QString propia = obra.agregar(QStringLiteral("moneda"), QPointF(0, 0))->id;
    const QString deBloques = obra.agregar(QStringLiteral("moneda"), QPointF(0, 0))->id;
    obra.pieza(propia)->codigo = QStringLiteral("basado_en Area2D\n# mío\n");
    const Proyecto p = generarProyecto(obra, QString());
    // Code written by hand goes to the file unchanged, comments included.
    QCOMPARE(p.archivos.value(propia + QStringLiteral(".cdl")),
             QStringLiteral("basado_en Area2D\n# mío\n"));
    QString codigo;
    escenaDePieza(obra, *obra.pieza(deBloques), &codigo);
    // value() returns an empty text for a missing key, so without this check the next comparison
    // could pass with nothing on either side.
    QVERIFY(!codigo.isEmpty());
    QCOMPARE(p.archivos.value(deBloques + QStringLiteral(".cdl")), codigo);
}

void PruebaGenerador::listaDeEscenas()
{
    Obra obra = Obra::nueva();
    obra.agregarEscena();
    obra.escenas[1].nombre = QStringLiteral("Noche");
    obra.escenas[1].color = Qt::black;
    obra.escenas[1].imagen = QStringLiteral("cielo");
    obra.recursos << Recurso{QStringLiteral("cielo"), Imagen, QStringLiteral("cielo.png")};
    const QString t = generarProyecto(obra, QString()).archivos.value(QStringLiteral("escenas.gd"));
    // The scene's image is stored as an id, cielo, and written as the file name; a scene without
    // one gets an empty text. The list keeps the order of obra.escenas.
    QVERIFY2(t.contains(QStringLiteral(
                 "\nconst LISTA = [{\"id\": \"escena_1\", \"nombre\": \"Escena 1\", \"color\": "
                 "Color(0.804, 0.922, 0.969, 1), \"imagen\": \"\"}, {\"id\": \"escena_2\", "
                 "\"nombre\": \"Noche\", \"color\": Color(0.000, 0.000, 0.000, 1), \"imagen\": "
                 "\"cielo.png\"}]\n")),
             qPrintable(t));
    // The marker must not survive anywhere in the script once the list has been written.
    QVERIFY(!t.contains(QStringLiteral("TOLVO_ESCENAS")));
}

void PruebaGenerador::copias()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Empty files are enough, since only their existence matters here. falta.png is left out on
    // purpose to test a resource whose file is not on disk.
    for (const char *nombre : {"foto.png", "ruido.wav", "tema.ogg", "moneda.wav"}) {
        QFile f(dir.filePath(QString::fromLatin1(nombre)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    Obra obra = Obra::nueva();
    obra.recursos = {
        Recurso{QStringLiteral("foto"), Imagen, QStringLiteral("foto.png")},
        Recurso{QStringLiteral("ruido"), Sonido, QStringLiteral("ruido.wav")},
        Recurso{QStringLiteral("tema"), Musica, QStringLiteral("tema.ogg")},
        Recurso{QStringLiteral("falta"), Imagen, QStringLiteral("falta.png")},
        // Sin archivo el origen sería la carpeta entera.
        Recurso{QStringLiteral("vacio"), Imagen, QString()},
        Recurso{QStringLiteral("moneda"), Sonido, QStringLiteral("moneda.wav")},
    };
    const Proyecto p = generarProyecto(obra, dir.path());
    QCOMPARE(p.copias.value(QStringLiteral("imagenes/foto.png")),
             dir.filePath(QStringLiteral("foto.png")));
    // Sounds and music share the sonidos folder, while images go to their own. The key is the path
    // inside the project and the value is where the file is copied from.
    QCOMPARE(p.copias.value(QStringLiteral("sonidos/ruido.wav")),
             dir.filePath(QStringLiteral("ruido.wav")));
    QCOMPARE(p.copias.value(QStringLiteral("sonidos/tema.ogg")),
             dir.filePath(QStringLiteral("tema.ogg")));
    QVERIFY(!p.copias.contains(QStringLiteral("imagenes/falta.png")));
    QVERIFY(!p.copias.contains(QStringLiteral("imagenes/")));
    // El incluido gana sobre uno traído con el mismo nombre de archivo.
    QCOMPARE(p.copias.value(QStringLiteral("sonidos/moneda.wav")),
             QStringLiteral(":/sonidos/moneda.wav"));
    // foto, ruido and tema add three entries to the 13 included sounds. moneda.wav adds none,
    // because it falls on a key that is already there.
    QCOMPARE(p.copias.size(), 3 + 13);

    // Without a folder none of the user's resources has an origin, so only the included sounds
    // remain.
    const Proyecto sinCarpeta = generarProyecto(obra, QString());
    QCOMPARE(sinCarpeta.copias.size(), 13);
}

void PruebaGenerador::sonidosIncluidos()
{
    // nombre has no extension and also serves as the failure message. cuadros is the exact length
    // in samples: at 22050 per second, 176400 are 8 seconds.
    struct Esperado {
        const char *nombre;
        int cuadros;
    };
    const Esperado sonidos[] = {
        {"moneda", 8599},     {"salto", 4851},   {"golpe", 3969},      {"ganar", 19402},
        {"perder", 26460},    {"disparo", 3087}, {"explosion", 17640}, {"clic", 771},
        {"campana", 19845},   {"burbuja", 3087}, {"alegre", 176400},   {"aventura", 151200},
        {"misterio", 235200},
    };
    // A game with no pieces still carries all the included sounds.
    const Proyecto p = generarProyecto(Obra(), QString());
    QCOMPARE(p.copias.size(), 13);
    QSet<QByteArray> distintos;
    for (const Esperado &s : sonidos) {
        const QString nombre = QString::fromLatin1(s.nombre) + QStringLiteral(".wav");
        QCOMPARE(p.copias.value(QStringLiteral("sonidos/") + nombre),
                 QStringLiteral(":/sonidos/") + nombre);
        // The :/ prefix reads from the Qt resources built into the program, so the test executable
        // must include them.
        QFile f(QStringLiteral(":/sonidos/") + nombre);
        QVERIFY2(f.open(QIODevice::ReadOnly), s.nombre);
        const QByteArray d = f.readAll();
        // Each sample takes two bytes after a 44-byte header: 8599 samples give 17242 bytes.
        // QCOMPARE leaves the test when it fails, so the reads at fixed offsets below stay inside
        // the data.
        QCOMPARE(d.size(), 44 + 2 * s.cuadros);
        QCOMPARE(d.left(4), QByteArray("RIFF"));
        // The RIFF size leaves out the first 8 bytes, the mark and the size itself: 17242 gives
        // 17234.
        QCOMPARE(entero32(d, 4), quint32(d.size() - 8));
        QCOMPARE(d.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(entero32(d, 16), 16u);
        QCOMPARE(entero16(d, 20), quint16(1));  // PCM
        QCOMPARE(entero16(d, 22), quint16(1));  // mono
        QCOMPARE(entero32(d, 24), 22050u);      // cuadros por segundo
        QCOMPARE(entero32(d, 28), 44100u);      // bytes por segundo
        QCOMPARE(entero16(d, 32), quint16(2));  // bytes por cuadro
        QCOMPARE(entero16(d, 34), quint16(16)); // bits
        QCOMPARE(d.mid(36, 4), QByteArray("data"));
        QCOMPARE(entero32(d, 40), quint32(2 * s.cuadros));
        // Only the samples go in, without the header, so two names with the same sound collapse
        // into one entry and the count after the loop falls short of 13.
        distintos.insert(d.mid(44));
        // Un sonido que no se oye no sirve: algo tiene que sonar fuerte.
        int pico = 0;
        // Goes through the samples two bytes at a time, and i + 1 keeps the last read within the
        // array. The value passes through qint16 to recover its sign and then to int, where the
        // absolute value of -32768 fits.
        for (int i = 44; i + 1 < d.size(); i += 2)
            pico = qMax(pico, qAbs(int(qint16(entero16(d, i)))));
        QVERIFY2(pico > 8000, s.nombre);
    }
    QCOMPARE(distintos.size(), 13);
}

// Los recursos van antes que los nodos aunque lleguen después, en el orden en
// que llegaron, y la cabecera cuenta uno más que ellos.
void PruebaGenerador::textoDeEscena()
{
    TextoDeEscena vacia;
    // With nothing added, the count starts at 1 and the header keeps its blank line.
    QCOMPARE(vacia.texto(), QStringLiteral("[gd_scene load_steps=1 format=3]\n\n"));

    TextoDeEscena escena;
    escena.nodo(QStringLiteral("[node name=\"A\"]\n\n"));
    escena.recurso(QStringLiteral("[ext_resource id=\"1\"]\n"));
    escena.nodo(QStringLiteral("[node name=\"B\"]\n\n"));
    escena.recurso(QStringLiteral("[sub_resource id=\"2\"]\n\n"));
    // Adds one to the count without adding any text: 1 plus two resources plus this step gives the
    // 4 expected below.
    escena.sumarPaso();
    QCOMPARE(escena.texto(), QStringLiteral("[gd_scene load_steps=4 format=3]\n\n"
                                            "[ext_resource id=\"1\"]\n"
                                            "[sub_resource id=\"2\"]\n\n"
                                            "[node name=\"A\"]\n\n"
                                            "[node name=\"B\"]\n\n"));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include has to
// follow because the class with Q_OBJECT is declared in this same source.
QTEST_GUILESS_MAIN(PruebaGenerador)
#include "prueba_generador.moc"
