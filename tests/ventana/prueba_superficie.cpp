// La superficie del ensayo con el motor de mentira (tests/suplente), que abre
// una ventana de X de verdad: el escenario la muestra y se la da al motor, la
// ventana suelta del juego termina metida en ella, acomodada, y se vuelve a
// acomodar cada vez que el escenario cambia de tamaño.

#include "app/generador.h"
#include "godot/motor.h"
#include "ventana/escenario_vista.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

using namespace tolvo;

namespace {

// Lo que dice el servidor X, por una conexión propia.
class X {
public:
    X() : c(xcb_connect(nullptr, nullptr)) {}
    ~X() { xcb_disconnect(c); }

    QList<WId> hijas(WId v) const
    {
        QList<WId> lista;
        xcb_query_tree_reply_t *r = xcb_query_tree_reply(c, xcb_query_tree(c, v), nullptr);
        if (!r)
            return lista;
        const xcb_window_t *hijos = xcb_query_tree_children(r);
        for (int i = 0; i < xcb_query_tree_children_length(r); ++i)
            lista << hijos[i];
        std::free(r);
        return lista;
    }

    QRect geometria(WId v) const
    {
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, v), nullptr);
        if (!g)
            return {};
        const QRect r(g->x, g->y, g->width, g->height);
        std::free(g);
        return r;
    }

private:
    xcb_connection_t *c;
};

} // namespace

class PruebaSuperficie : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void superficie();
    void elJuegoEntraYSeAcomoda();
};

void PruebaSuperficie::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("hace falta un servidor X (xvfb-run)");
}

void PruebaSuperficie::superficie()
{
    EscenarioVista vista;
    vista.resize(640, 360);
    vista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vista));
    QCOMPARE(vista.currentIndex(), 0);

    QWidget *ensayo = vista.empezarEnsayo();
    QVERIFY(ensayo);
    QCOMPARE(vista.currentWidget(), ensayo);
    QVERIFY(ensayo->testAttribute(Qt::WA_NativeWindow));
    QVERIFY(ensayo->winId() != vista.winId());
    QCOMPARE(ensayo->palette().color(QPalette::Inactive, QPalette::Window), QColor("#E9E2EC"));
    QCOMPARE(ensayo->size(), vista.size());
    // Sin motor el cambio de tamaño no tiene a quién avisarle.
    vista.resize(700, 400);
    QTRY_COMPARE(ensayo->size(), QSize(700, 400));

    vista.terminarEnsayo();
    QCOMPARE(vista.currentIndex(), 0);
    // Cambia de tamaño mientras no se ve: al volver ya tiene el del escenario.
    vista.resize(500, 300);
    QTRY_COMPARE(vista.currentWidget()->size(), QSize(500, 300));
    QCOMPARE(vista.empezarEnsayo(), ensayo);
    QCOMPARE(ensayo->size(), QSize(500, 300));
}

void PruebaSuperficie::elJuegoEntraYSeAcomoda()
{
    QTemporaryDir carpeta;
    QVERIFY(carpeta.isValid());
    EscenarioVista vista;
    Motor motor(QStringLiteral(TOLVO_SUPLENTE), nullptr, nullptr);
    vista.ponerMotor(&motor);
    Proyecto proyecto;
    proyecto.nombre = QStringLiteral("Mi juego");
    QVERIFY(motor.preparar(proyecto, carpeta.path()));
    vista.resize(800, 450);
    vista.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vista));

    // El motor abre su ventana suelta, lejos de la pantalla.
    qputenv("TOLVO_SUPLENTE_GUION", "ventana suelta\nqueda\n");
    QSignalSpy termino(&motor, &Motor::termino);
    // El motor lee el tamaño de la superficie al arrancar: ya tiene que ser el del escenario.
    QWidget *ensayo = vista.empezarEnsayo();
    QCOMPARE(ensayo->size(), QSize(800, 450));
    motor.ensayar(ensayo);

    X x;
    QTRY_COMPARE_WITH_TIMEOUT(x.hijas(ensayo->winId()).size(), 1, 10000);
    const WId juego = x.hijas(ensayo->winId()).first();
    const bool aEscala = qFuzzyCompare(ensayo->devicePixelRatio(), 1.5);
    // 800×450 puntos a escala 1,5 son 1200×675 píxeles: 16:9 justo.
    QTRY_COMPARE(x.geometria(juego), aEscala ? QRect(0, 0, 1200, 675) : QRect(0, 0, 800, 450));

    // El escenario cambia de tamaño: el juego sigue centrado, en 16:9.
    vista.resize(1000, 600);
    QTRY_COMPARE(x.geometria(juego), aEscala ? QRect(6, 31, 1488, 837) : QRect(4, 21, 992, 558));
    vista.resize(500, 500);
    QTRY_COMPARE(x.geometria(juego), aEscala ? QRect(7, 168, 736, 414) : QRect(2, 110, 496, 279));

    motor.detener();
    QCOMPARE(termino.size(), 1);
    vista.terminarEnsayo();
    QCOMPARE(vista.currentIndex(), 0);
}

int main(int argc, char **argv)
{
    // Sin pantalla las pruebas se saltean en vez de no poder arrancar.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    PruebaSuperficie prueba;
    return QTest::qExec(&prueba, argc, argv);
}

#include "prueba_superficie.moc"
