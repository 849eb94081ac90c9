// El escenario como lo usa un chico, con el ratón de verdad bajo X: arrastrar
// una pieza la mueve en el juego, un clic la elige; rearmarlo no avisa nada y
// conserva la elegida; dibujar de nuevo una sola pieza lo deja como armado de
// cero; las capas, el foco en una pieza, las imágenes (también WebP y SVG) y
// la foto de un juego comparada con lo que dice el juego.

#include "app/biblioteca.h"
#include "app/obra.h"
#include "tests/ventana/ayudas.h"
#include "tests/ventana/pantalla_propia.h"
#include "tests/ventana/retratos.h"
#include "ventana/escenario_vista.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tolvo;

namespace {

const QColor kFondo(0xCD, 0xEB, 0xF7);
const QColor kPiso(0x6D, 0x4C, 0x41);

// El escenario con su juego, conectado como lo conecta la ventana: lo que el
// chico suelta queda en el juego.
struct Escenario {
    Obra obra;
    EscenarioVista vista;
    QStringList elegidas;
    QList<QPair<QString, QPointF>> movidas;

    explicit Escenario(const Obra &juego = Obra::nueva()) : obra(juego)
    {
        QObject::connect(&vista, &EscenarioVista::elegida, &vista,
                         [this](const QString &id) { elegidas << id; });
        QObject::connect(&vista, &EscenarioVista::movida, &vista,
                         [this](const QString &id, const QPointF &lugar) {
                             movidas << qMakePair(id, lugar);
                             if (Pieza *p = obra.pieza(id))
                                 p->posicion = lugar;
                         });
    }

    bool abrir()
    {
        vista.resize(960, 540);
        vista.show();
        if (!QTest::qWaitForWindowExposed(&vista))
            return false;
        vista.mostrar(obra);
        return true;
    }

    QGraphicsView *grafica() const { return vista.findChild<QGraphicsView *>(); }
    QWidget *lienzo() const { return grafica()->viewport(); }
    QPoint enLienzo(const QPointF &punto) const { return grafica()->mapFromScene(punto); }

    QGraphicsItem *item(const QString &id) const
    {
        const QList<QGraphicsItem *> items = grafica()->scene()->items();
        for (QGraphicsItem *i : items)
            if (i->data(0).toString() == id)
                return i;
        return nullptr;
    }

    // Las capas de las piezas, en el orden del juego.
    QList<qreal> capas() const
    {
        QList<qreal> lista;
        for (const Pieza &p : obra.piezas)
            lista << item(p.id)->zValue();
        return lista;
    }

    QImage foto() const { return grafica()->grab().toImage(); }
    QColor colorEn(const QImage &foto, const QPointF &punto) const
    {
        return foto.pixelColor(enLienzo(punto));
    }
};

bool parecido(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 24;
}

// Alguno de los píxeles de la pieza tiene su color: la letra de un cartel.
bool hayTintaDe(const Escenario &e, const QImage &foto, const Pieza &p)
{
    const QRect r(e.enLienzo(p.posicion - QPointF(p.tamano.width(), p.tamano.height()) / 2),
                  e.enLienzo(p.posicion + QPointF(p.tamano.width(), p.tamano.height()) / 2));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (parecido(foto.pixelColor(x, y), p.color))
                return true;
    return false;
}

// Cada pieza se ve en su lugar, con su tamaño y su color, como dice el juego:
// el centro y las cuatro esquinas de adentro de una caja, y la letra de un
// cartel. Justo afuera de una caja se ve lo que tiene atrás, no ella.
void comprobarFoto(const Escenario &e, const QStringList &tapadas = {})
{
    const QImage foto = e.foto();
    for (const Pieza &p : e.obra.piezas) {
        if (tapadas.contains(p.id))
            continue;
        if (esCartel(p.modelo)) {
            QVERIFY2(hayTintaDe(e, foto, p), qPrintable(p.nombre));
            continue;
        }
        const qreal mw = p.tamano.width() / 2 - 4;
        const qreal mh = p.tamano.height() / 2 - 4;
        for (const QPointF &d : {QPointF(0, 0), QPointF(-mw, -mh), QPointF(mw, -mh),
                                 QPointF(-mw, mh), QPointF(mw, mh)})
            QVERIFY2(e.colorEn(foto, p.posicion + d) == p.color,
                     qPrintable(QStringLiteral("%1 en %2,%3").arg(p.nombre).arg(d.x()).arg(d.y())));
        QVERIFY2(e.colorEn(foto, p.posicion - QPointF(p.tamano.width() / 2 + 10, 0)) != p.color,
                 qPrintable(p.nombre));
    }
}

} // namespace

