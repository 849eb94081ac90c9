#include "placas_de_prueba.h"
#include "tests/comun/salida_de_errores.h"

#include "conexion/puente.h"

#include <QDeadlineTimer>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

using namespace tolvo;

class PruebaPuente : public QObject {
    Q_OBJECT

    qint64 ahora = 1000000;

    // La hora de la prueba, para el puente.
    Puente::Reloj hora()
    {
        return [this] { return ahora; };
    }
    // Un barrido rápido que lee la hora de la prueba.
    static void armar(Puente &puente, PlacaAnotadora *placa)
    {
        puente.barrido->setInterval(10);
        puente.usar(placa);
    }

    // Un juego que saluda y recibe su "listo".
    static void anotar(Juego &juego)
    {
        juego.decir("hola:juego\n");
        QCOMPARE(juego.recibir(), QByteArray("listo:1\n"));
    }

private slots:
    void argumentos()
    {
        Puente puente;
        QVERIFY(puente.puerto() != 0);
        QCOMPARE(puente.argumentosDelJuego(),
                 QStringList({QStringLiteral("--tolvo=%1").arg(puente.puerto())}));
    }

    // El primer "hola" recibe "listo" y los valores en un datagrama; el
    // segundo del mismo puerto, nada.
    void saludoDeUnJuegoNuevo()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        placa->medir(QStringLiteral("luz"), QStringLiteral("50"));
        placa->medir(QStringLiteral("distancia"), QStringLiteral("20"));
        Juego juego(puente);
        juego.decir("hola:juego\n");
        const QByteArray saludo = juego.recibir();
        QVERIFY(saludo.startsWith("listo:1\n"));
        QCOMPARE(saludo.size(), QByteArray("listo:1\nluz:50\ndistancia:20\n").size());
        QVERIFY(saludo.contains("\nluz:50\n"));
        QVERIFY(saludo.contains("\ndistancia:20\n"));
        QCOMPARE(puente.juegos.size(), 1);
        juego.decir("hola:juego\n");
        // El próximo datagrama es el cambio, no otro saludo.
        QTRY_COMPARE(puente.juegos.size(), 1);
        placa->medir(QStringLiteral("luz"), QStringLiteral("51"));
        QCOMPARE(juego.recibir(), QByteArray("luz:51\n"));
        QCOMPARE(puente.juegos.size(), 1);
    }

    // Un cambio va en un datagrama a cada juego; un valor repetido no va.
    void cambiosATodos()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        QSignalSpy cambios(&puente, &Puente::valorCambio);
        Juego uno(puente), otro(puente);
        uno.decir("hola:juego\n");
        QCOMPARE(uno.recibir(), QByteArray("listo:1\n"));
        otro.decir("hola:juego");
        QCOMPARE(otro.recibir(), QByteArray("listo:1\n"));
        placa->medir(QStringLiteral("luz"), QStringLiteral("50"));
        placa->medir(QStringLiteral("luz"), QStringLiteral("50"));
        placa->medir(QStringLiteral("luz"), QStringLiteral("51"));
        // Un valor vacío de una clave nueva cuenta como el que ya tenía.
        placa->medir(QStringLiteral("sonido"), QString());
        for (Juego *juego : {&uno, &otro}) {
            QCOMPARE(juego->recibir(), QByteArray("luz:50\n"));
            QCOMPARE(juego->recibir(), QByteArray("luz:51\n"));
        }
        QCOMPARE(cambios.size(), 2);
        QVERIFY(!puente.valores.contains(QStringLiteral("sonido")));
    }

    // Un datagrama sin salto final se lee entero; uno de tres líneas da tres
    // órdenes; un juego que nunca saludó también manda. Un juego no puede
    // reconfigurar la placa ni hacerse pasar por ella: esas claves no se pasan
    // ni se avisan.
    void ordenesALaPlaca_data()
    {
        QTest::addColumn<QByteArray>("datagrama");
        QTest::addColumn<QStringList>("pasan");
        QTest::newRow("sin salto final") << QByteArray("led:1") << QStringList{"led:1"};
        QTest::newRow("tres líneas") << QByteArray("mover:adelante,50\npitar:1\nparar:1\n")
                                     << QStringList{"mover:adelante,50", "pitar:1", "parar:1"};
        QTest::newRow("las de la computadora")
            << QByteArray("configurar:luz@A0\nsoy:falsa\ntiene:luz\nconfigurado:1\nled:1\n")
            << QStringList{"led:1"};
    }
    void ordenesALaPlaca()
    {
        QFETCH(QByteArray, datagrama);
        QFETCH(QStringList, pasan);
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        QStringList avisadas;
        connect(&puente, &Puente::orden, this, [&](const QString &clave, const QString &valor) {
            avisadas << clave + QLatin1Char(':') + valor;
        });
        Juego juego(puente);
        juego.decir(datagrama);
        // Todo el datagrama se lee de una vez: lo que pasa llega junto.
        QTRY_VERIFY(!avisadas.isEmpty());
        QCOMPARE(avisadas, pasan);
        QCOMPARE(placa->ordenes, pasan);
        QVERIFY(puente.juegos.isEmpty());
    }

    // Un juego que inunda el puente: cada vuelta del lazo de eventos atiende
    // una tanda acotada y deja el resto para las siguientes, sin que llegue
    // nada nuevo; lo que otro juego mandó detrás de la inundación pasa
    // también, en su orden, y ese juego queda anotado.
    void inundacionPorVueltas()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        puente.setDatagramasPorVuelta(8);
        QStringList avisadas;
        connect(&puente, &Puente::orden, this, [&](const QString &clave, const QString &valor) {
            avisadas << clave + QLatin1Char(':') + valor;
        });
        // Cuántas órdenes se habían atendido al pasar por cada vuelta.
        QList<qsizetype> porVuelta = {0};
        QTimer vuelta;
        vuelta.setInterval(0);
        connect(&vuelta, &QTimer::timeout, this, [&] { porVuelta << avisadas.size(); });
        Juego inundador(puente), tranquilo(puente);
        QStringList esperadas;
        for (int i = 0; i < 60; ++i) {
            inundador.decir("led:" + QByteArray::number(i));
            esperadas << QStringLiteral("led:%1").arg(i);
        }
        tranquilo.decir("hola:juego\npitar:1\n");
        esperadas << QStringLiteral("pitar:1");
        vuelta.start();
        QTRY_COMPARE(avisadas.size(), esperadas.size());
        QCOMPARE(avisadas, esperadas);
        QVERIFY(tranquilo.recibir().startsWith("listo:1\n"));
        QCOMPARE(puente.juegos.size(), 1);
        QCOMPARE(puente.juegos.first().puerto, tranquilo.socket.localPort());
        // Entre dos pasadas por el temporizador, a lo sumo dos tandas: la del
        // aviso del socket y la de la vuelta pedida.
        qsizetype mayor = 0;
        for (qsizetype i = 1; i < porVuelta.size(); ++i)
            mayor = std::max(mayor, porVuelta.at(i) - porVuelta.at(i - 1));
        QVERIFY2(mayor <= 2 * puente.datagramasPorVuelta(), qPrintable(QString::number(mayor)));
    }

    // Un aviso del socket de algo que otra lectura ya se llevó no deja al
    // puente sordo: lo que llega después se sigue leyendo.
    void avisoDeAlgoYaLeido()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        Juego juego(puente);
        juego.decir("led:1\n");
        QDeadlineTimer plazo(10000);
        while (!puente.socket->hasPendingDatagrams() && !plazo.hasExpired()) {
        }
        // En la misma vuelta del lazo, una lectura encolada se lleva el
        // datagrama antes de que el socket avise que llegó.
        QMetaObject::invokeMethod(
            &puente, [&puente] { puente.leerDelJuego(); }, Qt::QueuedConnection);
        QTRY_COMPARE(placa->cuantas(QStringLiteral("led:1")), 1);
        juego.decir("led:2\n");
        QTRY_COMPARE(placa->cuantas(QStringLiteral("led:2")), 1);
    }

    // La lectura que vuelve a armar el aviso del socket lee de verdad: lo que
    // trae se atiende aunque la tanda de la vuelta no tenga lugar.
    void lecturaQueReArma()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        puente.setDatagramasPorVuelta(0);
        Juego juego(puente);
        juego.decir("led:1\n");
        QDeadlineTimer plazo(10000);
        while (!puente.socket->hasPendingDatagrams() && !plazo.hasExpired()) {
        }
        puente.leerDelJuego();
        QCOMPARE(placa->ordenes, QStringList({QStringLiteral("led:1")}));
        juego.decir("led:2\n");
        QTRY_COMPARE(placa->cuantas(QStringLiteral("led:2")), 1);
    }

    // Un juego que se pasa de su cuota entre dos barridos: lo de más se tira
    // (con un aviso para quien desarrolla, una vez), lo que manda otro juego
    // pasa, y con el barrido siguiente vuelve a tener cuota.
    void cuotaPorJuego()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        puente.barrido->stop();
        puente.setDatagramasPorJuego(20);
        QStringList avisadas;
        connect(&puente, &Puente::orden, this, [&](const QString &clave, const QString &valor) {
            avisadas << clave + QLatin1Char(':') + valor;
        });
        Juego inundador(puente), tranquilo(puente);
        QStringList esperadas;
        const QByteArray avisos = salidaDeErrores([&] {
            for (int ronda = 0; ronda < 2; ++ronda) {
                for (int i = 0; i < 50; ++i) {
                    inundador.decir("led:" + QByteArray::number(ronda * 100 + i));
                    if (i < 20)
                        esperadas << QStringLiteral("led:%1").arg(ronda * 100 + i);
                }
                tranquilo.decir("pitar:" + QByteArray::number(ronda));
                esperadas << QStringLiteral("pitar:%1").arg(ronda);
                // Lo del tranquilo llega después de toda la inundación.
                QTRY_COMPARE(avisadas.size(), esperadas.size());
                QCOMPARE(avisadas, esperadas);
                QMetaObject::invokeMethod(puente.barrido, "timeout");
            }
        });
        QCOMPARE(avisos.count("manda más de 20 datagramas"), 1);
        QVERIFY(avisos.contains(QByteArray::number(inundador.socket.localPort())));
    }

    // Lo que no viene de la dirección local no se anota ni se pasa.
    void ajenoNoCuenta()
    {
        QHostAddress afuera;
        const QList<QHostAddress> propias = QNetworkInterface::allAddresses();
        for (const QHostAddress &direccion : propias) {
            if (direccion.protocol() == QAbstractSocket::IPv4Protocol && !direccion.isLoopback())
                afuera = direccion;
        }
        if (afuera.isNull())
            QSKIP("esta máquina no tiene otra dirección IPv4 que la local");
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        QSignalSpy ordenes(&puente, &Puente::orden);
        Juego ajeno(puente, afuera);
        ajeno.decir("hola:juego\nled:1\n");
        // Llega después del ajeno: cuando se pasó, el ajeno ya se leyó.
        Juego local(puente);
        local.decir("pitar:1\n");
        QTRY_COMPARE(ordenes.size(), 1);
        QCOMPARE(placa->ordenes, QStringList({QStringLiteral("pitar:1")}));
        QVERIFY(puente.juegos.isEmpty());
        QVERIFY(!ajeno.hayPendiente());
    }

    // Con un juego que deja de saludar: latidos en cada barrido hasta que se
    // lo olvida, después "parar" una sola vez y ningún latido más.
    void juegoQueSeCalla()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        Juego juego(puente);
        anotar(juego);
        QTRY_VERIFY(placa->cuantas(QStringLiteral("latido:1")) >= 2);
        ahora += 3000; // justo 3000 ms: sigue anotado
        QTRY_VERIFY(placa->cuantas(QStringLiteral("latido:1")) >= 4);
        QCOMPARE(puente.juegos.size(), 1);
        QCOMPARE(placa->cuantas(QStringLiteral("parar:1")), 0);
        ahora += 1;
        QTRY_VERIFY(puente.juegos.isEmpty());
        const int latidos = placa->cuantas(QStringLiteral("latido:1"));
        QCOMPARE(placa->ordenes.last(), QStringLiteral("parar:1"));
        QTest::qWait(100); // unos cuantos barridos más, sin juegos
        QCOMPARE(placa->cuantas(QStringLiteral("parar:1")), 1);
        QCOMPARE(placa->cuantas(QStringLiteral("latido:1")), latidos);
    }

    // Terminó el motor con el juego anotado: "parar" enseguida, latidos hasta
    // que el barrido lo olvida, y "parar" otra vez.
    void terminaElMotor()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        Juego juego(puente);
        anotar(juego);
        puente.juegoTermino();
        QCOMPARE(placa->ordenes.last(), QStringLiteral("parar:1"));
        const qsizetype antes = placa->ordenes.size();
        QTRY_VERIFY(placa->ordenes.size() > antes + 1);
        QCOMPARE(placa->ordenes.at(antes), QStringLiteral("latido:1"));
        ahora += 5000;
        QTRY_VERIFY(puente.juegos.isEmpty());
        QCOMPARE(placa->cuantas(QStringLiteral("parar:1")), 2);
    }

    // Otra placa: la anterior se desconecta y se borra después; los valores
    // y los juegos quedan. La misma placa otra vez no se borra.
    void cambioDePlaca()
    {
        Puente puente(hora());
        auto *vieja = new PlacaAnotadora;
        armar(puente, vieja);
        QCOMPARE(vieja->conexiones, 1);
        QCOMPARE(vieja->parent(), &puente);
        vieja->medir(QStringLiteral("luz"), QStringLiteral("50"));
        puente.usar(vieja);
        QCOMPARE(vieja->desconexiones, 0);
        QPointer<PlacaAnotadora> guardada(vieja);
        auto *nueva = new PlacaAnotadora;
        puente.usar(nueva);
        QVERIFY(guardada);
        QCOMPARE(vieja->desconexiones, 1);
        QCOMPARE(nueva->conexiones, 1);
        QTRY_VERIFY(!guardada);
        QCOMPARE(puente.valores.value(QStringLiteral("luz")), QStringLiteral("50"));
        puente.usar(nullptr);
        QCOMPARE(nueva->desconexiones, 1);
        QVERIFY(!puente.placa);
    }

    // Una placa que manda muchas claves no llena el puente: lo guardado tiene
    // tope y todo juego nuevo recibe su "listo" con las medidas conocidas.
    void muchasClaves()
    {
        Puente puente(hora());
        auto *placa = new PlacaAnotadora;
        armar(puente, placa);
        const QStringList medidas = clavesDeMedida();
        for (const QString &clave : medidas)
            placa->medir(clave, QStringLiteral("7"));
        for (int i = 0; i < 5000; ++i)
            placa->medir(QStringLiteral("clave_%1").arg(i), QString(60, QLatin1Char('v')));
        placa->medir(QStringLiteral("largo"), QString(70000, QLatin1Char('v')));
        QVERIFY(puente.valores.size() < 40);
        Juego juego(puente);
        juego.decir("hola:juego\n");
        const QByteArray saludo = juego.recibir();
        QVERIFY(saludo.startsWith("listo:1\n"));
        for (const QString &clave : medidas)
            QVERIFY(saludo.contains("\n" + clave.toUtf8() + ":7\n"));
        // Una medida conocida sigue pasando con el tope lleno.
        placa->medir(QStringLiteral("luz"), QStringLiteral("8"));
        QCOMPARE(juego.recibir(), QByteArray("luz:8\n"));
    }
};

QTEST_GUILESS_MAIN(PruebaPuente)
#include "prueba_puente.moc"
