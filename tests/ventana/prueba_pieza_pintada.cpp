// Cómo se ve una pieza en el escenario, sin el escenario: el tamaño y el lugar
// que se dibujan con números de un archivo roto, hasta dónde se suelta, la capa
// del piso, la letra de los carteles, los píxeles de la superficie y el dibujo
// de cada clase de pieza.

#include "app/obra.h"
#include "ventana/pieza_pintada.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace tolvo;

namespace {

// Checks the numbers and the pixels behind a drawn piece. The table tests feed sizes, positions
// and scales, many of them absurd, to the functions that make them drawable. The drawing tests
// paint one piece on a white image through pintada() and then probe single pixels, count a colour
// or measure the height of dark rows. As the piece is centred on pixel (200, 150), the expected
// coordinates come from that point plus or minus half the piece's size.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Pinta la pieza en el centro de una imagen blanca de 400×300.
QImage pintada(const QSizeF &tamano, const PiezaPintada &pieza, bool elegida)
{
    QImage imagen(400, 300, QImage::Format_ARGB32);
    imagen.fill(Qt::white);
    QPainter pintor(&imagen);
    // Moves the origin to the middle of the image, because rectanguloDe() returns a rectangle
    // centred on (0, 0).
    pintor.translate(200, 150);
    pintarPieza(&pintor, rectanguloDe(tamano), pieza, elegida);
    return imagen;
}

// Counts exact matches only, so edge pixels blended with the background are left out.
int cuantosDe(const QImage &imagen, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            n += imagen.pixelColor(x, y) == color ? 1 : 0;
    return n;
}

// Cuántas filas abarca lo pintado de oscuro (también el borde suavizado de una letra chica).
int altoDeLoOscuro(const QImage &imagen)
{
    int arriba = -1;
    int abajo = -1;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            if (imagen.pixelColor(x, y).value() < 160) {
                // Rows are scanned from top to bottom, so the first dark pixel fixes the top and
                // the last one leaves the bottom.
                arriba = arriba < 0 ? y : arriba;
                abajo = y;
            }
    // Both end rows count, hence the added 1: rows 140 to 147 give 8. An image with nothing dark
    // gives 0.
    return arriba < 0 ? 0 : abajo - arriba + 1;
}

} // namespace

class PruebaPiezaPintada : public QObject {
    Q_OBJECT

private slots:
    void tamano_data();
    void tamano();
    void lugar_data();
    void lugar();
    void adentro_data();
    void adentro();
    void capaDelPiso();
    void pixeles_data();
    void pixeles();
    void caja();
    void imagenEstirada();
    void cartelSoloTexto();
    void letraAcotada();
    void elegida();
    void contorno();
};

void PruebaPiezaPintada::tamano_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QSizeF>("tamano");
    QTest::addColumn<QSizeF>("dibujado");

    QTest::newRow("el suyo") << "personaje" << QSizeF(96, 128) << QSizeF(96, 128);
    QTest::newRow("telón al 300 %") << "telon" << QSizeF(2880, 1620) << QSizeF(2880, 1620);
    // A side of 0 is replaced by the model's own, here 48 by 64.
    QTest::newRow("cero: el del modelo") << "personaje" << QSizeF(0, 0) << QSizeF(48, 64);
    QTest::newRow("negativo, un lado") << "trampa" << QSizeF(-40, 30) << QSizeF(40, 30);
    QTest::newRow("1e308") << "personaje" << QSizeF(1e308, 1e308) << QSizeF(48, 64);
    // Each side is judged alone: the absurd width becomes the model's 28 while the height of 12 is
    // kept.
    QTest::newRow("-1e308") << "moneda" << QSizeF(-1e308, 12) << QSizeF(28, 12);
    QTest::newRow("infinito") << "meta" << QSizeF(kInf, -kInf) << QSizeF(40, 64);
    QTest::newRow("no es un número") << "meta" << QSizeF(std::nan(""), 10) << QSizeF(40, 10);
    // A model that is not known falls back to 40 by 40.
    QTest::newRow("sin modelo conocido") << "nave" << QSizeF(0, 1e300) << QSizeF(40, 40);
    // Tiny positive sides are raised to 1 and do not fall back to the model's size.
    QTest::newRow("una fracción de punto") << "pared" << QSizeF(1e-300, 0.5) << QSizeF(1, 1);
}