class PruebaEscenario : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void arrastrar_data();
    void arrastrar();
    void clicSinMover();
    void arrastrarDosConControl();
    void rearmarNoAvisa();
    void capas_data();
    void capas();
    void enfocar();

    void mostrarUnaPieza_data();
    void mostrarUnaPieza();

    void fotoDelJuegoNuevo();
    void fotoConTodosLosModelos();
    void imagenes_data();
    void imagenes();
    void tamanosDeUnArchivoRoto();
};

void PruebaEscenario::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("hace falta un servidor X (xvfb-run)");
}

void PruebaEscenario::arrastrar_data()
{
    QTest::addColumn<int>("cual");
    QTest::addColumn<QPoint>("corrimiento");
    QTest::addColumn<bool>("alBorde");

    QTest::newRow("el personaje, adentro") << 0 << QPoint(130, -90) << false;
    QTest::newRow("la moneda, más allá del borde") << 2 << QPoint(700, -500) << true;
}

void PruebaEscenario::arrastrar()
{
    QFETCH(int, cual);
    QFETCH(QPoint, corrimiento);
    QFETCH(bool, alBorde);
    Escenario e;
    QVERIFY(e.abrir());
    const QString id = e.obra.piezas.at(cual).id;
    const QPointF antes = e.obra.piezas.at(cual).posicion;
    const QPointF otraAntes = e.obra.piezas.at(1).posicion;

    // Con pasos en el medio, como una mano.
    const QPoint desde = e.enLienzo(antes);
    const QPoint hasta = desde + corrimiento;
    QTest::mousePress(e.lienzo(), Qt::LeftButton, {}, desde);
    for (int paso = 1; paso <= 4; ++paso)
        QTest::mouseMove(e.lienzo(), desde + corrimiento * paso / 4);
    QTest::mouseRelease(e.lienzo(), Qt::LeftButton, {}, hasta);

    const QPointF recorrido = e.grafica()->mapToScene(hasta) - e.grafica()->mapToScene(desde);
    const QPointF esperado =
        alBorde ? QPointF(960, 0) : QPointF(antes.x() + recorrido.x(), antes.y() + recorrido.y());
    const QPointF ahora = e.obra.pieza(id)->posicion;
    QVERIFY2(qAbs(ahora.x() - esperado.x()) < 1 && qAbs(ahora.y() - esperado.y()) < 1,
             qPrintable(QStringLiteral("%1,%2").arg(ahora.x()).arg(ahora.y())));
    QCOMPARE(e.movidas.size(), 1);
    QCOMPARE(e.movidas.first().first, id);
    QCOMPARE(e.elegidas, QStringList{id});
    QVERIFY(e.item(id)->isSelected());
    QCOMPARE(e.item(id)->pos(), ahora);
    // Las otras se quedan donde estaban.
    QCOMPARE(e.obra.piezas.at(1).posicion, otraAntes);
}

