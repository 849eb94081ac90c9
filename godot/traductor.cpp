#include "godot/traductor.h"

#include "app/incluidos.h"
#include "godot/busqueda.h"
#include "godot/corte.h"
#include "godot/declarados.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <optional>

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

// Los paseos por el árbol de clases se cortan a las 64 clases: una tabla
// cambiada a mano podría tener un ciclo.
constexpr int kMaximoDeClases = 64;

// ---------------------------------------------------------------------------
// La traducción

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

struct Abierta {
    int profundidad = 0;
    Que que = DeAccion;
};

using corte::Tipo;
using corte::Trozo;

// Un guion mientras se traduce: sus trozos, lo que declara, la clase en que
// se basa y lo que cada pasada decidió poner en lugar de cada trozo
// significativo (nulo: queda como está).
struct EnTraduccion {
    EnTraduccion(const Traductor &t, const QString &guion)
        : texto(guion), trozos(corte::separar(guion, t.palabrasClave)), s(guion, trozos),
          declarados(corte::buscarDeclarados(guion, trozos, t.virtuales)),
          clase(claseQueNombra(t, declarados.base)), reemplazos(s.size())
    {}

    Tipo tipo(int j) const { return trozos.at(s.indices.at(j)).tipo; }

    const QString &texto;
    const QList<Trozo> trozos;
    const corte::Significativos s;
    const corte::Declarados declarados;
    const QString clase;
    QList<QString> reemplazos;
};

QString preferidaOPrimera(const Traductor &t, const QString &nombre, const QStringList &candidatos)
{
    const QString preferida = t.preferidas.value(nombre);
    return candidatos.contains(preferida) ? preferida : candidatos.value(0);
}

// Si el "(" en j abre un llamado especial, qué nombran sus cadenas.
std::optional<Que> llamadoEspecial(const EnTraduccion &g, int j)
{
    if (j == 0 || g.tipo(j - 1) != Tipo::Nombre)
        return std::nullopt;
    const QHash<QString, Que> &funciones = funcionesEspeciales();
    const auto fila = funciones.constFind(g.s.t(j - 1));
    if (fila == funciones.constEnd())
        return std::nullopt;
    // "establecer" y "obtener" sobre otro objeto pueden ser de un guion
    // propio: solo se confía en el nodo mismo o en una ruta.
    const QString &llamado = fila.key();
    if ((llamado == QLatin1String("establecer") || llamado == QLatin1String("obtener")) &&
        corte::es(g.s.t(j - 2), u'.') && g.s.t(j - 3) != QLatin1String("este_nodo") &&
        !(j >= 3 && g.tipo(j - 3) == Tipo::Ruta))
        return std::nullopt;
    return *fila;
}

// Cada parte de una ruta de propiedades ("posicion:x") por su nombre del
// motor; vacía si no cambió ninguna.
QString rutaDePropiedad(const Traductor &t, const QString &ruta)
{
    QStringList partes = ruta.split(u':');
    bool cambio = false;
    for (QString &parte : partes) {
        if (t.propiedades.contains(parte)) {
            parte = preferidaOPrimera(t, parte, t.propiedades.value(parte));
            cambio = true;
        }
    }
    return cambio ? partes.join(u':') : QString();
}

// Lo que nombra una cadena según el llamado, con su nombre del motor; vacío
// si la tabla no lo conoce.
QString nombreEnCadena(const Traductor &t, const QString &adentro, Que que)
{
    switch (que) {
    case DeAccion:
        return t.acciones.value(adentro);
    case DeClase:
        return t.clases.value(adentro);
    case DeMetodo:
        return t.metodos.contains(adentro) ? preferidaOPrimera(t, adentro, t.metodos.value(adentro))
                                           : QString();
    case DeAviso:
        return t.avisos.contains(adentro) ? preferidaOPrimera(t, adentro, t.avisos.value(adentro))
                                          : QString();
    case DePropiedad:
        break;
    }
    return rutaDePropiedad(t, adentro);
}

// La cadena con lo de adentro traducido y sus mismas comillas; nula si queda
// como está (también si nombra algo que el guion declara).
QString cadenaTraducida(const Traductor &t, const EnTraduccion &g, const QString &cadena, Que que)
{
    if (cadena.size() < 2 || !corte::esComilla(cadena.at(0).unicode()))
        return QString();
    const QString adentro = cadena.mid(1, cadena.size() - 2);
    if (g.declarados.delScript.contains(adentro))
        return QString();
    const QString r = nombreEnCadena(t, adentro, que);
    return r.isEmpty() ? QString() : cadena.at(0) + r + cadena.at(0);
}

