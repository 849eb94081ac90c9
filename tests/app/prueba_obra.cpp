/*
 * Checks the project model: its defaults, adding and removing pieces and scenes, numbering of ids
 * and names, drawing order, lookups, costumes and game type. The tests build their own Obra,
 * either empty, from Obra::nueva() or through the helpers that fill it with bare pieces or scenes,
 * so no state passes from one test to another. They then call its methods and compare returned
 * values and list contents. Scripts and piece orders are first flattened to text, which makes
 * nested data comparable in one step and a failure readable.
 */
#include "app/obra.h"
#include "app/pilas.h"

#include <QTest>

#include <limits>

using namespace tolvo;

namespace {

// Los ids y valores de unas pilas, con los cuerpos entre corchetes.
QString escribir(const QList<Bloque> &bloques)
{
    // Gives "id(v1,v2)" for a block and adds "[...]" just when it has a body, calling itself for
    // the nested blocks. A block "a" with value 1 that holds an empty "b" becomes "a(1)[b()]".
    QStringList partes;
    for (const Bloque &b : bloques) {
        QString parte =
            b.id + QLatin1Char('(') + b.valores.join(QLatin1Char(',')) + QLatin1Char(')');
        if (!b.cuerpo.isEmpty())
            parte += QLatin1Char('[') + escribir(b.cuerpo) + QLatin1Char(']');
        partes << parte;
    }
    return partes.join(QLatin1String("; "));
}

QString escribir(const QList<Pila> &pilas)
{
    // The position goes into the text too, so two scripts with equal blocks at different
    // coordinates compare as different. No stacks give an empty string.
    QStringList partes;
    for (const Pila &p : pilas)
        partes << QStringLiteral("%1,%2: %3").arg(p.x).arg(p.y).arg(escribir(p.bloques));
    return partes.join(QLatin1String(" | "));
}

QStringList ids(const QList<Pieza> &piezas)
{
    QStringList lista;
    for (const Pieza &p : piezas)
        lista << p.id;
    return lista;
}

QStringList nombres(const QList<Pieza> &piezas)
{
    QStringList lista;
    for (const Pieza &p : piezas)
        lista << p.nombre;
    return lista;
}

// Una obra sin piezas con una pieza por modelo, de ids "A", "B", "C"…
Obra conModelos(const QStringList &modelos)
{
    Obra obra;
    for (const QString &modelo : modelos) {
        Pieza p;
        // The size is read before the piece is appended, so the first gets 'A' + 0 = "A" and the
        // third 'A' + 2 = "C". Single letters let a whole order be written as a word such as
        // "CBA". These pieces bypass agregar, so the id counter stays at its default.
        p.id = QString(QChar(char16_t(u'A' + obra.piezas.size())));
        p.modelo = modelo;
        obra.piezas << p;
    }
    return obra;
}

Obra conEscenas(const QList<QPair<QString, QString>> &escenas)
{
    Obra obra;
    // A new Obra already holds "escena_1". Without clearing it, that scene would come before the
    // rows' own and shift both the count and the free numbers.
    obra.escenas.clear();
    for (const auto &e : escenas)
        obra.escenas << Escena{e.first, e.second, QColor("#CDEBF7"), QString()};
    return obra;
}

} // namespace

