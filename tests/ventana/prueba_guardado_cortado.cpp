// Un guardado que se corta en cualquier momento (se corta la luz, se cuelga la
// compu) nunca deja un obra.json a medias: un proceso hijo guarda un juego
// grande una y otra vez desde la ventana y se lo mata con SIGKILL en momentos
// sorteados; después el archivo es siempre un juego entero, el de antes o el
// nuevo. La semilla y los momentos quedan en la salida para repetir un caso.

#include "ventana/ventana.h"

#include "app/archivo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

using namespace tolvo;

namespace {

// Dos juegos grandes que se distinguen por cuántas piezas tienen: uno de
// muchas piezas y otro de pocas con mucho código, que pasa más tiempo
// escribiendo el archivo que armándolo.
constexpr int kPiezasDeUno = 2500;
constexpr int kPiezasDelOtro = 4;

// Copias de una pieza con sus bloques, sin pasar por Obra::agregar, que
// busca un nombre libre entre todas las anteriores cada vez.
Obra juegoGrande(const QString &modelo, int piezas)
{
    Obra obra = Obra::nueva();
    const Pieza molde = *obra.agregar(modelo, QPointF(100, 100));
    while (obra.piezas.size() < piezas) {
        Pieza copia = molde;
        copia.id = QStringLiteral("pieza_%1").arg(obra.siguiente++);
        copia.nombre = copia.id;
        copia.posicion.setX(obra.piezas.size() % 960);
        obra.piezas << copia;
    }
    return obra;
}

Obra juegoDeMuchoCodigo()
{
    Obra obra = Obra::nueva();
    obra.piezas[0].codigo = QString(16 * 1024 * 1024, QLatin1Char('a'));
    return obra;
}

} // namespace

class PruebaGuardadoCortado : public QObject {
    Q_OBJECT

public:
    // El hijo: guarda sin parar en la carpeta, cambiando cada vez entre los
    // dos juegos; avisa cada guardado por la salida. La carpeta se toma con el
    // primer guardado, sin abrir el juego, que llenaría los paneles con miles
    // de piezas; después guarda la ventana, como con Control+S.
    static int guardarSinParar(const QString &carpeta)
    {
        Ventana ventana{QString()};
        const Obra juegos[] = {juegoGrande("personaje", kPiezasDeUno), juegoDeMuchoCodigo()};
        for (int vez = 0;; ++vez) {
            ventana.taller().obra() = juegos[vez % 2];
            const bool guardado =
                vez == 0 ? ventana.taller().guardarEn(carpeta, nullptr) : ventana.guardar();
            if (!guardado)
                return 3;
            std::printf("guardado %d\n", vez);
            std::fflush(stdout);
        }
    }

private slots:
    void siempreUnJuegoEntero()
    {
        QTemporaryDir carpeta;
        const QString archivo = carpeta.filePath("obra.json");
        QVERIFY(guardarObra(juegoDeMuchoCodigo(), archivo));

        const quint32 semilla = qEnvironmentVariableIsSet("TOLVO_SEMILLA")
                                    ? quint32(qEnvironmentVariableIntValue("TOLVO_SEMILLA"))
                                    : QRandomGenerator::global()->generate();
        qInfo("semilla %u (TOLVO_SEMILLA=%u repite los mismos cortes)", semilla, semilla);
        QRandomGenerator azar(semilla);

        for (int corte = 0; corte < 10; ++corte) {
            QProcess hijo;
            hijo.start(QCoreApplication::applicationFilePath(),
                       {"--guardar-sin-parar", carpeta.path()});
            QVERIFY(hijo.waitForStarted());
            // Se espera a que guarde una vez, así el corte cae en plena
            // tanda de guardados.
            QTRY_VERIFY_WITH_TIMEOUT(hijo.canReadLine() || hijo.state() != QProcess::Running,
                                     60000);
            QCOMPARE(hijo.state(), QProcess::Running);
            // Cada guardado tarda unos 400 ms: el corte cae en el primero o en el segundo.
            const int espera = int(azar.bounded(800));
            QElapsedTimer reloj;
            reloj.start();
            while (reloj.elapsed() < espera && hijo.state() == QProcess::Running)
                hijo.waitForReadyRead(int(espera - reloj.elapsed()));
            QCOMPARE(hijo.state(), QProcess::Running);
            ::kill(pid_t(hijo.processId()), SIGKILL);
            QVERIFY(hijo.waitForFinished(10000));
            const QByteArray salida = hijo.readAllStandardOutput();
            qInfo("corte %d: a los %d ms del primer guardado, después de %lld guardados", corte,
                  espera, qlonglong(salida.count('\n')));

            Obra leida;
            QCOMPARE(leerObra(archivo, &leida), Lectura::Bien);
            QVERIFY2(leida.piezas.size() == kPiezasDeUno || leida.piezas.size() == kPiezasDelOtro,
                     qPrintable(QString::number(leida.piezas.size())));
        }
        // Lo que quedó de un guardado cortado se limpia al leer.
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"obra.json"});
    }
};

int main(int argc, char **argv)
{
    QApplication aplicacion(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--guardar-sin-parar") == 0)
        return PruebaGuardadoCortado::guardarSinParar(QString::fromLocal8Bit(argv[2]));
    PruebaGuardadoCortado prueba;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prueba, argc, argv);
}

#include "prueba_guardado_cortado.moc"
