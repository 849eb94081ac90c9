#include "tests/comun/salida_de_errores.h"

#include "conexion/placausb.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tolvo;

namespace {

// Lo que pasa por un puerto de mentira; la prueba lo sigue mirando aunque la
// placa ya haya soltado el puerto.
struct Linea {
    bool abre = true;
    bool sirve = true;
    bool abierto = false;
    int aperturas = 0;
    bool toma = true;    // las escrituras salen enteras
    qint64 porSalir = 0; // lo que el puerto dice tener sin salir
    QByteArray entrante; // lo que "manda la placa"
    QByteArray saliente; // lo que escribió la computadora
    QString falla = QStringLiteral("Device or resource busy"); // lo que dice si no abre
};

class PuertoFalso : public PuertoSerie {
public:
    explicit PuertoFalso(QHash<QString, std::shared_ptr<Linea>> *todas) : lineas(todas) {}
    ~PuertoFalso() override { cerrar(); }
    bool abrir(const QString &nombre, int baudios, QString *porque) override
    {
        cerrar();
        linea = lineas->value(nombre);
        if (!linea || !linea->abre || baudios != kBaudiosPlaca) {
            if (porque)
                *porque = linea ? linea->falla : QStringLiteral("No such file or directory");
            return false;
        }
        linea->abierto = true;
        ++linea->aperturas;
        return true;
    }
    void cerrar() override
    {
        if (linea)
            linea->abierto = false;
        linea.reset();
    }
    bool abierto() const override { return linea != nullptr; }
    QByteArray leer(bool &sirve) override
    {
        sirve = linea && linea->sirve;
        if (!sirve)
            return {};
        const QByteArray parte =
            linea->entrante.first(std::min<qsizetype>(linea->entrante.size(), kMaximoLectura));
        linea->entrante.remove(0, parte.size());
        return parte;
    }
    bool escribir(const QByteArray &datos) override
    {
        if (!linea || !linea->toma)
            return false;
        linea->saliente += datos;
        return true;
    }
    qint64 porSalir() const override { return linea ? linea->porSalir : 0; }

    QHash<QString, std::shared_ptr<Linea>> *lineas;
    std::shared_ptr<Linea> linea;
};

} // namespace

class PruebaPlacaUsb : public QObject {
    Q_OBJECT

    qint64 ahora = 5000000;
    QList<PuertoEncontrado> enchufados;
    QHash<QString, std::shared_ptr<Linea>> lineas;

    std::shared_ptr<Linea> enchufar(const QString &nombre, quint16 vid = 0x2341)
    {
        enchufados.append({nombre, QString(), vid, 0x0043});
        auto linea = std::make_shared<Linea>();
        lineas.insert(nombre, linea);
        return linea;
    }

    // Una placa con los puertos de la prueba, su hora y tiempos cortos.
    std::unique_ptr<PlacaUsb> nueva(int esperaMs = 400)
    {
        auto placa = std::make_unique<PlacaUsb>(
            [this] { return enchufados; },
            [this] { return std::make_unique<PuertoFalso>(&lineas); }, [this] { return ahora; });
        placa->setTiempos(40, esperaMs, 40);
        placa->vigia->setInterval(300);
        return placa;
    }

    static bool conectadaA(const PlacaUsb &placa, const QString &texto)
    {
        return placa.estado == Placa::Estado::Conectada && placa.textoEstado == texto;
    }

private slots:
    void init()
    {
        enchufados.clear();
        lineas.clear();
    }

    void sinPlacas()
    {
        enchufar(QStringLiteral("COM1"), 0);
        auto placa = nueva();
        QCOMPARE(placa->textoEstado, QStringLiteral("Sin conectar"));
        placa->conectar();
        QCOMPARE(placa->estado, Placa::Estado::Buscando);
        QCOMPARE(placa->textoEstado,
                 QStringLiteral("Enchufá la placa por USB: todavía no hay ninguna."));
        QCOMPARE(lineas.value(QStringLiteral("COM1"))->aperturas, 0);
    }