// Primera pasada: las cadenas que nombran acciones, propiedades, avisos,
// métodos o clases, cuando van derecho adentro de un llamado especial (no
// más adentro, en otro paréntesis).
void traducirCadenas(const Traductor &t, EnTraduccion &g)
{
    int profundidad = 0;
    QList<Abierta> abiertas;
    for (int j = 0; j < g.s.size(); ++j) {
        const QString &texto = g.s.textos.at(j);
        const Tipo tipo = g.tipo(j);
        if (tipo == Tipo::Signo && corte::es(texto, u'(')) {
            ++profundidad;
            if (const std::optional<Que> que = llamadoEspecial(g, j))
                abiertas.append({profundidad, *que});
        } else if (tipo == Tipo::Signo && corte::es(texto, u')')) {
            if (!abiertas.isEmpty() && abiertas.last().profundidad == profundidad)
                abiertas.removeLast();
            --profundidad;
        } else if (tipo == Tipo::Cadena && !abiertas.isEmpty() &&
                   abiertas.last().profundidad == profundidad) {
            g.reemplazos[j] = cadenaTraducida(t, g, texto, abiertas.last().que);
        }
    }
}

// La clase del motor del objeto que va antes de un punto, vacía si no se sabe.
QString claseDelObjeto(const Traductor &t, const EnTraduccion &g, const QString &objeto)
{
    if (objeto == QLatin1String("este_nodo"))
        return g.clase;
    if (g.declarados.tiposDeclarados.contains(objeto))
        return claseQueNombra(t, g.declarados.tiposDeclarados.value(objeto));
    return t.clases.value(objeto);
}

// Segunda pasada: los nombres, cada uno por las reglas de búsqueda (las de
// un nombre suelto o las de uno después de un punto). Devuelve las dudas.
QList<Traductor::Aviso> traducirNombres(const Traductor &t, EnTraduccion &g,
                                        const QSet<QString> &delProyecto)
{
    QList<Traductor::Aviso> dudas;
    for (int k = 0; k < g.s.size(); ++k) {
        if (g.tipo(k) != Tipo::Nombre)
            continue;
        const QString &n = g.s.textos.at(k);
        const bool trasPunto = corte::es(g.s.t(k - 1), u'.');
        const QString objeto = trasPunto ? g.s.t(k - 2) : QString();
        const NombreBuscado buscado{t,
                                    g.declarados,
                                    delProyecto,
                                    g.clase,
                                    n,
                                    corte::es(g.s.t(k + 1), u'('),
                                    g.trozos.at(g.s.indices.at(k)).linea,
                                    objeto,
                                    trasPunto ? claseDelObjeto(t, g, objeto) : QString(),
                                    &dudas};
        const QString r = buscar(trasPunto ? reglasTrasPunto() : reglasDeNombreSuelto(), buscado);
        if (!r.isEmpty() && r != n)
            g.reemplazos[k] = r;
    }
    return dudas;
}

// Los trozos de nuevo en fila, cada uno con su reemplazo o tal cual.
QString coser(const EnTraduccion &g)
{
    QString codigo;
    codigo.reserve(g.texto.size() + g.texto.size() / 8);
    int j = 0;
    for (int i = 0; i < g.trozos.size(); ++i) {
        const Trozo &trozo = g.trozos.at(i);
        if (j < g.s.size() && g.s.indices.at(j) == i) {
            const QString &nuevo = g.reemplazos.at(j++);
            if (!nuevo.isNull()) {
                codigo += nuevo;
                continue;
            }
        }
        codigo += QStringView(g.texto).mid(trozo.desde, trozo.hasta - trozo.desde);
    }
    return codigo;
}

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
    return corte::buscarDeclarados(guion, corte::separar(guion, palabrasClave), virtuales).publicos;
}

QSet<QString> Traductor::nombresDelScript(const QString &guion) const
{
    return corte::buscarDeclarados(guion, corte::separar(guion, palabrasClave), virtuales)
        .delScript;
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
    QString actual = claseQueNombra(*this, clase);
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
    EnTraduccion g(*this, guion);
    traducirCadenas(*this, g);
    Traduccion resultado;
    resultado.avisos = traducirNombres(*this, g, nombresDelProyecto);
    resultado.codigo = coser(g);
    return resultado;
}

} // namespace tolvo
