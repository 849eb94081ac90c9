/*
 * Guards the block catalogue: its totals, the rules that the label and code template of an entry
 * must follow, and the lookups built on it. definicion() runs once per catalogue entry, so a new
 * block is checked without adding a row, while the totals in catalogoEntero() have to be changed
 * by hand. kMarca recognises the marks in braces, and marcasDeHueco() keeps the numbered ones. The
 * remaining tests cover default values, categories and the walk through nested blocks.
 */
#include "app/biblioteca.h"
#include "app/bloques.h"
#include "tests/comun/bloques.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tolvo;

// Lets the enum travel in a QTest data column. The macro has to stand at global scope, outside the
// namespace.
Q_DECLARE_METATYPE(TipoHueco)

namespace {

// Las marcas que puede llevar una plantilla de código.
const QRegularExpression kMarca(QStringLiteral("\\{([a-z]*)(\\d*)\\}"));

// Returns the numbers of the marks that carry no word, in order of appearance and with repeats.
// "{0} {etiqueta1} {0}" gives 0, 0.
QList<int> marcasDeHueco(const QString &texto)
{
    QList<int> numeros;
    auto it = kMarca.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1).isEmpty())
            numeros << m.captured(2).toInt();
    }
    return numeros;
}

} // namespace

class PruebaBloques : public QObject {
    Q_OBJECT
private slots:
    void catalogoEntero()
    {
        const QList<DefBloque> &lista = catalogo();
        QCOMPARE(&lista, &catalogo());
        QCOMPARE(lista.size(), 69);

        // Indexed by the form itself, so it relies on EnC being the highest value. The range check
        // in the loop comes before the increment, because a form outside it would write past the
        // array.
        int porForma[DefBloque::EnC + 1] = {0, 0, 0};
        QSet<QString> ids;
        QStringList conDeclaracion;
        for (const DefBloque &def : lista) {
            QVERIFY2(def.forma >= DefBloque::Evento && def.forma <= DefBloque::EnC,
                     qPrintable(def.id));
            ++porForma[def.forma];
            QVERIFY2(!ids.contains(def.id), qPrintable(def.id));
            ids.insert(def.id);
            if (!def.declaracion.isEmpty())
                conDeclaracion << def.id;
        }
        // The three counts add up to the total above: 10 + 50 + 9 = 69. A new block changes the
        // total and one of these.
        QCOMPARE(porForma[DefBloque::Evento], 10);
        QCOMPARE(porForma[DefBloque::Orden], 50);
        QCOMPARE(porForma[DefBloque::EnC], 9);
        QCOMPARE(conDeclaracion, QStringList{"ir_y_venir"});
        QCOMPARE(defBloque("ir_y_venir")->declaracion, QString("variable sentido: Entero = -1"));
    }

