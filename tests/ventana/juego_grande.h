#pragma once

// Para los bancos de la ventana: un juego armado de tantas piezas, de todos los
// modelos de la biblioteca y en todos los grupos, con dos imágenes traídas (un
// fondo y la de las paredes) como las de un juego de clase, guardado en una
// carpeta. Los tamaños de siempre: uno chico, uno de clase y uno enorme. Y lo
// que usan todos los bancos para medir: el reloj, la mediana, esperar a que
// la ventana quede quieta.

#include "app/archivo.h"
#include "app/biblioteca.h"
#include "app/obra.h"

#include <QAbstractEventDispatcher>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <type_traits>

// Los tamaños que miden los bancos cuando no se les pide otros.
inline const QList<int> kTamanosDeBanco = {18, 200, 1000};

// Los tamaños pedidos en la línea de órdenes (los números desde `desde`), o
// los de siempre.
inline QList<int> tamanosPedidos(int argc, char *argv[], int desde = 1)
{
    QList<int> tamanos;
    for (int i = desde; i < argc; ++i)
        tamanos << std::max(1, QString::fromLocal8Bit(argv[i]).toInt());
    return tamanos.isEmpty() ? kTamanosDeBanco : tamanos;
}

// Atiende todo lo que quedó por hacer, también lo que eso deja para después
// (pintar, los rearmados encolados), hasta que no queda nada.
inline void hastaQuieta()
{
    QAbstractEventDispatcher *despachador = QAbstractEventDispatcher::instance();
    for (int vueltas = 0; vueltas < 1000; ++vueltas) {
        if (!despachador->processEvents(QEventLoop::AllEvents))
            return;
    }
}

// Lo que tardó en hacerse, en milisegundos.
template <typename F, typename = std::enable_if_t<std::is_invocable_v<F &>>>
double milisegundos(F &&hacer)
{
    QElapsedTimer reloj;
    reloj.start();
    hacer();
    return reloj.nsecsElapsed() / 1e6;
}

// Lo que marca el reloj desde que se largó, en milisegundos.
inline double milisegundos(const QElapsedTimer &reloj)
{
    return reloj.nsecsElapsed() / 1e6;
}

template <typename T> T mediana(QList<T> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? T() : v.at(v.size() / 2);
}

// Un juego de tantas piezas guardado en la carpeta (obra.json y recursos/).
// Devuelve el id de la pieza que miden los bancos, un personaje de la mitad
// del juego; vacío si no se pudo guardar.
inline QString guardarJuegoGrande(int piezas, const QString &carpeta)
{
    const QDir dir(carpeta);
    if (!dir.mkpath(QStringLiteral("recursos")))
        return QString();
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    QImage fondo(960, 540, QImage::Format_RGB32);
    fondo.fill(QColor(0xA5, 0xD8, 0xFF));
    QImage ladrillo(64, 64, QImage::Format_ARGB32);
    ladrillo.fill(QColor(0x9E, 0x4E, 0x3E));
    if (!fondo.save(QDir(recursos).filePath(QStringLiteral("cielo.png"))) ||
        !ladrillo.save(QDir(recursos).filePath(QStringLiteral("ladrillo.png"))))
        return QString();

    tolvo::Obra obra;
    obra.nombre = QStringLiteral("Grande");
    obra.recursos << tolvo::Recurso{QStringLiteral("cielo"), tolvo::Imagen,
                                    QStringLiteral("cielo.png")};
    obra.recursos << tolvo::Recurso{QStringLiteral("ladrillo"), tolvo::Imagen,
                                    QStringLiteral("ladrillo.png")};
    obra.escenaElegida().imagen = QStringLiteral("cielo");
    const QList<tolvo::Modelo> &modelos = tolvo::biblioteca();
    const int medio = (piezas / 2) / int(modelos.size()) * int(modelos.size());
    QString medida;
    for (int i = 0; i < piezas; ++i) {
        const tolvo::Modelo &m = modelos.at(i % modelos.size());
        tolvo::Pieza *p = obra.agregar(m.id, QPointF(40 + (i * 37) % 880, 40 + (i * 53) % 460));
        if (m.id == QLatin1String("pared"))
            p->imagen = QStringLiteral("ladrillo");
        if (i == medio)
            medida = p->id;
    }
    return tolvo::guardarObra(obra, dir.filePath(QStringLiteral("obra.json"))) ? medida : QString();
}

// Una fila de la tabla: la cifra de cada tamaño y cuántas veces la del más chico.
inline void imprimirFila(const char *que, const QList<int> &tamanos, const QList<double> &cifras,
                         const char *unidad)
{
    // El ancho en letras, no en bytes: los títulos llevan acentos y comillas.
    const QString titulo = QString::fromUtf8(que);
    std::printf("%s%s", que,
                QString(std::max<qsizetype>(0, 46 - titulo.size()), QLatin1Char(' '))
                    .toLatin1()
                    .constData());
    for (int i = 0; i < cifras.size(); ++i) {
        const double base = cifras.first();
        std::printf("  %5d: %8.1f %s (×%.1f)", tamanos.at(i), cifras.at(i), unidad,
                    base > 0 ? cifras.at(i) / base : 0.0);
    }
    std::printf("\n");
    std::fflush(stdout);
}
