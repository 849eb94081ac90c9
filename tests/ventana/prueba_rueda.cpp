// La rueda del mouse sobre las formas, con la rueda de verdad de un servidor X
// propio (xdotool): sin un clic antes, una vuelta sobre una lista, un
// deslizador o un número no cambia nada del juego ni abre nada, y desplaza la
// forma; después de un clic la lista y el deslizador la toman, pero la rueda
// nunca llega a «Traer una imagen…». Lo mismo en la preparación de la placa y
// en la ventana de los sensores.

#include "casa.h"
#include "como_es_a_mano.h"
#include "pantalla_propia.h"

#include "app/obra.h"
#include "conexion/placa.h"
#include "conexion/preparar_placa.h"
#include "conexion/puente.h"
#include "conexion/ventana_sensores.h"
#include "ventana/como_es.h"
#include "ventana/rueda.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace tolvo;

namespace {

bool xdotool(const QStringList &pasos)
{
    QProcess x;
    x.start(QStringLiteral("xdotool"), pasos);
    if (!x.waitForFinished(60000))
        return false;
    // Todo lo que xdotool le hizo llegar al servidor ya está atendido.
    QGuiApplication::sync();
    QCoreApplication::sendPostedEvents();
    return x.exitStatus() == QProcess::NormalExit && x.exitCode() == 0;
}

QStringList lugar(const QWidget *w, const QPoint &punto)
{
    const QPoint global = w->mapToGlobal(punto);
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}

// Una vuelta de la rueda con el puntero en el medio del control: hacia abajo
// (el botón 5 de X) o hacia arriba (el 4).
bool girar(QWidget *control, bool abajo)
{
    return xdotool(lugar(control, control->rect().center())
                   << QStringLiteral("click")
                   << (abajo ? QStringLiteral("5") : QStringLiteral("4")));
}

bool clic(QWidget *control, const QPoint &punto)
{
    return xdotool(lugar(control, punto) << QStringLiteral("click") << QStringLiteral("1"));
}

// Lo que la rueda cambiaría de un control.
int valorDe(const QWidget *control)
{
    if (auto *lista = qobject_cast<const QComboBox *>(control))
        return lista->currentIndex();
    if (auto *deslizador = qobject_cast<const QSlider *>(control))
        return deslizador->value();
    return qobject_cast<const QAbstractSpinBox *>(control)->text().toInt();
}

QList<QWidget *> controlesDe(const QWidget *forma)
{
    QList<QWidget *> controles;
    for (QWidget *w : forma->findChildren<QWidget *>()) {
        if (w->isVisible() && (qobject_cast<QComboBox *>(w) || qobject_cast<QSlider *>(w) ||
                               qobject_cast<QAbstractSpinBox *>(w)))
            controles << w;
    }
    return controles;
}

QString nombreDe(const QWidget *control)
{
    if (auto *lista = qobject_cast<const QComboBox *>(control))
        return QStringLiteral("la lista «%1»").arg(lista->currentText());
    return QStringLiteral("%1 en %2")
        .arg(QLatin1String(control->metaObject()->className()))
        .arg(valorDe(control));
}

} // namespace

class PruebaRueda : public QObject {
    Q_OBJECT

    Obra obra;
    std::unique_ptr<QWidget> marco;
    ComoEs *comoEs = nullptr;
    std::unique_ptr<QSignalSpy> pedidos;

    // «Cómo es» con el juego, chico, para que la forma se tenga que desplazar.
    bool abrirComoEs(const QString &id)
    {
        marco = std::make_unique<QWidget>();
        auto *caja = new QHBoxLayout(marco.get());
        comoEs = new ComoEs(&obra);
        caja->addWidget(comoEs);
        pedidos = std::make_unique<QSignalSpy>(comoEs, &ComoEs::pedirImagen);
        connect(comoEs, &ComoEs::cambio, comoEs, [this] { comoEs->rearmar(); });
        marco->setGeometry(40, 40, 300, 230);
        marco->show();
        if (!QTest::qWaitForWindowExposed(marco.get()))
            return false;
        comoEs->mostrar(id);
        QCoreApplication::sendPostedEvents();
        return true;
    }

