// Cuánto le cuesta a la ventana un juego grande mientras el chico lo arma: una
// tecla escrita en el «Nombre» de una pieza hasta que la ventana se pintó, con
// las fichas a la vista (desde cuarto grado) y escondidas (hasta tercero); el
// cambio de grado que las muestra o las esconde; abrir el juego; y rearmar las
// fichas y el refresco entero que hace la ventana después de cada cambio. Cada
// cifra sale con cuántas veces la del juego más chico. No es una prueba:
// imprime los tiempos.
//
//     xvfb-run -a -s "-screen 0 1600x1000x24" build/tests/ventana/banco_fichas [piezas...]

#include "casa.h"
#include "juego_grande.h"

#include "ventana/como_es.h"
#include "ventana/ventana.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

struct Cifras {
    double abrir = 0;
    double tecla = 0; // la mediana
    double teclaPeor = 0;
    double grado = 0;
    double fichas = 0;
    double refrescar = 0;
};

// El campo «Nombre» de la forma que se ve.
QLineEdit *campoNombre(tolvo::Ventana &v)
{
    auto *comoEs = v.findChild<tolvo::ComoEs *>();
    const QList<QLineEdit *> campos =
        comoEs ? comoEs->findChildren<QLineEdit *>() : QList<QLineEdit *>();
    for (QLineEdit *campo : campos) {
        if (campo->isVisible())
            return campo;
    }
    return nullptr;
}

// Teclas de verdad en el «Nombre» de la pieza elegida: una letra y un borrar,
// así cada una cambia el nombre; cada una hasta que la ventana quedó quieta.
QList<double> teclas(tolvo::Ventana &v, int cuantas)
{
    QList<double> tiempos;
    for (int i = 0; i < cuantas; ++i) {
        QLineEdit *campo = campoNombre(v);
        if (!campo)
            return tiempos;
        campo->setFocus();
        hastaQuieta();
        const Qt::Key tecla = i % 2 == 0 ? Qt::Key_X : Qt::Key_Backspace;
        tiempos << milisegundos([&] {
            QTest::keyClick(campo, tecla);
            hastaQuieta();
        });
    }
    return tiempos;
}

bool abrirVentana(tolvo::Ventana &v, int grado, const QString &carpeta, double *abrir)
{
    v.setNivelDeUso(QStringLiteral("grado:%1").arg(grado), true);
    v.show();
    v.activateWindow();
    if (!QTest::qWaitForWindowExposed(&v))
        return false;
    // Sin gestor de ventanas puede no activarse: el foco del campo se pone igual.
    (void)QTest::qWaitForWindowActive(&v);
    hastaQuieta();
    const double ms = milisegundos([&] {
        v.abrirCarpeta(carpeta);
        hastaQuieta();
    });
    if (abrir)
        *abrir = ms;
    return true;
}

Cifras medir(int piezas)
{
    Cifras c;
    QTemporaryDir carpeta;
    const QString id = guardarJuegoGrande(piezas, carpeta.path());
    if (id.isEmpty())
        return c;
    constexpr int kTeclas = 15;
    {
        tolvo::Ventana v{QString()};
        if (!abrirVentana(v, 4, carpeta.path(), &c.abrir))
            return c;
        v.elegir(id);
        hastaQuieta();
        const QList<double> tiempos = teclas(v, kTeclas);
        c.tecla = mediana(tiempos);
        c.teclaPeor = tiempos.isEmpty() ? 0 : *std::max_element(tiempos.begin(), tiempos.end());

        // Cambiar de grado: de cuarto a tercero se esconden las fichas, de
        // tercero a cuarto se vuelven a ver.
        QList<double> grados;
        for (int i = 0; i < 6; ++i) {
            const QString clave = QStringLiteral("grado:%1").arg(i % 2 == 0 ? 3 : 4);
            grados << milisegundos([&] {
                v.setNivelDeUso(clave, false);
                hastaQuieta();
            });
        }
        c.grado = mediana(grados);

        c.fichas = milisegundos([&] {
            v.refrescarFichas();
            hastaQuieta();
        });
        c.refrescar = milisegundos([&] {
            v.refrescar(true);
            hastaQuieta();
        });
    }
    std::printf("%5d piezas: abrir %.1f ms; tecla en «Nombre» %.1f ms (la peor %.1f); "
                "grado 3↔4 %.1f ms; refrescarFichas %.1f ms; refrescar(true) %.1f ms\n",
                piezas, c.abrir, c.tecla, c.teclaPeor, c.grado, c.fichas, c.refrescar);
    std::fflush(stdout);
    return c;
}

// La tecla con las fichas escondidas (primer ciclo).
double teclaSinFichas(int piezas)
{
    QTemporaryDir carpeta;
    const QString id = guardarJuegoGrande(piezas, carpeta.path());
    tolvo::Ventana v{QString()};
    if (id.isEmpty() || !abrirVentana(v, 1, carpeta.path(), nullptr))
        return 0;
    v.elegir(id);
    hastaQuieta();
    return mediana(teclas(v, 15));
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
    QList<Cifras> todas;
    QList<double> sinFichas;
    for (int piezas : tamanos) {
        todas << medir(piezas);
        sinFichas << teclaSinFichas(piezas);
    }
    auto columna = [&todas](double Cifras::*campo) {
        QList<double> v;
        for (const Cifras &c : std::as_const(todas))
            v << c.*campo;
        return v;
    };
    std::printf("\n");
    imprimirFila("tecla en «Nombre», 4° grado (mediana)", tamanos, columna(&Cifras::tecla), "ms");
    imprimirFila("tecla en «Nombre», 4° grado (la peor)", tamanos, columna(&Cifras::teclaPeor),
                 "ms");
    imprimirFila("tecla en «Nombre», 1° grado (mediana)", tamanos, sinFichas, "ms");
    imprimirFila("cambio de grado 3↔4, ventana entera", tamanos, columna(&Cifras::grado), "ms");
    imprimirFila("abrir el juego", tamanos, columna(&Cifras::abrir), "ms");
    imprimirFila("refrescarFichas", tamanos, columna(&Cifras::fichas), "ms");
    imprimirFila("refrescar(true)", tamanos, columna(&Cifras::refrescar), "ms");
    return 0;
}
