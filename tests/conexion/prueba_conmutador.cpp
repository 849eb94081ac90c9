// Con qué placa se alimentan los juegos, sin ninguna ventana: la conexión
// recordada, los sensores de prueba y la USB elegidos, el puerto que se
// suelta para una preparación y la USB que vuelve cuando termina bien; lo
// que queda recordado para el próximo arranque, y una señal por cada cambio
// de placa de verdad.

#include "puerto_de_mentira.h"

#include "conexion/conmutador.h"
#include "conexion/placa.h"
#include "conexion/puente.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvo;

namespace {

QSettings ajustes()
{
    return QSettings(QStringLiteral("Ulmar"), QStringLiteral("Tolvo"));
}

const QHash<QString, QString> kIniciales = {
    {"luz", "50"},     {"distancia", "100"},       {"sonido", "0"},       {"temperatura", "25"},
    {"humedad", "60"}, {"temperatura_agua", "22"}, {"inclinacion", "50"}, {"boton", "0"}};

QString claseDe(const Placa *placa)
{
    if (qobject_cast<const PlacaUsb *>(placa))
        return QStringLiteral("usb");
    if (qobject_cast<const PlacaSimulada *>(placa))
        return QStringLiteral("prueba");
    return placa ? QStringLiteral("otra") : QStringLiteral("ninguna");
}

} // namespace

class PruebaConmutador : public QObject {
    Q_OBJECT

private slots:
    void init() { ajustes().clear(); }

    void pasos_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<QString>("placa");
        QTest::addColumn<int>("cambios");
        QTest::addColumn<int>("elecciones");
        QTest::addColumn<bool>("conUsb");
        QTest::addColumn<bool>("prestado");
        QTest::addColumn<QString>("recordada");
        QTest::addColumn<bool>("iniciales");
        QTest::addColumn<int>("cerrados");

