// Los nombres que declara un guion de Cardil y cómo se corta en piezas. El
// corte se ve desde afuera por lo que se traduce: una palabra de la tabla
// que queda dentro de una cadena, un comentario o una ruta no cambia.

#include "godot/traductor.h"
#include "tests/godot/tabla_incluida.h"

#include <QRandomGenerator>
#include <QtTest>

using tolvo::Traductor;

namespace {

// delScript gathers every declared name, parameters and locals included. publicos is a subset of
// it: each name put there is also put in delScript.
struct Conjuntos {
    QSet<QString> delScript;
    QSet<QString> publicos;
};

// The range check lets callers ask about k + 1 at the end of the list. Pieces must not be empty,
// since the first character is read. Declaring words count as names too, so "variable funcion"
// declares funcion.
bool esNombre(const QStringList &t, int j)
{
    return j >= 0 && j < t.size() && (t.at(j).at(0).isLetter() || t.at(j).at(0) == u'_');
}

// Out of range gives an empty string, which equals no bracket, so a script cut short simply fails
// the comparison.
QString en(const QStringList &t, int j)
{
    return j >= 0 && j < t.size() ? t.at(j) : QString();
}

// La búsqueda de declarados como se escribió primero, directo de su
// descripción: cada declaración recorre sus piezas por su cuenta. Es lenta
// (una enumeración o una función sin cerrar recorre hasta el final), pero
// sirve de referencia para la de una sola pasada.
Conjuntos declaradosDeReferencia(const QStringList &t, const QList<bool> &columnaCero,
                                 const QHash<QString, QString> &virtuales)
{
    Conjuntos d;
    // k moves one piece at a time even after a declaration has used the following ones. In
    // "variable variable x" both the second variable and x are declared.
    for (int k = 0; k < t.size(); ++k) {
        if (!esNombre(t, k))
            continue;
        const QString &palabra = t.at(k);
        // What counts is the column of the declaring word, not that of the name. columnaCero must
        // therefore have one entry per piece.
        const bool publico = columnaCero.at(k);
        if (QStringList{"variable", "constante", "aviso", "clase", "por_cada"}.contains(palabra)) {
            if (!esNombre(t, k + 1))
                continue;
            d.delScript.insert(t.at(k + 1));
            // The variable of a por_cada is local to its loop, so it stays private even when the
            // loop starts at column zero.
            if (palabra != u"por_cada" && publico)
                d.publicos.insert(t.at(k + 1));
        } else if (palabra == u"enumeracion") {
            // cuerpo is where the opening brace must be: right after the word, or one piece
            // further when the enumeration has a name.
            int cuerpo = k + 1;
            if (esNombre(t, k + 1)) {
                d.delScript.insert(t.at(k + 1));
                if (publico)
                    d.publicos.insert(t.at(k + 1));
                cuerpo = k + 2;
            }
            if (en(t, cuerpo) != u"{")
                continue;
            // Without a closing brace the search runs to the end of the script, so "enumeracion E
            // { A, B" still declares A and B.
            for (int j = cuerpo + 1; j < t.size() && t.at(j) != u"}"; ++j) {
                // Only a name right after a brace or a comma is a member. In "{ A = b, c }" that
                // takes A and c, and leaves b out as a value.
                if (esNombre(t, j) && (t.at(j - 1) == u"{" || t.at(j - 1) == u",")) {
                    d.delScript.insert(t.at(j));
                    if (publico)
                        d.publicos.insert(t.at(j));
                }
            }
        } else if (palabra == u"funcion") {
            int parametros = k + 1;
            if (esNombre(t, k + 1)) {
                // A function with the name of an engine call is not declared, but its parameters
                // are still collected below.
                if (!virtuales.contains(t.at(k + 1))) {
                    d.delScript.insert(t.at(k + 1));
                    // Ignores publico on purpose of the rule that functions are public at any
                    // indentation.
                    d.publicos.insert(t.at(k + 1));
                }
                parametros = k + 2;
            }
            // The name has already been stored by now, so a function without parentheses still
            // counts as declared.
            if (en(t, parametros) != u"(")
                continue;
            int profundidad = 0;
            // In "(a = f(1, b), c)" a is taken as the first piece after the parenthesis, b is
            // skipped at depth 2, and c is taken after a comma back at depth 1.
            for (int j = parametros; j < t.size(); ++j) {
                // The three kinds of bracket share one counter, so a parenthesis closed by a
                // square bracket counts as closed. The random scripts do mix them.
                if (t.at(j) == u"(" || t.at(j) == u"[" || t.at(j) == u"{") {
                    ++profundidad;
                } else if (t.at(j) == u")" || t.at(j) == u"]" || t.at(j) == u"}") {
                    if (--profundidad == 0)
                        break;
                } else if (profundidad == 1 && esNombre(t, j) &&
                           (j == parametros + 1 || t.at(j - 1) == u",")) {
                    d.delScript.insert(t.at(j));
                }
            }
        }
    }
    return d;
}

QStringList ordenados(const QSet<QString> &nombres)
{
    // A QSet has no fixed order, so the names are sorted before comparing.
    QStringList lista(nombres.begin(), nombres.end());
    lista.sort();
    return lista;
}

} // namespace

