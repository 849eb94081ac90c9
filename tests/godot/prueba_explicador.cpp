// El que explica los errores del motor: la tabla que viene con el programa y
// cómo se carga, cada explicación en los dos niveles de lectura, y la lectura
// de la salida entera con sus ubicaciones.

#include "godot/explicador.h"
#include "godot/traductor.h"
#include "tests/comun/salida_de_errores.h"
#include "tests/godot/tabla_incluida.h"

#include <QtTest>

using tolvo::ErrorExplicado;
using tolvo::Explicador;
using tolvo::Nivel;
using tolvo::Traductor;

namespace {

// Un traductor con unos pocos nombres del motor, para no depender de la
// tabla entera.
const Traductor *traductor()
{
    // Built on the first call and never changed afterwards. The static keeps it alive for the
    // whole run, so every Explicador given this address can go on using it.
    static const Traductor t = [] {
        Traductor nuevo;
        // Keys are engine names and values are the names shown to the pupil. "vacio" has a null
        // value on purpose: it is present in the table yet has nothing to show, and one row below
        // checks that it is then treated like a name the pupil made up.
        nuevo.inverso = {
            {QStringLiteral("position"), QStringLiteral("posicion")},
            {QStringLiteral("print"), QStringLiteral("mostrar")},
            {QStringLiteral("Node2D"), QStringLiteral("Nodo2D")},
            {QStringLiteral("CharacterBody2D"), QStringLiteral("Personaje2D")},
            {QStringLiteral("vacio"), QString()},
        };
        return nuevo;
    }();
    return &t;
}

// Shared by the data-driven tests, so the included table is read once and not once per row. It is
// const, and the tests that load another table build their own Explicador, because a change here
// would leak into the rest.
const Explicador &incluido()
{
    static const Explicador explicador = explicadorIncluido(traductor());
    return explicador;
}

// Flattens each error to "archivo:linea:id" so that a whole list can be compared at once, order
// included. An error without a place gives ":0:texto_sin_cerrar", and one with a place but no
// explanation ends in a bare colon, as in "pieza_1.gd:3:".
QStringList resumen(const QList<ErrorExplicado> &lista)
{
    QStringList lineas;
    for (const ErrorExplicado &e : lista)
        lineas << QStringLiteral("%1:%2:%3").arg(e.archivo).arg(e.linea).arg(e.id);
    return lineas;
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own: it fills the table for the slot of the same name, which then runs once per row,
// so the two names must stay paired.
class PruebaExplicador : public QObject {
    Q_OBJECT

private slots:
    void tablaIncluida();
    void cargaMalaDejaLaAnterior();
    void sinErroresVaciaLasEntradasYCambiaLoDemas();
    void patronMaloSeSaltaConAviso();
    void entradaSinVariantesYTipoSinNivel();
    void segundaCargaReemplaza();

    void explicarMensaje_data();
    void explicarMensaje();
    void sinTablaNoExplicaNada();
    void tipos_data();
    void tipos();

    void explicar_data();
    void explicar();
    void explicarDejaMensajeYTexto();
};

// Pins the size and ends of the included table, then checks each entry. Adding or removing an
// error means updating the 32 here, the one for the ids below, and the one in
// cargaMalaDejaLaAnterior.
void PruebaExplicador::tablaIncluida()
{
    const Explicador &e = incluido();
    QCOMPARE(e.errores.size(), 32);
    QCOMPARE(e.ignorar.size(), 5);
    // Index 0 holds the words for primer_ciclo and index 1 those for segundo_ciclo. Both must have
    // 15, since a type with words in one level alone would come out blank in the other.
    QCOMPARE(e.tipos[0].size(), 15);
    QCOMPARE(e.tipos[1].size(), 15);
    QCOMPARE(e.operaciones.size(), 14);
    // The ends are pinned because position matters: algo_inesperado is the general entry and has
    // to stay last, so that more precise ones such as bloque_vacio get their chance first.
    QCOMPARE(e.errores.first().id, QStringLiteral("nombre_no_existe"));
    QCOMPARE(e.errores.last().id, QStringLiteral("algo_inesperado"));
    QCOMPARE(e.otroTipo[1], QStringLiteral("un {clase}"));
    QSet<QString> ids;
    // The id is passed as the failure message, so a broken entry is named instead of just reported
    // as false.
    for (const Explicador::Entrada &entrada : e.errores) {
        QVERIFY2(entrada.patron.isValid(), qPrintable(entrada.id));
        // Both levels need a base text. The variants for engine names or for n = 0 are optional
        // and are not required here.
        QVERIFY2(!entrada.texto[0].isEmpty() && !entrada.texto[1].isEmpty(),
                 qPrintable(entrada.id));
        // Los del primer ciclo se escriben en minúsculas; se muestran en mayúsculas.
        QVERIFY2(entrada.texto[0] == entrada.texto[0].toLower() ||
                     entrada.texto[0].contains(QLatin1Char('{')),
                 qPrintable(entrada.id));
        // The set drops repeats, so reaching 32 below, the same number as the entries, proves that
        // no two share an id.
        ids.insert(entrada.id);
    }
    QCOMPARE(ids.size(), 32);
    for (const QRegularExpression &patron : e.ignorar)
        QVERIFY(patron.isValid());
}

// Three kinds of bad input: an object with nothing in it, JSON whose root is not an object, and
// text that is not JSON. Each must return false and leave the loaded table as it was.
void PruebaExplicador::cargaMalaDejaLaAnterior()
{
    Explicador e;
    QVERIFY(e.cargarIncluida());
    // The same object takes all three in turn, so a partial wipe by one of them would show in the
    // counts that follow.
    for (const QByteArray &malo : {QByteArray("{}"), QByteArray("[]"), QByteArray("no es json")}) {
        QVERIFY(!e.cargar(malo));
        QCOMPARE(e.errores.size(), 32);
        QCOMPARE(e.operaciones.size(), 14);
    }
}

// The counterpart of the previous test: here cargar also returns false, because there is no
// "errores", yet the table does change. A false result therefore does not tell the caller that the
// old table is still in place.
void PruebaExplicador::sinErroresVaciaLasEntradasYCambiaLoDemas()
{
    Explicador e;
    QVERIFY(e.cargarIncluida());
    QVERIFY(!e.cargar(
        R"({"tipos": {"int": {"primer_ciclo": "un numerito", "segundo_ciclo": "un entero"}},
                          "operaciones": {"+": "juntar"}})"));
    // The 32 errors and 5 ignored patterns loaded a moment ago must be gone, not mixed with the
    // new content.
    QVERIFY(e.errores.isEmpty());
    QVERIFY(e.ignorar.isEmpty());
    // The whole hash is compared, so this also proves that the other 14 types of the included
    // table did not survive next to "int".
    QCOMPARE(e.tipos[0], (QHash<QString, QString>{{"int", "un numerito"}}));
    QCOMPARE(e.operaciones, (QHash<QString, QString>{{"+", "juntar"}}));
    // A key missing from the new JSON ends up empty instead of keeping the included text.
    QCOMPARE(e.sinExplicacion[1], QString());
}

// One bad pattern must not cost the whole table: the entry is dropped, a warning naming it goes to
// the error output, and the load still counts as good.
void PruebaExplicador::patronMaloSeSaltaConAviso()
{
    Explicador e;
    bool cargo = false;
    // The load runs inside the lambda so that its warning can be captured. Its result leaves
    // through cargo, taken by reference, because the helper gives back the captured bytes.
    const QByteArray aviso = salidaDeErrores([&] {
        // "(" opens a group that is never closed, so it cannot compile as a regular expression. It
        // is used both as an error pattern and as an ignored one to show that the two are handled
        // differently.
        cargo = e.cargar(R"({"errores": [
            {"id": "roto", "patron": "(", "primer_ciclo": "a", "segundo_ciclo": "A"},
            {"id": "sano", "patron": "^x$", "primer_ciclo": "b", "segundo_ciclo": "B"}],
            "ignorar": ["("]})");
    });
    QVERIFY(cargo);
    // Checked before first() is called, since QCOMPARE leaves the test on failure and first() must
    // not be used on an empty list.
    QCOMPARE(e.errores.size(), 1);
    QCOMPARE(e.errores.first().id, QStringLiteral("sano"));
    // Just the beginning is compared, because what follows the colon is the description of the
    // pattern error and its wording is not fixed here.
    QVERIFY2(aviso.startsWith("Tolvo: el patrón de «roto» está mal: "), aviso.constData());
    QVERIFY(aviso.endsWith('\n'));
    // Un patrón de "ignorar" que no compila queda, sin aviso, y no encaja con nada.
    QCOMPARE(e.ignorar.size(), 1);
    // The line has no place and no line break at the end, and the error must still be listed.
    QCOMPARE(e.explicar(QStringLiteral("ERROR: x"), tolvo::SegundoCiclo).size(), 1);
}

