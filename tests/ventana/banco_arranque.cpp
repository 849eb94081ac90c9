// Cuánto tarda Tolvo en arrancar: desde que se lanza el proceso hasta que la
// ventana principal se ve (su primera exposición) y hasta que el bucle de
// eventos queda quieto por primera vez, con el traductor y las explicaciones
// ya cargados; y cuánto en cerrarse, desde que termina el bucle hasta que la
// ventana ya no está. Con un juego nuevo y abriendo juegos armados de 18, 200
// y 1000 piezas (--abrir), con las fichas a la vista («avanzados») y sin ellas
// («principiantes»); cada cifra con cuántas veces la del juego nuevo. No es
// una prueba: imprime los tiempos de varias corridas.
//
//     xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/ventana/banco_arranque [corridas
//     [piezas...]]

#include "casa.h"
#include "juego_grande.h"

#include "ventana/arranque.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

// Microsegundos de un reloj que vale lo mismo en todos los procesos de la compu.
qint64 ahora()
{
    return QDeadlineTimer::current().deadlineNSecs() / 1000;
}

// Mira el arranque de adentro: anota la primera exposición de una ventana y
// la primera vez que el bucle queda quieto después, y entonces termina.
class Mirador : public QObject {
public:
    qint64 expuesta = 0;
    qint64 quieta = 0;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (!expuesta && evento->type() == QEvent::Expose) {
            auto *ventana = qobject_cast<QWindow *>(objeto);
            if (ventana && ventana->isExposed())
                expuesta = ahora();
        }
        return false;
    }

    void alQuedarQuieto()
    {
        if (!expuesta || quieta)
            return;
        quieta = ahora();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
};

int medirAdentro(int argc, char *argv[])
{
    QTemporaryDir casa;
    if (!mudarseA(casa))
        return 1;
    QApplication aplicacion(argc, argv);
    Mirador mirador;
    aplicacion.installEventFilter(&mirador);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &mirador, [&mirador] { mirador.alQuedarQuieto(); });
    tolvo::arrancar(aplicacion);
    const qint64 cerrada = ahora();
    std::printf("%lld %lld %lld\n", static_cast<long long>(mirador.expuesta),
                static_cast<long long>(mirador.quieta), static_cast<long long>(cerrada));
    return 0;
}

struct Medianas {
    double verse = 0;
    double quieta = 0;
    double cerrar = 0;
};

// Varias corridas del programa con esos argumentos; las medianas en milisegundos.
bool correr(const QStringList &argumentos, int corridas, Medianas *m)
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TOLVO_BANCO_ADENTRO"), QStringLiteral("1"));
    QList<qint64> hastaVerse;
    QList<qint64> hastaQuieto;
    QList<qint64> cerrando;
    for (int i = 0; i < corridas; ++i) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        const qint64 lanzado = ahora();
        p.start(QCoreApplication::applicationFilePath(), argumentos);
        if (!p.waitForFinished(120000)) {
            std::fprintf(stderr, "Tolvo: la corrida %d no terminó\n", i + 1);
            return false;
        }
        const QStringList t =
            QString::fromLatin1(p.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
        if (t.size() != 3 || t.at(0).toLongLong() == 0) {
            std::fprintf(stderr, "Tolvo: la corrida %d no mostró la ventana\n", i + 1);
            return false;
        }
        hastaVerse << (t.at(0).toLongLong() - lanzado);
        hastaQuieto << (t.at(1).toLongLong() - lanzado);
        cerrando << (t.at(2).toLongLong() - t.at(1).toLongLong());
    }
    m->verse = mediana(hastaVerse) / 1000.0;
    m->quieta = mediana(hastaQuieto) / 1000.0;
    m->cerrar = mediana(cerrando) / 1000.0;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("TOLVO_BANCO_ADENTRO"))
        return medirAdentro(argc, argv);

    QCoreApplication aplicacion(argc, argv);
    const int corridas = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QList<int> tamanos = tamanosPedidos(argc, argv, 2);
    QTemporaryDir juegos;
    QStringList carpetas;
    for (int piezas : tamanos) {
        carpetas << juegos.filePath(QString::number(piezas));
        if (guardarJuegoGrande(piezas, carpetas.last()).isEmpty()) {
            std::fprintf(stderr, "Tolvo: no se pudo armar el juego de %d piezas\n", piezas);
            return 1;
        }
    }
    for (const char *nivel : {"avanzados", "principiantes"}) {
        // El nivel viene de la línea de órdenes, así no se pregunta nada.
        const QStringList base = {QStringLiteral("--nivel"), QString::fromLatin1(nivel)};
        QList<int> columnas = {0};
        QList<Medianas> medidas(1);
        if (!correr(base, corridas, &medidas[0]))
            return 1;
        for (int i = 0; i < tamanos.size(); ++i) {
            Medianas m;
            if (!correr(base + QStringList{QStringLiteral("--abrir"), carpetas.at(i)}, corridas,
                        &m))
                return 1;
            columnas << tamanos.at(i);
            medidas << m;
        }
        auto fila = [&](const char *que, double Medianas::*campo) {
            QList<double> v;
            for (const Medianas &m : std::as_const(medidas))
                v << m.*campo;
            imprimirFila(que, columnas, v, "ms");
        };
        std::printf("«%s», mediana de %d corridas; 0 piezas es el juego nuevo:\n", nivel, corridas);
        fila("arranque hasta verse", &Medianas::verse);
        fila("arranque hasta quieta", &Medianas::quieta);
        fila("cierre", &Medianas::cerrar);
    }
    return 0;
}
