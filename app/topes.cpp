/*
 * Walks the parsed JSON of a game and answers yes or no, without building or changing anything.
 * dentroDeLosTopes checks the texts at the root, then passes each list to listaDentro, which
 * limits its length before looking at its elements; piezas go on to piezaDentro and from there to
 * the recursive bloquesDentro. The first excess stops the whole walk. Missing keys and values of
 * another type count as empty and pass. cortado is separate: it shortens a text instead of
 * rejecting it.
 */
#include "app/topes.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QStringList>

namespace tolvo {

namespace {

// size() counts UTF-16 units, so an emoji outside the basic plane counts as two; a text of exactly
// largo passes.
bool textoCorto(const QJsonValue &valor, qsizetype largo = kLargoDeTexto)
{
    // Lo que no es texto el lector lo toma como vacío.
    return !valor.isString() || valor.toString().size() <= largo;
}

bool textosCortos(const QJsonObject &objeto, const QStringList &claves)
{
    for (const QString &clave : claves) {
        if (!textoCorto(objeto.value(clave)))
            return false;
    }
    return true;
}

// Cuenta en *quedan los bloques que todavía entran; false en cuanto no entra uno.
bool bloquesDentro(const QJsonArray &bloques, qsizetype *quedan)
{
    for (const QJsonValue &valor : bloques) {
        // Subtracts before comparing: with 1 left, the first block leaves 0 and enters, the second
        // gives -1 and fails.
        if (--*quedan < 0)
            return false;
        const QJsonObject bloque = valor.toObject();
        if (!textoCorto(bloque.value(QStringLiteral("def"))))
            return false;
        for (const QJsonValue &texto : bloque.value(QStringLiteral("valores")).toArray()) {
            if (!textoCorto(texto))
                return false;
        }
        // The same pointer goes down, so nested blocks spend the same allowance as their parents,
        // which also bounds the depth of the recursion.
        if (!bloquesDentro(bloque.value(QStringLiteral("dentro")).toArray(), quedan))
            return false;
    }
    return true;
}

bool piezaDentro(const QJsonObject &pieza)
{
    static const QStringList textos = {QStringLiteral("id"), QStringLiteral("modelo"),
                                       QStringLiteral("color"), QStringLiteral("texto"),
                                       QStringLiteral("imagen")};
    if (!textosCortos(pieza, textos) ||
        !textoCorto(pieza.value(QStringLiteral("codigo")), kLargoDeCodigo))
        return false;
    const QJsonArray disfraces = pieza.value(QStringLiteral("disfraces")).toArray();
    if (disfraces.size() > kDisfracesDeUnaPieza)
        return false;
    for (const QJsonValue &disfraz : disfraces) {
        if (!textoCorto(disfraz))
            return false;
    }
    // Una pila sin bloques no queda en el juego, pero igual cuesta leerla:
    // cuenta como un bloque.
    qsizetype quedan = kBloquesDeUnaPieza;
    // quedan lives outside the loop because all the stacks of the piece share it; resetting it per
    // stack would multiply the limit.
    for (const QJsonValue &pila : pieza.value(QStringLiteral("guion")).toArray()) {
        const QJsonArray bloques = pila.toObject().value(QStringLiteral("bloques")).toArray();
        if (bloques.isEmpty() ? --quedan < 0 : !bloquesDentro(bloques, &quedan))
            return false;
    }
    return true;
}

// Cada elemento de la lista, que no pasa de tope, cumple con dentro.
template <typename F> bool listaDentro(const QJsonValue &valor, qsizetype tope, F dentro)
{
    const QJsonArray lista = valor.toArray();
    if (lista.size() > tope)
        return false;
    for (const QJsonValue &elemento : lista) {
        if (!dentro(elemento.toObject()))
            return false;
    }
    return true;
}

} // namespace

bool dentroDeLosTopes(const QJsonObject &json)
{
    static const QStringList textos = {QStringLiteral("tipo"), QStringLiteral("color_piso"),
                                       QStringLiteral("color_telon"),
                                       QStringLiteral("imagen_telon")};
    static const QStringList deEscena = {QStringLiteral("id"), QStringLiteral("color"),
                                         QStringLiteral("imagen")};
    // Here nombre is measured like any other text, while the names of the game, scenes and pieces
    // are left out of these lists.
    static const QStringList deRecurso = {QStringLiteral("nombre"), QStringLiteral("tipo"),
                                          QStringLiteral("archivo")};
    return textosCortos(json, textos) &&
           listaDentro(json.value(QStringLiteral("escenas")), kEscenasDeUnJuego,
                       [](const QJsonObject &e) { return textosCortos(e, deEscena); }) &&
           listaDentro(json.value(QStringLiteral("recursos")), kRecursosDeUnJuego,
                       [](const QJsonObject &r) { return textosCortos(r, deRecurso); }) &&
           listaDentro(json.value(QStringLiteral("piezas")), kPiezasDeUnJuego, piezaDentro);
}

QString cortado(const QString &texto, qsizetype largo)
{
    if (texto.size() <= largo)
        return texto;
    // A negative largo becomes 0 and gives an empty text.
    qsizetype hasta = std::max<qsizetype>(largo, 0);
    // at(hasta) exists because the text is longer than largo. With "a" plus an emoji (3 units) and
    // largo 2, the cut would fall between the halves, so hasta drops to 1 and "a" remains.
    if (hasta > 0 && texto.at(hasta - 1).isHighSurrogate() && texto.at(hasta).isLowSurrogate())
        --hasta;
    return texto.left(hasta);
}

} // namespace tolvo
