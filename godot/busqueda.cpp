/*
 * Finds the translation of one name by running it through an ordered list of rules until one
 * decides. The caller picks the list, for a loose name or for one after a point, and passes it to
 * buscar with the name's surroundings. A rule answers in three ways: no value passes the turn, an
 * empty string ends the search leaving the name untouched, and other text replaces it. The rules
 * share no changing state: what they know comes in the NombreBuscado, and doubts leave through its
 * dudas pointer.
 */
#include "godot/busqueda.h"

#include "godot/declarados.h"

namespace tolvo {

namespace {

using Decision = std::optional<QString>;

// Has to stay distinct from an optional that holds an empty string: that one is a decision and
// stops the search.
const Decision kNoSeCumple = std::nullopt;

// El nombre queda como está.
const Decision kQueda = QString();

Decision deTabla(const QHash<QString, QString> &tabla, const QString &nombre)
{
    const auto fila = tabla.constFind(nombre);
    // A row with an empty value still counts as found, so it would end the search with the name
    // unchanged.
    return fila == tabla.constEnd() ? kNoSeCumple : Decision(*fila);
}

// Uno de los candidatos de la tabla, elegido por la clase sobre la que actúa
// el nombre; si no alcanza para saber cuál, con una duda.
Decision eligiendo(const NombreBuscado &b, const QHash<QString, QStringList> &tabla,
                   const QString &clase)
{
    const auto fila = tabla.constFind(b.nombre);
    if (fila == tabla.constEnd())
        return kNoSeCumple;
    return b.traductor.elegir(b.nombre, *fila, clase, b.linea, b.dudas);
}

bool declarado(const NombreBuscado &b, const QString &nombre)
{
    // Looks only at this script's own names; those of the whole project are consulted apart, in
    // the rules for after a point.
    return b.declarados.delScript.contains(nombre);
}

// Un llamado suelto que el nodo no tiene pero la entrada sí, como
// accion_presionada(...), se le pide a Input.
Decision metodoSuelto(const NombreBuscado &b)
{
    const Traductor &t = b.traductor;
    // A name that is both method and property, with no "(" after it, is left to the property rule
    // further down.
    if (!b.conLlamado && t.propiedades.contains(b.nombre))
        return kNoSeCumple;
    Decision r = eligiendo(b, t.metodos, b.claseDelScript);
    if (!r || !b.conLlamado)
        return r;
    // Node stands in for an unknown class only in the membership check; the choice above still
    // received the empty class.
    const QString clase = b.claseDelScript.isEmpty() ? QStringLiteral("Node") : b.claseDelScript;
    // Members are looked up by the translated name, so this goes after the choice. If the table
    // gives X, the class lacks X and Input has it, the result is "Input.X".
    if (!t.tieneMiembro(clase, *r) && t.tieneMiembro(QStringLiteral("Input"), *r))
        *r = QStringLiteral("Input.") + *r;
    return r;
}

// Una constante de la clase que nombra el objeto (Tecla.ESPACIO); si la clase
// no la tiene, siguen las demás reglas.
Decision constanteDeClase(const NombreBuscado &b)
{
    const Traductor &t = b.traductor;
    // A name the script declares hides the class of the same name, so its members are not read as
    // class constants.
    if (!(t.clases.contains(b.objeto) || t.tipos.contains(b.objeto)) || declarado(b, b.objeto))
        return kNoSeCumple;
    const QString valor = t.constante(claseQueNombra(t, b.objeto), b.nombre);
    return valor.isEmpty() ? kNoSeCumple : Decision(valor);
}

} // namespace

const QList<ReglaDeBusqueda> &reglasDeNombreSuelto()
{
    using B = const NombreBuscado &;
    // The order is the logic: keywords beat declared names, and declared names beat the tables
    // below, so a variable called like an engine method keeps its name.
    static const QList<ReglaDeBusqueda> reglas = {
        {QStringLiteral("palabra clave"),
         [](B b) { return deTabla(b.traductor.palabrasClave, b.nombre); }},
        {QStringLiteral("declarado por el guion"),
         [](B b) { return declarado(b, b.nombre) ? kQueda : kNoSeCumple; }},
        {QStringLiteral("llamado del motor"),
         [](B b) { return deTabla(b.traductor.virtuales, b.nombre); }},
        {QStringLiteral("tipo"), [](B b) { return deTabla(b.traductor.tipos, b.nombre); }},
        {QStringLiteral("clase"), [](B b) { return deTabla(b.traductor.clases, b.nombre); }},
        {QStringLiteral("función global, si se la llama"),
         [](B b) {
             return b.conLlamado ? deTabla(b.traductor.funcionesGlobales, b.nombre) : kNoSeCumple;
         }},
        {QStringLiteral("método, si se lo llama o no es también propiedad"), metodoSuelto},
        {QStringLiteral("propiedad"),
         [](B b) { return eligiendo(b, b.traductor.propiedades, b.claseDelScript); }},
        {QStringLiteral("aviso"),
         [](B b) { return eligiendo(b, b.traductor.avisos, b.claseDelScript); }},
    };
    return reglas;
}

const QList<ReglaDeBusqueda> &reglasTrasPunto()
{
    using B = const NombreBuscado &;
    static const QList<ReglaDeBusqueda> reglas = {
        {QStringLiteral("constante de la clase del objeto"), constanteDeClase},
        {QStringLiteral("declarado por el guion, sobre este_nodo"),
         [](B b) {
             return b.objeto == QLatin1String("este_nodo") && declarado(b, b.nombre) ? kQueda
                                                                                     : kNoSeCumple;
         }},
        // Algo que declaró el guion, con un miembro que también declaró.
        {QStringLiteral("declarado por el guion, sobre algo declarado sin tipo"),
         [](B b) {
             // With "variable caja", caja.vida stays as is if vida is also declared. With
             // "variable caja: Tipo" this rule passes, and the later ones can use the object's
             // class.
             return declarado(b, b.objeto) && !b.declarados.tiposDeclarados.contains(b.objeto) &&
                            declarado(b, b.nombre)
                        ? kQueda
                        : kNoSeCumple;
         }},
        {QStringLiteral("declarado por otro guion, sobre algo de clase desconocida"),
         [](B b) {
             return b.claseDelObjeto.isEmpty() && b.delProyecto.contains(b.nombre) ? kQueda
                                                                                   : kNoSeCumple;
         }},
        {QStringLiteral("método, si se lo llama"),
         [](B b) {
             return b.conLlamado ? eligiendo(b, b.traductor.metodos, b.claseDelObjeto)
                                 : kNoSeCumple;
         }},
        {QStringLiteral("propiedad"),
         [](B b) { return eligiendo(b, b.traductor.propiedades, b.claseDelObjeto); }},
        {QStringLiteral("aviso"),
         [](B b) { return eligiendo(b, b.traductor.avisos, b.claseDelObjeto); }},
        {QStringLiteral("método nombrado sin llamarlo"),
         [](B b) { return eligiendo(b, b.traductor.metodos, b.claseDelObjeto); }},
    };
    return reglas;
}

QString buscar(const QList<ReglaDeBusqueda> &reglas, const NombreBuscado &buscado)
{
    for (const ReglaDeBusqueda &regla : reglas) {
        // Tests whether there is a decision, not whether its text is empty.
        if (const Decision decision = regla.decide(buscado))
            return *decision;
    }
    // The same empty result as a name kept on purpose: the caller cannot tell them apart.
    return QString();
}

QString claseQueNombra(const Traductor &traductor, const QString &nombre)
{
    // If a name is in both tables, the class wins over the type.
    if (traductor.clases.contains(nombre))
        return traductor.clases.value(nombre);
    if (traductor.tipos.contains(nombre))
        return traductor.tipos.value(nombre);
    return nombre;
}

} // namespace tolvo