void PruebaEscenario::clicSinMover()
{
    Escenario e;
    QVERIFY(e.abrir());
    const Pieza &marcador = e.obra.piezas.at(3);
    const QPointF antes = marcador.posicion;
    QTest::mouseClick(e.lienzo(), Qt::LeftButton, {}, e.enLienzo(antes));
    QCOMPARE(e.elegidas, QStringList{marcador.id});
    QCOMPARE(e.movidas.size(), 1);
    QCOMPARE(e.movidas.first().second, antes);

    // Otro clic en la misma: ya estaba elegida, no se vuelve a avisar.
    QTest::mouseClick(e.lienzo(), Qt::LeftButton, {}, e.enLienzo(antes));
    QCOMPARE(e.elegidas.size(), 1);
    QCOMPARE(e.movidas.size(), 2);

    // Un clic en el fondo no elige nada.
    QTest::mouseClick(e.lienzo(), Qt::LeftButton, {}, e.enLienzo(QPointF(800, 100)));
    QCOMPARE(e.elegidas, (QStringList{marcador.id, QString()}));
}

// Con una pieza elegida, Control y arrastrar otra mueve las dos: las dos
// quedan en el juego donde se ven, dentro del escenario, y un rearmado no
// devuelve ninguna a su lugar de antes.
void PruebaEscenario::arrastrarDosConControl()
{
    Escenario e;
    QVERIFY(e.abrir());
    const Pieza personaje = e.obra.piezas.at(0);
    const Pieza moneda = e.obra.piezas.at(2);
    const Pieza otra = e.obra.piezas.at(1);
    // Elegida como la elige la lista: dos clics seguidos serían un doble clic.
    e.vista.seleccionar(personaje.id);
    QVERIFY(e.item(personaje.id)->isSelected());

    const QPoint desde = e.enLienzo(moneda.posicion);
    const QPoint corrimiento(90, -500);
    QTest::mousePress(e.lienzo(), Qt::LeftButton, Qt::ControlModifier, desde);
    for (int paso = 1; paso <= 4; ++paso)
        QTest::mouseMove(e.lienzo(), desde + corrimiento * paso / 4);
    QTest::mouseRelease(e.lienzo(), Qt::LeftButton, Qt::ControlModifier, desde + corrimiento);

    // Las dos se movieron lo mismo y quedaron arriba de todo, en y 0.
    const QPointF recorrido = e.grafica()->mapToScene(desde + QPoint(corrimiento.x(), 0)) -
                              e.grafica()->mapToScene(desde);
    for (const Pieza &antes : {personaje, moneda}) {
        const QPointF ahora = e.obra.pieza(antes.id)->posicion;
        QVERIFY2(
            qAbs(ahora.x() - (antes.posicion.x() + recorrido.x())) < 1 && ahora.y() == 0,
            qPrintable(
                QStringLiteral("%1 en %2,%3").arg(antes.nombre).arg(ahora.x()).arg(ahora.y())));
        QCOMPARE(e.item(antes.id)->pos(), ahora);
    }
    QCOMPARE(e.movidas.size(), 2);
    QCOMPARE(e.obra.pieza(otra.id)->posicion, otra.posicion);

    e.vista.mostrar(e.obra);
    for (const Pieza &antes : {personaje, moneda})
        QCOMPARE(e.item(antes.id)->pos(), e.obra.pieza(antes.id)->posicion);
}

void PruebaEscenario::rearmarNoAvisa()
{
    Escenario e;
    QVERIFY(e.abrir());
    const QString moneda = e.obra.piezas.at(2).id;
    e.vista.seleccionar(moneda);
    QVERIFY(e.item(moneda)->isSelected());
    e.obra.piezas[2].color = Qt::red;
    e.vista.mostrar(e.obra);
    // El ítem es otro, y sigue elegido.
    QVERIFY(e.item(moneda)->isSelected());
    QCOMPARE(e.colorEn(e.foto(), e.obra.piezas.at(2).posicion), QColor(Qt::red));

    e.vista.seleccionar(QString());
    QVERIFY(!e.item(moneda)->isSelected());
    e.vista.seleccionar(moneda);
    e.obra.quitar(moneda);
    e.vista.mostrar(e.obra);
    QVERIFY(e.grafica()->scene()->selectedItems().isEmpty());
    QCOMPARE(e.elegidas, QStringList());
    QCOMPARE(e.movidas.size(), 0);
}