        // Al arrancar solo "usb", así escrito, es la USB; lo guardado no se toca.
        QTest::newRow("guardada usb") << "usb" << QStringList{"guardada"} << "usb" << 1 << 1 << true
                                      << false << "usb" << false << 0;
        QTest::newRow("guardada prueba") << "prueba" << QStringList{"guardada"} << "prueba" << 1
                                         << 0 << false << false << "prueba" << true << 0;
        QTest::newRow("guardada USB en mayúsculas")
            << "USB" << QStringList{"guardada"} << "prueba" << 1 << 0 << false << false << "USB"
            << true << 0;
        QTest::newRow("guardada robot") << "robot" << QStringList{"guardada"} << "prueba" << 1 << 0
                                        << false << false << "robot" << true << 0;
        QTest::newRow("nada guardado") << "" << QStringList{"guardada"} << "prueba" << 1 << 0
                                       << false << false << "" << true << 0;
        // Elegir lo que ya está lo recuerda, pero no cambia la placa.
        QTest::newRow("prueba sobre prueba")
            << "" << QStringList{"guardada", "prueba", "prueba"} << "prueba" << 1 << 0 << false
            << false << "prueba" << true << 0;
        QTest::newRow("usb sobre prueba") << "" << QStringList{"guardada", "usb"} << "usb" << 2 << 1
                                          << true << false << "usb" << true << 0;
        QTest::newRow("usb dos veces") << "" << QStringList{"guardada", "usb", "usb"} << "usb" << 2
                                       << 1 << true << false << "usb" << true << 0;
        QTest::newRow("usb sobre usb") << "usb" << QStringList{"guardada", "usb"} << "usb" << 1 << 1
                                       << true << false << "usb" << false << 0;
        // Para preparar una placa, la USB suelta el puerto y la reemplazan
        // sensores de prueba; lo elegido y lo recordado siguen en la USB.
        QTest::newRow("soltar el puerto") << "usb" << QStringList{"guardada", "soltar"} << "prueba"
                                          << 2 << 1 << true << true << "usb" << true << 1;
        QTest::newRow("soltar sin usb") << "" << QStringList{"guardada", "soltar"} << "prueba" << 1
                                        << 0 << false << false << "" << true << 0;
        QTest::newRow("preparada después de soltar")
            << "usb" << QStringList{"guardada", "soltar", "lista"} << "usb" << 3 << 2 << true
            << false << "usb" << true << 1;
        // Elegir la USB con el puerto prestado no abre el puerto que está
        // usando la preparación: la USB vuelve cuando la placa queda lista.
        QTest::newRow("usb con el puerto prestado")
            << "usb" << QStringList{"guardada", "soltar", "usb"} << "prueba" << 2 << 1 << true
            << true << "usb" << true << 1;
        QTest::newRow("usb con el puerto prestado y lista")
            << "usb" << QStringList{"guardada", "soltar", "usb", "lista"} << "usb" << 3 << 2 << true
            << false << "usb" << true << 1;
        QTest::newRow("prueba después de soltar")
            << "usb" << QStringList{"guardada", "soltar", "prueba"} << "prueba" << 2 << 2 << false
            << false << "prueba" << true << 1;
        QTest::newRow("preparada sobre prueba") << "" << QStringList{"guardada", "lista"} << "usb"
                                                << 2 << 1 << true << false << "usb" << true << 0;
    }
    void pasos()
    {
        QFETCH(QString, guardada);
        QFETCH(QStringList, pasos);
        QFETCH(QString, placa);
        QFETCH(int, cambios);
        QFETCH(int, elecciones);
        QFETCH(bool, conUsb);
        QFETCH(bool, prestado);
        QFETCH(QString, recordada);
        QFETCH(bool, iniciales);
        QFETCH(int, cerrados);
        if (!guardada.isEmpty())
            ajustes().setValue("sensores/con", guardada);
        Puente puente;
        Conmutador *conmutador = Conmutador::de(&puente);
        // Las placas USB encuentran un Arduino en COM3 y lo abren.
        auto puerto = std::make_shared<GuionDePuerto>();
        conmutador->setPuertos(
            [] {
                return QList<PuertoEncontrado>{{QStringLiteral("COM3"), QString(), 0x2341, 0x43}};
            },
            fabricaDe(puerto));
        QSignalSpy cambiosDePlaca(conmutador, &Conmutador::placaCambio);
        QSignalSpy cambiosDeEleccion(conmutador, &Conmutador::eleccionCambio);
        // Lo que escucha el cambio ya lo encuentra hecho.
        QStringList vistas;
        connect(conmutador, &Conmutador::placaCambio, this, [&] {
            vistas << claseDe(puente.placa);
            QVERIFY(puente.placa->parent() == &puente);
            if (puente.placa->esSimulada())
                QCOMPARE(puente.valores, kIniciales);
        });

        for (const QString &paso : std::as_const(pasos)) {
            if (paso == QLatin1String("guardada"))
                conmutador->usarLaGuardada();
            else if (paso == QLatin1String("prueba"))
                conmutador->usarPrueba();
            else if (paso == QLatin1String("usb"))
                conmutador->usarUsb();
            else if (paso == QLatin1String("soltar"))
                conmutador->soltarPuerto();
            else if (paso == QLatin1String("lista"))
                conmutador->placaLista();
        }

        QCOMPARE(claseDe(puente.placa), placa);
        QCOMPARE(cambiosDePlaca.size(), cambios);
        QCOMPARE(vistas.size(), cambios);
        QCOMPARE(vistas.last(), placa);
        QCOMPARE(cambiosDeEleccion.size(), elecciones);
        QCOMPARE(conmutador->eleccion() == Conmutador::Con::Usb, conUsb);
        QCOMPARE(conmutador->puertoPrestado(), prestado);
        QCOMPARE(ajustes().value("sensores/con").toString(), recordada);
        QCOMPARE(ajustes().contains("sensores/con"), !recordada.isEmpty());
        using Valores = QHash<QString, QString>;
        QCOMPARE(puente.valores, iniciales ? kIniciales : Valores());
        QCOMPARE(puerto->cerrado, cerrados);
        // Una USB de turno tiene el puerto; la que se soltó, ya no.
        if (auto *usb = qobject_cast<PlacaUsb *>(puente.placa.data())) {
            QVERIFY(usb->puerto);
            QCOMPARE(puerto->abierto, QStringLiteral("COM3"));
        }
    }

    // Uno por puente, hijo suyo; al armarse, elegido lo que el puente ya tiene.
    void unoPorPuente()
    {
        Puente puente, otro;
        puente.usar(new PlacaUsb([] { return QList<PuertoEncontrado>(); },
                                 [] { return std::unique_ptr<PuertoSerie>(); }));
        Conmutador *conmutador = Conmutador::de(&puente);
        QCOMPARE(conmutador->parent(), &puente);
        QCOMPARE(conmutador->puente(), &puente);
        QCOMPARE(Conmutador::de(&puente), conmutador);
        QCOMPARE(puente.findChildren<Conmutador *>().size(), 1);
        QCOMPARE(conmutador->eleccion(), Conmutador::Con::Usb);
        QVERIFY(Conmutador::de(&otro) != conmutador);
        QCOMPARE(Conmutador::de(&otro)->eleccion(), Conmutador::Con::Prueba);
        // Nada cambia la placa hasta que se lo pide.
        QVERIFY(!otro.placa);
        QVERIFY(!ajustes().contains("sensores/con"));
    }

    // Los valores iniciales llegan al puente como si los hubiera medido una
    // placa, en su orden.
    void valoresIniciales()
    {
        PlacaSimulada simulada;
        QStringList llegados;
        connect(&simulada, &Placa::llego, this, [&](const QString &clave, const QString &valor) {
            llegados << clave + QLatin1Char(':') + valor;
        });
        Conmutador::ponerIniciales(&simulada);
        QCOMPARE(llegados,
                 QStringList({"luz:50", "distancia:100", "sonido:0", "temperatura:25", "humedad:60",
                              "temperatura_agua:22", "inclinacion:50", "boton:0"}));
    }
};

// Los ajustes, en una casa que se borra al final.
int main(int argc, char *argv[])
{
    QTemporaryDir casa;
    if (!casa.isValid())
        return 1;
    QDir().mkpath(casa.filePath(QStringLiteral("config")));
    qputenv("HOME", QFile::encodeName(casa.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa.filePath(QStringLiteral("config"))));
    QCoreApplication aplicacion(argc, argv);
    PruebaConmutador prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "prueba_conmutador.moc"
