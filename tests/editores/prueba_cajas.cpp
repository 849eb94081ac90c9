// Las cuentas del lienzo sin pantalla: cajas de una pila con bloques en C en
// sus coordenadas, dónde engancha lo que se lleva (en los bordes de la
// distancia), y sacar, poner, borrar y devolver bloques.

#include "bloques_de_prueba.h"

#include "editores/cajas.h"
#include "editores/dibujo_bloques.h"

#include <QApplication>
#include <QTest>

using namespace tolvo;
using banco::b;
using banco::ids;
using Tipo = Destino::Tipo;

namespace {

// Al empezar / Repetir { Mover; Si se aprieta { Saltar } } / Esperar
Pila pilaAnidada()
{
    // Reaches three levels of nesting, so the tests below can use paths such as {1}, {1, 0} and
    // {1, 1, 0}, the last one being Saltar inside Si inside Repetir.
    return Pila{
        20,
        30,
        {b("al_empezar"), b("repetir", {b("mover"), b("si_tecla", {b("saltar")})}), b("esperar")}};
}

QList<Caja> cajasDe(const QList<Pila> &guion)
{
    // medirLista appends to the list it gets, so the boxes of all the stacks end up together in
    // script order, each carrying its stack number k. That order matters: empateGanaElPrimero
    // shows it decides between two equally near places.
    QList<Caja> cajas;
    for (int k = 0; k < guion.size(); ++k)
        medirLista(guion[k].bloques, QPointF(guion[k].x, guion[k].y), k, {}, cajas);
    return cajas;
}

bool iguales(const QList<Pila> &a, const QList<Pila> &c)
{
    if (a.size() != c.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Positions are compared exactly, without tolerance. The number of blocks is checked here
        // too, so the inner loop can index both lists with the same j.
        if (a[i].x != c[i].x || a[i].y != c[i].y || a[i].bloques.size() != c[i].bloques.size())
            return false;
        for (qsizetype j = 0; j < a[i].bloques.size(); ++j) {
            if (!mismoBloque(a[i].bloques[j], c[i].bloques[j]))
                return false;
        }
    }
    return true;
}

} // namespace

// Lets the _data functions keep paths in their test columns and QFETCH read them back. The macro
// has to stay outside any namespace, hence its place after the anonymous one.
Q_DECLARE_METATYPE(Camino)