void PruebaPiezaPintada::tamano()
{
    QFETCH(QString, modelo);
    QFETCH(QSizeF, tamano);
    QFETCH(QSizeF, dibujado);
    Pieza pieza;
    pieza.modelo = modelo;
    pieza.tamano = tamano;
    QCOMPARE(tamanoEnEscena(pieza), dibujado);
    // The rectangle is centred on the origin: 96 by 128 gives (-48, -64, 96, 128).
    QCOMPARE(rectanguloDe(dibujado), QRectF(-dibujado.width() / 2, -dibujado.height() / 2,
                                            dibujado.width(), dibujado.height()));
}

void PruebaPiezaPintada::lugar_data()
{
    QTest::addColumn<QPointF>("posicion");
    QTest::addColumn<QPointF>("dibujado");

    QTest::newRow("en el escenario") << QPointF(200, 300) << QPointF(200, 300);
    // Una pieza que espera afuera para entrar sigue afuera.
    QTest::newRow("afuera, esperando") << QPointF(-300, 2000) << QPointF(-300, 2000);
    // A huge finite coordinate stops at 100000 on its side of zero, while one that is infinite or
    // not a number becomes 0, as the next row shows.
    QTest::newRow("1e308") << QPointF(1e308, -1e308) << QPointF(100000, -100000);
    QTest::newRow("no es un número") << QPointF(std::nan(""), kInf) << QPointF(0, 0);
}

void PruebaPiezaPintada::lugar()
{
    QFETCH(QPointF, posicion);
    QFETCH(QPointF, dibujado);
    Pieza pieza;
    pieza.posicion = posicion;
    QCOMPARE(lugarEnEscena(pieza), dibujado);
}

void PruebaPiezaPintada::adentro_data()
{
    QTest::addColumn<QPointF>("soltada");
    QTest::addColumn<QPointF>("queda");

    QTest::newRow("adentro") << QPointF(480.5, 270.25) << QPointF(480.5, 270.25);
    // Each axis is held to the 960 by 540 stage separately: 1000 comes back to 960 and -20 rises
    // to 0.
    QTest::newRow("más allá, arriba a la derecha") << QPointF(1000, -20) << QPointF(960, 0);
    QTest::newRow("más allá, abajo a la izquierda") << QPointF(-0.1, 541) << QPointF(0, 540);
    QTest::newRow("justo en el borde") << QPointF(960, 540) << QPointF(960, 540);
    QTest::newRow("1e308") << QPointF(1e308, -1e308) << QPointF(960, 0);
}

void PruebaPiezaPintada::adentro()
{
    QFETCH(QPointF, soltada);
    QFETCH(QPointF, queda);
    QCOMPARE(adentroDelEscenario(soltada), queda);
}

void PruebaPiezaPintada::capaDelPiso()
{
    // Delante de tres piezas del telón (capas 0, 1 y 2), detrás de la cuarta pieza.
    QCOMPARE(tolvo::capaDelPiso(3), 2.5);
    // The half keeps the floor from sharing a layer with a piece; with no backdrop pieces it lies
    // behind layer 0.
    QCOMPARE(tolvo::capaDelPiso(0), -0.5);
}

void PruebaPiezaPintada::pixeles_data()
{
    QTest::addColumn<int>("lado");
    QTest::addColumn<qreal>("escala");
    QTest::addColumn<int>("pixeles");

    QTest::newRow("sin escala") << 640 << 1.0 << 640;
    QTest::newRow("1,5") << 640 << 1.5 << 960;
    // 101 times 1.5 is 151.5, which rounds to 152.
    QTest::newRow("media hacia arriba") << 101 << 1.5 << 152;
    QTest::newRow("media negativa hacia afuera") << -3 << 0.5 << -2;
    // The product, 4294967294, is past the int range, so the result stays at the largest int and
    // does not wrap.
    QTest::newRow("no entra en un int")
        << std::numeric_limits<int>::max() << 2.0 << std::numeric_limits<int>::max();
    QTest::newRow("ni en negativo")
        << std::numeric_limits<int>::min() << 3.0 << std::numeric_limits<int>::min();
}