    // El primero no abre: la misma búsqueda abre el segundo; el primero se
    // deja tranquilo hasta que pasan 10000 ms desde su falla.
    void elQueNoAbreDescansa()
    {
        auto ocupado = enchufar(QStringLiteral("COM3"));
        ocupado->abre = false;
        auto libre = enchufar(QStringLiteral("COM4"));
        auto placa = nueva(100000);
        placa->conectar();
        QVERIFY(libre->abierto);
        QCOMPARE(placa->textoEstado, QStringLiteral("Probando la Arduino en COM4…"));
        ocupado->abre = true;
        placa->soltar(QString());
        // La siguiente búsqueda salta el que falló y vuelve a abrir el otro.
        QTRY_COMPARE(libre->aperturas, 2);
        QCOMPARE(ocupado->aperturas, 0);
        libre->abre = false;
        placa->soltar(QString());
        ahora += 9999;
        QTest::qWait(150);
        QCOMPARE(ocupado->aperturas, 0);
        ahora += 1;
        QTRY_COMPARE(ocupado->aperturas, 1);
    }

    // Por qué falla un puerto se le cuenta a quien desarrolla con lo que dijo
    // el sistema, una vez por cada razón nueva: un puerto que sigue ocupado
    // no llena la salida de errores cada diez segundos. Cuando en ese puerto
    // contesta una placa, la cuenta empieza de nuevo.
    void porQueFallaUnPuerto()
    {
        auto linea = enchufar(QStringLiteral("COM3"));
        linea->abre = false;
        auto placa = nueva(300);
        const auto probar = [&] {
            return QString::fromUtf8(salidaDeErrores([&] {
                       ahora += 10000;
                       placa->buscar();
                   }))
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        };
        const QString ocupado =
            QStringLiteral("Tolvo: el puerto COM3 no abre: Device or resource busy");
        QCOMPARE(QString::fromUtf8(salidaDeErrores([&] { placa->conectar(); })).trimmed(), ocupado);
        // El texto para el chico es el de siempre.
        QCOMPARE(placa->textoEstado, QStringLiteral("Buscando una placa enchufada por USB…"));
        QCOMPARE(probar(), QStringList());
        linea->falla = QStringLiteral("Permission denied");
        QCOMPARE(probar(), QStringList{"Tolvo: el puerto COM3 no abre: Permission denied"});
        // Abre, pero nadie contesta el saludo: también una vez.
        linea->abre = true;
        const QString mudo = QStringLiteral("Tolvo: en el puerto COM3 nadie contestó el saludo");
        QCOMPARE(QString::fromUtf8(salidaDeErrores([&] {
                     ahora += 10000;
                     placa->buscar();
                     QTRY_COMPARE(linea->aperturas, 1);
                     QTRY_VERIFY(!linea->abierto);
                 })).trimmed(),
                 mudo);
        QCOMPARE(QString::fromUtf8(salidaDeErrores([&] {
                     ahora += 10000;
                     placa->buscar();
                     QTRY_COMPARE(linea->aperturas, 2);
                     QTRY_VERIFY(!linea->abierto);
                 })),
                 QString());
        // Una placa que contesta: la próxima falla se vuelve a contar.
        ahora += 10000;
        placa->buscar();
        QVERIFY(linea->abierto);
        linea->entrante = "soy:Uno\n";
        QTRY_COMPARE(placa->estado, Placa::Estado::Conectada);
        placa->soltar(QString());
        linea->abre = false;
        linea->falla = QStringLiteral("Device or resource busy");
        QCOMPARE(probar(), QStringList{ocupado});
    }

