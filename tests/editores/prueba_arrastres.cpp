// Arrastres de verdad, con el puntero de un servidor X propio movido por
// xdotool: de la paleta al lienzo y al cuerpo de un C, una pila por su primer
// bloque, la cola de una pila y un bloque devuelto a la paleta. El programa
// que mueve el puntero arranca antes de apretar, porque el arrastre de la
// paleta corre su propio ciclo de eventos dentro del apretón.

#include "banco_de_lienzo.h"
#include "puntero.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>

using namespace tolvo;
using banco::Banco;
using banco::vista;

namespace {

QWidget *listaDe(Acciones *acciones)
{
    return acciones->findChild<QScrollArea *>()->widget();
}

} // namespace

class PruebaArrastres : public QObject {
    Q_OBJECT

    std::unique_ptr<Banco> banco;

    QPoint enLienzo(const QPoint &punto) const { return banco->lienzo->mapToGlobal(punto); }
    QPoint enLaLista(const QPoint &punto) const
    {
        return listaDe(banco->acciones)->mapToGlobal(punto);
    }

    // Lo que se ve en el lienzo en ese punto es un bloque de esa categoría.
    bool seVe(const QPoint &punto, const char *categoria) const
    {
        const QColor visto = banco->lienzo->grab().toImage().pixelColor(punto);
        return visto == colorDeCategoria(QString::fromUtf8(categoria));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    }

    void init()
    {
        banco = std::make_unique<Banco>();
        banco->ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&banco->ventana));
    }

    void cleanup() { banco.reset(); }

    void deLaPaletaAlLienzo()
    {
        // «Al empezar», el primero de los eventos, en (10, 12) de la lista.
        QVERIFY(arrastrarConElPuntero({enLaLista(QPoint(30, 40)), enLienzo(QPoint(600, 420)),
                                       enLienzo(QPoint(690, 440)), enLienzo(QPoint(700, 450))}));
        QTRY_COMPARE_WITH_TIMEOUT(banco->cambios->size(), 1, kPlazoDelArrastre);
        QCOMPARE(vista(banco->pieza()),
                 (QStringList{"40,40: al_empezar repetir mover saltar esperar",
                              "400,60: saltar girar", "676,430: al_empezar"}));
        QVERIFY(seVe(QPoint(680, 470), "Eventos"));
    }

    void deLaPaletaAlCuerpo()
    {
        banco->acciones->findChild<QButtonGroup *>()->button(1)->click();
        // «Caminar con las flechas», el primero de Movimiento, arriba del cuerpo de Repetir.
        QVERIFY(arrastrarConElPuntero({enLaLista(QPoint(30, 30)), enLienzo(QPoint(300, 300)),
                                       enLienzo(QPoint(90, 160)), enLienzo(QPoint(82, 156))}));
        QTRY_COMPARE_WITH_TIMEOUT(banco->cambios->size(), 1, kPlazoDelArrastre);
        QCOMPARE(vista(banco->pieza()),
                 (QStringList{"40,40: al_empezar repetir caminar_flechas mover saltar esperar",
                              "400,60: saltar girar"}));
        // Lo que estaba en el cuerpo bajó 40.
        QVERIFY(seVe(QPoint(62, 166), "Movimiento"));
        QVERIFY(seVe(QPoint(62, 206), "Movimiento"));
        QVERIFY(seVe(QPoint(44, 284), "Control"));
    }

    void unaPilaPorSuPrimerBloque()
    {
        const QPoint desde = Banco::cabeza(400, 60);
        QVERIFY(arrastrarConElPuntero({enLienzo(desde), enLienzo(desde + QPoint(20, 20)),
                                       enLienzo(QPoint(640, 390)), enLienzo(QPoint(650, 400))}));
        QTRY_COMPARE_WITH_TIMEOUT(banco->cambios->size(), 1, kPlazoDelArrastre);
        QCOMPARE(vista(banco->pieza()),
                 (QStringList{"40,40: al_empezar repetir mover saltar esperar",
                              "646,368: saltar girar"}));
        QVERIFY(seVe(QPoint(650, 440), "Movimiento"));
        QVERIFY(!seVe(QPoint(404, 80), "Movimiento"));
    }

    void laColaDeUnaPila()
    {
        const QPoint desde = Banco::cabeza(40, 234);
        QVERIFY(arrastrarConElPuntero({enLienzo(desde), enLienzo(desde + QPoint(30, 30)),
                                       enLienzo(QPoint(690, 490)), enLienzo(QPoint(700, 500))}));
        QTRY_COMPARE_WITH_TIMEOUT(banco->cambios->size(), 1, kPlazoDelArrastre);
        QCOMPARE(vista(banco->pieza()), (QStringList{"40,40: al_empezar repetir mover saltar",
                                                     "400,60: saltar girar", "696,468: esperar"}));
        QVERIFY(seVe(QPoint(700, 500), "Control"));
        QVERIFY(!seVe(QPoint(44, 260), "Control"));
    }

    void deVueltaALaPaleta()
    {
        // Repetir con su cuerpo y lo que sigue, soltados sobre la paleta.
        const QPoint desde = Banco::cabeza(40, 96);
        QVERIFY(arrastrarConElPuntero({enLienzo(desde), enLienzo(desde + QPoint(30, 30)),
                                       enLaLista(QPoint(120, 300)), enLaLista(QPoint(100, 320))}));
        QTRY_COMPARE_WITH_TIMEOUT(banco->cambios->size(), 1, kPlazoDelArrastre);
        QCOMPARE(vista(banco->pieza()), (QStringList{"40,40: al_empezar", "400,60: saltar girar"}));
        QVERIFY(!seVe(QPoint(44, 120), "Control"));
    }
};

QTEST_MAIN(PruebaArrastres)
#include "prueba_arrastres.moc"
