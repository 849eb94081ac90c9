// La hoja de estilo y el marco de los paneles.

#include "ventana/estilo.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace tolvo;

// Checks the style sheet, its colours and the panel frame from three sides: the text of the sheet,
// the palette and font Qt derives from it, and the pixels it finally paints. A slot ending in
// _data fills the table whose rows the slot of the same name reads with QFETCH. The pixel cases
// share a window that carries the sheet, wait for it to be exposed before they grab images, and
// judge contrast by grey level instead of comparing exact drawings.
class PruebaEstilo : public QObject {
    Q_OBJECT

private slots:
    void colores_data();
    void colores();
    void hojaSinMarcas();
    void hojaQueQtEntiende();
    void panel_data();
    void panel();
    void apagadosSeVenApagados_data();
    void apagadosSeVenApagados();
    void elegidaDeUnaListaSeLee();
};

namespace {

// Una ventana como la principal: la hoja puesta en ella, los controles
// sobre el fondo.
struct ConLaHoja {
    QMainWindow ventana;
    QVBoxLayout *columna = nullptr;

    ConLaHoja()
    {
        ventana.setStyleSheet(estilo::hojaDeEstilo());
        auto *fondo = new QWidget;
        // The object name is what lets the rule for QWidget#fondo match. The controls inside need
        // nothing more, because Qt applies a widget's sheet to its descendants too.
        fondo->setObjectName(QStringLiteral("fondo"));
        columna = new QVBoxLayout(fondo);
        ventana.setCentralWidget(fondo);
        ventana.resize(360, 300);
    }
};

// Lo más oscuro que se pinta: la letra, el borde o el relleno más fuerte.
int tintaDe(const QImage &foto)
{
    // Starts at white, so an image with no pixels yields 255. Lower means darker: a picture
    // holding only #ffffff and #2c2c2c gives 44.
    int tinta = 255;
    for (int y = 0; y < foto.height(); ++y) {
        for (int x = 0; x < foto.width(); ++x)
            tinta = qMin(tinta, qGray(foto.pixel(x, y)));
    }
    return tinta;
}

using Fabrica = std::function<QWidget *()>;

} // namespace

// Lets the factory travel in a test table, which stores its cells as QVariant. The macro
// specialises a Qt template, so it has to stay outside the namespaces.
Q_DECLARE_METATYPE(Fabrica)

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
    // QColor::name() gives lower-case #rrggbb without alpha, so the names in the table must be
    // written in lower case.
    QFETCH(QColor, color);
    QFETCH(QString, nombre);
    QCOMPARE(color.name(), nombre);
}

void PruebaEstilo::hojaSinMarcas()
{
    const QString hoja = estilo::hojaDeEstilo();
    QVERIFY(hoja.startsWith(QLatin1Char('\n')));
    // A percent sign left over would be a %1-style mark nobody replaced. The check also means the
    // sheet can't use percentages.
    QVERIFY(!hoja.contains(QLatin1Char('%')));
    // La banda está en once reglas, siempre en minúsculas.
    QCOMPARE(hoja.count(QStringLiteral("#6a1b76")), 11);
    // The count above is case-sensitive, so a band colour written in capitals would escape it;
    // this line catches that.
    QVERIFY(!hoja.contains(QStringLiteral("#6A1B76")));
    QVERIFY(hoja.contains(QStringLiteral("QMainWindow, QWidget#fondo { background: #faf6f1; "
                                         "color: #2c2c2c; }")));
    QVERIFY(hoja.contains(
        QStringLiteral("QToolBar#cinta QToolButton#ensayar:hover { background: #9b2fa6; }")));
}

