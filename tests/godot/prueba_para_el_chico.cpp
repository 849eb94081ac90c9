// Lo que escribe el juego, reescrito para el chico: las líneas del motor no
// se muestran, y verdadero, falso, nulo y los objetos se dicen en castellano.

#include "godot/motor.h"
#include "godot/traductor.h"

#include <QtTest>

using tolvo::Motor;
using tolvo::Traductor;

// Checks the filter that turns one line of game output into what the player gets to read, with
// Motor::paraElChico as the call under test. The data table pairs a raw line with the expected
// text, where an empty expectation means the line is hidden. For every row a new Traductor is
// built by hand with a three-entry inverse table, so results don't depend on the bundled
// translation table. A separate case passes no translator and shows which replacements still work.
class PruebaParaElChico : public QObject {
    Q_OBJECT

private slots:
    void lineas_data();
    void lineas();
    void sinTraductorQuedanLasClases();
};

void PruebaParaElChico::lineas_data()
{
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("chico");

    const auto fila = [](const char *nombre, const QString &linea, const QString &chico) {
        QTest::newRow(nombre) << linea << chico;
    };
    fila("vacía", "", "");
    fila("solo blancos", "   ", "");
    fila("solo retorno", "\r", "");
    fila("con sangría", "   at: _process (res://pieza_1.gd:3)", "");
    fila("con tabulador", "\thola", "");
    fila("blancos al final", "hola  \r", "hola");
    // U+00A0 is a blank to Qt but not indentation here: the line is kept, unlike the rows that
    // start with spaces or a tab, and the character is then trimmed off.
    fila("espacio raro al principio no es sangría", QStringLiteral("\u00a0hola"), "hola");
    fila("cartel del motor", "Godot Engine v4.6.3.stable.official - https://godotengine.org", "");
    fila("OpenGL", "OpenGL API 3.3.0 - Compatibility - Using Device: Mesa", "");
    fila("Vulkan", "Vulkan 1.3 - Forward+", "");
    fila("D3D12", "D3D12 12_0 - Forward+", "");
    fila("ERROR en cualquier lado", "el ERROR del juego", "");
    fila("error en minúsculas se muestra", "el error del juego", "el error del juego");
    fila("Error se muestra", "Error: nada grave", "Error: nada grave");
    fila("aviso", "WARNING: algo", "");
    fila("aviso del usuario", "USER WARNING: algo", "");
    fila("ubicación sin sangría", "at: _ready (res://a.gd:1)", "");
    fila("pila", "GDScript backtrace (most recent call first):", "");
    fila("marco de la pila", "[0] _process (res://pieza_1.gd:3)", "");
    fila("lista del juego", "[1, 2, 3]", "[1, 2, 3]");
    fila("corchete y res:// sin paréntesis", "[res://a.gd]", "[res://a.gd]");
    fila("verdadero", "true", "verdadero");
    fila("todas las veces", "false y true y false", "falso y verdadero y falso");
    // A letter, digit or underscore touching the word blocks the replacement, while the brackets
    // and comma of the next row don't.
    fila("dentro de palabras no", "truex untrue true_ 1false falsey",
         "truex untrue true_ 1false falsey");
    fila("con puntuación", "(true, false).", "(verdadero, falso).");
    fila("mayúsculas no", "True FALSE", "True FALSE");
    fila("nulos", "<null> <Object#null> <Freed Object>", "nulo nulo nulo");
    fila("objeto del motor", "<CharacterBody2D#28437890>", "<Personaje2D#28437890>");
    fila("número negativo", "<Node2D#-45>", "<Nodo2D#-45>");
    fila("clase que no está", "<Sprite2D#9>", "<Sprite2D#9>");
    // lineas() maps Vacia to an empty text. The class name must stay, since using that value would
    // print <#1>.
    fila("clase con valor vacío", "<Vacia#1>", "<Vacia#1>");
    fila("dos objetos y lo de alrededor", "a <Node2D#1> b <CharacterBody2D#2> c",
         "a <Nodo2D#1> b <Personaje2D#2> c");
    fila("con verdadero y un objeto", "choca: true con <Node2D#7>",
         "choca: verdadero con <Nodo2D#7>");
}

void PruebaParaElChico::lineas()
{
    QFETCH(QString, linea);
    QFETCH(QString, chico);
    Traductor traductor;
    traductor.inverso = {{QStringLiteral("CharacterBody2D"), QStringLiteral("Personaje2D")},
                         {QStringLiteral("Node2D"), QStringLiteral("Nodo2D")},
                         {QStringLiteral("Vacia"), QString()}};
    const Motor motor(QStringLiteral("godot"), &traductor, nullptr);
    QCOMPARE(motor.paraElChico(linea), chico);
}

void PruebaParaElChico::sinTraductorQuedanLasClases()
{
    // Class names come from the translator, so they stay as they are; true is still replaced
    // because that needs no table.
    const Motor motor(QStringLiteral("godot"), nullptr, nullptr);
    QCOMPARE(motor.paraElChico(QStringLiteral("<Node2D#1> es true")),
             QStringLiteral("<Node2D#1> es verdadero"));
}

QTEST_GUILESS_MAIN(PruebaParaElChico)
#include "prueba_para_el_chico.moc"
