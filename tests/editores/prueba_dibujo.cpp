// El dibujo de los bloques con la letra fija de la prueba (DejaVu Sans): las
// medidas de cada forma, la etiqueta con uno y dos huecos, los mínimos, las
// zonas que se tocan y lo que se pinta.

#include "app/bloques.h"
#include "editores/dibujo_bloques.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tolvo;

namespace {

// The id must be in the catalogue: Q_ASSERT stops a debug build on an unknown one before the
// pointer is dereferenced.
const DefBloque &def(const char *id)
{
    const DefBloque *d = defBloque(QString::fromUtf8(id));
    Q_ASSERT(d);
    return *d;
}

// Returns a fractional width, measured with the same font that the drawing code hands out, so
// expected widths can be summed from it without rounding.
double avance(const char *texto)
{
    return QFontMetricsF(dibujo::letra()).horizontalAdvance(QString::fromUtf8(texto));
}

// Un hueco que se escribe: su texto más 18, nunca menos de 36.
double hueco(const char *texto)
{
    // One digit plus 18 stays under the floor, which is why some rows below write 36 directly.
    return std::max(avance(texto) + 18, 36.0);
}

// Lo que se ve de un hueco que se elige de una lista.
double lista(const char *texto)
{
    // The arrow and the two spaces before it are measured as text, so they grow with the font;
    // only the 18 is fixed.
    return avance(texto) + avance("  \u25BE") + 18;
}

QImage lienzo(int ancho, int alto)
{
    QImage imagen(ancho, alto, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the fill is what lets the painting tests treat white
    // as "nothing drawn here".
    imagen.fill(Qt::white);
    return imagen;
}

} // namespace

// Most expected sizes are rebuilt from avance, hueco and lista and compared with what dibujo
// returns; a few are pinned as plain numbers. The tests share no fields, but they all rely on the
// font that initTestCase sets.
class PruebaDibujo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Qt Test runs this once before the other slots, so every later measurement sees this
        // font.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
        // QFont only holds the request, while QFontInfo tells which family was really matched. If
        // the font is not installed, this fails and the remaining tests do not run against a
        // substitute.
        QCOMPARE(QFontInfo(dibujo::letra()).family(), QStringLiteral("DejaVu Sans"));
    }

    void letra()
    {
        const QFont fuente = dibujo::letra();
        QCOMPARE(fuente.pointSizeF(), 10.5);
        QCOMPARE(fuente.weight(), QFont::Bold);
        // La letra de la prueba, medida: si esto cambia, cambian todas las tablas.
        QCOMPARE(qRound(avance("Saltar") * 1000), 47328);
    }

    void anchos_data()
    {
        // Qt Test calls anchos once per row added here; the column names and types must match its
        // QFETCH lines.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("valores");
        // The larger of the minimum and the measured label wins: "Saltar" measures 47.328, plus 20
        // is 67.328, so that order stays at 90.
        QTest::addColumn<double>("ancho");
        QTest::addColumn<double>("altoArriba");
        // Sin huecos: el mínimo, o el texto más 20.
        QTest::newRow("orden corta") << "saltar" << QStringList() << 90.0 << 40.0;
        QTest::newRow("evento corto") << "al_empezar" << QStringList() << 130.0 << 56.0;
        QTest::newRow("orden larga")
            << "al_azar" << QStringList() << avance("Ir a un lugar al azar") + 20 << 40.0;
        QTest::newRow("evento largo")
            << "al_tocarme" << QStringList() << avance("Cuando me toca un personaje") + 20 << 56.0;
        // The pieces are 10 at each end and 7 between neighbours. The stored value "derecha" is
        // measured as its visible text, "la derecha".
        QTest::newRow("dos huecos") << "mover" << QStringList{"10", "derecha"}
                                    << 10 + avance("Mover") + 7 + hueco("10") + 7 +
                                           avance("hacia") + 7 + lista("la derecha") + 10
                                    << 40.0;
        // An empty list must give the same width as the row above, so the defaults of this block
        // are 10 and "derecha".
        QTest::newRow("sin valores: los de siempre")
            << "mover" << QStringList()
            << 10 + avance("Mover") + 7 + hueco("10") + 7 + avance("hacia") + 7 +
                   lista("la derecha") + 10
            << 40.0;
        QTest::newRow("un valor más largo lo ensancha")
            << "mover" << QStringList{"123456789", "izquierda"}
            << 10 + avance("Mover") + 7 + hueco("123456789") + 7 + avance("hacia") + 7 +
                   lista("la izquierda") + 10
            << 40.0;
        // An empty value still counts as a value and does not bring back the default: 0 + 18 is
        // below the floor, so the gap measures 36.
        QTest::newRow("hueco vacío: 36")
            << "girar" << QStringList{""}
            << std::max(90.0, 10 + avance("Girar") + 7 + 36 + 7 + avance("grados") + 10) << 40.0;
        QTest::newRow("color: 46 con cualquier valor")
            << "color" << QStringList{"#123456789"}
            << 10 + avance("Cambiar mi color a") + 7 + 46 + 10 << 40.0;
        // Los blancos entre dos huecos dejan un trozo vacío que suma su espacio.
        QTest::newRow("huecos juntos")
            << "si_sensor" << QStringList{"distancia", "<", "20"}
            << 10 + avance("Si") + 7 + lista("la distancia") + 7 + 0 + 7 + lista("es menos que") +
                   7 + 0 + 7 + hueco("20") + 10
            << 40.0;
        QTest::newRow("en C") << "repetir" << QStringList{"3"}
                              << 10 + avance("Repetir") + 7 + 36 + 7 + avance("veces") + 10 << 40.0;
        // The label starts from the same sum as in an order, but the minimum is 130 and the hat
        // adds 16 to the height: 40 + 16 = 56.
        QTest::newRow("evento con hueco")
            << "cada" << QStringList{"1"}
            << std::max(130.0, 10 + avance("Cada") + 7 + 36 + 7 + avance("segundos") + 10) << 56.0;
    }

    void anchos()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, valores);
        QFETCH(double, ancho);
        QFETCH(double, altoArriba);
        const DefBloque &d = *defBloque(id);
        // The tolerance absorbs floating-point differences from adding the same pieces in another
        // order; the heights are whole numbers and need none.
        QVERIFY(qAbs(dibujo::ancho(d, valores) - ancho) < 1e-9);
        QCOMPARE(dibujo::altoArriba(d), altoArriba);
    }

    // The tables above take their expected widths from the live font, so they would move along
    // with it. These totals, in thousandths, do not. For "color", 221.016 less the fixed 10 + 7 +
    // 46 + 10 leaves 148.016 for the text.
    void medidasFijas()
    {
        // Con la letra de la prueba, en números.
        QCOMPARE(qRound(dibujo::ancho(def("mover"), {}) * 1000), 286813);
        QCOMPARE(qRound(dibujo::ancho(def("color"), {}) * 1000), 221016);
        QCOMPARE(qRound(dibujo::ancho(def("si_sensor"), {}) * 1000), 376594);
    }

    void huecos_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QPointF>("esquina");
        QTest::addColumn<QList<QRectF>>("rects");
        // Each gap starts where the previous pieces end, counted from the corner's x. Vertically,
        // a gap of 26 centred in a 40 strip leaves 7 above it, so a corner at y 50 gives 57.
        const double x0 = 100 + 10 + avance("Mover") + 7;
        const double x1 = x0 + hueco("10") + 7 + avance("hacia") + 7;
        QTest::newRow("dos huecos") << "mover" << QPointF(100, 50)
                                    << QList<QRectF>{QRectF(x0, 57, hueco("10"), 26),
                                                     QRectF(x1, 57, lista("la derecha"), 26)};
        // El sombrero baja la etiqueta 16.
        QTest::newRow("evento") << "cada" << QPointF(0, 0)
                                << QList<QRectF>{QRectF(10 + avance("Cada") + 7, 23, 36, 26)};
        // A negative corner shows that the position is simply added: x starts from -5, and y is 3
        // + 7 = 10.
        QTest::newRow("color") << "color" << QPointF(-5, 3)
                               << QList<QRectF>{QRectF(-5 + 10 + avance("Cambiar mi color a") + 7,
                                                       10, 46, 26)};
        const double s0 = 10 + avance("Si") + 7;
        // Adjacent gaps are 14 apart, not 7, because the blank between them counts as an empty
        // piece with a space on each side.
        const double s1 = s0 + lista("la distancia") + 7 + 7;
        const double s2 = s1 + lista("es menos que") + 7 + 7;
        QTest::newRow("tres huecos juntos")
            << "si_sensor" << QPointF(0, 0)
            << QList<QRectF>{QRectF(s0, 7, lista("la distancia"), 26),
                             QRectF(s1, 7, lista("es menos que"), 26),
                             QRectF(s2, 7, hueco("20"), 26)};
        QTest::newRow("sin huecos") << "saltar" << QPointF(0, 0) << QList<QRectF>();
    }

    void huecos()
    {
        QFETCH(QString, id);
        QFETCH(QPointF, esquina);
        QFETCH(QList<QRectF>, rects);
        // No values are passed, so the widths come from each block's defaults.
        const QList<QRectF> medidos = dibujo::huecos(*defBloque(id), {}, esquina);
        QCOMPARE(medidos.size(), rects.size());
        for (qsizetype i = 0; i < rects.size(); ++i) {
            QVERIFY2(qAbs(medidos[i].x() - rects[i].x()) < 1e-9 &&
                         qAbs(medidos[i].width() - rects[i].width()) < 1e-9 &&
                         medidos[i].y() == rects[i].y() && medidos[i].height() == 26,
                     qPrintable(QStringLiteral("hueco %1").arg(i)));
        }
    }

    void marcaSinHueco()
    {
        // Una marca que no nombra un hueco: mide 36 y no tiene rectángulo.
        DefBloque d;
        d.categoria = QStringLiteral("Control");
        d.texto = QStringLiteral("A {0} B {3}");
        // With a single gap in the list, {0} names it and {3} is out of range.
        d.huecos = {Hueco{TipoHueco::Numero, QStringLiteral("1")}};
        // The unmatched mark takes up width in the label but adds no entry here, so the result
        // keeps one rectangle per real gap.
        QCOMPARE(dibujo::huecos(d, {}, QPointF()).size(), 1);
        QVERIFY(qAbs(dibujo::ancho(d, {}) - std::max(90.0, 10 + avance("A") + 7 + 36 + 7 +
                                                               avance("B") + 7 + 36 + 10)) < 1e-9);
    }

    void contornos_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<double>("cuerpo");
        QTest::addColumn<QRectF>("caja");
        // La lengüeta sale 5 por debajo; el sombrero sube hasta 1 sobre la esquina.
        QTest::newRow("orden") << "saltar" << 0.0 << QRectF(10, 20, 120, 45);
        // The hat's curve peaks 1 below the rectangle's top, at 21, and the tab ends at 20 + 56 +
        // 5 = 81, which leaves a height of 60.
        QTest::newRow("evento") << "al_empezar" << 0.0 << QRectF(10, 21, 120, 60);
        QTest::newRow("C vacío") << "repetir" << 26.0 << QRectF(10, 20, 120, 40 + 26 + 18 + 5);
        // A C block stacks a head of 40, the body, a foot of 18 and the tab of 5: with a body of
        // 100 that is 163.
        QTest::newRow("C con cuerpo")
            << "repetir" << 100.0 << QRectF(10, 20, 120, 40 + 100 + 18 + 5);
        // A body height given to a block that is not a C is ignored, so the box matches the first
        // row.
        QTest::newRow("orden con cuerpo") << "saltar" << 100.0 << QRectF(10, 20, 120, 45);
    }

    void contornos()
    {
        QFETCH(QString, id);
        QFETCH(double, cuerpo);
        QFETCH(QRectF, caja);
        // El alto del rectángulo no cuenta.
        const QPainterPath camino = dibujo::forma(*defBloque(id), QRectF(10, 20, 120, 999), cuerpo);
        // boundingRect follows the curves themselves, whereas controlPointRect could also take in
        // control points lying outside the outline.
        const QRectF medido = camino.boundingRect();
        QVERIFY2(qAbs(medido.x() - caja.x()) < 1e-6 && qAbs(medido.y() - caja.y()) < 1e-6 &&
                     qAbs(medido.width() - caja.width()) < 1e-6 &&
                     qAbs(medido.height() - caja.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(medido.x())
                                .arg(medido.y())
                                .arg(medido.width())
                                .arg(medido.height())));
    }

    void zonas_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QPointF>("punto");
        QTest::addColumn<bool>("adentro");
        // Bloques en (0, 0), 120 de ancho, cuerpo de 30.
        QTest::newRow("orden: adentro") << "saltar" << QPointF(5, 20) << true;
        // The notch at the top and the tab at the bottom share x 22, so the tab of one block fits
        // into the notch of the next.
        QTest::newRow("orden: en la muesca") << "saltar" << QPointF(22, 3) << false;
        QTest::newRow("orden: al lado de la muesca") << "saltar" << QPointF(8, 3) << true;
        QTest::newRow("orden: en la lengüeta") << "saltar" << QPointF(22, 43) << true;
        QTest::newRow("orden: al lado de la lengüeta") << "saltar" << QPointF(40, 43) << false;
        QTest::newRow("orden: afuera a la derecha") << "saltar" << QPointF(121, 20) << false;
        QTest::newRow("evento: sombrero") << "al_empezar" << QPointF(46, 6) << true;
        QTest::newRow("evento: sobre la cabeza") << "al_empezar" << QPointF(110, 10) << false;
        // The head of an event starts at y 16, so this point is 2 below its edge, where an order
        // would have its notch.
        QTest::newRow("evento: sin muesca") << "al_empezar" << QPointF(22, 18) << true;
        QTest::newRow("C: brazo") << "repetir" << QPointF(8, 55) << true;
        QTest::newRow("C: boca") << "repetir" << QPointF(60, 55) << false;
        // The same point is outside an order: the tab inside the mouth sits further right than the
        // outer one, to meet blocks that are indented by the arm.
        QTest::newRow("C: lengüeta de la boca") << "repetir" << QPointF(40, 43) << true;
        // With a body of 30 the mouth runs from y 40 to 70, the foot from 70 to 88 and the outer
        // tab down to 93.
        QTest::newRow("C: pie") << "repetir" << QPointF(60, 80) << true;
        QTest::newRow("C: lengüeta de abajo") << "repetir" << QPointF(22, 91) << true;
        QTest::newRow("C: debajo del pie") << "repetir" << QPointF(60, 91) << false;
    }

    void zonas()
    {
        QFETCH(QString, id);
        QFETCH(QPointF, punto);
        QFETCH(bool, adentro);
        QCOMPARE(dibujo::forma(*defBloque(id), QRectF(0, 0, 120, 40), 30).contains(punto), adentro);
    }

    void pintura()
    {
        QImage imagen = lienzo(300, 120);
        {
            QPainter pintor(&imagen);
            // The pen and font are deliberately unlike those of the blocks, so any state left
            // behind by pintar shows up in the checks below. The inner scope ends the painter
            // before the image is read.
            pintor.setPen(Qt::green);
            pintor.setFont(QFont(QStringLiteral("DejaVu Serif"), 7));
            dibujo::pintar(pintor, def("color"), {"#1C7ED6"}, QPointF(10, 10),
                           dibujo::ancho(def("color"), {}), 0, false);
            // El pintor queda como estaba.
            QCOMPARE(pintor.pen().color(), QColor(Qt::green));
            QCOMPARE(pintor.font().family(), QStringLiteral("DejaVu Serif"));
            QVERIFY(!pintor.testRenderHint(QPainter::Antialiasing));
        }
        // El fondo del bloque es el color de su categoría.
        QCOMPARE(imagen.pixelColor(14, 40), colorDeCategoria(QStringLiteral("Apariencia")));
        // El círculo del hueco de color toma su valor.
        const QRectF r = dibujo::huecos(def("color"), {}, QPointF(10, 10)).first();
        // The circle is 18 wide, 5 from the left and 4 from the top of the gap, so adding 9
        // reaches its centre: 4 + 9 = 13, half of 26.
        QCOMPARE(imagen.pixelColor(QPointF(r.x() + 5 + 9, r.y() + 4 + 9).toPoint()),
                 QColor(0x1C, 0x7E, 0xD6));
        // El resto de la píldora es blanca y la flecha gris.
        bool gris = false;
        // The scan starts 26 in, past the circle that ends at 23, and stays 2 away from the other
        // edges. One pixel of the exact grey is enough, since smoothed edges of the arrow blend
        // with the white.
        for (int x = int(r.x() + r.height()); x < int(r.right() - 2); ++x) {
            for (int y = int(r.y() + 2); y < int(r.bottom() - 2); ++y)
                gris = gris || imagen.pixelColor(x, y) == QColor(0x55, 0x55, 0x55);
        }
        QVERIFY(gris);
        QCOMPARE(imagen.pixelColor(QPointF(r.x() + 25, r.y() + 5).toPoint()), QColor(Qt::white));
        // Fuera del bloque no se pinta nada.
        QCOMPARE(imagen.pixelColor(5, 5), QColor(Qt::white));
        // The block ends at 10 + 221.016, so the point checked is x 234, just beyond its right
        // side.
        QCOMPARE(imagen.pixelColor(QPoint(int(10 + dibujo::ancho(def("color"), {})) + 3, 30)),
                 QColor(Qt::white));
    }

    void fantasma()
    {
        QImage imagen = lienzo(300, 120);
        {
            QPainter pintor(&imagen);
            // The width of 200 is passed in rather than measured: pintar takes it from the caller.
            dibujo::pintar(pintor, def("mover"), {}, QPointF(10, 10), 200, 0, true);
        }
        // Sólo el contorno gris translúcido: ni color, ni letras, ni huecos.
        QSet<QRgb> colores;
        for (int y = 0; y < imagen.height(); ++y) {
            for (int x = 0; x < imagen.width(); ++x)
                colores.insert(imagen.pixel(x, y));
        }
        // Equal red, green and blue means a pure grey, so any trace of the category colour would
        // fail here.
        for (QRgb c : colores)
            QVERIFY2(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c), qPrintable(QColor(c).name()));
        // Adentro, negro al 25/255 sobre blanco.
        QCOMPARE(qRed(imagen.pixel(60, 30)), 255 - 25);
        // Black at alpha 25 over white leaves 255 - 25 = 230. The exact value also shows that the
        // inside is filled once, as two layers would be darker.
        QCOMPARE(qRed(imagen.pixel(90, 25)), 255 - 25);
    }
};

// Creates the QApplication that fonts need before running the slots.
QTEST_MAIN(PruebaDibujo)
#include "prueba_dibujo.moc"
