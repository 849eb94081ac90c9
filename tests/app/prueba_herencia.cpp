/*
 * Checks the chain of answers that starts at a piece's model name: the model gives a node type,
 * the type gives its list of classes, and that list decides which inherited names a script may use
 * and under which heading they are reported. The last slots check the removal of comments,
 * together with the map from old line numbers to new ones. QtTest feeds the rows of each slot
 * ending in _data to the slot of the same name without the ending. The slots share only constants,
 * so none depends on another having run first.
 */
#include "app/biblioteca.h"
#include "app/herencia.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tolvo;

namespace {

// Chain of a plain Nodo2D. It is also the expected answer for type names that the lookup does not
// recognise, which is why several rows of cadenasDeClases reuse it.
const QStringList kCadenaNodo2D = {"Nodo2D", "ElementoVisible", "NodoBase", "Objeto"};

// Los nombres que heredan todos los tipos: posición, visibilidad, nodo y objeto.
QStringList nombresComunes()
{
    // The order counts, because nombresPorTipo compares whole lists: a type's own names come first
    // and these twelve follow. Together with the six names of Personaje2D, the one of Area2D and
    // the one of Etiqueta they add up to the 20 rows that tablaDeHeredados expects.
    return {"posicion",      "posicion_global", "rotacion",     "escala",
            "visible",       "agregar_a_grupo", "agregar_hijo", "obtener_padre",
            "obtener_arbol", "eliminar",        "ruta_escena",  "tiene_marca"};
}

// Second line of each non-empty answer of loHeredado, right after the line that spells out the
// chain. An answer without inherited names leaves it out too.
const char *kPrimerasDos = "# Lo que trae de cada una ya viene hecho: se usa sin declararlo.";

} // namespace