void PruebaEscenario::capas_data()
{
    QTest::addColumn<QStringList>("modelos");
    QTest::addColumn<QList<qreal>>("capas");
    QTest::addColumn<qreal>("piso");

    // En el orden del juego; se dibujan grupo por grupo.
    QTest::newRow("tres del telón y dos más")
        << QStringList{"personaje", "telon", "letrero", "moneda", "telon"}
        << QList<qreal>{3, 0, 1, 4, 2} << 2.5;
    QTest::newRow("ninguna del telón")
        << QStringList{"cartel", "plataforma"} << QList<qreal>{1, 0} << -0.5;
}

void PruebaEscenario::capas()
{
    QFETCH(QStringList, modelos);
    QFETCH(QList<qreal>, capas);
    QFETCH(qreal, piso);
    Obra obra;
    for (const QString &m : modelos)
        obra.agregar(m, QPointF(100, 100));
    Escenario e(obra);
    QVERIFY(e.abrir());
    QCOMPARE(e.capas(), capas);
    const QList<QGraphicsItem *> items = e.grafica()->scene()->items();
    QList<qreal> fondos;
    for (QGraphicsItem *i : items)
        if (i->data(0).toString().isEmpty())
            fondos << i->zValue();
    std::sort(fondos.begin(), fondos.end());
    QCOMPARE(fondos, (QList<qreal>{-10, piso}));
}

void PruebaEscenario::enfocar()
{
    Escenario e;
    QVERIFY(e.abrir());
    const QString moneda = e.obra.piezas.at(2).id;
    const auto visibles = [&] {
        QStringList lista;
        for (const Pieza &p : e.obra.piezas)
            if (e.item(p.id)->isVisible())
                lista << p.id;
        return lista;
    };
    // La pieza elegida queda escondida, y sin elegir, sin que nadie lo avise.
    e.vista.seleccionar(e.obra.piezas.at(0).id);
    e.vista.enfocar(moneda);
    QCOMPARE(visibles(), QStringList{moneda});
    QVERIFY(e.grafica()->scene()->selectedItems().isEmpty());
    // El fondo y el piso siguen a la vista.
    const QImage foto = e.foto();
    QCOMPARE(e.colorEn(foto, QPointF(200, 448)), kFondo);
    QCOMPARE(e.colorEn(foto, QPointF(800, 520)), kPiso);

    e.vista.mostrar(e.obra);
    QCOMPARE(visibles(), QStringList{moneda});
    e.vista.enfocar(QString());
    QCOMPARE(visibles().size(), e.obra.piezas.size());
    QCOMPARE(e.elegidas, QStringList());
}

