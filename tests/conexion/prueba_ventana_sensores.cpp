// La ventana de los sensores con clics y teclas de verdad: qué conexión
// muestra, los deslizadores que mueven los sensores de prueba hasta el juego
// (por UDP de verdad), los valores que llegan de afuera, el cambio de
// conexión, y el puerto que se suelta mientras se prepara una placa.

#include "../ventana/casa.h"
#include "lo_que_no_entra.h"
#include "placas_de_prueba.h"

#include "conexion/placausb.h"
#include "conexion/placawifi.h"
#include "conexion/preparar_placa.h"
#include "conexion/ventana_sensores.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>

using namespace tolvo;

namespace {

constexpr int kPlazo = 20000;
const QString kSuelto = QStringLiteral("🔘  Botón de la placa (mantenelo apretado)");
const QString kApretado = QStringLiteral("🔘  Botón de la placa: apretado");
const QString kNaranja = QStringLiteral("color: #B35C00;");

QSettings ajustes()
{
    return QSettings(QStringLiteral("Ulmar"), QStringLiteral("Tolvo"));
}

// Una placa USB que no encuentra ningún puerto.
PlacaUsb *usbSinPuertos()
{
    return new PlacaUsb([] { return QList<PuertoEncontrado>(); }, [] { return puertoDeVerdad(); });
}

bool mostrado(const QWidget *w)
{
    return w->isVisibleTo(w->window());
}

// Lo que el juego recibió hasta ahora, línea por línea.
QStringList lineasDe(Juego &juego)
{
    QStringList lineas;
    while (juego.hayPendiente())
        lineas << QString::fromUtf8(juego.socket.receiveDatagram().data())
                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return lineas;
}

} // namespace

class PruebaVentanaSensores : public QObject {
    Q_OBJECT

    std::unique_ptr<Puente> puente;

    std::unique_ptr<VentanaSensores> ventana()
    {
        auto v = std::make_unique<VentanaSensores>(puente.get());
        v->show();
        if (!QTest::qWaitForWindowExposed(v.get()))
            return nullptr;
        return v;
    }
    PlacaSimulada *simulada() const { return qobject_cast<PlacaSimulada *>(puente->placa.data()); }
    static void clic(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
    }
    // Espera a que el puente borre la placa que reemplazó.
    static void asentar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private slots:
    void init()
    {
        ajustes().clear();
        puente = std::make_unique<Puente>();
    }
    void cleanup()
    {
        puente.reset();
        asentar();
    }

    void conUnaPlacaUsb()
    {
        puente->usar(usbSinPuertos());
        auto v = ventana();
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Sensores"));
        QVERIFY(v->windowFlags() & Qt::Tool);
        QCOMPARE(v->minimumWidth(), 380);
        QVERIFY(v->height() <= 700);
        QVERIFY(v->conUsb->isChecked());
        QVERIFY(mostrado(v->ayudaUsb));
        QVERIFY(!mostrado(v->conRobot) && !mostrado(v->ayudaRobot) && !mostrado(v->panelOrdenes));
        for (QSlider *s : std::as_const(v->deslizadores))
            QVERIFY(!s->isEnabled());
        QVERIFY(!v->botonPlaca->isEnabled());
        QCOMPARE(v->etiquetaEstado->text(),
                 QStringLiteral("Enchufá la placa por USB: todavía no hay ninguna."));
        QCOMPARE(v->etiquetaEstado->styleSheet(), kNaranja);
        QVERIFY(!ajustes().contains("sensores/con"));
        QCOMPARE(v->botonPlaca->text(), kSuelto);
        QCOMPARE(v->direccion->text(), QStringLiteral("192.168.4.1"));
        // Las filas, en el orden de los bloques, con su número a la derecha.
        QStringList filas;
        const QList<QLabel *> etiquetas = v->findChildren<QLabel *>();
        for (const QLabel *e : etiquetas) {
            QCOMPARE(e->textFormat(), Qt::PlainText);
            if (e->text().startsWith("La ") || e->text().startsWith("El "))
                filas << e->text();
        }
        QCOMPARE(filas, QStringList({"La luz", "La distancia", "El sonido", "La temperatura",
                                     "La humedad", "La temperatura del agua", "La inclinación"}));
        QCOMPARE(v->deslizadores.keys().size(), 7);
        QCOMPARE(v->numeros.value("luz")->text(), QStringLiteral("0"));
    }

