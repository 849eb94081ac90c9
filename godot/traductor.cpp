#include "godot/traductor.h"

#include "app/incluidos.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>

namespace tolvo {

namespace {

// ---------------------------------------------------------------------------
// La tabla

QHash<QString, QString> objetoATexto(const QJsonValue &valor)
{
    QHash<QString, QString> tabla;
    const QJsonObject objeto = valor.toObject();
    for (auto it = objeto.begin(); it != objeto.end(); ++it)
        tabla.insert(it.key(), it.value().toString());
    return tabla;
}

QHash<QString, QStringList> objetoALista(const QJsonValue &valor)
{
    QHash<QString, QStringList> tabla;
    const QJsonObject objeto = valor.toObject();
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        QStringList lista;
        const QJsonArray arreglo = it.value().toArray();
        for (const QJsonValue &elemento : arreglo)
            lista.append(elemento.toString());
        tabla.insert(it.key(), lista);
    }
    return tabla;
}

// Las filas se recorren por orden alfabético de su nombre en castellano, así
// el inverso sale igual en cada carga aunque dos filas den el mismo nombre.
template <typename Valor, typename Agregar>
void recorrerOrdenado(const QHash<QString, Valor> &tabla, Agregar agregar)
{
    QStringList claves = tabla.keys();
    std::sort(claves.begin(), claves.end());
    for (const QString &clave : claves)
        agregar(clave, tabla.value(clave));
}

void agregarInverso(QHash<QString, QString> &inverso, const QString &godot, const QString &nuestro)
{
    // Un candidato vacío (un número en la tabla) no es un nombre del motor.
    if (!godot.isEmpty() && !inverso.contains(godot))
        inverso.insert(godot, nuestro);
}

// ---------------------------------------------------------------------------
// Corte en piezas

enum class Tipo {
    Nombre = 0,
    Cadena = 1,
    Comentario = 2,
    Numero = 3,
    Ruta = 4,
    Anotacion = 5,
    Blanco = 6,
    Signo = 7,
};

struct Pieza {
    Tipo tipo = Tipo::Signo;
    int desde = 0;
    int hasta = 0;
    int linea = 1;
};

struct Declarados {
    QSet<QString> delScript;
    QSet<QString> publicos;
    QHash<QString, QString> tiposDeclarados;
    QString base;
};

bool esLetraAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool esDigitoAscii(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool esDigito(char16_t c)
{
    return esDigitoAscii(c) || (c > 127 && QChar(c).isDigit());
}

bool empiezaNombre(char16_t c)
{
    return esLetraAscii(c) || c == u'_' || (c > 127 && QChar(c).isLetter());
}

bool sigueNombre(char16_t c)
{
    return esLetraAscii(c) || esDigitoAscii(c) || c == u'_' ||
           (c > 127 && QChar(c).isLetterOrNumber());
}

bool esBlanco(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool esComilla(char16_t c)
{
    return c == u'"' || c == u'\'';
}

// Si la pieza es ese signo solo. Comparar con u"(" mediría el literal en cada
// pieza de cada guion.
bool es(const QString &t, char16_t signo)
{
    return t.size() == 1 && t.front() == signo;
}

// Dónde termina la cadena que abre la comilla en la posición s. Una cadena
// sin cerrar termina en el fin de su línea, para no tragarse el resto.
int finDeCadena(const QString &texto, int s)
{
    const int n = texto.size();
    const QChar q = texto.at(s);
    if (s + 2 < n && texto.at(s + 1) == q && texto.at(s + 2) == q) {
        const int cierre = texto.indexOf(QString(3, q), s + 3);
        return cierre < 0 ? n : cierre + 3;
    }
    int i = s + 1;
    while (i < n) {
        const QChar c = texto.at(i);
        if (c == u'\\')
            i += 2;
        else if (c == q)
            return i + 1;
        else if (c == u'\n')
            return i;
        else
            ++i;
    }
    return n;
}

int finDeRuta(const QString &texto, int i)
{
    const int n = texto.size();
    if (i + 1 >= n)
        return i + 1;
    if (esComilla(texto.at(i + 1).unicode()))
        return finDeCadena(texto, i + 1);
    int j = i + 1;
    while (j < n && (sigueNombre(texto.at(j).unicode()) || texto.at(j) == u'/'))
        ++j;
    return j;
}

bool esSignificativa(const Pieza &pieza)
{
    return pieza.tipo != Tipo::Comentario && pieza.tipo != Tipo::Blanco;
}

// Si un "%" puede empezar un valor después de la última pieza significativa:
// después de un valor es el operador de resto.
bool puedeEmpezarValor(const QString &texto, const QList<Pieza> &piezas, int ultima,
                       const QHash<QString, QString> &palabrasClave)
{
    if (ultima < 0)
        return true;
    const Pieza &p = piezas.at(ultima);
    switch (p.tipo) {
    case Tipo::Numero:
    case Tipo::Ruta:
    case Tipo::Cadena:
        return false;
    case Tipo::Signo: {
        const QChar c = texto.at(p.desde);
        return c != u')' && c != u']';
    }
    case Tipo::Nombre:
        return palabrasClave.contains(texto.mid(p.desde, p.hasta - p.desde));
    default:
        return true;
    }
}

QList<Pieza> separar(const QString &texto, const QHash<QString, QString> &palabrasClave)
{
    QList<Pieza> piezas;
    const int n = texto.size();
    int linea = 1;
    int ultima = -1;
    int i = 0;
    while (i < n) {
        const char16_t c = texto.at(i).unicode();
        const char16_t sig = i + 1 < n ? texto.at(i + 1).unicode() : 0;
        Tipo tipo = Tipo::Signo;
        int fin = i + 1;
        if (esBlanco(c)) {
            tipo = Tipo::Blanco;
            while (fin < n && esBlanco(texto.at(fin).unicode()))
                ++fin;
        } else if (esComilla(c)) {
            tipo = Tipo::Cadena;
            fin = finDeCadena(texto, i);
        } else if (c == u'#') {
            tipo = Tipo::Comentario;
            fin = texto.indexOf(u'\n', i);
            if (fin < 0)
                fin = n;
        } else if (c == u'r' && esComilla(sig)) {
            tipo = Tipo::Cadena;
            fin = finDeCadena(texto, i + 1);
        } else if (esDigito(c)) {
            tipo = Tipo::Numero;
            while (fin < n) {
                const char16_t d = texto.at(fin).unicode();
                if (sigueNombre(d))
                    ++fin;
                else if (d == u'.' && fin + 1 < n && esDigito(texto.at(fin + 1).unicode()))
                    ++fin;
                else
                    break;
            }
        } else if (empiezaNombre(c)) {
            tipo = Tipo::Nombre;
            while (fin < n && sigueNombre(texto.at(fin).unicode()))
                ++fin;
        } else if (c == u'@') {
            tipo = Tipo::Anotacion;
            while (fin < n && sigueNombre(texto.at(fin).unicode()))
                ++fin;
        } else if (c == u'$') {
            tipo = Tipo::Ruta;
            fin = finDeRuta(texto, i);
        } else if (c == u'%' && i + 1 < n && empiezaNombre(sig) &&
                   puedeEmpezarValor(texto, piezas, ultima, palabrasClave)) {
            tipo = Tipo::Ruta;
            fin = finDeRuta(texto, i);
        }
        fin = std::min(std::max(fin, i + 1), n);
        const Pieza pieza{tipo, i, fin, linea};
        piezas.append(pieza);
        if (esSignificativa(pieza))
            ultima = piezas.size() - 1;
        for (int k = i; k < fin; ++k) {
            if (texto.at(k) == u'\n')
                ++linea;
        }
        i = fin;
    }
    return piezas;
}

// Las piezas significativas de un guion, con su texto a mano.
struct Significativas {
    QList<int> indices;
    QStringList textos;

    Significativas(const QString &texto, const QList<Pieza> &piezas)
    {
        for (int i = 0; i < piezas.size(); ++i) {
            if (esSignificativa(piezas.at(i))) {
                indices.append(i);
                textos.append(
                    texto.mid(piezas.at(i).desde, piezas.at(i).hasta - piezas.at(i).desde));
            }
        }
    }
    int size() const { return indices.size(); }
    QString t(int j) const { return j >= 0 && j < textos.size() ? textos.at(j) : QString(); }
};

bool esNombre(const QList<Pieza> &piezas, const Significativas &s, int j)
{
    return j >= 0 && j < s.size() && piezas.at(s.indices.at(j)).tipo == Tipo::Nombre;
}

bool enColumnaCero(const QString &texto, const Pieza &pieza)
{
    return pieza.desde == 0 || texto.at(pieza.desde - 1) == u'\n';
}

bool abre(const QString &t)
{
    return es(t, u'(') || es(t, u'[') || es(t, u'{');
}

bool cierra(const QString &t)
{
    return es(t, u')') || es(t, u']') || es(t, u'}');
}

// Una pasada sola por las piezas: un guion con miles de "funcion f(" o
// "enumeracion {" sin cerrar no se recorre de nuevo hasta el final por cada uno.
//
// Un nombre es parámetro de una función cuando el corchete abierto más
// adentro (de cualquier clase, cerrado por cualquier clase) es el "(" de esa
// función, y viene justo después de él o de una ",". El cuerpo de una
// enumeración va hasta el "}" siguiente, así que un nombre después de "{" o de
// "," es valor de una enumeración si hubo un cuerpo de enumeración antes en el
// mismo tramo sin "}".
Declarados buscarDeclarados(const QString &texto, const QList<Pieza> &piezas,
                            const QHash<QString, QString> &virtuales)
{
    Declarados d;
    const Significativas s(texto, piezas);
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
        if (!esNombre(piezas, s, k))
            continue;

        const bool despuesDeComa = k > 0 && es(s.textos.at(k - 1), u',');
        if (!abiertos.isEmpty() && (despuesDeComa || abiertos.last() == k - 1)) {
            const auto funciones = funcionesDe.constFind(abiertos.last());
            if (funciones != funcionesDe.constEnd()) {
                d.delScript.insert(palabra);
                if (es(s.t(k + 1), u':') && esNombre(piezas, s, k + 2)) {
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

        const bool publico = enColumnaCero(texto, piezas.at(s.indices.at(k)));
        if (palabra == QLatin1String("basado_en")) {
            if (esNombre(piezas, s, k + 1))
                d.base = s.t(k + 1);
        } else if (palabra == QLatin1String("variable") || palabra == QLatin1String("constante") ||
                   palabra == QLatin1String("aviso") || palabra == QLatin1String("clase") ||
                   palabra == QLatin1String("por_cada")) {
            if (!esNombre(piezas, s, k + 1))
                continue;
            const QString nombre = s.t(k + 1);
            d.delScript.insert(nombre);
            if (palabra != QLatin1String("por_cada") && publico)
                d.publicos.insert(nombre);
            if (es(s.t(k + 2), u':') && esNombre(piezas, s, k + 3))
                tipados.append({k, nombre, s.t(k + 3)});
        } else if (palabra == QLatin1String("enumeracion")) {
            int cuerpo = k + 1;
            if (esNombre(piezas, s, k + 1)) {
                d.delScript.insert(s.t(k + 1));
                if (publico)
                    d.publicos.insert(s.t(k + 1));
                cuerpo = k + 2;
            }
            if (es(s.t(cuerpo), u'{'))
                cuerpos[cuerpo] = std::max(cuerpos.value(cuerpo), publico ? 2 : 1);
        } else if (palabra == QLatin1String("funcion")) {
            int parametros = k + 1;
            if (esNombre(piezas, s, k + 1)) {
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

// ---------------------------------------------------------------------------
// Traducción

// Qué nombra la cadena que se le pasa a un llamado especial.
enum Que {
    DeAccion = 0,
    DePropiedad = 1,
    DeAviso = 2,
    DeMetodo = 3,
    DeClase = 4,
};

const QHash<QString, Que> &funcionesEspeciales()
{
    static const QHash<QString, Que> funciones = {
        {QStringLiteral("accion_presionada"), DeAccion},
        {QStringLiteral("accion_recien_presionada"), DeAccion},
        {QStringLiteral("accion_recien_soltada"), DeAccion},
        {QStringLiteral("obtener_eje"), DeAccion},
        {QStringLiteral("obtener_vector"), DeAccion},
        {QStringLiteral("is_action_pressed"), DeAccion},
        {QStringLiteral("is_action_just_pressed"), DeAccion},
        {QStringLiteral("is_action_just_released"), DeAccion},
        {QStringLiteral("get_axis"), DeAccion},
        {QStringLiteral("get_vector"), DeAccion},
        {QStringLiteral("animar_propiedad"), DePropiedad},
        {QStringLiteral("establecer_diferido"), DePropiedad},
        {QStringLiteral("establecer"), DePropiedad},
        {QStringLiteral("obtener"), DePropiedad},
        {QStringLiteral("conectar_aviso"), DeAviso},
        {QStringLiteral("emitir_aviso"), DeAviso},
        {QStringLiteral("tiene_aviso"), DeAviso},
        {QStringLiteral("llamar"), DeMetodo},
        {QStringLiteral("llamar_diferido"), DeMetodo},
        {QStringLiteral("tiene_metodo"), DeMetodo},
        {QStringLiteral("es_clase"), DeClase},
    };
    return funciones;
}

// Los paseos por el árbol de clases se cortan a las 64 clases: una tabla
// cambiada a mano podría tener un ciclo.
constexpr int kMaximoDeClases = 64;

struct Abierta {
    int profundidad = 0;
    Que que = DeAccion;
};

} // namespace

bool Traductor::cargar(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !documento.isObject())
        return false;
    const QJsonObject raiz = documento.object();
    if (raiz.isEmpty())
        return false;

    palabrasClave = objetoATexto(raiz.value(QLatin1String("palabras_clave")));
    tipos = objetoATexto(raiz.value(QLatin1String("tipos")));
    clases = objetoATexto(raiz.value(QLatin1String("clases")));
    virtuales = objetoATexto(raiz.value(QLatin1String("virtuales")));
    funcionesGlobales = objetoATexto(raiz.value(QLatin1String("funciones_globales")));
    metodos = objetoALista(raiz.value(QLatin1String("metodos")));
    propiedades = objetoALista(raiz.value(QLatin1String("propiedades")));
    avisos = objetoALista(raiz.value(QLatin1String("avisos")));
    preferidas = objetoATexto(raiz.value(QLatin1String("preferidas")));
    acciones = objetoATexto(raiz.value(QLatin1String("acciones")));

    constantes.clear();
    const QJsonObject deConstantes = raiz.value(QLatin1String("constantes")).toObject();
    for (auto it = deConstantes.begin(); it != deConstantes.end(); ++it)
        constantes.insert(it.key(), objetoATexto(it.value()));

    jerarquia = objetoATexto(raiz.value(QLatin1String("jerarquia")));

    miembros.clear();
    const QJsonObject deMiembros = raiz.value(QLatin1String("miembros")).toObject();
    for (auto it = deMiembros.begin(); it != deMiembros.end(); ++it) {
        QSet<QString> conjunto;
        const QJsonArray arreglo = it.value().toArray();
        for (const QJsonValue &elemento : arreglo)
            conjunto.insert(elemento.toString());
        miembros.insert(it.key(), conjunto);
    }

    // El primero que escribe un nombre del motor se lo queda.
    inverso.clear();
    const auto texto = [this](const QString &nuestro, const QString &godot) {
        agregarInverso(inverso, godot, nuestro);
    };
    const auto lista = [this](const QString &nuestro, const QStringList &candidatos) {
        for (const QString &godot : candidatos)
            agregarInverso(inverso, godot, nuestro);
    };
    recorrerOrdenado(tipos, texto);
    recorrerOrdenado(clases, texto);
    recorrerOrdenado(virtuales, texto);
    recorrerOrdenado(funcionesGlobales, texto);
    recorrerOrdenado(propiedades, lista);
    recorrerOrdenado(metodos, lista);
    recorrerOrdenado(avisos, lista);
    recorrerOrdenado(palabrasClave, texto);

    return !palabrasClave.isEmpty();
}

bool Traductor::cargarIncluida()
{
    QByteArray tabla;
    return leerIncluido(QStringLiteral(":/traductor/traduccion.json"), &tabla) && cargar(tabla);
}

QSet<QString> Traductor::nombresDeclarados(const QString &guion) const
{
    return buscarDeclarados(guion, separar(guion, palabrasClave), virtuales).publicos;
}

QSet<QString> Traductor::nombresDelScript(const QString &guion) const
{
    return buscarDeclarados(guion, separar(guion, palabrasClave), virtuales).delScript;
}

QString Traductor::elegir(const QString &nombre, const QStringList &candidatos,
                          const QString &clase, int linea, QList<Aviso> *dudas) const
{
    if (candidatos.isEmpty())
        return {};
    if (candidatos.size() == 1)
        return candidatos.first();
    QStringList quedan;
    if (!clase.isEmpty()) {
        for (const QString &candidato : candidatos) {
            if (tieneMiembro(clase, candidato))
                quedan.append(candidato);
        }
        if (quedan.size() == 1)
            return quedan.first();
    }
    const QStringList &pozo = quedan.isEmpty() ? candidatos : quedan;
    const QString preferida = preferidas.value(nombre);
    const QString elegido = pozo.contains(preferida) ? preferida : pozo.first();
    if (dudas) {
        const QString mensaje =
            clase.isEmpty()
                ? QStringLiteral("No se sabe sobre qué nodo actúa: se usó «%1».").arg(elegido)
                : QStringLiteral("En %1 puede ser más de una cosa: se usó «%2».")
                      .arg(clase, elegido);
        dudas->append({linea, nombre, mensaje});
    }
    return elegido;
}

bool Traductor::tieneMiembro(const QString &clase, const QString &miembro) const
{
    QString actual = clase;
    for (int i = 0; i < kMaximoDeClases && !actual.isEmpty(); ++i) {
        const auto it = miembros.constFind(actual);
        if (it != miembros.constEnd() && it->contains(miembro))
            return true;
        actual = jerarquia.value(actual);
    }
    return false;
}

QString Traductor::constante(const QString &clase, const QString &nombre) const
{
    QString actual = clase;
    for (int i = 0; i < kMaximoDeClases && !actual.isEmpty(); ++i) {
        const QString valor = constantes.value(actual).value(nombre);
        if (!valor.isEmpty())
            return valor;
        actual = jerarquia.value(actual);
    }
    return {};
}

QStringList Traductor::constantesDe(const QString &clase) const
{
    QString actual = clases.contains(clase)  ? clases.value(clase)
                     : tipos.contains(clase) ? tipos.value(clase)
                                             : clase;
    QStringList nombres;
    for (int i = 0; i < kMaximoDeClases && !actual.isEmpty(); ++i) {
        QStringList propias = constantes.value(actual).keys();
        std::sort(propias.begin(), propias.end());
        nombres += propias;
        actual = jerarquia.value(actual);
    }
    return nombres;
}

Traductor::Traduccion Traductor::traducir(const QString &guion,
                                          const QSet<QString> &nombresDelProyecto) const
{
    const QList<Pieza> piezas = separar(guion, palabrasClave);
    const Significativas s(guion, piezas);
    const Declarados declarados = buscarDeclarados(guion, piezas, virtuales);
    const auto claseDe = [this](const QString &nombre) {
        if (clases.contains(nombre))
            return clases.value(nombre);
        if (tipos.contains(nombre))
            return tipos.value(nombre);
        return nombre;
    };
    const QString claseDelScript = claseDe(declarados.base);
    const auto tipoDe = [&](int j) { return piezas.at(s.indices.at(j)).tipo; };
    const auto preferidaOPrimera = [this](const QString &nombre, const QStringList &candidatos) {
        const QString preferida = preferidas.value(nombre);
        return candidatos.contains(preferida) ? preferida : candidatos.value(0);
    };

    // Por pieza significativa, el texto nuevo; nulo si queda como está.
    QList<QString> reemplazos(s.size());

    // Primera pasada: las cadenas que nombran acciones, propiedades, avisos,
    // métodos o clases en los llamados especiales.
    const QHash<QString, Que> &funciones = funcionesEspeciales();
    int profundidad = 0;
    QList<Abierta> abiertas;
    for (int j = 0; j < s.size(); ++j) {
        const QString &t = s.textos.at(j);
        const Tipo tipo = tipoDe(j);
        if (tipo == Tipo::Signo && es(t, u'(')) {
            ++profundidad;
            if (j > 0 && tipoDe(j - 1) == Tipo::Nombre && funciones.contains(s.t(j - 1))) {
                const QString llamado = s.t(j - 1);
                bool especial = true;
                // "establecer" y "obtener" sobre otro objeto pueden ser de un
                // guion propio: solo se confía en el nodo mismo o en una ruta.
                if ((llamado == QLatin1String("establecer") ||
                     llamado == QLatin1String("obtener")) &&
                    es(s.t(j - 2), u'.'))
                    especial = s.t(j - 3) == QLatin1String("este_nodo") ||
                               (j >= 3 && tipoDe(j - 3) == Tipo::Ruta);
                if (especial)
                    abiertas.append({profundidad, funciones.value(llamado)});
            }
        } else if (tipo == Tipo::Signo && es(t, u')')) {
            if (!abiertas.isEmpty() && abiertas.last().profundidad == profundidad)
                abiertas.removeLast();
            --profundidad;
        } else if (tipo == Tipo::Cadena && t.size() >= 2 && esComilla(t.at(0).unicode()) &&
                   !abiertas.isEmpty() && abiertas.last().profundidad == profundidad) {
            const QString adentro = t.mid(1, t.size() - 2);
            if (declarados.delScript.contains(adentro))
                continue;
            QString r;
            switch (abiertas.last().que) {
            case DeAccion:
                r = acciones.value(adentro);
                break;
            case DeClase:
                r = clases.value(adentro);
                break;
            case DeMetodo:
                if (metodos.contains(adentro))
                    r = preferidaOPrimera(adentro, metodos.value(adentro));
                break;
            case DeAviso:
                if (avisos.contains(adentro))
                    r = preferidaOPrimera(adentro, avisos.value(adentro));
                break;
            case DePropiedad: {
                QStringList partes = adentro.split(u':');
                bool cambio = false;
                for (QString &parte : partes) {
                    if (propiedades.contains(parte)) {
                        parte = preferidaOPrimera(parte, propiedades.value(parte));
                        cambio = true;
                    }
                }
                if (cambio)
                    r = partes.join(u':');
                break;
            }
            }
            if (!r.isEmpty())
                reemplazos[j] = t.at(0) + r + t.at(0);
        }
    }

    // Segunda pasada: los nombres.
    QList<Aviso> dudas;
    for (int k = 0; k < s.size(); ++k) {
        if (tipoDe(k) != Tipo::Nombre)
            continue;
        const QString &n = s.textos.at(k);
        const bool trasPunto = es(s.t(k - 1), u'.');
        const bool conLlamado = es(s.t(k + 1), u'(');
        const int linea = piezas.at(s.indices.at(k)).linea;
        QString r;
        if (!trasPunto) {
            if (palabrasClave.contains(n)) {
                r = palabrasClave.value(n);
            } else if (declarados.delScript.contains(n)) {
                continue;
            } else if (virtuales.contains(n)) {
                r = virtuales.value(n);
            } else if (tipos.contains(n)) {
                r = tipos.value(n);
            } else if (clases.contains(n)) {
                r = clases.value(n);
            } else if (conLlamado && funcionesGlobales.contains(n)) {
                r = funcionesGlobales.value(n);
            } else if (metodos.contains(n) && (conLlamado || !propiedades.contains(n))) {
                r = elegir(n, metodos.value(n), claseDelScript, linea, &dudas);
                if (conLlamado) {
                    // Un llamado suelto que el nodo no tiene pero la entrada sí,
                    // como accion_presionada(...), se le pide a Input.
                    const QString c =
                        claseDelScript.isEmpty() ? QStringLiteral("Node") : claseDelScript;
                    if (!tieneMiembro(c, r) && tieneMiembro(QStringLiteral("Input"), r))
                        r = QStringLiteral("Input.") + r;
                }
            } else if (propiedades.contains(n)) {
                r = elegir(n, propiedades.value(n), claseDelScript, linea, &dudas);
            } else if (avisos.contains(n)) {
                r = elegir(n, avisos.value(n), claseDelScript, linea, &dudas);
            }
        } else {
            const QString o = s.t(k - 2);
            QString claseDeO;
            if (o == QLatin1String("este_nodo"))
                claseDeO = claseDelScript;
            else if (declarados.tiposDeclarados.contains(o))
                claseDeO = claseDe(declarados.tiposDeclarados.value(o));
            else if (clases.contains(o))
                claseDeO = clases.value(o);

            if ((clases.contains(o) || tipos.contains(o)) && !declarados.delScript.contains(o)) {
                const QString valor = constante(claseDe(o), n);
                if (!valor.isEmpty()) {
                    reemplazos[k] = valor;
                    continue;
                }
            }
            if (o == QLatin1String("este_nodo") && declarados.delScript.contains(n))
                continue;
            if (declarados.delScript.contains(o) && !declarados.tiposDeclarados.contains(o) &&
                declarados.delScript.contains(n))
                continue;
            if (claseDeO.isEmpty() && nombresDelProyecto.contains(n))
                continue;
            if (conLlamado && metodos.contains(n))
                r = elegir(n, metodos.value(n), claseDeO, linea, &dudas);
            else if (propiedades.contains(n))
                r = elegir(n, propiedades.value(n), claseDeO, linea, &dudas);
            else if (avisos.contains(n))
                r = elegir(n, avisos.value(n), claseDeO, linea, &dudas);
            else if (metodos.contains(n))
                r = elegir(n, metodos.value(n), claseDeO, linea, &dudas);
        }
        if (!r.isEmpty() && r != n)
            reemplazos[k] = r;
    }

    Traduccion resultado;
    resultado.codigo.reserve(guion.size() + guion.size() / 8);
    int j = 0;
    for (int i = 0; i < piezas.size(); ++i) {
        const Pieza &pieza = piezas.at(i);
        if (j < s.size() && s.indices.at(j) == i) {
            const QString &nuevo = reemplazos.at(j++);
            if (!nuevo.isNull()) {
                resultado.codigo += nuevo;
                continue;
            }
        }
        resultado.codigo += QStringView(guion).mid(pieza.desde, pieza.hasta - pieza.desde);
    }
    resultado.avisos = dudas;
    return resultado;
}

} // namespace tolvo
