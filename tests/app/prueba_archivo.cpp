/*
 * Checks how an Obra is turned into JSON, written to disk and read back, both when things go well
 * and when the data, the file or the permissions are wrong. Helpers build games and JSON and
 * compare them part by part; the QTest slots pass them through aJson and deJson in memory, or
 * through guardarObra and leerObra on a temporary folder. Cases that need a full disk or another
 * user run apart through the shared helpers, and their answer comes back as bytes or a number. A
 * recurring rule is that a failed read leaves the open Obra as it was, and a failed save leaves
 * the earlier file as it was.
 */
#include "app/archivo.h"
#include "app/obra.h"
#include "app/textos.h"
#include "app/topes.h"
#include "tests/comun/archivos_de_prueba.h"
#include "tests/comun/carpeta_entera.h"
#include "tests/comun/disco_lleno.h"
#include "tests/comun/en_un_hijo.h"
#include "tests/comun/salida_de_errores.h"
#include "tests/comun/sin_permisos.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace tolvo;

// Registers Lectura with Qt's meta-type system, so that it can be a column in addColumn<Lectura>
// and be fetched with QFETCH. The macro has to stand at global scope, so it comes before the
// anonymous namespace, and after the using directive that makes the short name visible.
Q_DECLARE_METATYPE(Lectura)

namespace {

// Los JSON de las pruebas se escriben con comillas simples, más fáciles de leer.
QJsonObject objeto(QByteArray texto)
{
    // Swaps every single quote, so a test literal cannot hold an apostrophe inside a string.
    // Backslashes are read twice, first by C++ and then by JSON: four of them in the source reach
    // the reader as one.
    texto.replace('\'', '"');
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &error);
    // Stops the whole program on a mistyped literal. The document would otherwise be null and its
    // object empty, and a row would quietly test the input {} instead of the one written in it.
    if (error.error != QJsonParseError::NoError)
        qFatal("JSON de prueba mal escrito: %s en %s", qPrintable(error.errorString()),
               texto.constData());
    return documento.object();
}

// Gives a JSON value as compact text, so that a failed QCOMPARE shows both sides in readable form.
// QJsonObject keeps its keys sorted, so the order in which a test literal names them does not
// count, while the order inside arrays does.
QByteArray texto(const QJsonValue &valor)
{
    if (valor.isObject())
        return QJsonDocument(valor.toObject()).toJson(QJsonDocument::Compact);
    if (valor.isArray())
        return QJsonDocument(valor.toArray()).toJson(QJsonDocument::Compact);
    // A QJsonDocument holds an object or an array, so a plain value is wrapped in a one-element
    // list: 60 becomes [60]. Both sides of a comparison go through here, so the brackets make no
    // difference.
    return QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
}

// Walks two block lists in step and goes down into cuerpo, the blocks held inside a block, by
// calling itself. A failed QCOMPARE marks the test as failed but returns from this call alone, so
// callers have to ask QTest whether to go on.
void mismosBloques(const QList<Bloque> &a, const QList<Bloque> &b)
{
    // Sizes come first: with different lengths this returns before at(i) can go past the end of a
    // shorter list b.
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
        QCOMPARE(a.at(i).id, b.at(i).id);
        QCOMPARE(a.at(i).valores, b.at(i).valores);
        mismosBloques(a.at(i).cuerpo, b.at(i).cuerpo);
        if (QTest::currentTestFailed())
            return;
    }
}

// Compares two games field by field, so a failure names the field that differs. idElegida is left
// out because it does not survive the JSON; idaYVuelta checks it apart. Whoever adds a saved field
// has to add it here too, or the round-trip tests would not notice that it gets lost.
void mismaObra(const Obra &a, const Obra &b)
{
    QCOMPARE(a.nombre, b.nombre);
    QCOMPARE(a.tipo, b.tipo);
    QCOMPARE(a.piso, b.piso);
    QCOMPARE(a.alturaPiso, b.alturaPiso);
    QCOMPARE(a.colorPiso, b.colorPiso);
    QCOMPARE(a.gravedad, b.gravedad);
    QCOMPARE(a.siguiente, b.siguiente);
    QCOMPARE(a.escenas.size(), b.escenas.size());
    for (qsizetype i = 0; i < a.escenas.size(); ++i) {
        QCOMPARE(a.escenas.at(i).id, b.escenas.at(i).id);
        QCOMPARE(a.escenas.at(i).nombre, b.escenas.at(i).nombre);
        QCOMPARE(a.escenas.at(i).color, b.escenas.at(i).color);
        QCOMPARE(a.escenas.at(i).imagen, b.escenas.at(i).imagen);
    }
    QCOMPARE(a.recursos.size(), b.recursos.size());
    for (qsizetype i = 0; i < a.recursos.size(); ++i) {
        QCOMPARE(a.recursos.at(i).nombre, b.recursos.at(i).nombre);
        QCOMPARE(a.recursos.at(i).tipo, b.recursos.at(i).tipo);
        QCOMPARE(a.recursos.at(i).archivo, b.recursos.at(i).archivo);
    }
    QCOMPARE(a.piezas.size(), b.piezas.size());
    for (qsizetype i = 0; i < a.piezas.size(); ++i) {
        const Pieza &p = a.piezas.at(i);
        const Pieza &q = b.piezas.at(i);
        QCOMPARE(p.id, q.id);
        QCOMPARE(p.nombre, q.nombre);
        QCOMPARE(p.modelo, q.modelo);
        QCOMPARE(p.posicion, q.posicion);
        QCOMPARE(p.tamano, q.tamano);
        QCOMPARE(p.color, q.color);
        QCOMPARE(p.choca, q.choca);
        QCOMPARE(p.velocidad, q.velocidad);
        QCOMPARE(p.letra, q.letra);
        QCOMPARE(p.texto, q.texto);
        QCOMPARE(p.codigo, q.codigo);
        QCOMPARE(p.imagen, q.imagen);
        QCOMPARE(p.masDisfraces, q.masDisfraces);
        QCOMPARE(p.guion.size(), q.guion.size());
        for (qsizetype j = 0; j < p.guion.size(); ++j) {
            QCOMPARE(p.guion.at(j).x, q.guion.at(j).x);
            QCOMPARE(p.guion.at(j).y, q.guion.at(j).y);
            mismosBloques(p.guion.at(j).bloques, q.guion.at(j).bloques);
            if (QTest::currentTestFailed())
                return;
        }
    }
}

// Un juego que usa cada campo con algo distinto de lo que trae uno nuevo.
Obra obraCompleta()
{
    Obra obra = Obra::nueva();
    obra.nombre = QStringLiteral("La cueva \"oscura\"");
    obra.cambiarTipo(EnElEspacio);
    obra.alturaPiso = 75;
    obra.colorPiso = QColor(0x12, 0x34, 0x56);
    obra.agregarEscena();
    obra.escenas.last().nombre = QStringLiteral("Noche");
    obra.escenas.last().color = QColor(Qt::black);
    obra.escenas.last().imagen = QStringLiteral("cielo");
    obra.recursos = {{QStringLiteral("cielo"), Imagen, QStringLiteral("cielo.png")},
                     {QStringLiteral("pum"), Sonido, QStringLiteral("pum.wav")},
                     {QStringLiteral("tema"), Musica, QStringLiteral("tema.ogg")}};
    Pieza &personaje = obra.piezas.first();
    personaje.posicion = QPointF(12.5, -3.25);
    personaje.choca = false;
    personaje.velocidad = 99;
    personaje.letra = 11;
    personaje.texto = QStringLiteral("línea 1\nlínea 2");
    personaje.codigo = QStringLiteral("funcion _al_iniciar():\n\tpendiente\n");
    personaje.imagen = QStringLiteral("cielo");
    // An empty entry and a repeated one, both of which have to come back in their places: the
    // reader may neither drop blanks nor merge equal names.
    personaje.masDisfraces = {QString(), QStringLiteral("cielo"), QStringLiteral("cielo")};
    personaje.guion.first().x = 40.5;
    // Removing pieza_2 leaves a gap in the ids, so the round trip also shows that pieces keep
    // their ids and are not renumbered by position. It has to come last: personaje is a reference
    // into obra.piezas and must not be used once the list has changed.
    obra.quitar(QStringLiteral("pieza_2"));
    return obra;
}

// Compara lo escrito con lo esperado: las claves de arriba que nombra lo
// esperado y, en "piezas", las claves que nombra cada pieza esperada.
void contiene(const QJsonObject &escrito, const QJsonObject &esperado)
{
    // Walks the expected keys and not the written ones, so a row in archivoDanado_data can name
    // just the fields it is about; a key that the row leaves out is not checked. Outside 'piezas'
    // a named value is compared in full, so an expected scene or resource has to list its complete
    // set of keys.
    for (auto it = esperado.begin(); it != esperado.end(); ++it) {
        const QString clave = it.key();
        if (clave != QLatin1String("piezas")) {
            QCOMPARE(texto(escrito.value(clave)), texto(it.value()));
            continue;
        }
        const QJsonArray piezas = escrito.value(clave).toArray();
        const QJsonArray esperadas = it.value().toArray();
        // Pieces are matched by position and their number has to be the same, even though inside a
        // piece just the named keys count. A row can then tell a piece that was dropped from one
        // that was repaired.
        QCOMPARE(piezas.size(), esperadas.size());
        for (qsizetype i = 0; i < piezas.size(); ++i) {
            const QJsonObject pieza = piezas.at(i).toObject();
            const QJsonObject esperada = esperadas.at(i).toObject();
            for (auto jt = esperada.begin(); jt != esperada.end(); ++jt)
                QCOMPARE(texto(pieza.value(jt.key())), texto(jt.value()));
        }
    }
}

