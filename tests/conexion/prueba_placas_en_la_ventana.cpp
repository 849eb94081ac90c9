// Las ventanas de las placas desde la ventana principal: la conexión
// recordada al armarse, la ventana de los sensores que se arma una sola vez,
// el diálogo de preparar placas que suelta el puerto de la placa del puente
// y vuelve a ella cuando termina bien, esté abierta o no la de los sensores,
// y la ventana principal que no se cierra mientras se prepara una placa.

#include "../ventana/casa.h"
#include "lo_que_no_entra.h"
#include "puerto_de_mentira.h"

#include "conexion/placausb.h"
#include "conexion/preparar_placa.h"
#include "conexion/puente.h"
#include "conexion/ventana_sensores.h"
#include "ventana/ventana.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QToolBar>
#include <QToolButton>

using namespace tolvo;

namespace {

QSettings ajustes()
{
    return QSettings(QStringLiteral("Ulmar"), QStringLiteral("Tolvo"));
}

// Una placa USB que encuentra un puerto de mentira y lo abre.
PlacaUsb *usbEn(const std::shared_ptr<GuionDePuerto> &puerto)
{
    return new PlacaUsb(
        [] {
            return QList<PuertoEncontrado>{{QStringLiteral("COM3"), QString(), 0x2341, 0x43}};
        },
        fabricaDe(puerto));
}

// La acción «Salir» del menú «Archivo».
QAction *salir(const Ventana &ventana)
{
    const QList<QAction *> acciones = ventana.menuBar()->findChildren<QAction *>();
    for (QAction *accion : acciones) {
        if (accion->text() == QStringLiteral("Salir"))
            return accion;
    }
    return nullptr;
}

bool seMuestra(const Ventana &ventana, const QString &texto)
{
    const QList<QLabel *> etiquetas = ventana.findChildren<QLabel *>();
    for (const QLabel *etiqueta : etiquetas) {
        if (etiqueta->text() == texto && etiqueta->isVisible())
            return true;
    }
    return false;
}

} // namespace

class PruebaPlacasEnLaVentana : public QObject {
    Q_OBJECT

private slots:
    void init() { ajustes().clear(); }

