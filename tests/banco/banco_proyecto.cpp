// Cuánto tarda Tolvo en su parte de «Ensayar» antes de arrancar el motor:
// describir el juego y escribir la carpeta del proyecto, para juegos de 18,
// 200 y 1000 piezas, y cuánto las copias de las imágenes traídas contra una
// copia a secas. No es una prueba: imprime los tiempos y cuántas veces el
// caso chico.
//
//     build/tests/banco_proyecto [repeticiones [piezas...]]
//
// "escribir" es el escritor sobre una carpeta nueva; "a secas", los mismos
// archivos escritos con QFile, sin revisar nada: el piso con el que se
// compara el escritor; "vaciar", borrar una carpeta así de llena.
// "preparar 1ª" es Motor::preparar sobre una carpeta nueva (el primer ensayo
// del programa) y "preparar 2ª" el mismo Motor otra vez sobre la misma
// carpeta con el juego sin cambios; "nuevos" cuenta los archivos de la
// carpeta que esa segunda vuelta dejó distintos (otro inodo u otra hora).

#include "app/biblioteca.h"
#include "app/generador.h"
#include "app/obra.h"
#include "godot/escritor.h"
#include "godot/motor.h"
#include "godot/traductor.h"
#include "tests/banco/escritos_de_nuevo.h"
#include "tests/ventana/juego_grande.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace tolvo;