    void definicion_data()
    {
        QTest::addColumn<int>("indice");
        // The row carries the index and takes the block's id as its name, so a failure says which
        // block broke a rule.
        for (int i = 0; i < catalogo().size(); ++i)
            QTest::newRow(qPrintable(catalogo().at(i).id)) << i;
    }
    void definicion()
    {
        QFETCH(int, indice);
        const DefBloque &def = catalogo().at(indice);
        const int huecos = def.huecos.size();

        QVERIFY(QRegularExpression(QStringLiteral("^[a-z]+(_[a-z]+)*$")).match(def.id).hasMatch());
        // The grey #888888 is what colorDeCategoria() returns for a category it does not know, so
        // another colour proves that the category is registered. "Robot" is the accepted
        // exception.
        QVERIFY(def.categoria == QLatin1String("Robot") ||
                colorDeCategoria(def.categoria) != QColor("#888888"));

        // Cada hueco se dibuja en su marca del rótulo, y ninguna marca apunta
        // a un hueco que no existe.
        const QList<int> enTexto = marcasDeHueco(def.texto);
        for (int n : enTexto)
            QVERIFY2(n < huecos, qPrintable(def.texto));
        for (int n = 0; n < huecos; ++n)
            QVERIFY2(enTexto.contains(n), qPrintable(def.texto));
        QVERIFY(huecos <= 3);

        // Template marks come in two sorts. "{0}" and "{etiqueta0}" point to a slot and need a
        // number below the slot count; the four other words stand alone and may carry no number.
        auto it = kMarca.globalMatch(def.codigo);
        while (it.hasNext()) {
            const auto m = it.next();
            const QString palabra = m.captured(1);
            if (palabra.isEmpty() || palabra == QLatin1String("etiqueta"))
                QVERIFY2(m.captured(2).toInt() < huecos, qPrintable(def.codigo));
            else
                QVERIFY2(QStringList({"nombre", "alto", "n", "cuerpo"}).contains(palabra) &&
                             m.captured(2).isEmpty(),
                         qPrintable(def.codigo));
        }

        // Sólo los bloques en forma de C llevan cuerpo, y en su última línea.
        if (def.forma == DefBloque::EnC) {
            // The body mark fills the last line by itself, after at least one line of heading. The
            // body can then be put there with its own indentation and nothing of the block follows
            // it.
            const QStringList lineas = def.codigo.split(QLatin1Char('\n'));
            QVERIFY(lineas.size() >= 2);
            QCOMPARE(lineas.last(), QString("{cuerpo}"));
            QCOMPARE(def.codigo.count(QLatin1String("{cuerpo}")), 1);
        } else {
            QVERIFY2(!def.codigo.contains(QLatin1String("{cuerpo}")), qPrintable(def.codigo));
        }
        if (def.forma == DefBloque::Evento)
            QVERIFY(def.codigo.isEmpty());

        for (const QString &modelo : def.sirveEn)
            QVERIFY2(modeloPorId(modelo), qPrintable(modelo));
    }

    void listasDeModelos()
    {
        for (const QStringList *lista :
             {&kPersonajes, &kAreas, &kCarteles, &kCuerpos, &kConAspecto})
            for (const QString &modelo : *lista)
                QVERIFY2(modeloPorId(modelo), qPrintable(modelo));
    }

    void paletaDeSensores()
    {
        QStringList ids;
        for (const DefBloque &def : catalogo())
            if (def.categoria == QLatin1String("Sensores"))
                ids << def.id;
        QCOMPARE(ids, QStringList({"si_tecla", "si_apretada", "si_toco", "si_piso", "si_enemigo",
                                   "al_sensor", "si_sensor", "si_boton_robot", "mostrar_sensor"}));
        // The two blocks show the same label, so what tells them apart is the type of their slot,
        // and with it the list offered.
        QCOMPARE(defBloque("mostrar_sensor")->texto, defBloque("mostrar_variable")->texto);
        QCOMPARE(defBloque("mostrar_sensor")->huecos.at(0).tipo, TipoHueco::Sensor);
        QCOMPARE(defBloque("mostrar_variable")->huecos.at(0).tipo, TipoHueco::Variable);
    }

