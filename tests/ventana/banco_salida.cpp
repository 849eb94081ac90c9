// Cuánto frena a la ventana un juego que escribe sin parar: lo que escribe le
// llega a la ventana como se lo da el motor (Motor::salida, un trozo por cada
// vez que el bucle lee del caño, con lo que el juego escribió desde la vuelta
// anterior y a lo sumo lo que entra en el caño). Dos juegos de mentira: uno
// que escribe 20 000 líneas de golpe y uno que escribe 200 000 a 20 000 por
// segundo. Mide la mayor espera del bucle de eventos (un reloj de 5 ms que
// anota cuánto tardó en volver a sonar) y, en el segundo, cuánto procesador
// usa la ventana. Con juegos armados de 18, 200 y 1000 piezas, cada cifra con
// cuántas veces la del más chico. No es una prueba: imprime las cifras.
//
//     xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/ventana/banco_salida [piezas...]

#include "casa.h"
#include "juego_grande.h"

#include "godot/motor.h"
#include "ventana/ventana.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// Lo que entra en el caño entre el juego y el motor en Linux.
constexpr int kCanio = 65536;

double procesadorEnMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(uso.ru_utime) + ms(uso.ru_stime);
}

struct Medida {
    double esperaMayor = 0; // ms, la mayor vuelta del bucle que vio el reloj de 5 ms
    double procesador = 0;  // por ciento de un núcleo
    double duracion = 0;    // ms
};

// El juego escribe `lineas` líneas, `porSegundo` por segundo (0: todas de
// golpe); la ventana las recibe en trozos hasta la última.
Medida escribir(tolvo::Ventana &v, int lineas, int porSegundo)
{
    QString todo;
    QList<int> finDeLinea; // dónde termina cada línea en `todo`
    for (int i = 0; i < lineas; ++i) {
        todo += QStringLiteral("Puntos: %1\n").arg(i);
        finDeLinea << int(todo.size());
    }
    auto *motor = v.findChild<tolvo::Motor *>();
    Medida m;
    if (!motor)
        return m;

    QEventLoop bucle;
    QElapsedTimer reloj;
    int entregado = 0; // caracteres ya entregados
    QTimer lector;
    lector.setTimerType(Qt::PreciseTimer);
    lector.setInterval(porSegundo > 0 ? 1 : 0);
    QObject::connect(&lector, &QTimer::timeout, &bucle, [&] {
        // Lo que el juego ya escribió, sin pasar lo que entra en el caño.
        const qint64 escritas =
            porSegundo > 0
                ? std::min<qint64>(lineas, reloj.nsecsElapsed() * porSegundo / 1000000000)
                : lineas;
        const int hasta = escritas > 0 ? finDeLinea.at(int(escritas) - 1) : 0;
        const int trozo = std::min(hasta - entregado, kCanio);
        if (trozo > 0) {
            emit motor->salida(todo.mid(entregado, trozo));
            entregado += trozo;
        }
        if (entregado >= todo.size())
            bucle.quit();
    });
    QElapsedTimer vuelta;
    QTimer sonda;
    sonda.setTimerType(Qt::PreciseTimer);
    sonda.setInterval(5);
    QObject::connect(&sonda, &QTimer::timeout, &bucle, [&] {
        m.esperaMayor = std::max(m.esperaMayor, vuelta.nsecsElapsed() / 1e6);
        vuelta.restart();
    });

    const double antes = procesadorEnMs();
    reloj.start();
    vuelta.start();
    sonda.start();
    lector.start();
    bucle.exec();
    // Lo que quedó por pintar también es parte.
    QTest::qWait(20);
    m.esperaMayor = std::max(m.esperaMayor, vuelta.nsecsElapsed() / 1e6 - 20);
    m.duracion = reloj.nsecsElapsed() / 1e6;
    m.procesador = 100.0 * (procesadorEnMs() - antes) / m.duracion;
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir casa;
    if (!mudarseA(casa))
        return 1;
    QApplication aplicacion(argc, argv);
    letraDeLaVentana(aplicacion);

    const QList<int> tamanos = tamanosPedidos(argc, argv);
    QList<double> rafaga;
    QList<double> seguido;
    QList<double> procesador;
    for (int piezas : tamanos) {
        QTemporaryDir carpeta;
        if (guardarJuegoGrande(piezas, carpeta.path()).isEmpty())
            return 1;
        tolvo::Ventana v{QString()};
        v.setNivelDeUso(QStringLiteral("grado:4"), true);
        v.show();
        if (!QTest::qWaitForWindowExposed(&v))
            return 1;
        v.abrirCarpeta(carpeta.path());
        hastaQuieta();
        const Medida a = escribir(v, 20000, 0);
        hastaQuieta();
        const Medida b = escribir(v, 200000, 20000);
        std::printf("%5d piezas: 20 000 de golpe: espera mayor %.1f ms (en %.0f ms); "
                    "200 000 a 20 000 por segundo: espera mayor %.1f ms, %.0f %% de un núcleo "
                    "(en %.0f ms)\n",
                    piezas, a.esperaMayor, a.duracion, b.esperaMayor, b.procesador, b.duracion);
        std::fflush(stdout);
        rafaga << a.esperaMayor;
        seguido << b.esperaMayor;
        procesador << b.procesador;
    }
    std::printf("\n");
    imprimirFila("20 000 líneas de golpe: espera mayor", tamanos, rafaga, "ms");
    imprimirFila("200 000 líneas, 20 000/s: espera mayor", tamanos, seguido, "ms");
    imprimirFila("200 000 líneas, 20 000/s: procesador", tamanos, procesador, "%");
    return 0;
}
