/*
 * Turns the raw output of the engine into explanations a child can read, worded for one of two
 * levels. A JSON table has to be loaded first, since the patterns, the type names and the fallback
 * texts all come from it. The output is then read in two passes: one pairs each error message with
 * the script and line reported after it, the other matches each message against the patterns in
 * table order and fills the placeholders of the chosen text. Engine names go back to Spanish
 * through the inverse table of the translator; without a translator they stay as they came.
 */
#include "godot/explicador.h"

#include "app/diagnostico.h"
#include "app/incluidos.h"
#include "app/permisos.h"
#include "godot/traductor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpressionMatch>
#include <QStringList>

namespace tolvo {

namespace {

// Un mensaje del motor nunca llega a tanto; una línea más larga (un juego que
// escribe sin parar) se corta antes de buscarle explicación, porque algunos
// patrones de la tabla tardan minutos en una línea de cientos de KB.
constexpr qsizetype kLargoDeLinea = 2048;

// The trailing space is part of each prefix, and lines are trimmed before the comparison, so a
// bare "ERROR:" with no message opens nothing.
const QLatin1String kPrefijos[] = {QLatin1String("SCRIPT ERROR: "),
                                   QLatin1String("USER SCRIPT ERROR: "), QLatin1String("ERROR: ")};

// Las claves de cada nivel en la tabla, en el orden de los índices.
const char *const kClaves[2] = {"primer_ciclo", "segundo_ciclo"};

// Un nivel que no existe se lee como el primero, en vez de salirse de los pares.
int indice(int nivel)
{
    return nivel == SegundoCiclo ? 1 : 0;
}

// A missing or non-object value gives two empty texts, which is how explicarMensaje knows that an
// entry has no special wording for a case.
Explicador::Par parDe(const QJsonValue &valor)
{
    const QJsonObject objeto = valor.toObject();
    return {objeto.value(QLatin1String(kClaves[0])).toString(),
            objeto.value(QLatin1String(kClaves[1])).toString()};
}

// Dónde del proyecto pasó un error: "(res://pieza_3.gd:12)" en cualquier parte de la línea.
const QRegularExpression &ubicacion()
{
    static const QRegularExpression kUbicacion(QStringLiteral("\\(res://([^():]+\\.gd):(\\d+)\\)"));
    return kUbicacion;
}

// An error still waiting for its place: linea stays at 0 until a location line is found.
struct Crudo {
    QString mensaje;
    QString archivo;
    int linea = 0;
};

// A group name can't be repeated within a pattern, so one with two alternatives calls the second
// group "nombre2", "n2" and so on. Whichever took part is returned, or an empty string if neither
// did.
QString captura(const QRegularExpressionMatch &encaje, const QString &nombre)
{
    const QString primera = encaje.captured(nombre);
    if (!primera.isEmpty())
        return primera;
    return encaje.captured(nombre + QLatin1Char('2'));
}

} // namespace

// A table that doesn't parse or is empty leaves what was loaded before untouched. Past that check
// everything is replaced, and the result is true only if at least one usable pattern remains.
bool Explicador::cargar(const QByteArray &json)
{
    const QJsonObject tabla = QJsonDocument::fromJson(json).object();
    if (tabla.isEmpty())
        return false;

    errores.clear();
    const QJsonArray entradas = tabla.value(QLatin1String("errores")).toArray();
    for (const QJsonValue &valor : entradas) {
        const QJsonObject objeto = valor.toObject();
        Entrada entrada;
        entrada.id = objeto.value(QLatin1String("id")).toString();
        entrada.patron = QRegularExpression(objeto.value(QLatin1String("patron")).toString());
        // One bad pattern costs only its own entry; the rest of the table still loads.
        if (!entrada.patron.isValid()) {
            diagnostico(QStringLiteral("el patrón de «%1» está mal: %2")
                            .arg(entrada.id, entrada.patron.errorString()));
            continue;
        }
        entrada.texto = parDe(objeto);
        entrada.siEsDeGodot = parDe(objeto.value(QLatin1String("si_es_de_godot")));
        entrada.siNEsCero = parDe(objeto.value(QLatin1String("si_n_es_cero")));
        errores.append(entrada);
    }

    ignorar.clear();
    const QJsonArray ignorados = tabla.value(QLatin1String("ignorar")).toArray();
    for (const QJsonValue &valor : ignorados)
        ignorar.append(QRegularExpression(valor.toString()));

    const QJsonObject tablaTipos = tabla.value(QLatin1String("tipos")).toObject();
    // The table gives a pair of texts per type; here it is turned around into one hash per level,
    // so that tipo() and base() search only the level they need.
    for (int nivel = 0; nivel < 2; ++nivel) {
        tipos[nivel].clear();
        for (auto it = tablaTipos.begin(); it != tablaTipos.end(); ++it)
            tipos[nivel].insert(it.key(), parDe(it.value())[nivel]);
    }
    otroTipo = parDe(tabla.value(QLatin1String("otro_tipo")));
    sinExplicacion = parDe(tabla.value(QLatin1String("sin_explicacion")));

    operaciones.clear();
    const QJsonObject tablaOperaciones = tabla.value(QLatin1String("operaciones")).toObject();
    for (auto it = tablaOperaciones.begin(); it != tablaOperaciones.end(); ++it)
        operaciones.insert(it.key(), it.value().toString());

    return !errores.isEmpty();
}

bool Explicador::cargarIncluida()
{
    QByteArray tabla;
    return leerIncluido(QStringLiteral(":/errores/errores.json"), &tabla) && cargar(tabla);
}

// Uses the same trimming, cut and prefixes as explicar, so both agree on where an error begins.
// The ignore list isn't consulted: an ignored error still gives true.
bool Explicador::abreUnError(const QString &linea)
{
    const QString t = linea.trimmed().left(kLargoDeLinea);
    for (const QLatin1String &prefijo : kPrefijos)
        if (t.startsWith(prefijo))
            return true;
    return false;
}

QList<ErrorExplicado> Explicador::explicar(const QString &salida, Nivel nivel) const
{
    // Primero se juntan los mensajes con el lugar que nombra la primera línea
    // de ubicación que los sigue. Lo que viene después de un aviso o de un
    // error que no se explica no es de nadie.
    QList<Crudo> crudos;
    bool salteando = false;
    const QStringList lineas = salida.split(QLatin1Char('\n'));
    for (const QString &linea : lineas) {
        const QString t = linea.trimmed().left(kLargoDeLinea);
        QString mensaje;
        bool esError = false;
        for (const QLatin1String &prefijo : kPrefijos) {
            if (t.startsWith(prefijo)) {
                mensaje = t.mid(prefijo.size());
                esError = true;
                break;
            }
        }
        if (esError) {
            salteando = false;
            for (const QRegularExpression &ignorado : ignorar) {
                // Ignore patterns are kept at load time even if invalid, so validity is checked
                // here before matching.
                if (ignorado.isValid() && ignorado.match(mensaje).hasMatch()) {
                    salteando = true;
                    break;
                }
            }
            if (!salteando)
                crudos.append({mensaje, QString(), 0});
            continue;
        }
        if (t.startsWith(QLatin1String("WARNING:")) ||
            t.startsWith(QLatin1String("USER WARNING:"))) {
            salteando = true;
            continue;
        }
        // Once an error has a line above 0, later locations are passed over: after
        // "pieza_3.gd:12", a following "juego.gd:40" changes nothing.
        if (salteando || crudos.isEmpty() || crudos.last().linea > 0)
            continue;
        const QRegularExpressionMatch lugar = ubicacion().match(t);
        if (lugar.hasMatch()) {
            crudos.last().archivo = lugar.captured(1);
            crudos.last().linea = lugar.captured(2).toInt();
        }
    }

    // Después se explica cada uno; de un mismo lugar queda uno solo.
    QList<ErrorExplicado> resultado;
    // From "file:line" to the position in resultado, which stays valid because results are only
    // appended or replaced in place.
    QHash<QString, int> lugares;
    for (const Crudo &crudo : crudos) {
        ErrorExplicado explicado = explicarMensaje(crudo.mensaje, nivel);
        explicado.archivo = crudo.archivo;
        explicado.linea = crudo.linea;
        const QString clave = crudo.archivo + QLatin1Char(':') + QString::number(crudo.linea);
        const auto visto = lugares.constFind(clave);
        // Errors with no location all share the key ":0", so they are exempt and each one is kept.
        // For a real place the first error wins, unless it matched no pattern and a later one did.
        if (visto != lugares.constEnd() && crudo.linea > 0) {
            ErrorExplicado &anterior = resultado[*visto];
            if (anterior.id.isEmpty() && !explicado.id.isEmpty())
                anterior = explicado;
            continue;
        }
        lugares.insert(clave, int(resultado.size()));
        resultado.append(explicado);
    }
    return resultado;
}

// The first matching entry wins, so specific patterns must come before general ones in the table.
// The id stays empty when nothing matches, and explicar relies on that to choose between two
// errors from one place.
ErrorExplicado Explicador::explicarMensaje(const QString &mensaje, Nivel nivel) const
{
    const int n = indice(nivel);
    QString m = mensaje.trimmed().left(kLargoDeLinea);
    if (m.startsWith(QLatin1String("Parse Error: ")))
        m.remove(0, 13);

    ErrorExplicado explicado;
    explicado.mensaje = m;
    for (const Entrada &entrada : errores) {
        const QRegularExpressionMatch encaje = entrada.patron.match(m);
        if (!encaje.hasMatch())
            continue;
        explicado.id = entrada.id;
        QString texto = entrada.texto[n];
        const QString propio = encaje.captured(QStringLiteral("nombre"));
        // A name counts as the engine's when the inverse table has a Spanish name for it. That
        // wording goes ahead of the one for a zero "n".
        const bool delMotor =
            !propio.isEmpty() && traductor && !traductor->inverso.value(propio).isEmpty();
        if (delMotor && !entrada.siEsDeGodot[n].isEmpty())
            texto = entrada.siEsDeGodot[n];
        else if (captura(encaje, QStringLiteral("n")) == QLatin1String("0") &&
                 !entrada.siNEsCero[n].isEmpty())
            texto = entrada.siNEsCero[n];

        const QString operador = captura(encaje, QStringLiteral("operador"));
        QString archivo = captura(encaje, QStringLiteral("archivo"));
        archivo.remove(QLatin1String("res://"));
        texto.replace(QLatin1String("{nombre}"), nombre(captura(encaje, QStringLiteral("nombre"))));
        texto.replace(QLatin1String("{base}"), base(captura(encaje, QStringLiteral("base")), n));
        texto.replace(QLatin1String("{tipo}"), tipo(captura(encaje, QStringLiteral("tipo")), n));
        texto.replace(QLatin1String("{tipo2}"), tipo(captura(encaje, QStringLiteral("tipo2")), n));
        // An operator missing from the table, or not captured, becomes the generic verb "usar".
        texto.replace(QLatin1String("{operacion}"),
                      operaciones.value(operador, QStringLiteral("usar")));
        texto.replace(QLatin1String("{n}"), captura(encaje, QStringLiteral("n")));
        texto.replace(QLatin1String("{m}"), captura(encaje, QStringLiteral("m")));
        texto.replace(QLatin1String("{archivo}"), archivo);
        explicado.texto = texto;
        break;
    }
    // Reached when no pattern matched, and also when the matching entry has no text for this
    // level.
    if (explicado.texto.isEmpty())
        explicado.texto = sinExplicacion[n];

    if (n == PrimerCiclo)
        explicado.texto = enMayusculas(explicado.texto, true);
    else if (!explicado.texto.isEmpty())
        explicado.texto[0] = explicado.texto.at(0).toUpper();
    return explicado;
}

// A call such as "add_child()" is looked up as "add_child", and the result carries no parentheses
// either way.
QString Explicador::nombre(const QString &nombre) const
{
    QString limpio = nombre.trimmed();
    if (limpio.endsWith(QLatin1String("()")))
        limpio.chop(2);
    if (traductor) {
        const QString castellano = traductor->inverso.value(limpio);
        if (!castellano.isEmpty())
            return castellano;
    }
    return limpio;
}

// The level arriving from explicarMensaje is already an index, and passing it through indice again
// preserves it only while SegundoCiclo equals 1.
QString Explicador::tipo(const QString &tipo, int nivel) const
{
    const int n = indice(nivel);
    const QString limpio = tipo.trimmed();
    auto hallado = tipos[n].constFind(limpio);
    if (hallado != tipos[n].constEnd())
        return *hallado;
    // Una lista con tipo, "Array[int]", se nombra como lista.
    hallado = tipos[n].constFind(limpio.section(QLatin1Char('['), 0, 0));
    if (hallado != tipos[n].constEnd())
        return *hallado;
    // Works on a copy, because replace changes the string in place and otroTipo must keep its
    // "{clase}" for the next message.
    QString otro = otroTipo[n];
    return otro.replace(QLatin1String("{clase}"), nombre(limpio));
}

// Unlike tipo(), an unknown base doesn't get the generic text for other types: it falls back to
// the translated name, or to the name itself.
QString Explicador::base(const QString &base, int nivel) const
{
    const int n = indice(nivel);
    const QString limpio = base.trimmed();
    if (limpio == QLatin1String("self"))
        return QStringLiteral("este nodo");
    const auto hallado = tipos[n].constFind(limpio);
    if (hallado != tipos[n].constEnd())
        return *hallado;
    return nombre(limpio);
}

} // namespace tolvo
