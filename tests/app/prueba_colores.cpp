/*
 * Checks that a colour given as text is read by colorDeTexto and written back by textoDeColor as
 * lower case #rrggbb. Text that is not a colour must give an invalid QColor, which is written as
 * #000000.
 */
#include "app/colores.h"

#include <QTest>

using namespace tolvo;

class PruebaColores : public QObject {
    Q_OBJECT
private slots:
    // Lo que se lee y cómo vuelve a escribirse: el archivo y el código de los
    // huecos dependen de que sea la misma regla.
    void idaYVuelta_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("escrito");
        QTest::newRow("seis cifras") << "#C62828"
                                     << "#c62828";
        QTest::newRow("tres cifras") << "#abc"
                                     << "#aabbcc";
        // The first two of the eight digits are the alpha, which is accepted on reading and
        // dropped on writing.
        QTest::newRow("con transparencia") << "#80FF0000"
                                           << "#ff0000";
        QTest::newRow("nombre SVG") << "red"
                                    << "#ff0000";
        QTest::newRow("nombre en castellano") << "rojo"
                                              << "#000000";
        QTest::newRow("sin numeral") << "C62828"
                                     << "#000000";
        QTest::newRow("cifras de más") << "#1234567"
                                       << "#000000";
        QTest::newRow("vacío") << ""
                               << "#000000";
    }
    void idaYVuelta()
    {
        QFETCH(QString, texto);
        QFETCH(QString, escrito);
        const QColor color = colorDeTexto(texto);
        // In the table #000000 marks a row that must not be read as a colour, so a row for real
        // black would fail here.
        QCOMPARE(color.isValid(), escrito != QLatin1String("#000000"));
        QCOMPARE(textoDeColor(color), escrito);
    }
};

QTEST_APPLESS_MAIN(PruebaColores)
#include "prueba_colores.moc"