class PruebaCajas : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this once before the other functions, so every measurement in the class is made
    // with the same font.
    void initTestCase() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"))); }

    void pilaConCuerpos()
    {
        QList<Caja> cajas;
        const QList<Bloque> bloques = pilaAnidada().bloques;
        // The total is a height, not a coordinate: the stack goes from y 30 to y 322. The 3 is an
        // arbitrary stack number that must reach every box, nested ones included.
        QCOMPARE(medirLista(bloques, QPointF(20, 30), 3, {}, cajas), 292.0);
        struct Esperada {
            const char *id;
            Camino camino;
            double x, y, abajo, yCuerpo, altoCuerpo;
        };
        // Boxes come in preorder, a C before its body. Worked from the inside out: Si has its head
        // at 166, its body at 206 with 40 of Saltar, and 18 of foot, so it ends at 264. The body
        // of Repetir is then 40 of Mover plus 98 of Si, 138 in all, and 126 + 138 + 18 gives 282,
        // where Esperar starts. Each body is indented 18. Blocks without a body keep yCuerpo and
        // altoCuerpo at 0.
        const QList<Esperada> esperadas = {
            {"al_empezar", {0}, 20, 30, 86, 0, 0},     {"repetir", {1}, 20, 86, 282, 126, 138},
            {"mover", {1, 0}, 38, 126, 166, 0, 0},     {"si_tecla", {1, 1}, 38, 166, 264, 206, 40},
            {"saltar", {1, 1, 0}, 56, 206, 246, 0, 0}, {"esperar", {2}, 20, 282, 322, 0, 0},
        };
        // A failed QCOMPARE leaves the function, so the loop can index esperadas without going
        // past its end.
        QCOMPARE(cajas.size(), esperadas.size());
        for (qsizetype i = 0; i < cajas.size(); ++i) {
            const Caja &c = cajas[i];
            const Esperada &e = esperadas[i];
            QCOMPARE(c.def->id, QString::fromUtf8(e.id));
            QCOMPARE(c.pila, 3);
            QCOMPARE(c.camino, e.camino);
            QCOMPARE(c.rect.topLeft(), QPointF(e.x, e.y));
            // rect covers just the head of a C, while abajo is the bottom of the whole block:
            // Repetir has a rect from 86 to 126 but its abajo is 282.
            QCOMPARE(c.rect.height(), dibujo::altoArriba(*c.def));
            QCOMPARE(c.rect.width(), dibujo::ancho(*c.def, c.valores));
            QCOMPARE(c.abajo, e.abajo);
            QCOMPARE(c.yCuerpo, e.yCuerpo);
            QCOMPARE(c.altoCuerpo, e.altoCuerpo);
        }
    }

    void cuerpoVacioYDesconocidos()
    {
        QList<Caja> cajas;
        // Un C vacío mide 44 más que su cabeza; un bloque desconocido no ocupa
        // lugar pero cuenta en los caminos.
        const QList<Bloque> bloques = {b("repetir"), b("no_existe"), b("saltar")};
        // From y 10: head to 50, an empty body of 26 to 76 and a foot of 18 to 94. The unknown
        // block adds nothing and Saltar takes the last 40, so 84 + 40.
        QCOMPARE(medirLista(bloques, QPointF(0, 10), 0, {}, cajas), 84.0 + 40);
        QCOMPARE(cajas.size(), 2);
        QCOMPARE(cajas[0].altoCuerpo, 26.0);
        QCOMPARE(cajas[0].abajo, 94.0);
        // Saltar is the second box but the third block. Paths index the real block list, so
        // renumbering them by box would make later edits hit the wrong block.
        QCOMPARE(cajas[1].camino, Camino{2});
        QCOMPARE(cajas[1].rect.y(), 94.0);
        // Needed because medirLista adds to what is already there; without it the isEmpty check
        // below would see the two earlier boxes.
        cajas.clear();
        QCOMPARE(medirLista({b("no_existe")}, QPointF(5, 5), 0, {}, cajas), 0.0);
        QCOMPARE(medirLista({}, QPointF(5, 5), 0, {}, cajas), 0.0);
        QVERIFY(cajas.isEmpty());
    }

    void enganche_data()
    {
        QTest::addColumn<QString>("llevado");
        QTest::addColumn<QPointF>("esquina");
        QTest::addColumn<int>("pila");
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QPointF>("punto");
        // Pila 0 en (100, 100): Saltar (abajo en 140). Pila 1 en (400, 100):
        // Repetir vacío (cuerpo en (418, 140), abajo en 184).
        QTest::newRow("después, a 34: no") << "esperar" << QPointF(100, 174) << -1 << Camino{}
                                           << Tipo::DespuesDelBloque << QPointF();
        // The limit is strict: the carried corner has to be less than 34 from the snapping point.
        // Here that point is (100, 140), the bottom left of Saltar, so 173.9 snaps and 174 does
        // not.
        QTest::newRow("después, a 33,9") << "esperar" << QPointF(100, 173.9) << 0 << Camino{0}
                                         << Tipo::DespuesDelBloque << QPointF(100, 140);
        // The distance is the straight line, not each axis on its own: 24 across and 24 down is
        // about 33.94, just inside the limit.
        QTest::newRow("después, en diagonal") << "esperar" << QPointF(124, 164) << 0 << Camino{0}
                                              << Tipo::DespuesDelBloque << QPointF(100, 140);
        QTest::newRow("después, a 34 de costado") << "esperar" << QPointF(66, 140) << -1 << Camino{}
                                                  << Tipo::DespuesDelBloque << QPointF();
        // To go above a stack, what is carried has to end where the stack begins, so its own
        // height counts: 100 - 40 = 60, and 26.1 is 33.9 away from that.
        QTest::newRow("arriba, a 33,9") << "esperar" << QPointF(100, 26.1) << 0 << Camino{0}
                                        << Tipo::ArribaDeLaPila << QPointF(100, 60);
        QTest::newRow("arriba, a 34") << "esperar" << QPointF(100, 26) << -1 << Camino{}
                                      << Tipo::DespuesDelBloque << QPointF();
        // The nearest point wins: the start of the body, (418, 140), is about 10 away, while the
        // point below the C, (400, 184), is about 39 away.
        QTest::newRow("en el cuerpo") << "saltar" << QPointF(420, 150) << 1 << Camino{0}
                                      << Tipo::ArribaDelCuerpo << QPointF(418, 140);
        QTest::newRow("debajo del C") << "saltar" << QPointF(400, 190) << 1 << Camino{0}
                                      << Tipo::DespuesDelBloque << QPointF(400, 184);
        // Un evento sólo encabeza: nunca va debajo ni adentro.
        QTest::newRow("evento debajo") << "al_empezar" << QPointF(100, 140) << -1 << Camino{}
                                       << Tipo::DespuesDelBloque << QPointF();
        QTest::newRow("evento en el cuerpo")
            << "cada" << QPointF(418, 140) << -1 << Camino{} << Tipo::DespuesDelBloque << QPointF();
        // The carried event is 56 high, so its snapping point is 100 - 56 = 44, not the 60 of a
        // 40-high block, and the corner at 50 is 6 away.
        QTest::newRow("evento arriba") << "al_empezar" << QPointF(100, 50) << 0 << Camino{0}
                                       << Tipo::ArribaDeLaPila << QPointF(100, 44);
        QTest::newRow("lejos") << "saltar" << QPointF(-10, 3) << -1 << Camino{}
                               << Tipo::DespuesDelBloque << QPointF();
        QTest::newRow("desconocido") << "no_existe" << QPointF(100, 140) << -1 << Camino{}
                                     << Tipo::DespuesDelBloque << QPointF();
    }

    void enganche()
    {
        QFETCH(QString, llevado);
        QFETCH(QPointF, esquina);
        QList<Caja> llevadas;
        // Only the height is of use here, as buscarDestino needs it for the places above a stack.
        // The boxes in llevadas are dropped, and the -1 says they belong to no stack of the
        // script.
        const double alto = medirLista({bloqueNuevo(llevado)}, esquina, -1, {}, llevadas);
        const QList<Pila> guion = {Pila{100, 100, {b("saltar")}}, Pila{400, 100, {b("repetir")}}};
        const Destino d = buscarDestino(cajasDe(guion), defBloque(llevado), alto, esquina);
        QTEST(d.pila, "pila");
        QTEST(d.camino, "camino");
        QTEST(d.tipo, "tipo");
        QTEST(d.punto, "punto");
    }

    void eventoSobreEvento()
    {
        // Arriba de una pila que ya empieza con un evento no hay lugar para otro.
        const QList<Pila> guion = {Pila{100, 100, {b("al_empezar"), b("saltar")}}};
        // The corner is exactly where an event 56 high would snap above this stack, 100 - 56 = 44,
        // so distance cannot explain the -1: it comes from the event already at the top.
        const Destino d =
            buscarDestino(cajasDe(guion), defBloque(QStringLiteral("cada")), 56, QPointF(100, 44));
        QCOMPARE(d.pila, -1);
    }

    void empateGanaElPrimero()
    {
        // A 10 de lo que sigue a A y de lo que va arriba de B: gana la primera
        // caja en orden.
        const Pila a{0, 0, {b("saltar")}};
        const Pila c{0, 100, {b("saltar")}};
        const DefBloque *esperar = defBloque(QStringLiteral("esperar"));
        // The point after A is (0, 40) and the one above B is (0, 100 - 40) = (0, 60), with the
        // corner at 50 between them.
        Destino d = buscarDestino(cajasDe({a, c}), esperar, 40, QPointF(0, 50));
        QCOMPARE(d.pila, 0);
        QCOMPARE(d.tipo, Tipo::DespuesDelBloque);
        // Same geometry with the stacks swapped: stack 0 is now the lower one, so the result
        // changes type though no distance did. A search that let a later tie replace the earlier
        // one would fail both halves.
        d = buscarDestino(cajasDe({c, a}), esperar, 40, QPointF(0, 50));
        QCOMPARE(d.pila, 0);
        QCOMPARE(d.tipo, Tipo::ArribaDeLaPila);
    }

    void poner_data()
    {
        QTest::addColumn<int>("pila");
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<Tipo>("tipo");
        QTest::addColumn<QStringList>("pila0");
        QTest::addColumn<QPointF>("esquina0");
        QTest::addColumn<int>("pilas");
        const QStringList antes = {"al_empezar", "repetir", "mover",
                                   "si_tecla",   "saltar",  "esperar"};
        // The path names the block that goes before the new ones: {1, 0} is Mover, so both land in
        // the body of Repetir, between Mover and Si.
        QTest::newRow("después") << 0 << Camino{1, 0} << Tipo::DespuesDelBloque
                                 << QStringList{"al_empezar", "repetir",  "mover",  "girar",
                                                "decir",      "si_tecla", "saltar", "esperar"}
                                 << QPointF(20, 30) << 1;
        // For this type the path names the C itself, not a block of its body: {1, 1} is Si, and
        // the new blocks go ahead of Saltar.
        QTest::newRow("arriba del cuerpo")
            << 0 << Camino{1, 1} << Tipo::ArribaDelCuerpo
            << QStringList{"al_empezar", "repetir", "mover",  "si_tecla",
                           "girar",      "decir",   "saltar", "esperar"}
            << QPointF(20, 30) << 1;
        // The stack grows upwards, so its corner moves to the point of the destination while the
        // old blocks stay where they were on the canvas.
        QTest::newRow("arriba de la pila")
            << 0 << Camino{0} << Tipo::ArribaDeLaPila
            << QStringList{"girar", "decir",    "al_empezar", "repetir",
                           "mover", "si_tecla", "saltar",     "esperar"}
            << QPointF(20, -50) << 1;
        // In this row and the two after it the destination leads nowhere. The blocks must not be
        // lost: the old stack stays as it was and they form a second one.
        QTest::newRow("pila que ya no está")
            << 5 << Camino{0} << Tipo::DespuesDelBloque << antes << QPointF(20, 30) << 2;
        QTest::newRow("camino que ya no está")
            << 0 << Camino{1, 7} << Tipo::DespuesDelBloque << antes << QPointF(20, 30) << 2;
        QTest::newRow("sin destino")
            << -1 << Camino{} << Tipo::DespuesDelBloque << antes << QPointF(20, 30) << 2;
    }

    void poner()
    {
        QFETCH(int, pila);
        QFETCH(Camino, camino);
        QFETCH(Tipo, tipo);
        QList<Pila> guion = {pilaAnidada()};
        // Every row gets the same point, (20, -50), but only the row above the stack should use
        // it. The last argument is the corner for a new stack, used when the destination does not
        // serve.
        ponerEn(guion, Destino{pila, camino, tipo, QPointF(20, -50)}, {b("girar"), b("decir")},
                QPointF(-10, 3));
        QTEST(ids(guion[0].bloques), "pila0");
        QTEST(QPointF(guion[0].x, guion[0].y), "esquina0");
        QTEST(int(guion.size()), "pilas");
        // Una pila nueva nunca queda a menos de 4 de los bordes.
        if (guion.size() == 2) {
            // The corner asked for was (-10, 3), so both coordinates are raised to 4.
            QCOMPARE(QPointF(guion[1].x, guion[1].y), QPointF(4, 4));
            QCOMPARE(ids(guion[1].bloques), (QStringList{"girar", "decir"}));
        }
    }

    void sacarYBorrar_data()
    {
        QTest::addColumn<Camino>("camino");
        QTest::addColumn<QStringList>("sacados");
        QTest::addColumn<QStringList>("quedan");
        QTest::addColumn<QStringList>("sinElBorrado");
        // Taking out and deleting differ: sacarDesde takes the block and all that follow it in its
        // list, while borrarEn removes that one block with its body and closes the gap.
        QTest::newRow("la pila entera")
            << Camino{0}
            << QStringList{"al_empezar", "repetir", "mover", "si_tecla", "saltar", "esperar"}
            << QStringList() << QStringList{"repetir", "mover", "si_tecla", "saltar", "esperar"};
        // Deleting {1} takes Repetir with the three blocks nested in it, yet Esperar stays, as it
        // follows Repetir in the outer list.
        QTest::newRow("la cola con un C")
            << Camino{1} << QStringList{"repetir", "mover", "si_tecla", "saltar", "esperar"}
            << QStringList{"al_empezar"} << QStringList{"al_empezar", "esperar"};
        QTest::newRow("de un cuerpo")
            << Camino{1, 0} << QStringList{"mover", "si_tecla", "saltar"}
            << QStringList{"al_empezar", "repetir", "esperar"}
            << QStringList{"al_empezar", "repetir", "si_tecla", "saltar", "esperar"};
        QTest::newRow("el último de un cuerpo adentro")
            << Camino{1, 1, 0} << QStringList{"saltar"}
            << QStringList{"al_empezar", "repetir", "mover", "si_tecla", "esperar"}
            << QStringList{"al_empezar", "repetir", "mover", "si_tecla", "esperar"};
        // The body of Repetir has two blocks, so index 3 is out of range, and both operations must
        // leave the script untouched.
        QTest::newRow("camino que no lleva a nada")
            << Camino{1, 3} << QStringList()
            << QStringList{"al_empezar", "repetir", "mover", "si_tecla", "saltar", "esperar"}
            << QStringList{"al_empezar", "repetir", "mover", "si_tecla", "saltar", "esperar"};
    }

    void sacarYBorrar()
    {
        QFETCH(Camino, camino);
        QList<Pila> guion = {pilaAnidada()};
        // The call inside the macro also changes guion, and the next line looks at what is left.
        // Taking out from {0} removes the emptied stack itself, hence the isEmpty check before
        // guion[0].
        QTEST(ids(sacarDesde(guion, 0, camino)), "sacados");
        QTEST(guion.isEmpty() ? QStringList() : ids(guion[0].bloques), "quedan");
        // Starts again from a whole stack, because sacarDesde has already changed the previous
        // one.
        guion = {pilaAnidada()};
        QFETCH(QStringList, sinElBorrado);
        borrarEn(guion, 0, camino);
        QCOMPARE(ids(guion[0].bloques), sinElBorrado);
    }

    void borrarElUnico()
    {
        QList<Pila> guion = {Pila{0, 0, {b("saltar")}}, Pila{0, 0, {b("repetir", {b("mover")})}}};
        // Deleting the only block removes its stack, so the stack of Repetir moves from index 1 to
        // index 0, which is the one the next calls use.
        QVERIFY(borrarEn(guion, 0, {0}));
        QCOMPARE(guion.size(), 1);
        // Un cuerpo que queda vacío no se lleva su pila.
        QVERIFY(borrarEn(guion, 0, {0, 0}));
        QCOMPARE(guion.size(), 1);
        // Deleting the same path again finds the body empty, and stack 1 no longer exists: both
        // calls must return false rather than index out of range.
        QVERIFY(!borrarEn(guion, 0, {0, 0}));
        QVERIFY(!borrarEn(guion, 1, {0}));
    }

    void devolverDejaTodoComoEstaba()
    {
        // Lo sacado desde cualquier bloque vuelve a su lugar, con otra pila al lado.
        const QList<Pila> original = {Pila{5, 5, {b("saltar")}}, pilaAnidada(),
                                      Pila{300, 10, {b("decir")}}};
        const QList<Caja> cajas = cajasDe(original);
        for (const Caja &caja : cajas) {
            QList<Pila> guion = original;
            // The third field says whether the whole stack was taken, which happens when the path
            // is {0}. The stack then has to be created again at its old index and corner;
            // otherwise the blocks go back to the list they left.
            const Origen origen{caja.pila, caja.camino, caja.camino == Camino{0},
                                caja.rect.topLeft()};
            const QList<Bloque> sacados = sacarDesde(guion, caja.pila, caja.camino);
            // Without this check, a sacarDesde that took nothing could let the comparison below
            // pass without testing the return.
            QVERIFY(!sacados.isEmpty());
            devolver(guion, origen, sacados);
            QVERIFY2(iguales(guion, original), qPrintable(caja.def->id));
        }
    }

    void devolverSinLugar()
    {
        // Si la lista de donde salieron ya no está, quedan en una pila propia.
        QList<Pila> guion;
        // The script is empty, so neither stack 0 nor the path {1, 2} exists, and the new stack
        // takes the corner kept in the origin.
        devolver(guion, Origen{0, {1, 2}, false, QPointF(70, 80)}, {b("saltar")});
        QCOMPARE(guion.size(), 1);
        QCOMPARE(QPointF(guion[0].x, guion[0].y), QPointF(70, 80));
    }
};

QTEST_MAIN(PruebaCajas)
#include "prueba_cajas.moc"
