// El puerto serie de Linux sobre pseudoterminales de socat, y la placa USB
// con un aparato que no contesta, que manda basura o que desaparece.

#include "pseudoterminales.h"
#include "tests/comun/salida_de_errores.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <limits>
#include <thread>

using namespace tolvo;

namespace {

// Todo lo que llega al puerto hasta tener `cuantos` bytes o pasar el plazo.
QByteArray juntar(PuertoSerie &puerto, int cuantos, int *mayorLectura = nullptr)
{
    QByteArray junto;
    QDeadlineTimer plazo(20000);
    bool sirve = true;
    while (junto.size() < cuantos && sirve && !plazo.hasExpired()) {
        const QByteArray parte = puerto.leer(sirve);
        if (mayorLectura)
            *mayorLectura = std::max(*mayorLectura, int(parte.size()));
        junto += parte;
        if (parte.isEmpty())
            QTest::qWait(10);
    }
    return junto;
}

// Una fuente que escribe sin parar, desde otro hilo, hasta `tope` bytes, una
// tanda vacía, o que el par se cierre.
class Fuente {
public:
    Fuente(const QString &ruta, QByteArray primero, qint64 tope,
           std::function<QByteArray(long)> tanda)
        : hilo([this, ruta, primero, tope, tanda] {
              const int fd = otraPunta(ruta, O_WRONLY);
              QByteArray datos = primero;
              for (long i = 0; fd >= 0 && escrito < tope && !datos.isEmpty();
                   ++i, datos = tanda(i)) {
                  if (::write(fd, datos.constData(), size_t(datos.size())) != datos.size())
                      break;
                  escrito += datos.size();
              }
              if (fd >= 0)
                  ::close(fd);
              termino = true;
          })
    {}
    ~Fuente() { hilo.join(); }

    std::atomic<qint64> escrito{0};
    std::atomic<bool> termino{false};

private:
    std::thread hilo;
};

} // namespace

class PruebaPuertoDeVerdad : public QObject {
    Q_OBJECT
private slots:
    void abrirLoQueNoHay()
    {
        auto puerto = puertoDeVerdad();
        QVERIFY(!puerto->abrir(QStringLiteral("/dev/no-hay-tal-puerto"), kBaudiosPlaca));
        QVERIFY(!puerto->abierto());
        // Con lo que dice el sistema.
        QString porque;
        QVERIFY(!puerto->abrir(QStringLiteral("/dev/no-hay-tal-puerto"), kBaudiosPlaca, &porque));
        QVERIFY2(porque.contains(QLatin1String("No such file or directory")), qPrintable(porque));
        QVERIFY(!puerto->abierto());
        bool sirve = true;
        QVERIFY(puerto->leer(sirve).isEmpty());
        QVERIFY(!sirve);
        QVERIFY(!puerto->escribir("x"));
    }

    void idaYVuelta()
    {
        ParDeSocat par;
        auto uno = puertoDeVerdad(), otro = puertoDeVerdad();
        QVERIFY(uno->abrir(par.uno, kBaudiosPlaca));
        QVERIFY(otro->abrir(par.otro, kBaudiosPlaca));
        // Un puerto que ya tiene otro no se abre.
        auto tercero = puertoDeVerdad();
        QString porque;
        QVERIFY(!tercero->abrir(par.uno, kBaudiosPlaca, &porque));
        QVERIFY(!porque.isEmpty());
        QVERIFY(!tercero->abierto());
        bool sirve = false;
        QVERIFY(uno->leer(sirve).isEmpty());
        QVERIFY(sirve);
        QVERIFY(uno->escribir("hola:tolvo\n"));
        QCOMPARE(juntar(*otro, 11), QByteArray("hola:tolvo\n"));
        // Muchos bytes llegan enteros, de a no más de 8192 por lectura.
        QByteArray mucho(10000, '\0');
        for (char &c : mucho)
            c = char(QRandomGenerator::global()->bounded(256));
        for (int i = 0; i < mucho.size(); i += 1000)
            QVERIFY(otro->escribir(mucho.mid(i, 1000)));
        int mayor = 0;
        QCOMPARE(juntar(*uno, mucho.size(), &mayor), mucho);
        QVERIFY(mayor <= kMaximoLectura);
        // Abrir otro puerto con el mismo objeto cierra el primero.
        otro->cerrar();
        QVERIFY(!otro->abierto());
        QVERIFY(uno->abrir(par.otro, kBaudiosPlaca));
        QVERIFY(uno->abierto());
        QVERIFY(otro->abrir(par.uno, kBaudiosPlaca)); // se pudo: el primero quedó cerrado
        QVERIFY(otro->escribir("x"));
        QCOMPARE(juntar(*uno, 1), QByteArray("x"));
    }

