/*
 * Compares the Cardil script that guionCardil() writes for one piece with text spelled out by
 * hand. Most tests build a one-piece game with Juego, read its script as a list of lines and often
 * cut out a stretch with despuesDe() or with mid() from a known heading. Whole scripts are fixed
 * for the pieces of a new game and for one worked example; the rest look at single blocks,
 * numbering, grouped events, helper functions, escaping and comment removal. Many slices have
 * fixed lengths, so one added line of generated code can move several expectations.
 */
#include "app/biblioteca.h"
#include "app/cardil.h"
#include "app/herencia.h"
#include "app/huecos.h"
#include "app/obra.h"
#include "app/variantes.h"
#include "tests/comun/bloques.h"

#include <QRegularExpression>
#include <QTest>

using namespace tolvo;

namespace {

// Reads the literal as UTF-8, so that accents, «», → and … match the text of the script.
QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

// Puts a newline between the lines and none after the last. The expected scripts therefore end
// with an empty item, which provides the closing newline: {"a", ""} becomes "a" plus one newline.
QString unir(std::initializer_list<const char *> lineas)
{
    QStringList lista;
    for (const char *linea : lineas)
        lista << QString::fromUtf8(linea);
    return lista.join(QLatin1Char('\n'));
}

// Una pieza suelta de un juego de costado con gravedad y una escena.
struct Juego {
    Obra obra;
    // Keeps the pointer that agregar() returned. A copied Juego would hold the same pointer beside
    // a different obra, so the tests use each one in place.
    Pieza *pieza;

    explicit Juego(const char *modelo, const QList<Pila> &guion = {}, TipoDeJuego tipo = DeCostado)
    {
        // The kind is set before the piece is added. It also reaches the constants of the script:
        // GRAVEDAD is 1300.0 in a side-view game and 0.0 in space.
        obra.cambiarTipo(tipo);
        pieza = obra.agregar(QString::fromUtf8(modelo), QPointF(100, 100));
        // Replaces whatever stacks the piece came with, also when the argument is left out. A
        // Juego made without stacks has none.
        pieza->guion = guion;
    }
    // The script is written again on each call from the current state, so a test can change the
    // name, speed, image or resources after construction and before reading it.
    QString guion() const { return guionCardil(obra, *pieza); }
    QStringList lineas() const { return guion().split(QLatin1Char('\n')); }
};

// Las líneas que siguen a una dada hasta la primera "\tpendiente" (el final de
// las funciones de la pieza, que no tiene otra línea así de adentro).
QStringList despuesDe(const QStringList &lineas, const QString &desde)
{
    const int i = lineas.indexOf(desde);
    // A missing heading comes back as one readable line, so the comparison fails with the name of
    // what was looked for and not with a puzzling empty list.
    if (i < 0)
        return {QStringLiteral("(no está: ") + desde + QLatin1Char(')')};
    // The comparison takes the whole line with exactly one tab, so a "pendiente" that closes a
    // nested body, with two tabs or more, does not end the stretch.
    const int fin = lineas.indexOf(QStringLiteral("\tpendiente"), i + 1);
    return lineas.mid(i + 1, fin - i - 1);
}

// Headings that despuesDe() starts from: the first leads to the code of the blocks under
// al_empezar, the second to the body of the function that runs in each frame.
const char *const kTusBloques = "\t# Tus bloques:";
const char *const kCadaCuadro = "funcion _hacer_siempre_con_fisicas(delta: Decimal):";

} // namespace

// Needed so that unBloque can carry the kind of game in a data column. The macro belongs at global
// scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(TipoDeJuego)