    // Una vuelta para cada lado sobre cada control de la forma, sin tocarlo
    // antes: el juego queda igual, ningún control cambia ni toma el foco, no
    // se abre nada, y (si la forma se desplaza) la que se mueve es la forma.
    void girarSinTocar(QWidget *forma, QScrollArea *desplazable,
                       const std::function<QJsonObject()> &juego)
    {
        const qsizetype cuantos = controlesDe(forma).size();
        QVERIFY(cuantos > 0);
        for (qsizetype i = 0; i < cuantos; ++i) {
            for (bool abajo : {true, false}) {
                // Se buscan de nuevo cada vez: si la rueda rearmara la forma,
                // los de antes ya no estarían.
                const QList<QWidget *> controles = controlesDe(forma);
                QCOMPARE(controles.size(), cuantos);
                QPointer<QWidget> control = controles.at(i);
                if (desplazable) {
                    desplazable->ensureWidgetVisible(control, 0, 0);
                    QCoreApplication::sendPostedEvents();
                }
                QScrollBar *barra = desplazable ? desplazable->verticalScrollBar() : nullptr;
                const int antes = barra ? barra->value() : 0;
                const QJsonObject guardado = juego();
                const int valor = valorDe(control);
                const QString cual = nombreDe(control) + (abajo ? " hacia abajo" : " hacia arriba");
                QVERIFY(girar(control, abajo));
                QVERIFY2(juego() == guardado, qPrintable(cual));
                QVERIFY2(control, qPrintable(cual));
                QVERIFY2(valorDe(control) == valor, qPrintable(cual));
                QVERIFY2(!control->hasFocus(), qPrintable(cual));
                QVERIFY2(!QApplication::activeModalWidget() && !QApplication::activePopupWidget(),
                         qPrintable(cual));
                if (barra && barra->maximum() > 0) {
                    const bool movio = abajo ? barra->value() > antes : barra->value() < antes;
                    const bool enLaPunta =
                        abajo ? antes == barra->maximum() : antes == barra->minimum();
                    QVERIFY2(movio || enLaPunta, qPrintable(cual));
                }
            }
        }
    }

    // La primera pieza de ese modelo; vacío, el escenario.
    QString idDe(const QString &modelo) const
    {
        for (const Pieza &p : obra.piezas) {
            if (p.modelo == modelo)
                return p.id;
        }
        return QString();
    }

    QComboBox *listaConTexto(const QString &texto) const
    {
        for (QComboBox *lista : comoEs->widget()->findChildren<QComboBox *>()) {
            if (lista->findText(texto) >= 0)
                return lista;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty());
        cuidarLaRueda(*qApp);
    }

    void init()
    {
        obra = Obra::nueva();
        for (const char *nombre : {"pasto", "nube", "sol"})
            obra.recursos << Recurso{QString::fromLatin1(nombre), Imagen,
                                     QString::fromLatin1(nombre) + QStringLiteral(".png")};
        obra.piezas[0].imagen = QStringLiteral("nube");
        obra.agregar(QStringLiteral("pared"), QPointF(800, 300))->imagen = QStringLiteral("sol");
        obra.agregar(QStringLiteral("cartel"), QPointF(300, 100));
        obra.escenas[0].imagen = QStringLiteral("pasto");
        obra.idElegida = obra.agregarEscena();
    }

    void cleanup()
    {
        pedidos.reset();
        marco.reset();
        comoEs = nullptr;
    }

    void formasDeComoEs_data()
    {
        QTest::addColumn<QString>("modelo");
        QTest::newRow("un personaje") << "personaje";
        QTest::newRow("una pared") << "pared";
        QTest::newRow("un cartel") << "cartel";
        QTest::newRow("el escenario") << "";
    }
    void formasDeComoEs()
    {
        QFETCH(QString, modelo);
        QVERIFY(abrirComoEs(idDe(modelo)));
        girarSinTocar(comoEs->widget(), comoEs, [this] { return obra.aJson(); });
        QCOMPARE(pedidos->size(), 0);
    }