// Covers the optional parts of the JSON: an entry without variants, and a type described for one
// level but not for the other.
void PruebaExplicador::entradaSinVariantesYTipoSinNivel()
{
    Explicador e;
    // The raw string leaves both backslashes in place and JSON turns them into one, so the pattern
    // receives \w. The named group tipo is what fills {tipo} in the texts.
    QVERIFY(e.cargar(R"({"errores": [{"id": "solo", "patron": "^(?<tipo>\\w+)$",
                                      "primer_ciclo": "es {tipo}", "segundo_ciclo": "Es {tipo}"}],
                         "tipos": {"int": {"primer_ciclo": "un número"}},
                         "otro_tipo": {"primer_ciclo": "otra cosa", "segundo_ciclo": "otra cosa"}})"));
    // A reference into e.errores, valid while e is not loaded again.
    const Explicador::Entrada &entrada = e.errores.first();
    QVERIFY(entrada.siEsDeGodot[0].isEmpty() && entrada.siEsDeGodot[1].isEmpty());
    QVERIFY(entrada.siNEsCero[0].isEmpty() && entrada.siNEsCero[1].isEmpty());
    // Sin el texto del segundo ciclo el tipo no se dice, en vez de pasar a "otro tipo".
    QCOMPARE(e.tipo(QStringLiteral("int"), 1), QString());
    // With empty words for the type, "Es {tipo}" becomes "Es " and keeps its trailing space.
    QCOMPARE(e.explicarMensaje(QStringLiteral("int"), tolvo::SegundoCiclo).texto,
             QStringLiteral("Es "));
    // The placeholder is filled first and the capitals come afterwards: "es {tipo}" turns into "es
    // un número" and then "ES UN NÚMERO". Capitalizing before filling would leave the type in
    // lower case.
    QCOMPARE(e.explicarMensaje(QStringLiteral("int"), tolvo::PrimerCiclo).texto,
             QStringLiteral("ES UN NÚMERO"));
}

// A valid load replaces everything instead of merging. The second table has one entry and nothing
// else, so the ignored patterns, types, operations and general texts of the first must all be
// empty afterwards.
void PruebaExplicador::segundaCargaReemplaza()
{
    Explicador e;
    QVERIFY(e.cargarIncluida());
    // An entry without texts for either level is still accepted; an id and a valid pattern are
    // enough for it to count.
    QVERIFY(e.cargar(R"({"errores": [{"id": "uno", "patron": "x"}]})"));
    QCOMPARE(e.errores.size(), 1);
    QVERIFY(e.ignorar.isEmpty());
    QVERIFY(e.tipos[0].isEmpty() && e.tipos[1].isEmpty());
    QVERIFY(e.operaciones.isEmpty());
    QCOMPARE(e.otroTipo[0], QString());
}