class PruebaDeclarados : public QObject {
    Q_OBJECT

private slots:
    void declarados_data();
    void declarados();
    void sinTablaTambienDeclara();
    void igualQueLaReferencia();
    void corte_data();
    void corte();
    void lineasDeLasPiezas_data();
    void lineasDeLasPiezas();
};

void PruebaDeclarados::declarados_data()
{
    QTest::addColumn<QString>("guion");
    // The expected lists must be written in the order that sort() gives: capitals, then
    // underscore, then small letters, as in "Estado" or "_x1" before "año".
    QTest::addColumn<QStringList>("publicos");
    QTest::addColumn<QStringList>("delScript");

    QTest::newRow("vacío") << QString() << QStringList() << QStringList();
    // x and f are public. The parameters, the loop variable i and the indented y belong only to
    // the script, and the 1 and 2 inside the brackets are not names.
    QTest::newRow("miembros, parámetros y locales")
        << QStringLiteral("variable x = 1\nfuncion f(a, b: Entero = 2, c := [1, 2]):\n"
                          "\tvariable y\n\tpor_cada i en a:\n")
        << QStringList{"f", "x"} << QStringList{"a", "b", "c", "f", "i", "x", "y"};
    // _al_iniciar is one of the engine calls of the included table, so neither set keeps it. The
    // next row drops the underscore and it becomes an ordinary function.
    QTest::newRow("llamado del motor")
        << QStringLiteral("funcion _al_iniciar():\n\tpendiente") << QStringList() << QStringList();
    QTest::newRow("función propia") << QStringLiteral("funcion al_iniciar():\n\tpendiente")
                                    << QStringList{"al_iniciar"} << QStringList{"al_iniciar"};
    QTest::newRow("enumeración arriba")
        << QStringLiteral("enumeracion Estado { QUIETO, CORRIENDO = 2 }")
        << QStringList{"CORRIENDO", "Estado", "QUIETO"}
        << QStringList{"CORRIENDO", "Estado", "QUIETO"};
    // The indentation keeps the enumeration and its members out of the public names, leaving A.
    QTest::newRow("enumeración sangrada")
        << QStringLiteral("clase A:\n\tenumeracion Estado { QUIETO, CORRIENDO = 2 }")
        << QStringList{"A"} << QStringList{"A", "CORRIENDO", "Estado", "QUIETO"};
    QTest::newRow("enumeración sin nombre")
        << QStringLiteral("enumeracion { A, B }") << QStringList{"A", "B"} << QStringList{"A", "B"};
    QTest::newRow("enumeración sin cerrar")
        << QStringLiteral("enumeracion E { A, B") << QStringList{"A", "B", "E"}
        << QStringList{"A", "B", "E"};
    // Inside Bala, danio is private because it is indented, while mover is public because it is a
    // function. The parameter cuanto of an aviso is not declared at all.
    QTest::newRow("constante, aviso y clase")
        << QStringLiteral("constante VIDAS = 3\naviso golpeado(cuanto)\nclase Bala:\n"
                          "\tvariable danio\n\tfuncion mover():\n\t\tpendiente")
        << QStringList{"Bala", "VIDAS", "golpeado", "mover"}
        << QStringList{"Bala", "VIDAS", "danio", "golpeado", "mover"};
    // b, x and y sit at depth 2. d shows that the depth returns to 1 after each nested group.
    QTest::newRow("parámetros con corchetes anidados")
        << QStringLiteral("funcion g(a = f(1, b), c = {x = 1, y = 2}, d):") << QStringList{"g"}
        << QStringList{"a", "c", "d", "g"};
    QTest::newRow("función sin nombre") << QStringLiteral("variable f = funcion (x, y): entregar x")
                                        << QStringList{"f"} << QStringList{"f", "x", "y"};
    // The last word is also the last piece, so looking for its name or its brace goes past the end
    // of the list.
    QTest::newRow("palabra sin nombre después")
        << QStringLiteral("variable = 3\nclase: 2\npor_cada (x)\nenumeracion") << QStringList()
        << QStringList();
    // The carriage return must neither stick to the name x nor take the second variable out of
    // column zero.
    QTest::newRow("fin de línea de Windows") << QStringLiteral("variable x\r\nvariable y")
                                             << QStringList{"x", "y"} << QStringList{"x", "y"};
    QTest::newRow("letras de afuera del ASCII")
        << QStringLiteral("variable año\nvariable _x1\nvariable número٣")
        << QStringList{"_x1", "año", "número٣"} << QStringList{"_x1", "año", "número٣"};
    // The triple-quoted text spans two lines, so its second line must not be read as code either.
    QTest::newRow("en cadenas y comentarios no")
        << QStringLiteral("# variable oculta\n'variable tampoco'\n\"\"\"variable\nni_esta\"\"\"\n"
                          "variable si_va")
        << QStringList{"si_va"} << QStringList{"si_va"};
    QTest::newRow("una función sangrada es pública")
        << QStringLiteral("si verdadero:\n\tfuncion adentro():\n\t\tpendiente")
        << QStringList{"adentro"} << QStringList{"adentro"};
}

