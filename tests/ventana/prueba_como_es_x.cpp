// «Cómo es» en una ventana de verdad (X): el chico hace clic en el nombre y
// escribe, y arrastra el deslizador de tamaño; el juego y el proyecto que se
// ensaya llevan el cambio.

#include "como_es_a_mano.h"
#include "pantalla_propia.h"

#include "app/generador.h"
#include "app/obra.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

using namespace tolvo;
using namespace a_mano;

class PruebaComoEsX : public QObject {
    Q_OBJECT
private slots:
    void nombreYTamanoConElMouseYElTeclado()
    {
        Obra obra = Obra::nueva();
        QWidget ventana;
        auto *columna = new QVBoxLayout(&ventana);
        auto *panel = new ComoEs(&obra);
        columna->addWidget(panel);
        ventana.resize(420, 700);
        ventana.show();
        ventana.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&ventana));
        const QString id = QStringLiteral("pieza_1");
        panel->mostrar(id);
        QSignalSpy cambios(panel, &ComoEs::cambio);

        auto *nombre = bajo<QLineEdit>(*panel, QStringLiteral("Nombre"));
        QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
        QTRY_VERIFY(nombre->hasFocus());
        QTest::keyClick(nombre, Qt::Key_End);
        QTest::keyClicks(nombre, QStringLiteral(" Zorro"));
        QCOMPARE(obra.pieza(id)->nombre, QStringLiteral("Personaje Zorro"));
        const int porNombre = int(cambios.count());
        QCOMPARE(porNombre, 5); // el blanco solo no cambia el nombre guardado
        for (const QList<QVariant> &cambio : cambios)
            QCOMPARE(cambio.at(0).toBool(), true);

        auto *tamano = bajo<QSlider>(*panel, QStringLiteral("Tamaño"));
        QCOMPARE(tamano->value(), 100);
        arrastrar(tamano, tamano->width() - 1);
        QCOMPARE(tamano->value(), 300);
        QCOMPARE(bajo<QLabel>(*panel, QStringLiteral("Tamaño"))->text(), QStringLiteral("300 %"));
        QCOMPARE(obra.pieza(id)->tamano, QSizeF(144, 192));
        // Un cambio por cada paso del arrastre, sin pedir rehacer los paneles.
        QVERIFY(cambios.count() > porNombre);
        QCOMPARE(cambios.last().at(0).toBool(), false);

        // El proyecto que se ensaya lleva el nombre y el tamaño nuevos.
        const Proyecto proyecto = generarProyecto(obra, QString());
        QVERIFY(proyecto.archivos.value(QStringLiteral("escenario.tscn"))
                    .contains(QStringLiteral("[node name=\"Personaje Zorro\"")));
        QVERIFY(proyecto.archivos.value(id + QStringLiteral(".tscn"))
                    .contains(QStringLiteral("size = Vector2(144.0, 192.0)")));
    }
};

int main(int argc, char **argv)
{
    // Un servidor X propio: el foco del teclado no se lo lleva la ventana de
    // otra prueba que corre a la par.
    PantallaPropia pantalla;
    QApplication aplicacion(argc, argv);
    PruebaComoEsX prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}
#include "prueba_como_es_x.moc"