    void buscarDefinicion_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("existe");
        QTest::newRow("exacto") << "saltar" << true;
        QTest::newRow("mayúscula") << "Saltar" << false;
        QTest::newRow("con blanco") << "saltar " << false;
        QTest::newRow("vacío") << "" << false;
        QTest::newRow("robot") << "robot_pitar" << true;
    }
    void buscarDefinicion()
    {
        QFETCH(QString, id);
        QFETCH(bool, existe);
        const DefBloque *def = defBloque(id);
        QCOMPARE(def != nullptr, existe);
        if (def)
            QCOMPARE(def->id, id);
    }

    void ofrecidoA()
    {
        // The pointer is used without a check, which needs "al_empezar" to be in the catalogue. A
        // block without a list of models serves any id, even an unknown or empty one.
        const DefBloque &todos = *defBloque("al_empezar");
        QVERIFY(sirveEn(todos, "personaje"));
        QVERIFY(sirveEn(todos, "lo_que_sea"));
        QVERIFY(sirveEn(todos, ""));
        const DefBloque &saltar = *defBloque("saltar");
        QCOMPARE(saltar.sirveEn, QStringList{"personaje"});
        QVERIFY(sirveEn(saltar, "personaje"));
        QVERIFY(!sirveEn(saltar, "Personaje"));
        QVERIFY(!sirveEn(saltar, "enemigo"));
    }

    void bloqueNuevo_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("valores");
        QTest::newRow("ir_a") << "ir_a" << QStringList{"480", "270"};
        // One empty value is not the same as no values: "seguir" has a slot still to be chosen,
        // while "al_empezar" has no slot.
        QTest::newRow("seguir") << "seguir" << QStringList{""};
        QTest::newRow("al_empezar") << "al_empezar" << QStringList();
        QTest::newRow("al_sensor") << "al_sensor" << QStringList{"luz", "<", "30"};
        QTest::newRow("desconocido") << "no_existe" << QStringList();
    }
    void bloqueNuevo()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, valores);
        // The qualifier is needed because the test slot has the same name and would hide the
        // function.
        const Bloque b = tolvo::bloqueNuevo(id);
        QCOMPARE(b.id, id);
        QCOMPARE(b.valores, valores);
        QVERIFY(b.cuerpo.isEmpty());
    }

    void seEligeDeUnaLista_data()
    {
        QTest::addColumn<TipoHueco>("tipo");
        QTest::addColumn<bool>("deLista");
        // Types 0 and 1 are not picked from a list; the ones from 2 to 14 are. A type added in
        // between moves this limit.
        for (int t = 0; t <= 14; ++t)
            QTest::addRow("%d", t) << TipoHueco(t) << (t > 1);
    }
    void seEligeDeUnaLista()
    {
        QFETCH(TipoHueco, tipo);
        QFETCH(bool, deLista);
        QCOMPARE(tolvo::seEligeDeUnaLista(tipo), deLista);
    }

    void categoriasYColores()
    {
        const QList<Categoria> &lista = categorias();
        QCOMPARE(&lista, &categorias());
        QStringList nombres;
        for (const Categoria &c : lista)
            nombres << c.nombre;
        QCOMPARE(nombres,
                 QStringList({"Eventos", "Movimiento", "Apariencia", "Sonido",
                              QString::fromUtf8("Música"), "Control", "Variables", "Sensores"}));
        QCOMPARE(colorDeCategoria("Robot"), QColor("#888888"));
        // Category names are compared with their case, so this one falls back to the grey for
        // unknown ones.
        QCOMPARE(colorDeCategoria("eventos"), QColor("#888888"));
        QCOMPARE(colorDeCategoria(QString::fromUtf8("Música")), QColor("#13897C"));
        QCOMPARE(colorDeCategoria("Eventos"), QColor("#C88A00"));
    }

    void recorrerEnProfundidad()
    {
        const QList<Bloque> pila = {
            bloque("al_empezar"),
            bloque("repetir", {}, {bloque("mover"), bloque("si_piso", {}, {bloque("saltar")})}),
            bloque("girar"),
        };
        QStringList visitados;
        // A block is visited before its body, and the body before the next sibling: "repetir"
        // comes before "mover", "si_piso" before "saltar", and "girar" is last although it is at
        // the top level.
        recorrer(pila, [&](const Bloque &b) { visitados << b.id; });
        QCOMPARE(visitados,
                 QStringList({"al_empezar", "repetir", "mover", "si_piso", "saltar", "girar"}));

        int ninguno = 0;
        recorrer(QList<Bloque>(), [&](const Bloque &) { ++ninguno; });
        QCOMPARE(ninguno, 0);
    }
};

QTEST_APPLESS_MAIN(PruebaBloques)
#include "prueba_bloques.moc"