void PruebaDeclarados::declarados()
{
    QFETCH(QString, guion);
    QFETCH(QStringList, publicos);
    QFETCH(QStringList, delScript);
    QCOMPARE(ordenados(tablaIncluida().nombresDeclarados(guion)), publicos);
    QCOMPARE(ordenados(tablaIncluida().nombresDelScript(guion)), delScript);
}

void PruebaDeclarados::sinTablaTambienDeclara()
{
    // Las palabras de declarar se reconocen por su texto, no por la tabla.
    const Traductor vacio;
    const QString guion = QStringLiteral("variable x\nfuncion _al_iniciar(a):\n\tpendiente");
    // With no table there are no known engine calls, so _al_iniciar is declared like any other
    // function.
    QCOMPARE(ordenados(vacio.nombresDeclarados(guion)), (QStringList{"_al_iniciar", "x"}));
    QCOMPARE(ordenados(vacio.nombresDelScript(guion)), (QStringList{"_al_iniciar", "a", "x"}));
}

void PruebaDeclarados::igualQueLaReferencia()
{
    // Guiones al azar hechos de declaraciones, nombres y corchetes, muchos sin
    // cerrar o cerrados con otra clase de corchete.
    const QStringList vocabulario = {
        "funcion",  "enumeracion", "variable", "constante", "aviso", "clase",
        "por_cada", "_al_iniciar", "a",        "b",         "c",     "Tipo",
        "(",        ")",           "[",        "]",         "{",     "}",
        ",",        ":",           "=",        "1"};
    // Three in five separators are spaces, which keeps many declarations on one line. After "\n" a
    // piece is at column zero, after "\n\t" it is indented.
    const QStringList separadores = {" ", " ", " ", "\n", "\n\t"};
    // The fixed seed repeats the same scripts on every run, so a failure can be reproduced.
    QRandomGenerator azar(19);
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        QStringList piezas;
        QList<bool> columnaCero;
        QString guion;
        // Gives 0 to 39 pieces, so empty scripts are tried as well.
        const int largo = azar.bounded(40);
        bool alPrincipio = true;
        for (int i = 0; i < largo; ++i) {
            // The pieces are noted as they are chosen, so the reference does not depend on how the
            // translator cuts the text. This works because whitespace separates every two pieces.
            piezas << vocabulario.at(azar.bounded(vocabulario.size()));
            columnaCero << alPrincipio;
            guion += piezas.last();
            const QString &separador = separadores.at(azar.bounded(separadores.size()));
            guion += separador;
            alPrincipio = separador == u"\n";
        }
        const Conjuntos esperado =
            declaradosDeReferencia(piezas, columnaCero, tablaIncluida().virtuales);
        QCOMPARE(ordenados(tablaIncluida().nombresDelScript(guion)), ordenados(esperado.delScript));
        QCOMPARE(ordenados(tablaIncluida().nombresDeclarados(guion)), ordenados(esperado.publicos));
    }
}