// Si la hoja se entiende, sus reglas llegan a los widgets que nombran.
void PruebaEstilo::hojaQueQtEntiende()
{
    // The widget is never shown: ensurePolished() is enough for the style to write the sheet's
    // colours and fonts into the labels. If Qt could not parse the sheet, they would keep their
    // defaults and the comparisons below would fail.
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
    // The panel comes without a parent, so the case must own it; the unique_ptr frees the frame
    // together with the content, which has become its child.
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

void PruebaEstilo::apagadosSeVenApagados_data()
{
    // The rows hold factories instead of widgets because the case needs two equal controls, one on
    // and one off.
    QTest::addColumn<Fabrica>("fabrica");
    QTest::newRow("botón") << Fabrica([] { return new QPushButton(QStringLiteral("Preparar")); });
    QTest::newRow("botón principal") << Fabrica([] {
        auto *boton = new QPushButton(QStringLiteral("Preparar la placa"));
        boton->setObjectName(QStringLiteral("principal"));
        return boton;
    });
    QTest::newRow("lista") << Fabrica([] {
        auto *lista = new QComboBox;
        lista->addItems({QStringLiteral("Pata 2"), QStringLiteral("Pata 3")});
        return lista;
    });
    QTest::newRow("casilla") << Fabrica([] {
        auto *casilla = new QCheckBox(QStringLiteral("Con piso"));
        casilla->setChecked(true);
        return casilla;
    });
    QTest::newRow("botón de radio") << Fabrica([] {
        auto *radio = new QRadioButton(QStringLiteral("De costado"));
        radio->setChecked(true);
        return radio;
    });
    QTest::newRow("deslizador") << Fabrica([] {
        auto *deslizador = new QSlider(Qt::Horizontal);
        deslizador->setValue(60);
        return deslizador;
    });
    QTest::newRow("ficha") << Fabrica([] {
        auto *fichas = new QTabBar;
        fichas->addTab(QStringLiteral("Código"));
        fichas->addTab(QStringLiteral("Bloques"));
        // The first tab is current and the second is the one measured, so disabling the second
        // does not move the selection.
        fichas->setCurrentIndex(0);
        return fichas;
    });
}

// Un control apagado se ve apagado: su tinta, la letra o el relleno más
// fuerte, es bastante más clara que la del mismo control prendido. Una
// ficha se apaga sola, no la barra.
void PruebaEstilo::apagadosSeVenApagados()
{
    QFETCH(Fabrica, fabrica);
    ConLaHoja hoja;
    QWidget *prendido = fabrica();
    QWidget *apagado = fabrica();
    hoja.columna->addWidget(prendido);
    hoja.columna->addWidget(apagado);
    if (auto *fichas = qobject_cast<QTabBar *>(apagado)) {
        qobject_cast<QTabBar *>(prendido)->setCurrentIndex(0);
        fichas->setTabEnabled(1, false);
    } else {
        apagado->setEnabled(false);
    }
    hoja.ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hoja.ventana));
    auto fotoDe = [](QWidget *w) {
        QImage foto = w->grab().toImage();
        // Only the second tab is cut out. The first is enabled and selected in both bars, so its
        // letters could give the same ink twice and hide the difference.
        if (auto *fichas = qobject_cast<QTabBar *>(w))
            foto = foto.copy(fichas->tabRect(1));
        return foto;
    };
    const int tintaPrendido = tintaDe(fotoDe(prendido));
    const int tintaApagado = tintaDe(fotoDe(apagado));
    // A higher grey is lighter: if the darkest pixel of the enabled twin is 44, that of the
    // disabled one must be 84 or more.
    QVERIFY2(
        tintaApagado >= tintaPrendido + 40,
        qPrintable(QStringLiteral("prendido %1, apagado %2").arg(tintaPrendido).arg(tintaApagado)));
}

// La opción marcada de la lista abierta se lee: su letra no es del color de
// su fondo, y son los de la banda, como en los menús.
void PruebaEstilo::elegidaDeUnaListaSeLee()
{
    ConLaHoja hoja;
    auto *lista = new QComboBox;
    lista->addItems({QStringLiteral("Pata 2"), QStringLiteral("Pata 3"), QStringLiteral("Pata 4")});
    hoja.columna->addWidget(lista);
    hoja.ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hoja.ventana));
    lista->showPopup();
    QAbstractItemView *vista = lista->view();
    QWidget *abierta = vista->window();
    QVERIFY(QTest::qWaitForWindowExposed(abierta));
    const QModelIndex segunda = lista->model()->index(1, 0);
    vista->setCurrentIndex(segunda);
    // visualRect() is relative to the viewport, while the picture is of the whole popup, hence the
    // translation. Cutting two pixels off the right keeps the popup's edge out of the sample: in a
    // popup 200 wide, the row ends at x = 197 at most.
    const QRect fila = vista->visualRect(segunda)
                           .translated(vista->viewport()->mapTo(abierta, QPoint(0, 0)))
                           .intersected(abierta->rect().adjusted(0, 0, -2, 0));
    const QImage foto = abierta->grab().toImage().copy(fila);
    // Near the right end there is no text, since the items are short, so this pixel stands for the
    // row's background.
    const QColor fondo = foto.pixelColor(foto.width() - 3, foto.height() / 2);
    QImage letra = foto.copy(0, 0, foto.width() / 2, foto.height());
    // Starting from the background means that if nothing darker is found, the difference below is
    // 0 and the case fails.
    QColor tinta = fondo;
    for (int y = 0; y < letra.height(); ++y) {
        for (int x = 0; x < letra.width(); ++x) {
            if (qGray(letra.pixel(x, y)) < qGray(tinta.rgb()))
                tinta = letra.pixelColor(x, y);
        }
    }
    // With the band colours the greys are 68 for #6a1b76 and 236 for #f3e6f5, a difference of 168.
    // Light letters on a dark row would not pass, as only darker pixels are looked for.
    QVERIFY2(qGray(fondo.rgb()) - qGray(tinta.rgb()) > 80,
             qPrintable(QStringLiteral("letra %1 sobre %2").arg(tinta.name(), fondo.name())));
    QCOMPARE(fondo, estilo::kBandaClara);
    lista->hidePopup();
}

QTEST_MAIN(PruebaEstilo)
#include "prueba_estilo.moc"