// Each row gives a message, a level, and the id and full text expected. Level 1 is segundo_ciclo,
// in normal sentences; level 0 is primer_ciclo, shown in capitals.
void PruebaExplicador::explicarMensaje_data()
{
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("texto");

    // Values must be streamed in the order of the columns above. QtTest checks the type of each
    // one, but id and texto are both QString, so swapping those two would not be noticed until the
    // comparisons fail.
    const auto fila = [](const char *nombre, const QString &mensaje, int nivel, const char *id,
                         const QString &texto) {
        QTest::newRow(nombre) << mensaje << nivel << QString::fromUtf8(id) << texto;
    };
    // "vidas" is not in the test translator, so it counts as the pupil's own name and the advice
    // is to create it. The same message with "position" below gets different advice.
    fila("nombre propio 1", "Identifier \"vidas\" not declared in the current scope.", 1,
         "nombre_no_existe",
         "«vidas» todavía no existe en esta parte del programa. Revisá que esté bien escrito, o "
         "creá la variable antes de usarla.");
    fila("nombre propio 0", "Identifier \"vidas\" not declared in the current scope.", 0,
         "nombre_no_existe", "NO CONOZCO «VIDAS». FIJATE SI ESTÁ BIEN ESCRITO O SI FALTA CREARLO.");
    // "position" is a key of the translator, so two things happen: the variant for engine names is
    // chosen and the name is shown as «posicion».
    fila("nombre del motor 1", "Identifier \"position\" not declared in the current scope.", 1,
         "nombre_no_existe",
         "Este tipo de nodo no tiene «posicion». Fijate si el código está en el nodo correcto, o "
         "si hace falta otro tipo de nodo.");
    fila("nombre del motor 0", "Identifier \"position\" not declared in the current scope.", 0,
         "nombre_no_existe", "ESTE NODO NO TIENE «POSICION». ¿ELEGISTE EL NODO CORRECTO?");
    fila("nombre del motor sin castellano",
         "Identifier \"vacio\" not declared in the current scope.", 0, "nombre_no_existe",
         "NO CONOZCO «VACIO». FIJATE SI ESTÁ BIEN ESCRITO O SI FALTA CREARLO.");
    // The parentheses that come with the function name in the message are left out of the answer.
    fila("función en self", "Function \"saltar()\" not found in base self.", 1, "funcion_no_existe",
         "No existe la función «saltar» en este nodo. Revisá cómo está escrita, o creala si es "
         "una función tuya.");
    fila("función 0", "Function \"saltar()\" not found in base self.", 0, "funcion_no_existe",
         "NO CONOZCO LA ACCIÓN «SALTAR». ¿ESTÁ BIEN ESCRITA?");
    fila("miembro de clase del motor", "Cannot find member \"alas\" in base \"Node2D\".", 1,
         "miembro_no_existe",
         "Nodo2D no tiene nada que se llame «alas». Revisá cómo está escrito.");
    // The base self is written "Este nodo", with a capital because it opens the sentence; the
    // lower level has to give the same words in capitals.
    fila("miembro de self empieza con mayúscula", "Cannot find member \"alas\" in base \"self\".",
         1, "miembro_no_existe",
         "Este nodo no tiene nada que se llame «alas». Revisá cómo está escrito.");
    fila("miembro 0", "Cannot find member \"alas\" in base \"self\".", 0, "miembro_no_existe",
         "ESTE NODO NO TIENE «ALAS». FIJATE SI ESTÁ BIEN ESCRITO.");
    fila("tipo en variable",
         "Cannot assign a value of type \"String\" to variable \"vidas\" with specified type "
         "\"int\".",
         1, "tipo_en_variable",
         "«vidas» guarda un número entero y le estás dando un texto. Cambiá el valor, o "
         "convertilo (por ejemplo con a_entero o a_texto).");
    // Here the types come without quotes, unlike the row above, and the same entry must recognize
    // both forms.
    fila("tipo en variable 0",
         "Cannot assign a value of type String to variable \"vidas\" with specified type int.", 0,
         "tipo_en_variable", "EN «VIDAS» VA UN NÚMERO, PERO LE PUSISTE UN TEXTO.");
    // The two levels have their own words for a type: Vector2 is "un Par (x, y)" here and "dos
    // números (x, y)" in the next row, and float loses its "con coma".
    fila("tipo en asignación", "Cannot assign a value of type \"float\" as \"Vector2\".", 1,
         "tipo_en_asignacion",
         "Acá tiene que ir un Par (x, y) y pusiste un número con coma. Cambiá el valor, o "
         "convertilo (por ejemplo con a_entero o a_texto).");
    fila("tipo en asignación 0", "Cannot assign a value of type \"float\" as \"Vector2\".", 0,
         "tipo_en_asignacion", "ACÁ VA DOS NÚMEROS (X, Y), PERO PUSISTE UN NÚMERO.");
    fila("tipo en argumento",
         "Invalid argument for \"mover()\" function: argument 2 should be \"Vector2\" but is "
         "\"String\".",
         1, "tipo_en_argumento", "«mover» espera un Par (x, y) en el lugar 2, y recibió un texto.");
    fila("tipo en argumento 0",
         "Invalid argument for \"mover()\" function: argument 2 should be \"Vector2\" but is "
         "\"String\".",
         0, "tipo_en_argumento",
         "EN «MOVER», EL LUGAR 2 LLEVA DOS NÚMEROS (X, Y), PERO PUSISTE UN TEXTO.");
    // The variant for zero depends on the expected number being exactly 0. With 1 the ordinary
    // text is used and the number is inserted as it is.
    fila("sobran datos con n = 1",
         "Too many arguments for \"saltar()\" call. Expected at most 1 but received 3.", 1,
         "sobran_datos",
         "«saltar» recibe como mucho 1 datos y le pasaste 3. Sacale los que sobran.");
    fila("sobran datos con n = 1 0",
         "Too many arguments for \"saltar()\" call. Expected at most 1 but received 3.", 0,
         "sobran_datos", "«SALTAR» LLEVA 1 COSAS Y LE PUSISTE 3. SACALE LO QUE SOBRA.");
    fila("sobran datos con n = 0",
         "Too many arguments for \"saltar()\" call. Expected at most 0 but received 2.", 1,
         "sobran_datos",
         "«saltar» no recibe ningún dato y le pasaste 2. Dejá los paréntesis vacíos.");
    fila("sobran datos con n = 0 en primer ciclo",
         "Too many arguments for \"saltar()\" call. Expected at most 0 but received 2.", 0,
         "sobran_datos", "«SALTAR» NO LLEVA NADA ADENTRO. SACALE LO QUE PUSISTE.");
    // Un nombre del motor sin variante propia deja elegir la de n = 0.
    fila("sobran datos a una función del motor con n = 0",
         "Too many arguments for \"print()\" call. Expected at most 0 but received 1.", 1,
         "sobran_datos",
         "«mostrar» no recibe ningún dato y le pasaste 1. Dejá los paréntesis vacíos.");
    // The received 0 must not be mistaken for the expected number, which is 2, so the ordinary
    // text applies.
    fila("faltan datos",
         "Too few arguments for \"girar()\" call. Expected at least 2 but received 0.", 1,
         "faltan_datos",
         "«girar» necesita al menos 2 datos y le pasaste 0. Completá los que faltan.");
    fila("faltan datos 0",
         "Too few arguments for \"girar()\" call. Expected at least 2 but received 1.", 0,
         "faltan_datos", "A «GIRAR» LE FALTAN COSAS: LLEVA 2 Y LE PUSISTE 1.");
    // The sign is looked up in operaciones, where + gives "sumar", and both operand types go
    // through the same words as any other type.
    fila("operación", "Invalid operands to operator +, String and int.", 1, "operacion_imposible",
         "No se puede sumar un texto y un número entero. Si querés juntar un texto con un número, "
         "convertí el número con a_texto().");
    fila("operación 0", "Invalid operands to operator and, Vector2 and bool.", 0,
         "operacion_imposible",
         "NO SE PUEDE JUNTAR CON Y_ADEMAS DOS NÚMEROS (X, Y) CON VERDADERO O FALSO.");
    // "^" has no entry in operaciones, so the sentence falls back to the verb "usar" instead of
    // leaving a gap.
    fila("operación desconocida", "Invalid operands to operator ^, int and int.", 1,
         "operacion_imposible",
         "No se puede usar un número entero y un número entero. Si querés juntar un texto con un "
         "número, convertí el número con a_texto().");
    // While the game runs the engine words this differently: single quotes, operands first and the
    // operator at the end. That is why it has an id of its own.
    fila("operación al jugar", "Invalid operands 'String' and 'int' in operator '+'.", 0,
         "operacion_imposible_al_jugar", "NO SE PUEDE SUMAR UN TEXTO CON UN NÚMERO.");
    fila("operación al jugar 1", "Invalid operands 'Nil' and 'float' in operator '<='.", 1,
         "operacion_imposible_al_jugar",
         "No se puede comparar nada (nulo) y un número con coma. Si querés juntar un texto con un "
         "número, convertí el número con a_texto().");
    fila("nombre repetido",
         "The member \"vidas\" has the same name as a previously declared variable.", 1,
         "nombre_repetido",
         "Ya existe algo llamado «vidas». Usá otro nombre, o borrá uno de los dos.");
    fila("nombre repetido 0",
         "Local variable \"x\" has the same name as a previously declared local variable.", 0,
         "nombre_repetido", "YA HAY ALGO QUE SE LLAMA «X». USÁ OTRO NOMBRE.");
    // The message begins with "Expected", like others that end in algo_inesperado, so bloque_vacio
    // has to be tried before it. The "Parse Error: " in front is removed before matching.
    fila("bloque vacío antes que lo inesperado",
         "Parse Error: Expected indented block after \"if\" block.", 1, "bloque_vacio",
         "Este bloque necesita al menos una instrucción adentro. Si todavía no sabés qué poner, "
         "usá «pendiente».");
    fila("bloque vacío 0", "Expected an indented block after function declaration.", 0,
         "bloque_vacio", "ESTE BLOQUE ESTÁ VACÍO. PONÉ ALGO ADENTRO.");
    fila("texto sin cerrar", "Unterminated string.", 1, "texto_sin_cerrar",
         "Un texto quedó sin cerrar: le falta la comilla del final.");
    // The spaces at both ends must not stop the match, nor appear in the stored message.
    fila("texto sin cerrar 0", "  Unterminated string.  ", 0, "texto_sin_cerrar",
         "A UN TEXTO LE FALTA LA COMILLA DEL FINAL.");
    fila("no siempre entrega", "Not all code paths return a value.", 1, "no_siempre_entrega",
         "Esta función tiene que entregar un valor siempre, también cuando no entra en el «si». "
         "Agregá un «entregar» al final o en el «sino».");
    fila("no siempre entrega 0", "Not all code paths return a value.", 0, "no_siempre_entrega",
         "A VECES ESTA FUNCIÓN NO ENTREGA NADA. AGREGÁ «ENTREGAR» AL FINAL.");
    fila("no debe entregar", "A void function cannot return a value.", 1, "no_debe_entregar",
         "Esta función está marcada para no entregar nada, pero tiene un «entregar» con un valor. "
         "Sacá el valor o cambiá el tipo de la función.");
    fila("no debe entregar 0", "A void function cannot return a value.", 0, "no_debe_entregar",
         "ESTA FUNCIÓN NO ENTREGA NADA. SACÁ LO QUE VA DESPUÉS DE «ENTREGAR».");
    fila("tipo de nodo", "Could not find base class \"Nodo3D\".", 1, "tipo_de_nodo_no_existe",
         "No existe un tipo de nodo llamado «Nodo3D». Revisá en «basado_en» cómo está escrito.");
    fila("tipo de nodo 0", "Could not find base class \"Nodo3D\".", 0, "tipo_de_nodo_no_existe",
         "NO EXISTE EL TIPO DE NODO «NODO3D».");
    fila("tipo", "Could not find type \"Enterito\" in the current scope.", 1, "tipo_no_existe",
         "No existe el tipo «Enterito». Revisá cómo está escrito.");
    fila("tipo 0", "Could not find type \"Enterito\" in the current scope.", 0, "tipo_no_existe",
         "NO EXISTE EL TIPO «ENTERITO».");
    fila("constante", "Cannot assign a new value to a constant.", 1, "constante",
         "Estás cambiando una constante, y las constantes no cambian nunca. Si necesitás "
         "cambiarla, hacela variable.");
    fila("constante 0", "Cannot assign a new value to a constant.", 0, "constante",
         "ESO NO SE PUEDE CAMBIAR: ES FIJO.");
    fila("solo lectura", "Cannot assign a new value to a read-only property.", 1, "solo_lectura",
         "Esa propiedad solo se puede leer, no cambiar.");
    fila("solo lectura 0", "Cannot assign a new value to a read-only property.", 0, "solo_lectura",
         "ESO NO SE PUEDE CAMBIAR.");
    fila("tipo que no se sabe",
         "Cannot infer the type of \"x\" variable because the value doesn't have a set type.", 1,
         "tipo_no_se_sabe",
         "No se puede saber qué tipo de dato va a guardar «x». Escribí el tipo vos (por ejemplo "
         "«: Entero»).");
    fila("tipo que no se sabe 0",
         "Cannot infer the type of \"x\" variable because the value doesn't have a set type.", 0,
         "tipo_no_se_sabe", "NO SÉ QUÉ VA A GUARDAR «X».");
    fila("conversión", "Invalid cast. Cannot convert from \"String\" to \"int\".", 1,
         "conversion_imposible", "No se puede convertir un texto en un número entero.");
    // The element type in brackets is dropped: "Array[int]" is described like any list.
    fila("conversión 0", "Invalid cast. Cannot convert from \"Array[int]\" to \"Color\".", 0,
         "conversion_imposible", "UNA LISTA NO SE PUEDE CONVERTIR EN UN COLOR.");
    // A base of type Nil would also suit the general entry about missing properties, so the one
    // for null has to win; otherwise the pupil would be told to check the spelling when the object
    // is missing.
    fila("propiedad de nulo antes que la de cualquier base",
         "Invalid access to property or key 'position' on a base object of type 'Nil'.", 1,
         "nulo_propiedad",
         "Querés usar «posicion», pero el objeto está vacío (nulo): no existe, todavía no se creó "
         "o ya se eliminó. Revisá la ruta del nodo.");
    // An object already freed is explained like a null one, and an assignment like a read.
    fila("propiedad de borrado 0",
         "Invalid assignment of property or key 'vidas' with value of type 'int' on a base object "
         "of type 'previously freed'.",
         0, "nulo_propiedad", "QUERÉS USAR «VIDAS» DE ALGO QUE NO ESTÁ. ¿SE BORRÓ O NO EXISTE?");
    fila("función de nulo", "Invalid call. Nonexistent function 'saltar' in base 'Nil'.", 1,
         "nulo_funcion",
         "Querés usar «saltar», pero el objeto está vacío (nulo): no existe, todavía no se creó o "
         "ya se eliminó. Revisá la ruta del nodo.");
    fila("función de nulo 0",
         "Invalid call. Nonexistent function 'saltar' in base 'null instance'.", 0, "nulo_funcion",
         "QUERÉS HACER «SALTAR» CON ALGO QUE NO ESTÁ. ¿SE BORRÓ O NO EXISTE?");
    // A Dictionary base gets its own entry, since the problem is a key not stored yet and not a
    // property the type lacks.
    fila("clave",
         "Invalid access to property or key 'vidas' on a base object of type 'Dictionary'.", 1,
         "clave_no_existe",
         "En el DatoClave no hay nada guardado con la clave «vidas». Guardalo antes de leerlo, o "
         "preguntá primero con «tiene».");
    fila("clave 0",
         "Invalid access to property or key 'vidas' on a base object of type 'Dictionary'.", 0,
         "clave_no_existe", "NO HAY NADA GUARDADO CON EL NOMBRE «VIDAS».");
    fila("propiedad al jugar",
         "Invalid access to property or key 'alas' on a base object of type 'CharacterBody2D'.", 1,
         "propiedad_no_existe_al_jugar",
         "Personaje2D no tiene nada que se llame «alas». Revisá cómo está escrito o si es el nodo "
         "correcto.");
    fila("propiedad al jugar 0",
         "Invalid assignment of property or key 'alas' with value of type 'int' on a base object "
         "of type 'Node2D'.",
         0, "propiedad_no_existe_al_jugar", "NODO2D NO TIENE «ALAS».");
    fila("función al jugar", "Invalid call. Nonexistent function 'volar' in base 'Node2D'.", 1,
         "funcion_no_existe_al_jugar",
         "Nodo2D no tiene la función «volar». Revisá cómo está escrita o si es el nodo correcto.");
    // The engine may add "(via call)" after the name; it must not reach the text. The base is a
    // plain type here, so its words open the sentence.
    fila("función al jugar 0",
         "Invalid call. Nonexistent function 'volar (via call)' in base 'int'.", 0,
         "funcion_no_existe_al_jugar", "UN NÚMERO NO SABE HACER «VOLAR».");
    fila("lugar de lista", "Invalid access of index '5' on a base object of type: 'Array'.", 1,
         "lugar_de_lista",
         "La lista no tiene la posición 5. Las posiciones empiezan en 0 y llegan hasta "
         "cantidad_total() menos 1.");
    // This wording carries the number in a different part of the message from the row above, but
    // the 7 must land in the same slot of the text as the 5 did.
    fila("lugar de lista fuera de rango llena n con n2",
         "Out of bounds get index '7' (on base: 'Array').", 0, "lugar_de_lista",
         "LA LISTA NO TIENE EL LUGAR 7.");
    fila("dividir por cero", "Division by zero error in operator '/'.", 1, "dividir_por_cero",
         "Hay una división por cero, y eso no se puede hacer. Revisá que el número de abajo no "
         "valga 0 antes de dividir.");
    // Modulo shares the entry of the division, so the text speaks of dividing.
    fila("resto por cero 0", "Modulo by zero error in operator '%'.", 0, "dividir_por_cero",
         "NO SE PUEDE DIVIDIR POR CERO.");
    // Just the name searched for is shown; the path it was relative to is left out.
    fila("nodo", "Node not found: \"Jugador\" (relative to \"/root/Escenario\").", 1,
         "nodo_no_encontrado",
         "No se encontró el nodo «Jugador». Revisá que esté en la escena y que el nombre sea "
         "exactamente igual (mayúsculas incluidas).");
    fila("nodo 0", "Node not found: \"Jugador\" (relative to \"/root/Escenario\").", 0,
         "nodo_no_encontrado",
         "NO ENCUENTRO EL NODO «JUGADOR». ¿ESTÁ EN LA ESCENA CON ESE NOMBRE?");
    fila("archivo sin res://", "Cannot open file 'res://imagenes/sol.png'.", 1,
         "archivo_no_encontrado",
         "No se encontró el archivo «imagenes/sol.png». Revisá que exista y que el nombre esté "
         "bien escrito.");
    fila("archivo 0", "Cannot open file 'res://imagenes/sol.png'.", 0, "archivo_no_encontrado",
         "NO ENCUENTRO EL ARCHIVO «IMAGENES/SOL.PNG».");
    fila("sin parar",
         "Stack overflow (stack size: 1024). Check for infinite recursion in your script.", 1,
         "se_llama_sin_parar",
         "Una función se llama a sí misma una y otra vez sin terminar nunca. Agregá un «si» que la "
         "haga parar.");
    // The advice about recursion that follows in the row above may be absent, so the pattern
    // cannot depend on it.
    fila("sin parar 0", "Stack overflow (stack size: 1024).", 0, "se_llama_sin_parar",
         "UNA FUNCIÓN SE LLAMA A SÍ MISMA SIN PARAR.");
    fila("inesperado", "Parse Error: Unexpected \"Indent\" in class body.", 1, "algo_inesperado",
         "Hay algo mal armado en esta parte: falta algo o sobra algo. Revisá el bloque con "
         "cuidado.");
    fila("esperado 0", "Expected end of statement after expression, found \"Identifier\" instead.",
         0, "algo_inesperado", "ALGO ESTÁ MAL ARMADO ACÁ. REVISÁ ESTE BLOQUE.");
    // Nothing in the table matches, so the id is empty and the text is the general one for the
    // level. The empty id is also what marks an error as unexplained when explicar compares two at
    // the same place.
    fila("sin explicación", "Something nobody expected.", 1, "",
         "Godot encontró un problema en esta parte y todavía no sabemos explicarlo bien. Revisá el "
         "bloque o mostráselo a tu docente.");
    fila("sin explicación 0", "Something nobody expected.", 0, "",
         "ALGO NO ANDUVO EN ESTE BLOQUE. MOSTRÁSELO A LA SEÑO O AL PROFE.");
    fila("patrones sensibles a mayúsculas", "unterminated string.", 1, "",
         "Godot encontró un problema en esta parte y todavía no sabemos explicarlo bien. Revisá el "
         "bloque o mostráselo a tu docente.");
}