    // Después de un clic, la lista de la imagen toma la rueda y cambia la
    // imagen; la rueda no llega nunca a «Traer…», ni en la de la imagen ni en
    // la de los disfraces.
    void listaTocadaNoTrae_data()
    {
        QTest::addColumn<bool>("disfraces");
        QTest::newRow("la imagen") << false;
        QTest::newRow("los disfraces") << true;
    }
    void listaTocadaNoTrae()
    {
        QFETCH(bool, disfraces);
        const QString id = idDe(QStringLiteral("pared"));
        // Con los otros dos de disfraces, a la lista de disfraces solo le queda traer.
        if (disfraces)
            obra.pieza(id)->masDisfraces = {QStringLiteral("pasto"), QStringLiteral("nube")};
        QVERIFY(abrirComoEs(id));
        QComboBox *lista = listaConTexto(disfraces ? QStringLiteral("＋  Sumar un disfraz…")
                                                   : QStringLiteral("Figura de color"));
        QVERIFY(lista);
        QCOMPARE(lista->itemText(lista->count() - 1), QStringLiteral("📥  Traer una imagen…"));
        QCOMPARE(lista->currentIndex(), lista->count() - 2);
        comoEs->ensureWidgetVisible(lista);
        QCoreApplication::sendPostedEvents();
        const QJsonObject antes = obra.aJson();

        // Un clic abre la lista; Escape la cierra y la deja con el foco.
        QVERIFY(clic(lista, lista->rect().center()));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(lista->hasFocus());

        QVERIFY(girar(lista, true));
        QCOMPARE(obra.aJson(), antes);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(pedidos->size(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        if (disfraces)
            return;

        // Para el otro lado, la lista tocada sí cambia la imagen.
        QVERIFY(girar(lista, false));
        QCOMPARE(obra.pieza(id)->imagen, QStringLiteral("nube"));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(pedidos->size(), 0);
    }

    // Después de un clic en su agarradero, el deslizador del tamaño toma la rueda.
    void deslizadorTocado()
    {
        const QString id = obra.piezas.first().id;
        QVERIFY(abrirComoEs(id));
        const QList<QSlider *> deslizadores = comoEs->widget()->findChildren<QSlider *>();
        QVERIFY(!deslizadores.isEmpty());
        QSlider *tamano = deslizadores.first();
        comoEs->ensureWidgetVisible(tamano);
        QCoreApplication::sendPostedEvents();
        const QSizeF antes = obra.pieza(id)->tamano;
        QVERIFY(clic(tamano, a_mano::agarradero(tamano)));
        QTRY_VERIFY(tamano->hasFocus());
        QCOMPARE(obra.pieza(id)->tamano, antes);
        QVERIFY(girar(tamano, false));
        QVERIFY(obra.pieza(id)->tamano.width() > antes.width());
    }

    void preparacionDeLaPlaca()
    {
        const QList<PuertoEncontrado> enchufados = {
            {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("una placa"), 0x1A86, 0x7523},
            {QStringLiteral("/dev/ttyUSB1"), QStringLiteral("otra placa"), 0x2341, 0x0043},
        };
        PrepararPlaca dialogo([enchufados] { return enchufados; }, new Cargador);
        dialogo.setGeometry(40, 40, 480, 520);
        dialogo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogo));
        // Con algunos sensores marcados, sus patas se pueden elegir.
        for (int i = 0; i < dialogo.filas.size(); i += 2)
            dialogo.filas.at(i).marca->setChecked(true);
        QCoreApplication::sendPostedEvents();
        girarSinTocar(&dialogo, dialogo.findChild<QScrollArea *>(), [&dialogo] {
            QJsonObject estado;
            estado.insert(QStringLiteral("puerto"), dialogo.puertos->currentIndex());
            estado.insert(QStringLiteral("modelo"), dialogo.modelos->currentIndex());
            for (const PrepararPlaca::Fila &f : std::as_const(dialogo.filas))
                estado.insert(
                    f.tipo, f.pata->currentText() +
                                (f.pata2 ? QLatin1Char('/') + f.pata2->currentText() : QString()));
            return estado;
        });
    }

    void sensores()
    {
        Puente puente;
        puente.usar(new PlacaSimulada);
        VentanaSensores ventana(&puente);
        ventana.move(40, 40);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        const QList<QSlider *> deslizadores = ventana.findChildren<QSlider *>();
        QVERIFY(!deslizadores.isEmpty());
        for (QSlider *deslizador : deslizadores) {
            QVERIFY(deslizador->isEnabled());
            deslizador->setValue(50);
        }
        girarSinTocar(&ventana, nullptr, [&puente] {
            QJsonObject valores;
            for (auto it = puente.valores.cbegin(); it != puente.valores.cend(); ++it)
                valores.insert(it.key(), it.value());
            return valores;
        });
    }
};

static PantallaPropia pantalla;
TOLVO_PRUEBA_EN_UNA_CASA(PruebaRueda)

#include "prueba_rueda.moc"
