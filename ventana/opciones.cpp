/*
 * Reads the command line into OpcionesDeArranque and works out the window size, capture delay and
 * engine from plain values. leerOpciones runs on two tables of member pointers, so a new option
 * needs a field and a row. The other functions take its results or a path and keep no state.
 */
#include "ventana/opciones.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace tolvo {

namespace {

// Un número que no es un número, o que no entra en 32 bits, vale 0.
int entero(const QString &texto)
{
    return texto.toInt(nullptr, 10);
}

} // namespace

OpcionesDeArranque leerOpciones(const QStringList &argumentos, const QString &motorDelEntorno)
{
    OpcionesDeArranque o;
    o.motor = motorDelEntorno;
    const struct {
        const char *nombre;
        bool OpcionesDeArranque::*bandera;
    } banderas[] = {
        {"--ensayar", &OpcionesDeArranque::ensayar},
        {"--sensores", &OpcionesDeArranque::sensores},
        {"--preparar-placa", &OpcionesDeArranque::prepararPlaca},
        {"--biblioteca", &OpcionesDeArranque::biblioteca},
        {"--bienvenida", &OpcionesDeArranque::bienvenida},
        {"--ver-codigo", &OpcionesDeArranque::verCodigo},
    };
    // Each row fills exactly one of the two pointers; the loop tests texto and otherwise writes
    // through numero.
    const struct {
        const char *nombre;
        QString OpcionesDeArranque::*texto;
        int OpcionesDeArranque::*numero;
    } conValor[] = {
        {"--motor", &OpcionesDeArranque::motor, nullptr},
        {"--captura", &OpcionesDeArranque::captura, nullptr},
        {"--espera", nullptr, &OpcionesDeArranque::espera},
        {"--elegir", nullptr, &OpcionesDeArranque::elegir},
        {"--proyecto", &OpcionesDeArranque::proyecto, nullptr},
        {"--abrir", &OpcionesDeArranque::proyecto, nullptr},
        {"--tamano", &OpcionesDeArranque::tamano, nullptr},
    };

    qsizetype i = 1;
    while (i < argumentos.size()) {
        const QString &argumento = argumentos.at(i);
        qsizetype paso = 1;
        for (const auto &b : banderas) {
            if (argumento == QLatin1String(b.nombre))
                o.*b.bandera = true;
        }
        for (const auto &v : conValor) {
            if (argumento != QLatin1String(v.nombre) || i + 1 >= argumentos.size())
                continue;
            const QString &valor = argumentos.at(i + 1);
            if (v.texto)
                o.*v.texto = valor;
            else
                o.*v.numero = entero(valor);
            // Skips the value so it is not read as an option: in "--motor --ensayar" the engine
            // becomes "--ensayar" and no rehearsal is requested.
            paso = 2;
        }
        i += paso;
    }
    return o;
}

QSize tamanoPedido(const QString &tamano)
{
    // value() gives an empty string for a missing part: "800" becomes 800 by 0, and "800x600x2"
    // becomes 800 by 600.
    const QStringList partes = tamano.split(QLatin1Char('x'));
    const int ancho = entero(partes.value(0));
    const int alto = entero(partes.value(1));
    return QSize(ancho, alto);
}

QSize tamanoQueEntra(const QSize &pedido, const QSize &pantalla)
{
    // std::clamp needs its lower limit not above the upper one, hence the max with 0 for a
    // negative screen size. A request of 5000 by 300 on a 1920 by 1080 screen gives 1920 by 300.
    return QSize(std::clamp(pedido.width(), 0, std::max(pantalla.width(), 0)),
                 std::clamp(pedido.height(), 0, std::max(pantalla.height(), 0)));
}

int esperaDeCaptura(const OpcionesDeArranque &opciones)
{
    // A positive delay wins even when rehearsing; otherwise it is 8000 with a rehearsal and 1500
    // without.
    if (opciones.espera > 0)
        return opciones.espera;
    return opciones.ensayar ? 8000 : 1500;
}

QString motorAUsar(const QString &pedido, const QString &carpetaDelPrograma,
                   const QString &respaldo)
{
    if (!pedido.isEmpty())
        return pedido;
    const QString alLado = QDir(carpetaDelPrograma).filePath(QStringLiteral("motor/motor.exe"));
    return QFileInfo::exists(alLado) ? alLado : respaldo;
}

QString motorDeRespaldo(const QString &delCompilado)
{
    // isFile also rejects a folder left at that path.
    if (!delCompilado.isEmpty() && QFileInfo(delCompilado).isFile())
        return delCompilado;
    const QString nombres[] = {QStringLiteral("godot"), QStringLiteral("godot4")};
    for (const QString &nombre : nombres) {
        // The search result only decides which name to use; the bare name is returned, not the
        // path found.
        if (!QStandardPaths::findExecutable(nombre).isEmpty())
            return nombre;
    }
    return nombres[0];
}

} // namespace tolvo
