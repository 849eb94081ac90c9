// Arrastres de verdad en la lista «En escena»: el puntero de X lo mueve
// xdotool, así corre el bucle de arrastre de Qt entero, en una pantalla propia.

#include "partes_de_la_ventana.h"
#include "ventana/en_escena.h"

#include "app/obra.h"
#include "filas.h"
#include "pantalla_propia.h"
#include "tests/editores/puntero.h"
#include "ventana/ventana.h"

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

using namespace tolvo;

namespace {

QString numero(int n)
{
    return QString::number(n);
}

} // namespace

class PruebaArrastre : public QObject {
    Q_OBJECT

    QWidget *panel = nullptr;
    QTreeWidget *arbol = nullptr;
    Obra obra;

    // El punto de la pantalla a esa altura de la fila (0 arriba, 1 abajo).
    QPoint enPantalla(const QString &texto, double altura) const
    {
        const QRect rect = arbol->visualItemRect(fila(arbol, texto));
        const QPoint punto(rect.center().x(), rect.top() + int(altura * (rect.height() - 1)));
        return arbol->viewport()->mapToGlobal(punto);
    }

    // Apretar en una fila, salir de a poco (más allá de la distancia que
    // empieza un arrastre), pasar sobre el destino y soltar.
    QStringList arrastre(const QString &desde, const QString &hasta, double altura) const
    {
        const QPoint a = enPantalla(desde, 0.5);
        const QPoint b = enPantalla(hasta, altura);
        return {"mousemove", numero(a.x()), numero(a.y()), "mousedown",   "1",
                "sleep",     "0.1",         "mousemove",   numero(a.x()), numero(a.y() + 6),
                "sleep",     "0.1",         "mousemove",   numero(a.x()), numero(a.y() + 14),
                "sleep",     "0.1",         "mousemove",   numero(b.x()), numero(b.y() - 2),
                "sleep",     "0.1",         "mousemove",   numero(b.x()), numero(b.y()),
                "sleep",     "0.2",         "mouseup",     "1",           "sleep",
                "0.2"};
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("xdotool").isEmpty())
            QSKIP("falta xdotool");
        obra.agregar("personaje", QPointF(100, 100));
        obra.agregar("moneda", QPointF(200, 100));
        obra.agregar("enemigo", QPointF(300, 100));
        auto *lista = new EnEscena;
        panel = lista;
        arbol = panel->findChild<QTreeWidget *>();
        lista->mostrar(obra);
        panel->setGeometry(40, 40, 300, 500);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel));
    }

    void cleanupTestCase() { delete panel; }

    // Cinco arrastres seguidos: los que cruzan de grupo, caen en el fondo o
    // arrastran el fondo no cuentan nada, y como el puntero va en orden, la
    // lista de avisos muestra que ninguno se coló entre los que sí valen.
    void reordenarArrastrando()
    {
        const QString personaje = obra.piezas.at(0).id;
        const QString enemigo = obra.piezas.at(2).id;
        QSignalSpy reordenada(qobject_cast<EnEscena *>(panel), &EnEscena::reordenada);

        QStringList ordenes;
        ordenes << arrastre("🙂  Personaje", "🟡  Moneda", 0.5)
                << arrastre("🙂  Personaje", "👾  Enemigo", 0.85)
                << arrastre("🙂  Personaje", "🌄  Fondo", 0.5)
                << arrastre("🌄  Fondo", "🙂  Personaje", 0.5)
                << arrastre("👾  Enemigo", "🙂  Personaje", 0.15);
        QProcess xdotool;
        xdotool.start("xdotool", ordenes);
        QVERIFY(xdotool.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, kPlazoDelArrastre);
        QCOMPARE(xdotool.exitCode(), 0);
        // El último arrastre vale: cuando llega su aviso, ya pasaron todos.
        QTRY_VERIFY_WITH_TIMEOUT(reordenada.size() >= 2, kPlazoDelArrastre);
        QCOMPARE(reordenada.size(), 2);

        QCOMPARE(reordenada.at(0), QVariantList({personaje, enemigo, true}));
        QCOMPARE(reordenada.at(1), QVariantList({enemigo, personaje, false}));
        // La lista no se reordena sola: eso lo hace la ventana en el juego.
        QCOMPARE(filaVista(fila(arbol, "Personajes")->child(0)), QStringLiteral("🙂  Personaje"));
    }

    // En la ventana, el arrastre cambia el orden del juego: la lista se
    // rehace mientras Qt todavía está terminando el arrastre, y queda
    // elegida la pieza que se movió.
    void reordenarEnLaVentana()
    {
        delete panel;
        auto *ventana = new Ventana(QString());
        panel = ventana;
        ventana->taller().obra().agregar("enemigo", QPointF(300, 100));
        ventana->refrescar(true);
        ventana->move(0, 0);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana));
        arbol = partes::enEscena(*ventana)->findChild<QTreeWidget *>();
        const QString personaje = ventana->taller().obra().piezas.at(0).id;
        const QString enemigo = ventana->taller().obra().piezas.at(4).id;

        // Primero apretar, y ver que Qt lo tomó en la fila del personaje; después
        // salir, pasar y soltar. Si el arrastre no llega, se sabe de qué lado quedó.
        const QStringList todo = arrastre("🙂  Personaje", "👾  Enemigo", 0.85);
        const int apretar = int(todo.indexOf(QStringLiteral("sleep")));
        QProcess xdotool;
        xdotool.start("xdotool", todo.mid(0, apretar));
        QVERIFY(xdotool.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, kPlazoDelArrastre);
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::mouseButtons() & Qt::LeftButton,
                                 kPlazoDelArrastre);
        QCOMPARE(arbol->currentItem(), fila(arbol, "🙂  Personaje"));
        xdotool.start("xdotool", todo.mid(apretar));
        QVERIFY(xdotool.waitForStarted());
        const auto orden = [ventana] {
            QStringList nombres;
            for (const Pieza &pieza : std::as_const(ventana->taller().obra().piezas))
                nombres << pieza.nombre;
            return nombres.join(QLatin1String(", "));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(ventana->taller().obra().piezas.last().id == personaje,
                                  qPrintable(orden()), kPlazoDelArrastre);
        QTRY_VERIFY_WITH_TIMEOUT(xdotool.state() == QProcess::NotRunning, kPlazoDelArrastre);

        QCOMPARE(ventana->taller().obra().piezas.at(3).id, enemigo);
        QCOMPARE(ventana->taller().piezaElegida(), personaje);
        const QTreeWidgetItem *personajes = fila(arbol, "Personajes");
        QCOMPARE(filaVista(personajes->child(0)), QStringLiteral("👾  Enemigo"));
        QCOMPARE(filaVista(personajes->child(1)), QStringLiteral("🙂  Personaje"));
        QCOMPARE(arbol->currentItem(), personajes->child(1));
    }
};

int main(int argc, char **argv)
{
    PantallaPropia pantalla;
    QApplication aplicacion(argc, argv);
    PruebaArrastre prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "prueba_en_escena_arrastre.moc"