namespace {

Obra juegoDe(int piezas)
{
    Obra obra = Obra::nueva();
    obra.piezas.clear();
    const QList<Modelo> &modelos = biblioteca();
    for (int i = 0; i < piezas; ++i)
        obra.agregar(modelos.at(i % modelos.size()).id,
                     QPointF(20 + (i * 37) % 920, 60 + (i * 53) % 420));
    return obra;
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

struct Fila {
    int piezas = 0;
    int archivos = 0;
    double generar = 0;
    double escribir = 0;
    double aSecas = 0;
    double vaciar = 0;
    double primera = 0;
    double segunda = 0;
    int nuevos = 0;
};

bool medir(int piezas, int vueltas, const Traductor &traductor, const QString &dir, Fila *fila)
{
    const Obra obra = juegoDe(piezas);
    QList<double> generar, escribir, aSecas, vaciar, primera, segunda;
    int nuevos = 0;
    int archivos = 0;
    for (int v = 0; v < vueltas; ++v) {
        const QString carpeta = dir + QStringLiteral("/p%1_%2").arg(piezas).arg(v);
        QElapsedTimer reloj;
        reloj.start();
        const Proyecto p = generarProyecto(obra, QString());
        generar << milisegundos(reloj);
        reloj.restart();
        bool bien = escribirProyecto(p, carpeta, &traductor);
        escribir << milisegundos(reloj);
        const auto contenido = contenidoDe(carpeta);
        archivos = int(contenido.size());
        const QString secas = carpeta + QLatin1String("_secas");
        reloj.restart();
        bien = escribirASecas(contenido, secas) && bien;
        aSecas << milisegundos(reloj);
        reloj.restart();
        bien = QDir(secas).removeRecursively() && bien;
        vaciar << milisegundos(reloj);

        // Cada ensayo describe el juego de nuevo: los textos son otros, aunque digan lo mismo.
        const QString ensayo = carpeta + QLatin1String("_ensayo");
        Motor motor(QString(), &traductor, nullptr);
        const Proyecto deUno = generarProyecto(obra, QString());
        reloj.restart();
        bien = motor.preparar(deUno, ensayo) && bien;
        primera << milisegundos(reloj);
        const auto antes = horasDe(ensayo);
        const Proyecto deOtro = generarProyecto(obra, QString());
        reloj.restart();
        bien = motor.preparar(deOtro, ensayo) && bien;
        segunda << milisegundos(reloj);
        nuevos = distintos(antes, horasDe(ensayo));
        if (!bien) {
            std::fprintf(stderr, "Tolvo: no se pudo escribir %s\n", qUtf8Printable(carpeta));
            return false;
        }
        QDir(carpeta).removeRecursively();
        QDir(ensayo).removeRecursively();
    }
    *fila = {piezas,          archivos,        mediana(generar), mediana(escribir),
             mediana(aSecas), mediana(vaciar), mediana(primera), mediana(segunda),
             nuevos};
    return true;
}

// Una cifra y cuántas veces la del caso chico.
void cifra(double ms, double chico)
{
    std::printf(" %8.1f (×%4.1f)", ms, chico > 0 ? ms / chico : 0.0);
}

void tabla(const QList<Fila> &filas)
{
    std::printf("%6s %8s %16s %16s %16s %16s %16s %16s %16s %7s\n", "piezas", "archivos", "generar",
                "escribir", "a secas", "vaciar", "preparar 1ª", "preparar 2ª", "2ª+generar",
                "nuevos");
    const Fila &c = filas.first();
    for (const Fila &f : filas) {
        std::printf("%6d %8d", f.piezas, f.archivos);
        cifra(f.generar, c.generar);
        cifra(f.escribir, c.escribir);
        cifra(f.aSecas, c.aSecas);
        cifra(f.vaciar, c.vaciar);
        cifra(f.primera, c.primera);
        cifra(f.segunda, c.segunda);
        cifra(f.segunda + f.generar, c.segunda + c.generar);
        std::printf(" %7d\n", f.nuevos);
    }
}

// Las imágenes traídas: el escritor contra leerlas y escribirlas con QFile.
bool copias(int cuantas, int vueltas, const Traductor &traductor, const QString &dir)
{
    const QString recursos = dir + QStringLiteral("/recursos");
    QDir().mkpath(recursos);
    Proyecto p;
    QByteArray datos(48 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < datos.size(); ++i)
        datos[i] = char((i * 131) & 0xff);
    for (int i = 0; i < cuantas; ++i) {
        const QString origen = recursos + QStringLiteral("/foto_%1.png").arg(i);
        QFile f(origen);
        if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size())
            return false;
        p.copias.insert(QStringLiteral("imagenes/foto_%1.png").arg(i), origen);
    }
    QList<double> escritor, aSecas;
    for (int v = 0; v < vueltas; ++v) {
        const QString carpeta = dir + QStringLiteral("/copias_%1").arg(v);
        QElapsedTimer reloj;
        reloj.start();
        if (!escribirProyecto(p, carpeta, &traductor, recursos))
            return false;
        escritor << milisegundos(reloj);
        const QString secas = carpeta + QLatin1String("_secas");
        reloj.restart();
        QDir().mkpath(secas + QStringLiteral("/imagenes"));
        for (auto it = p.copias.cbegin(); it != p.copias.cend(); ++it) {
            QFile desde(it.value());
            QFile hacia(secas + QLatin1Char('/') + it.key());
            if (!desde.open(QIODevice::ReadOnly) || !hacia.open(QIODevice::WriteOnly) ||
                hacia.write(desde.readAll()) != datos.size())
                return false;
        }
        aSecas << milisegundos(reloj);
        QDir(carpeta).removeRecursively();
        QDir(secas).removeRecursively();
    }
    std::printf("%d imágenes de 48 KB: escritor %.1f ms, a secas %.1f ms (×%.2f)\n", cuantas,
                mediana(escritor), mediana(aSecas), mediana(escritor) / mediana(aSecas));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int vueltas = argc > 1 ? qMax(1, atoi(argv[1])) : 7;
    const QList<int> tamanos = tamanosPedidos(argc, argv, 2);

    QElapsedTimer reloj;
    reloj.start();
    Traductor traductor;
    if (!traductor.cargarIncluida()) {
        std::fprintf(stderr, "Tolvo: no se pudo cargar la tabla incluida\n");
        return 1;
    }
    std::printf("cargar la tabla del traductor: %.1f ms (una vez por programa)\n",
                milisegundos(reloj));
    std::printf("mediana de %d vueltas, en ms (entre paréntesis, veces el caso de %d piezas)\n",
                vueltas, tamanos.first());

    QTemporaryDir dir;
    QList<Fila> filas;
    for (int piezas : std::as_const(tamanos)) {
        Fila fila;
        if (!medir(piezas, vueltas, traductor, dir.path(), &fila))
            return 1;
        filas << fila;
    }
    tabla(filas);
    return copias(200, vueltas, traductor, dir.path()) ? 0 : 1;
}