void PruebaExplicador::explicarMensaje()
{
    QFETCH(QString, mensaje);
    QFETCH(int, nivel);
    QFETCH(QString, id);
    QFETCH(QString, texto);
    // The column holds an int, so it is converted here. The rows rely on PrimerCiclo being 0 and
    // SegundoCiclo being 1.
    const ErrorExplicado e = incluido().explicarMensaje(mensaje, static_cast<Nivel>(nivel));
    QCOMPARE(e.id, id);
    QCOMPARE(e.texto, texto);
    // A single message carries no place, so file and line keep their empty values; they are filled
    // when the whole output is read with explicar.
    QCOMPARE(e.archivo, QString());
    QCOMPARE(e.linea, 0);
    // Rebuilds the expected message: trim first, then remove the 13 characters of "Parse Error: ".
    // In the other order, leading spaces would hide the prefix.
    QString limpio = mensaje.trimmed();
    if (limpio.startsWith(QLatin1String("Parse Error: ")))
        limpio.remove(0, 13);
    QCOMPARE(e.mensaje, limpio);
}

// An Explicador that never loaded a table must still work: the message is kept, while text and id
// stay empty because even the general text comes from the table.
void PruebaExplicador::sinTablaNoExplicaNada()
{
    const Explicador vacio(traductor());
    const ErrorExplicado e =
        vacio.explicarMensaje(QStringLiteral("Unterminated string."), tolvo::SegundoCiclo);
    QCOMPARE(e.texto, QString());
    QCOMPARE(e.id, QString());
    QCOMPARE(e.mensaje, QStringLiteral("Unterminated string."));
    // Having no explanation does not make an error disappear: it is listed all the same, so the
    // caller can tell that something failed.
    QCOMPARE(vacio.explicar(QStringLiteral("ERROR: algo\n"), tolvo::PrimerCiclo).size(), 1);
}

