// Cuánto tarda el clic en «Ensayar» de la ventana hasta que el motor quedó
// arrancado, con juegos de 18, 200 y 1000 piezas y el motor de mentira
// (tests/suplente): el primer ensayo del programa y los siguientes con el
// juego sin cambios, y cuántos archivos de la carpeta del ensayo escribió de
// nuevo el segundo. Entre un ensayo y otro se deja en la carpeta lo que deja
// el motor de verdad (".godot"). No es una prueba: imprime los tiempos y
// cuántas veces el caso chico.
//
//     xvfb-run -a build/tests/banco/banco_ensayo [ensayos [piezas...]]

#include "app/archivo.h"
#include "app/obra.h"
#include "godot/motor.h"
#include "tests/banco/escritos_de_nuevo.h"
#include "tests/ventana/casa.h"
#include "tests/ventana/juego_grande.h"
#include "ventana/ventana.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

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

// Lo que el motor deja en la carpeta del proyecto cuando corre.
void dejarLoDelMotor(const QString &carpeta)
{
    QDir().mkpath(carpeta + QStringLiteral("/.godot/editor"));
    for (const char *nombre : {"/.godot/uid_cache.bin", "/.godot/global_script_class_cache.cfg",
                               "/.godot/editor/filesystem_cache10"}) {
        QFile f(carpeta + QLatin1String(nombre));
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray(2048, 'g'));
    }
}

struct Fila {
    int piezas = 0;
    double primero = 0;
    double siguientes = 0;
    int nuevos = 0;
};

bool medir(const QString &motor, int piezas, int ensayos, Fila *fila)
{
    QTemporaryDir juego;
    if (!guardarJuego(piezas, juego.path()))
        return false;
    tolvo::Ventana v(motor);
    v.show();
    if (!QTest::qWaitForWindowExposed(&v) || !v.abrirCarpeta(juego.path()))
        return false;
    auto *boton = v.findChild<QAbstractButton *>(QStringLiteral("ensayar"));
    auto *elMotor = v.findChild<tolvo::Motor *>();
    if (!boton || !elMotor)
        return false;
    QCoreApplication::processEvents();
    const QString carpeta = QDir::tempPath() + QStringLiteral("/tolvo/ensayo");
    QList<double> tiempos;
    Huellas primeras;
    int nuevos = -1;
    for (int e = 0; e < ensayos; ++e) {
        QSignalSpy empezo(elMotor, &tolvo::Motor::empezo);
        QElapsedTimer reloj;
        reloj.start();
        QTest::mouseClick(boton, Qt::LeftButton);
        tiempos << reloj.nsecsElapsed() / 1e6;
        if (!empezo.wait(10000)) {
            std::fprintf(stderr, "Tolvo: el motor de mentira no arrancó\n");
            return false;
        }
        if (e == 0)
            primeras = horasDe(carpeta);
        else if (e == 1)
            nuevos = distintos(primeras, horasDe(carpeta));
        dejarLoDelMotor(carpeta);
        v.parar();
        QCoreApplication::processEvents();
    }
    *fila = {piezas, tiempos.first(), mediana(tiempos.mid(1)), nuevos};
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Una casa de mentira: la carpeta temporal, los ajustes y Documentos no
    // son los de nadie.
    QTemporaryDir casa;
    if (!mudarseA(casa))
        return 1;
    qputenv("TOLVO_SUPLENTE_GUION", "queda\n");
    QApplication app(argc, argv);

#ifdef TOLVO_SUPLENTE
    const QString motor = QStringLiteral(TOLVO_SUPLENTE);
#else
    const QString motor = qEnvironmentVariable("TOLVO_SUPLENTE");
#endif
    const int ensayos = argc > 1 ? qMax(2, atoi(argv[1])) : 7;
    const QList<int> tamanos = tamanosPedidos(argc, argv, 2);

    std::printf("clic en «Ensayar» hasta el motor arrancado, en ms; %d ensayos por juego "
                "(entre paréntesis, veces el caso de %d piezas)\n",
                ensayos, tamanos.first());
    std::printf("%6s %16s %20s %28s\n", "piezas", "primer ensayo", "siguientes (mediana)",
                "archivos nuevos en el 2º");
    QList<Fila> filas;
    for (int piezas : std::as_const(tamanos)) {
        Fila f;
        if (!medir(motor, piezas, ensayos, &f))
            return 1;
        filas << f;
        const Fila &c = filas.first();
        std::printf("%6d %8.1f (×%4.1f) %12.1f (×%4.1f) %28d\n", f.piezas, f.primero,
                    f.primero / c.primero, f.siguientes, f.siguientes / c.siguientes, f.nuevos);
        std::fflush(stdout);
    }
    return 0;
}
