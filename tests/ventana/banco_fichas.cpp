// Cuánto tarda la ventana en rearmar las fichas de las piezas de un juego
// grande, con las fichas a la vista (desde cuarto grado) y escondidas (hasta
// tercero), y cuánto el refresco entero que hace después de cada cambio. No
// es una prueba: imprime los tiempos.
//
//     xvfb-run -a build/tests/ventana/banco_fichas [piezas...]

#include "app/archivo.h"
#include "app/obra.h"
#include "ventana/ventana.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Un juego de tantas piezas, de todos los modelos, guardado en la carpeta.
bool guardarJuego(int piezas, const QString &carpeta)
{
    const QStringList modelos{QStringLiteral("personaje"), QStringLiteral("enemigo"),
                              QStringLiteral("moneda"),    QStringLiteral("plataforma"),
                              QStringLiteral("pared"),     QStringLiteral("cartel")};
    tolvo::Obra obra;
    obra.nombre = QStringLiteral("Grande");
    for (int i = 0; i < piezas; ++i)
        obra.agregar(modelos.at(i % modelos.size()), QPointF(40 + i % 880, 40 + i % 460));
    return tolvo::guardarObra(obra, QDir(carpeta).filePath(QStringLiteral("obra.json")));
}

template <typename F> double milisegundos(F &&hacer)
{
    QElapsedTimer reloj;
    reloj.start();
    hacer();
    return reloj.nsecsElapsed() / 1e6;
}

void medir(int piezas, int grado)
{
    QTemporaryDir carpeta;
    if (!guardarJuego(piezas, carpeta.path()))
        return;
    tolvo::Ventana v{QString()};
    v.setNivelDeUso(QStringLiteral("grado:%1").arg(grado), true);
    v.show();
    if (!QTest::qWaitForWindowExposed(&v))
        return;
    const double abrir = milisegundos([&] { v.abrirCarpeta(carpeta.path()); });
    QCoreApplication::processEvents();
    const double fichas = milisegundos([&] { v.refrescarFichas(); });
    // Lo que tarda en volver a pintarse: la barra mide cada ficha al pintarla.
    const double pintar = milisegundos([] { QCoreApplication::processEvents(); });
    const double refrescar = milisegundos([&] { v.refrescar(true); });
    QCoreApplication::processEvents();
    std::printf("%5d piezas, %d° grado (fichas %s): abrir %.1f ms, refrescarFichas %.1f ms "
                "(y pintar %.1f ms), refrescar(true) %.1f ms\n",
                piezas, grado, grado > 3 ? "a la vista" : "escondidas", abrir, fichas, pintar,
                refrescar);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir casa;
    const QByteArray raiz = QFile::encodeName(casa.path());
    qputenv("HOME", raiz);
    qputenv("XDG_CONFIG_HOME", raiz + "/config");
    QApplication aplicacion(argc, argv);
    QList<int> tamanos;
    for (int i = 1; i < argc; ++i)
        tamanos << qMax(1, QString::fromLocal8Bit(argv[i]).toInt());
    if (tamanos.isEmpty())
        tamanos = {250, 500, 1000, 2500};
    for (int piezas : std::as_const(tamanos)) {
        medir(piezas, 4);
        medir(piezas, 3);
    }
    return 0;
}
