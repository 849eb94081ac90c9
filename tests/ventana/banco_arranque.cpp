// Cuánto tarda Tolvo en arrancar: desde que se lanza el proceso hasta que la
// ventana principal se ve (su primera exposición) y hasta que el bucle de
// eventos queda quieto por primera vez, con el traductor y las explicaciones
// ya cargados. No es una prueba: imprime los tiempos de varias corridas.
//
//     xvfb-run -a build/tests/ventana/banco_arranque [corridas]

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

#include <algorithm>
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
    const QByteArray raiz = QFile::encodeName(casa.path());
    qputenv("HOME", raiz);
    qputenv("XDG_CONFIG_HOME", raiz + "/config");
    QApplication aplicacion(argc, argv);
    Mirador mirador;
    aplicacion.installEventFilter(&mirador);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &mirador, [&mirador] { mirador.alQuedarQuieto(); });
    tolvo::arrancar(aplicacion);
    std::printf("%lld %lld\n", static_cast<long long>(mirador.expuesta),
                static_cast<long long>(mirador.quieta));
    return 0;
}

qint64 mediana(QList<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("TOLVO_BANCO_ADENTRO"))
        return medirAdentro(argc, argv);

    QCoreApplication aplicacion(argc, argv);
    const int corridas = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 7;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("TOLVO_BANCO_ADENTRO"), QStringLiteral("1"));
    QList<qint64> hastaVerse;
    QList<qint64> hastaQuieto;
    for (int i = 0; i < corridas; ++i) {
        QProcess p;
        p.setProcessEnvironment(entorno);
        const qint64 lanzado = ahora();
        // El nivel viene de la línea de órdenes, así no se pregunta nada.
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--nivel"), QStringLiteral("principiantes")});
        if (!p.waitForFinished(60000)) {
            std::fprintf(stderr, "Tolvo: la corrida %d no terminó\n", i + 1);
            return 1;
        }
        const QStringList t =
            QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '));
        if (t.size() != 2 || t.at(0).toLongLong() == 0) {
            std::fprintf(stderr, "Tolvo: la corrida %d no mostró la ventana\n", i + 1);
            return 1;
        }
        hastaVerse << (t.at(0).toLongLong() - lanzado);
        hastaQuieto << (t.at(1).toLongLong() - lanzado);
        std::printf("corrida %d: se ve a los %.1f ms, quieta a los %.1f ms\n", i + 1,
                    hastaVerse.last() / 1000.0, hastaQuieto.last() / 1000.0);
    }
    std::printf("mediana de %d: se ve a los %.1f ms, quieta a los %.1f ms\n", corridas,
                mediana(hastaVerse) / 1000.0, mediana(hastaQuieto) / 1000.0);
    return 0;
}
