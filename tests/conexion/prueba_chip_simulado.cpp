// La placa USB contra el programa de la placa de verdad, corriendo en un
// ATmega328P simulado con su línea serie en un pseudoterminal.

#include "pseudoterminales.h"

#include <QSignalSpy>
#include <QTimer>

using namespace tolvo;

namespace {
constexpr int kPlazo = 30000; // el chip simulado puede ir lento en una máquina cargada
const QString kNombre = QStringLiteral("Tolvo Uno/Nano");
} // namespace

class PruebaChipSimulado : public QObject {
    Q_OBJECT

    std::unique_ptr<ChipSimulado> chip;
    std::unique_ptr<PlacaUsb> placa;
    QHash<QString, QString> ultimos;
    QStringList llegadas;

    void conectarPlaca(const QString &nombre = kNombre)
    {
        placa = placaEn(chip->ruta);
        placa->setTiempos(300, 5000, 300);
        connect(placa.get(), &Placa::llego, this,
                [this](const QString &clave, const QString &valor) {
                    ultimos.insert(clave, valor);
                    llegadas << clave;
                });
        placa->conectar();
        QTRY_COMPARE_WITH_TIMEOUT(placa->textoEstado,
                                  QStringLiteral("Conectada: «%1» en %2").arg(nombre, chip->ruta),
                                  kPlazo);
        // "tiene" llega en la línea que sigue al "soy" que la conectó; toda
        // placa tiene al menos el led.
        QTRY_VERIFY_WITH_TIMEOUT(!placa->tiene.isEmpty(), kPlazo);
    }

    // Configura la placa y espera que arranque de nuevo diciendo lo que tiene.
    void configurar(const QString &configuracion, const QStringList &tiene)
    {
        llegadas.clear();
        placa->tiene.clear();
        placa->mandar(QStringLiteral("configurar"), configuracion);
        QTRY_COMPARE_WITH_TIMEOUT(placa->tiene, tiene, kPlazo);
        QCOMPARE(llegadas.value(0), QStringLiteral("configurado"));
        QCOMPARE(ultimos.value(QStringLiteral("configurado")), QStringLiteral("1"));
    }

private slots:
    void init()
    {
        chip = std::make_unique<ChipSimulado>();
        QVERIFY(!chip->ruta.isEmpty());
        ultimos.clear();
        llegadas.clear();
    }
    void cleanup()
    {
        placa.reset();
        chip.reset();
    }

    // Saludo, nombre y lo que tiene; la configuración nueva trae otro saludo
    // y los valores siguen a las entradas analógicas.
    void saludoConfiguracionYValores()
    {
        conectarPlaca();
        QCOMPARE(placa->tiene, QStringList({QStringLiteral("led")}));
        configurar(QStringLiteral("luz@A0,inclinacion@A3"),
                   {QStringLiteral("luz"), QStringLiteral("inclinacion"), QStringLiteral("led")});
        QVERIFY(chip->orden(QStringLiteral("analogica 0 0")));
        QTRY_COMPARE_WITH_TIMEOUT(ultimos.value(QStringLiteral("luz")), QStringLiteral("0"),
                                  kPlazo);
        QVERIFY(chip->orden(QStringLiteral("analogica 0 5000")));
        QTRY_COMPARE_WITH_TIMEOUT(ultimos.value(QStringLiteral("luz")), QStringLiteral("100"),
                                  kPlazo);
        QVERIFY(chip->orden(QStringLiteral("analogica 3 1000")));
        QTRY_COMPARE_WITH_TIMEOUT(ultimos.value(QStringLiteral("inclinacion")),
                                  QStringLiteral("19"), kPlazo);
        QCOMPARE(placa->estado, Placa::Estado::Conectada);
    }

