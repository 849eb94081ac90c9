// Los bloques dentro de la ventana, con el puntero de un servidor X propio
// movido por xdotool: un bloque arrastrado de la paleta cae en el guion de la
// pieza elegida, la tira avisa lo que hay para revisar y, cuando ya no hay
// nada, lo dice; la paleta sigue a la pieza elegida.

#include "casa.h"
#include "ensayo_que_queda.h"
#include "partes_de_la_ventana.h"

#include "app/avisos.h"
#include "editores/acciones.h"
#include "editores/guion.h"
#include "tests/editores/puntero.h"
#include "ventana/estilo.h"
#include "ventana/ventana.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QScrollArea>
#include <QStandardPaths>

using namespace tolvo;

class PruebaVentanaBloques : public QObject {
    Q_OBJECT

    std::unique_ptr<Ventana> ventana;

    Pieza &personaje() { return ventana->taller().obra().piezas.first(); }
    QWidget *lienzo() const { return partes::guion(*ventana)->widget(); }
    QWidget *lista() const
    {
        return partes::acciones(*ventana)->findChild<QScrollArea *>()->widget();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
    }

    void init()
    {
        // El motor se queda andando cuando se ensaya (duranteUnEnsayo).
        ventana = std::make_unique<Ventana>(motorQueQueda());
        ventana->move(0, 0);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        QCOMPARE(personaje().modelo, QStringLiteral("personaje"));
    }

    void cleanup() { ventana.reset(); }

    void deLaPaletaALaPieza()
    {
        ventana->elegir(personaje().id);
        const qsizetype pilas = personaje().guion.size();
        QVERIFY(cuidados(ventana->taller().obra()).isEmpty());
        // «Caminar con las flechas», el primero de Movimiento, suelto en el lienzo.
        partes::acciones(*ventana)->findChild<QButtonGroup *>()->button(1)->click();
        const QPoint suelto(lienzo()->width() - 200, lienzo()->height() - 80);
        QVERIFY(arrastrarConElPuntero(
            {lista()->mapToGlobal(QPoint(30, 30)), lienzo()->mapToGlobal(suelto - QPoint(80, 60)),
             lienzo()->mapToGlobal(suelto - QPoint(5, 5)), lienzo()->mapToGlobal(suelto)}));
        QTRY_COMPARE_WITH_TIMEOUT(personaje().guion.size(), pilas + 1, kPlazoDelArrastre);
        const Pila &nueva = personaje().guion.last();
        QCOMPARE(QPointF(nueva.x, nueva.y), QPointF(suelto - QPoint(24, 20)));
        QCOMPARE(nueva.bloques.size(), 1);
        QCOMPARE(nueva.bloques.first().id, QStringLiteral("caminar_flechas"));
        // Un bloque suelto: la tira lo avisa, en mayúsculas en primer grado.
        const QString aviso = cuidados(ventana->taller().obra()).first();
        QVERIFY(aviso.contains(QStringLiteral("sueltos")));
        QVERIFY(partes::mensaje(*ventana)->text().startsWith(aviso.toUpper()));

        // De vuelta a la paleta: ya no hay nada para revisar.
        const QPoint bloque = suelto - QPoint(20, 6);
        QVERIFY(arrastrarConElPuntero(
            {lienzo()->mapToGlobal(bloque), lienzo()->mapToGlobal(bloque + QPoint(-40, 0)),
             lista()->mapToGlobal(QPoint(120, 200)), lista()->mapToGlobal(QPoint(100, 220))}));
        QTRY_COMPARE_WITH_TIMEOUT(personaje().guion.size(), pilas, kPlazoDelArrastre);
        QCOMPARE(partes::mensaje(*ventana)->text(),
                 QStringLiteral("Listo, ya no hay nada para revisar."));
    }

    void duranteUnEnsayo()
    {
        ventana->elegir(personaje().id);
        QVERIFY(empezarAEnsayar(*ventana));
        emit partes::guion(*ventana)->cambio();
        QCOMPARE(partes::mensaje(*ventana)->text(),
                 QStringLiteral("Cambiaste el guion: tocá «Parar» y «Ensayar» de nuevo para ver "
                                "el cambio."));
        QVERIFY(partes::mensaje(*ventana)->styleSheet().contains(estilo::kCuidado.name()));
        QVERIFY(pararElEnsayo(*ventana));
        // Otro mensaje que no es un aviso queda.
        ventana->decir(QStringLiteral("Hola"));
        emit partes::guion(*ventana)->cambio();
        QCOMPARE(partes::mensaje(*ventana)->text(), QStringLiteral("Hola"));
        // Lo que se retira es un aviso por su tono, no por cómo empieza el texto.
        ventana->decir(QStringLiteral("Cuidado con el perro"));
        emit partes::guion(*ventana)->cambio();
        QCOMPARE(partes::mensaje(*ventana)->text(), QStringLiteral("Cuidado con el perro"));
    }

    void laPaletaSigueALaPieza()
    {
        // Sin pieza, la lista no tiene nada; con el personaje, sus eventos.
        QCOMPARE(lista()->minimumSize(), QSize(0, 22));
        ventana->elegir(personaje().id);
        QVERIFY(lista()->minimumHeight() > 100);
        // Desde quinto grado, una pieza con código propio deja la paleta sin bloques.
        ventana->setGrado(5);
        personaje().codigo = QStringLiteral("basado_en Personaje2D\n");
        ventana->elegir(personaje().id);
        QCOMPARE(lista()->minimumSize(), QSize(0, 22));
        ventana->refrescar(true);
        QCOMPARE(lista()->minimumSize(), QSize(0, 22));
        ventana->elegir(QString());
        QCOMPARE(lista()->minimumSize(), QSize(0, 22));
    }
};

TOLVO_PRUEBA_EN_UNA_CASA(PruebaVentanaBloques)
#include "prueba_ventana_bloques.moc"
