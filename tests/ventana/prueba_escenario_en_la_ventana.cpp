// El escenario dentro de la ventana principal, como lo usa un chico, bajo X:
// arrastrar una pieza con el ratón la mueve en el juego y la deja elegida en
// toda la ventana; las fichas de las piezas enfocan el escenario; y un juego
// abierto muestra sus imágenes.

#include "app/archivo.h"
#include "app/textos.h"
#include "partes_de_la_ventana.h"
#include "tests/ventana/casa.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"
#include "ventana/ventana.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace tolvo;

class PruebaEscenarioEnLaVentana : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void arrastrarEnLaVentana();
    void arrastrarDosEnLaVentana();
    void fichasEnfocan();
    void juegoAbiertoConImagen();

private:
    std::unique_ptr<Ventana> abrir();
    static QGraphicsView *vistaDe(const Ventana &v)
    {
        return partes::escenario(v)->findChild<QGraphicsView *>();
    }
    static QGraphicsItem *itemDe(const Ventana &v, const QString &id)
    {
        const QList<QGraphicsItem *> items = vistaDe(v)->scene()->items();
        for (QGraphicsItem *i : items)
            if (i->data(0).toString() == id)
                return i;
        return nullptr;
    }
    static QStringList visibles(const Ventana &v)
    {
        QStringList lista;
        for (const Pieza &p : v.taller().obra().piezas)
            if (itemDe(v, p.id)->isVisible())
                lista << p.id;
        return lista;
    }
    static void elegirFicha(Ventana &v, const QString &id)
    {
        for (int i = 0; i < partes::fichas(v)->count(); ++i)
            if (partes::fichas(v)->tabData(i).toString() == id)
                QTest::mouseClick(partes::fichas(v), Qt::LeftButton, {},
                                  partes::fichas(v)->tabRect(i).center());
    }
};

void PruebaEscenarioEnLaVentana::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("hace falta un servidor X (xvfb-run)");
}

std::unique_ptr<Ventana> PruebaEscenarioEnLaVentana::abrir()
{
    auto v = std::make_unique<Ventana>(QString());
    v->show();
    if (!QTest::qWaitForWindowExposed(v.get()))
        return nullptr;
    // El escenario a la medida final de su columna.
    partes::escenario(*v)->ajustar();
    return v;
}

void PruebaEscenarioEnLaVentana::arrastrarEnLaVentana()
{
    auto v = abrir();
    QVERIFY(v);
    const Pieza moneda = v->taller().obra().piezas.at(2);
    QGraphicsView *vista = vistaDe(*v);
    QWidget *lienzo = vista->viewport();
    const QPoint desde = vista->mapFromScene(moneda.posicion);
    const QPoint hasta = desde + QPoint(-60, 40);
    QTest::mousePress(lienzo, Qt::LeftButton, {}, desde);
    QTest::mouseMove(lienzo, desde + QPoint(-30, 20));
    QTest::mouseMove(lienzo, hasta);
    QTest::mouseRelease(lienzo, Qt::LeftButton, {}, hasta);

    const QPointF recorrido = vista->mapToScene(hasta) - vista->mapToScene(desde);
    const QPointF ahora = v->taller().obra().pieza(moneda.id)->posicion;
    QVERIFY(qAbs(ahora.x() - (moneda.posicion.x() + recorrido.x())) < 1);
    QVERIFY(qAbs(ahora.y() - (moneda.posicion.y() + recorrido.y())) < 1);
    QVERIFY(recorrido.manhattanLength() > 50);

    // Elegida en toda la ventana: el escenario, la lista «En escena», los títulos.
    QCOMPARE(v->taller().piezaElegida(), moneda.id);
    QVERIFY(itemDe(*v, moneda.id)->isSelected());
    const QTreeWidgetItem *fila = partes::enEscena(*v)->findChild<QTreeWidget *>()->currentItem();
    QVERIFY(fila);
    QCOMPARE(fila->data(0, Qt::UserRole).toString(), moneda.id);
    QCOMPARE(partes::tituloGuion(*v)->text(), QStringLiteral("Guion de «%1»").arg(moneda.nombre));
    QCOMPARE(partes::tituloComoEs(*v)->text(), QStringLiteral("Cómo es «%1»").arg(moneda.nombre));

    // Un refresco la deja donde la soltó, todavía elegida.
    v->refrescar(true);
    QCOMPARE(itemDe(*v, moneda.id)->pos(), ahora);
    QVERIFY(itemDe(*v, moneda.id)->isSelected());

    // Un clic en el fondo elige el escenario.
    QTest::mouseClick(lienzo, Qt::LeftButton, {}, vista->mapFromScene(QPointF(850, 120)));
    QCOMPARE(v->taller().piezaElegida(), QString());
    QCOMPARE(partes::tituloComoEs(*v)->text(), QStringLiteral("Cómo es el escenario"));
}