    // El saludo sale una vez; "soy" la conecta y corta la espera; lo que llega
    // antes del "soy" no cuenta.
    void saludoYNombre()
    {
        auto linea = enchufar(QStringLiteral("COM3"));
        auto placa = nueva(600);
        QSignalSpy medidas(placa.get(), &Placa::llego);
        placa->conectar();
        QTRY_COMPARE(linea->saliente, QByteArray("hola:tolvo\n"));
        linea->entrante = "luz:50\ntiene:luz\n";
        QTRY_VERIFY(linea->entrante.isEmpty());
        QVERIFY(placa->tiene.isEmpty());
        QCOMPARE(medidas.size(), 0);
        placa->mandar(QStringLiteral("led"), QStringLiteral("1"));
        linea->entrante = "soy:Uno\ntiene:luz,led\nluz:50\n";
        QTRY_VERIFY(conectadaA(*placa, QStringLiteral("Conectada: «Uno» en COM3")));
        QCOMPARE(placa->tiene, QStringList({QStringLiteral("luz"), QStringLiteral("led")}));
        QCOMPARE(medidas.size(), 1);
        QVERIFY(!placa->espera->isActive());
        placa->mandar(QStringLiteral("led"), QStringLiteral("1"));
        placa->mandar(QStringLiteral("latido"), QStringLiteral("1"));
        QCOMPARE(linea->saliente, QByteArray("hola:tolvo\nled:1\nlatido:1\n"));
        placa->desconectar();
        QCOMPARE(linea->saliente, QByteArray("hola:tolvo\nled:1\nlatido:1\nparar:1\n"));
        QVERIFY(!linea->abierto);
        QCOMPARE(placa->estado, Placa::Estado::SinConectar);
        QCOMPARE(placa->textoEstado, QStringLiteral("Sin conectar"));
        QVERIFY(!placa->buscador->isActive());
    }

    // Un segundo "soy" pasa por los dos textos.
    void segundoSoy()
    {
        auto linea = enchufar(QStringLiteral("COM3"));
        auto placa = nueva();
        placa->conectar();
        linea->entrante = "soy:Uno\n";
        QTRY_COMPARE(placa->estado, Placa::Estado::Conectada);
        QStringList textos;
        connect(placa.get(), &Placa::cambioEstado, this, [&] { textos << placa->textoEstado; });
        linea->entrante = "soy:Nano\n";
        QTRY_COMPARE(textos.size(), 2);
        QCOMPARE(textos, QStringList({QStringLiteral("Conectado a «Nano»"),
                                      QStringLiteral("Conectada: «Nano» en COM3")}));
    }

    // Sin "soy" a tiempo: se cierra, se anota la falla y se prueba el
    // siguiente enseguida; con uno solo, nada se abre por 10000 ms.
    void sinRespuesta()
    {
        auto mudo = enchufar(QStringLiteral("COM3"));
        auto otro = enchufar(QStringLiteral("COM4"));
        auto placa = nueva(200);
        placa->conectar();
        QVERIFY(mudo->abierto);
        QTRY_VERIFY(otro->abierto);
        QVERIFY(!mudo->abierto);
        QVERIFY(placa->fallos.contains(QStringLiteral("COM3")));
        QCOMPARE(placa->textoEstado, QStringLiteral("Probando la Arduino en COM4…"));
        QTRY_VERIFY(!otro->abierto);
        QCOMPARE(placa->textoEstado, QStringLiteral("Buscando una placa enchufada por USB…"));
        QTest::qWait(300);
        QCOMPARE(mudo->aperturas, 1);
        QCOMPARE(otro->aperturas, 1);
        QCOMPARE(placa->textoEstado, QStringLiteral("Buscando una placa enchufada por USB…"));
        // desconectar mientras prueba no escribe nada.
        ahora += 10000;
        QTRY_VERIFY(mudo->abierto);
        placa->desconectar();
        QCOMPARE(mudo->saliente, QByteArray("hola:tolvo\n"));
        QVERIFY(!mudo->abierto);
    }

