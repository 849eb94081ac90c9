/*
 * Describes starting programs as nested block literals, one stack per model. Each block is created
 * from its definition by id, then given its values and inner blocks, so the ids and value order
 * here must match those definitions.
 */
#include "app/pilas.h"

#include <initializer_list>

namespace tolvo {

namespace {

// Un bloque con los valores por defecto de su definición, o con los dados.
Bloque b(const char *id, std::initializer_list<const char *> valores = {},
         const QList<Bloque> &cuerpo = {})
{
    Bloque bloque = bloqueNuevo(QString::fromUtf8(id));
    if (valores.size() > 0) {
        // Given values replace the whole default list, so a call must pass them all: "sumar" takes
        // both "1" and "puntos".
        bloque.valores.clear();
        for (const char *valor : valores)
            bloque.valores << QString::fromUtf8(valor);
    }
    bloque.cuerpo = cuerpo;
    return bloque;
}

QList<Pila> unaPila(const QList<Bloque> &bloques)
{
    return {Pila{16, 16, bloques}};
}

} // namespace

// A third argument nests blocks: for "personaje", "saltar" sits inside "si_piso", itself inside
// "si_tecla". The empty braces before it keep the default values.
QList<Pila> pilasIniciales(const QString &modelo)
{
    // clang-format off
    if (modelo == QLatin1String("personaje"))
        return unaPila({
            b("todo_el_tiempo"),
            b("gravedad"),
            b("caminar_flechas"),
            b("si_tecla", {}, {
                b("si_piso", {}, {
                    b("saltar"),
                    b("sonar", {"salto"}),
                }),
            }),
            b("si_enemigo", {}, {
                b("sonar", {"golpe"}),
                b("de_nuevo"),
            }),
        });
    if (modelo == QLatin1String("enemigo"))
        return unaPila({
            b("todo_el_tiempo"),
            b("gravedad"),
            b("ir_y_venir"),
        });
    if (modelo == QLatin1String("moneda"))
        return unaPila({
            b("al_tocarme"),
            b("sonar", {"moneda"}),
            b("sumar", {"1", "puntos"}),
            b("desaparecer"),
        });
    if (modelo == QLatin1String("trampa"))
        return unaPila({
            b("al_tocarme"),
            b("sonar", {"perder"}),
            b("de_nuevo"),
        });
    if (modelo == QLatin1String("meta"))
        return unaPila({
            b("al_tocarme"),
            b("sonar", {"ganar"}),
            b("avisar", {"¡Ganaste!"}),
        });
    // The variable named here must be the one "moneda" adds to, or the display would not follow
    // the coins.
    if (modelo == QLatin1String("marcador"))
        return unaPila({
            b("todo_el_tiempo"),
            b("mostrar_variable", {"puntos"}),
        });
    // clang-format on
    return {};
}

} // namespace tolvo