// Un juego nuevo con una lista de tantos elementos, escrito en el archivo
// como JSON a mano (así también pasa de los topes).
QJsonObject juegoConLista(const QString &lista, qsizetype cuantos)
{
    // Takes the JSON of a new game and swaps in one part of the size asked for, so that a
    // rejection can come from that part alone. A name that matches no branch gives back an
    // ordinary new game, so the strings here and in topes_data have to stay the same.
    QJsonObject json = Obra::nueva().aJson();
    QJsonArray elementos;
    QJsonArray piezas = json.value(QStringLiteral("piezas")).toArray();
    QJsonObject primera = piezas.at(0).toObject();
    const QJsonObject saltar{{QStringLiteral("def"), QStringLiteral("saltar")},
                             {QStringLiteral("valores"), QJsonArray()}};
    // Los textos largos no son listas: no se arma ningún elemento.
    const bool esTexto = lista == QStringLiteral("código") ||
                         lista == QStringLiteral("valor de un bloque") ||
                         lista == QStringLiteral("texto de un cartel");
    // Counts from 1, so the made-up names run from 'escena_1' or 'foto 1' up to cuantos. Scenes
    // need distinct ids, since the reader drops a repeated one and the count would fall short.
    // Pieces carry no id and get one when they are read.
    for (qsizetype i = 1; !esTexto && i <= cuantos; ++i) {
        const QString n = QString::number(i);
        if (lista == QStringLiteral("escenas"))
            elementos.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("escena_") + n}});
        else if (lista == QStringLiteral("recursos"))
            elementos.append(QJsonObject{{QStringLiteral("nombre"), QStringLiteral("foto ") + n},
                                         {QStringLiteral("archivo"), QStringLiteral("f") + n}});
        else if (lista == QStringLiteral("piezas"))
            elementos.append(QJsonObject{{QStringLiteral("modelo"), QStringLiteral("moneda")}});
        else if (lista == QStringLiteral("disfraces"))
            elementos.append(QStringLiteral("foto ") + n);
        else if (lista == QStringLiteral("bloques") || lista == QStringLiteral("bloques adentro"))
            elementos.append(saltar);
        else if (lista == QStringLiteral("pilas vacías"))
            elementos.append(QJsonObject{{QStringLiteral("bloques"), QJsonArray()}});
    }
    // These three lists hang from the game itself, so the new list replaces the old one: with
    // 'piezas' the four starting pieces go away and the total is exactly cuantos. The remaining
    // cases change the first piece.
    if (lista == QStringLiteral("escenas") || lista == QStringLiteral("recursos") ||
        lista == QStringLiteral("piezas")) {
        json.insert(lista, elementos);
        return json;
    }
    if (lista == QStringLiteral("disfraces")) {
        primera.insert(QStringLiteral("disfraces"), elementos);
    } else if (lista == QStringLiteral("pilas vacías")) {
        primera.insert(QStringLiteral("guion"), elementos);
    } else if (lista == QStringLiteral("bloques adentro")) {
        // Un bloque que lleva a todos los demás adentro: cuenta él y los de adentro.
        const QJsonObject repetir{{QStringLiteral("def"), QStringLiteral("repetir")},
                                  {QStringLiteral("dentro"), elementos}};
        // The piece ends up with cuantos + 1 blocks. With a limit of N, topes_data asks for N - 1
        // inside to land exactly on the limit, and for N to pass it by one.
        primera.insert(QStringLiteral("guion"),
                       QJsonArray{QJsonObject{{QStringLiteral("bloques"), QJsonArray{repetir}}}});
    } else if (lista == QStringLiteral("bloques")) {
        primera.insert(QStringLiteral("guion"),
                       QJsonArray{QJsonObject{{QStringLiteral("bloques"), elementos}}});
    } else if (lista == QStringLiteral("código")) {
        primera.insert(QStringLiteral("codigo"), QString(cuantos, QLatin1Char('a')));
    } else if (lista == QStringLiteral("valor de un bloque")) {
        primera.insert(
            QStringLiteral("guion"),
            QJsonArray{QJsonObject{
                {QStringLiteral("bloques"),
                 QJsonArray{QJsonObject{{QStringLiteral("def"), QStringLiteral("decir")},
                                        {QStringLiteral("valores"),
                                         QJsonArray{QString(cuantos, QLatin1Char('b'))}}}}}}});
    } else if (lista == QStringLiteral("texto de un cartel")) {
        primera.insert(QStringLiteral("texto"), QString(cuantos, QLatin1Char('c')));
    }
    // primera is a copy taken out of the array, and piezas is a copy taken out of json, so the
    // change has to be stored back at both levels. Without these two lines the result would be the
    // untouched new game.
    piezas[0] = primera;
    json.insert(QStringLiteral("piezas"), piezas);
    return json;
}

// Builds the expected system message from the error number, since its wording depends on the
// platform and the locale. The text is copied at once because strerror may reuse its buffer.
QString textoDelSistema(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Lo que dio leerObra en un hijo: la lectura, la frase y el nombre del juego.
QByteArray lecturaEnTexto(Lectura lectura, const QString &porque, const Obra &obra)
{
    // Three parts joined by line breaks, because the answer travels as bytes. leerQueFallaDiceQue
    // splits them again and insists on three, so neither the phrase nor the name may contain a
    // line break.
    return (QString::number(int(lectura)) + QLatin1Char('\n') + porque + QLatin1Char('\n') +
            obra.nombre)
        .toUtf8();
}

} // namespace

// QTest finds the private slots through the meta-object and runs them in turn, calling the slot
// with the _data ending first to get the rows. The class has no data members: slots that touch the
// disk make their own QTemporaryDir, so one can be run alone or moved.
class PruebaArchivo : public QObject {
    Q_OBJECT
private slots:
    void idaYVuelta_data()
    {
        QTest::addColumn<bool>("completa");
        QTest::newRow("juego nuevo") << false;
        QTest::newRow("cada campo cambiado") << true;
    }
    void idaYVuelta()
    {
        QFETCH(bool, completa);
        Obra obra = completa ? obraCompleta() : Obra::nueva();
        // A value that must not survive: deJson has to give back an empty idElegida, since what
        // was selected is not part of the saved game.
        obra.idElegida = QStringLiteral("escena_2");
        // The first pass stays in memory, from Obra to QJsonObject and back. The second goes
        // through text as well, where number formatting and character escapes come into play, so a
        // failure in just one of them points to the place.
        const Obra leida = Obra::deJson(obra.aJson());
        mismaObra(leida, obra);
        QCOMPARE(leida.idElegida, QString());
        // Lo que se escribe tiene que sobrevivir al texto del archivo.
        const QByteArray escrito = QJsonDocument(obra.aJson()).toJson();
        mismaObra(Obra::deJson(QJsonDocument::fromJson(escrito).object()), obra);
    }

    void juegoNuevoEscrito()
    {
        // The full contents of a new game, spelled out. A changed default, a new key or another
        // starting block has to be entered here as well. 'siguiente' is 5 because the pieces use
        // the numbers 1 to 4. Blocks with nothing inside carry no 'dentro' key, and an extra one
        // would fail the test.
        const QJsonObject esperado = objeto(
            "{ "
            "'formato': 1, 'nombre': 'Mi juego', 'tipo': 'de_costado', 'piso': true, "
            "'altura_piso': 60, 'color_piso': '#6d4c41', 'gravedad': true, "
            "'escenas': [{'id': 'escena_1', 'nombre': 'Escena 1', 'color': '#cdebf7', 'imagen': "
            "''}], "
            "'recursos': [], 'siguiente': 5, "
            "'piezas': [ "
            "{'id': 'pieza_1', 'nombre': 'Personaje', 'modelo': 'personaje', "
            "'posicion': [200, 448], 'tamano': [48, 64], 'color': '#e8590c', 'choca': true, "
            "'velocidad': 250, 'letra': 26, 'texto': '', 'codigo': '', 'imagen': '', "
            "'disfraces': [], "
            "'guion': [{'x': 16, 'y': 16, 'bloques': [ "
            "{'def': 'todo_el_tiempo', 'valores': []}, "
            "{'def': 'gravedad', 'valores': []}, "
            "{'def': 'caminar_flechas', 'valores': ['todos']}, "
            "{'def': 'si_tecla', 'valores': ['espacio'], 'dentro': [ "
            "{'def': 'si_piso', 'valores': [], 'dentro': [ "
            "{'def': 'saltar', 'valores': []}, "
            "{'def': 'sonar', 'valores': ['salto']}]}]}, "
            "{'def': 'si_enemigo', 'valores': [], 'dentro': [ "
            "{'def': 'sonar', 'valores': ['golpe']}, "
            "{'def': 'de_nuevo', 'valores': []}]}]}]}, "
            "{'id': 'pieza_2', 'nombre': 'Plataforma', 'modelo': 'plataforma', "
            "'posicion': [520, 340], 'tamano': [180, 20], 'color': '#8d6e63', 'choca': true, "
            "'velocidad': 250, 'letra': 26, 'texto': '', 'codigo': '', 'imagen': '', "
            "'disfraces': [], 'guion': []}, "
            "{'id': 'pieza_3', 'nombre': 'Moneda', 'modelo': 'moneda', "
            "'posicion': [520, 300], 'tamano': [28, 28], 'color': '#f2c230', 'choca': true, "
            "'velocidad': 250, 'letra': 26, 'texto': '', 'codigo': '', 'imagen': '', "
            "'disfraces': [], "
            "'guion': [{'x': 16, 'y': 16, 'bloques': [ "
            "{'def': 'al_tocarme', 'valores': []}, "
            "{'def': 'sonar', 'valores': ['moneda']}, "
            "{'def': 'sumar', 'valores': ['1', 'puntos']}, "
            "{'def': 'desaparecer', 'valores': []}]}]}, "
            "{'id': 'pieza_4', 'nombre': 'Puntos', 'modelo': 'marcador', "
            "'posicion': [120, 34], 'tamano': [200, 40], 'color': '#2c2c2c', 'choca': true, "
            "'velocidad': 250, 'letra': 26, 'texto': 'Puntos: 0', 'codigo': '', 'imagen': '', "
            "'disfraces': [], "
            "'guion': [{'x': 16, 'y': 16, 'bloques': [ "
            "{'def': 'todo_el_tiempo', 'valores': []}, "
            "{'def': 'mostrar_variable', 'valores': ['puntos']}]}]} "
            "]}");
        const QJsonObject escrito = Obra::nueva().aJson();
        QCOMPARE(texto(escrito), texto(esperado));
        // Los números enteros van sin decimales, los otros con los que tengan.
        Obra obra = Obra::nueva();
        obra.piezas.first().posicion = QPointF(12.5, 448);
        const QByteArray archivo = QJsonDocument(obra.aJson()).toJson(QJsonDocument::Compact);
        QVERIFY(archivo.contains("\"posicion\":[12.5,448]"));
        QVERIFY(archivo.contains("\"tamano\":[48,64]"));
        QVERIFY(archivo.contains("\"x\":16,\"y\":16"));
    }