    // Una configuración que la placa no puede usar no se contesta ni se guarda.
    void configuracionQueNoSirve_data()
    {
        QTest::addColumn<QString>("configuracion");
        QTest::newRow("analógico en pata digital") << "luz@5";
        QTest::newRow("tipo desconocido") << "radar@5";
        QTest::newRow("pata repetida") << "boton@5,agua@5";
        QTest::newRow("misma medida") << "dht11@4,lm35@A2";
        QTest::newRow("pata que no existe") << "boton@14";
        QTest::newRow("la línea serie") << "boton@1";
        QTest::newRow("ultrasonido sin eco") << "distancia@7";
        QTest::newRow("nueve")
            << "boton@2,agua@3,dht11@4,distancia@5/6,luz@A0,sonido@A1,inclinacion@A3,"
               "luz@A4,luz@A5";
    }
    void configuracionQueNoSirve()
    {
        QFETCH(QString, configuracion);
        conectarPlaca();
        placa->mandar(QStringLiteral("configurar"), configuracion);
        // Lo que contesta al saludo llega después de lo que hubiera contestado
        // a la configuración.
        placa->tiene.clear();
        placa->mandar(QStringLiteral("hola"), QStringLiteral("tolvo"));
        QTRY_COMPARE_WITH_TIMEOUT(placa->tiene, QStringList({QStringLiteral("led")}), kPlazo);
        QVERIFY(!llegadas.contains(QStringLiteral("configurado")));
    }

    // Cada sensor con su protocolo, modelado en el chip simulado.
    void sensores_data()
    {
        QTest::addColumn<QString>("configuracion");
        QTest::addColumn<QString>("enchufe");
        QTest::addColumn<QStringList>("medidas"); // clave=valor
        QTest::newRow("DHT11") << "dht11@4"
                               << "dht11 4 215 400"
                               << QStringList{"temperatura=21.5", "humedad=40.0"};
        QTest::newRow("DHT22 bajo cero")
            << "dht22@4"
            << "dht22 4 -123 456" << QStringList{"temperatura=-12.3", "humedad=45.6"};
        QTest::newRow("DS18B20") << "agua@5"
                                 << "ds18b20 5 -55" << QStringList{"temperatura_agua=-5.5"};
        QTest::newRow("HC-SR04") << "distancia@7/8"
                                 << "hcsr04 7 8 42" << QStringList{"distancia=42"};
        QTest::newRow("HC-SR04 lejos") << "distancia@7/8"
                                       << "hcsr04 7 8 300" << QStringList{"distancia=100"};
        QTest::newRow("botón apretado") << "boton@2"
                                        << "pata 2 0" << QStringList{"boton=1"};
        QTest::newRow("botón suelto") << "boton@2"
                                      << "pata 2 1" << QStringList{"boton=0"};
        QTest::newRow("micrófono") << "sonido@A1"
                                   << "sonido 1 2500 757" << QStringList{"sonido=60"};
        QTest::newRow("micrófono callado") << "sonido@A1"
                                           << "analogica 1 2500" << QStringList{"sonido=0"};
        QTest::newRow("LM35") << "lm35@A2"
                              << "analogica 2 489" << QStringList{"temperatura=48.8"};
        QTest::newRow("DHT11 en pata analógica")
            << "dht11@A4"
            << "dht11 A4 300 650" << QStringList{"temperatura=30.0", "humedad=65.0"};
    }
    void sensores()
    {
        QFETCH(QString, configuracion);
        QFETCH(QString, enchufe);
        QFETCH(QStringList, medidas);
        conectarPlaca();
        QVERIFY(chip->orden(enchufe));
        QStringList tiene;
        for (const QString &medida : std::as_const(medidas))
            tiene << medida.section(QLatin1Char('='), 0, 0);
        configurar(configuracion, tiene + QStringList{QStringLiteral("led")});
        for (const QString &medida : std::as_const(medidas)) {
            const QString clave = medida.section(QLatin1Char('='), 0, 0);
            QTRY_COMPARE_WITH_TIMEOUT(ultimos.value(clave), medida.section(QLatin1Char('='), 1),
                                      kPlazo);
        }
    }

    // Con el chip congelado el vigía suelta el puerto; cuando sigue, la placa
    // se vuelve a encontrar sola.
    void vigiaYVuelta()
    {
        conectarPlaca();
        QStringList textos;
        connect(placa.get(), &Placa::cambioEstado, this, [&] { textos << placa->textoEstado; });
        QVERIFY(chip->orden(QStringLiteral("pausa")));
        QTRY_VERIFY_WITH_TIMEOUT(
            textos.contains(QStringLiteral("La placa no responde: la sigo buscando…")), kPlazo);
        QVERIFY(chip->orden(QStringLiteral("sigue")));
        QTRY_COMPARE_WITH_TIMEOUT(placa->textoEstado,
                                  QStringLiteral("Conectada: «%1» en %2").arg(kNombre, chip->ruta),
                                  kPlazo);
    }