    // Lo que llega de afuera a un deslizador: redondeado, dentro de 0 a 100,
    // y lo que no es número, en 0. Nunca vuelve a la placa.
    void valoresDeAfuera_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("enElDeslizador");
        QTest::newRow("con decimales") << "22.5" << 23;
        QTest::newRow("de más") << "250" << 100;
        QTest::newRow("negativo") << "-0.5" << 0;
        QTest::newRow("texto") << "mucho" << 0;
        QTest::newRow("coma decimal") << "22,5" << 0;
        QTest::newRow("infinito") << "inf" << 100;
        QTest::newRow("menos infinito") << "-inf" << 0;
        QTest::newRow("no es número") << "nan" << 0;
        QTest::newRow("enorme") << "1e300" << 100;
        QTest::newRow("más que un double") << "1e400" << 100;
        QTest::newRow("enorme y negativo") << "-1e300" << 0;
    }
    void valoresDeAfuera()
    {
        QFETCH(QString, valor);
        QFETCH(int, enElDeslizador);
        // Al armarse, de los valores del puente.
        puente->valores.insert("temperatura", valor);
        auto v = ventana();
        QVERIFY(v);
        QCOMPARE(v->deslizadores.value("temperatura")->value(), enElDeslizador);
        QCOMPARE(v->numeros.value("temperatura")->text(), QString::number(enElDeslizador));
        QCOMPARE(v->numeros.value("humedad")->text(), QStringLiteral("0"));
        // Y después, de la placa de turno.
        auto *placa = new PlacaAnotadora;
        puente->usar(placa);
        QSignalSpy cambios(puente.get(), &Puente::valorCambio);
        placa->medir("luz", valor);
        QCOMPARE(v->deslizadores.value("luz")->value(), enElDeslizador);
        QCOMPARE(v->numeros.value("luz")->text(), QString::number(enElDeslizador));
        QCOMPARE(cambios.size(), 1);
        QVERIFY(placa->ordenes.isEmpty());
    }

    // Los sensores de prueba movidos con el teclado y el mouse llegan al
    // puente y a un juego anotado, por UDP de verdad.
    void deslizadoresHastaElJuego()
    {
        VentanaSensores::usarLaGuardada(puente.get());
        auto v = ventana();
        QVERIFY(v);
        QCOMPARE(v->etiquetaEstado->text(),
                 QStringLiteral("Sensores de prueba: movelos con el mouse"));
        QCOMPARE(v->etiquetaEstado->styleSheet(),
                 QStringLiteral("color: #2B8A3E; font-weight: bold;"));
        QCOMPARE(v->deslizadores.value("luz")->value(), 50);
        QCOMPARE(v->numeros.value("distancia")->text(), QStringLiteral("100"));
        Juego juego(*puente);
        juego.decir("hola:juego\n");
        QVERIFY(juego.recibir().startsWith("listo:1\n"));

        QSlider *luz = v->deslizadores.value("luz");
        luz->setFocus();
        QTest::keyClick(luz, Qt::Key_PageUp);
        QTest::keyClick(luz, Qt::Key_PageUp);
        QCOMPARE(v->numeros.value("luz")->text(), QStringLiteral("70"));
        QCOMPARE(puente->valores.value("luz"), QStringLiteral("70"));
        QTest::mousePress(v->botonPlaca, Qt::LeftButton);
        QCOMPARE(puente->valores.value("boton"), QStringLiteral("1"));
        QCOMPARE(v->botonPlaca->text(), kApretado);
        QTest::mouseRelease(v->botonPlaca, Qt::LeftButton);
        QCOMPARE(v->botonPlaca->text(), kSuelto);
        QStringList lineas;
        QTRY_VERIFY_WITH_TIMEOUT((lineas << lineasDe(juego)).size() >= 4, kPlazo);
        QCOMPARE(lineas, QStringList({"luz:60", "luz:70", "boton:1", "boton:0"}));
    }

    void botonDeLaPlaca_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("texto");
        QTest::newRow("1") << "1" << kApretado;
        QTest::newRow("1.0") << "1.0" << kSuelto;
        QTest::newRow("0") << "0" << kSuelto;
    }
    void botonDeLaPlaca()
    {
        QFETCH(QString, valor);
        QFETCH(QString, texto);
        auto *placa = new PlacaAnotadora;
        puente->usar(placa);
        placa->medir("boton", "1");
        auto v = ventana();
        QVERIFY(v);
        QCOMPARE(v->botonPlaca->text(), kApretado);
        placa->medir("boton", valor);
        QCOMPARE(v->botonPlaca->text(), texto);
    }

    // Cambiar de conexión con los botones de la ventana.
    void cambiarDeConexion()
    {
        VentanaSensores::usarLaGuardada(puente.get());
        auto v = ventana();
        QVERIFY(v);
        QVERIFY(v->conPrueba->isChecked());
        QVERIFY(!mostrado(v->ayudaUsb));
        v->deslizadores.value("luz")->setValue(10);
        clic(v->conUsb);
        QCOMPARE(ajustes().value("sensores/con").toString(), QStringLiteral("usb"));
        QVERIFY(qobject_cast<PlacaUsb *>(puente->placa.data()));
        QVERIFY(mostrado(v->ayudaUsb));
        QVERIFY(!v->deslizadores.value("luz")->isEnabled());
        QVERIFY(!v->botonPlaca->isEnabled());
        QCOMPARE(v->etiquetaEstado->text(), puente->placa->textoEstado);
        QCOMPARE(v->etiquetaEstado->styleSheet(), kNaranja);
        asentar();
        clic(v->conPrueba);
        QCOMPARE(ajustes().value("sensores/con").toString(), QStringLiteral("prueba"));
        QVERIFY(simulada());
        QVERIFY(!mostrado(v->ayudaUsb));
        QVERIFY(v->deslizadores.value("luz")->isEnabled());
        QCOMPARE(v->deslizadores.value("luz")->value(), 50); // los valores del principio
        QCOMPARE(v->etiquetaEstado->text(),
                 QStringLiteral("Sensores de prueba: movelos con el mouse"));
    }

    // Mientras se prepara una placa: el puerto se suelta, y si la
    // preparación no termina bien, la opción USB queda marcada sobre los
    // sensores de prueba hasta que se elige otra cosa.
    void prepararUnaPlaca()
    {
        puente->usar(usbSinPuertos());
        auto v = ventana();
        QVERIFY(v);
        QTest::mouseClick(v->ayudaUsb->findChild<QPushButton *>(), Qt::LeftButton);
        QPointer<PrepararPlaca> dialogo = v->findChild<PrepararPlaca *>();
        QVERIFY(dialogo);
        QVERIFY(dialogo->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(dialogo->windowModality(), Qt::WindowModal);
        QVERIFY(QTest::qWaitForWindowExposed(dialogo.data()));
        emit dialogo->soltarPuerto();
        QPointer<PlacaSimulada> prueba = simulada();
        QVERIFY(prueba);
        QCOMPARE(puente->valores.value("luz"), QStringLiteral("50"));
        QVERIFY(v->conUsb->isChecked());
        QVERIFY(mostrado(v->ayudaUsb));
        QCOMPARE(v->etiquetaEstado->text(), QStringLiteral("Sin conectar"));
        QCOMPARE(v->etiquetaEstado->styleSheet(), kNaranja);
        QCOMPARE(v->deslizadores.value("luz")->value(), 50);
        QVERIFY(!v->deslizadores.value("luz")->isEnabled());
        QTest::keyClick(dialogo.data(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(dialogo.isNull(), kPlazo);
        asentar();

        // Elegir los de prueba los muestra enseguida: son los mismos, con sus
        // valores, y se pueden mover.
        clic(v->conPrueba);
        QCOMPARE(ajustes().value("sensores/con").toString(), QStringLiteral("prueba"));
        QCOMPARE(simulada(), prueba.data());
        QVERIFY(!mostrado(v->ayudaUsb));
        QCOMPARE(v->etiquetaEstado->text(),
                 QStringLiteral("Sensores de prueba: movelos con el mouse"));
        QCOMPARE(v->etiquetaEstado->styleSheet(),
                 QStringLiteral("color: #2B8A3E; font-weight: bold;"));
        QVERIFY(v->deslizadores.value("luz")->isEnabled());
        QVERIFY(v->botonPlaca->isEnabled());
        QCOMPARE(puente->valores.value("luz"), QStringLiteral("50"));
        QSlider *luz = v->deslizadores.value("luz");
        luz->setFocus();
        QTest::keyClick(luz, Qt::Key_PageUp);
        QCOMPARE(puente->valores.value("luz"), QStringLiteral("60"));
        // La USB vuelve a buscar.
        clic(v->conUsb);
        QVERIFY(qobject_cast<PlacaUsb *>(puente->placa.data()));
        QCOMPARE(v->etiquetaEstado->text(),
                 QStringLiteral("Enchufá la placa por USB: todavía no hay ninguna."));
    }

    // La ventana siempre alcanza para sus filas: al aparecer la pista de la
    // USB crece lo que la pista pide, y ninguna fila queda aplastada ni cortada.
    void altoParaLasFilas()
    {
        VentanaSensores::usarLaGuardada(puente.get());
        auto v = ventana();
        QVERIFY(v);
        QVERIFY2(loQueNoEntra(*v).isEmpty(), qPrintable(loQueNoEntra(*v)));
        for (QRadioButton *eleccion : {v->conUsb, v->conPrueba, v->conUsb}) {
            clic(eleccion);
            asentar();
            // El tamaño nuevo puede llegar después, por el gestor de ventanas.
            QTRY_VERIFY2(loQueNoEntra(*v).isEmpty(), qPrintable(loQueNoEntra(*v)));
        }
        QVERIFY(mostrado(v->ayudaUsb));
        // Más angosta no se puede hacer, y más baja tampoco.
        v->resize(v->minimumWidth(), 10);
        QTRY_VERIFY2(loQueNoEntra(*v).isEmpty(), qPrintable(loQueNoEntra(*v)));
    }

    // Una placa preparada vuelve a la USB y la ventana la sigue.
    void placaPreparada()
    {
        puente->usar(usbSinPuertos());
        auto v = ventana();
        QVERIFY(v);
        VentanaSensores::soltarPuerto(puente.get(), v.get());
        QVERIFY(simulada());
        VentanaSensores::placaLista(puente.get(), v.get());
        auto *usb = qobject_cast<PlacaUsb *>(puente->placa.data());
        QVERIFY(usb);
        QVERIFY(v->conUsb->isChecked());
        QCOMPARE(ajustes().value("sensores/con").toString(), QStringLiteral("usb"));
        QCOMPARE(v->etiquetaEstado->text(), usb->textoEstado);
        usb->desconectar(); // la ventana la escucha
        QCOMPARE(v->etiquetaEstado->text(), QStringLiteral("Sin conectar"));
    }

    // Una ventana que se arma mientras otro diálogo tiene el puerto marca
    // los de prueba (es lo que hay); cuando la placa queda preparada, la USB.
    void armadaConElPuertoPrestado()
    {
        puente->usar(usbSinPuertos());
        VentanaSensores::soltarPuerto(puente.get(), nullptr);
        QVERIFY(simulada());
        auto v = ventana();
        QVERIFY(v);
        QVERIFY(v->conPrueba->isChecked());
        QVERIFY(!mostrado(v->ayudaUsb));
        asentar();
        VentanaSensores::placaLista(puente.get(), nullptr);
        QVERIFY(qobject_cast<PlacaUsb *>(puente->placa.data()));
        QVERIFY(v->conUsb->isChecked());
        QVERIFY(mostrado(v->ayudaUsb));
        QCOMPARE(v->etiquetaEstado->text(), puente->placa->textoEstado);
        QVERIFY(!v->deslizadores.value("luz")->isEnabled());
        QCOMPARE(ajustes().value("sensores/con").toString(), QStringLiteral("usb"));
    }

    void laGuardada_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<bool>("usb");
        QTest::newRow("usb") << "usb" << true;
        QTest::newRow("USB en mayúsculas") << "USB" << false;
        QTest::newRow("robot") << "robot" << false;
        QTest::newRow("prueba") << "prueba" << false;
        QTest::newRow("nada") << "" << false;
    }
    void laGuardada()
    {
        QFETCH(QString, guardada);
        QFETCH(bool, usb);
        if (!guardada.isEmpty())
            ajustes().setValue("sensores/con", guardada);
        VentanaSensores::usarLaGuardada(puente.get());
        QCOMPARE(bool(qobject_cast<PlacaUsb *>(puente->placa.data())), usb);
        QCOMPARE(bool(simulada()), !usb);
        QCOMPARE(puente->placa->estado, usb ? Placa::Estado::Buscando : Placa::Estado::Conectada);
        const QHash<QString, QString> iniciales = {
            {"luz", "50"},         {"distancia", "100"}, {"sonido", "0"},
            {"temperatura", "25"}, {"humedad", "60"},    {"temperatura_agua", "22"},
            {"inclinacion", "50"}, {"boton", "0"}};
        QCOMPARE(puente->valores, usb ? decltype(iniciales)() : iniciales);
    }

    // Los nombres de las placas se muestran como texto, nunca como HTML.
    void estadosDeOtrasPlacas()
    {
        auto *placa = new PlacaAnotadora;
        puente->usar(placa);
        auto v = ventana();
        QVERIFY(v);
        placa->avisar(Placa::Estado::Conectada, "Conectada: «<img src=x>» en COM3");
        QCOMPARE(v->etiquetaEstado->text(), QStringLiteral("Conectada: «<img src=x>» en COM3"));
        QCOMPARE(v->etiquetaEstado->textFormat(), Qt::PlainText);
        QCOMPARE(v->etiquetaEstado->styleSheet(),
                 QStringLiteral("color: #2B8A3E; font-weight: bold;"));
        QVERIFY(!v->deslizadores.value("luz")->isEnabled());
        QCOMPARE(v->botonConectar->text(), QStringLiteral("Conectar"));

        // Un robot que se está buscando: el botón dice «Reconectar».
        auto *robot = new PlacaWifi(QStringLiteral("127.0.0.1"), 9);
        v->escuchar(robot);
        puente->usar(robot);
        QCOMPARE(v->etiquetaEstado->text(), QStringLiteral("Buscando el robot en 127.0.0.1…"));
        QCOMPARE(v->botonConectar->text(), QStringLiteral("Reconectar"));
        puente->usar(nullptr);
        v->mostrarEstado();
        QCOMPARE(v->etiquetaEstado->text(), QStringLiteral("Sin conectar"));
        QCOMPARE(v->etiquetaEstado->styleSheet(), kNaranja);
        asentar();

        // La opción del robot, que no se muestra, sobre sensores de prueba.
        VentanaSensores::usarLaGuardada(puente.get());
        v->conRobot->setChecked(true);
        QCOMPARE(v->etiquetaEstado->text(),
                 QStringLiteral("Todavía no está conectado: tocá «Conectar»."));
        QCOMPARE(v->etiquetaEstado->styleSheet(), QStringLiteral("color: #7A6E7D;"));
        QVERIFY(!mostrado(v->ayudaRobot));
    }

    void ordenEnPalabras_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("palabras");
        QTest::newRow("avanzar") << "mover"
                                 << "adelante,50"
                                 << "Avanzar al 50 %";
        QTest::newRow("dirección que no hay") << "mover"
                                              << "arriba,30"
                                              << "Moverse al 30 %";
        QTest::newRow("sin cuánto") << "mover"
                                    << "atras"
                                    << "Retroceder al  %";
        QTest::newRow("girar") << "mover"
                               << "izquierda,20,7"
                               << "Girar a la izquierda al 20 %";
        QTest::newRow("sin recortar") << "mover"
                                      << "derecha, 5"
                                      << "Girar a la derecha al  5 %";
        QTest::newRow("un %1 adentro") << "mover"
                                       << "adelante,%1"
                                       << "Avanzar al %1 %";
        QTest::newRow("prender") << "led"
                                 << "1"
                                 << "Prender la luz";
        QTest::newRow("apagar") << "led"
                                << "0"
                                << "Apagar la luz";
        QTest::newRow("parar") << "parar"
                               << "lo que sea"
                               << "Pararse";
        QTest::newRow("pitar") << "pitar"
                               << "1"
                               << "Pitar";
        QTest::newRow("otra") << "sonar"
                              << "2"
                              << "sonar: 2";
    }
    void ordenEnPalabras()
    {
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        QFETCH(QString, palabras);
        QCOMPARE(VentanaSensores::ordenEnPalabras(clave, valor), palabras);
    }

    // La última orden de un juego llega al panel de las órdenes, que no se muestra.
    void ordenDeUnJuego()
    {
        puente->usar(new PlacaAnotadora);
        auto v = ventana();
        QVERIFY(v);
        QCOMPARE(v->ultimaOrden->text(), QStringLiteral("—"));
        Juego juego(*puente);
        juego.decir("sonar:<b>2</b>\n");
        QTRY_COMPARE_WITH_TIMEOUT(v->ultimaOrden->text(), QStringLiteral("sonar: <b>2</b>"),
                                  kPlazo);
        QCOMPARE(v->ultimaOrden->textFormat(), Qt::PlainText);
        QVERIFY(!mostrado(v->panelOrdenes));
    }
};

TOLVO_PRUEBA_EN_UNA_CASA(PruebaVentanaSensores)
#include "prueba_ventana_sensores.moc"