    // Fields are repaired one by one, and a bad one does not make the reader give up on the rest.
    // Names are cut too: to 40 letters for a game and 24 for a piece. The scene in that row has 29
    // letters and an emoji, which takes two UTF-16 units and would reach 31, so the emoji is
    // dropped whole and 29 letters remain.
    void archivoDanado_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QByteArray>("esperado");

        // What an empty object becomes. It is not the same as Obra::nueva(): there are no pieces
        // and the counter is 1, where a new game has four pieces and 5.
        const QByteArray porDefecto =
            "{'nombre': 'Mi juego', 'tipo': 'de_costado', "
            "'piso': true, 'altura_piso': 60, 'color_piso': '#6d4c41', 'gravedad': true, "
            "'escenas': [{'id': 'escena_1', 'nombre': 'Escena 1', 'color': '#cdebf7', 'imagen': "
            "''}], "
            "'recursos': [], 'siguiente': 1, 'piezas': []}";
        QTest::newRow("vacío") << QByteArray("{}") << porDefecto;
        // A wrong type counts as a missing field: '7' in quotes gives the default counter 1 and
        // not 7, and 'no' leaves 'piso' at true.
        QTest::newRow("tipos equivocados")
            << QByteArray("{'formato': 'dos', 'nombre': 3, 'tipo': 1, 'piso': 'no', "
                          "'altura_piso': '60', 'color_piso': 5, 'gravedad': null, 'escenas': {}, "
                          "'recursos': 'x', 'siguiente': '7', 'piezas': {}, 'color_telon': 1, "
                          "'imagen_telon': []}")
            << porDefecto;
        // Nothing is truncated: 12.5 gives the default height 60 and not 12, and 2.5 gives the
        // counter 1 and not 2.
        QTest::newRow("números que no son enteros")
            << QByteArray("{'altura_piso': 12.5, 'siguiente': 2.5}")
            << QByteArray("{'altura_piso': 60, 'siguiente': 1}");
        QTest::newRow("tipo de juego")
            << QByteArray("{'tipo': 'en_el_espacio', 'piso': false, 'gravedad': false}")
            << QByteArray("{'tipo': 'en_el_espacio', 'piso': false, 'gravedad': false}");
        QTest::newRow("tipo en mayúsculas")
            << QByteArray("{'tipo': 'DESDE_ARRIBA'}") << QByteArray("{'tipo': 'de_costado'}");
        // Two kinds of wrong colour end differently. Text that names no colour gives black, as
        // here; a value that is not text, like the 5 in the row of wrong types, gives the default
        // '#6d4c41'.
        QTest::newRow("color que no es color")
            << QByteArray("{'color_piso': 'marrón'}") << QByteArray("{'color_piso': '#000000'}");
        QTest::newRow("color con nombre SVG")
            << QByteArray("{'color_piso': 'red'}") << QByteArray("{'color_piso': '#ff0000'}");

        QTest::newRow("telón de antes")
            << QByteArray("{'color_telon': '#112233', 'imagen_telon': 'cielo'}")
            << QByteArray("{'escenas': [{'id': 'escena_1', 'nombre': 'Escena 1', "
                          "'color': '#112233', 'imagen': 'cielo'}]}");
        // None of the four entries has a usable id: one is empty, one is missing, one is not an
        // object and one is a number. Nothing is left, so the game is treated as one without
        // scenes and 'color_telon' colours the scene that gets made.
        QTest::newRow("escenas sin id")
            << QByteArray("{'escenas': [{'id': '', 'nombre': 'A'}, {'nombre': 'B'}, 3, "
                          "{'id': 7}], 'color_telon': '#112233'}")
            << QByteArray("{'escenas': [{'id': 'escena_1', 'nombre': 'Escena 1', "
                          "'color': '#112233', 'imagen': ''}]}");
        // The first scene with an id wins and the second 'escena_2' is dropped. 'escena_5' has no
        // name and takes its id as one; its unknown colour gives black, while the missing colour
        // of 'escena_2' gives '#cdebf7'. With scenes present, 'color_telon' is ignored.
        QTest::newRow("escenas repetidas")
            << QByteArray(
                   "{'escenas': [{'id': 'escena_2', 'nombre': 'Uno'}, "
                   "{'id': 'escena_2', 'nombre': 'Dos'}, {'id': 'escena_5', 'color': 'rojo'}], "
                   "'color_telon': '#112233'}")
            << QByteArray(
                   "{'escenas': [ "
                   "{'id': 'escena_2', 'nombre': 'Uno', 'color': '#cdebf7', 'imagen': ''}, "
                   "{'id': 'escena_5', 'nombre': 'escena_5', 'color': '#000000', 'imagen': ''}]}");

        // An unknown type becomes 'musica' whatever the file's extension says: 'SONIDO' fails
        // because of its capitals, so b.wav ends up as music. An empty name is kept. The unknown
        // key 'otra' is not written back, which shows because resources are compared whole.
        QTest::newRow("recursos")
            << QByteArray("{'recursos': [ "
                          "{'nombre': 'a', 'tipo': 'imagen', 'archivo': 'a.png'}, "
                          "{'nombre': 'b', 'tipo': 'SONIDO', 'archivo': 'b.wav'}, "
                          "{'nombre': '', 'tipo': 'sonido', 'archivo': 'c.ogg'}, "
                          "{'nombre': 'd', 'tipo': 1, 'archivo': 'd.mp3', 'otra': true}]}")
            << QByteArray("{'recursos': [ "
                          "{'nombre': 'a', 'tipo': 'imagen', 'archivo': 'a.png'}, "
                          "{'nombre': 'b', 'tipo': 'musica', 'archivo': 'b.wav'}, "
                          "{'nombre': '', 'tipo': 'sonido', 'archivo': 'c.ogg'}, "
                          "{'nombre': 'd', 'tipo': 'musica', 'archivo': 'd.mp3'}]}");
        // Just the last entry survives, since '..j.png' is a plain file name that happens to start
        // with two dots. The others hold a folder separator or a drive letter, are '.' or '..',
        // are empty, missing or no object, or use a name that Windows reserves for devices, with
        // or without an extension. The whole resource is dropped, not just its file.
        QTest::newRow("recursos fuera de su carpeta")
            << QByteArray("{'recursos': [ "
                          "{'nombre': 'a', 'tipo': 'imagen', 'archivo': '../a.png'}, "
                          "{'nombre': 'b', 'tipo': 'imagen', 'archivo': 'sub/b.png'}, "
                          "{'nombre': 'c', 'tipo': 'imagen', 'archivo': 'sub\\\\c.png'}, "
                          "{'nombre': 'd', 'tipo': 'imagen', 'archivo': 'C:d.png'}, "
                          "{'nombre': 'e', 'tipo': 'imagen', 'archivo': '/etc/e.png'}, "
                          "{'nombre': 'f', 'tipo': 'imagen', 'archivo': '..'}, "
                          "{'nombre': 'g', 'tipo': 'imagen', 'archivo': '.'}, "
                          "{'nombre': 'h', 'tipo': 'imagen', 'archivo': ''}, "
                          "{'nombre': 'i', 'tipo': 'imagen'}, 5, "
                          "{'nombre': 'k', 'tipo': 'sonido', 'archivo': 'CON.wav'}, "
                          "{'nombre': 'l', 'tipo': 'imagen', 'archivo': 'lpt1'}, "
                          "{'nombre': 'j', 'tipo': 'imagen', 'archivo': '..j.png'}]}")
            << QByteArray("{'recursos': [ "
                          "{'nombre': 'j', 'tipo': 'imagen', 'archivo': '..j.png'}]}");

