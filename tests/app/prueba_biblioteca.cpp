/*
 * Checks the library of models: their order and a few of their values, exact lookup by id, and the
 * helpers for groups and roles. The positions used with at() rely on the id list compared just
 * before them.
 */
#include "app/biblioteca.h"

#include <QTest>

using namespace tolvo;

class PruebaBiblioteca : public QObject {
    Q_OBJECT
private slots:
    void modelosEnOrden()
    {
        const QList<Modelo> &lista = biblioteca();
        // Compares addresses, not contents: two calls must hand out the same list.
        QCOMPARE(&lista, &biblioteca());
        QStringList ids;
        for (const Modelo &m : lista)
            ids << m.id;
        QCOMPARE(ids, QStringList({"personaje", "enemigo", "moneda", "trampa", "meta", "plataforma",
                                   "pared", "telon", "letrero", "cartel", "marcador"}));
        // This symbol lies outside the basic Unicode plane and takes two QChar, while the one at
        // position 5 fits in one. Code that measures symbols cannot count on one QChar.
        QCOMPARE(lista.at(0).simbolo, QString::fromUtf8("\U0001F642"));
        QCOMPARE(lista.at(5).simbolo.size(), 1);
        QCOMPARE(lista.at(7).tamano, QSizeF(480, 270));
        QCOMPARE(lista.at(10).color, QColor("#2C2C2C"));
    }

    void busquedasExactas_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("existe");
        QTest::newRow("telon") << "telon" << true;
        QTest::newRow("mayúscula") << "Telon" << false;
        QTest::newRow("acento") << QString::fromUtf8("telón") << false;
        QTest::newRow("vacío") << "" << false;
    }
    void busquedasExactas()
    {
        QFETCH(QString, id);
        QFETCH(bool, existe);
        QCOMPARE(modeloPorId(id) != nullptr, existe);
    }

    void grupos()
    {
        // Numbers outside the enum, on either side, give an empty name.
        QCOMPARE(nombreDeGrupo(Grupo(7)), QString());
        QCOMPARE(nombreDeGrupo(Grupo(-1)), QString());
        QCOMPARE(nombreDeGrupo(Utileria), QString::fromUtf8("Utilería"));
        QCOMPARE(todosLosGrupos().size(), 7);
        QVERIFY(esCartel("letrero"));
        // "letrero" counts as a sign for esCartel() although its group is Telon, so the group
        // cannot replace that check.
        QCOMPARE(modeloPorId("letrero")->grupo, Telon);
        QVERIFY(!esPersonaje("Personaje"));
        QCOMPARE(kConAspecto.size(), 8);
        QCOMPARE(kConAspecto.last(), QString("telon"));
    }
};

QTEST_APPLESS_MAIN(PruebaBiblioteca)
#include "prueba_biblioteca.moc"