void PruebaExplicador::tipos_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("palabras");

    // The spaces around the name are removed before looking it up.
    QTest::newRow("de la tabla") << " float " << 1 << "un número con coma";
    QTest::newRow("lista con tipo") << "Array[int]" << 0 << "una lista";
    // Node2D is not among the types of the table, so the "un {clase}" of otroTipo is used with the
    // translated name. The next row shows that the lower level says just "un nodo", without naming
    // the class.
    QTest::newRow("clase del motor") << "Node2D" << 1 << "un Nodo2D";
    QTest::newRow("clase del motor 0") << "Node2D" << 0 << "un nodo";
    // A class unknown to the translator goes through the same text with its name untouched.
    QTest::newRow("clase propia") << "Nave" << 1 << "un Nave";
    QTest::newRow("nulo") << "Nil" << 1 << "nada (nulo)";
}

void PruebaExplicador::tipos()
{
    QFETCH(QString, tipo);
    QFETCH(int, nivel);
    QFETCH(QString, palabras);
    // The words come back in lower case for both levels, ready to go inside a sentence; the
    // capitals of the first level are put on the finished text by explicarMensaje.
    QCOMPARE(incluido().tipo(tipo, nivel), palabras);
}

// Each row is a complete engine output and the summaries expected from it, in order. They cover
// which "at:" line belongs to which error, what is skipped and how repeated places are merged.
void PruebaExplicador::explicar_data()
{
    QTest::addColumn<QString>("salida");
    QTest::addColumn<QStringList>("errores");

    // Both samples end in a line break, so a row can add an "at:" line or another error right
    // behind them.
    const QString sinCerrar = QStringLiteral("SCRIPT ERROR: Parse Error: Unterminated string.\n");
    const QString nulo = QStringLiteral("SCRIPT ERROR: Invalid access to property or key 'vidas' "
                                        "on a base object of type 'Nil'.\n");

    QTest::newRow("vacía") << QString() << QStringList();
    // The engine's banner, what the program prints and blank lines are not errors and leave no
    // trace in the list.
    QTest::newRow("sin errores") << "Godot Engine v4.6.3.stable.official\nhola\n\n"
                                 << QStringList();
    // The "Failed to load script" that follows adds no second error, and its own "at:", which
    // points into the engine's source, does not disturb the place already found.
    QTest::newRow("error de análisis con su lugar")
        << "Godot Engine v4.6\n" + sinCerrar +
               "          at: GDScript::reload (res://pieza_3.gd:5)\n"
               "ERROR: Failed to load script \"res://pieza_3.gd\" with error \"Parse error\".\n"
               "   at: load (modules/gdscript/gdscript.cpp:2936)\n"
        << QStringList{"pieza_3.gd:5:texto_sin_cerrar"};
    QTest::newRow("en carpetas") << nulo + "   at: _process (res://runtime/marcador.gd:12)"
                                 << QStringList{"runtime/marcador.gd:12:nulo_propiedad"};
    // Errors are merged by place, so two without one stay separate even when they are identical.
    QTest::newRow("sin lugar, dos veces")
        << nulo + nulo << QStringList{":0:nulo_propiedad", ":0:nulo_propiedad"};
    QTest::newRow("de usuario y con prefijo corto")
        << "USER SCRIPT ERROR: Division by zero error in operator '/'.\n"
           "   at: _ready (res://pieza_1.gd:2)\n"
           "ERROR: Cannot open file 'res://sonidos/x.wav'.\n"
           "   at: (res://sonidos.gd:9)\n"
        << QStringList{"pieza_1.gd:2:dividir_por_cero", "sonidos.gd:9:archivo_no_encontrado"};
    // The "at:" belongs to the warning, not to the error before it. The blank line between them
    // does not end the skipping, or pieza_3.gd:7 would be pinned on the wrong error.
    QTest::newRow("después de un aviso no es de nadie")
        << sinCerrar + "WARNING: The variable \"x\" is declared but never used.\n\n"
                       "     at: GDScript::reload (res://pieza_3.gd:7)\n"
        << QStringList{":0:texto_sin_cerrar"};
    QTest::newRow("después de un aviso del usuario")
        << sinCerrar + "USER WARNING: cuidado\n   at: (res://pieza_3.gd:7)\n"
        << QStringList{":0:texto_sin_cerrar"};
    // An ignored error behaves like a warning: it is not listed, and its place must not pass to
    // the previous error.
    QTest::newRow("después de un error ignorado")
        << sinCerrar + "ERROR: Condition \"p_index < 0\" is true.\n   at: (res://pieza_3.gd:7)\n"
        << QStringList{":0:texto_sin_cerrar"};
    // The skipping started by the warning has to stop at the next error, or that error would lose
    // its place.
    QTest::newRow("un error nuevo termina el salteo")
        << "WARNING: algo\n" + sinCerrar + "   at: (res://pieza_2.gd:4)\n"
        << QStringList{"pieza_2.gd:4:texto_sin_cerrar"};
    QTest::newRow("vale el primer lugar")
        << sinCerrar + "   at: (res://pieza_1.gd:3)\n   at: (res://pieza_1.gd:8)\n"
        << QStringList{"pieza_1.gd:3:texto_sin_cerrar"};
    QTest::newRow("un lugar con línea 0 deja pasar el siguiente")
        << sinCerrar + "   at: (res://escenario.gd:0)\n   at: (res://pieza_1.gd:8)\n"
        << QStringList{"pieza_1.gd:8:texto_sin_cerrar"};
    // 99999999999 is above 2147483647, the largest value of a 32-bit int, so the conversion fails
    // and gives 0. Unlike a written 0, the file name is kept.
    QTest::newRow("línea que no entra en un int")
        << sinCerrar + "   at: (res://pieza_1.gd:99999999999)\n"
        << QStringList{"pieza_1.gd:0:texto_sin_cerrar"};
    // Two explained errors at the same file and line leave one in the list, and the first wins.
    QTest::newRow("mismo lugar: queda el primero")
        << sinCerrar + "  at: (res://pieza_1.gd:3)\n" + nulo + "  at: (res://pieza_1.gd:3)\n"
        << QStringList{"pieza_1.gd:3:texto_sin_cerrar"};
    // "Algo raro." has no explanation and takes the first position with pieza_1.gd:3. The later
    // explained error at that same place takes over that position instead of going to the end, so
    // pieza_2.gd stays second.
    QTest::newRow("mismo lugar: el explicado reemplaza al que no, en su puesto")
        << "ERROR: Algo raro.\n  at: (res://pieza_1.gd:3)\n" + nulo +
               "  at: (res://pieza_2.gd:1)\n" + sinCerrar + "  at: (res://pieza_1.gd:3)\n"
        << QStringList{"pieza_1.gd:3:texto_sin_cerrar", "pieza_2.gd:1:nulo_propiedad"};
    QTest::newRow("mismo lugar: uno sin explicar no reemplaza")
        << sinCerrar + "  at: (res://pieza_1.gd:3)\nERROR: Algo raro.\n  at: (res://pieza_1.gd:3)\n"
        << QStringList{"pieza_1.gd:3:texto_sin_cerrar"};
    // Five errors become four. The second has no place because another error starts right after
    // it, the fourth repeats b.gd:2 and is dropped, and the last has none. The order is that of
    // appearance, not alphabetical: b.gd comes before a.gd.
    QTest::newRow("orden de los lugares y los sin lugar aparte")
        << nulo + "  at: (res://b.gd:2)\n" + sinCerrar + nulo + "  at: (res://a.gd:1)\n" +
               sinCerrar + "  at: (res://b.gd:2)\n" + sinCerrar
        << QStringList{"b.gd:2:nulo_propiedad", ":0:texto_sin_cerrar", "a.gd:1:nulo_propiedad",
                       ":0:texto_sin_cerrar"};
    // Sin el corte, el patrón de la operación imposible tardaba casi un minuto
    // en esta línea de 320 KB; cortada, se explica como un error sin explicación.
    QTest::newRow("una línea enorme")
        << "ERROR: Invalid operands to operator +, " + QStringLiteral(" and").repeated(80000) +
               "\n   at: (res://pieza_1.gd:3)\n"
        << QStringList{"pieza_1.gd:3:"};
    // With Windows line endings the carriage return must not stay at the end of the message, where
    // it could spoil the match, nor prevent the "at:" line from being read.
    QTest::newRow("retornos de carro")
        << "SCRIPT ERROR: Unterminated string.\r\n   at: (res://p.gd:4)\r\n"
        << QStringList{"p.gd:4:texto_sin_cerrar"};
}