        // A bare id is enough for a piece: the other fields get fixed values, such as 250 for
        // 'velocidad' and black for the colour. With no counter in the file, 'siguiente' is one
        // past the highest number used, here 2.
        QTest::newRow("pieza sin nada")
            << QByteArray("{'piezas': [{'id': 'pieza_1'}]}")
            << QByteArray("{'siguiente': 2, 'piezas': [{'id': 'pieza_1', 'nombre': '', "
                          "'modelo': '', 'posicion': [0, 0], 'tamano': [0, 0], 'color': '#000000', "
                          "'choca': true, 'velocidad': 250, 'letra': 26, 'texto': '', 'guion': [], "
                          "'codigo': '', 'imagen': '', 'disfraces': []}]}");
        // Lists are repaired element by element: [1, 'x'] gives [1, 0] and the short [5] gives [5,
        // 0]. In 'disfraces' the 3 turns into an empty name and is not removed, so the names after
        // it keep their positions. 'velocidad' takes no fraction, so 12.5 goes back to 250.
        QTest::newRow("pieza con tipos equivocados")
            << QByteArray(
                   "{'siguiente': 3, 'piezas': [{'id': 'pieza_1', 'nombre': 1, "
                   "'modelo': ['x'], 'posicion': [1, 'x'], 'tamano': [5], 'color': 'nada', "
                   "'choca': 0, 'velocidad': 12.5, 'letra': '30', 'texto': null, 'guion': {}, "
                   "'codigo': 2, 'imagen': false, 'disfraces': ['a', 3, '']}]}")
            << QByteArray("{'siguiente': 3, 'piezas': [{'id': 'pieza_1', 'nombre': '', "
                          "'modelo': '', 'posicion': [1, 0], 'tamano': [5, 0], 'color': '#000000', "
                          "'choca': true, 'velocidad': 250, 'letra': 26, 'texto': '', 'guion': [], "
                          "'codigo': '', 'imagen': '', 'disfraces': ['a', '', '']}]}");
        // An entry that is not an object still takes up a place and becomes an empty piece with a
        // new id, unlike scenes and resources, where such entries are dropped.
        QTest::newRow("elemento que no es pieza")
            << QByteArray("{'piezas': [5]}")
            << QByteArray("{'siguiente': 2, 'piezas': [{'id': 'pieza_1', 'modelo': ''}]}");

        // The counter says 2, but pieza_3 is in use, so new numbers start at 4. The first pieza_1
        // keeps its id; the second, the empty one and the missing one get 4, 5 and 6, and the
        // counter ends at 7.
        QTest::newRow("ids repetidos y vacíos")
            << QByteArray("{'siguiente': 2, 'piezas': [{'id': 'pieza_1', 'nombre': 'A'}, "
                          "{'id': 'pieza_3', 'nombre': 'B'}, {'id': 'pieza_1', 'nombre': 'C'}, "
                          "{'id': '', 'nombre': 'D'}, {'nombre': 'E'}]}")
            << QByteArray("{'siguiente': 7, 'piezas': [{'id': 'pieza_1', 'nombre': 'A'}, "
                          "{'id': 'pieza_3', 'nombre': 'B'}, {'id': 'pieza_4', 'nombre': 'C'}, "
                          "{'id': 'pieza_5', 'nombre': 'D'}, {'id': 'pieza_6', 'nombre': 'E'}]}");
        QTest::newRow("siguiente por debajo de los ids")
            << QByteArray("{'piezas': [{'id': 'pieza_9'}, {'id': 'pieza_4'}]}")
            << QByteArray("{'siguiente': 10, 'piezas': [{'id': 'pieza_9'}, {'id': 'pieza_4'}]}");
        // A counter ahead of the ids is kept and not lowered to 3: the empty id gets pieza_40 and
        // the counter moves to 41.
        QTest::newRow("siguiente por encima se respeta")
            << QByteArray("{'siguiente': 40, 'piezas': [{'id': 'pieza_2'}, {'id': ''}]}")
            << QByteArray("{'siguiente': 41, 'piezas': [{'id': 'pieza_2'}, {'id': 'pieza_40'}]}");
        QTest::newRow("siguiente negativo")
            << QByteArray("{'siguiente': -3, 'piezas': [{}]}")
            << QByteArray("{'siguiente': 2, 'piezas': [{'id': 'pieza_1'}]}");
        QTest::newRow("siguiente enorme")
            << QByteArray("{'siguiente': 2147483647}") << QByteArray("{'siguiente': 1}");
        // Neither number can be used, and the second does not even fit in 64 bits, so both ids are
        // replaced and do not push the counter up. One past the first number would already
        // overflow an int.
        QTest::newRow("número de pieza enorme")
            << QByteArray("{'piezas': [{'id': 'pieza_2147483647'}, "
                          "{'id': 'pieza_99999999999999999999999'}]}")
            << QByteArray("{'siguiente': 3, 'piezas': [{'id': 'pieza_1'}, {'id': 'pieza_2'}]}");
        // 1073741824 is 2^30, the highest number a piece may have. The counter may stand one past
        // it, so a game that has used the last number can still be written and read back
        // unchanged.
        QTest::newRow("contador y número en el tope")
            << QByteArray("{'siguiente': 1073741824, 'piezas': [{'id': 'pieza_1073741824'}]}")
            << QByteArray("{'siguiente': 1073741825, 'piezas': [{'id': 'pieza_1073741824'}]}");
        QTest::newRow("número pasado el tope")
            << QByteArray("{'siguiente': 1073741826, 'piezas': [{'id': 'pieza_1073741825'}]}")
            << QByteArray("{'siguiente': 2, 'piezas': [{'id': 'pieza_1'}]}");
        // Of eleven ids, jugador_2 and console stay and nine are replaced, which uses pieza_1 to
        // pieza_9 and leaves the counter at 10. Rejected are ids with dots, slashes, spaces or
        // accented letters, a number in place of text, the names 'sonidos' and 'Escenario', and
        // Windows device names such as Nul and com3. console passes because a device name has to
        // match whole.
        QTest::newRow("ids que no sirven de nombre de archivo")
            << QByteArray(
                   "{'piezas': [{'id': '../x'}, {'id': 'pieza 1'}, {'id': 'a.b'}, "
                   "{'id': 'sonidos'}, {'id': 'Escenario'}, {'id': 'jugador_2'}, "
                   "{'id': 'ñandú'}, {'id': 7}, {'id': 'Nul'}, {'id': 'com3'}, {'id': 'console'}]}")
            << QByteArray(
                   "{'siguiente': 10, 'piezas': [{'id': 'pieza_1'}, {'id': 'pieza_2'}, "
                   "{'id': 'pieza_3'}, {'id': 'pieza_4'}, {'id': 'pieza_5'}, {'id': 'jugador_2'}, "
                   "{'id': 'pieza_6'}, {'id': 'pieza_7'}, {'id': 'pieza_8'}, {'id': 'pieza_9'}, "
                   "{'id': 'console'}]}");
        // Con ".tscn" detrás, un id de 300 letras no es un nombre de archivo en ningún sistema.
        QTest::newRow("ids demasiado largos")
            << QByteArray("{'piezas': [{'id': '" + QByteArray(300, 'a') + "'}, {'id': '" +
                          QByteArray(65, 'b') + "'}, {'id': '" + QByteArray(64, 'c') + "'}]}")
            << QByteArray("{'siguiente': 3, 'piezas': [{'id': 'pieza_1'}, {'id': 'pieza_2'}, "
                          "{'id': '" +
                          QByteArray(64, 'c') + "'}]}");
        // Los nombres quedan del largo que dejan escribir sus campos, sin partir un emoji.
        QTest::newRow("nombres larguísimos")
            << QByteArray("{'nombre': '" + QByteArray(100000, 'j') +
                          "', 'escenas': [{'id': "
                          "'escena_1', 'nombre': '" +
                          QByteArray(29, 'e') +
                          "\U0001F600'}], 'piezas': [{'id': 'pieza_1', 'nombre': '" +
                          QByteArray(30, 'p') + "'}]}")
            << QByteArray("{'nombre': '" + QByteArray(40, 'j') +
                          "', 'escenas': [{'id': "
                          "'escena_1', 'nombre': '" +
                          QByteArray(29, 'e') +
                          "', 'color': '#cdebf7', 'imagen': ''}], 'piezas': [{'id': 'pieza_1', "
                          "'nombre': '" +
                          QByteArray(24, 'p') + "'}]}");
        // Ids are told apart without regard to case, as some file systems do with names, so
        // PIEZA_1 clashes with pieza_1 and is replaced. Pieza_5 is kept and its 5 counts for the
        // numbering in spite of the capital, so the new id is pieza_6 and the counter ends at 7.
        QTest::newRow("ids que difieren en mayúsculas")
            << QByteArray("{'piezas': [{'id': 'pieza_1'}, {'id': 'PIEZA_1'}, "
                          "{'id': 'Pieza_5'}]}")
            << QByteArray("{'siguiente': 7, 'piezas': [{'id': 'pieza_1'}, {'id': 'pieza_6'}, "
                          "{'id': 'Pieza_5'}]}");

