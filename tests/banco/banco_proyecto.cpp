// Cuánto tarda Tolvo en su parte de «Ensayar»: describir el juego y escribir
// la carpeta del proyecto, para juegos de 1, 10, 50 y 200 piezas. No es una
// prueba: imprime los tiempos.
//
//     build/tests/banco_proyecto [repeticiones]

#include "app/biblioteca.h"
#include "app/generador.h"
#include "app/obra.h"
#include "godot/escritor.h"
#include "godot/traductor.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace tolvo;

namespace {

Obra juegoDe(int piezas)
{
    Obra obra = Obra::nueva();
    obra.piezas.clear();
    const QList<Modelo> &modelos = biblioteca();
    for (int i = 0; i < piezas; ++i)
        obra.agregar(modelos.at(i % modelos.size()).id, QPointF(20 + (i * 37) % 920, 100));
    return obra;
}

double mediana(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vueltas = argc > 1 ? qMax(1, atoi(argv[1])) : 15;

    QElapsedTimer reloj;
    reloj.start();
    Traductor traductor;
    if (!traductor.cargarIncluida()) {
        std::fprintf(stderr, "Tolvo: no se pudo cargar la tabla incluida\n");
        return 1;
    }
    std::printf("cargar la tabla del traductor: %.1f ms (una vez por programa)\n",
                reloj.nsecsElapsed() / 1e6);
    std::printf("mediana de %d vueltas, en ms\n", vueltas);
    std::printf("%8s %12s %12s %12s\n", "piezas", "generar", "escribir", "total");

    QTemporaryDir dir;
    for (int piezas : {1, 10, 50, 200}) {
        const Obra obra = juegoDe(piezas);
        QList<double> generar;
        QList<double> escribir;
        QList<double> total;
        for (int v = 0; v < vueltas; ++v) {
            const QString carpeta = dir.filePath(QStringLiteral("p%1_%2").arg(piezas).arg(v));
            reloj.restart();
            const Proyecto p = generarProyecto(obra, QString());
            const double g = reloj.nsecsElapsed() / 1e6;
            reloj.restart();
            if (!escribirProyecto(p, carpeta, &traductor)) {
                std::fprintf(stderr, "Tolvo: no se pudo escribir %s\n", qUtf8Printable(carpeta));
                return 1;
            }
            const double e = reloj.nsecsElapsed() / 1e6;
            generar << g;
            escribir << e;
            total << g + e;
            QDir(carpeta).removeRecursively();
        }
        std::printf("%8d %12.1f %12.1f %12.1f\n", piezas, mediana(generar), mediana(escribir),
                    mediana(total));
    }
    return 0;
}