void PruebaExplicador::explicar()
{
    QFETCH(QString, salida);
    QFETCH(QStringList, errores);
    // The level does not affect these rows, because resumen leaves the text out.
    const QList<ErrorExplicado> lista = incluido().explicar(salida, tolvo::SegundoCiclo);
    QCOMPARE(resumen(lista), errores);
    // Explicar dos veces lo mismo da lo mismo.
    QCOMPARE(resumen(incluido().explicar(salida, tolvo::SegundoCiclo)), errores);
}

// The summaries above compare neither text nor message, so this follows one error all the way
// through explicar and checks its four visible fields.
void PruebaExplicador::explicarDejaMensajeYTexto()
{
    const QList<ErrorExplicado> lista =
        incluido().explicar(QStringLiteral("SCRIPT ERROR: Parse Error: Unterminated string.\n"
                                           "          at: GDScript::reload (res://pieza_3.gd:5)\n"),
                            tolvo::PrimerCiclo);
    // Has to come before the calls to first(), which needs a list with something in it.
    QCOMPARE(lista.size(), 1);
    // Both prefixes are gone, "SCRIPT ERROR: " and "Parse Error: ", so the stored message is the
    // one the patterns are matched against.
    QCOMPARE(lista.first().mensaje, QStringLiteral("Unterminated string."));
    QCOMPARE(lista.first().texto, QStringLiteral("A UN TEXTO LE FALTA LA COMILLA DEL FINAL."));
    QCOMPARE(lista.first().archivo, QStringLiteral("pieza_3.gd"));
    QCOMPARE(lista.first().linea, 5);
}

// Creates a main without an application object, so these tests cannot use anything that needs an
// event loop. The .moc included below is required because the class with Q_OBJECT is declared in a
// .cpp.
QTEST_APPLESS_MAIN(PruebaExplicador)
#include "prueba_explicador.moc"
