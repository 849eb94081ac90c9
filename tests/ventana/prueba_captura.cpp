// La foto de la ventana que saca el programa tolvo con --captura, en una
// pantalla de X para él solo (así ninguna otra ventana se le pone encima): el escenario del juego
// nuevo y el de un juego con una pieza de cada modelo, comparados con lo que dice el juego: cada
// pieza en su lugar, de su tamaño y su color (unos pocos píxeles, no una imagen entera).

#include "app/archivo.h"
#include "app/biblioteca.h"
#include "app/obra.h"
#include "tests/ventana/ayudas.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvo;

namespace {

const QColor kFondo(0xCD, 0xEB, 0xF7);
const QColor kPiso(0x6D, 0x4C, 0x41);
const QColor kCara(0x10, 0xA0, 0x60);

bool parecido(const QColor &a, const QColor &b, int margen = 24)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) <
           margen;
}

// Dónde quedó el escenario en la foto: el fondo de la escena lo cubre de un
// borde al otro; la escala sale de su ancho.
struct Escenario {
    QPointF origen;
    qreal escala = 0;

    QPoint en(const QPointF &p) const { return (origen + p * escala).toPoint(); }
};

Escenario hallarEscenario(const QImage &foto)
{
    QRect caja;
    for (int y = 0; y < foto.height(); ++y)
        for (int x = 0; x < foto.width(); ++x)
            if (foto.pixelColor(x, y) == kFondo)
                caja |= QRect(x, y, 1, 1);
    Escenario e;
    e.origen = caja.topLeft();
    e.escala = (caja.width()) / 960.0;
    return e;
}

bool hayTinta(const QImage &foto, const Escenario &e, const Pieza &p)
{
    const QPoint a = e.en(p.posicion - QPointF(p.tamano.width(), p.tamano.height()) / 2);
    const QPoint b = e.en(p.posicion + QPointF(p.tamano.width(), p.tamano.height()) / 2);
    for (int y = a.y(); y <= b.y(); ++y)
        for (int x = a.x(); x <= b.x(); ++x)
            if (parecido(foto.pixelColor(x, y), p.color, 40))
                return true;
    return false;
}

Obra juegoConTodosConCara()
{
    Obra obra = juegoConTodos();
    obra.recursos << Recurso{QStringLiteral("cara"), Imagen, QStringLiteral("cara.webp")};
    obra.piezas[0].imagen = QStringLiteral("cara");
    return obra;
}

} // namespace

class PruebaCaptura : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void foto_data();
    void foto();
};

void PruebaCaptura::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        QSKIP("hace falta Xvfb para darle al programa su propia pantalla");
}

void PruebaCaptura::foto_data()
{
    QTest::addColumn<bool>("conTodos");
    QTest::newRow("juego nuevo") << false;
    QTest::newRow("una pieza de cada modelo") << true;
}

void PruebaCaptura::foto()
{
    QFETCH(bool, conTodos);
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    const QString juego = casa.filePath(QStringLiteral("juego"));
    const Obra obra = conTodos ? juegoConTodosConCara() : Obra::nueva();
    QStringList argumentos = {
        QStringLiteral("1600x1000x24"), QStringLiteral(TOLVO_PROGRAMA),
        QStringLiteral("--captura"),    casa.filePath(QStringLiteral("foto.png")),
        QStringLiteral("--tamano"),     QStringLiteral("1366x740")};
    if (conTodos) {
        QVERIFY(QDir().mkpath(juego + QStringLiteral("/recursos")));
        QImage cara(16, 16, QImage::Format_ARGB32);
        cara.fill(kCara);
        QVERIFY(cara.save(juego + QStringLiteral("/recursos/cara.webp"), "webp", 100));
        QVERIFY(guardarObra(obra, juego + QStringLiteral("/obra.json")));
        argumentos << QStringLiteral("--proyecto") << juego;
    }

    QProcess tolvo;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Sus ajustes y sus juegos, lejos de los de la compu.
    entorno.insert(QStringLiteral("HOME"), casa.path());
    entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral("config")));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    entorno.remove(QStringLiteral("TOLVO_MOTOR"));
    tolvo.setProcessEnvironment(entorno);
    tolvo.setProcessChannelMode(QProcess::ForwardedChannels);
    tolvo.start(QStringLiteral(TOLVO_CON_PANTALLA), argumentos);
    QVERIFY(tolvo.waitForFinished(180000));
    QCOMPARE(tolvo.exitCode(), 0);

    const QImage foto(casa.filePath(QStringLiteral("foto.png")));
    QVERIFY(!foto.isNull());
    QVERIFY(foto.width() >= 1366 && foto.height() >= 740);
    const Escenario e = hallarEscenario(foto);
    QVERIFY2(e.escala > 0.3, qPrintable(QString::number(e.escala)));

    for (const Pieza &p : obra.piezas) {
        if (esCartel(p.modelo)) {
            QVERIFY2(hayTinta(foto, e, p), qPrintable(p.nombre));
            continue;
        }
        // El telón baja detrás del piso: su centro se ve, sus esquinas de abajo no.
        const QColor esperado = p.imagen.isEmpty() ? p.color : kCara;
        const qreal mw = p.tamano.width() / 2 - 5;
        const qreal mh = p.modelo == QLatin1String("telon") ? 0 : p.tamano.height() / 2 - 5;
        for (const QPointF &d : {QPointF(0, 0), QPointF(-mw, -mh), QPointF(mw, mh)}) {
            const QColor visto = foto.pixelColor(e.en(p.posicion + d));
            QVERIFY2(parecido(visto, esperado, 12),
                     qPrintable(QStringLiteral("%1: %2").arg(p.nombre, visto.name())));
        }
    }
    // El piso, delante del telón y de todo el fondo.
    QVERIFY(parecido(foto.pixelColor(e.en(QPointF(300, 525))), kPiso, 12));
    QVERIFY(parecido(foto.pixelColor(e.en(QPointF(940, 525))), kPiso, 12));
}

QTEST_MAIN(PruebaCaptura)
#include "prueba_captura.moc"