    void desaparece()
    {
        ParDeSocat par;
        auto puerto = puertoDeVerdad();
        QVERIFY(puerto->abrir(par.uno, kBaudiosPlaca));
        par.terminar();
        bool sirve = true;
        QTRY_VERIFY_WITH_TIMEOUT((puerto->leer(sirve), !sirve), 20000);
        QVERIFY(puerto->abierto()); // el objeto sigue abierto hasta cerrar
    }

    // Una fuente más rápida que las lecturas no llena la memoria: el puerto
    // guarda hasta un tope y lo demás espera en el sistema, así la fuente no
    // puede terminar de escribir mientras nadie lee.
    void lecturaAcotada()
    {
        ParDeSocat par;
        auto puerto = puertoDeVerdad();
        QVERIFY(puerto->abrir(par.uno, kBaudiosPlaca));
        constexpr qint64 kMucho = 16 * 1024 * 1024;
        {
            const QByteArray tanda(64 * 1024, 'x');
            Fuente fuente(par.otro, tanda, kMucho, [tanda](long) { return tanda; });
            // Con el lazo de eventos andando, hasta que la fuente no avanza más.
            qint64 antes = -1;
            QDeadlineTimer plazo(30000);
            while (fuente.escrito != antes && !fuente.termino && !plazo.hasExpired()) {
                antes = fuente.escrito;
                QTest::qWait(300);
            }
            QVERIFY(!fuente.termino);
            QVERIFY2(fuente.escrito < kMucho / 4, qPrintable(QString::number(fuente.escrito)));
            par.terminar(); // destraba a la fuente
        }
        bool sirve = true;
        QVERIFY(puerto->leer(sirve).size() <= kMaximoLectura);
    }

    // Una placa que manda más rápido de lo que se lee: los valores que llegan
    // siguen al día (siempre más nuevos, hasta el último) y de a líneas
    // enteras, sin que nada se quede atrás.
    void fuenteRapida()
    {
        ParDeSocat par;
        auto placa = placaEn(par.uno);
        placa->setTiempos(100000, 100000, 100000);
        QList<long> valores;
        QStringList claves;
        qsizetype mayorRecibido = 0;
        connect(placa.get(), &Placa::llego, this, [&](const QString &clave, const QString &valor) {
            claves << clave;
            valores << valor.toLong();
            mayorRecibido = std::max(mayorRecibido, placa->recibido.size());
        });
        placa->conectar();
        QVERIFY(placa->puerto);
        constexpr long kLineas = 200000;
        bool conectada = false;
        const QByteArray avisos = salidaDeErrores([&] {
            Fuente fuente(par.otro, "soy:Eco\n", std::numeric_limits<qint64>::max(), [](long i) {
                QByteArray tanda;
                for (long j = (i - 1) * 100; j < i * 100 && j < kLineas; ++j)
                    tanda += "luz:" + QByteArray::number(j) + '\n';
                return tanda;
            });
            QTRY_VERIFY_WITH_TIMEOUT(!valores.isEmpty() && valores.last() == kLineas - 1, 60000);
            conectada = placa->estado == Placa::Estado::Conectada;
            par.terminar();
        });
        QVERIFY(conectada);
        QCOMPARE(claves.count(QStringLiteral("luz")), claves.size());
        for (qsizetype i = 1; i < valores.size(); ++i)
            QVERIFY(valores.at(i) > valores.at(i - 1));
        // Lo que no se alcanzó a leer a tiempo se tiró, y se avisó.
        QVERIFY(valores.size() < kLineas);
        QVERIFY(avisos.contains("manda más de lo que se alcanza a leer"));
        QVERIFY(mayorRecibido <= kMaximoLectura);
    }

