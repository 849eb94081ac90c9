// Cuánto tarda abrir juegos con listas muy largas: muchas escenas, muchos
// archivos traídos, una pieza con muchos disfraces (y elegida, así la forma
// de «Cómo es» los muestra). Cada juego se lee solo (leerObra) y después se
// abre en la ventana. No es una prueba: imprime los tiempos.
//
//     build/tests/ventana/banco_juegos_grandes [cuántos...]

#include "casa.h"
#include "juego_grande.h"

#include "app/archivo.h"
#include "app/obra.h"
#include "ventana/ventana.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// El juego se escribe como JSON a mano: así también vale para tamaños que
// el lector rechaza.
QJsonObject juego(const QString &lista, int cuantos)
{
    QJsonObject json = tolvo::Obra::nueva().aJson();
    if (lista == QLatin1String("escenas")) {
        QJsonArray escenas;
        for (int i = 1; i <= cuantos; ++i)
            escenas.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("escena_%1").arg(i)},
                                       {QStringLiteral("nombre"), QStringLiteral("E %1").arg(i)}});
        json.insert(QStringLiteral("escenas"), escenas);
    } else if (lista == QLatin1String("recursos")) {
        QJsonArray recursos;
        for (int i = 1; i <= cuantos; ++i)
            recursos.append(
                QJsonObject{{QStringLiteral("nombre"), QStringLiteral("foto %1").arg(i)},
                            {QStringLiteral("tipo"), QStringLiteral("imagen")},
                            {QStringLiteral("archivo"), QStringLiteral("foto_%1.png").arg(i)}});
        json.insert(QStringLiteral("recursos"), recursos);
    } else {
        QJsonArray piezas = json.value(QStringLiteral("piezas")).toArray();
        QJsonObject primera = piezas.at(0).toObject();
        QJsonArray disfraces;
        for (int i = 1; i <= cuantos; ++i)
            disfraces.append(QStringLiteral("foto %1").arg(i));
        primera.insert(QStringLiteral("disfraces"), disfraces);
        // Con una imagen puesta la forma muestra la fila de cada disfraz.
        primera.insert(QStringLiteral("imagen"), QStringLiteral("foto 1"));
        piezas[0] = primera;
        json.insert(QStringLiteral("piezas"), piezas);
    }
    return json;
}

void medir(tolvo::Ventana &v, const QString &lista, int cuantos)
{
    QTemporaryDir carpeta;
    QFile archivo(carpeta.filePath(QStringLiteral("obra.json")));
    if (!archivo.open(QIODevice::WriteOnly))
        return;
    archivo.write(QJsonDocument(juego(lista, cuantos)).toJson());
    archivo.close();
    tolvo::Obra leida;
    tolvo::Lectura lectura = tolvo::Lectura::Bien;
    const double leer =
        milisegundos([&] { lectura = tolvo::leerObra(archivo.fileName(), &leida); });
    bool abrio = false;
    const double abrir = milisegundos([&] {
        abrio = v.abrirCarpeta(carpeta.path());
        if (abrio && lista == QLatin1String("disfraces"))
            v.elegir(QStringLiteral("pieza_1"));
        QCoreApplication::processEvents();
    });
    std::printf("%-10s %7d: leerObra %9.1f ms (%s), abrir en la ventana %9.1f ms (%s)\n",
                qPrintable(lista), cuantos, leer,
                lectura == tolvo::Lectura::Bien ? "bien" : "rechazado", abrir,
                abrio ? "abierto" : "rechazado");
    std::fflush(stdout);
    v.nuevo();
}

} // namespace

int main(int argc, char *argv[])
{
    QTemporaryDir casa;
    if (!mudarseA(casa))
        return 1;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacion(argc, argv);
    QList<int> tamanos;
    for (int i = 1; i < argc; ++i)
        tamanos << qMax(1, QString::fromLocal8Bit(argv[i]).toInt());
    if (tamanos.isEmpty())
        tamanos = {1000, 5000, 20000};
    tolvo::Ventana v{QString()};
    v.setNivelDeUso(QStringLiteral("grado:4"), true);
    v.show();
    for (const QString &lista :
         {QStringLiteral("escenas"), QStringLiteral("recursos"), QStringLiteral("disfraces")}) {
        for (int cuantos : std::as_const(tamanos))
            medir(v, lista, cuantos);
    }
    return 0;
}