// Data-driven tests come in pairs, with the _data slot declaring the columns that its namesake
// fetches. QFETCH looks a column up by name and checks its type, so both slots have to change
// together.
class PruebaObra : public QObject {
    Q_OBJECT
private slots:
    void obraVacia()
    {
        const Obra obra;
        QCOMPARE(obra.nombre, QString("Mi juego"));
        QCOMPARE(obra.tipo, DeCostado);
        QVERIFY(obra.piso && obra.gravedad);
        QCOMPARE(obra.alturaPiso, 60);
        QCOMPARE(obra.colorPiso, QColor("#6D4C41"));
        QCOMPARE(obra.escenas.size(), 1);
        QCOMPARE(obra.escenas.at(0).id, QString("escena_1"));
        QCOMPARE(obra.escenas.at(0).nombre, QString("Escena 1"));
        QCOMPARE(obra.escenas.at(0).color, QColor("#CDEBF7"));
        QVERIFY(obra.escenas.at(0).imagen.isEmpty());
        QVERIFY(obra.piezas.isEmpty() && obra.recursos.isEmpty() && obra.idElegida.isEmpty());
        QCOMPARE(obra.siguiente, 1);

        const Pieza pieza;
        // A size of (-1, -1) and an invalid color mark a bare piece as not yet filled in. Going
        // through agregar replaces both with the values of the model.
        QCOMPARE(pieza.tamano, QSizeF(-1, -1));
        QVERIFY(!pieza.color.isValid());
        QVERIFY(pieza.choca);
        QCOMPARE(pieza.velocidad, 250);
        QCOMPARE(pieza.letra, 26);
    }

    void obraNueva()
    {
        const Obra obra = Obra::nueva();
        QCOMPARE(ids(obra.piezas), QStringList({"pieza_1", "pieza_2", "pieza_3", "pieza_4"}));
        QCOMPARE(nombres(obra.piezas),
                 QStringList({"Personaje", "Plataforma", "Moneda", "Puntos"}));
        // Four pieces used the numbers 1 to 4, so the counter already points to the next one, 5.
        QCOMPARE(obra.siguiente, 5);
        const QList<QPointF> posiciones = {{200, 448}, {520, 340}, {520, 300}, {120, 34}};
        const QStringList modelos = {"personaje", "plataforma", "moneda", "marcador"};
        for (int i = 0; i < 4; ++i) {
            const Pieza &p = obra.piezas.at(i);
            QCOMPARE(p.modelo, modelos.at(i));
            QCOMPARE(p.posicion, posiciones.at(i));
            // Size and color are compared with the model table instead of literals, so a change to
            // a model does not break this test. The literals are pinned in piezaSegunModelo.
            QCOMPARE(p.tamano, modeloPorId(p.modelo)->tamano);
            QCOMPARE(p.color, modeloPorId(p.modelo)->color);
            QCOMPARE(escribir(p.guion), escribir(pilasIniciales(p.modelo)));
        }
        QVERIFY(!obra.piezas.at(0).guion.isEmpty());
        QVERIFY(obra.piezas.at(1).guion.isEmpty());
        QCOMPARE(obra.piezas.at(3).texto, QString("Puntos: 0"));
    }