namespace {

// Lo que el escenario mandó a la pantalla es lo que pinta de cero: ningún
// pedazo quedó sin volver a pintar.
bool enPantallaComoDeCero(QWidget *vista)
{
    const QImage enPantalla =
        vista->screen()->grabWindow(vista->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    return enPantalla == vista->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage cuadro(const QColor &color)
{
    QImage dibujo(12, 12, QImage::Format_ARGB32);
    dibujo.fill(color);
    return dibujo;
}

enum class CambioDePieza {
    Nombre,
    NombreDeOtra,
    Color,
    Tamano,
    Lugar,
    Imagen,
    SinImagen,
    ImagenCambiadaEnElDisco,
    // La misma, y después el escenario entero de nuevo (un cambio del juego).
    ImagenCambiadaYTodoDeNuevo,
    TextoDelCartel,
    LetraDelCartel,
    Orden,
    Sacada,
};

} // namespace

Q_DECLARE_METATYPE(CambioDePieza)

void PruebaEscenario::mostrarUnaPieza_data()
{
    QTest::addColumn<CambioDePieza>("cambio");
    QTest::addColumn<int>("cual");
    QTest::addColumn<bool>("enfocada");
    QTest::addColumn<bool>("enSuLugar");
    using C = CambioDePieza;
    QTest::newRow("el nombre de la elegida") << C::Nombre << 0 << false << true;
    QTest::newRow("el nombre de otra") << C::NombreDeOtra << 1 << false << true;
    QTest::newRow("el color") << C::Color << 1 << false << true;
    QTest::newRow("el tamaño") << C::Tamano << 0 << false << true;
    QTest::newRow("el lugar") << C::Lugar << 1 << false << true;
    QTest::newRow("otra imagen") << C::Imagen << 1 << false << true;
    QTest::newRow("sin imagen") << C::SinImagen << 0 << false << true;
    QTest::newRow("la misma imagen, cambiada en el disco")
        << C::ImagenCambiadaEnElDisco << 0 << false << true;
    QTest::newRow("la misma imagen, cambiada en el disco, y todo de nuevo")
        << C::ImagenCambiadaYTodoDeNuevo << 0 << false << false;
    QTest::newRow("lo que dice un cartel") << C::TextoDelCartel << 2 << false << true;
    QTest::newRow("la letra de un cartel") << C::LetraDelCartel << 2 << false << true;
    QTest::newRow("el nombre, con el foco en ella") << C::Nombre << 0 << true << true;
    QTest::newRow("el color, con el foco en otra") << C::Color << 1 << true << true;
    QTest::newRow("otro orden: se arma entero") << C::Orden << 1 << false << false;
    QTest::newRow("sacada: se arma entero") << C::Sacada << 1 << false << false;
}

// Dibujar de nuevo una sola pieza deja el escenario igual que armado de cero
// con el juego cambiado: las mismas cosas, en las mismas capas y lugares, la
// misma elegida, la misma pintura; y en la pantalla no queda nada viejo.
void PruebaEscenario::mostrarUnaPieza()
{
    QFETCH(CambioDePieza, cambio);
    QFETCH(int, cual);
    QFETCH(bool, enfocada);
    QFETCH(bool, enSuLugar);
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    QVERIFY(cuadro(QColor(0x10, 0xA0, 0x60)).save(carpeta.filePath("cara.png")));
    QVERIFY(cuadro(QColor(0xF0, 0x40, 0x20)).save(carpeta.filePath("otra.png")));
    Obra obra;
    obra.recursos << Recurso{"cara", Imagen, "cara.png"} << Recurso{"otra", Imagen, "otra.png"};
    obra.agregar("personaje", QPointF(300, 300))->imagen = "cara";
    obra.agregar("moneda", QPointF(330, 310));
    obra.agregar("cartel", QPointF(320, 280));
    obra.agregar("telon", QPointF(400, 300));
    obra.agregar("enemigo", QPointF(600, 200));
    Escenario e(obra);
    e.vista.ponerCarpeta(carpeta.path());
    QVERIFY(e.abrir());
    const QString elegida = e.obra.piezas.at(0).id;
    e.vista.seleccionar(elegida);
    if (enfocada)
        e.vista.enfocar(e.obra.piezas.at(0).id);
    QTRY_VERIFY(enPantallaComoDeCero(&e.vista));
    // Una marca en cada cosa: sigue ahí si se la puso al día en su lugar.
    for (QGraphicsItem *cosa : e.grafica()->scene()->items())
        cosa->setData(7, QStringLiteral("de antes"));

    Pieza &p = e.obra.piezas[cual];
    using C = CambioDePieza;
    switch (cambio) {
    case C::Nombre:
    case C::NombreDeOtra:
        p.nombre = QStringLiteral("Un nombre mucho más largo que el de antes");
        break;
    case C::Color:
        p.color = QColor(0x20, 0x40, 0xF0);
        break;
    case C::Tamano:
        p.tamano = QSizeF(90, 120);
        break;
    case C::Lugar:
        p.posicion = QPointF(700, 400);
        break;
    case C::Imagen:
        p.imagen = "otra";
        break;
    case C::SinImagen:
        p.imagen.clear();
        break;
    case C::ImagenCambiadaEnElDisco:
    case C::ImagenCambiadaYTodoDeNuevo: {
        QVERIFY(cuadro(QColor(0x90, 0x20, 0xC0)).save(carpeta.filePath("cara.png")));
        QFile archivo(carpeta.filePath("cara.png"));
        QVERIFY(archivo.open(QIODevice::ReadWrite));
        QVERIFY(archivo.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                    QFileDevice::FileModificationTime));
        break;
    }
    case C::TextoDelCartel:
        p.texto = QStringLiteral("¡Otra cosa!");
        break;
    case C::LetraDelCartel:
        p.letra = 60;
        break;
    case C::Orden:
        QVERIFY(e.obra.moverEnOrden(p.id, -1) || e.obra.moverEnOrden(p.id, +1) ||
                e.obra.moverJunto(e.obra.piezas.at(4).id, e.obra.piezas.at(0).id, false));
        break;
    case C::Sacada:
        e.obra.quitar(p.id);
        break;
    }
    QSignalSpy avisos(&e.vista, &EscenarioVista::elegida);
    if (cambio == C::ImagenCambiadaYTodoDeNuevo)
        e.vista.mostrar(e.obra);
    else
        e.vista.mostrarPieza(e.obra, cambio == C::Sacada ? elegida : e.obra.piezas.at(cual).id);
    QCOMPARE(avisos.size(), 0);
    // La escena anota lo que hay que volver a pintar en la vuelta siguiente
    // del bucle; pintarla antes para compararla (grab) le haría olvidar dónde
    // estaba una pieza que se movió.
    QCoreApplication::processEvents();

    EscenarioVista deCero;
    deCero.ponerCarpeta(carpeta.path());
    if (enfocada)
        deCero.enfocar(elegida);
    deCero.mostrar(e.obra);
    deCero.seleccionar(elegida);
    QGraphicsScene *escena = e.grafica()->scene();
    QCOMPARE(retratoDelEscenario(escena), retratoDelEscenario(escenaDe(&deCero)));
    QCOMPARE(pinturaDelEscenario(escena), pinturaDelEscenario(escenaDe(&deCero)));
    for (const QGraphicsItem *cosa : escena->items())
        QCOMPARE(cosa->data(7).toString() == QStringLiteral("de antes"), enSuLugar);
    QTRY_VERIFY(enPantallaComoDeCero(&e.vista));
}

void PruebaEscenario::fotoDelJuegoNuevo()
{
    Escenario e;
    QVERIFY(e.abrir());
    QCOMPARE(e.foto().size(), QSize(960, 540));
    comprobarFoto(e);
    const QImage foto = e.foto();
    QCOMPARE(e.colorEn(foto, QPointF(800, 100)), kFondo);
    QCOMPARE(e.colorEn(foto, QPointF(800, 510)), kPiso);
}

void PruebaEscenario::fotoConTodosLosModelos()
{
    Escenario e(juegoConTodos());
    QCOMPARE(e.obra.piezas.size(), biblioteca().size());
    QVERIFY(e.abrir());
    const Pieza &telon = e.obra.piezas.at(7);
    comprobarFoto(e, {telon.id});
    const QImage foto = e.foto();
    // El piso tapa al telón; la plataforma, que está en la lista antes, también.
    QCOMPARE(e.colorEn(foto, QPointF(300, 520)), kPiso);
    QCOMPARE(e.colorEn(foto, QPointF(300, 460)), telon.color);
    QCOMPARE(e.colorEn(foto, QPointF(480, 330)), e.obra.piezas.at(5).color);

    // En un panel más chico y más alto el escenario entero se achica, con
    // márgenes arriba y abajo.
    e.vista.resize(640, 480);
    QTRY_COMPARE(e.enLienzo(QPointF(960, 540)).x(), 638);
    QCOMPARE(e.foto().pixelColor(320, 20), QColor(0xE9, 0xE2, 0xEC));
    QCOMPARE(e.foto().pixelColor(320, 460), QColor(0xE9, 0xE2, 0xEC));
    comprobarFoto(e, {telon.id});
}

void PruebaEscenario::imagenes_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<bool>("guardado");
    QTest::addColumn<bool>("seVe");