class PruebaCardil : public QObject {
    Q_OBJECT
private slots:
    void juegoNuevo_data()
    {
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("guion");
        // The list of inherited members names what the script uses, not all there is:
        // cantidad_colisiones() and obtener_colision() appear because the enemy check at the end
        // calls them. mover_y_deslizar() closes the frame function, after the gravity, the arrows
        // and the jump have set the speed it moves with.
        QTest::newRow("personaje")
            << 0
            << unir({
                   "# El guion de «Personaje», armado con bloques en Tolvo.",
                   "basado_en Personaje2D",
                   "",
                   "# Personaje2D hereda de CuerpoFisico2D → ObjetoConColision → Nodo2D → "
                   "ElementoVisible → NodoBase → Objeto.",
                   "# Lo que trae de cada una ya viene hecho: se usa sin declararlo.",
                   "# Heredado de Personaje2D:",
                   "#   velocidad: Par — hacia dónde y qué tan rápido va (píxeles por segundo)",
                   "#   mover_y_deslizar() — avanza con su velocidad y frena contra lo que choca",
                   "#   esta_en_piso() -> VerdaderoFalso — si está parado sobre algo",
                   "#   cantidad_colisiones() -> Entero — con cuántas cosas chocó recién",
                   "#   obtener_colision(numero: Entero) — uno de esos choques: con qué y dónde",
                   "# Heredado de NodoBase:",
                   "#   agregar_a_grupo(grupo: Texto) — la anota en un grupo para encontrarla",
                   "#   obtener_arbol() — el juego entero, con todas sus piezas",
                   "",
                   "# Cómo es (se cambia en «Cómo es»)",
                   "constante VELOCIDAD: Decimal = 250.0",
                   "constante SALTO: Decimal = -560.0",
                   "constante GRAVEDAD: Decimal = 1300.0",
                   "",
                   "# Al empezar",
                   "funcion _al_iniciar():",
                   "\t# (Esto lo pone Tolvo para que los bloques funcionen.)",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tagregar_a_grupo(\"obra\")",
                   "\tagregar_a_grupo(\"pieza_1\")",
                   "\tagregar_a_grupo(\"personajes\")",
                   "\t# Tus bloques:",
                   "\tpendiente",
                   "",
                   "# Todo el tiempo",
                   "funcion _hacer_siempre_con_fisicas(delta: Decimal):",
                   "\tsi es_falso esta_en_piso():",
                   "\t\tvelocidad.y += GRAVEDAD * delta",
                   "\tvelocidad.x = EntradaDatos.obtener_eje(\"flecha_izquierda\", "
                   "\"flecha_derecha\") * "
                   "VELOCIDAD",
                   "\tsi EntradaDatos.accion_recien_presionada(\"espacio\"):",
                   "\t\tsi esta_en_piso():",
                   "\t\t\tvelocidad.y = SALTO",
                   "\t\t\tSonidos.hacer_sonar(\"salto\")",
                   "\tsi _choque_con_enemigo():",
                   "\t\tSonidos.hacer_sonar(\"golpe\")",
                   "\t\tobtener_arbol().recargar_escena.llamar_diferido()",
                   "\tmover_y_deslizar()",
                   "\tpendiente",
                   "",
                   "# Cuando empieza una escena",
                   "funcion _empieza_escena(que_escena: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
                   "# Cuando llega un aviso",
                   "funcion _recibir_aviso(que_aviso: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
                   "# Lo que necesitan algunos bloques (lo pone Tolvo)",
                   "funcion _choque_con_enemigo() -> VerdaderoFalso:",
                   "\tpor_cada i en rango(cantidad_colisiones()):",
                   "\t\tvariable otro: Objeto = obtener_colision(i).obtener_elemento()",
                   "\t\tsi otro es NodoBase y_ademas otro.esta_en_grupo(\"enemigos\"):",
                   "\t\t\tentregar verdadero",
                   "\tentregar falso",
                   "",
               });
        // A piece without blocks still gets the four basic functions, each with "pendiente" so
        // that none has an empty body. It joins neither the "personajes" group nor calls
        // mover_y_deslizar(), and its list of inherited members shrinks to the one it uses.
        QTest::newRow("plataforma")
            << 1
            << unir({
                   "# El guion de «Plataforma», armado con bloques en Tolvo.",
                   "basado_en ElementoFijo2D",
                   "",
                   "# ElementoFijo2D hereda de CuerpoFisico2D → ObjetoConColision → Nodo2D → "
                   "ElementoVisible → NodoBase → Objeto.",
                   "# Lo que trae de cada una ya viene hecho: se usa sin declararlo.",
                   "# Heredado de NodoBase:",
                   "#   agregar_a_grupo(grupo: Texto) — la anota en un grupo para encontrarla",
                   "",
                   "# Cómo es (se cambia en «Cómo es»)",
                   "constante VELOCIDAD: Decimal = 250.0",
                   "constante SALTO: Decimal = -560.0",
                   "constante GRAVEDAD: Decimal = 1300.0",
                   "",
                   "# Al empezar",
                   "funcion _al_iniciar():",
                   "\t# (Esto lo pone Tolvo para que los bloques funcionen.)",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tagregar_a_grupo(\"obra\")",
                   "\tagregar_a_grupo(\"pieza_2\")",
                   "\t# Tus bloques:",
                   "\tpendiente",
                   "",
                   "# Todo el tiempo",
                   "funcion _hacer_siempre_con_fisicas(delta: Decimal):",
                   "\tpendiente",
                   "",
                   "# Cuando empieza una escena",
                   "funcion _empieza_escena(que_escena: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
                   "# Cuando llega un aviso",
                   "funcion _recibir_aviso(que_aviso: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
               });
        // An area gets one more connection in _al_iniciar, placed before the child's blocks, and
        // the function _al_tocar between the frame function and the scene one. The blocks run
        // inside the group check, so touching something that is not a character neither adds
        // points nor removes the coin.
        QTest::newRow("moneda")
            << 2
            << unir({
                   "# El guion de «Moneda», armado con bloques en Tolvo.",
                   "basado_en Area2D",
                   "",
                   "# Area2D hereda de ObjetoConColision → Nodo2D → ElementoVisible → NodoBase → "
                   "Objeto.",
                   "# Lo que trae de cada una ya viene hecho: se usa sin declararlo.",
                   "# Heredado de Area2D:",
                   "#   aviso cuerpo_entrando(cuerpo: Nodo2D) — avisa cuando algo entra en la "
                   "pieza",
                   "# Heredado de NodoBase:",
                   "#   agregar_a_grupo(grupo: Texto) — la anota en un grupo para encontrarla",
                   "#   eliminar() — la saca del juego",
                   "",
                   "# Cómo es (se cambia en «Cómo es»)",
                   "constante VELOCIDAD: Decimal = 250.0",
                   "constante SALTO: Decimal = -560.0",
                   "constante GRAVEDAD: Decimal = 1300.0",
                   "",
                   "# Al empezar",
                   "funcion _al_iniciar():",
                   "\t# (Esto lo pone Tolvo para que los bloques funcionen.)",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tagregar_a_grupo(\"obra\")",
                   "\tagregar_a_grupo(\"pieza_3\")",
                   "\tcuerpo_entrando.conectar_aviso(_al_tocar)",
                   "\t# Tus bloques:",
                   "\tpendiente",
                   "",
                   "# Todo el tiempo",
                   "funcion _hacer_siempre_con_fisicas(delta: Decimal):",
                   "\tpendiente",
                   "",
                   "# Cuando me toca un personaje",
                   "funcion _al_tocar(cuerpo: Nodo2D):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tsi cuerpo.esta_en_grupo(\"personajes\"):",
                   "\t\tSonidos.hacer_sonar(\"moneda\")",
                   "\t\tMarcador.puntos += 1",
                   "\t\teliminar()",
                   "\t\tpendiente",
                   "",
                   "# Cuando empieza una escena",
                   "funcion _empieza_escena(que_escena: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
                   "# Cuando llega un aviso",
                   "funcion _recibir_aviso(que_aviso: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
               });
        QTest::newRow("puntos")
            << 3
            << unir({
                   "# El guion de «Puntos», armado con bloques en Tolvo.",
                   "basado_en Etiqueta",
                   "",
                   "# Etiqueta hereda de Control → ElementoVisible → NodoBase → Objeto.",
                   "# Lo que trae de cada una ya viene hecho: se usa sin declararlo.",
                   "# Heredado de Etiqueta:",
                   "#   texto: Texto — lo que dice el cartel",
                   "# Heredado de NodoBase:",
                   "#   agregar_a_grupo(grupo: Texto) — la anota en un grupo para encontrarla",
                   "",
                   "# Cómo es (se cambia en «Cómo es»)",
                   "constante VELOCIDAD: Decimal = 250.0",
                   "constante SALTO: Decimal = -560.0",
                   "constante GRAVEDAD: Decimal = 1300.0",
                   "",
                   "# Al empezar",
                   "funcion _al_iniciar():",
                   "\t# (Esto lo pone Tolvo para que los bloques funcionen.)",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tagregar_a_grupo(\"obra\")",
                   "\tagregar_a_grupo(\"pieza_4\")",
                   "\t# Tus bloques:",
                   "\tpendiente",
                   "",
                   "# Todo el tiempo",
                   "funcion _hacer_siempre_con_fisicas(delta: Decimal):",
                   "\ttexto = \"Puntos\" + \": \" + a_texto(a_entero(Marcador.puntos))",
                   "\tpendiente",
                   "",
                   "# Cuando empieza una escena",
                   "funcion _empieza_escena(que_escena: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
                   "# Cuando llega un aviso",
                   "funcion _recibir_aviso(que_aviso: Texto):",
                   "\tvariable delta: Decimal = 1.0 / 60.0",
                   "\tpendiente",
                   "",
               });
    }
    void juegoNuevo()
    {
        QFETCH(int, indice);
        QFETCH(QString, guion);
        // The index of a row is a position in the list of pieces of a new game, so changing their
        // order breaks the rows even if no script changes.
        const Obra obra = Obra::nueva();
        const QString armado = guionCardil(obra, obra.piezas.at(indice));
        QCOMPARE(armado, guion);
        // Asking twice must give the same text, so block and clock numbers have to start again in
        // each call.
        QCOMPARE(guionCardil(obra, obra.piezas.at(indice)), armado);
    }

    void ejemploDelGato()
    {
        // The key stack has no function of its own: its check joins the frame function, here after
        // the walking and gravity steps and before mover_y_deslizar(), so a jump already counts in
        // the move of that frame.
        Juego j("personaje",
                {pila({bloque("al_empezar"), bloque("decir", {u("¡Hola!")})}),
                 pila({bloque("todo_el_tiempo"), bloque("caminar_flechas"), bloque("gravedad")}),
                 pila({bloque("al_apretar", {"espacio"}), bloque("saltar")})});
        j.pieza->nombre = QStringLiteral("Gato");
        // The expected text below contains 64.0 as the last argument of Globos.decir, and it comes
        // from this height. If the default size changes, this line fails first and points to the
        // cause.
        QCOMPARE(j.pieza->tamano.height(), 64.0);
        // Compared with the character of a new game, the inherited list lacks
        // cantidad_colisiones() and obtener_colision(), since no block here looks for enemies and
        // the helper that uses them is not written.
        const QString esperado = unir({
            "# El guion de «Gato», armado con bloques en Tolvo.",
            "basado_en Personaje2D",
            "",
            "# Personaje2D hereda de CuerpoFisico2D → ObjetoConColision → Nodo2D → "
            "ElementoVisible → NodoBase → Objeto.",
            "# Lo que trae de cada una ya viene hecho: se usa sin declararlo.",
            "# Heredado de Personaje2D:",
            "#   velocidad: Par — hacia dónde y qué tan rápido va (píxeles por segundo)",
            "#   mover_y_deslizar() — avanza con su velocidad y frena contra lo que choca",
            "#   esta_en_piso() -> VerdaderoFalso — si está parado sobre algo",
            "# Heredado de NodoBase:",
            "#   agregar_a_grupo(grupo: Texto) — la anota en un grupo para encontrarla",
            "",
            "# Cómo es (se cambia en «Cómo es»)",
            "constante VELOCIDAD: Decimal = 250.0",
            "constante SALTO: Decimal = -560.0",
            "constante GRAVEDAD: Decimal = 1300.0",
            "",
            "# Al empezar",
            "funcion _al_iniciar():",
            "\t# (Esto lo pone Tolvo para que los bloques funcionen.)",
            "\tvariable delta: Decimal = 1.0 / 60.0",
            "\tagregar_a_grupo(\"obra\")",
            "\tagregar_a_grupo(\"pieza_1\")",
            "\tagregar_a_grupo(\"personajes\")",
            "\t# Tus bloques:",
            "\tGlobos.decir(este_nodo, \"¡Hola!\", 64.0)",
            "\tescribir_mensajes(\"Gato\" + \": \" + \"¡Hola!\")",
            "\tpendiente",
            "",
            "# Todo el tiempo",
            "funcion _hacer_siempre_con_fisicas(delta: Decimal):",
            "\tvelocidad.x = EntradaDatos.obtener_eje(\"flecha_izquierda\", \"flecha_derecha\") * "
            "VELOCIDAD",
            "\tsi es_falso esta_en_piso():",
            "\t\tvelocidad.y += GRAVEDAD * delta",
            "\tsi EntradaDatos.accion_recien_presionada(\"espacio\"):",
            "\t\tsi esta_en_piso():",
            "\t\t\tvelocidad.y = SALTO",
            "\t\tpendiente",
            "\tmover_y_deslizar()",
            "\tpendiente",
            "",
            "# Cuando empieza una escena",
            "funcion _empieza_escena(que_escena: Texto):",
            "\tvariable delta: Decimal = 1.0 / 60.0",
            "\tpendiente",
            "",
            "# Cuando llega un aviso",
            "funcion _recibir_aviso(que_aviso: Texto):",
            "\tvariable delta: Decimal = 1.0 / 60.0",
            "\tpendiente",
            "",
        });
        QCOMPARE(j.guion(), esperado);
        // "# Cómo es" cae en la línea 5 + k, con k = 8 líneas de lo heredado.
        QCOMPARE(j.lineas().indexOf(u("# Cómo es (se cambia en «Cómo es»)")) + 1, 13);
    }

    // Un bloque solo, debajo de «Al empezar» o de «Todo el tiempo».
    void unBloque_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<TipoDeJuego>("tipo");
        QTest::addColumn<bool>("siempre");
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("valores");
        QTest::addColumn<QStringList>("lineas");

        // The three last arguments have defaults because most rows are side-view, hang from
        // al_empezar and have no image. The expected lines leave out what belongs to the frame and
        // not to the block.
        auto fila = [](const char *nombre, const char *modelo, const char *id,
                       const QStringList &valores, const QStringList &lineas,
                       TipoDeJuego tipo = DeCostado, bool siempre = false, bool conImagen = false) {
            // The values go in the order of the columns, which is not the order of the parameters.
            // The two flags are neighbours of the same type, so swapping them would still run and
            // would test something else.
            QTest::newRow(nombre) << u(modelo) << tipo << siempre << conImagen << u(id) << valores
                                  << lineas;
        };
        // Formas de los valores en el código.
        fila("mover", "personaje", "mover", {"10", "derecha"}, {"\tposicion += Par(1, 0) * 10"});
        // A decimal comma is accepted and becomes a point in the code. "arriba" is negative in y
        // because positions grow downwards.
        fila("mover coma", "personaje", "mover", {"3,5", "arriba"},
             {"\tposicion += Par(0, -1) * 3.5"});
        // An unreadable number becomes 0, while a missing one takes the block's default, which for
        // mover is 10. A direction that is not an exact option falls back to "derecha": the
        // capital is enough to miss.
        fila("mover raro", "personaje", "mover", {"diez", "Arriba"},
             {"\tposicion += Par(1, 0) * 0"});
        // Both values are absent, so the defaults 480 and 270 are written.
        fila("ir_a sin valores", "personaje", "ir_a", {}, {"\tposicion = Par(480, 270)"});
        // Defaults are filled in slot by slot: the first value is read, exponent included, as
        // 1000, and the second stays at 270.
        fila("ir_a con uno", "personaje", "ir_a", {"1e3"}, {"\tposicion = Par(1000, 270)"});
        // One slot can appear more than once in a template, and the same value goes into both
        // places.
        fila("tamaño dos veces", "moneda", "tamano", {"150"},
             {"\tescala = Par(150 / 100.0, 150 / 100.0)"});
        // "inf", and "nan" in the next row, are texts that a number parser may accept. Neither may
        // reach the script as a number, so they end as 0 like any unreadable value.
        fila("girar inf", "moneda", "girar", {"inf"}, {"\trotacion += 0"});
        fila("girar nan", "moneda", "girar", {"nan"}, {"\trotacion += 0"});
        fila("color", "personaje", "color", {"#C62828"}, {"\t$Aspecto.color = Color(\"#c62828\")"});
        // A name that is no colour becomes the grey #888888. A known one, such as "navy" in the
        // next row, is turned into its hexadecimal form, so the script carries the same notation
        // in all three rows.
        fila("color que no es", "personaje", "color", {"rojo"},
             {"\t$Aspecto.color = Color(\"#888888\")"});
        fila("color svg", "personaje", "color", {"navy"},
             {"\t$Aspecto.color = Color(\"#000080\")"});
        // One block can give several lines. The first draws the balloon, with the height of the
        // piece as its last argument; the second writes the same words to the messages, preceded
        // by the name of the piece.
        fila("decir", "personaje", "decir", {u("¡Hola!")},
             {u("\tGlobos.decir(este_nodo, \"¡Hola!\", 64.0)"),
              u("\tescribir_mensajes(\"Personaje\" + \": \" + \"¡Hola!\")")});
        // The text must stay inside one string on one line. The quote and the backslash are
        // escaped and the line break becomes a blank, so the seven characters a"b\c, break, d
        // cannot close the string early or start a new line of code.
        fila("decir con comillas", "moneda", "decir", {"a\"b\\c\nd"},
             {"\tGlobos.decir(este_nodo, \"a\\\"b\\\\c d\", 28.0)",
              "\tescribir_mensajes(\"Moneda\" + \": \" + \"a\\\"b\\\\c d\")"});
        fila("pensar", "moneda", "pensar", {}, {u("\tGlobos.pensar(este_nodo, \"Mmm…\", 28.0)")});
        // Lo que escribe el chico llega tal cual, aunque parezca una marca.
        fila("marcas escritas", "moneda", "decir", {"{nombre} {n} {etiqueta0} {1} {alto} {0}"},
             {"\tGlobos.decir(este_nodo, \"{nombre} {n} {etiqueta0} {1} {alto} {0}\", 28.0)",
              "\tescribir_mensajes(\"Moneda\" + \": \" + \"{nombre} {n} {etiqueta0} {1} {alto} "
              "{0}\")"});
        // A text equal to the body mark is still plain text: filling the template must not look
        // for marks in what it has just inserted.
        fila("aviso con marca", "moneda", "avisar", {"{cuerpo}"},
             {"\tobtener_arbol().llamar_a_grupo(\"obra\", \"_recibir_aviso\", \"{cuerpo}\")"});
        fila("cambiar texto", "cartel", "cambiar_texto", {"{nombre}"}, {"\ttexto = \"{nombre}\""});
        fila("sonar", "moneda", "sonar", {"explosion"}, {"\tSonidos.hacer_sonar(\"explosion\")"});
        // The script names an own sound by its file without the extension, not by its resource
        // name: "pum" is stored as pum_2.mp3 and gives "pum_2".
        fila("sonar propio", "moneda", "sonar", {"pum"}, {"\tSonidos.hacer_sonar(\"pum_2\")"});
        // A name that is neither built in nor among the resources falls back to the sound
        // "moneda", so the call still gets a name it can use.
        fila("sonar nada", "moneda", "sonar", {"nada"}, {"\tSonidos.hacer_sonar(\"moneda\")"});
        // "pum" exists but as a sound, so it does not serve as music and the default tune is
        // written.
        fila("música que es sonido", "moneda", "musica", {"pum"},
             {"\tSonidos.reproducir_musica(\"alegre\")"});
        // Only the last extension is cut: tema.v2.ogg gives "tema.v2", not "tema".
        fila("música propia", "moneda", "musica", {"tema"},
             {"\tSonidos.reproducir_musica(\"tema.v2\")"});
        fila("música una vez", "moneda", "musica_una_vez", {},
             {"\tSonidos.reproducir_musica(\"misterio\", falso)"});
        // A scene that is not in the game is replaced by the first one, which agrees with what the
        // warning in avisoEscena() tells the user.
        fila("escena que no está", "moneda", "ir_escena", {"escena_9"},
             {"\tEscenas.ir_a(\"escena_1\")"});
        // Images keep their extension in the script, unlike sounds and music.
        fila("disfraz", "personaje", "cambiar_disfraz", {"gato"},
             {"\t$Aspecto.poner_imagen(\"gato.png\")"}, DeCostado, false, true);
        // Here a missing name has no replacement: an empty string is written, so no other image is
        // shown in its place by mistake.
        fila("disfraz que no está", "personaje", "cambiar_disfraz", {"nada"},
             {"\t$Aspecto.poner_imagen(\"\")"});
        fila("sumar", "moneda", "sumar", {"2", "vidas"}, {"\tMarcador.vidas += 2"});
        // "vida" is not one of the variables, since they are compared whole, so the default
        // "puntos" is used.
        fila("restar raro", "moneda", "restar", {"1", "vida"}, {"\tMarcador.puntos -= 1"});
        fila("poner", "moneda", "poner", {"nivel", "3"}, {"\tMarcador.nivel = 3"});
        // The command takes a single text, so direction and speed are joined with a comma: "atras"
        // and 50 travel as "atras,50".
        fila("robot", "moneda", "robot_mover", {"atras", "50"},
             {"\tSensores.mandar(\"mover\", \"atras,\" + a_texto(a_entero(50)))"});
        // The option is stored without an accent, so "atrás" does not match and becomes
        // "adelante"; the unreadable speed becomes 0.
        fila("robot raro", "moneda", "robot_mover", {u("atrás"), "x"},
             {"\tSensores.mandar(\"mover\", \"adelante,\" + a_texto(a_entero(0)))"});
        // The key shown with a blank turns into an action name with an underscore. A block with a
        // body always needs something inside, so an empty body gets "pendiente" one level deeper.
        fila("si tecla", "moneda", "si_tecla", {"flecha arriba"},
             {"\tsi EntradaDatos.accion_recien_presionada(\"flecha_arriba\"):", "\t\tpendiente"});
        fila("si apretada rara", "moneda", "si_apretada", {"tab"},
             {"\tsi EntradaDatos.accion_presionada(\"espacio\"):", "\t\tpendiente"});
        fila("si sensor", "moneda", "si_sensor", {"humedad", ">=", "55"},
             {"\tsi Sensores.medida(\"humedad\") >= 55:", "\t\tpendiente"});
        // "boton" is not a measure this block accepts and "!=" is not one of its comparisons; each
        // falls back on its own to "luz" and ">=", while the valid number stays.
        fila("si sensor botón", "moneda", "si_sensor", {"boton", "!=", "1"},
             {"\tsi Sensores.medida(\"luz\") >= 1:", "\t\tpendiente"});
        fila("si variable", "moneda", "si_variable", {},
             {"\tsi Marcador.puntos >= 10:", "\t\tpendiente"});
        // The label and the id part ways here: the text shows "La luz" and the code asks for
        // "luz". The mostrar_variable row does the same with "Vidas" and the variable vidas.
        fila("mostrar sensor", "cartel", "mostrar_sensor", {"luz"},
             {"\ttexto = \"La luz\" + \": \" + a_texto(a_entero(Sensores.medida(\"luz\")))"});
        fila("mostrar variable", "marcador", "mostrar_variable", {"vidas"},
             {"\ttexto = \"Vidas\" + \": \" + a_texto(a_entero(Marcador.vidas))"});
        // Tipos de juego.
        fila("caminar de costado", "personaje", "caminar_flechas", {"vertical"},
             {"\tvelocidad.x = EntradaDatos.obtener_eje(\"flecha_izquierda\", \"flecha_derecha\") "
              "* VELOCIDAD"});
        // Seen from above, "vertical" really leaves only the vertical axis. In the side-view row
        // before it the same value still moves left and right, because there the vertical speed
        // belongs to gravity and jumps.
        fila("caminar desde arriba", "personaje", "caminar_flechas", {"vertical"},
             {"\tvelocidad = Par(0, EntradaDatos.obtener_eje(\"flecha_arriba\", \"flecha_abajo\")) "
              "* VELOCIDAD"},
             DesdeArriba);
        // Without a value both axes are used. Two arrows at once give Par(1, 1), about 1.41 long,
        // and limitar_longitud(1.0) cuts it so that the diagonal is no faster than a straight
        // line.
        fila("caminar sin valor", "enemigo", "caminar_flechas", {},
             {"\tvelocidad = Par(EntradaDatos.obtener_eje(\"flecha_izquierda\", "
              "\"flecha_derecha\"), EntradaDatos.obtener_eje(\"flecha_arriba\", "
              "\"flecha_abajo\")).limitar_longitud(1.0) * VELOCIDAD"},
             DesdeArriba);
        // In space the speed is not replaced but drawn towards the target by at most 500 * delta.
        // With delta at one sixtieth that is about 8.3 per frame, so the piece gathers speed and
        // drifts on when the key is released.
        fila("caminar en el espacio", "personaje", "caminar_flechas", {"horizontal"},
             {"\tvelocidad = velocidad.mover_hacia(Par(EntradaDatos.obtener_eje("
              "\"flecha_izquierda\", \"flecha_derecha\"), 0) * VELOCIDAD, 500 * delta)"},
             EnElEspacio);
        // A character receives a speed and is moved by mover_y_deslizar(). A piece without that
        // step, such as the coin of the next row, changes its own position, and then VELOCIDAD has
        // to be multiplied by delta.
        fila("solo personaje", "personaje", "solo", {"arriba"},
             {"\tvelocidad = Par(0, -1) * VELOCIDAD"});
        fila("solo moneda", "moneda", "solo", {}, {"\tposicion += Par(0, 1) * VELOCIDAD * delta"});
        // The local variable carries the number of the block, 0 here, so that two such blocks in
        // one function do not declare the same name. Normalising the distance keeps the speed
        // constant, near or far.
        fila("seguir personaje", "personaje", "seguir", {"pieza_1"},
             {"\tvariable objetivo0: Nodo2D = _pieza(\"pieza_1\")", "\tsi objetivo0 != nulo:",
              "\t\tvelocidad = (objetivo0.posicion_global - posicion_global).normalizado() * "
              "VELOCIDAD"});
        // An id that is not in the game becomes an empty group name. The check against nulo is
        // what keeps the following line from running without a target.
        fila("seguir a nadie", "moneda", "seguir", {"pieza_9"},
             {"\tvariable objetivo0: Nodo2D = _pieza(\"\")", "\tsi objetivo0 != nulo:",
              "\t\tposicion_global = posicion_global.mover_hacia(objetivo0.posicion_global, "
              "VELOCIDAD * delta)"});
        // Piezas que se ven con una imagen.
        fila("color con imagen", "personaje", "color", {"#2F9E44"},
             {"\t$Aspecto.pintar(Color(\"#2f9e44\"))"}, DeCostado, false, true);
        // No image is set, but unBloque() adds a siguiente_disfraz block for this model, and that
        // alone makes the colour go through pintar() instead of replacing the colour of $Aspecto.
        fila("color por el disfraz", "telon", "color", {"#2F9E44"},
             {"\t$Aspecto.pintar(Color(\"#2f9e44\"))", "\t$Aspecto.siguiente_imagen()"});
        // Lo que cambia en la función de cada cuadro, donde no se puede esperar.
        fila("esperar", "moneda", "esperar", {"0,5"},
             {"\tesperar obtener_arbol().crear_temporizador(mayor_de(0.0, 0.5)).tiempo_terminado"});
        // The frame function may not wait, so the block disappears without leaving a line or a
        // "pendiente".
        fila("esperar en cada cuadro", "moneda", "esperar", {"1"}, {}, DeCostado, true);
        fila("sonar y esperar", "moneda", "sonar_esperar", {},
             {"\tesperar Sonidos.hacer_sonar(\"campana\")"});
        // A block that does something besides waiting keeps its action and loses just the wait.
        fila("sonar sin esperar", "moneda", "sonar_esperar", {},
             {"\tSonidos.hacer_sonar(\"campana\")"}, DeCostado, true);
        // The message is written before the wait; after it, the words would appear two seconds
        // late, when the balloon is already gone.
        fila("decir un rato", "moneda", "decir_segundos", {"Hola", "2"},
             {"\tescribir_mensajes(\"Moneda\" + \": \" + \"Hola\")",
              "\tesperar Globos.decir_un_rato(este_nodo, \"Hola\", 2, 28.0)"});
        fila("decir un rato sin esperar", "moneda", "decir_segundos", {"Hola", "2"},
             {"\tescribir_mensajes(\"Moneda\" + \": \" + \"Hola\")",
              "\tGlobos.decir_un_rato(este_nodo, \"Hola\", 2, 28.0)"},
             DeCostado, true);
        // Lo que no se arma.
        fila("saltar en un enemigo", "enemigo", "saltar", {}, {});
        // The model of the piece decides whether a block is written at all: this one is for pieces
        // that show text, and a character has none.
        fila("texto en un personaje", "personaje", "cambiar_texto", {}, {});
        fila("desconocido", "personaje", "volar", {"1"}, {});
        // An event that is not at the head of the stack gives no code of its own.
        fila("evento suelto", "personaje", "al_clic", {}, {});
    }
    // Puts the block of the row under its event in a one-piece game and compares the lines from
    // the matching heading onwards. The extra steps in between give the piece what some rows
    // depend on: resources, an image and a costume block.
    void unBloque()
    {
        QFETCH(QString, modelo);
        QFETCH(TipoDeJuego, tipo);
        QFETCH(bool, siempre);
        QFETCH(bool, conImagen);
        QFETCH(QString, id);
        QFETCH(QStringList, valores);
        QFETCH(QStringList, lineas);

        // The tested block is built directly with the values of the row. No defaults are filled in
        // here, so rows with missing values show how the script writer completes them.
        QList<Bloque> bloques = {bloque(siempre ? "todo_el_tiempo" : "al_empezar"),
                                 Bloque{id, valores, {}}};
        if (modelo == QLatin1String("telon"))
            bloques << bloque("siguiente_disfraz");
        Juego j(modelo.toUtf8().constData(), {pila(bloques)}, tipo);
        // Each resource name here has a stored file behind it, two of which have a different stem,
        // so rows can tell whether the script took the name or the file.
        j.obra.recursos << Recurso{"pum", Sonido, "pum_2.mp3"}
                        << Recurso{"tema", Musica, "tema.v2.ogg"}
                        << Recurso{"gato", Imagen, "gato.png"};
        if (conImagen)
            j.pieza->imagen = QStringLiteral("gato");
        QStringList esperadas = lineas;
        // For a character the frame function ends with this call whether or not the block gives
        // code, so it is added here and not repeated in the rows.
        if (siempre && modelo == QLatin1String("personaje"))
            esperadas << QStringLiteral("\tmover_y_deslizar()");
        QCOMPARE(despuesDe(j.lineas(), u(siempre ? kCadaCuadro : kTusBloques)), esperadas);
    }

    void anidadosYNumeros()
    {
        // Cinco bloques antes dan el contexto del ejemplo: decir toma el 5.
        const QList<Bloque> antes(5, bloque("mostrar"));
        // Numbers are given in reading order, bodies included, and events take none: the five
        // mostrar have 0 to 4, decir 5, repetir 6 and the nested saltar 7. Numbering does not
        // start again in the next stack.
        Juego j("personaje", {pila(QList<Bloque>{bloque("al_empezar")} + antes +
                                   QList<Bloque>{bloque("decir", {u("¡Hola!")}),
                                                 bloque("repetir", {"3"}, {bloque("saltar")})}),
                              pila({bloque("todo_el_tiempo"),
                                    bloque("repetir", {"2"}, {bloque("repetir", {}, {})})})});
        j.pieza->nombre = QStringLiteral("Gato");
        // The first five lines come from the five mostrar and are skipped. The jump inside the
        // loop keeps its own two-line shape, with both lines one level deeper.
        QCOMPARE(despuesDe(j.lineas(), u(kTusBloques)).mid(5),
                 QStringList({u("\tGlobos.decir(este_nodo, \"¡Hola!\", 64.0)"),
                              u("\tescribir_mensajes(\"Gato\" + \": \" + \"¡Hola!\")"),
                              "\tpor_cada _vuelta6 en rango(a_entero(3)):",
                              "\t\tsi esta_en_piso():", "\t\t\tvelocidad.y = SALTO"}));
        // El contador sigue en cada cuadro: 8 y 9.
        QCOMPARE(despuesDe(j.lineas(), u(kCadaCuadro)),
                 QStringList({"\tpor_cada _vuelta8 en rango(a_entero(2)):",
                              "\t\tpor_cada _vuelta9 en rango(a_entero(3)):", "\t\t\tpendiente",
                              "\tmover_y_deslizar()"}));

        // Un bloque desconocido se va con lo que tiene adentro y no toma número.
        Juego k("moneda",
                {pila({bloque("al_empezar"), bloque("volar", {}, {bloque("repetir")}),
                       bloque("repetir", {"1"}, {bloque("repetir", {"1"}, {bloque("mostrar")})}),
                       bloque("repetir", {"1"})})});
        // The inner repetir of "volar" is lost with it, so the first loop gets 0. Its nested loop
        // is 1 and mostrar is 2; mostrar does not show its number in the code but uses it up,
        // which is why the last loop is 3.
        QCOMPARE(despuesDe(k.lineas(), u(kTusBloques)),
                 QStringList(
                     {"\tpor_cada _vuelta0 en rango(a_entero(1)):",
                      "\t\tpor_cada _vuelta1 en rango(a_entero(1)):", "\t\t\tvisible = verdadero",
                      "\tpor_cada _vuelta3 en rango(a_entero(1)):", "\t\tpendiente"}));

        // Un evento más abajo en la pila se salta; lo que sigue queda en el primero.
        Juego m("moneda", {pila({bloque("al_empezar"), bloque("mover"), bloque("al_clic"),
                                 bloque("girar")})});
        // Both blocks around the misplaced event land in the same function, with their defaults 10
        // and 15.
        QCOMPARE(despuesDe(m.lineas(), u(kTusBloques)),
                 QStringList({"\tposicion += Par(1, 0) * 10", "\trotacion += 15"}));
        // Searching the whole script makes sure the skipped event left neither a function nor a
        // connection.
        QVERIFY(!m.guion().contains(QStringLiteral("_al_hacer_clic")));
    }

    void sobreElPiso()
    {
        // The jump normally checks the floor by itself. Inside si_piso that check is already done
        // and can be left out, until a wait comes between: time passes and the piece may no longer
        // be standing.
        Juego j(
            "personaje",
            {pila({bloque("al_empezar"),
                   bloque("si_piso", {}, {bloque("saltar"), bloque("esperar"), bloque("saltar")}),
                   bloque("saltar")})});
        // The four blocks show the three cases in order: first jump bare, second jump checked
        // again after the wait, and third jump checked because it is outside the body of si_piso.
        QCOMPARE(despuesDe(j.lineas(), u(kTusBloques)),
                 QStringList({"\tsi esta_en_piso():", "\t\tvelocidad.y = SALTO",
                              "\t\tesperar obtener_arbol().crear_temporizador(mayor_de(0.0, "
                              "1)).tiempo_terminado",
                              "\t\tsi esta_en_piso():", "\t\t\tvelocidad.y = SALTO",
                              "\tsi esta_en_piso():", "\t\tvelocidad.y = SALTO"}));
        // En cada cuadro la espera no está y no corta el piso.
        Juego k("personaje",
                {pila({bloque("todo_el_tiempo"),
                       bloque("si_piso", {}, {bloque("esperar"), bloque("saltar")})})});
        QCOMPARE(despuesDe(k.lineas(), u(kCadaCuadro)),
                 QStringList(
                     {"\tsi esta_en_piso():", "\t\tvelocidad.y = SALTO", "\tmover_y_deslizar()"}));
    }

    void teclasAgrupadas()
    {
        // Stacks with the same key share one check, in the place of the first of them. What counts
        // as the same is the stored value, not the action it ends up as.
        Juego j("personaje",
                {pila({bloque("al_apretar", {"espacio"}), bloque("mostrar")}),
                 pila({bloque("al_apretar", {"intro"}), bloque("esconder")}),
                 pila({bloque("al_apretar", {"espacio"}), bloque("esperar"), bloque("girar")}),
                 pila({bloque("al_apretar", {"flecha derecha"})}),
                 pila({bloque("al_apretar", {"flecha_derecha"})}), pila({bloque("al_apretar")})});
        // The first and third stacks merge under "espacio", and the wait vanishes because this is
        // the frame function. "flecha derecha" and "flecha_derecha" give the same action yet stay
        // apart, and so does the last stack, whose missing key becomes "espacio" only when it is
        // written.
        QCOMPARE(
            despuesDe(j.lineas(), u(kCadaCuadro)),
            QStringList(
                {"\tsi EntradaDatos.accion_recien_presionada(\"espacio\"):",
                 "\t\tvisible = verdadero", "\t\trotacion += 15", "\t\tpendiente",
                 "\tsi EntradaDatos.accion_recien_presionada(\"intro\"):", "\t\tvisible = falso",
                 "\t\tpendiente",
                 "\tsi EntradaDatos.accion_recien_presionada(\"flecha_derecha\"):", "\t\tpendiente",
                 "\tsi EntradaDatos.accion_recien_presionada(\"flecha_derecha\"):", "\t\tpendiente",
                 "\tsi EntradaDatos.accion_recien_presionada(\"espacio\"):", "\t\tpendiente",
                 "\tmover_y_deslizar()"}));
    }

    void relojes()
    {
        // The first and third stacks have the same interval and share a clock, so three stacks
        // give two clocks and two functions.
        Juego j("moneda",
                {pila({bloque("cada", {"0,5"}), bloque("mostrar")}), pila({bloque("cada", {"2"})}),
                 pila({bloque("cada", {"0,5"}), bloque("esconder")})});
        const QStringList l = j.lineas();
        const int i = l.indexOf(u(kTusBloques));
        // Five lines per clock, two clocks: the ten lines just before the heading of the blocks.
        // mayor_de(0.1, ...) sets a lower limit, so an interval of 0 does not leave a clock firing
        // without pause.
        QCOMPARE(l.mid(i - 10, 10),
                 QStringList({"\tvariable reloj0: Temporizador = Temporizador.crear()",
                              "\treloj0.tiempo_espera = mayor_de(0.1, 0.5)",
                              "\treloj0.inicio_automatico = verdadero", "\tagregar_hijo(reloj0)",
                              "\treloj0.tiempo_terminado.conectar_aviso(_cada0)",
                              "\tvariable reloj1: Temporizador = Temporizador.crear()",
                              "\treloj1.tiempo_espera = mayor_de(0.1, 2)",
                              "\treloj1.inicio_automatico = verdadero", "\tagregar_hijo(reloj1)",
                              "\treloj1.tiempo_terminado.conectar_aviso(_cada1)"}));
        const int c = l.indexOf(QStringLiteral("# Cada 0,5 segundos"));
        QVERIFY(c > 0);
        // The heading shows the interval as it was typed, with its comma, while the code has 0.5.
        // The bodies of the merged stacks follow each other in order, and the clock functions come
        // before the scene one.
        QCOMPARE(l.mid(c, 13),
                 QStringList({"# Cada 0,5 segundos", "funcion _cada0():",
                              "\tvariable delta: Decimal = 1.0 / 60.0", "\tvisible = verdadero",
                              "\tvisible = falso", "\tpendiente", "", "# Cada 2 segundos",
                              "funcion _cada1():", "\tvariable delta: Decimal = 1.0 / 60.0",
                              "\tpendiente", "", "# Cuando empieza una escena"}));
    }

    void sensores()
    {
        // Two stacks have the same sensor, comparison and number and share sensor 0; changing 30
        // to 31 is enough for a separate one. The stack with ir_y_venir brings the extra variable
        // that is declared next to the constants.
        Juego j("enemigo", {pila({bloque("al_sensor", {"luz", "<", "30"}), bloque("mostrar")}),
                            pila({bloque("todo_el_tiempo"), bloque("ir_y_venir")}),
                            pila({bloque("al_sensor", {"luz", "<", "31"}), bloque("esconder")}),
                            pila({bloque("al_sensor", {"luz", "<", "30"}), bloque("girar")}),
                            pila({bloque("al_sensor", {"boton"})})});
        const QStringList l = j.lineas();
        const int c = l.indexOf(u("# Cómo es (se cambia en «Cómo es»)"));
        // After the three constants come the declarations that blocks ask for and then one memory
        // variable per sensor condition. These live outside the functions because they must keep
        // their value from one frame to the next.
        QCOMPARE(l.mid(c + 1, 8),
                 QStringList(
                     {"constante VELOCIDAD: Decimal = 120.0", "constante SALTO: Decimal = -560.0",
                      "constante GRAVEDAD: Decimal = 1300.0", "variable sentido: Entero = -1",
                      "variable antes_sensor0: VerdaderoFalso = falso",
                      "variable antes_sensor1: VerdaderoFalso = falso",
                      "variable antes_sensor2: VerdaderoFalso = falso", ""}));
        // Con d = 1 y s = 3, «Al empezar» está en C + 5 + d + s.
        QCOMPARE(l.indexOf(QStringLiteral("# Al empezar")), c + 5 + 1 + 3);
        // The function is called when the condition becomes true, not while it lasts. With light
        // readings 40, 29, 28, 31, 25, sensor 0 fires at 29 and at 25. The last assignment has to
        // come after the check, or the change could not be seen. Without data nothing is compared,
        // so the memory stays as it was.
        QCOMPARE(
            despuesDe(l, u(kCadaCuadro)),
            QStringList(
                {"\tsi Sensores.hay_datos():",
                 "\t\tvariable ahora_sensor0: VerdaderoFalso = "
                 "Sensores.medida(\"luz\") < 30",
                 "\t\tsi ahora_sensor0 y_ademas es_falso antes_sensor0:", "\t\t\t_cuando_sensor0()",
                 "\t\tantes_sensor0 = ahora_sensor0", "\tsi Sensores.hay_datos():",
                 "\t\tvariable ahora_sensor1: VerdaderoFalso = "
                 "Sensores.medida(\"luz\") < 31",
                 "\t\tsi ahora_sensor1 y_ademas es_falso antes_sensor1:", "\t\t\t_cuando_sensor1()",
                 "\t\tantes_sensor1 = ahora_sensor1", "\tsi Sensores.hay_datos():",
                 "\t\tvariable ahora_sensor2: VerdaderoFalso = "
                 "Sensores.medida(\"luz\") >= 0",
                 "\t\tsi ahora_sensor2 y_ademas es_falso antes_sensor2:", "\t\t\t_cuando_sensor2()",
                 "\t\tantes_sensor2 = ahora_sensor2", "\tvelocidad.x = sentido * VELOCIDAD",
                 "\tsi esta_en_pared():", "\t\tsentido = -sentido", "\tmover_y_deslizar()"}));
        // The heading words the condition for the reader: "luz" gives "la luz" and "<" gives "es
        // menos que".
        const int f = l.indexOf(QStringLiteral("# Cuando la luz es menos que 30"));
        QVERIFY(f > 0);
        // The last stack has one stored value. Its heading shows that raw "boton" followed by two
        // blanks, where the comparison and the number are missing, while its check in the frame
        // function reads "luz" >= 0: missing event values are not filled with the "<" and 30 of a
        // new block.
        QCOMPARE(
            l.mid(f, 16),
            QStringList({"# Cuando la luz es menos que 30", "funcion _cuando_sensor0():",
                         "\tvariable delta: Decimal = 1.0 / 60.0", "\tvisible = verdadero",
                         "\trotacion += 15", "\tpendiente", "", "# Cuando la luz es menos que 31",
                         "funcion _cuando_sensor1():", "\tvariable delta: Decimal = 1.0 / 60.0",
                         "\tvisible = falso", "\tpendiente", "", "# Cuando boton  ",
                         "funcion _cuando_sensor2():", "\tvariable delta: Decimal = 1.0 / 60.0"}));
    }

    void escenasYAvisos()
    {
        // Scene and notice stacks are mixed on purpose. Each kind gathers in its own function,
        // keeping the order it had among its own.
        Juego j("moneda", {pila({bloque("al_empezar_escena", {"escena_1"}), bloque("mostrar")}),
                           pila({bloque("al_recibir", {u("¡Ganaste!")}), bloque("esconder")}),
                           pila({bloque("al_empezar_escena", {"escena_7"}), bloque("girar")}),
                           pila({bloque("al_recibir", {"dijo \"hola\""})})});
        const QStringList l = j.lineas();
        const int e = l.indexOf(QStringLiteral("# Cuando empieza una escena"));
        // "escena_7" is not in the game and is written as "escena_1", but it is not merged with
        // the first stack, since the stored values differ. The two checks run one after the other.
        // In the notice function the quotes of the text are escaped in the comparison as they
        // would be in any other string.
        QCOMPARE(l.mid(e, 18),
                 QStringList(
                     {"# Cuando empieza una escena", "funcion _empieza_escena(que_escena: Texto):",
                      "\tvariable delta: Decimal = 1.0 / 60.0",
                      "\tsi que_escena == \"escena_1\":", "\t\tvisible = verdadero",
                      "\t\tpendiente", "\tsi que_escena == \"escena_1\":", "\t\trotacion += 15",
                      "\t\tpendiente", "\tpendiente", "", "# Cuando llega un aviso",
                      "funcion _recibir_aviso(que_aviso: Texto):",
                      "\tvariable delta: Decimal = 1.0 / 60.0",
                      u("\tsi que_aviso == \"¡Ganaste!\":"), "\t\tvisible = falso", "\t\tpendiente",
                      "\tsi que_aviso == \"dijo \\\"hola\\\"\":"}));
    }

    void eventosSegunLaPieza()
    {
        // Un área sin pilas de toque igual tiene su función y su conexión.
        Juego area("trampa");
        area.pieza->guion.clear();
        QStringList l = area.lineas();
        // The connection and the function have to appear together: a connection to a function that
        // is not written would leave the script broken.
        QVERIFY(l.contains(QStringLiteral("\tcuerpo_entrando.conectar_aviso(_al_tocar)")));
        const int t = l.indexOf(QStringLiteral("funcion _al_tocar(cuerpo: Nodo2D):"));
        QCOMPARE(l.mid(t + 1, 4),
                 QStringList({"\tvariable delta: Decimal = 1.0 / 60.0",
                              "\tsi cuerpo.esta_en_grupo(\"personajes\"):", "\t\tpendiente", ""}));

        // Un clic sin bloques no arma nada.
        Juego soloClic("pared", {pila({bloque("al_clic")})});
        // For a click the rule is different from that of touches: a stack with the event and no
        // blocks leaves no function.
        QVERIFY(!soloClic.guion().contains(QStringLiteral("_al_hacer_clic")));

        Juego clic("pared", {pila({bloque("al_clic"), bloque("mostrar")})});
        l = clic.lineas();
        // A wall hears the click through its child called Sensor, so the signal is taken from
        // there.
        QVERIFY(
            l.contains(QStringLiteral("\t$Sensor.datos_recibidos.conectar_aviso(_al_hacer_clic)")));
        const int f = l.indexOf(QStringLiteral("# Cuando me hacen clic"));
        // The event arrives for other things besides a press, so the body runs only for a mouse
        // button that is down; letting go does not run it a second time.
        QCOMPARE(l.mid(f, 8),
                 QStringList({"# Cuando me hacen clic",
                              "funcion _al_hacer_clic(_vista: NodoBase, evento: EventoEntrada, "
                              "_forma: Entero):",
                              "\tvariable delta: Decimal = 1.0 / 60.0",
                              "\tsi evento es EventoBotonMouse y_ademas evento.esta_presionado():",
                              "\t\tvisible = verdadero", "\t\tpendiente", "",
                              "# Cuando empieza una escena"}));

        // Ni el telón (sin sensor) ni un cartel reciben clics, ni se copian; un
        // toque en lo que no es área tampoco se arma.
        for (const char *modelo : {"telon", "cartel", "nave"}) {
            // "nave" is not a model of the library, so it stands for a piece from a file that
            // names something unknown. The three events have different bodies so that each can be
            // traced.
            Juego j(modelo, {pila({bloque("al_clic"), bloque("mostrar")}),
                             pila({bloque("al_ser_copia"), bloque("esconder")}),
                             pila({bloque("al_tocarme"), bloque("girar")})});
            const QString guion = j.guion();
            QVERIFY2(!guion.contains(QStringLiteral("_al_hacer_clic")), modelo);
            QVERIFY2(!guion.contains(QStringLiteral("copia")), modelo);
            QVERIFY2(!guion.contains(QStringLiteral("_al_tocar")), modelo);
            // Looking for the code of the bodies too makes sure that the blocks did not end up in
            // some other function when their event was dropped.
            QVERIFY2(!guion.contains(QStringLiteral("visible")), modelo);
            QVERIFY2(!guion.contains(QStringLiteral("rotacion")), modelo);
        }
    }

    void copias()
    {
        // Solo el evento: la rama de la copia con "pendiente" y nada que la borre.
        Juego j("moneda",
                {pila({bloque("al_empezar"), bloque("mostrar")}), pila({bloque("al_ser_copia")})});
        QStringList l = j.lineas();
        // With a copy event the blocks of al_empezar move into the "sino" branch, so a copy does
        // not repeat them. No line is left with "pendiente" at one tab in this function, so the
        // slice runs on into the next one and stops at the "pendiente" of the frame function.
        QCOMPARE(despuesDe(l, u(kTusBloques)),
                 QStringList({"\tsi tiene_marca(\"copia\"):", "\t\tpendiente",
                              "\tsino:", "\t\tvisible = verdadero", "\t\tpendiente", "",
                              "# Todo el tiempo", u(kCadaCuadro)}));
        // The whole script is searched, so the list of inherited members at the top may not
        // mention eliminar() either.
        QVERIFY(!j.guion().contains(QStringLiteral("eliminar()")));

        // Con el bloque de copia: la función de apoyo y el borrado de la copia lejana.
        Juego k("moneda", {pila({bloque("al_empezar"), bloque("copia")})});
        l = k.lineas();
        // The removal is limited to pieces marked as copies; the original may leave the area. The
        // limits are strict: a copy at y = 900 stays and one at 901 goes.
        QCOMPARE(despuesDe(l, u(kCadaCuadro)),
                 QStringList({"\tsi tiene_marca(\"copia\") y_ademas (posicion_global.y > 900 "
                              "o_bien posicion_global.y < -400 o_bien posicion_global.x < -400 "
                              "o_bien posicion_global.x > 1400):",
                              "\t\teliminar()"}));
        const int f =
            l.indexOf(QStringLiteral("# Lo que necesitan algunos bloques (lo pone Tolvo)"));
        // At 200 copies the function returns without creating another, so a loop of copies cannot
        // grow without end. The mark, the group and the position are set before the copy is handed
        // to the parent, and that last step is deferred until the current work is over.
        QCOMPARE(l.mid(f + 1),
                 QStringList({"funcion _crear_copia():",
                              "\tsi obtener_arbol().nodos_en_grupo(\"copias\").cantidad_total() "
                              ">= 200:",
                              "\t\tentregar",
                              "\tvariable copia: NodoBase = cargar(ruta_escena).instanciar()",
                              "\tcopia.poner_marca(\"copia\", verdadero)",
                              "\tcopia.agregar_a_grupo(\"copias\")", "\tcopia.posicion = posicion",
                              "\tobtener_padre().agregar_hijo.llamar_diferido(copia)", ""}));
    }

    void funcionesDeApoyo()
    {
        // Four blocks, each needing one helper, in an order different from the one in which the
        // helpers are expected.
        Juego j("personaje",
                {pila({bloque("al_empezar"), bloque("seguir", {"pieza_1"}),
                       bloque("si_toco", {"pieza_1"}), bloque("copia"), bloque("si_enemigo")})});
        const QStringList l = j.lineas();
        // Collects the function names in the order they appear, cutting each line at its first
        // parenthesis so that parameters do not matter.
        QStringList funciones;
        for (const QString &linea : l)
            if (linea.startsWith(QStringLiteral("funcion _")))
                funciones << linea.section(QLatin1Char('('), 0, 0);
        // The helpers follow a fixed order, not that of the blocks: si_enemigo is the last block
        // but its helper is the first. Each appears once, after the basic functions.
        QCOMPARE(funciones,
                 QStringList({"funcion _al_iniciar", "funcion _hacer_siempre_con_fisicas",
                              "funcion _empieza_escena", "funcion _recibir_aviso",
                              "funcion _choque_con_enemigo", "funcion _toco", "funcion _pieza",
                              "funcion _crear_copia"}));
        QCOMPARE(l.count(QStringLiteral("# Lo que necesitan algunos bloques (lo pone Tolvo)")), 1);
        const int t = l.indexOf(QStringLiteral("funcion _toco(grupo: Texto) -> VerdaderoFalso:"));
        // An empty group answers false at once, which covers a si_toco whose piece was never
        // chosen or is gone. When the thing touched is an area called "Sensor", the piece is its
        // parent, so the group is asked of the parent; comparing it with este_nodo keeps a piece
        // from touching itself.
        QCOMPARE(
            l.mid(t + 1, 11),
            QStringList({"\tsi grupo == \"\":", "\t\tentregar falso",
                         "\tpor_cada otro en $Sensor.cuerpos_en_area():",
                         "\t\tsi otro != este_nodo y_ademas otro.esta_en_grupo(grupo):",
                         "\t\t\tentregar verdadero", "\tpor_cada otra en $Sensor.areas_en_area():",
                         "\t\tvariable duenio: NodoBase = otra.obtener_padre() si "
                         "otra.obtener_nombre() == \"Sensor\" sino otra",
                         "\t\tsi duenio != este_nodo y_ademas duenio.esta_en_grupo(grupo):",
                         "\t\t\tentregar verdadero", "\tentregar falso", ""}));
        const int p = l.indexOf(QStringLiteral("funcion _pieza(grupo: Texto) -> Nodo2D:"));
        // Returns the first member of the group that is not the piece itself, and nulo when there
        // is none. Callers must therefore check the result, as the lines of seguir do.
        QCOMPARE(l.mid(p + 1, 5),
                 QStringList({"\tpor_cada otro en obtener_arbol().nodos_en_grupo(grupo):",
                              "\t\tsi otro != este_nodo:", "\t\t\tentregar otro", "\tentregar nulo",
                              ""}));
    }

    // Cada variante es de un bloque del catálogo y usa solo sus huecos; la que
    // vale siempre va última entre las de su bloque, porque después de ella
    // ninguna se usaría.
    void variantesDeLosBloques()
    {
        static const QRegularExpression hueco(QStringLiteral("\\{(\\d+)\\}"));
        // Remembers for each block whether its latest variant was the unconditional one. An absent
        // block reads as false, so its first variant passes; any variant met after the
        // unconditional one fails.
        QHash<QString, bool> yaVaSiempre;
        for (const Variante &v : variantes()) {
            const DefBloque *def = defBloque(v.bloque);
            QVERIFY2(def, qPrintable(v.bloque));
            QVERIFY2(!yaVaSiempre.value(v.bloque), qPrintable(v.bloque));
            yaVaSiempre[v.bloque] = v.cuando == Variante::Siempre;
            // A variant has an empty template exactly when it leaves the block out. An empty
            // template without that flag would drop the block silently.
            QCOMPARE(v.plantilla.isEmpty(), v.afuera);
            // Only marks made of digits are looked at here, so word marks such as {n} do not count
            // as slots.
            auto huecos = hueco.globalMatch(v.plantilla);
            while (huecos.hasNext())
                QVERIFY2(huecos.next().captured(1).toInt() < def->huecos.size(),
                         qPrintable(v.bloque));
        }
    }

    void constantes()
    {
        // A character without stacks in a space game shows what the frame of the script holds by
        // itself.
        Juego j("personaje", {}, EnElEspacio);
        j.pieza->velocidad = 0;
        const QStringList l = j.lineas();
        // A whole number still gets a decimal part, and a speed of 0 is written as it is, not
        // replaced by the default of the model.
        QVERIFY(l.contains(QStringLiteral("constante VELOCIDAD: Decimal = 0.0")));
        QVERIFY(l.contains(QStringLiteral("constante GRAVEDAD: Decimal = 0.0")));
        // Sin pilas: el marco solo, y nunca «Cómo es» en la línea 4.
        QVERIFY(l.indexOf(u("# Cómo es (se cambia en «Cómo es»)")) >= 8);
        // The script closes with the "pendiente" of the last basic function and a newline, with no
        // helper section when no block asks for one.
        QVERIFY(j.guion().endsWith(QStringLiteral("\tpendiente\n")));
        QCOMPARE(despuesDe(l, u(kCadaCuadro)), QStringList({"\tmover_y_deslizar()"}));
        // An empty list also proves that the heading is there, since despuesDe() would return a
        // line of its own if it were missing.
        QCOMPARE(despuesDe(l, u(kTusBloques)), QStringList());
    }

    // Un salto de línea que llega en un nombre o un valor guardado no parte un
    // comentario: las líneas siguen en su lugar y ninguna mitad se vuelve código.
    void saltosDeLineaEnComentarios()
    {
        // The breaks are in values that end up in headings as well as in code, and the text after
        // each break looks like a call, so a broken comment would leave something that runs.
        const QList<Pila> guion = {pila({bloque("cada", {"1\nborrar()"}), bloque("mostrar")}),
                                   pila({bloque("al_sensor", {"luz\nx()", "<\ny()", "3\nz()"})})};
        // Two pieces with the same stacks: one has breaks in its name and the other the same name
        // with blanks. The scripts may differ in wording but not in number of lines.
        Juego limpio("moneda", guion);
        Juego sucio("moneda", guion);
        // Each break character becomes its own blank, so the pair \r\n gives two and the expected
        // name has a double blank before "rara".
        sucio.pieza->nombre = QStringLiteral("Mo\nneda\r\nrara");
        limpio.pieza->nombre = QStringLiteral("Mo neda  rara");
        const QStringList l = sucio.lineas();
        // Equal line counts keep the positions computed from the script valid for names with
        // breaks too.
        QCOMPARE(l.size(), limpio.lineas().size());
        QCOMPARE(l.first(), u("# El guion de «Mo neda  rara», armado con bloques en Tolvo."));
        QVERIFY(l.contains(QStringLiteral("# Cada 1 borrar() segundos")));
        QVERIFY(l.contains(QStringLiteral("# Cuando luz x() < y() 3 z()")));
        QVERIFY(l.contains(QStringLiteral("\treloj0.tiempo_espera = mayor_de(0.1, 0)")));
        // Checks where calls may appear: indented inside a function, in a comment or in a function
        // header. A "borrar()" that had slipped out of its comment would start at the margin and
        // fail here.
        for (const QString &linea : l)
            QVERIFY2(!linea.contains(QStringLiteral("()")) || linea.startsWith(QLatin1Char('\t')) ||
                         linea.startsWith(QLatin1Char('#')) ||
                         linea.startsWith(QStringLiteral("funcion")),
                     qPrintable(linea));

        // Un id raro (de un archivo) se escribe entre comillas como cualquier texto.
        Juego id("moneda");
        // The id ends in a backslash, which without escaping would swallow the closing quote of
        // the string.
        id.pieza->id = QStringLiteral("pie\"za\\");
        QVERIFY(id.lineas().contains(QStringLiteral("\tagregar_a_grupo(\"pie\\\"za\\\\\")")));
    }

    // Al esconder los comentarios, cada línea de código de un bloque va a una
    // línea igual, y el mapa lleva de vuelta a la línea que nombra el motor.
    void lineasAlEsconderComentarios()
    {
        // The hash signs stand inside strings, in one case next to an apostrophe and an escaped
        // quote. Removing comments by cutting at the first # would damage these lines, so the
        // reader has to follow the strings.
        Juego j("personaje", {pila({bloque("al_empezar"), bloque("decir", {"# no es comentario"}),
                                    bloque("repetir", {"2"}, {bloque("decir", {"'#'\"#"})})}),
                              pila({bloque("cada", {"1#2"}), bloque("girar", {"#"})})});
        j.pieza->nombre = QStringLiteral("Gato #1\n\"raro\"");
        const QString guion = j.guion();
        const QStringList antes = guion.split(QLatin1Char('\n'));
        QList<int> mapa;
        // mapa gets one entry for each line of the original script, holding the number of its line
        // in the result, counted from one.
        const QStringList despues = sinComentarios(guion, &mapa).split(QLatin1Char('\n'));
        QCOMPARE(mapa.size(), antes.size());
        int codigo = 0;
        for (int i = 0; i < antes.size(); ++i) {
            const QString linea = antes.at(i);
            // Blank lines and whole-line comments are left out of the comparison, because hiding
            // comments may change or remove them.
            if (linea.trimmed().isEmpty() || linea.trimmed().startsWith(QLatin1Char('#')))
                continue;
            ++codigo;
            // The subtraction turns the number counted from one into a list index. The line must
            // match entirely, indentation included.
            QCOMPARE(despues.at(mapa.at(i) - 1), linea);
        }
        // Guards against a loop that passes because it skipped everything.
        QVERIFY(codigo > 20);
        // Makes sure that the awkward text really reached the script; otherwise the comparison
        // above would not have tested it.
        const int decir = antes.indexOf(
            QStringLiteral("\tGlobos.decir(este_nodo, \"# no es comentario\", 64.0)"));
        QVERIFY(decir > 0);
        QCOMPARE(guionCardil(j.obra, *j.pieza), guion);
    }

    void noDependeDeLoRecordado()
    {
        // Los menús de los huecos muestran lo que la ventana hizo recordar del
        // juego abierto; el guion de una pieza no: con el mismo juego, el mismo
        // texto, recuerde lo que recuerde.
        Obra obra;
        // One resource for each kind of slot that chooses a file, so the blocks below can name
        // something that exists.
        obra.recursos = {{"gato", Imagen, "gato.png"},
                         {"miau", Sonido, "miau.wav"},
                         {"tema", Musica, "tema.ogg"}};
        // Adds a second scene, so the scene slots can hold "escena_2" and not the first one, which
        // is also the fallback and would hide a failed lookup.
        obra.agregarEscena();
        for (const Modelo &modelo : biblioteca())
            obra.agregar(modelo.id, QPointF(100, 100));
        QList<Pila> todos;
        // Goes through the whole catalogue, so a block added later enters this test without a
        // change here. Slots that choose something from the game get a name that exists in obra;
        // the others keep their default.
        for (const DefBloque &def : catalogo()) {
            Bloque b = bloqueNuevo(def.id);
            for (qsizetype i = 0; i < def.huecos.size(); ++i) {
                const TipoHueco tipo = def.huecos.at(i).tipo;
                if (tipo == TipoHueco::OtraPieza)
                    b.valores[i] = QStringLiteral("pieza_2");
                else if (tipo == TipoHueco::Escena)
                    b.valores[i] = QStringLiteral("escena_2");
                else if (tipo == TipoHueco::Disfraz)
                    b.valores[i] = QStringLiteral("gato");
                else if (tipo == TipoHueco::Sonido)
                    b.valores[i] = QStringLiteral("miau");
                else if (tipo == TipoHueco::Musica)
                    b.valores[i] = QStringLiteral("tema");
            }
            // A body is given to the blocks that take one, so that nested code is compared as
            // well.
            if (def.forma == DefBloque::EnC)
                b.cuerpo = {bloqueNuevo(QStringLiteral("mover"))};
            // An event heads its own stack; any other block needs an event above it, or it would
            // give no code and the comparison would say nothing about it.
            todos << (def.forma == DefBloque::Evento ? pila({b}) : pila({nuevo("al_empezar"), b}));
        }
        // Each piece gets the same full set. Blocks that do not serve its model are dropped when
        // the script is written, so no choice has to be made here.
        for (Pieza &pieza : obra.piezas)
            pieza.guion = todos;
        // Writes the scripts afresh on each call, from the same game held by reference. The
        // constant view avoids detaching the list while reading it.
        const auto guiones = [&obra] {
            QStringList lista;
            for (const Pieza &pieza : std::as_const(obra.piezas))
                lista << guionCardil(obra, pieza);
            return lista;
        };

        recordarPiezas(obra);
        const QStringList conEste = guiones();
        // This other game reuses the names with the kinds swapped: "gato" is a sound and "miau" an
        // image. If the writer asked the remembered game, the costume and sound lines would
        // change.
        Obra otro = Obra::nueva();
        otro.cambiarTipo(DesdeArriba);
        otro.recursos = {{"gato", Sonido, "gato.wav"}, {"miau", Imagen, "miau.png"}};
        otro.escenas.first().nombre = QStringLiteral("Otra");
        recordarPiezas(otro);
        QCOMPARE(guiones(), conEste);
        // Remembering an empty game is the hardest case: a lookup there would find no piece, sound
        // or image of obra.
        recordarPiezas(Obra());
        QCOMPARE(guiones(), conEste);
    }
};

QTEST_GUILESS_MAIN(PruebaCardil)
#include "prueba_cardil.moc"