// Control y arrastrar otra pieza con una elegida: lo que se ve en el
// escenario es lo que guarda el juego de la ventana, para las dos, y el
// próximo refresco no devuelve ninguna a su lugar de antes. (La ventana elige
// una sola pieza mientras se arrastra, así que la otra puede quedarse a mitad
// de camino; donde quede, ahí está en el juego.)
void PruebaEscenarioEnLaVentana::arrastrarDosEnLaVentana()
{
    auto v = abrir();
    QVERIFY(v);
    const Pieza personaje = v->taller().obra().piezas.at(0);
    const Pieza moneda = v->taller().obra().piezas.at(2);
    QGraphicsView *vista = vistaDe(*v);
    QWidget *lienzo = vista->viewport();
    // Elegida en la lista: dos clics seguidos en el escenario serían un doble clic.
    v->elegir(personaje.id);
    QVERIFY(itemDe(*v, personaje.id)->isSelected());

    const QPoint desde = vista->mapFromScene(moneda.posicion);
    const QPoint hasta = desde + QPoint(50, -40);
    QTest::mousePress(lienzo, Qt::LeftButton, Qt::ControlModifier, desde);
    QTest::mouseMove(lienzo, desde + QPoint(25, -20));
    QTest::mouseMove(lienzo, hasta);
    QTest::mouseRelease(lienzo, Qt::LeftButton, Qt::ControlModifier, hasta);

    const QPointF recorrido = vista->mapToScene(hasta) - vista->mapToScene(desde);
    QVERIFY(recorrido.manhattanLength() > 50);
    QVERIFY((v->taller().obra().pieza(moneda.id)->posicion - (moneda.posicion + recorrido))
                .manhattanLength() < 1);
    QVERIFY(v->taller().obra().pieza(personaje.id)->posicion != personaje.posicion);
    for (const Pieza &antes : {personaje, moneda})
        QCOMPARE(v->taller().obra().pieza(antes.id)->posicion, itemDe(*v, antes.id)->pos());
    v->refrescar(true);
    for (const Pieza &antes : {personaje, moneda})
        QCOMPARE(itemDe(*v, antes.id)->pos(), v->taller().obra().pieza(antes.id)->posicion);
}

void PruebaEscenarioEnLaVentana::fichasEnfocan()
{
    auto v = abrir();
    QVERIFY(v);
    v->setGrado(4);
    QVERIFY(partes::fichas(*v)->isVisible());
    const QString personaje = v->taller().obra().piezas.at(0).id;
    const QString moneda = v->taller().obra().piezas.at(2).id;

    elegirFicha(*v, personaje);
    QCOMPARE(visibles(*v), QStringList{personaje});
    QCOMPARE(v->taller().piezaElegida(), personaje);

    // Elegir otra pieza con otra ficha de pieza a la vista cambia la ficha y el foco.
    v->elegir(moneda);
    QCOMPARE(partes::fichas(*v)->tabData(partes::fichas(*v)->currentIndex()).toString(), moneda);
    QCOMPARE(visibles(*v), QStringList{moneda});
    // Rearmar el escenario mantiene el foco.
    v->refrescar(false);
    QCOMPARE(visibles(*v), QStringList{moneda});

    // El escenario vuelve a la ficha del escenario, con todas las piezas.
    v->elegir(QString());
    QCOMPARE(partes::fichas(*v)->currentIndex(), 0);
    QCOMPARE(visibles(*v).size(), v->taller().obra().piezas.size());

    // Sin fichas (hasta 3° grado) no queda ninguna pieza escondida.
    elegirFicha(*v, moneda);
    QCOMPARE(visibles(*v), QStringList{moneda});
    v->setGrado(3);
    QVERIFY(!partes::fichas(*v)->isVisible());
    QCOMPARE(visibles(*v).size(), v->taller().obra().piezas.size());
}

void PruebaEscenarioEnLaVentana::juegoAbiertoConImagen()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    QVERIFY(QDir(carpeta.path()).mkdir(QStringLiteral("recursos")));
    QImage dibujo(10, 10, QImage::Format_ARGB32);
    dibujo.fill(QColor(0x20, 0xC0, 0x40));
    QVERIFY(dibujo.save(carpeta.filePath(QStringLiteral("recursos/verde.webp")), "webp", 100));
    Obra obra = Obra::nueva();
    obra.recursos << Recurso{QStringLiteral("verde"), Imagen, QStringLiteral("verde.webp")};
    obra.piezas[0].imagen = QStringLiteral("verde");
    QVERIFY(guardarObra(obra, carpeta.filePath(QStringLiteral("obra.json"))));

    auto v = abrir();
    QVERIFY(v);
    QVERIFY(v->abrirCarpeta(carpeta.path()));
    QCOMPARE(partes::escenario(*v)->carpeta(), carpeta.filePath(QStringLiteral("recursos")));
    QGraphicsView *vista = vistaDe(*v);
    const QImage foto = vista->grab().toImage();
    const QColor visto = foto.pixelColor(vista->mapFromScene(obra.piezas[0].posicion));
    QVERIFY2(qAbs(visto.green() - 0xC0) < 8 && qAbs(visto.red() - 0x20) < 8,
             qPrintable(visto.name()));
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaEscenarioEnLaVentana)
#include "prueba_escenario_en_la_ventana.moc"