    QTest::newRow("webp") << "cara.webp" << true << true;
    QTest::newRow("svg") << "cara.svg" << true << true;
    QTest::newRow("png") << "cara.png" << true << true;
    QTest::newRow("un juego sin guardar no tiene imágenes") << "cara.png" << false << false;
    QTest::newRow("un archivo que no es una imagen") << "rota.png" << true << false;
    // Un SVG que nombra una imagen del disco la mostraría: no se dibuja.
    QTest::newRow("un SVG con una imagen del disco") << "afuera.svg" << true << false;
    QTest::newRow("un SVG con la imagen adentro") << "adentro.svg" << true << true;
    // Una FIFO dejaría al programa esperando para siempre; /dev/zero, leyendo sin fin.
    QTest::newRow("una FIFO") << "fifo.png" << true << false;
    QTest::newRow("un enlace a /dev/zero") << "cero.png" << true << false;
    // El motor abre cada imagen con el formato de su extensión.
    QTest::newRow("un PNG llamado .jpg") << "cara.jpg" << true << false;
}

void PruebaEscenario::imagenes()
{
    QFETCH(QString, archivo);
    QFETCH(bool, guardado);
    QFETCH(bool, seVe);
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    const QColor cara(0x10, 0xA0, 0x60);
    const QColor telon(0xF0, 0x40, 0x20);
    QImage dibujo(12, 12, QImage::Format_ARGB32);
    dibujo.fill(cara);
    QVERIFY(dibujo.save(carpeta.filePath("cara.webp"), "webp", 100));
    QVERIFY(dibujo.save(carpeta.filePath("cara.png")));
    QFile svg(carpeta.filePath("cara.svg"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"12\" height=\"12\">"
              "<rect width=\"12\" height=\"12\" fill=\"#10A060\"/></svg>");
    svg.close();
    QFile rota(carpeta.filePath("rota.png"));
    QVERIFY(rota.open(QIODevice::WriteOnly));
    rota.write("no soy una imagen");
    rota.close();
    const QString deAfuera = "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                             "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"12\" "
                             "height=\"12\"><image width=\"12\" height=\"12\" "
                             "xlink:href=\"%1\"/></svg>";
    QFile afuera(carpeta.filePath("afuera.svg"));
    QVERIFY(afuera.open(QIODevice::WriteOnly));
    afuera.write(deAfuera.arg(carpeta.filePath("cara.png")).toUtf8());
    afuera.close();
    QFile cara64(carpeta.filePath("cara.png"));
    QVERIFY(cara64.open(QIODevice::ReadOnly));
    QFile adentro(carpeta.filePath("adentro.svg"));
    QVERIFY(adentro.open(QIODevice::WriteOnly));
    adentro.write(deAfuera.arg("data:image/png;base64," + cara64.readAll().toBase64()).toUtf8());
    adentro.close();
    QCOMPARE(mkfifo(QFile::encodeName(carpeta.filePath("fifo.png")).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", carpeta.filePath("cero.png")));
    QVERIFY(QFile::copy(carpeta.filePath("cara.png"), carpeta.filePath("cara.jpg")));
    dibujo.fill(telon);
    QVERIFY(dibujo.save(carpeta.filePath("telon.png")));

    Obra obra;
    obra.recursos << Recurso{"cara", Imagen, archivo} << Recurso{"fondo", Imagen, "telon.png"}
                  << Recurso{"ruido", Sonido, "cara.png"};
    obra.escenaElegida().imagen = "fondo";
    Pieza *p = obra.agregar("personaje", QPointF(300, 200));
    p->imagen = "cara";
    // Un sonido no es una imagen, aunque el archivo lo sea.
    Pieza *q = obra.agregar("enemigo", QPointF(600, 200));
    q->imagen = "ruido";
    // Un cartel no muestra imagen.
    Pieza *c = obra.agregar("cartel", QPointF(300, 400));
    c->imagen = "cara";
    c->texto.clear();
    Escenario e(obra);
    if (guardado)
        e.vista.ponerCarpeta(carpeta.path());
    QVERIFY(e.abrir());

    const QImage foto = e.foto();
    const Pieza &personaje = e.obra.piezas.at(0);
    for (const QPointF &d : {QPointF(0, 0), QPointF(-20, -28), QPointF(20, 28)}) {
        const QColor visto = e.colorEn(foto, personaje.posicion + d);
        QVERIFY2(seVe ? parecido(visto, cara) : visto == personaje.color, qPrintable(visto.name()));
    }
    QCOMPARE(e.colorEn(foto, e.obra.piezas.at(1).posicion), e.obra.piezas.at(1).color);
    QCOMPARE(e.colorEn(foto, e.obra.piezas.at(2).posicion), e.obra.piezas.at(2).color);
    // La imagen del fondo, estirada a todo el escenario.
    const QColor fondo = guardado ? telon : kFondo;
    QCOMPARE(e.colorEn(foto, QPointF(3, 3)), fondo);
    QCOMPARE(e.colorEn(foto, QPointF(956, 470)), fondo);
}

void PruebaEscenario::tamanosDeUnArchivoRoto()
{
    Obra obra;
    Pieza *cero = obra.agregar("personaje", QPointF(200, 200));
    cero->tamano = QSizeF(0, 0);
    Pieza *negativo = obra.agregar("moneda", QPointF(400, 200));
    negativo->tamano = QSizeF(-28, -1e308);
    Pieza *enorme = obra.agregar("meta", QPointF(600, 200));
    enorme->tamano = QSizeF(1e308, 1e308);
    Pieza *lejos = obra.agregar("pared", QPointF(1e308, -1e308));
    lejos->tamano = QSizeF(1e308, 1e308);
    Escenario e(obra);
    QVERIFY(e.abrir());

    // Cada una del tamaño de su modelo, en su lugar.
    for (const Pieza &p : e.obra.piezas.mid(0, 3)) {
        Pieza comoNueva = p;
        comoNueva.tamano = modeloPorId(p.modelo)->tamano;
        Escenario sana(Obra{});
        sana.obra.piezas << comoNueva;
        QVERIFY(sana.abrir());
        QCOMPARE(e.item(p.id)->boundingRect(), sana.item(p.id)->boundingRect());
        QCOMPARE(e.colorEn(e.foto(), p.posicion), p.color);
    }
    // La lejana no se ve, y rearmar o elegirla no rompe nada.
    e.vista.seleccionar(e.obra.piezas.at(3).id);
    e.vista.mostrar(e.obra);
    QVERIFY(e.item(e.obra.piezas.at(3).id)->isSelected());
    QCOMPARE(e.foto().size(), QSize(960, 540));
}

int main(int argc, char **argv)
{
    // Lo que se compara con la pantalla se lee del servidor X: ninguna otra
    // prueba que corra a la par le puede tapar el escenario.
    PantallaPropia pantalla;
    QApplication aplicacion(argc, argv);
    PruebaEscenario prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "prueba_escenario.moc"