    void piezaSegunModelo_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("letra");
        QTest::addColumn<int>("velocidad");
        QTest::addColumn<QSizeF>("tamano");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("grupo");
        QTest::addColumn<QString>("simbolo");
        const auto u = [](const char *t) { return QString::fromUtf8(t); };
        QTest::newRow("personaje")
            << "personaje"
            << "Personaje"
            << "" << 26 << 250 << QSizeF(48, 64) << QColor("#E8590C") << 3 << u("🙂");
        QTest::newRow("enemigo") << "enemigo"
                                 << "Enemigo"
                                 << "" << 26 << 120 << QSizeF(48, 48) << QColor("#7B2CBF") << 3
                                 << u("👾");
        QTest::newRow("telon") << "telon" << u("Telón") << "" << 26 << 250 << QSizeF(480, 270)
                               << QColor("#A5D8FF") << 0 << u("🖼");
        QTest::newRow("letrero") << "letrero"
                                 << "Letrero" << u("¡Nivel 1!") << 48 << 250 << QSizeF(360, 80)
                                 << QColor("#FFFFFF") << 0 << u("🔤");
        QTest::newRow("cartel") << "cartel"
                                << "Cartel" << u("¡Hola!") << 26 << 250 << QSizeF(220, 40)
                                << QColor("#2C2C2C") << 6 << u("💬");
        QTest::newRow("marcador") << "marcador"
                                  << "Puntos"
                                  << "Puntos: 0" << 26 << 250 << QSizeF(200, 40)
                                  << QColor("#2C2C2C") << 6 << u("🔢");
        // An unknown model still yields a usable piece: name "Pieza", 40 by 40, grey, group 2. The
        // next two rows show that the match is case-sensitive and that an empty model takes the
        // same path.
        QTest::newRow("desconocido")
            << "nave"
            << "Pieza"
            << "" << 26 << 250 << QSizeF(40, 40) << QColor("#888888") << 2 << u("•");
        QTest::newRow("mayúscula")
            << "Telon"
            << "Pieza"
            << "" << 26 << 250 << QSizeF(40, 40) << QColor("#888888") << 2 << u("•");
        QTest::newRow("vacío") << ""
                               << "Pieza"
                               << "" << 26 << 250 << QSizeF(40, 40) << QColor("#888888") << 2
                               << u("•");
    }
    void piezaSegunModelo()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, nombre);
        QFETCH(QString, texto);
        QFETCH(int, letra);
        QFETCH(int, velocidad);
        QFETCH(QSizeF, tamano);
        QFETCH(QColor, color);
        QFETCH(int, grupo);
        QFETCH(QString, simbolo);

        Obra obra;
        Pieza *p = obra.agregar(modelo, QPointF(10, 20));
        // The returned pointer aims at the element inside the list, not at a copy. A later append
        // may move the elements, so it should be used before anything else is added.
        QCOMPARE(p, &obra.piezas.last());
        QCOMPARE(p->id, QString("pieza_1"));
        // The model text is kept as given even when it is unknown: "nave" stays "nave" and just
        // the other fields fall back.
        QCOMPARE(p->modelo, modelo);
        QCOMPARE(p->posicion, QPointF(10, 20));
        QCOMPARE(p->nombre, nombre);
        QCOMPARE(p->texto, texto);
        QCOMPARE(p->letra, letra);
        QCOMPARE(p->velocidad, velocidad);
        QVERIFY(p->choca);
        QCOMPARE(p->tamano, tamano);
        QCOMPARE(p->color, color);
        QCOMPARE(int(p->grupo()), grupo);
        QCOMPARE(p->simbolo(), simbolo);
        // An unknown model is compared as well, so its script must equal whatever pilasIniciales
        // gives for that same text.
        QCOMPARE(escribir(p->guion), escribir(pilasIniciales(modelo)));
        QCOMPARE(obra.siguiente, 2);
    }

    void nombresNumerados()
    {
        Obra obra = Obra::nueva();
        for (int i = 0; i < 3; ++i)
            obra.agregar("personaje", QPointF());
        // "Personaje" is taken by pieza_1, so numbering begins at 2. There is no "Personaje 1".
        QCOMPARE(nombres(obra.piezas).mid(4),
                 QStringList({"Personaje 2", "Personaje 3", "Personaje 4"}));

        // El número que deja libre un cambio de nombre se vuelve a usar; el id no.
        obra.pieza("pieza_6")->nombre = "Saltarín";
        // The names in use are now "Personaje", "Personaje 2" and "Personaje 4", so the lowest
        // gap, 3, is filled. The id comes from the counter, which had reached 8 after three
        // additions to the initial four.
        const Pieza *otra = obra.agregar("personaje", QPointF());
        QCOMPARE(otra->nombre, QString("Personaje 3"));
        QCOMPARE(otra->id, QString("pieza_8"));

        // Un nombre tomado por una pieza renombrada también cuenta.
        obra.pieza("pieza_2")->nombre = "Pieza";
        obra.pieza("pieza_3")->nombre = "Pieza 3";
        // With "Pieza" and "Pieza 3" in use, the first new one takes 2 and the second has to jump
        // over 3 to 4.
        QCOMPARE(obra.agregar("nave", QPointF())->nombre, QString("Pieza 2"));
        QCOMPARE(obra.agregar("nave", QPointF())->nombre, QString("Pieza 4"));
        // Las comparaciones son exactas: "personaje 2" no ocupa "Personaje 2".
        obra.pieza("pieza_5")->nombre = "personaje 2";
        QCOMPARE(obra.agregar("personaje", QPointF())->nombre, QString("Personaje 2"));
        // Con la base libre otra vez, el nombre es la base sola.
        obra.pieza("pieza_1")->nombre = "Moneda";
        // "Moneda" was free after pieza_3 was renamed, but pieza_1 has just taken it, which gives
        // "Moneda 2". That same rename releases "Personaje" for the next line.
        QCOMPARE(obra.agregar("moneda", QPointF())->nombre, QString("Moneda 2"));
        QCOMPARE(obra.agregar("personaje", QPointF())->nombre, QString("Personaje"));
    }

    void idsQueNoSeRepiten()
    {
        Obra obra = Obra::nueva();
        obra.quitar("pieza_2");
        QCOMPARE(ids(obra.piezas), QStringList({"pieza_1", "pieza_3", "pieza_4"}));
        // Removing an id that does not exist, or an empty one, leaves the list as it was.
        obra.quitar("pieza_99");
        obra.quitar("");
        QCOMPARE(obra.piezas.size(), 3);
        // The freed number 2 is not handed out again as an id, while the freed name "Plataforma"
        // is.
        QCOMPARE(obra.agregar("plataforma", QPointF())->id, QString("pieza_5"));
        QCOMPARE(obra.piezas.last().nombre, QString("Plataforma"));
        obra.quitar("pieza_5");
        // Even the highest id is not reused after its piece is gone, because removal does not turn
        // the counter back.
        QCOMPARE(obra.agregar("moneda", QPointF())->id, QString("pieza_6"));

        // quitar saca sólo la primera de dos piezas con el mismo id.
        Obra doble = conModelos({"moneda", "moneda"});
        doble.piezas[1].id = "A";
        doble.piezas[1].nombre = "segunda";
        doble.quitar("A");
        QCOMPARE(nombres(doble.piezas), QStringList{"segunda"});
    }

    void contadorAtrasado()
    {
        // Un archivo cuyo contador quedó por detrás de sus piezas.
        Obra obra = Obra::nueva();
        obra.siguiente = 2;
        // Numbers 2, 3 and 4 are in use, so the search moves on to 5 and leaves the counter just
        // past it. Trusting the stored 2 would have produced two pieces with one id.
        QCOMPARE(obra.agregar("moneda", QPointF())->id, QString("pieza_5"));
        QCOMPARE(obra.siguiente, 6);

        // Pasado el tope de los ids (que el lector no dejaría), el contador
        // vuelve a buscar desde 1 un id libre: uno más grande cambiaría al
        // guardar y volver a abrir.
        Obra tope;
        tope.siguiente = std::numeric_limits<qint32>::max();
        QCOMPARE(tope.agregar("moneda", QPointF())->id, QString("pieza_1"));
        QCOMPARE(tope.siguiente, 2);
        // The value is 1073741825, which still fits in 32 bits but lies past the limit. The search
        // restarts at 1, finds pieza_1 taken and settles on 2.
        tope.siguiente = (1 << 30) + 1;
        QCOMPARE(tope.agregar("moneda", QPointF())->id, QString("pieza_2"));
        QCOMPARE(tope.siguiente, 3);
    }

    void escenaNueva_data()
    {
        using Lista = QList<QPair<QString, QString>>;
        // Ids and names are numbered separately. In these rows the id takes the lowest free number
        // from 2 up, while the name starts at the number of scenes plus one and climbs until it is
        // free.
        QTest::addColumn<Lista>("escenas");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("una") << Lista{{"escena_1", "Escena 1"}} << "escena_2"
                             << "Escena 2";
        QTest::newRow("nombres ocupados")
            << Lista{{"escena_1", "Escena 2"}, {"escena_2", "Escena 3"}} << "escena_3"
            << "Escena 4";
        // The id fills the gap at 2. The name starts at 2 + 1 = 3, finds "Escena 3" in use and
        // becomes "Escena 4", so the two numbers may differ.
        QTest::newRow("números aparte")
            << Lista{{"escena_1", "Escena 1"}, {"escena_3", "Escena 3"}} << "escena_2"
            << "Escena 4";
        QTest::newRow("renombradas")
            << Lista{{"escena_1", "Inicio"}, {"escena_2", "Final"}} << "escena_3"
            << "Escena 3";
        // Although "escena_1" is free here, the new id is still "escena_2".
        QTest::newRow("sin escena_1") << Lista{{"otra", "Escena 1"}} << "escena_2"
                                      << "Escena 2";
    }
    void escenaNueva()
    {
        using Lista = QList<QPair<QString, QString>>;
        // The alias is needed because the comma in QPair<QString, QString> would be read as a
        // separator between the macro's arguments.
        QFETCH(Lista, escenas);
        QFETCH(QString, id);
        QFETCH(QString, nombre);
        Obra obra = conEscenas(escenas);
        QCOMPARE(obra.agregarEscena(), id);
        QCOMPARE(obra.escenas.size(), escenas.size() + 1);
        QCOMPARE(obra.escenas.last().id, id);
        QCOMPARE(obra.escenas.last().nombre, nombre);
    }

    void escenasQuitadasYElegidas()
    {
        Obra obra;
        obra.escenas[0].color = QColor("#112233");
        QCOMPARE(obra.agregarEscena(), QString("escena_2"));
        QVERIFY(obra.sacarEscena("escena_2"));
        // Unlike the ids of pieces, the id of a removed scene is used again.
        QCOMPARE(obra.agregarEscena(), QString("escena_2"));

        // La nueva copia el telón de la escena elegida; la elegida no cambia.
        obra.idElegida = "escena_2";
        // The non-const escenaElegida gives a reference into the list, so these writes change the
        // stored scene. The first scene holds #112233, so a copy taken from it instead of the
        // chosen one would show up below.
        obra.escenaElegida().color = QColor("#445566");
        obra.escenaElegida().imagen = "cielo";
        QCOMPARE(obra.agregarEscena(), QString("escena_3"));
        QCOMPARE(obra.idElegida, QString("escena_2"));
        QCOMPARE(obra.escenas.last().color, QColor("#445566"));
        QCOMPARE(obra.escenas.last().imagen, QString("cielo"));

        QVERIFY(!obra.sacarEscena("escena_9"));
        // Removing a scene that is not the chosen one leaves the choice alone. Removing the chosen
        // one, two lines below, moves it to a scene that still exists.
        QVERIFY(obra.sacarEscena("escena_3"));
        QCOMPARE(obra.idElegida, QString("escena_2"));
        QVERIFY(obra.sacarEscena("escena_2"));
        QCOMPARE(obra.idElegida, QString("escena_1"));
        QCOMPARE(obra.escenaElegida().id, QString("escena_1"));
        // The last scene cannot be removed, so the project keeps at least one and escenaElegida
        // has something to return.
        QVERIFY(!obra.sacarEscena("escena_1"));
        QCOMPARE(obra.escenas.size(), 1);

        // Un id elegido que no existe deja elegida a la primera.
        obra.idElegida = "perdida";
        // The const reference selects the const overloads, which are thereby tested too, and
        // reading the list through it does not detach its data, so the addresses stay comparable.
        const Obra &fija = obra;
        QCOMPARE(fija.escenaElegida().id, QString("escena_1"));
        QCOMPARE(fija.escena("escena_1"), &fija.escenas.first());
        QCOMPARE(fija.escena("Escena_1"), nullptr);
    }

    void moverEnOrden_data()
    {
        QTest::addColumn<QStringList>("modelos");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("paso");
        QTest::addColumn<bool>("mueve");
        QTest::addColumn<QString>("orden");
        // A and C share group 0 and B is in group 3, so A and C are neighbors in drawing order
        // though not in the list.
        const QStringList tpt = {"telon", "personaje", "telon"};
        // A trades places with C, the next piece of its own group, and B keeps the middle
        // position. Moving A by one list index would give "BAC" and change nothing on screen.
        QTest::newRow("saltea otro grupo") << tpt << "A" << 1 << true << "CBA";
        QTest::newRow("hacia atrás") << tpt << "C" << -1 << true << "CBA";
        QTest::newRow("solo en su grupo +1") << tpt << "B" << 1 << false << "ABC";
        QTest::newRow("solo en su grupo -1") << tpt << "B" << -1 << false << "ABC";
        QTest::newRow("ya atrás de todo") << tpt << "A" << -1 << false << "ABC";
        QTest::newRow("ya adelante") << tpt << "C" << 1 << false << "ABC";
        QTest::newRow("vecino") << QStringList{"moneda", "meta"} << "A" << 1 << true << "BA";
        // These three models fall in the same group, so the nearest neighbor is simply the next in
        // the list.
        QTest::newRow("desconocidos juntos")
            << QStringList{"nave", "pared", "x"} << "A" << 1 << true << "BAC";
        QTest::newRow("id que no está") << tpt << "Z" << 1 << false << "ABC";
        QTest::newRow("paso cero") << tpt << "A" << 0 << false << "ABC";
    }
    void moverEnOrden()
    {
        QFETCH(QStringList, modelos);
        QFETCH(QString, id);
        QFETCH(int, paso);
        QFETCH(bool, mueve);
        QFETCH(QString, orden);
        Obra obra = conModelos(modelos);
        // puedeMoverse must foretell the result of moverEnOrden without doing the move, which the
        // following line confirms. With two models, "ABC" is trimmed to "AB".
        QCOMPARE(obra.puedeMoverse(id, paso), mueve);
        QCOMPARE(ids(obra.piezas).join(QString()), QString("ABC").left(modelos.size()));
        QCOMPARE(obra.moverEnOrden(id, paso), mueve);
        QCOMPARE(ids(obra.piezas).join(QString()), orden);
    }

    void moverJunto_data()
    {
        QTest::addColumn<QStringList>("modelos");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("otra");
        QTest::addColumn<bool>("despues");
        QTest::addColumn<bool>("mueve");
        QTest::addColumn<QString>("orden");
        // The three models belong to one group, so in these rows only the position decides whether
        // there is a move.
        const QStringList mmm = {"moneda", "meta", "trampa"};
        // A leaves the front and lands behind C, while B and C keep their relative order: "BCA".
        QTest::newRow("después de la última") << mmm << "A"
                                              << "C" << true << true << "BCA";
        QTest::newRow("antes de la primera") << mmm << "C"
                                             << "A" << false << true << "CAB";
        // A already stands right before B, so nothing changes and the result is false. The return
        // value tells whether the order changed, not whether the request was valid.
        QTest::newRow("antes de la que sigue") << mmm << "A"
                                               << "B" << false << false << "ABC";
        QTest::newRow("después de la anterior") << mmm << "B"
                                                << "A" << true << false << "ABC";
        QTest::newRow("después de la que sigue") << mmm << "A"
                                                 << "B" << true << true << "BAC";
        // A piece cannot be placed beside one of another group, since the group decides first who
        // is drawn on top.
        QTest::newRow("grupos distintos") << QStringList{"moneda", "personaje", "meta"} << "A"
                                          << "B" << true << false << "ABC";
        QTest::newRow("consigo misma") << mmm << "A"
                                       << "A" << true << false << "ABC";
        QTest::newRow("otra que no está") << mmm << "A"
                                          << "Z" << true << false << "ABC";
        QTest::newRow("pieza que no está") << mmm << "Z"
                                           << "A" << true << false << "ABC";
    }
    void moverJunto()
    {
        QFETCH(QStringList, modelos);
        QFETCH(QString, id);
        QFETCH(QString, otra);
        QFETCH(bool, despues);
        QFETCH(bool, mueve);
        QFETCH(QString, orden);
        Obra obra = conModelos(modelos);
        QCOMPARE(obra.moverJunto(id, otra, despues), mueve);
        QCOMPARE(ids(obra.piezas).join(QString()), orden);
    }

    void ordenDeDibujo()
    {
        // Groups are drawn from low to high and ties keep list order. D and G are in group 0, then
        // comes E, then C and H in group 2, B in group 3, then F, and A last in group 6.
        const Obra obra = conModelos(
            {"cartel", "personaje", "nave", "telon", "plataforma", "moneda", "letrero", "pared"});
        QString orden;
        for (const Pieza *p : obra.enOrden()) {
            // The pointers must fall inside the project's own list of eight, which rules out
            // pointers to copies. constData reads the address without detaching the list.
            QVERIFY(p >= obra.piezas.constData() && p < obra.piezas.constData() + 8);
            orden += p->id;
        }
        QCOMPARE(orden, QString("DGECHBFA"));
    }

    void busquedas()
    {
        Obra obra = Obra::nueva();
        obra.piezas[2].id = "pieza_1"; // ids repetidos de un archivo: gana la primera
        QCOMPARE(obra.pieza("pieza_1"), &obra.piezas[0]);
        QCOMPARE(obra.pieza("Pieza_1"), nullptr);
        // as_const picks the const overload, and at() does not detach, so both sides point to the
        // same element.
        QCOMPARE(std::as_const(obra).pieza("pieza_4"), &obra.piezas.at(3));

        // A resource is found by id and type together. The sound comes first on purpose: a search
        // by id alone would return "salto.wav" when the image is asked for. Of the two images, the
        // first wins.
        obra.recursos = {{"salto", Sonido, "salto.wav"},
                         {"salto", Imagen, "salto.png"},
                         {"salto", Imagen, "otro.png"}};
        QCOMPARE(obra.recurso("salto", Imagen)->archivo, QString("salto.png"));
        QCOMPARE(obra.recurso("salto", Sonido)->archivo, QString("salto.wav"));
        // An id that exists under other types still gives null for this one, so callers have to
        // check before using the result.
        QCOMPARE(obra.recurso("salto", Musica), nullptr);
        QCOMPARE(obra.recurso("Salto", Imagen), nullptr);
    }

    void disfraces()
    {
        Pieza p;
        p.imagen = "G";
        // The main image goes first. Then the empty entry, the "G" already listed and the second
        // "P" are dropped, leaving "G", "P".
        p.masDisfraces = {"", "P", "G", "P"};
        QCOMPARE(p.disfraces(), QStringList({"G", "P"}));
        p.imagen.clear();
        // Without a main image the list starts with the first extra one, with no empty slot at the
        // front. "g" and "G" count as different costumes.
        p.masDisfraces = {"g", "G", "", "g"};
        QCOMPARE(p.disfraces(), QStringList({"g", "G"}));
    }

    void tipoDeJuego()
    {
        Obra obra;
        obra.cambiarTipo(EnElEspacio);
        QCOMPARE(obra.tipo, EnElEspacio);
        // Changing the type overwrites floor and gravity together. Both start on, so this shows
        // they are switched off, and the return to DeCostado shows they are switched on again.
        QVERIFY(!obra.piso && !obra.gravedad);
        obra.cambiarTipo(DeCostado);
        QVERIFY(obra.piso && obra.gravedad);
        obra.cambiarTipo(DesdeArriba);
        QVERIFY(!obra.piso && !obra.gravedad);
    }
};

// The tests run without an application object, so code that needs one, such as widgets or an event
// loop, does not belong here. The .moc include has to stay because the Q_OBJECT class is defined
// in this source.
QTEST_APPLESS_MAIN(PruebaObra)
#include "prueba_obra.moc"