    void laConexionRecordada_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("usb");
        QTest::newRow("sensores de prueba") << "" << false;
        QTest::newRow("placa USB") << "usb" << true;
    }
    void laConexionRecordada()
    {
        QFETCH(QString, guardada);
        QFETCH(bool, usb);
        if (!guardada.isEmpty())
            ajustes().setValue("sensores/con", guardada);
        Ventana ventana{QString()};
        auto *puente = ventana.findChild<Puente *>();
        QVERIFY(puente && puente->placa);
        QCOMPARE(bool(qobject_cast<PlacaUsb *>(puente->placa.data())), usb);
        QCOMPARE(puente->valores.value("luz"), usb ? QString() : QStringLiteral("50"));
        QVERIFY(!ventana.findChild<VentanaSensores *>());
    }

    // «📡  Sensores» arma la ventana una vez y la vuelve a mostrar.
    void abrirLosSensores()
    {
        Ventana ventana{QString()};
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QToolButton *sensores = nullptr;
        const QList<QToolButton *> botones =
            ventana.findChild<QToolBar *>("cinta")->findChildren<QToolButton *>();
        for (QToolButton *b : botones) {
            if (b->text() == QStringLiteral("📡  Sensores"))
                sensores = b;
        }
        QVERIFY(sensores);
        QTest::mouseClick(sensores, Qt::LeftButton);
        auto *ventanaSensores = ventana.findChild<VentanaSensores *>();
        QVERIFY(ventanaSensores);
        QCOMPARE(ventanaSensores->parent(), &ventana);
        QCOMPARE(ventanaSensores->puente, ventana.findChild<Puente *>());
        QVERIFY(QTest::qWaitForWindowExposed(ventanaSensores));
        ventanaSensores->close();
        QVERIFY(!ventanaSensores->isVisible());
        QTest::mouseClick(sensores, Qt::LeftButton);
        QCOMPARE(ventana.findChildren<VentanaSensores *>().size(), 1);
        QVERIFY(ventanaSensores->isVisible());
    }

    // Con la hoja de estilo de la ventana, la de los sensores también alcanza
    // para sus filas cuando se elige la USB.
    void losSensoresEntran()
    {
        Ventana ventana{QString()};
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        ventana.abrirSensores();
        auto *sensores = ventana.findChild<VentanaSensores *>();
        QVERIFY(sensores && QTest::qWaitForWindowExposed(sensores));
        QVERIFY(sensores->conPrueba->isChecked());
        QVERIFY2(loQueNoEntra(*sensores).isEmpty(), qPrintable(loQueNoEntra(*sensores)));
        QTest::mouseClick(sensores->conUsb, Qt::LeftButton, {},
                          QPoint(8, sensores->conUsb->height() / 2));
        QVERIFY(sensores->conUsb->isChecked());
        // El tamaño nuevo puede llegar después, por el gestor de ventanas.
        QTRY_VERIFY2(loQueNoEntra(*sensores).isEmpty(), qPrintable(loQueNoEntra(*sensores)));
    }

    // El diálogo que abre el arranque (--preparar-placa) también le hace
    // soltar el puerto a la placa USB, aunque no haya ventana de sensores.
    void prepararSinLaVentanaDeSensores()
    {
        Ventana ventana{QString()};
        auto *puente = ventana.findChild<Puente *>();
        auto puerto = std::make_shared<GuionDePuerto>();
        puente->usar(usbEn(puerto));
        QCOMPARE(puerto->abierto, QStringLiteral("COM3"));
        PrepararPlaca *dialogo = ventana.prepararPlaca();
        QCOMPARE(dialogo->parent(), &ventana);
        QVERIFY(!dialogo->isVisible());
        emit dialogo->soltarPuerto();
        QCOMPARE(puerto->cerrado, 1);
        QVERIFY(puente->placa && puente->placa->esSimulada());
        QCOMPARE(puente->valores.value("luz"), QStringLiteral("50"));
        emit dialogo->lista();
        QVERIFY(qobject_cast<PlacaUsb *>(puente->placa.data()));
        QCOMPARE(ajustes().value("sensores/con").toString(), QStringLiteral("usb"));
    }

    // Con la ventana de los sensores armada, ella sigue los cambios.
    void prepararConLaVentanaDeSensores()
    {
        Ventana ventana{QString()};
        auto *puente = ventana.findChild<Puente *>();
        auto puerto = std::make_shared<GuionDePuerto>();
        puente->usar(usbEn(puerto));
        ventana.abrirSensores();
        auto *sensores = ventana.findChild<VentanaSensores *>();
        QVERIFY(sensores && sensores->conUsb->isChecked());
        PrepararPlaca *dialogo = ventana.prepararPlaca();
        emit dialogo->soltarPuerto();
        QCOMPARE(puerto->cerrado, 1);
        QVERIFY(puente->placa->esSimulada());
        QVERIFY(sensores->conUsb->isChecked());
        QCOMPARE(sensores->etiquetaEstado->text(), QStringLiteral("Sin conectar"));
        emit dialogo->lista();
        auto *nueva = qobject_cast<PlacaUsb *>(puente->placa.data());
        QVERIFY(nueva);
        QCOMPARE(sensores->etiquetaEstado->text(), nueva->textoEstado);
        nueva->desconectar();
        QCOMPARE(sensores->etiquetaEstado->text(), QStringLiteral("Sin conectar"));
    }

    void noSeCierraMientrasSePreparaUnaPlaca_data()
    {
        QTest::addColumn<bool>("desdeLosSensores");
        QTest::addColumn<bool>("conLaCruz");
        QTest::newRow("«Salir», con el diálogo del arranque") << false << false;
        QTest::newRow("la cruz de la ventana, con el diálogo del arranque") << false << true;
        QTest::newRow("«Salir», con el diálogo de los sensores") << true << false;
        QTest::newRow("la cruz de la ventana, con el diálogo de los sensores") << true << true;
    }
    // Como el diálogo mismo, la ventana no se cierra mientras el trabajo
    // escribe la placa, y dice por qué; cuando termina, se cierra como siempre.
    void noSeCierraMientrasSePreparaUnaPlaca()
    {
        QFETCH(bool, desdeLosSensores);
        QFETCH(bool, conLaCruz);
        Ventana ventana{QString()};
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        QWidget *padre = &ventana;
        if (desdeLosSensores) {
            ventana.abrirSensores();
            padre = ventana.findChild<VentanaSensores *>();
            QVERIFY(padre);
        }
        // La placa contesta cuando la prueba lo dice.
        auto puerto = std::make_shared<GuionDePuerto>();
        auto *trabajo = new Cargador(QStringLiteral("no-hay"), fabricaDe(puerto));
        trabajo->esperaArranque = 600000;
        auto *dialogo = new PrepararPlaca(
            [] {
                return QList<PuertoEncontrado>{{QStringLiteral("COM3"), QString(), 0x2341, 0x43}};
            },
            trabajo, padre);
        dialogo->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialogo));
        QCheckBox *luz = nullptr;
        for (const PrepararPlaca::Fila &fila : std::as_const(dialogo->filas)) {
            if (fila.tipo == QLatin1String("luz"))
                luz = fila.marca;
        }
        QVERIFY(luz);
        QTest::mouseClick(luz, Qt::LeftButton, {}, QPoint(6, luz->height() / 2));
        QTest::mouseClick(dialogo->botonPreparar, Qt::LeftButton);
        QVERIFY(trabajo->trabajando());

        const auto cerrar = [&] {
            if (conLaCruz)
                ventana.windowHandle()->close();
            else
                salir(ventana)->trigger();
        };
        QVERIFY(salir(ventana));
        cerrar();
        QVERIFY(ventana.isVisible());
        QVERIFY(dialogo->isVisible());
        QVERIFY(seMuestra(ventana, QStringLiteral("Esperá a que termine de prepararse la placa: si "
                                                  "Tolvo se cierra ahora, la placa puede quedar a "
                                                  "medio cargar.")));

        puerto->antes << "configurado:1\nsoy:Tolvo Uno/Nano\ntiene:luz\n";
        QTRY_VERIFY_WITH_TIMEOUT(!trabajo->trabajando(), 30000);
        cerrar();
        QVERIFY(!ventana.isVisible());
    }
};

TOLVO_PRUEBA_EN_UNA_CASA(PruebaPlacasEnLaVentana)
#include "prueba_placas_en_la_ventana.moc"
