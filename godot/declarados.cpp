#include "godot/declarados.h"

#include <algorithm>

namespace tolvo::corte {

namespace {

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

bool declaraUnNombre(const QString &palabra)
{
    return palabra == QLatin1String("variable") || palabra == QLatin1String("constante") ||
           palabra == QLatin1String("aviso") || palabra == QLatin1String("clase") ||
           palabra == QLatin1String("por_cada");
}

// Una pasada sola por los trozos: un guion con miles de "funcion f(" o
// "enumeracion {" sin cerrar no se recorre de nuevo hasta el final por cada uno.
//
// Un nombre es parámetro de una función cuando el corchete abierto más
// adentro (de cualquier clase, cerrado por cualquier clase) es el "(" de esa
// función, y viene justo después de él o de una ",". El cuerpo de una
// enumeración va hasta el "}" siguiente, así que un nombre después de "{" o de
// "," es valor de una enumeración si hubo un cuerpo de enumeración antes en el
// mismo tramo sin "}".
class Rastreo {
public:
    Rastreo(const QString &guion, const QList<Trozo> &cortado,
            const QHash<QString, QString> &llamadosDelMotor)
        : texto(guion), trozos(cortado), s(guion, cortado), virtuales(llamadosDelMotor)
    {}

    Declarados recorrer()
    {
        for (int k = 0; k < s.size(); ++k) {
            if (!corchete(k) && nombre(k)) {
                parametro(k);
                valorDeEnumeracion(k);
                palabraClave(k);
            }
        }
        return declarados();
    }

private:
    bool nombre(int j) const
    {
        return j >= 0 && j < s.size() && trozos.at(s.indices.at(j)).tipo == Tipo::Nombre;
    }

    bool despuesDeComa(int k) const { return k > 0 && es(s.textos.at(k - 1), u','); }

    // Lleva la cuenta de los corchetes abiertos; si el trozo k no es uno, false.
    bool corchete(int k)
    {
        const QString &t = s.textos.at(k);
        if (abre(t)) {
            abiertos.append(k);
            enumeracion = std::max(enumeracion, cuerpos.value(k));
            return true;
        }
        if (!cierra(t))
            return false;
        if (!abiertos.isEmpty())
            abiertos.removeLast();
        if (es(t, u'}'))
            enumeracion = 0;
        return true;
    }

    void parametro(int k)
    {
        if (abiertos.isEmpty() || !(despuesDeComa(k) || abiertos.last() == k - 1))
            return;
        const auto funciones = funcionesDe.constFind(abiertos.last());
        if (funciones == funcionesDe.constEnd())
            return;
        const QString &palabra = s.textos.at(k);
        d.delScript.insert(palabra);
        if (es(s.t(k + 1), u':') && nombre(k + 2)) {
            for (int f : *funciones)
                tipados.append({f, palabra, s.t(k + 2)});
        }
    }

    void valorDeEnumeracion(int k)
    {
        if (enumeracion == 0 || k == 0 || !(despuesDeComa(k) || es(s.textos.at(k - 1), u'{')))
            return;
        d.delScript.insert(s.textos.at(k));
        if (enumeracion == 2)
            d.publicos.insert(s.textos.at(k));
    }

    void palabraClave(int k)
    {
        const QString &palabra = s.textos.at(k);
        const bool publico = enColumnaCero(texto, trozos.at(s.indices.at(k)));
        if (palabra == QLatin1String("basado_en")) {
            if (nombre(k + 1))
                d.base = s.t(k + 1);
        } else if (declaraUnNombre(palabra)) {
            declaracion(k, publico && palabra != QLatin1String("por_cada"));
        } else if (palabra == QLatin1String("enumeracion")) {
            enumeracionEn(k, publico);
        } else if (palabra == QLatin1String("funcion")) {
            funcionEn(k);
        }
    }

    void declaracion(int k, bool publico)
    {
        if (!nombre(k + 1))
            return;
        const QString declarado = s.t(k + 1);
        d.delScript.insert(declarado);
        if (publico)
            d.publicos.insert(declarado);
        if (es(s.t(k + 2), u':') && nombre(k + 3))
            tipados.append({k, declarado, s.t(k + 3)});
    }

    void enumeracionEn(int k, bool publico)
    {
        int cuerpo = k + 1;
        if (nombre(k + 1)) {
            d.delScript.insert(s.t(k + 1));
            if (publico)
                d.publicos.insert(s.t(k + 1));
            cuerpo = k + 2;
        }
        if (es(s.t(cuerpo), u'{'))
            cuerpos[cuerpo] = std::max(cuerpos.value(cuerpo), publico ? 2 : 1);
    }

    void funcionEn(int k)
    {
        int parametros = k + 1;
        if (nombre(k + 1)) {
            const QString declarada = s.t(k + 1);
            // Un llamado del motor no es un nombre propio: se traduce.
            if (!virtuales.contains(declarada)) {
                d.delScript.insert(declarada);
                d.publicos.insert(declarada);
            }
            parametros = k + 2;
        }
        if (es(s.t(parametros), u'('))
            funcionesDe[parametros].append(k);
    }

    // Los tipos se anotan con la palabra que los declara y se aplican en el
    // orden de esas palabras: uno posterior pisa al anterior aunque el
    // parámetro de una función aparezca después en el texto.
    Declarados declarados()
    {
        std::stable_sort(tipados.begin(), tipados.end(),
                         [](const Tipado &a, const Tipado &b) { return a.palabra < b.palabra; });
        for (const Tipado &tipado : std::as_const(tipados))
            d.tiposDeclarados.insert(tipado.nombre, tipado.tipo);
        return d;
    }

    struct Tipado {
        int palabra;
        QString nombre;
        QString tipo;
    };

    const QString &texto;
    const QList<Trozo> &trozos;
    const Significativos s;
    const QHash<QString, QString> &virtuales;
    Declarados d;
    // Las funciones cuya lista de parámetros abre cada "(" (casi siempre una o ninguna).
    QHash<int, QList<int>> funcionesDe;
    // Los cuerpos de enumeración: 1 si es local, 2 si es pública.
    QHash<int, int> cuerpos;
    QList<Tipado> tipados;
    QList<int> abiertos;
    int enumeracion = 0; // la más pública abierta en el tramo sin "}"
};

} // namespace

Declarados buscarDeclarados(const QString &texto, const QList<Trozo> &trozos,
                            const QHash<QString, QString> &virtuales)
{
    return Rastreo(texto, trozos, virtuales).recorrer();
}

} // namespace tolvo::corte
