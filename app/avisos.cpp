/*
 * Walks the pieces of a game in order, gathers what the blocks of each one ask for into a fresh
 * record of flags and key names, and turns that record into warning sentences. Because the writing
 * waits until the whole piece has been read, a kind of problem gives at most one sentence per
 * piece, however many blocks share it, and keys can be compared with the walking arrows whatever
 * order the blocks come in. The game is only read; the list of sentences is what grows.
 */
#include "app/avisos.h"

#include "app/bloques.h"
#include "app/obra.h"
#include "app/textos.h"

#include <QSet>

namespace tolvo {

namespace {

// Lo que se encontró en los bloques de una pieza.
struct Hallazgos {
    QStringList teclas; // en el orden en que aparecen, con repetidas
    // Holds the same key names that the key blocks store as their value, since the two are
    // compared as exact text.
    QSet<QString> flechasQueCaminan;
    bool salta = false;
    bool cae = false;
    bool sinPieza = false;
    bool sinImagen = false;
    bool sinEscena = false;
    bool sueltos = false;
};

void revisar(const Bloque &bloque, const Obra &obra, const Pieza &pieza, Hallazgos &h)
{
    const DefBloque *def = defBloque(bloque.id);
    // A block with an unknown id, or one not offered to this model, raises no flag. The blocks in
    // its body are still looked at, because recorrer goes down into them on its own.
    if (!def || !sirveEn(*def, pieza.modelo))
        return;
    const QString &id = bloque.id;
    const QString valor = primerValor(bloque);
    if (id == QLatin1String("caminar_flechas")) {
        // En un juego de costado se camina solo a los lados, elija lo que elija.
        const QString eje = obra.tipo == DeCostado ? QStringLiteral("horizontal") : valor;
        // Both tests exclude a word instead of asking for one, so a value that is neither
        // "horizontal" nor "vertical", such as an empty one, claims all four arrows.
        if (eje != QLatin1String("vertical"))
            h.flechasQueCaminan << QStringLiteral("flecha izquierda")
                                << QStringLiteral("flecha derecha");
        if (eje != QLatin1String("horizontal"))
            h.flechasQueCaminan << QStringLiteral("flecha arriba")
                                << QStringLiteral("flecha abajo");
    } else if (id == QLatin1String("si_tecla") || id == QLatin1String("si_apretada") ||
               id == QLatin1String("al_apretar")) {
        h.teclas << valor;
    } else if (id == QLatin1String("saltar")) {
        h.salta = true;
    } else if (id == QLatin1String("gravedad")) {
        h.cae = true;
    } else if (id == QLatin1String("si_toco")) {
        if (!obra.pieza(valor))
            h.sinPieza = true;
    } else if (id == QLatin1String("cambiar_disfraz")) {
        if (!obra.recurso(valor, Imagen))
            h.sinImagen = true;
    } else if (id == QLatin1String("ir_escena") || id == QLatin1String("al_empezar_escena")) {
        if (!obra.escena(valor))
            h.sinEscena = true;
    }
}

void cuidadosDe(const Obra &obra, const Pieza &pieza, QStringList &lista)
{
    Hallazgos h;
    for (const Pila &pila : pieza.guion) {
        if (!pila.bloques.isEmpty()) {
            // Only the head decides whether a pile is loose. Empty piles and heads with an unknown
            // id give no warning.
            const DefBloque *def = defBloque(pila.bloques.constFirst().id);
            if (def && def->forma != DefBloque::Evento)
                h.sueltos = true;
        }
        recorrer(pila.bloques, [&](const Bloque &bloque) { revisar(bloque, obra, pieza, h); });
    }

    const QString &nombre = pieza.nombre;
    for (const QString &tecla : std::as_const(h.teclas)) {
        // The first clash in block order ends the search: with left and right both clashing, the
        // sentence names whichever appears first.
        if (h.flechasQueCaminan.contains(tecla)) {
            lista << QStringLiteral("Cuidado: en «%1», la %2 ya sirve para caminar. Al "
                                    "apretarla van a pasar las dos cosas.")
                         .arg(nombre, tecla);
            break;
        }
    }
    if (h.salta && obra.tipo != DeCostado)
        lista << QStringLiteral(
                     "Cuidado: «%1» tiene «Saltar», pero solo se salta en los juegos de costado.")
                     .arg(nombre);
    if (h.cae && !obra.gravedad)
        lista << QStringLiteral("Cuidado: «%1» tiene «Caer con la gravedad», pero el juego está "
                                "sin gravedad.")
                     .arg(nombre);
    if (h.sinPieza)
        lista << QStringLiteral("Cuidado: en «%1», un «Si toco a…» todavía no dice a quién.")
                     .arg(nombre);
    if (h.sinImagen)
        lista << QStringLiteral("Cuidado: en «%1», un «Cambiar mi disfraz a…» todavía no dice a "
                                "cuál. Los disfraces son las imágenes que traés con «%2».")
                     .arg(nombre, textos::kTraer);
    if (h.sinEscena)
        lista << QStringLiteral("Cuidado: en «%1», un bloque nombra una escena que ya no está. "
                                "Va a usar la primera.")
                     .arg(nombre);
    if (h.sueltos)
        lista << QStringLiteral("Cuidado: en «%1» hay bloques sueltos. No hacen nada hasta que "
                                "tengan un evento arriba (por ejemplo «Al empezar»).")
                     .arg(nombre);
}

} // namespace

QStringList cuidados(const Obra &obra)
{
    QStringList lista;
    for (const Pieza &pieza : obra.piezas)
        cuidadosDe(obra, pieza, lista);
    return lista;
}

} // namespace tolvo
