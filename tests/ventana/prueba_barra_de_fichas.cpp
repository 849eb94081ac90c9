// La barra de fichas que recuerda lo que mide cada ficha y no prepara las que
// quedan fuera de la vista: con la hoja de estilo de la ventana, se acomoda y
// se pinta igual que una QTabBar en todo lo que le pasa a una barra de fichas
// de piezas (muchas o pocas, otra elegida, un nombre cambiado, una apagada,
// otro ícono, otra letra, otra hoja de estilo, desplazada hasta el final).

#include "ventana/barra_de_fichas.h"
#include "ventana/estilo.h"
#include "ventana/simbolos.h"

#include <QHBoxLayout>
#include <QtTest>

using namespace tolvo;

namespace {

enum class Paso {
    Nada,
    OtraElegida,
    UnNombreCambiado,
    UnaApagada,
    OtroIcono,
    OtraLetra,
    OtraHoja,
    AlFinal,
    EscondidaYVuelta,
};

// Las dos barras, una al lado de la otra, con la hoja de estilo de la ventana.
struct DosBarras {
    QWidget fondo;
    BarraDeFichas *nuestra = new BarraDeFichas;
    QTabBar *deQt = new QTabBar;

    explicit DosBarras(int fichas)
    {
        fondo.setStyleSheet(estilo::hojaDeEstilo());
        auto *caja = new QVBoxLayout(&fondo);
        for (QTabBar *barra : {static_cast<QTabBar *>(nuestra), deQt}) {
            barra->setExpanding(false);
            barra->setDrawBase(false);
            caja->addWidget(barra);
            barra->addTab(iconoDeSimbolo(QStringLiteral("🎭")), QStringLiteral("Escenario"));
            for (int i = 1; i < fichas; ++i)
                barra->addTab(
                    iconoDeSimbolo(i % 2 ? QStringLiteral("🙂") : QStringLiteral("🟡")),
                    QStringLiteral("Pieza %1").arg(i));
        }
        fondo.resize(440, 120);
        fondo.show();
    }

    void hacer(const std::function<void(QTabBar *)> &paso)
    {
        paso(nuestra);
        paso(deQt);
    }
};

} // namespace

Q_DECLARE_METATYPE(Paso)

class PruebaBarraDeFichas : public QObject {
    Q_OBJECT
private slots:
    void igualQueLaDeQt_data()
    {
        QTest::addColumn<int>("fichas");
        QTest::addColumn<Paso>("paso");
        for (int fichas : {3, 40}) {
            const QByteArray n = QByteArray::number(fichas) + " fichas, ";
            QTest::newRow(n + "nada") << fichas << Paso::Nada;
            QTest::newRow(n + "otra elegida") << fichas << Paso::OtraElegida;
            QTest::newRow(n + "un nombre cambiado") << fichas << Paso::UnNombreCambiado;
            QTest::newRow(n + "una apagada") << fichas << Paso::UnaApagada;
            QTest::newRow(n + "otro ícono") << fichas << Paso::OtroIcono;
            QTest::newRow(n + "otra letra") << fichas << Paso::OtraLetra;
            QTest::newRow(n + "otra hoja de estilo") << fichas << Paso::OtraHoja;
            QTest::newRow(n + "desplazada al final") << fichas << Paso::AlFinal;
            QTest::newRow(n + "escondida y vuelta") << fichas << Paso::EscondidaYVuelta;
        }
    }
    void igualQueLaDeQt()
    {
        QFETCH(int, fichas);
        QFETCH(Paso, paso);
        DosBarras barras(fichas);
        QVERIFY(QTest::qWaitForWindowExposed(&barras.fondo));
        barras.hacer([](QTabBar *b) { b->setCurrentIndex(2); });
        switch (paso) {
        case Paso::Nada:
            break;
        case Paso::OtraElegida:
            barras.hacer([](QTabBar *b) { b->setCurrentIndex(1); });
            break;
        case Paso::UnNombreCambiado:
            barras.hacer([](QTabBar *b) { b->setTabText(1, QStringLiteral("Un nombre largo")); });
            break;
        case Paso::UnaApagada:
            barras.hacer([](QTabBar *b) { b->setTabEnabled(1, false); });
            break;
        case Paso::OtroIcono:
            barras.hacer(
                [](QTabBar *b) { b->setTabIcon(1, iconoDeSimbolo(QStringLiteral("🧱"))); });
            break;
        case Paso::OtraLetra:
            barras.hacer([](QTabBar *b) {
                QFont letra = b->font();
                letra.setPixelSize(22);
                b->setFont(letra);
            });
            break;
        case Paso::OtraHoja:
            barras.fondo.setStyleSheet(estilo::hojaDeEstilo() +
                                       QStringLiteral("QTabBar::tab { padding: 9px 30px; }"));
            break;
        case Paso::AlFinal:
            barras.hacer([](QTabBar *b) { b->setCurrentIndex(b->count() - 1); });
            break;
        case Paso::EscondidaYVuelta:
            barras.hacer([](QTabBar *b) {
                b->hide();
                b->setTabText(2, QStringLiteral("Otra"));
                b->show();
            });
            break;
        }
        QTest::qWait(0);
        const QTabBar *nuestra = barras.nuestra;
        const QTabBar *deQt = barras.deQt;
        QCOMPARE(nuestra->size(), deQt->size());
        for (int i = 0; i < fichas; ++i)
            QCOMPARE(nuestra->tabRect(i), deQt->tabRect(i));
        // Pintadas, también las flechas y los cortes de las fichas de los bordes.
        QCOMPARE(barras.nuestra->grab().toImage(), barras.deQt->grab().toImage());
    }
};

QTEST_MAIN(PruebaBarraDeFichas)
#include "prueba_barra_de_fichas.moc"
