// Cuánto tarda Tolvo en su parte de «Ensayar»: describir el juego y escribir
// la carpeta del proyecto, para juegos de 1, 10, 50 y 200 piezas. No es una
// prueba: imprime los tiempos.
//
//     build/tests/banco_proyecto [repeticiones]
//
// "escribir" es el escritor sobre una carpeta nueva (lo que hace un ensayo);
// "otra vez", el escritor sobre la carpeta que dejó la vuelta anterior; "a
// secas", los mismos archivos escritos con QFile, sin revisar nada: el piso
// con el que se compara el escritor.

#include "app/biblioteca.h"
#include "app/generador.h"
#include "app/obra.h"
#include "godot/escritor.h"
#include "godot/traductor.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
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

// Cada archivo de la carpeta, con su nombre relativo y su contenido.
QList<QPair<QString, QByteArray>> contenidoDe(const QString &carpeta)
{
    QList<QPair<QString, QByteArray>> archivos;
    const QDir raiz(carpeta);
    QDirIterator it(carpeta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            archivos.append({raiz.relativeFilePath(f.fileName()), f.readAll()});
    }
    return archivos;
}

bool escribirASecas(const QList<QPair<QString, QByteArray>> &archivos, const QString &carpeta)
{
    const QDir raiz(carpeta);
    for (const auto &[nombre, datos] : archivos) {
        const QString ruta = raiz.filePath(nombre);
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
            return false;
    }
    return true;
}

double milisegundos(const QElapsedTimer &reloj)
{
    return reloj.nsecsElapsed() / 1e6;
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
                milisegundos(reloj));
    std::printf("mediana de %d vueltas, en ms\n", vueltas);
    std::printf("%8s %10s %10s %10s %10s %10s\n", "piezas", "generar", "escribir", "otra vez",
                "a secas", "total");

    QTemporaryDir dir;
    for (int piezas : {1, 10, 50, 200}) {
        const Obra obra = juegoDe(piezas);
        QList<double> generar;
        QList<double> escribir;
        QList<double> otraVez;
        QList<double> aSecas;
        QList<double> total;
        const QString repetida = dir.filePath(QStringLiteral("repetida%1").arg(piezas));
        for (int v = 0; v < vueltas; ++v) {
            const QString carpeta = dir.filePath(QStringLiteral("p%1_%2").arg(piezas).arg(v));
            reloj.restart();
            const Proyecto p = generarProyecto(obra, QString());
            const double g = milisegundos(reloj);
            reloj.restart();
            const bool bien = escribirProyecto(p, carpeta, &traductor);
            const double e = milisegundos(reloj);
            reloj.restart();
            const bool deNuevo = escribirProyecto(p, repetida, &traductor);
            const double o = milisegundos(reloj);
            const auto archivos = contenidoDe(carpeta);
            const QString secas = carpeta + QLatin1String("_secas");
            reloj.restart();
            const bool aMano = escribirASecas(archivos, secas);
            const double s = milisegundos(reloj);
            if (!bien || !deNuevo || !aMano) {
                std::fprintf(stderr, "Tolvo: no se pudo escribir %s\n", qUtf8Printable(carpeta));
                return 1;
            }
            generar << g;
            escribir << e;
            otraVez << o;
            aSecas << s;
            total << g + e;
            QDir(carpeta).removeRecursively();
            QDir(secas).removeRecursively();
        }
        std::printf("%8d %10.1f %10.1f %10.1f %10.1f %10.1f\n", piezas, mediana(generar),
                    mediana(escribir), mediana(otraVez), mediana(aSecas), mediana(total));
    }
    return 0;
}