        // Surplus values are cut and missing ones filled in by position: 'ir_a' with ['1'] becomes
        // ['1', '270']. A value that is not text becomes empty, while a 'valores' that is not a
        // list gives the block's defaults, 'moneda' for 'sonar'. A block with an unknown
        // definition goes away together with what it holds, so the 'saltar' inside 'no_existe' is
        // lost. Stacks left without blocks are dropped, so one of the five entries remains.
        QTest::newRow("bloques")
            << QByteArray(
                   "{'piezas': [{'id': 'pieza_1', 'guion': [ "
                   "{'x': 5, 'y': '7', 'bloques': [ "
                   "{'def': 'al_empezar', 'valores': ['sobra']}, "
                   "{'def': 'no_existe', 'valores': [], 'dentro': [{'def': 'saltar'}]}, "
                   "{'def': 'ir_a', 'valores': ['1']}, "
                   "{'def': 'sumar', 'valores': ['2', 'vidas', 'sobra']}, "
                   "{'def': 'sonar', 'valores': [7]}, "
                   "{'def': 'sonar', 'valores': 'golpe'}, "
                   "{'def': 'Saltar'}, {'valores': []}, 4, "
                   "{'def': 'saltar', 'dentro': [{'def': 'desaparecer'}, {'def': 'nada'}]}]}, "
                   "{'x': 1, 'bloques': [{'def': 'no_existe', 'dentro': [{'def': 'saltar'}]}]}, "
                   "{'x': 2}, 3, {'x': 3, 'bloques': 'saltar'}]}]}")
            << QByteArray("{'piezas': [{'id': 'pieza_1', 'guion': [ "
                          "{'x': 5, 'y': 0, 'bloques': [ "
                          "{'def': 'al_empezar', 'valores': []}, "
                          "{'def': 'ir_a', 'valores': ['1', '270']}, "
                          "{'def': 'sumar', 'valores': ['2', 'vidas']}, "
                          "{'def': 'sonar', 'valores': ['']}, "
                          "{'def': 'sonar', 'valores': ['moneda']}, "
                          "{'def': 'saltar', 'valores': [], 'dentro': [ "
                          "{'def': 'desaparecer', 'valores': []}]}]}]}]}");
    }
    void archivoDanado()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(QByteArray, esperado);
        const Obra obra = Obra::deJson(objeto(entrada));
        const QJsonObject escrito = obra.aJson();
        contiene(escrito, objeto(esperado));
        // Lo que ya se arregló no cambia al volver a leerlo.
        QCOMPARE(texto(Obra::deJson(escrito).aJson()), texto(escrito));
    }

    void guardarYLeer()
    {
        QTemporaryDir carpeta;
        QVERIFY(carpeta.isValid());
        const QString archivo = carpeta.filePath(QStringLiteral("juego/obra.json"));
        Obra leida;
        QCOMPARE(leerObra(archivo, &leida), Lectura::SinArchivo);

        const Obra obra = obraCompleta();
        QVERIFY(guardarObra(obra, archivo));
        QCOMPARE(leerObra(archivo, &leida), Lectura::Bien);
        mismaObra(leida, obra);
        QVERIFY(guardarObra(Obra::nueva(), archivo));
        QCOMPARE(leerObra(archivo, &leida), Lectura::Bien);
        QCOMPARE(leida.piezas.size(), 4);
        // Nada de archivos temporales dejados al lado.
        QCOMPARE(QDir(carpeta.filePath(QStringLiteral("juego"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("obra.json")});
    }

    void archivoQueNoEsJuego_data()
    {
        // Contents go to the file as they stand, without the quote swap of objeto. '[1, 2]' is
        // valid JSON, but the top level has to be an object; an empty file also counts as damaged
        // and not as missing.
        QTest::addColumn<QByteArray>("contenido");
        QTest::newRow("texto cualquiera") << QByteArray("hola");
        QTest::newRow("cortado a la mitad") << QByteArray("{'nombre': 'Mi ju");
        QTest::newRow("una lista") << QByteArray("[1, 2]");
        QTest::newRow("vacío") << QByteArray();
    }
    void archivoQueNoEsJuego()
    {
        QFETCH(QByteArray, contenido);
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        QFile salida(archivo);
        QVERIFY(salida.open(QIODevice::WriteOnly));
        salida.write(contenido);
        salida.close();
        Obra obra = Obra::nueva();
        obra.nombre = QStringLiteral("el que estaba");
        QCOMPARE(leerObra(archivo, &obra), Lectura::Danado);
        QCOMPARE(obra.nombre, QStringLiteral("el que estaba"));
    }

    void guardarQueFalla()
    {
        // Donde va el archivo hay una carpeta: no se puede guardar y se avisa.
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        QVERIFY(QDir().mkpath(archivo));
        QVERIFY(!guardarObra(Obra::nueva(), archivo));
        QVERIFY(QFileInfo(archivo).isDir());
    }

    // Cada paso del guardado que falla de verdad dice por qué en palabras del
    // chico, deja en el diagnóstico lo que dijo el sistema en ese paso, y lo
    // que había queda como estaba, sin restos al lado.
    void guardarQueFallaDicePorQue_data()
    {
        // 'caso' chooses the preparation in the test below, so its text has to match the
        // comparisons there letter for letter; an unknown one falls into the branch that saves a
        // game first. 'paso' is the start of what the diagnostic says after the file name, and
        // 'error' the errno expected from that step.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<qint64>("tope"); // de cada archivo que se escribe; 0 sin tope
        QTest::addColumn<bool>("otroUsuario");
        QTest::addColumn<QString>("paso");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("frase");
        const QString noSeCrea =
            QStringLiteral("No se pudo guardar: la carpeta del juego no se pudo crear.");
        const QString noDeja = QStringLiteral("No se pudo guardar: la carpeta no deja escribir.");
        const QString lleno = QStringLiteral("No se pudo guardar: el disco está lleno.");
        QTest::newRow("crear la carpeta: un archivo donde va")
            << "archivo donde va la carpeta" << qint64(0) << false << "al crear la carpeta "
            << EEXIST << noSeCrea;
        QTest::newRow("crear la carpeta: un archivo en el camino")
            << "archivo en el camino" << qint64(0) << false << "al crear la carpeta " << ENOTDIR
            << noSeCrea;
        QTest::newRow("crear la carpeta: la de los juegos no deja escribir")
            << "juegos de solo lectura" << qint64(0) << true << "al crear la carpeta " << EACCES
            << noDeja;
        QTest::newRow("crear el temporario: la carpeta es de sólo lectura")
            << "juego de solo lectura" << qint64(0) << true << "al crear " << EACCES << noDeja;
        QTest::newRow("crear el temporario: la carpeta no da ningún permiso")
            << "juego sin permisos" << qint64(0) << true << "al crear " << EACCES << noDeja;
        // The cap on file size plays the part of a full disk. The error is then EFBIG and not
        // ENOSPC, and the message shown has to be the one about the full disk all the same.
        QTest::newRow("escribir: el disco se llena al comienzo")
            << "juego chico" << qint64(512) << false << "al escribir " << EFBIG << lleno;
        QTest::newRow("escribir: el disco se llena a mitad de camino")
            << "juego grande" << qint64(64 * 1024) << false << "al escribir " << EFBIG << lleno;
        QTest::newRow("ponerlo en su lugar: donde va hay una carpeta")
            << "carpeta donde va el archivo" << qint64(0) << false << "al poner " << EISDIR
            << QStringLiteral("No se pudo guardar: donde va el archivo del juego hay una carpeta.");
        // En una carpeta con la marca de las compartidas, cada uno sólo
        // reemplaza lo suyo: el temporario se escribe, pero no va en su lugar.
        QTest::newRow("ponerlo en su lugar: el que estaba es de otro usuario")
            << "el que estaba es de otro" << qint64(0) << true << "al poner " << EPERM
            << QStringLiteral("No se pudo guardar: la compu no deja cambiar el archivo del juego.");
    }
    void guardarQueFallaDicePorQue()
    {
        QFETCH(QString, caso);
        QFETCH(qint64, tope);
        QFETCH(bool, otroUsuario);
        QFETCH(QString, paso);
        QFETCH(int, error);
        QFETCH(QString, frase);
        // This case needs root to create the file and a child that gives root up, so that file and
        // process belong to different users. Run by an ordinary user, both would be the same and
        // the save would not be refused.
        if (caso == QLatin1String("el que estaba es de otro") && geteuid() != 0)
            QSKIP("hace falta que el archivo sea de otro usuario: las pruebas no corren como root");
        QTemporaryDir raiz;
        const QString juegos = raiz.filePath(QStringLiteral("juegos"));
        const QString juego = juegos + QStringLiteral("/juego");
        const QString archivo = juego + QStringLiteral("/obra.json");
        Obra elQueEstaba = Obra::nueva();
        elQueEstaba.nombre = QStringLiteral("El que estaba");
        if (caso == QLatin1String("archivo donde va la carpeta")) {
            QVERIFY(QDir().mkpath(juegos) && escribirArchivo(juego, "no soy una carpeta"));
        } else if (caso == QLatin1String("archivo en el camino")) {
            QVERIFY(escribirArchivo(juegos, "tampoco"));
        } else if (caso == QLatin1String("juegos de solo lectura")) {
            QVERIFY(QDir().mkpath(juegos) && abrirCamino(juegos));
            // Owner and others both get read and enter without write, because the save may run as
            // the owner, when the tests are run by an ordinary user, or as another user once root
            // is given up.
            QVERIFY(QFile::setPermissions(juegos, QFile::ReadOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther));
        } else if (caso == QLatin1String("carpeta donde va el archivo")) {
            QVERIFY(QDir().mkpath(archivo));
            QVERIFY(escribirArchivo(archivo + QStringLiteral("/adentro.txt"), "de la carpeta"));
        } else {
            QVERIFY(guardarObra(elQueEstaba, archivo));
            QVERIFY(abrirCamino(juego));
        }
        // Permissions are taken away after the game has been saved, since the save above needs
        // them. Mode 01777 is that of a shared folder: writable for all, with the sticky bit.
        if (caso == QLatin1String("juego de solo lectura"))
            QVERIFY(QFile::setPermissions(juego, QFile::ReadOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther));
        else if (caso == QLatin1String("juego sin permisos"))
            QVERIFY(QFile::setPermissions(juego, {}));
        else if (caso == QLatin1String("el que estaba es de otro"))
            QCOMPARE(chmod(QFile::encodeName(juego).constData(), 01777), 0);
        const auto antes = carpetaEntera(raiz.path());

        Obra nuevo = Obra::nueva();
        nuevo.nombre = QStringLiteral("El nuevo");
        for (int i = 0; caso == QLatin1String("juego grande") && i < 300; ++i)
            nuevo.agregar(QStringLiteral("moneda"), QPointF(i, i));
        std::optional<QByteArray> dio;
        // Takes in what is written to the error output during the save, to check it later. The
        // lambdas hold no QVERIFY, which would return from the lambda and not from the test.
        const QByteArray diagnosticos = salidaDeErrores([&] {
            dio = enUnHijo(
                [&] {
                    return (!otroUsuario || dejarDeSerRoot()) && (tope == 0 || ponerDiscoDe(tope));
                },
                [&] {
                    // A known starting text shows whether guardarObra filled in the reason. If it
                    // failed without doing so, 'sin tocar' would come back and not match the
                    // expected phrase.
                    QString porque = QStringLiteral("sin tocar");
                    if (guardarObra(nuevo, archivo, &porque))
                        return QByteArray("se guardó");
                    return porque.toUtf8();
                });
        });
        // Gives back the permissions before the first check that could leave the test, because
        // otherwise QTemporaryDir might not be able to delete the folder. In some cases juegos or
        // juego is a file, and those are passed over.
        for (const QString &carpeta : {juegos, juego}) {
            if (QFileInfo(carpeta).isDir() && !QFileInfo(carpeta).isSymLink())
                QFile::setPermissions(carpeta,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        QVERIFY(dio.has_value());
        QCOMPARE(textos::noSePudoGuardar(QString::fromUtf8(*dio)), frase);
        QCOMPARE(carpetaEntera(raiz.path()), antes);
        const QString linea = QString::fromLocal8Bit(diagnosticos);
        // The line is checked at both ends: path and step at the start, the system's own text at
        // the end. What lies between is left open.
        QVERIFY2(linea.startsWith(QStringLiteral("Tolvo: no se pudo guardar ") + archivo +
                                  QStringLiteral(", ") + paso),
                 qPrintable(linea));
        QVERIFY2(linea.endsWith(QStringLiteral(": ") + textoDelSistema(error) + QLatin1Char('\n')),
                 qPrintable(linea));
        QCOMPARE(linea.count(QLatin1Char('\n')), 1);
    }

    void fraseDeGuardarSinPorque()
    {
        // Cuando el sistema no dice nada que se pueda arreglar, queda la frase sola.
        QCOMPARE(textos::noSePudoGuardar(QString()), QStringLiteral("No se pudo guardar."));
    }

    void guardarBienNoDiceNada()
    {
        // Un guardado que sale bien no toca el porqué ni escribe diagnósticos,
        // y un archivo que el docente dejó con otros permisos los conserva.
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("juego/obra.json"));
        QVERIFY(guardarObra(Obra::nueva(), archivo));
        const QFile::Permissions permisos = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(archivo, permisos));
        QString porque = QStringLiteral("sin tocar");
        bool bien = false;
        const QByteArray diagnosticos =
            salidaDeErrores([&] { bien = guardarObra(Obra::nueva(), archivo, &porque); });
        QVERIFY(bien);
        QCOMPARE(porque, QStringLiteral("sin tocar"));
        QCOMPARE(diagnosticos, QByteArray());
        // Los permisos "del usuario" repiten los del dueño: se dejan afuera.
        QCOMPARE(QFile::permissions(archivo) & ~QFile::Permissions(0x0F00), permisos);
    }

    // Lo que le dice al chico un juego que no se puede abrir, y lo que queda
    // en el diagnóstico; un juego que se abre no dice nada.
    void leerQueFallaDiceQue_data()
    {
        // 'caso' has two uses: a known word makes the test build a special situation, and other
        // text, such as 'hola' or '{}', is written to the file as it stands. 'diagnostico' is the
        // start of the message, so 'no es JSON (' leaves the rest open.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<Lectura>("lectura");
        QTest::addColumn<QString>("frase");
        QTest::addColumn<QString>("diagnostico");
        const QString noHay = QStringLiteral("En esa carpeta no hay un juego de Tolvo.");
        const QString danado = QStringLiteral("Ese juego está dañado: no se puede abrir.");
        QTest::newRow("no hay archivo")
            << "no hay" << Lectura::SinArchivo << noHay << textoDelSistema(ENOENT);
        QTest::newRow("una carpeta")
            << "carpeta" << Lectura::SinArchivo << noHay << "no es un archivo común";
        QTest::newRow("una FIFO") << "fifo" << Lectura::SinArchivo << noHay
                                  << "no es un archivo común";
        QTest::newRow("sin permiso de lectura")
            << "sin permiso" << Lectura::SinPermiso
            << QStringLiteral("Ese juego está, pero la compu no deja que Tolvo lo lea. "
                              "Avisale a tu docente.")
            << textoDelSistema(EACCES);
        QTest::newRow("texto cualquiera") << "hola" << Lectura::Danado << danado << "no es JSON (";
        QTest::newRow("una lista")
            << "[1, 2]" << Lectura::Danado << danado << "no es un objeto JSON";
        QTest::newRow("más grande que un juego")
            << "enorme" << Lectura::Danado << danado
            << QStringLiteral("pasa de %1 bytes").arg(kTopeDeObraJson);
        QTest::newRow("pasa de los topes")
            << "topes" << Lectura::Danado << danado << "pasa de los topes de un juego";
        QTest::newRow("un juego") << "{}" << Lectura::Bien << "sin tocar" << QString();
    }
    void leerQueFallaDiceQue()
    {
        QFETCH(QString, caso);
        QFETCH(Lectura, lectura);
        QFETCH(QString, frase);
        QFETCH(QString, diagnostico);
        QTemporaryDir raiz;
        const QString juego = raiz.filePath(QStringLiteral("juego"));
        const QString archivo = juego + QStringLiteral("/obra.json");
        QVERIFY(QDir().mkpath(juego));
        // 'no hay' is the case that creates nothing. For 'enorme' resize stretches a two-byte file
        // to one byte over the limit. For 'sin permiso' the permissions go last, after the save
        // that needs them.
        if (caso == QLatin1String("carpeta"))
            QVERIFY(QDir().mkpath(archivo));
        else if (caso == QLatin1String("fifo"))
            QCOMPARE(mkfifo(QFile::encodeName(archivo).constData(), 0600), 0);
        else if (caso == QLatin1String("sin permiso"))
            QVERIFY(guardarObra(Obra::nueva(), archivo) && abrirCamino(juego) &&
                    QFile::setPermissions(archivo, {}));
        else if (caso == QLatin1String("enorme"))
            QVERIFY(escribirArchivo(archivo, "{}") && QFile::resize(archivo, kTopeDeObraJson + 1));
        else if (caso == QLatin1String("topes"))
            QVERIFY(escribirArchivo(archivo, QJsonDocument(juegoConLista(QStringLiteral("piezas"),
                                                                         kPiezasDeUnJuego + 1))
                                                 .toJson()));
        else if (caso != QLatin1String("no hay"))
            QVERIFY(escribirArchivo(archivo, caso.toUtf8()));

        std::optional<QByteArray> dio;
        const QByteArray diagnosticos = salidaDeErrores([&] {
            dio = enUnHijo([&] { return caso != QLatin1String("sin permiso") || dejarDeSerRoot(); },
                           [&] {
                               Obra obra;
                               obra.nombre = QStringLiteral("El que estaba");
                               QString porque = QStringLiteral("sin tocar");
                               const Lectura leida = leerObra(archivo, &obra, &porque);
                               return lecturaEnTexto(leida, porque, obra);
                           });
        });
        QVERIFY(dio.has_value());
        const QStringList partes = QString::fromUtf8(*dio).split(QLatin1Char('\n'));
        QCOMPARE(partes.size(), 3);
        QCOMPARE(Lectura(partes.at(0).toInt()), lectura);
        QCOMPARE(partes.at(1), frase);
        // Lo que no se pudo abrir no cambia el juego abierto.
        QCOMPARE(partes.at(2), lectura == Lectura::Bien ? QStringLiteral("Mi juego")
                                                        : QStringLiteral("El que estaba"));
        const QString linea = QString::fromLocal8Bit(diagnosticos);
        if (diagnostico.isEmpty()) {
            QCOMPARE(linea, QString());
            return;
        }
        QVERIFY2(linea.startsWith(QStringLiteral("Tolvo: no se pudo abrir ") + archivo +
                                  QStringLiteral(": ") + diagnostico),
                 qPrintable(linea));
        QCOMPARE(linea.count(QLatin1Char('\n')), 1);
    }

    void idsEnElTope_data()
    {
        // In the first row the counter stands at 2^30 = 1073741824, gives that number and moves
        // one past it; the next piece starts over at pieza_1. In the second row it is already past
        // the last number, so the ids are pieza_1 and pieza_2.
        QTest::addColumn<int>("siguiente");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("el último número")
            << (1 << 30) << QStringList{"pieza_1073741824", "pieza_1"};
        QTest::newRow("contador pasado el último")
            << (1 << 30) + 1 << QStringList{"pieza_1", "pieza_2"};
    }
    void idsEnElTope()
    {
        // Lo que da el contador lo deja igual el lector: una pieza no cambia de
        // id al guardar y volver a abrir, y los bloques que la nombran la siguen
        // encontrando.
        QFETCH(int, siguiente);
        QFETCH(QStringList, ids);
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        // An empty object gives a game without pieces, so the low numbers are free when the
        // numbering starts over.
        Obra obra = Obra::deJson(objeto("{}"));
        obra.siguiente = siguiente;
        QVERIFY(guardarObra(obra, archivo));
        QCOMPARE(leerObra(archivo, &obra), Lectura::Bien);
        QCOMPARE(obra.siguiente, siguiente);
        QStringList dados;
        for (int i = 0; i < ids.size(); ++i) {
            // agregar returns a pointer to the new piece, and the id is copied out at once: the
            // next lines replace the game with what was read, and the pointer must not be used
            // after that.
            dados << obra.agregar(QStringLiteral("moneda"), QPointF())->id;
            QVERIFY(guardarObra(obra, archivo));
            QCOMPARE(leerObra(archivo, &obra), Lectura::Bien);
        }
        QCOMPARE(dados, ids);
        QStringList leidos;
        for (const Pieza &p : std::as_const(obra.piezas))
            leidos << p.id;
        QCOMPARE(leidos, ids);
    }

    void discoLleno_data()
    {
        QTest::addColumn<int>("piezas");
        QTest::addColumn<qint64>("tope");
        QTest::addColumn<int>("esperado");
        // El sistema toma lo que entra y recién en la escritura siguiente da
        // el error: un archivo chico se corta enseguida, uno grande más adelante.
        QTest::newRow("chico, se corta al comienzo") << 2 << qint64(2000) << 0;
        QTest::newRow("grande, se corta a mitad de camino") << 300 << qint64(64 * 1024) << 0;
        QTest::newRow("entra") << 300 << qint64(64 * 1024 * 1024) << 1;
    }
    void discoLleno()
    {
        QFETCH(int, piezas);
        QFETCH(qint64, tope);
        QFETCH(int, esperado);
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        QVERIFY(guardarObra(Obra::nueva(), archivo));
        const QByteArray antes = contenidoDe(archivo);

        Obra grande = Obra::nueva();
        for (int i = 0; i < piezas; ++i)
            grande.agregar(QStringLiteral("moneda"), QPointF(i, i));
        QCOMPARE(conDiscoDe(tope, [&] { return guardarObra(grande, archivo); }), esperado);
        // El juego que había no se pierde ni queda cortado, y nada queda al lado.
        if (esperado == 0) {
            QCOMPARE(contenidoDe(archivo), antes);
        } else {
            Obra leida;
            QCOMPARE(leerObra(archivo, &leida), Lectura::Bien);
            QCOMPARE(leida.piezas.size(), grande.piezas.size());
        }
        // Hidden files are listed too, because the temporaries have names that start with a dot.
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("obra.json")});
    }

    // Lo que hay en lugar de obra.json no siempre es un archivo: se lee sin
    // colgarse, se guarda encima sin escribir fuera de la carpeta, y se
    // vuelve a abrir.
    void loQueNoEsUnArchivo_data()
    {
        QTest::addColumn<QString>("cual");
        QTest::addColumn<Lectura>("lectura");
        QTest::newRow("una FIFO") << "fifo" << Lectura::SinArchivo;
        // /dev/zero has no end, so reading it through would not finish; the reader has to see that
        // it is not a regular file.
        QTest::newRow("un enlace a /dev/zero") << "cero" << Lectura::SinArchivo;
        QTest::newRow("una carpeta vacía") << "carpeta" << Lectura::SinArchivo;
        QTest::newRow("un enlace roto") << "roto" << Lectura::SinArchivo;
        // A link to a regular file is followed when reading, so the outside game opens. Saving is
        // another matter: it has to replace the link and leave its target alone.
        QTest::newRow("un enlace a un juego de afuera") << "afuera" << Lectura::Bien;
        QTest::newRow("un enlace a un enlace a un juego de afuera")
            << "dos enlaces" << Lectura::Bien;
    }
    void loQueNoEsUnArchivo()
    {
        QFETCH(QString, cual);
        QFETCH(Lectura, lectura);
        QTemporaryDir raiz;
        const QString carpeta = raiz.filePath(QStringLiteral("juego"));
        const QString afuera = raiz.filePath(QStringLiteral("afuera"));
        QVERIFY(QDir().mkpath(carpeta) && QDir().mkpath(afuera));
        const QString archivo = carpeta + QStringLiteral("/obra.json");
        const QString deAfuera = afuera + QStringLiteral("/otro.json");
        Obra otro = Obra::nueva();
        otro.nombre = QStringLiteral("El de afuera");
        QVERIFY(guardarObra(otro, deAfuera));
        if (cual == QLatin1String("fifo"))
            QCOMPARE(mkfifo(QFile::encodeName(archivo).constData(), 0600), 0);
        else if (cual == QLatin1String("cero"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), archivo));
        else if (cual == QLatin1String("carpeta"))
            QVERIFY(QDir().mkpath(archivo));
        else if (cual == QLatin1String("roto"))
            QVERIFY(QFile::link(afuera + QStringLiteral("/no_esta.json"), archivo));
        else if (cual == QLatin1String("afuera"))
            QVERIFY(QFile::link(deAfuera, archivo));
        else {
            // QFile::link takes the target first and the link second, so obra.json points to
            // enlace.json and that one to otro.json.
            QVERIFY(QFile::link(deAfuera, afuera + QStringLiteral("/enlace.json")));
            QVERIFY(QFile::link(afuera + QStringLiteral("/enlace.json"), archivo));
        }
        const auto antesAfuera = carpetaEntera(afuera);

        Obra obra;
        QCOMPARE(leerObra(archivo, &obra), lectura);
        if (lectura == Lectura::Bien)
            QCOMPARE(obra.nombre, QStringLiteral("El de afuera"));
        obra.nombre = QStringLiteral("Guardado adentro");
        // Encima de una carpeta no se puede; en lugar de todo lo demás, sí.
        QCOMPARE(guardarObra(obra, archivo), cual != QLatin1String("carpeta"));
        QCOMPARE(carpetaEntera(afuera), antesAfuera);
        if (cual == QLatin1String("carpeta"))
            return;
        const QFileInfo guardado(archivo);
        // isFile follows links and would say yes to a link to a file, so the link is ruled out
        // first.
        QVERIFY(!guardado.isSymLink());
        QVERIFY(guardado.isFile());
        // System is needed to list FIFOs and broken links, and Hidden for the temporaries; without
        // them a leftover would not show.
        QCOMPARE(QDir(carpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                         QDir::System),
                 QStringList{QStringLiteral("obra.json")});
        Obra leida;
        QCOMPARE(leerObra(archivo, &leida), Lectura::Bien);
        QCOMPARE(leida.nombre, QStringLiteral("Guardado adentro"));
    }

    // Un juego que no se deja leer no es "no hay juego". Como root los
    // permisos no frenan: se prueba en un hijo que deja de serlo.
    void sinPermiso_data()
    {
        QTest::addColumn<bool>("laCarpeta"); // o sólo obra.json
        QTest::newRow("obra.json sin permiso de lectura") << false;
        QTest::newRow("la carpeta sin permisos") << true;
    }
    void sinPermiso()
    {
        QFETCH(bool, laCarpeta);
        QTemporaryDir raiz;
        const QString carpeta = raiz.filePath(QStringLiteral("juego"));
        const QString archivo = carpeta + QStringLiteral("/obra.json");
        QVERIFY(guardarObra(Obra::nueva(), archivo));
        const QByteArray antes = contenidoDe(archivo);
        QVERIFY(abrirCamino(carpeta));
        QVERIFY(QFile::setPermissions(laCarpeta ? carpeta : archivo, {}));
        // Three conditions in one answer, as a single number comes back: the read says SinPermiso,
        // the open game keeps its name, and the save is refused. When one fails, the result does
        // not tell which.
        const int dio = comoOtroUsuario([&] {
            Obra obra;
            obra.nombre = QStringLiteral("El que estaba");
            return leerObra(archivo, &obra) == Lectura::SinPermiso &&
                   obra.nombre == QStringLiteral("El que estaba") && !guardarObra(obra, archivo);
        });
        // The folder comes first, because the file inside cannot be reached until the folder can
        // be entered. Both are restored before the result is checked, so that QTemporaryDir can
        // delete them even if the test fails.
        QVERIFY(
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(dio, 1);
        QCOMPARE(contenidoDe(archivo), antes);
        QCOMPARE(QDir(carpeta).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("obra.json")});
    }

    // Un archivo que pasa de los topes no se abre, ni a medias; justo en el
    // tope, sí, entero.
    void topes_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<qsizetype>("cuantos");
        QTest::addColumn<Lectura>("lectura");
        // The limits come from the program's constants, so a changed limit moves the rows with it.
        // They are stored as qsizetype because QTest wants the type of a value to be that of its
        // column.
        const struct {
            const char *lista;
            qsizetype tope;
        } topes[] = {
            {"escenas", kEscenasDeUnJuego},        {"recursos", kRecursosDeUnJuego},
            {"piezas", kPiezasDeUnJuego},          {"disfraces", kDisfracesDeUnaPieza},
            {"bloques", kBloquesDeUnaPieza},       {"bloques adentro", kBloquesDeUnaPieza - 1},
            {"pilas vacías", kBloquesDeUnaPieza},  {"código", kLargoDeCodigo},
            {"valor de un bloque", kLargoDeTexto}, {"texto de un cartel", kLargoDeTexto},
        };
        // Two rows for each limit, at the limit and one past it, pin the exact border.
        for (const auto &t : topes) {
            QTest::addRow("%s en el tope", t.lista) << t.lista << t.tope << Lectura::Bien;
            QTest::addRow("%s pasado el tope", t.lista) << t.lista << t.tope + 1 << Lectura::Danado;
        }
    }
    void topes()
    {
        QFETCH(QString, lista);
        QFETCH(qsizetype, cuantos);
        QFETCH(Lectura, lectura);
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        const QByteArray texto = QJsonDocument(juegoConLista(lista, cuantos)).toJson();
        QVERIFY(escribirArchivo(archivo, texto));
        Obra obra;
        obra.nombre = QStringLiteral("El que estaba");
        QCOMPARE(leerObra(archivo, &obra), lectura);
        QCOMPARE(contenidoDe(archivo), texto);
        if (lectura != Lectura::Bien) {
            // obra was empty before the read, so a piece found here would mean that part of the
            // file had been loaded.
            QCOMPARE(obra.nombre, QStringLiteral("El que estaba"));
            QCOMPARE(obra.piezas.size(), 0);
            return;
        }
        const Pieza &primera = obra.piezas.first();
        // Finds the length that matches the name of the list. value(0) gives an empty element when
        // there is none, so a lost stack or block ends in a wrong count and not in an access past
        // the end. 'pilas vacías' has no branch and falls through to cuantos, so for that row the
        // checks above are the ones that count.
        const qsizetype leidos =
            lista == QStringLiteral("escenas")     ? obra.escenas.size()
            : lista == QStringLiteral("recursos")  ? obra.recursos.size()
            : lista == QStringLiteral("piezas")    ? obra.piezas.size()
            : lista == QStringLiteral("disfraces") ? primera.masDisfraces.size()
            : lista == QStringLiteral("bloques")   ? primera.guion.value(0).bloques.size()
            : lista == QStringLiteral("bloques adentro")
                ? primera.guion.value(0).bloques.value(0).cuerpo.size()
            : lista == QStringLiteral("código") ? primera.codigo.size()
            : lista == QStringLiteral("valor de un bloque")
                ? primera.guion.value(0).bloques.value(0).valores.value(0).size()
            : lista == QStringLiteral("texto de un cartel") ? primera.texto.size()
                                                            : cuantos;
        QCOMPARE(leidos, cuantos);
    }

    void feffDeAntes()
    {
        // Un archivo con la letra escrita tal cual (como los escribía Tolvo
        // antes) la conserva al leerlo; la marca de UTF-8 al comienzo se saltea.
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        // The first three bytes are the UTF-8 mark, to be skipped; the same three inside the name
        // are U+FEFF, to be kept. A hex escape in C++ runs on while hex digits follow, so the text
        // right after it must not begin with a digit or a letter from a to f.
        QVERIFY(escribirArchivo(archivo, "\xEF\xBB\xBF{\"nombre\": \"\xEF\xBB\xBFHola\"}"));
        Obra obra;
        QCOMPARE(leerObra(archivo, &obra), Lectura::Bien);
        QCOMPARE(obra.nombre, QString(QChar(0xFEFF)) + QStringLiteral("Hola"));
    }

    void archivoEnorme()
    {
        // Más grande que cualquier juego: no se lee, ni siquiera para ver si es JSON.
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        QFile f(archivo);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("{}") == 2 &&
                f.resize(kTopeDeObraJson + 1));
        f.close();
        Obra obra;
        QCOMPARE(leerObra(archivo, &obra), Lectura::Danado);
        QCOMPARE(QFileInfo(archivo).size(), kTopeDeObraJson + 1);
    }

    // Lo que se guarda vuelve igual: nombres y textos con letras raras.
    void textosDeIdaYVuelta_data()
    {
        QTest::addColumn<QString>("texto");
        const QChar bom(0xFEFF);
        QTest::newRow("U+FEFF al principio") << QString(bom) + QStringLiteral("Hola");
        QTest::newRow("U+FEFF en el medio") << QStringLiteral("Ho") + bom + QStringLiteral("la");
        QTest::newRow("U+FEFF solo") << QString(bom);
        QTest::newRow("dos U+FEFF") << QString(2, bom) + QStringLiteral("x");
        // Half of an emoji has no valid form in UTF-8, so it cannot go into the file as plain
        // bytes and still has to come back.
        QTest::newRow("una mitad de emoji suelta") << QStringLiteral("a") + QChar(0xD83D);
        QTest::newRow("un cero") << QStringLiteral("a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("separador de líneas") << QStringLiteral("a") + QChar(0x2028);
        QTest::newRow("comillas y barras") << QStringLiteral("\"a\\b/\t");
        QTest::newRow("emoji") << QStringLiteral("😀 ñ");
    }
    void textosDeIdaYVuelta()
    {
        QFETCH(QString, texto);
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath(QStringLiteral("obra.json"));
        Obra obra = Obra::nueva();
        obra.nombre = texto;
        obra.escenas.first().nombre = texto;
        obra.recursos = {{texto, Imagen, QStringLiteral("foto.png")}};
        // The last piece of a new game has a stack whose last block, mostrar_variable, takes one
        // value. The list of one text set below fits it; a longer list would be cut when read and
        // the comparison would fail.
        Pieza &pieza = obra.piezas.last();
        pieza.nombre = texto;
        pieza.texto = texto;
        pieza.codigo = texto;
        pieza.imagen = texto;
        pieza.masDisfraces = {texto};
        pieza.guion.first().bloques.last().valores = {texto};
        QVERIFY(guardarObra(obra, archivo));
        Obra leida;
        QCOMPARE(leerObra(archivo, &leida), Lectura::Bien);
        mismaObra(leida, obra);
    }

    void restosDeGuardar_data()
    {
        QTest::addColumn<bool>("guardar");
        QTest::addColumn<QByteArray>("juego");
        QTest::addColumn<bool>("seBorran");
        QTest::newRow("al abrir") << false << QByteArray("{}") << true;
        QTest::newRow("al guardar") << true << QByteArray("{}") << true;
        // Lo que quedó puede ser lo único para rescatar a mano.
        QTest::newRow("al abrir uno dañado") << false << QByteArray("{'nombre") << false;
    }
    void restosDeGuardar()
    {
        QFETCH(bool, guardar);
        QFETCH(QByteArray, juego);
        QFETCH(bool, seBorran);
        QTemporaryDir carpeta;
        const QDir dir(carpeta.path());
        // A QVERIFY that fails in here leaves just this lambda; the test goes on and is reported
        // as failed. The file is closed when f goes out of scope, before it is read.
        const auto poner = [&](const QString &nombre, const QByteArray &datos) {
            QFile f(dir.filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(datos);
        };
        poner(QStringLiteral("obra.json"), juego);
        // Los temporarios de Tolvo: un punto, el nombre del archivo,
        // ".tolvo-guardando-" y dieciséis cifras hexadecimales.
        const QStringList restos = {QStringLiteral(".obra.json.tolvo-guardando-0123456789abcdef"),
                                    QStringLiteral(".obra.json.tolvo-guardando-ffffffffffffffff")};
        // Todo lo demás es del chico o del docente, también lo que se parece:
        // las copias de respaldo y los temporarios de otros programas.
        const QStringList ajenos = {
            QStringLiteral("obra.json.bak"),
            QStringLiteral("obra.json.1234567"),
            QStringLiteral("obra.json.ab-cde"),
            QStringLiteral("Obra.json.aB3xYz"),
            QStringLiteral("otra.json.aB3xYz"),
            QStringLiteral("obra.json.ñandúe"),
            QStringLiteral("obra.jsonX.aB3xYz"),
            QStringLiteral("obra.json.backup"),
            QStringLiteral("obra.json.viejo1"),
            QStringLiteral("obra.json.aB3xYz"),
            QStringLiteral("obra.json.QWERTY"),
            QStringLiteral(".obra.json.tolvo-guardando-0123456789abcde"),
            QStringLiteral(".obra.json.tolvo-guardando-0123456789abcdef0"),
            QStringLiteral(".obra.json.tolvo-guardando-0123456789ABCDEF"),
            QStringLiteral("obra.json.tolvo-guardando-0123456789abcdef"),
            QStringLiteral(".otra.json.tolvo-guardando-0123456789abcdef"),
        };
        // Remains and foreign files get the same contents, so what decides is the name. The
        // foreign list has close misses: fifteen and seventeen digits, capital hexadecimals, no
        // dot in front, another file's name.
        for (const QString &nombre : restos + ajenos)
            poner(nombre, "{'nombre': 'casi guardado'}");
        QVERIFY(dir.mkpath(QStringLiteral("obra.json.carpet")));
        QVERIFY(dir.mkpath(QStringLiteral(".obra.json.tolvo-guardando-00000000000000aa")));
        // Un enlace con el nombre de un temporario no lo hizo Tolvo: ni él ni lo que apunta se
        // tocan.
        QTemporaryDir afuera;
        const QString apuntado = afuera.filePath(QStringLiteral("respaldo.json"));
        QFile respaldo(apuntado);
        QVERIFY(respaldo.open(QIODevice::WriteOnly) && respaldo.write("respaldo") == 8);
        respaldo.close();
        const QString enlace = QStringLiteral(".obra.json.tolvo-guardando-00000000000000bb");
        QVERIFY(QFile::link(apuntado, dir.filePath(enlace)));

        Obra obra;
        if (guardar)
            QVERIFY(guardarObra(obra, dir.filePath(QStringLiteral("obra.json"))));
        else
            leerObra(dir.filePath(QStringLiteral("obra.json")), &obra);

        // The link appears in the list because it leads to an existing file. The two folders do
        // not, as QDir::Files leaves them out, so they are checked apart.
        QStringList quedan = ajenos + QStringList{QStringLiteral("obra.json"), enlace};
        if (!seBorran)
            quedan += restos;
        quedan.sort();
        QCOMPARE(dir.entryList(QDir::Files | QDir::Hidden, QDir::Name), quedan);
        for (const QString &nombre : ajenos)
            QCOMPARE(contenidoDe(dir.filePath(nombre)), QByteArray("{'nombre': 'casi guardado'}"));
        QVERIFY(dir.exists(QStringLiteral("obra.json.carpet")));
        QVERIFY(dir.exists(QStringLiteral(".obra.json.tolvo-guardando-00000000000000aa")));
        QCOMPARE(contenidoDe(apuntado), QByteArray("respaldo"));
    }
};

// Makes a main without an application object. The include that follows brings in the meta-object
// code of the test class, needed because a class with Q_OBJECT is declared in this .cpp.
QTEST_APPLESS_MAIN(PruebaArchivo)
#include "prueba_archivo.moc"