    // Apagada y prendida, la placa conserva su configuración en la EEPROM y
    // saluda sola.
    void configuracionGuardada()
    {
        conectarPlaca();
        const QStringList tiene = {QStringLiteral("distancia"), QStringLiteral("boton"),
                                   QStringLiteral("led")};
        configurar(QStringLiteral("distancia@7/8,boton@3"), tiene);
        placa->tiene.clear();
        QVERIFY(chip->orden(QStringLiteral("apagar")));
        QTRY_COMPARE_WITH_TIMEOUT(placa->tiene, tiene, kPlazo);
        QCOMPARE(placa->estado, Placa::Estado::Conectada);
    }

    // El programa del Mega. simavr 1.6 guarda solo ocho entradas analógicas:
    // de la A8 a la A15 no se pueden probar acá.
    void mega()
    {
        chip = std::make_unique<ChipSimulado>(QStringLiteral(TOLVO_PROGRAMA_ATMEGA2560),
                                              QStringLiteral("atmega2560"));
        QVERIFY(!chip->ruta.isEmpty());
        conectarPlaca(QStringLiteral("Tolvo Mega"));
        configurar(QStringLiteral("luz@A7,inclinacion@A1,boton@53"),
                   {QStringLiteral("luz"), QStringLiteral("inclinacion"), QStringLiteral("boton"),
                    QStringLiteral("led")});
        QVERIFY(chip->orden(QStringLiteral("analogica 7 5000")));
        QVERIFY(chip->orden(QStringLiteral("analogica 1 1000")));
        QTRY_COMPARE_WITH_TIMEOUT(ultimos.value(QStringLiteral("luz")), QStringLiteral("100"),
                                  kPlazo);
        QTRY_COMPARE_WITH_TIMEOUT(ultimos.value(QStringLiteral("inclinacion")),
                                  QStringLiteral("19"), kPlazo);
        // Suelto, el botón tiene el pull-up.
        QTRY_COMPARE_WITH_TIMEOUT(ultimos.value(QStringLiteral("boton")), QStringLiteral("0"),
                                  kPlazo);
    }

    // El led obedece a los juegos y se apaga con "parar", o solo cuando la
    // computadora se calla; "pitar", "mover" y lo que no conoce no cortan la
    // conversación.
    void ordenes()
    {
        conectarPlaca();
        const auto led = [this] { return chip->pedir(QStringLiteral("nivel 13")); };
        placa->mandar(QStringLiteral("led"), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(led(), QByteArray("ok nivel 1"), kPlazo);
        placa->mandar(QStringLiteral("parar"), QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(led(), QByteArray("ok nivel 0"), kPlazo);
        for (const char *orden : {"pitar:1", "mover:adelante,50", "nada:1", "led:1"}) {
            const QString texto = QString::fromLatin1(orden);
            placa->mandar(texto.section(QLatin1Char(':'), 0, 0),
                          texto.section(QLatin1Char(':'), 1));
        }
        placa->tiene.clear();
        placa->mandar(QStringLiteral("hola"), QStringLiteral("tolvo"));
        QTRY_COMPARE_WITH_TIMEOUT(placa->tiene, QStringList({QStringLiteral("led")}), kPlazo);
        QTRY_COMPARE_WITH_TIMEOUT(led(), QByteArray("ok nivel 1"), kPlazo);
        // Sin latidos ni nada de la computadora, a los 3 s el led se apaga.
        QTRY_COMPARE_WITH_TIMEOUT(led(), QByteArray("ok nivel 0"), kPlazo);
        QCOMPARE(placa->estado, Placa::Estado::Conectada);
    }
};

QTEST_GUILESS_MAIN(PruebaChipSimulado)
#include "prueba_chip_simulado.moc"
