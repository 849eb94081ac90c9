#include "godot/declarados.h"

#include <algorithm>

namespace tolvo::corte {

namespace {

bool esNombre(const QList<Trozo> &trozos, const Significativos &s, int j)
{
    return j >= 0 && j < s.size() && trozos.at(s.indices.at(j)).tipo == Tipo::Nombre;
}

bool enColumnaCero(const QString &texto, const Trozo &trozo)
{
    return trozo.desde == 0 || texto.at(trozo.desde - 1) == u'\n';
}

bool abre(const QString &t)
{
    return es(t, u'(') || es(t, u'[') || es(t, u'{');
}

bool cierra(const QString &t)
{
    return es(t, u')') || es(t, u']') || es(t, u'}');
}

} // namespace

// Una pasada sola por los trozos: un guion con miles de "funcion f(" o
// "enumeracion {" sin cerrar no se recorre de nuevo hasta el final por cada uno.
//
// Un nombre es parámetro de una función cuando el corchete abierto más
// adentro (de cualquier clase, cerrado por cualquier clase) es el "(" de esa
// función, y viene justo después de él o de una ",". El cuerpo de una
// enumeración va hasta el "}" siguiente, así que un nombre después de "{" o de
// "," es valor de una enumeración si hubo un cuerpo de enumeración antes en el
// mismo tramo sin "}".
Declarados buscarDeclarados(const QString &texto, const QList<Trozo> &trozos,
                            const QHash<QString, QString> &virtuales)
{
    Declarados d;
    const Significativos s(texto, trozos);
    const int n = s.size();
    // Las funciones cuya lista de parámetros abre cada "(" (casi siempre una o ninguna).
    QHash<int, QList<int>> funcionesDe;
    // Los cuerpos de enumeración: 1 si es local, 2 si es pública.
    QHash<int, int> cuerpos;
    // Los tipos se anotan con la palabra que los declara y se aplican en el
    // orden de esas palabras: uno posterior pisa al anterior aunque el
    // parámetro de una función aparezca después en el texto.
    struct Tipado {
        int palabra;
        QString nombre;
        QString tipo;
    };
    QList<Tipado> tipados;

    QList<int> abiertos;
    int enumeracion = 0; // la más pública abierta en el tramo sin "}"
    for (int k = 0; k < n; ++k) {
        const QString &palabra = s.textos.at(k);
        if (abre(palabra)) {
            abiertos.append(k);
            enumeracion = std::max(enumeracion, cuerpos.value(k));
            continue;
        }
        if (cierra(palabra)) {
            if (!abiertos.isEmpty())
                abiertos.removeLast();
            if (es(palabra, u'}'))
                enumeracion = 0;
            continue;
        }
        if (!esNombre(trozos, s, k))
            continue;

        const bool despuesDeComa = k > 0 && es(s.textos.at(k - 1), u',');
        if (!abiertos.isEmpty() && (despuesDeComa || abiertos.last() == k - 1)) {
            const auto funciones = funcionesDe.constFind(abiertos.last());
            if (funciones != funcionesDe.constEnd()) {
                d.delScript.insert(palabra);
                if (es(s.t(k + 1), u':') && esNombre(trozos, s, k + 2)) {
                    for (int f : *funciones)
                        tipados.append({f, palabra, s.t(k + 2)});
                }
            }
        }
        if (enumeracion > 0 && k > 0 && (despuesDeComa || es(s.textos.at(k - 1), u'{'))) {
            d.delScript.insert(palabra);
            if (enumeracion == 2)
                d.publicos.insert(palabra);
        }

        const bool publico = enColumnaCero(texto, trozos.at(s.indices.at(k)));
        if (palabra == QLatin1String("basado_en")) {
            if (esNombre(trozos, s, k + 1))
                d.base = s.t(k + 1);
        } else if (palabra == QLatin1String("variable") || palabra == QLatin1String("constante") ||
                   palabra == QLatin1String("aviso") || palabra == QLatin1String("clase") ||
                   palabra == QLatin1String("por_cada")) {
            if (!esNombre(trozos, s, k + 1))
                continue;
            const QString nombre = s.t(k + 1);
            d.delScript.insert(nombre);
            if (palabra != QLatin1String("por_cada") && publico)
                d.publicos.insert(nombre);
            if (es(s.t(k + 2), u':') && esNombre(trozos, s, k + 3))
                tipados.append({k, nombre, s.t(k + 3)});
        } else if (palabra == QLatin1String("enumeracion")) {
            int cuerpo = k + 1;
            if (esNombre(trozos, s, k + 1)) {
                d.delScript.insert(s.t(k + 1));
                if (publico)
                    d.publicos.insert(s.t(k + 1));
                cuerpo = k + 2;
            }
            if (es(s.t(cuerpo), u'{'))
                cuerpos[cuerpo] = std::max(cuerpos.value(cuerpo), publico ? 2 : 1);
        } else if (palabra == QLatin1String("funcion")) {
            int parametros = k + 1;
            if (esNombre(trozos, s, k + 1)) {
                const QString nombre = s.t(k + 1);
                // Un llamado del motor no es un nombre propio: se traduce.
                if (!virtuales.contains(nombre)) {
                    d.delScript.insert(nombre);
                    d.publicos.insert(nombre);
                }
                parametros = k + 2;
            }
            if (es(s.t(parametros), u'('))
                funcionesDe[parametros].append(k);
        }
    }
    std::stable_sort(tipados.begin(), tipados.end(),
                     [](const Tipado &a, const Tipado &b) { return a.palabra < b.palabra; });
    for (const Tipado &tipado : std::as_const(tipados))
        d.tiposDeclarados.insert(tipado.nombre, tipado.tipo);
    return d;
}

} // namespace tolvo::corte