void PruebaPiezaPintada::pixeles()
{
    QFETCH(int, lado);
    QFETCH(qreal, escala);
    QFETCH(int, pixeles);
    QCOMPARE(pixelesFisicos(lado, escala), pixeles);
}

void PruebaPiezaPintada::caja()
{
    PiezaPintada pieza;
    pieza.color = QColor(0xE8, 0x59, 0x0C);
    pieza.nombre = QStringLiteral("Nadie lo ve");
    // The box covers x from 150 to 250 and y from 120 to 180, so the probes below fall at its
    // centre, near a corner, on its left edge and outside.
    const QImage imagen = pintada(QSizeF(100, 60), pieza, false);
    QCOMPARE(imagen.pixelColor(200, 150), pieza.color);
    QCOMPARE(imagen.pixelColor(155, 125), pieza.color);
    // El borde, más oscuro; afuera, nada.
    const QColor borde = imagen.pixelColor(150, 150);
    QVERIFY(borde.value() < pieza.color.value());
    QCOMPARE(imagen.pixelColor(145, 150), QColor(Qt::white));
    QCOMPARE(imagen.pixelColor(200, 215), QColor(Qt::white));
}

void PruebaPiezaPintada::imagenEstirada()
{
    // Four different colours, one per corner, so a cropped, flipped or unstretched image would
    // show up in the probes.
    QImage cuadros(2, 2, QImage::Format_ARGB32);
    cuadros.setPixelColor(0, 0, Qt::red);
    cuadros.setPixelColor(1, 0, Qt::green);
    cuadros.setPixelColor(0, 1, Qt::blue);
    cuadros.setPixelColor(1, 1, Qt::yellow);
    PiezaPintada pieza;
    // Black is not in the picture, so a single black pixel would mean the box was painted as well.
    pieza.color = Qt::black;
    pieza.imagen = QPixmap::fromImage(cuadros);
    const QImage imagen = pintada(QSizeF(200, 100), pieza, false);
    // Toda la imagen, estirada a lo ancho y a lo alto; sin caja.
    QCOMPARE(imagen.pixelColor(105, 105), QColor(Qt::red));
    QCOMPARE(imagen.pixelColor(295, 105), QColor(Qt::green));
    QCOMPARE(imagen.pixelColor(105, 195), QColor(Qt::blue));
    QCOMPARE(imagen.pixelColor(295, 195), QColor(Qt::yellow));
    QCOMPARE(cuantosDe(imagen, Qt::black), 0);
}

void PruebaPiezaPintada::cartelSoloTexto()
{
    PiezaPintada cartel;
    cartel.color = QColor(0x2C, 0x6C, 0x2C);
    cartel.texto = QStringLiteral("¡Ganaste!");
    cartel.letra = 40;
    // Aunque trajera una imagen, un cartel con texto es sólo su texto.
    QImage rojo(4, 4, QImage::Format_ARGB32);
    rojo.fill(Qt::red);
    cartel.imagen = QPixmap::fromImage(rojo);
    const QImage conTexto = pintada(QSizeF(300, 80), cartel, false);
    // A loose minimum, since the number of solid pixels depends on the font and smoothed edges are
    // not counted.
    QVERIFY(cuantosDe(conTexto, cartel.color) > 50);
    QCOMPARE(cuantosDe(conTexto, Qt::red), 0);
    // This point is inside the sign's rectangle, 5 pixels below its top, and away from the
    // letters. White here means no box; the same point takes the sign's colour once the text is
    // gone.
    QCOMPARE(conTexto.pixelColor(105, 115), QColor(Qt::white));

    // Sin texto, la caja de su color.
    cartel.texto.clear();
    // The image has to go too, because a piece with an image is drawn without its box.
    cartel.imagen = QPixmap();
    const QImage sinTexto = pintada(QSizeF(300, 80), cartel, false);
    QCOMPARE(sinTexto.pixelColor(105, 115), cartel.color);
}