    // Conectada y callada: el vigía la suelta y la búsqueda siguiente abre el
    // mismo puerto, que no quedó anotado como fallado.
    void vigia()
    {
        auto linea = enchufar(QStringLiteral("COM3"));
        auto placa = nueva();
        placa->vigia->setInterval(1500);
        placa->conectar();
        linea->entrante = "soy:Uno\n";
        QTRY_COMPARE(placa->estado, Placa::Estado::Conectada);
        // Cualquier línea, también un latido, la mantiene.
        for (int i = 0; i < 4; ++i) {
            QTest::qWait(100);
            linea->entrante = "latido:1\n";
        }
        QCOMPARE(placa->estado, Placa::Estado::Conectada);
        QStringList textos;
        connect(placa.get(), &Placa::cambioEstado, this, [&] { textos << placa->textoEstado; });
        QTRY_COMPARE(linea->aperturas, 2);
        QCOMPARE(textos.value(0), QStringLiteral("La placa no responde: la sigo buscando…"));
        QVERIFY(placa->fallos.isEmpty());
    }

    // Una placa que no lee lo que se le manda: las órdenes esperan sin
    // escribirse, de cada clave queda la última (en el lugar de la primera),
    // y salen cuando la placa vuelve a leer. Lo mismo después de una
    // escritura que no salió, que además deja descansar la salida un segundo.
    void ordenesQueEsperan_data()
    {
        QTest::addColumn<bool>("escrituraFallida");
        QTest::newRow("la salida se llenó") << false;
        QTest::newRow("una escritura no salió") << true;
    }
    void ordenesQueEsperan()
    {
        QFETCH(bool, escrituraFallida);
        auto linea = enchufar(QStringLiteral("COM3"));
        auto placa = nueva(100000);
        placa->conectar();
        linea->entrante = "soy:Uno\n";
        QTRY_COMPARE(placa->estado, Placa::Estado::Conectada);
        linea->saliente.clear();
        if (escrituraFallida)
            linea->toma = false;
        else
            linea->porSalir = 257;
        const QByteArray avisos = salidaDeErrores([&] {
            placa->mandar(QStringLiteral("led"), QStringLiteral("1"));
            placa->mandar(QStringLiteral("mover"), QStringLiteral("adelante,50"));
            placa->mandar(QStringLiteral("led"), QStringLiteral("0"));
            placa->mandar(QStringLiteral("pitar"), QStringLiteral("1"));
            placa->mandar(QStringLiteral("mover"), QStringLiteral("atras,20"));
            placa->leer();
            QVERIFY(linea->saliente.isEmpty());
            linea->toma = true;
            linea->porSalir = 256;
            if (escrituraFallida) {
                ahora += 999;
                placa->leer();
                QVERIFY(linea->saliente.isEmpty());
                ahora += 1;
            }
            placa->leer();
        });
        QCOMPARE(linea->saliente, QByteArray("led:0\nmover:atras,20\npitar:1\n"));
        QCOMPARE(avisos.count("Tolvo: "), 2);
        QVERIFY(avisos.contains("la placa en COM3 no lee lo que se le manda"));
        QVERIFY(avisos.contains("volvió a leer; se tiraron 2 órdenes viejas"));
        // Con la salida libre otra vez, cada orden sale en el momento.
        placa->mandar(QStringLiteral("led"), QStringLiteral("1"));
        QVERIFY(linea->saliente.endsWith("pitar:1\nled:1\n"));
    }

    // Las claves que esperan tienen tope; al soltar el puerto, lo que
    // esperaba no sale por la conexión siguiente.
    void ordenesQueEsperanConTope()
    {
        auto linea = enchufar(QStringLiteral("COM3"));
        auto placa = nueva(100000);
        placa->conectar();
        linea->entrante = "soy:Uno\n";
        QTRY_COMPARE(placa->estado, Placa::Estado::Conectada);
        linea->porSalir = 100000;
        linea->saliente.clear();
        salidaDeErrores([&] {
            // La primera ya espera: la salida está trabada.
            placa->mandar(QStringLiteral("led"), QStringLiteral("1"));
            QCOMPARE(placa->ordenesRetenidas().cuantas(), 1);
            for (int i = 0; i < 100; ++i)
                placa->mandar(QStringLiteral("clave_%1").arg(i), QStringLiteral("1"));
        });
        QCOMPARE(placa->ordenesRetenidas().cuantas(), OrdenesRetenidas::kClaves);
        QVERIFY(!linea->saliente.contains("led") && !linea->saliente.contains("clave_"));
        placa->soltar(QString());
        QVERIFY(placa->ordenesRetenidas().vacia());
        linea->porSalir = 0;
        linea->saliente.clear();
        QTRY_COMPARE(linea->aperturas, 2);
        linea->entrante = "soy:Uno\n";
        QTRY_COMPARE(placa->estado, Placa::Estado::Conectada);
        placa->leer();
        QVERIFY(!linea->saliente.contains("led"));
    }