// The class is declared in a .cpp file, so its meta-object code comes from the .moc include at the
// end. Without that include the program does not link.
class PruebaHerencia : public QObject {
    Q_OBJECT
private slots:
    // Several models share a node type, so the type alone does not tell which model it came from.
    // The rows go from known models to names that must fall back to ElementoFijo2D.
    void tipoDeNodoPorModelo_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("personaje") << "personaje"
                                   << "Personaje2D";
        QTest::newRow("enemigo") << "enemigo"
                                 << "Personaje2D";
        QTest::newRow("moneda") << "moneda"
                                << "Area2D";
        QTest::newRow("trampa") << "trampa"
                                << "Area2D";
        QTest::newRow("meta") << "meta"
                              << "Area2D";
        QTest::newRow("cartel") << "cartel"
                                << "Etiqueta";
        QTest::newRow("marcador") << "marcador"
                                  << "Etiqueta";
        QTest::newRow("letrero") << "letrero"
                                 << "Etiqueta";
        // The one model in this table that ends as a bare Nodo2D, with neither a body nor a
        // collision area in its chain.
        QTest::newRow("telon") << "telon"
                               << "Nodo2D";
        QTest::newRow("plataforma") << "plataforma"
                                    << "ElementoFijo2D";
        QTest::newRow("pared") << "pared"
                               << "ElementoFijo2D";
        // A model that is not in the library still gets a type, the same one as a platform or a
        // wall, so a caller receives a usable name instead of an empty one.
        QTest::newRow("fuera de la biblioteca") << "nave"
                                                << "ElementoFijo2D";
        // The lookup is case sensitive: "personaje" gives Personaje2D, but with a capital letter
        // it counts as unknown and takes the fallback.
        QTest::newRow("mayúsculas") << "Personaje"
                                    << "ElementoFijo2D";
        QTest::newRow("vacío") << ""
                               << "ElementoFijo2D";
    }
    void tipoDeNodoPorModelo()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, tipo);
        QCOMPARE(tipoDeNodo(modelo), tipo);
    }

    // A chain begins with the type itself and goes up to Objeto. Its order matters beyond this
    // test, since loHeredado prints its headings in that order.
    void cadenasDeClases_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("cadena");
        QTest::newRow("Personaje2D")
            << "Personaje2D" << QStringList{"Personaje2D", "CuerpoFisico2D",  "ObjetoConColision",
                                            "Nodo2D",      "ElementoVisible", "NodoBase",
                                            "Objeto"};
        QTest::newRow("ElementoFijo2D")
            << "ElementoFijo2D"
            << QStringList{"ElementoFijo2D", "CuerpoFisico2D",  "ObjetoConColision",
                           "Nodo2D",         "ElementoVisible", "NodoBase",
                           "Objeto"};
        // Area2D goes straight to ObjetoConColision. Putting CuerpoFisico2D in between would make
        // it a physical body like Personaje2D.
        QTest::newRow("Area2D") << "Area2D"
                                << QStringList{"Area2D",          "ObjetoConColision", "Nodo2D",
                                               "ElementoVisible", "NodoBase",          "Objeto"};
        // Etiqueta reaches ElementoVisible through Control and never passes through Nodo2D. That
        // is why its position is reported under Control in loHeredadoPorTipo.
        QTest::newRow("Etiqueta") << "Etiqueta"
                                  << QStringList{"Etiqueta", "Control", "ElementoVisible",
                                                 "NodoBase", "Objeto"};
        QTest::newRow("Nodo2D") << "Nodo2D" << kCadenaNodo2D;
        // Control is a link in Etiqueta's chain but not a type to start from, so asking for it
        // directly gives the Nodo2D chain, as with any unknown name.
        QTest::newRow("Control") << "Control" << kCadenaNodo2D;
        QTest::newRow("vacío") << "" << kCadenaNodo2D;
        QTest::newRow("etiqueta en minúsculas") << "etiqueta" << kCadenaNodo2D;
        // The type is compared exactly as it arrives. The trailing blank is not trimmed, so this
        // is not Area2D and the fallback chain comes back.
        QTest::newRow("con un blanco") << "Area2D " << kCadenaNodo2D;
    }
    void cadenasDeClases()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, cadena);
        QCOMPARE(clasesDe(tipo), cadena);
    }

    void tablaDeHeredados()
    {
        const QList<Heredado> &filas = heredados();
        // Compares addresses, not contents: both calls must return the same list, so a reference
        // kept by a caller does not point to a temporary copy.
        QCOMPARE(&filas, &heredados());
        QCOMPARE(filas.size(), 20);
        QSet<QString> nombres;
        for (const Heredado &fila : filas) {
            // A repeated name would make it unclear which class and signature belong to a word
            // found in a script. The second argument prints the offending name when the check
            // fails.
            QVERIFY2(!nombres.contains(fila.nombre), qPrintable(fila.nombre));
            nombres.insert(fila.nombre);
            // Una palabra entera: así se buscan todos los nombres a la vez.
            QVERIFY2(QRegularExpression(QStringLiteral("^\\w+$")).match(fila.nombre).hasMatch(),
                     qPrintable(fila.nombre));
            // Cada firma nombra al miembro, y cada clase está en alguna cadena.
            QVERIFY2(fila.firma.contains(fila.nombre), qPrintable(fila.nombre));
            // "2D" is not a class in any chain. Rows marked with it are reported under Nodo2D or
            // under Control, depending on the type. ElementoFijo2D needs no check of its own here,
            // because the classes above it are the same as those of Personaje2D.
            QVERIFY2(fila.clase == "2D" || clasesDe("Personaje2D").contains(fila.clase) ||
                         clasesDe("Area2D").contains(fila.clase) ||
                         clasesDe("Etiqueta").contains(fila.clase),
                     qPrintable(fila.clase));
            QVERIFY(!fila.descripcion.isEmpty());
        }
        // The first and last rows pin both ends of the table, so a reordering or a row added at
        // either end shows up even if the total stays at 20.
        QCOMPARE(filas.constFirst().nombre, QString("velocidad"));
        const Heredado &ultima = filas.constLast();
        QCOMPARE(ultima.firma, QString("tiene_marca(marca: Texto) -> VerdaderoFalso"));
        QCOMPARE(ultima.descripcion, QString("si tiene esa marca (las copias tienen «copia»)"));
    }

    // The expected lists are built as own names plus common names, so a row fails if a name is
    // missing, left over or out of place.
    void nombresPorTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("nombres");
        QTest::newRow("Personaje2D")
            << "Personaje2D"
            << QStringList{"velocidad",     "mover_y_deslizar",    "esta_en_piso",
                           "esta_en_pared", "cantidad_colisiones", "obtener_colision"} +
                   nombresComunes();
        QTest::newRow("Area2D") << "Area2D" << QStringList{"cuerpo_entrando"} + nombresComunes();
        QTest::newRow("Etiqueta") << "Etiqueta" << QStringList{"texto"} + nombresComunes();
        // ElementoFijo2D has no names of its own. It gets the common ones only, exactly like
        // Nodo2D and like a type that is not known.
        QTest::newRow("ElementoFijo2D") << "ElementoFijo2D" << nombresComunes();
        QTest::newRow("Nodo2D") << "Nodo2D" << nombresComunes();
        QTest::newRow("desconocido") << "Nave2D" << nombresComunes();
    }
    void nombresPorTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, nombres);
        QCOMPARE(nombresHeredados(tipo), nombres);
    }

    // Follows one whole script through to the final text. Three names are found, each under a
    // different class, so the answer has two opening lines plus three pairs of heading and member.
    // The script uses tiene_marca before eliminar, yet NodoBase is printed before Objeto because
    // it comes earlier in the chain. Classes from which nothing is used get no heading.
    void loHeredadoDelEjemplo()
    {
        const QStringList lineas = {"extiende Personaje2D",
                                    "",
                                    "func _proceso_fisico(delta):",
                                    "\tvelocidad.x = 100",
                                    "\tsi tiene_marca:",
                                    "\t\teliminar()"};
        // tiene_marca sin paréntesis también cuenta: es un uso del nombre.
        QCOMPARE(loHeredado("Personaje2D", lineas),
                 (QStringList{"# Personaje2D hereda de CuerpoFisico2D → ObjetoConColision → "
                              "Nodo2D → ElementoVisible → NodoBase → Objeto.",
                              kPrimerasDos, "# Heredado de Personaje2D:",
                              "#   velocidad: Par — hacia dónde y qué tan rápido va (píxeles por "
                              "segundo)",
                              "# Heredado de NodoBase:", "#   eliminar() — la saca del juego",
                              "# Heredado de Objeto:",
                              "#   tiene_marca(marca: Texto) -> VerdaderoFalso — si tiene esa "
                              "marca (las copias tienen «copia»)"}));
    }

    // Cada tipo de nodo con lo que solo él tiene y algo de la clase 2D: las
    // clases salen en el orden de la cadena, no en el de las líneas.
    void loHeredadoPorTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QStringList>("esperado");
        // The member's line is the same for all types; only the heading above it changes between
        // Nodo2D and Control.
        const QString posicion = "#   posicion: Par — dónde está (x, y)";
        QTest::newRow("Personaje2D")
            << "Personaje2D" << QStringList{"posicion.x = 3", "si esta_en_piso():"}
            << QStringList{"# Personaje2D hereda de CuerpoFisico2D → ObjetoConColision → Nodo2D "
                           "→ ElementoVisible → NodoBase → Objeto.",
                           kPrimerasDos,
                           "# Heredado de Personaje2D:",
                           "#   esta_en_piso() -> VerdaderoFalso — si está parado sobre algo",
                           "# Heredado de Nodo2D:",
                           posicion};
        // A name followed by a dot is still a use: cuerpo_entrando counts here although a call
        // hangs from it. What rules a name out is having the dot in front, as loHeredadoNoCuenta
        // shows.
        QTest::newRow("Area2D")
            << "Area2D" << QStringList{"visible = falso", "cuerpo_entrando.conectar(_entro)"}
            << QStringList{"# Area2D hereda de ObjetoConColision → Nodo2D → ElementoVisible → "
                           "NodoBase → Objeto.",
                           kPrimerasDos,
                           "# Heredado de Area2D:",
                           "#   aviso cuerpo_entrando(cuerpo: Nodo2D) — avisa cuando algo entra "
                           "en la pieza",
                           "# Heredado de ElementoVisible:",
                           "#   visible: VerdaderoFalso — si se ve o está escondida"};
        QTest::newRow("Etiqueta: lo 2D es de Control")
            << "Etiqueta" << QStringList{"texto = \"hola\"", "posicion = Par(1, 2)"}
            << QStringList{"# Etiqueta hereda de Control → ElementoVisible → NodoBase → Objeto.",
                           kPrimerasDos,
                           "# Heredado de Etiqueta:",
                           "#   texto: Texto — lo que dice el cartel",
                           "# Heredado de Control:",
                           posicion};
        // The type has no members of its own, so there is no heading for ElementoFijo2D, and the
        // first one printed is Nodo2D.
        QTest::newRow("ElementoFijo2D")
            << "ElementoFijo2D" << QStringList{"posicion = Par(1, 2)"}
            << QStringList{"# ElementoFijo2D hereda de CuerpoFisico2D → ObjetoConColision → "
                           "Nodo2D → ElementoVisible → NodoBase → Objeto.",
                           kPrimerasDos, "# Heredado de Nodo2D:", posicion};
        QTest::newRow("Nodo2D") << "Nodo2D" << QStringList{"posicion = Par(1, 2)"}
                                << QStringList{"# Nodo2D hereda de ElementoVisible → NodoBase → "
                                               "Objeto.",
                                               kPrimerasDos, "# Heredado de Nodo2D:", posicion};
        // Both names exist in the table, but they belong to Personaje2D and Area2D. Etiqueta does
        // not inherit them, so the answer is completely empty, without even the line with the
        // chain.
        QTest::newRow("lo de otro tipo no cuenta")
            << "Etiqueta" << QStringList{"velocidad = 3", "cuerpo_entrando"} << QStringList{};
        // The name appears three times over two lines and is still reported once: the answer lists
        // members, not uses.
        QTest::newRow("usado dos veces, una línea")
            << "Nodo2D" << QStringList{"posicion = posicion + Par(1, 0)", "posicion.y = 0"}
            << QStringList{"# Nodo2D hereda de ElementoVisible → NodoBase → Objeto.", kPrimerasDos,
                           "# Heredado de Nodo2D:", posicion};
        QTest::newRow("sin nombres heredados")
            << "Personaje2D" << QStringList{"variable vidas = 3", "func _listo():", "\tpass"}
            << QStringList{};
        QTest::newRow("sin líneas") << "Personaje2D" << QStringList{} << QStringList{};
    }
    void loHeredadoPorTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, lineas);
        QFETCH(QStringList, esperado);
        QCOMPARE(loHeredado(tipo, lineas), esperado);
    }

    // Los lugares donde un nombre no es un uso del miembro heredado.
    void loHeredadoNoCuenta_data()
    {
        // Each line holds the letters of "posicion" in a place where they must not count. The type
        // is Nodo2D, which does inherit that name, so an empty answer can only come from how the
        // line is read.
        QTest::addColumn<QString>("linea");
        QTest::newRow("entre comillas dobles") << "imprimir(\"posicion\")";
        QTest::newRow("en un comentario") << "x = 1 # cambia la posicion";
        QTest::newRow("comentario solo") << "# posicion";
        QTest::newRow("de otro objeto") << "otra.posicion = Par(0, 0)";
        // The dollar sign makes this the name of a child node. The part after the dot begins with
        // another inherited name, visible, but it is a longer word and also follows a dot.
        QTest::newRow("nodo hijo") << "$posicion.visible_hijo = 1";
        QTest::newRow("palabra más larga") << "posiciones = []";
        // The word limit has to know accented letters. If only plain ASCII letters counted as part
        // of a word, "posicion" would end right before the é and be taken for a use.
        QTest::newRow("palabra más larga con acento") << "posicioné = 1";
        QTest::newRow("dentro de otra palabra") << "laposicion = 1";
        // Here only double quotes protect a #. The one in single quotes starts a comment, so the
        // use of posicion after it is dropped. sinComentarios differs: it respects both kinds of
        // quotes.
        QTest::newRow("un # dentro de comillas simples corta")
            << "imprimir('#') ; posicion = Par(0, 0)";
    }
    void loHeredadoNoCuenta()
    {
        QFETCH(QString, linea);
        QCOMPARE(loHeredado("Nodo2D", {linea}), QStringList{});
    }

    void loHeredadoTrasUnTextoCerrado()
    {
        // Sacar el texto deja el resto de la línea, que sí cuenta.
        const QStringList resultado = loHeredado("Nodo2D", {"imprimir(\"#\"); escala = Par(2, 2)"});
        // The first two entries are the fixed opening lines, so the heading sits at index 2. Using
        // value() instead of at() makes a short answer fail the comparison with an empty text
        // rather than stop the program.
        QCOMPARE(resultado.value(2), QString("# Heredado de Nodo2D:"));
        QCOMPARE(resultado.value(3), QString("#   escala: Par — su tamaño (1 es el normal)"));
        QCOMPARE(resultado.size(), 4);
    }

    // The map has one entry per line of the original text, and each entry is a line number,
    // counted from 1, in the result. A removed line points to the next line that is kept, or to
    // the last one if nothing follows.
    void sinComentariosConMapa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::addColumn<QList<int>>("mapa");
        QTest::newRow("comentario al final") << "a = 1   # uno"
                                             << "a = 1\n"
                                             << QList<int>{1};
        QTest::newRow("# entre comillas dobles") << "imprimir(\"#1\")"
                                                 << "imprimir(\"#1\")\n"
                                                 << QList<int>{1};
        QTest::newRow("# entre comillas simples") << "imprimir('a#b') # fin"
                                                  << "imprimir('a#b')\n"
                                                  << QList<int>{1};
        // Without the C++ escapes the line is x = "a\"b # c" # d. The escaped quote does not close
        // the text, so the first # stays and only the second one starts a comment.
        QTest::newRow("comilla escapada") << "x = \"a\\\"b # c\" # d"
                                          << "x = \"a\\\"b # c\"\n"
                                          << QList<int>{1};
        QTest::newRow("comilla de la otra clase no cierra") << "x = \"it's # no\" # si"
                                                            << "x = \"it's # no\"\n"
                                                            << QList<int>{1};
        // A quote that never closes keeps the text open until the end of the line, so the # is
        // part of it and nothing is cut.
        QTest::newRow("texto sin cerrar") << "x = \"abc # d"
                                          << "x = \"abc # d\n"
                                          << QList<int>{1};
        QTest::newRow("nueve líneas") << "# arriba\na\n\n\nb\n    # adentro\n\nc\n"
                                      << "a\n\nb\n\nc\n"
                                      << QList<int>{1, 1, 2, 3, 3, 4, 4, 5, 5};
        QTest::newRow("sangría queda") << "si x:\n\tf()  \n"
                                       << "si x:\n\tf()\n"
                                       << QList<int>{1, 2, 2};
        // The result ends in a line break even when there is nothing to keep, and the map still
        // has an entry for the single empty line.
        QTest::newRow("vacío") << ""
                               << "\n"
                               << QList<int>{1};
        QTest::newRow("solo comentarios") << "# uno\n  # dos\n#tres"
                                          << "\n"
                                          << QList<int>{1, 1, 1};
        QTest::newRow("fin de línea de Windows") << "a\r\n# b\r\n\r\nc\r\n"
                                                 << "a\n\nc\n"
                                                 << QList<int>{1, 2, 2, 3, 3};
        QTest::newRow("blanco tras comentario se va") << "a\n# x\n\nb"
                                                      << "a\n\nb\n"
                                                      << QList<int>{1, 2, 2, 3};
        QTest::newRow("línea de blancos es vacía") << "a\n   \n \t\nb"
                                                   << "a\n\nb\n"
                                                   << QList<int>{1, 2, 3, 3};
        QTest::newRow("blancos al final se van") << "a\n\n\n# fin\n\n"
                                                 << "a\n"
                                                 << QList<int>{1, 1, 1, 1, 1, 1};
        // Trimming covers the non-breaking space and the wide ideographic space, not just ASCII
        // blanks and tabs.
        QTest::newRow("espacio de Unicode al final") << QString("a\u00A0\u3000") << "a\n"
                                                     << QList<int>{1};
    }
    void sinComentariosConMapa()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QFETCH(QList<int>, mapa);
        // The list starts with leftover values on purpose: the function must replace the content
        // of the map, not append to it.
        QList<int> obtenido = {99, 98};
        QCOMPARE(sinComentarios(texto, &obtenido), esperado);
        QCOMPARE(obtenido, mapa);
        // The map is optional. Leaving it out must not change the resulting text.
        QCOMPARE(sinComentarios(texto), esperado);
    }
};

// Builds a main without an application object, so the functions tested here must work without an
// event loop.
QTEST_APPLESS_MAIN(PruebaHerencia)
#include "prueba_herencia.moc"