void PruebaPiezaPintada::letraAcotada()
{
    PiezaPintada cartel;
    cartel.color = Qt::black;
    cartel.texto = QStringLiteral("H");
    // Changes the shared sign and repaints it, so the heights compared differ only in letter size.
    const auto alto = [&](int letra) {
        cartel.letra = letra;
        return altoDeLoOscuro(pintada(QSizeF(400, 300), cartel, false));
    };
    // Comes first because the equalities below would also hold if nothing were painted and each
    // height were 0.
    QVERIFY(alto(8) > 0);
    QCOMPARE(alto(4), alto(8));
    QCOMPARE(alto(-100), alto(8));
    QCOMPARE(alto(300), alto(200));
    // 200 is 25 times 8, so asking for more than 10 leaves room for smoothing and still shows that
    // the size has an effect.
    QVERIFY(alto(200) > 10 * alto(8));
}

void PruebaPiezaPintada::elegida()
{
    PiezaPintada pieza;
    pieza.color = QColor(0xF2, 0xC2, 0x30);
    pieza.nombre = QStringLiteral("Moneda");
    // The same piece is painted twice, so what differs between the images comes from the selection
    // alone.
    const QImage sin = pintada(QSizeF(28, 28), pieza, false);
    const QImage con = pintada(QSizeF(28, 28), pieza, true);
    const QColor borde(0x9B, 0x2F, 0xA6);
    const QColor nombre(0x6A, 0x1B, 0x76);
    QCOMPARE(cuantosDe(sin, borde), 0);
    QCOMPARE(cuantosDe(sin, nombre), 0);
    // El borde punteado 5 puntos afuera de la pieza, arriba a la izquierda.
    QCOMPARE(con.pixelColor(200 - 14 - 5 + 3, 150 - 14 - 5), borde);
    // El nombre debajo, más ancho que la pieza.
    int nombreIzquierda = 400;
    // Starts at the image height, so if no pixel of the name is found the upper limit checked
    // below fails.
    int nombreArriba = 300;
    for (int y = 0; y < con.height(); ++y)
        for (int x = 0; x < con.width(); ++x)
            if (con.pixelColor(x, y) == nombre) {
                nombreIzquierda = qMin(nombreIzquierda, x);
                nombreArriba = qMin(nombreArriba, y);
            }
    // The piece ends at y 164, so the name has to start between 172 and 191.
    QVERIFY(nombreArriba >= 150 + 14 + 8);
    QVERIFY(nombreArriba < 150 + 14 + 28);
    QVERIFY(nombreIzquierda < 200 - 14);
    QCOMPARE(con.pixelColor(200, 150), pieza.color);
}

void PruebaPiezaPintada::contorno()
{
    // Lo que se pinta de una pieza elegida entra en su contorno, también el
    // nombre de una pieza angosta.
    PiezaPintada pieza;
    pieza.color = Qt::blue;
    pieza.nombre = QStringLiteral("Un nombre bastante largo");
    const QRectF r = rectanguloDe(QSizeF(10, 10));
    const QRectF contorno = contornoDe(r);
    // For a piece reaching 5 points from its centre, this leaves 8 points above, 32 below and a
    // width of 160 for the name.
    QCOMPARE(contorno, QRectF(-80, -13, 160, 50));
    const QImage con = pintada(QSizeF(10, 10), pieza, true);
    // Moved by the same offset as in pintada(), then rounded outwards so that partly covered edge
    // pixels count as inside.
    const QRect adentro = contorno.translated(200, 150).toAlignedRect();
    for (int y = 0; y < con.height(); ++y)
        for (int x = 0; x < con.width(); ++x)
            if (con.pixelColor(x, y) != QColor(Qt::white))
                QVERIFY2(adentro.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

// Pixmaps and text need a GUI application, which this macro creates before running the tests.
QTEST_MAIN(PruebaPiezaPintada)
#include "prueba_pieza_pintada.moc"