    // Una placa que manda más de lo que se alcanza a leer: de una vuelta se
    // atiende lo último que llegó, de a líneas enteras, sin quedarse con lo
    // viejo; lo que la placa dice de sí misma no se tira.
    void loQueLlegaDeMas()
    {
        auto linea = enchufar(QStringLiteral("COM3"));
        auto placa = nueva(100000);
        placa->conectar();
        placa->lector->stop(); // las vueltas del lector, a mano
        QStringList claves;
        QList<int> valores;
        connect(placa.get(), &Placa::llego, this, [&](const QString &clave, const QString &valor) {
            claves << clave;
            valores << valor.toInt();
        });
        // Líneas de largos distintos, así los cortes caen en la mitad de una.
        QByteArray llegado = "soy:Uno\ntiene:luz,led\n";
        const int cuantas = 30000;
        for (int i = 0; i < cuantas; ++i)
            llegado += (i % 3 == 0 ? "luz: " : "luz:") + QByteArray::number(i) + '\n';
        linea->entrante = llegado;
        const QByteArray avisos = salidaDeErrores([&] {
            while (!linea->entrante.isEmpty())
                placa->leer();
        });
        QCOMPARE(placa->estado, Placa::Estado::Conectada);
        QCOMPARE(placa->textoEstado, QStringLiteral("Conectada: «Uno» en COM3"));
        QCOMPARE(placa->tiene, QStringList({QStringLiteral("luz"), QStringLiteral("led")}));
        QVERIFY(!valores.isEmpty());
        QCOMPARE(valores.last(), cuantas - 1);
        QVERIFY2(valores.size() < cuantas / 4, qPrintable(QString::number(valores.size())));
        QVERIFY(valores.first() > 0);
        for (qsizetype i = 1; i < valores.size(); ++i)
            QVERIFY(valores.at(i) > valores.at(i - 1));
        QCOMPARE(claves.count(QStringLiteral("luz")), claves.size());
        QVERIFY(placa->recibido.size() <= kMaximoLectura);
        QCOMPARE(avisos.count("Tolvo: "), 1);
        QVERIFY(avisos.contains("la placa en COM3 manda más de lo que se alcanza a leer"));
    }

    void desenchufada_data()
    {
        QTest::addColumn<bool>("identificada");
        QTest::addColumn<QString>("texto");
        QTest::newRow("después del soy") << true << "Se desenchufó la placa: la sigo buscando…";
        QTest::newRow("antes del soy") << false << "Buscando una placa enchufada por USB…";
    }
    void desenchufada()
    {
        QFETCH(bool, identificada);
        QFETCH(QString, texto);
        auto linea = enchufar(QStringLiteral("COM3"));
        auto placa = nueva(100000);
        placa->conectar();
        if (identificada) {
            linea->entrante = "soy:Uno\n";
            QTRY_COMPARE(placa->estado, Placa::Estado::Conectada);
        }
        // Al soltarlo el puerto no queda anotado como fallado: la búsqueda
        // siguiente lo vuelve a abrir.
        QStringList textos;
        connect(placa.get(), &Placa::cambioEstado, this, [&] {
            textos << placa->textoEstado;
            linea->sirve = true;
        });
        linea->sirve = false;
        QTRY_COMPARE(linea->aperturas, 2);
        QCOMPARE(textos.value(0), texto);
        QVERIFY(placa->fallos.isEmpty());
    }
};

QTEST_GUILESS_MAIN(PruebaPlacaUsb)
#include "prueba_placausb.moc"
