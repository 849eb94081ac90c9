// El puerto serie de Linux sobre pseudoterminales de socat, y la placa USB
// con un aparato que no contesta, que manda basura o que desaparece.

#include "pseudoterminales.h"

#include <QRandomGenerator>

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

} // namespace

class PruebaPuertoDeVerdad : public QObject {
    Q_OBJECT
private slots:
    void abrirLoQueNoHay()
    {
        auto puerto = puertoDeVerdad();
        QVERIFY(!puerto->abrir(QStringLiteral("/dev/no-hay-tal-puerto"), kBaudiosPlaca));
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
        QVERIFY(!tercero->abrir(par.uno, kBaudiosPlaca));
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
