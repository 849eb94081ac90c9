// Cuánto tardan las partes de Tolvo con entradas enormes o armadas para
// hacerlas tropezar: un guion de 100 000 líneas, líneas largas del motor
// contra cada explicación de la tabla y miles de piezas con el mismo nombre.
// No es una prueba: imprime los tiempos.
//
//     build/tests/banco_entradas

#include "app/generador.h"
#include "app/obra.h"
#include "godot/explicador.h"
#include "godot/traductor.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace tolvo;

namespace {

// Times the translator, the explainer and the project generator on oversized inputs and prints the
// milliseconds, without judging them. The translator and explainer are loaded once in main and
// passed by const reference to the first two benchmarks, while the third builds its own game in
// memory. Each benchmark prepares its input before starting the clock, so building the text or the
// pieces is not counted.
double milisegundos(const QElapsedTimer &reloj)
{
    return reloj.nsecsElapsed() / 1e6;
}

// Each sample is repeated 100 000 times with a newline; the last one already holds a line break,
// so it yields 200 000 lines. The names found by the first timed pass feed the second, which keeps
// the two costs apart.
void guionesLargos(const Traductor &traductor)
{
    std::printf("guion de 100 000 líneas iguales, en ms\n");
    std::printf("%-36s %12s %12s\n", "línea", "declarados", "traducir");
    for (const char *linea : {"funcion f(a, b", "enumeracion {A, B", "variable x = [f(",
                              "x.texto = posicion + 1 # hola", "si a:\n\tmostrar('b')"}) {
        const QString guion = (QString::fromUtf8(linea) + QLatin1Char('\n')).repeated(100000);
        QElapsedTimer reloj;
        reloj.start();
        const QSet<QString> nombres = traductor.nombresDeclarados(guion);
        const double declarados = milisegundos(reloj);
        reloj.restart();
        const qsizetype largo = traductor.traducir(guion, nombres).codigo.size();
        const double traducir = milisegundos(reloj);
        QString nombre = QString::fromUtf8(linea);
        // The sample's own line breaks and tabs are shown as escapes, so each result stays on one
        // row of the table.
        nombre.replace(QLatin1Char('\n'), QLatin1String("\\n"));
        nombre.replace(QLatin1Char('\t'), QLatin1String("\\t"));
        std::printf("%-36s %12.1f %12.1f%s\n", qUtf8Printable(nombre), declarados, traducir,
                    largo > 0 ? "" : " (vacío)");
    }
}

// El comienzo fijo de un patrón de la tabla ("^Invalid operands to operator "),
// para que la línea llegue hasta la parte del patrón que puede tropezar.
QString comienzoFijo(const QString &patron)
{
    QString texto;
    for (qsizetype i = patron.startsWith(QLatin1Char('^')) ? 1 : 0; i < patron.size(); ++i) {
        const QChar c = patron.at(i);
        // An escaped symbol is literal text, but an escaped letter or digit is a class or an
        // assertion and falls through to the check below, where the backslash ends the prefix. So
        // "^a\.b(\d+)" gives "a.b".
        if (c == QLatin1Char('\\') && i + 1 < patron.size() &&
            !patron.at(i + 1).isLetterOrNumber()) {
            texto += patron.at(++i);
            continue;
        }
        if (QStringLiteral("()[]{}.*+?|\\$").contains(c))
            break;
        texto += c;
    }
    return texto;
}

void lineasLargas(const Explicador &explicador)
{
    const QStringList rellenos = {QStringLiteral(" and"),   QStringLiteral("'a' and "),
                                  QStringLiteral("\"x\" "), QStringLiteral(", "),
                                  QStringLiteral(". "),     QStringLiteral("a"),
                                  QStringLiteral("() "),    QStringLiteral("' in operator '")};
    std::printf("\nla peor línea de 2 KB para cada explicación de la tabla, en ms\n");
    double peor = 0;
    for (const Explicador::Entrada &entrada : explicador.errores) {
        const QString comienzo = comienzoFijo(entrada.patron.pattern());
        double peorDeLaEntrada = 0;
        for (const QString &relleno : rellenos) {
            for (const QString &fin : {QString(), QStringLiteral("."), QStringLiteral("\".")}) {
                // Every filler has at least one character, so 2048 repeats always suffice to cut
                // from. The cut leaves room for the ending: with a two-character ending, 2046 + 2
                // = 2048.
                const QString linea =
                    (comienzo + relleno.repeated(2048)).left(2048 - fin.size()) + fin;
                QElapsedTimer reloj;
                reloj.start();
                // The clock covers the whole call, not just the entry whose prefix opens the line.
                explicador.explicarMensaje(linea, SegundoCiclo);
                peorDeLaEntrada = std::max(peorDeLaEntrada, milisegundos(reloj));
            }
        }
        peor = std::max(peor, peorDeLaEntrada);
        std::printf("%-32s %8.2f\n", qUtf8Printable(entrada.id), peorDeLaEntrada);
    }
    std::printf("la peor de todas: %.2f ms\n", peor);

    const QString enorme = QStringLiteral("ERROR: Invalid operands to operator +, ") +
                           QStringLiteral(" and").repeated(80000) + QLatin1Char('\n');
    QElapsedTimer reloj;
    reloj.start();
    explicador.explicar(enorme, SegundoCiclo);
    std::printf("una línea de 320 KB de la operación imposible: %.1f ms\n", milisegundos(reloj));
}

void muchasConElMismoNombre()
{
    std::printf("\npiezas que se llaman todas «Moneda», en ms\n");
    for (int cuantas : {2000, 8000, 16000}) {
        // Se copian en vez de agregarlas una por una, que revisa cada vez todos los ids.
        Obra obra;
        // Copied by value, because the clear that follows removes the original from the list.
        Pieza moneda = *obra.agregar(QStringLiteral("moneda"), QPointF(100, 100));
        obra.piezas.clear();
        for (int i = 1; i <= cuantas; ++i) {
            // Only the id changes between copies, so ids stay unique while the rest, the name
            // included, is repeated.
            moneda.id = QStringLiteral("pieza_%1").arg(i);
            obra.piezas.append(moneda);
        }
        QElapsedTimer reloj;
        reloj.start();
        const Proyecto p = generarProyecto(obra, QString());
        // The sizes grow by 4 and then by 2: linear work would grow likewise, quadratic work by
        // about 16 and then 4.
        std::printf("%8d %10.1f\n", cuantas, milisegundos(reloj));
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Traductor traductor;
    // The explainer receives the translator's address, so the translator is declared first and
    // destroyed last.
    Explicador explicador(&traductor);
    if (!traductor.cargarIncluida() || !explicador.cargarIncluida()) {
        std::fprintf(stderr, "Tolvo: no se pudieron cargar las tablas incluidas\n");
        return 1;
    }
    guionesLargos(traductor);
    lineasLargas(explicador);
    muchasConElMismoNombre();
    return 0;
}
