/*
 * Checks the blocks that pilasIniciales gives a model: one stack with known content for each of
 * six models, and no stack for other names. A recursive writer flattens the block tree into one
 * line of text, so a single comparison covers ids, values and nesting. The same test then walks
 * the tree with recorrer and holds each block against its definition, which the text comparison
 * can't do.
 */
#include "app/bloques.h"
#include "app/pilas.h"

#include <QTest>

using namespace tolvo;

namespace {

// Escribe los bloques en una línea: id(valores)[cuerpo], separados por "; ".
QString escribir(const QList<Bloque> &bloques)
{
    QStringList partes;
    for (const Bloque &b : bloques) {
        QString parte = b.id;
        if (!b.valores.isEmpty())
            parte += QLatin1Char('(') + b.valores.join(QLatin1Char(',')) + QLatin1Char(')');
        // The body goes through this same function, so depth shows as brackets inside brackets:
        // si_piso holding saltar and sonar(salto) gives si_piso[saltar; sonar(salto)]. An empty
        // body writes no brackets at all.
        if (!b.cuerpo.isEmpty())
            parte += QLatin1Char('[') + escribir(b.cuerpo) + QLatin1Char(']');
        partes << parte;
    }
    return partes.join(QLatin1String("; "));
}

} // namespace

class PruebaPilas : public QObject {
    Q_OBJECT
private slots:
    void pilasDeArranque_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("bloques");
        QTest::newRow("personaje") << "personaje"
                                   << "todo_el_tiempo; gravedad; caminar_flechas(todos); "
                                      "si_tecla(espacio)[si_piso[saltar; sonar(salto)]]; "
                                      "si_enemigo[sonar(golpe); de_nuevo]";
        QTest::newRow("enemigo") << "enemigo"
                                 << "todo_el_tiempo; gravedad; ir_y_venir";
        QTest::newRow("moneda") << "moneda"
                                << "al_tocarme; sonar(moneda); sumar(1,puntos); desaparecer";
        QTest::newRow("trampa") << "trampa"
                                << "al_tocarme; sonar(perder); de_nuevo";
        QTest::newRow("meta") << "meta"
                              << QString::fromUtf8("al_tocarme; sonar(ganar); avisar(¡Ganaste!)");
        QTest::newRow("marcador") << "marcador"
                                  << "todo_el_tiempo; mostrar_variable(puntos)";
    }
    void pilasDeArranque()
    {
        QFETCH(QString, modelo);
        QFETCH(QString, bloques);
        const QList<Pila> pilas = pilasIniciales(modelo);
        // Comes before at(0) because a failed QCOMPARE leaves the function, so an empty list is
        // never indexed.
        QCOMPARE(pilas.size(), 1);
        QCOMPARE(pilas.at(0).x, 16.0);
        QCOMPARE(pilas.at(0).y, 16.0);
        QCOMPARE(escribir(pilas.at(0).bloques), bloques);

        // Ninguno queda afuera del código por no ofrecerse a su modelo, y
        // cada uno lleva un valor por hueco.
        recorrer(pilas.at(0).bloques, [&](const Bloque &b) {
            const DefBloque *def = defBloque(b.id);
            // A null definition ends the lambda here, before the lines below dereference it.
            QVERIFY2(def, qPrintable(b.id));
            QVERIFY2(sirveEn(*def, modelo), qPrintable(b.id));
            QCOMPARE(b.valores.size(), def->huecos.size());
            QVERIFY(def->forma == DefBloque::EnC || b.cuerpo.isEmpty());
        });
    }

    void sinPilas_data()
    {
        QTest::addColumn<QString>("modelo");
        // The match is exact: a capital first letter or a blank at the end is enough to get no
        // stacks.
        for (const char *modelo :
             {"Personaje", "plataforma", "pared", "telon", "cartel", "letrero", "", "personaje "})
            QTest::newRow(modelo) << QString::fromUtf8(modelo);
    }
    void sinPilas()
    {
        QFETCH(QString, modelo);
        QVERIFY(pilasIniciales(modelo).isEmpty());
    }
};

QTEST_APPLESS_MAIN(PruebaPilas)
#include "prueba_pilas.moc"