// Cada caso pone una palabra de la tabla ("texto" es la propiedad "text",
// "posicion" es "position") donde el corte decide si se traduce o no.
void PruebaDeclarados::corte_data()
{
    QTest::addColumn<QString>("cardil");
    QTest::addColumn<QString>("gdscript");
    // The texts contain eñes and an emoji, so they are converted explicitly from UTF-8.
    const auto fila = [](const char *nombre, const char *cardil, const char *gdscript) {
        QTest::newRow(nombre) << QString::fromUtf8(cardil) << QString::fromUtf8(gdscript);
    };
    fila("punto entre nombres", "a.texto", "a.text");
    fila("número con decimales", "x = 1.5", "x = 1.5");
    // The dot joins the number only when digits follow, as in 1.5. Here it separates, and texto is
    // translated as a property.
    fila("número y punto", "1.texto", "1.text");
    fila("número pegado a letras", "2texto", "2texto");
    fila("hexadecimal", "0x1F + texto", "0x1F + text");
    fila("nombre con eñe", "variable año = texto", "var año = text");
    // A slash continues the path and a dot ends it, so only the last texto is translated.
    fila("ruta con barras", "$texto/posicion.texto", "$texto/posicion.text");
    fila("ruta con comillas", "$\"texto con espacios\".texto", "$\"texto con espacios\".text");
    fila("ruta sola al final", "texto + $", "text + $");
    fila("por ciento al empezar", "x = %texto", "x = %texto");
    // After something that has a value, % is the remainder operator and texto is a normal name. At
    // the start of an expression, as in the row above, %texto is a single piece that stays as it
    // is.
    fila("por ciento tras un nombre", "a %texto", "a %text");
    fila("por ciento tras un paréntesis", "(a) %texto", "(a) %text");
    // entregar looks like a name but leaves no value before the %, so what follows starts an
    // expression.
    fila("por ciento tras una palabra clave", "entregar %texto", "return %texto");
    fila("por ciento con espacio", "10 % texto", "10 % text");
    fila("por ciento tras una cadena", "'%d' %texto", "'%d' %text");
    fila("comentario", "x = 1 # texto", "x = 1 # texto");
    fila("numeral en una cadena", "'#' + texto", "'#' + text");
    // An unclosed string ends with its line, so the next line is translated again.
    fila("cadena sin cerrar", "x = \"abc\ntexto", "x = \"abc\ntext");
    fila("cadena cruda", "establecer(r'posicion', p)", "set(r'posicion', p)");
    // The escaped quote does not close the string, so posicion is still inside it.
    fila("comilla escapada", "obtener(\"a\\\"posicion\")", "get(\"a\\\"posicion\")");
    // Single quotes inside the triple-quoted string do not close it. Only the texto after the
    // closing three is translated.
    fila("triple comilla", "x = '''texto\n'texto'\n''' + texto",
         "x = '''texto\n'texto'\n''' + text");
    fila("anotación", "@texto variable x", "@texto var x");
    // The emoji takes two UTF-16 units, which must come out together both inside a string and
    // loose in the code.
    fila("fuera del plano básico", "'😀' + texto + 😀", "'😀' + text + 😀");
}

void PruebaDeclarados::corte()
{
    QFETCH(QString, cardil);
    QFETCH(QString, gdscript);
    QCOMPARE(tablaIncluida().traducir(cardil, {}).codigo, gdscript);
}

// El número de línea de una pieza se ve en el aviso del nombre que la sigue.
void PruebaDeclarados::lineasDeLasPiezas_data()
{
    QTest::addColumn<QString>("cardil");
    QTest::addColumn<int>("linea");
    QTest::newRow("primera") << QStringLiteral("rotacion = 1") << 1;
    QTest::newRow("triple comilla de tres líneas")
        << QStringLiteral("x = \"\"\"a\nb\nc\"\"\" + rotacion") << 3;
    QTest::newRow("después de la cadena") << QStringLiteral("x = '''a\nb'''\nrotacion = 1") << 3;
    QTest::newRow("comentario y blancos") << QStringLiteral("# hola\n\n\t\nrotacion = 1") << 4;
    QTest::newRow("cadena sin cerrar") << QStringLiteral("x = 'a\nrotacion = 1") << 2;
    // Two carriage returns and one line feed make a single new line.
    QTest::newRow("retorno de carro no cuenta") << QStringLiteral("x\r\r\nrotacion") << 2;
}

void PruebaDeclarados::lineasDeLasPiezas()
{
    QFETCH(QString, cardil);
    QFETCH(int, linea);
    const Traductor::Traduccion t = tablaIncluida().traducir(cardil, {});
    // Checked before first(), which needs a list that is not empty. It also shows that the pieces
    // before rotacion give no warning of their own.
    QCOMPARE(t.avisos.size(), 1);
    QCOMPARE(t.avisos.first().linea, linea);
}

// Nothing here needs an event loop or a window, so no application object is created.
QTEST_APPLESS_MAIN(PruebaDeclarados)
#include "prueba_declarados.moc"