    // Una placa que dejó de leer: las órdenes no se amontonan en la salida,
    // de cada clave queda la última, y cuando la placa vuelve a leer le llega
    // el estado que el juego pidió al final.
    void placaQueNoLee()
    {
        ParDeSocat par;
        const int otra = otraPunta(par.otro, O_RDWR | O_NONBLOCK);
        QVERIFY(otra >= 0);
        auto placa = placaEn(par.uno);
        placa->setTiempos(100000, 100000, 100000);
        placa->conectar();
        QCOMPARE(::write(otra, "soy:Eco\n", 8), 8);
        QTRY_VERIFY_WITH_TIMEOUT(placa->identificada, 20000);
        QString mover;
        int mandadas = 0;
        const auto mandar = [&] {
            mover = QStringLiteral("adelante,%1").arg(mandadas++);
            placa->mandar(QStringLiteral("mover"), mover);
        };
        QByteArray leido;
        const QByteArray avisos = salidaDeErrores([&] {
            // Hasta que la salida se llena y las órdenes empiezan a esperar.
            while (placa->ordenesRetenidas().vacia() && mandadas < 200000) {
                mandar();
                if (mandadas % 100 == 0)
                    QCoreApplication::processEvents();
            }
            QVERIFY(!placa->ordenesRetenidas().vacia());
            for (int i = 0; i < 1000; ++i) {
                mandar();
                placa->mandar(QStringLiteral("led"), QString::number(i % 2));
                QCoreApplication::processEvents();
            }
            QVERIFY(placa->puerto->porSalir() <= 1024);
            // La placa vuelve a leer.
            const QByteArray final = "mover:" + mover.toUtf8() + "\nled:1\n";
            QTRY_VERIFY_WITH_TIMEOUT((leido += loQueHay(otra)).endsWith(final), 20000);
        });
        ::close(otra);
        // Cada vez que hubo lugar salió una línea por clave: muchas menos
        // que las mandadas.
        QVERIFY(leido.count("mover:") < mandadas);
        QVERIFY(leido.count("led:") < 1000);
        QVERIFY(avisos.contains("la placa en " + par.uno.toUtf8() + " no lee lo que se le manda"));
        QVERIFY(avisos.contains("volvió a leer"));
    }

    // Un aparato que no contesta el saludo se deja y se anota como fallado.
    void noContesta()
    {
        ParDeSocat par;
        auto otro = puertoDeVerdad();
        QVERIFY(otro->abrir(par.otro, kBaudiosPlaca));
        auto placa = placaEn(par.uno);
        placa->setTiempos(100, 800, 100000);
        placa->conectar();
        QCOMPARE(placa->textoEstado, QStringLiteral("Probando la Arduino en %1…").arg(par.uno));
        QCOMPARE(juntar(*otro, 11), QByteArray("hola:tolvo\n"));
        QTRY_VERIFY_WITH_TIMEOUT(placa->fallos.contains(par.uno), 20000);
        QCOMPARE(placa->textoEstado, QStringLiteral("Buscando una placa enchufada por USB…"));
        QVERIFY(!placa->puerto);
    }

    // Basura, una línea eterna y líneas rotas no impiden reconocer a la placa;
    // cuando el aparato desaparece, la placa lo dice y sigue buscando.
    void basuraYDesenchufe()
    {
        ParDeSocat par;
        auto otro = puertoDeVerdad();
        QVERIFY(otro->abrir(par.otro, kBaudiosPlaca));
        auto placa = placaEn(par.uno);
        placa->setTiempos(100, 20000, 100000);
        QStringList textos;
        connect(placa.get(), &Placa::cambioEstado, this, [&] { textos << placa->textoEstado; });
        QStringList llegados;
        connect(placa.get(), &Placa::llego, this, [&](const QString &clave, const QString &valor) {
            llegados << clave + '=' + valor;
        });
        placa->conectar();
        QCOMPARE(juntar(*otro, 11), QByteArray("hola:tolvo\n"));
        static const char basura[] = "\x00\xff\xfe basura\r\n:sin clave\nLuz:1\n";
        QVERIFY(otro->escribir(QByteArray(basura, sizeof(basura) - 1)));
        for (int i = 0; i < 6; ++i)
            QVERIFY(otro->escribir(QByteArray(1000, 'z')));
        QVERIFY(otro->escribir("\nsoy:Eco\nluz:\xff"
                               "5\n"));
        QTRY_VERIFY_WITH_TIMEOUT(
            textos.contains(QStringLiteral("Conectada: «Eco» en %1").arg(par.uno)), 20000);
        QTRY_COMPARE(llegados, QStringList({QStringLiteral("luz=\uFFFD5")}));
        par.terminar();
        QTRY_VERIFY_WITH_TIMEOUT(
            textos.contains(QStringLiteral("Se desenchufó la placa: la sigo buscando…")), 20000);
    }
};

QTEST_GUILESS_MAIN(PruebaPuertoDeVerdad)
#include "prueba_puerto_de_verdad.moc"
