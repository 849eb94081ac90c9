// La hoja de estilo y el marco de los paneles.

#include "ventana/estilo.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

using namespace tolvo;

class PruebaEstilo : public QObject {
    Q_OBJECT

private slots:
    void colores_data();
    void colores();
    void hojaSinMarcas();
    void hojaQueQtEntiende();
    void panel_data();
    void panel();
};

void PruebaEstilo::colores_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("nombre");
    QTest::newRow("marca") << estilo::kMarca << "#9b2fa6";
    QTest::newRow("banda") << estilo::kBanda << "#6a1b76";
    QTest::newRow("banda clara") << estilo::kBandaClara << "#f3e6f5";
    QTest::newRow("crema") << estilo::kCrema << "#faf6f1";
    QTest::newRow("carbón") << estilo::kCarbon << "#2c2c2c";
    QTest::newRow("borde") << estilo::kBorde << "#e3d6e6";
    QTest::newRow("cuidado") << estilo::kCuidado << "#fff0b9";
    QTest::newRow("algo no funciona") << estilo::kAlgoNoFunciona << "#ffbdbd";
}

void PruebaEstilo::colores()
{
    QFETCH(QColor, color);
    QFETCH(QString, nombre);
    QCOMPARE(color.name(), nombre);
}

void PruebaEstilo::hojaSinMarcas()
{
    const QString hoja = estilo::hojaDeEstilo();
    QVERIFY(hoja.startsWith(QLatin1Char('\n')));
    QVERIFY(!hoja.contains(QLatin1Char('%')));
    // La banda está en ocho reglas, siempre en minúsculas.
    QCOMPARE(hoja.count(QStringLiteral("#6a1b76")), 8);
    QVERIFY(!hoja.contains(QStringLiteral("#6A1B76")));
    QVERIFY(hoja.contains(QStringLiteral("QMainWindow, QWidget#fondo { background: #faf6f1; "
                                         "color: #2c2c2c; }")));
    QVERIFY(hoja.contains(
        QStringLiteral("QToolBar#cinta QToolButton#ensayar:hover { background: #9b2fa6; }")));
}

// Si la hoja se entiende, sus reglas llegan a los widgets que nombran.
void PruebaEstilo::hojaQueQtEntiende()
{
    QWidget fondo;
    fondo.setObjectName(QStringLiteral("fondo"));
    fondo.setStyleSheet(estilo::hojaDeEstilo());
    auto *caja = new QVBoxLayout(&fondo);
    caja->addWidget(estilo::panel(QStringLiteral("Guion"), new QWidget, nullptr));
    auto *ayuda = new QLabel(QStringLiteral("una ayuda"));
    ayuda->setObjectName(QStringLiteral("ayuda"));
    caja->addWidget(ayuda);
    fondo.ensurePolished();
    auto *titulo = fondo.findChild<QLabel *>(QStringLiteral("tituloPanel"));
    QVERIFY(titulo);
    titulo->ensurePolished();
    ayuda->ensurePolished();
    QCOMPARE(titulo->palette().color(QPalette::WindowText), estilo::kBanda);
    QCOMPARE(titulo->font().bold(), true);
    QCOMPARE(ayuda->palette().color(QPalette::WindowText), QColor(0x7A, 0x6E, 0x7D));
}

void PruebaEstilo::panel_data()
{
    QTest::addColumn<bool>("guardar");
    QTest::newRow("guarda el título") << true;
    QTest::newRow("sin dónde guardarlo") << false;
}

void PruebaEstilo::panel()
{
    QFETCH(bool, guardar);
    auto *contenido = new QWidget;
    QLabel *titulo = nullptr;
    std::unique_ptr<QFrame> marco(
        estilo::panel(QStringLiteral("Escenario"), contenido, guardar ? &titulo : nullptr));
    QCOMPARE(marco->objectName(), QStringLiteral("panel"));
    QVERIFY(!marco->parent());
    QCOMPARE(contenido->parent(), marco.get());
    auto *caja = qobject_cast<QVBoxLayout *>(marco->layout());
    QVERIFY(caja);
    QCOMPARE(caja->contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(caja->spacing(), 0);
    QCOMPARE(caja->count(), 2);
    auto *rotulo = qobject_cast<QLabel *>(caja->itemAt(0)->widget());
    QVERIFY(rotulo);
    QCOMPARE(rotulo->objectName(), QStringLiteral("tituloPanel"));
    QCOMPARE(rotulo->text(), QStringLiteral("Escenario"));
    QCOMPARE(caja->stretch(0), 0);
    QCOMPARE(caja->itemAt(1)->widget(), contenido);
    QCOMPARE(caja->stretch(1), 1);
    QCOMPARE(titulo, guardar ? rotulo : nullptr);
}

QTEST_MAIN(PruebaEstilo)
#include "prueba_estilo.moc"
