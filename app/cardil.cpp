/*
 * Writes the script of one piece, as lines of text, from its piles of blocks. It first turns the
 * event piles into indented lines, while the shared Armado gathers which blocks were used, and
 * then the section functions place those lines in a fixed order. The two steps can't be mixed,
 * because the declarations near the top depend on blocks whose code appears further down. Numbered
 * names such as _cada0 join a connection in one section to a function in another through the
 * position in the same list.
 */
#include "app/cardil.h"

#include "app/armado.h"
#include "app/biblioteca.h"
#include "app/bloques.h"
#include "app/diagnostico.h"
#include "app/herencia.h"
#include "app/huecos.h"
#include "app/incluidos.h"
#include "app/obra.h"
#include "app/textos.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace tolvo {

namespace {

// ---------------------------------------------------------------------------
// El código de cada evento, generado antes de acomodarlo

struct Agrupado {
    // Kept as the block stores it; each section converts or quotes it when it writes the
    // condition.
    QString valor;
    QStringList lineas;
};

struct EventoSensor {
    // Sensor, comparison and number, in that order.
    QStringList valores;
    QStringList lineas;
};

// The lines are stored already indented, so each field fits only the nesting level where its
// section places it. Moving one to another level means changing the indentation asked for in
// generarEventos too.
struct Eventos {
    bool conCopia = false; // «Cuando soy una copia» parte en dos el comienzo
    QStringList inicio;
    QStringList copia;
    QStringList siempre;
    QList<Agrupado> teclas;
    QStringList toque;
    QStringList clic;
    QList<Agrupado> relojes;
    QList<EventoSensor> sensores;
    QList<Agrupado> escenas;
    QList<Agrupado> mensajes;
};

// Las pilas de un evento agrupadas por el valor de su primer hueco.
QList<Agrupado> agrupados(Armado &a, const QString &evento, int sangria, bool fisicas = false)
{
    // The position in this list becomes a name for the clocks: group 0 of «cada» gives reloj0 and
    // _cada0. Both sections must therefore see the same order.
    QList<Agrupado> grupos;
    for (const QString &valor : valoresDe(*a.pieza, evento))
        grupos << Agrupado{valor, cuerpoDe(*a.pieza, evento, sangria, a, fisicas, valor, 0)};
    return grupos;
}

// Las pilas de «Cuando…» de los sensores, agrupadas por sus tres valores.
QList<EventoSensor> sensoresDe(Armado &a)
{
    const Pieza &pieza = *a.pieza;
    const QString alSensor = QStringLiteral("al_sensor");
    QList<EventoSensor> sensores;
    for (const Pila &pila : pieza.guion) {
        if (!empiezaCon(pila, alSensor, pieza.modelo))
            continue;
        const QStringList valores = pila.bloques.first().valores;
        // Only the first pile with a given trio of values opens an event, and the inner loop then
        // gathers all its equals. Piles A, B, A give two events, the first with the lines of piles
        // one and three.
        bool visto = false;
        for (const EventoSensor &otro : std::as_const(sensores))
            visto = visto || otro.valores == valores;
        if (visto)
            continue;
        EventoSensor evento{valores, {}};
        // generar is called directly here, so the mode that the other events pass to cuerpoDe as
        // an argument has to be set by hand.
        a.enFisicas = false;
        for (const Pila &igual : pieza.guion)
            if (empiezaCon(igual, alSensor, pieza.modelo) &&
                igual.bloques.first().valores == valores)
                generar(debajoDelEvento(igual), 1, a, evento.lineas);
        sensores << evento;
    }
    return sensores;
}

// Looks only at the head of each pile, so a copy event with nothing beneath it still splits the
// beginning in two.
bool tieneCopia(const Pieza &pieza)
{
    if (esCartel(pieza.modelo))
        return false;
    for (const Pila &pila : pieza.guion)
        if (empiezaCon(pila, QStringLiteral("al_ser_copia"), pieza.modelo))
            return true;
    return false;
}

// Los eventos se generan siempre en este orden: así los {n} y los bloques
// usados no dependen de cómo se acomoden después.
Eventos generarEventos(Armado &a)
{
    const Pieza &pieza = *a.pieza;
    Eventos e;
    e.conCopia = tieneCopia(pieza);
    // With copies these lines go under a "sino:" and need two tabs; without them they sit directly
    // in the function and need one.
    e.inicio = cuerpoDe(pieza, QStringLiteral("al_empezar"), e.conCopia ? 2 : 1, a, false);
    if (e.conCopia)
        e.copia = cuerpoDe(pieza, QStringLiteral("al_ser_copia"), 2, a, false);
    // The true here and in the keys below marks the lines that go inside the physics function,
    // where delta arrives as a parameter.
    e.siempre = cuerpoDe(pieza, QStringLiteral("todo_el_tiempo"), 1, a, true);
    e.teclas = agrupados(a, QStringLiteral("al_apretar"), 2, true);
    // When the model is not an area these piles are not generated at all, so their blocks don't
    // bring in declarations or helper functions that nothing would use.
    if (esArea(pieza.modelo))
        e.toque = cuerpoDe(pieza, QStringLiteral("al_tocarme"), 2, a, false);
    if (!esCartel(pieza.modelo))
        e.clic = cuerpoDe(pieza, QStringLiteral("al_clic"), 2, a, false);
    e.relojes = agrupados(a, QStringLiteral("cada"), 1);
    e.sensores = sensoresDe(a);
    e.escenas = agrupados(a, QStringLiteral("al_empezar_escena"), 2);
    // Los avisos que una pieza le manda a todas (el bloque «Avisar a todos»).
    e.mensajes = agrupados(a, QStringLiteral("al_recibir"), 2);
    return e;
}

// ---------------------------------------------------------------------------
// Las secciones del guion, cada una en su lugar fijo

QString valorEn(const QStringList &valores, int i)
{
    // A block with fewer values than expected gives an empty text here instead of an index out of
    // range.
    return i < valores.size() ? valores.at(i) : QString();
}

// Gives block code a delta in functions that don't receive one: one frame at 60 per second. The
// physics function leaves this line out because its parameter already has that name.
const char *const kAntesDeBloques = "\tvariable delta: Decimal = 1.0 / 60.0";

// Una función que llama el motor o un aviso: título, firma, lo que hace y un
// "pendiente" al final, por si no hace nada.
void funcion(QStringList &l, const QString &titulo, const QString &firma, const QStringList &cuerpo,
             const QString &pendiente = QStringLiteral("\tpendiente"))
{
    // The default filler suits a flat body. Callers whose body ends inside an open "si" pass one
    // with two tabs, so that the "si" has something in it even when the event has no blocks.
    l << titulo << firma << QLatin1String(kAntesDeBloques) << cuerpo << pendiente << QString();
}

// Un "si" por cada valor del evento, con sus bloques adentro.
template <typename Condicion>
QStringList unSiPorValor(const QList<Agrupado> &grupos, Condicion condicion)
{
    QStringList l;
    // Each "si" is independent and closes with its own filler at two tabs, so the groups must have
    // been generated with an indentation of 2. Without groups the result is empty.
    for (const Agrupado &grupo : grupos)
        l << condicion(grupo.valor) << grupo.lineas << QStringLiteral("\t\tpendiente");
    return l;
}

QStringList cabecera(const Pieza &pieza, const QString &tipo)
{
    // The name is forced onto one line because a line break in it would end the comment and leave
    // the rest as code.
    return {QString::fromUtf8("# El guion de «") + enUnaLinea(pieza.nombre) +
                QString::fromUtf8("», armado con bloques en Tolvo."),
            QStringLiteral("basado_en ") + tipo, QString()};
}

// Las declaraciones que piden los bloques usados, sin repetir y en orden fijo.
QStringList declaraciones(const Armado &a)
{
    QStringList lista;
    for (const QString &id : std::as_const(a.usados)) {
        const DefBloque *def = defBloque(id);
        // Repeats are found by the declaration's text, not by block id, since two different blocks
        // may ask for the same variable.
        if (def && !def->declaracion.isEmpty() && !lista.contains(def->declaracion))
            lista << def->declaracion;
    }
    std::sort(lista.begin(), lista.end()); // el QSet no tiene orden fijo
    return lista;
}

void constantes(const Armado &a, const Eventos &e, QStringList &l)
{
    l << QStringLiteral("# %1 (se cambia en «%1»)").arg(textos::kComoEs);
    // The decimal part is added as text: a speed of 200 is written 200.0.
    l << QStringLiteral("constante VELOCIDAD: Decimal = %1.0").arg(a.pieza->velocidad);
    l << QStringLiteral("constante SALTO: Decimal = -560.0");
    // Without gravity the constant is still written, as 0.0, so code that names it finds it.
    l << QStringLiteral("constante GRAVEDAD: Decimal = %1")
             .arg(a.obra->gravedad ? QStringLiteral("1300.0") : QStringLiteral("0.0"));
    l << declaraciones(a);
    // Declared outside the functions because it has to last from one frame to the next. It starts
    // false, so a condition that is already true at the first reading fires its event.
    for (int i = 0; i < e.sensores.size(); ++i)
        l << QStringLiteral("variable antes_sensor%1: VerdaderoFalso = falso").arg(i);
    l << QString();
}

// Los grupos por los que los bloques de las demás piezas la encuentran.
QStringList grupos(const Pieza &pieza)
{
    QStringList l = {QStringLiteral("\tagregar_a_grupo(\"obra\")"),
                     QStringLiteral("\tagregar_a_grupo(%1)").arg(comillas(pieza.id))};
    // This is the group that _al_tocar asks for, so an enemy entering a coin or a trap sets
    // nothing off.
    if (pieza.modelo == QLatin1String("personaje"))
        l << QStringLiteral("\tagregar_a_grupo(\"personajes\")");
    if (pieza.modelo == QLatin1String("enemigo"))
        l << QStringLiteral("\tagregar_a_grupo(\"enemigos\")");
    return l;
}

QStringList relojesAlEmpezar(const Eventos &e)
{
    QStringList l;
    for (int i = 0; i < e.relojes.size(); ++i) {
        l << QStringLiteral("\tvariable reloj%1: Temporizador = Temporizador.crear()").arg(i);
        // Sets a floor of a tenth of a second: a block that says 0 waits 0.1 between turns.
        l << QStringLiteral("\treloj%1.tiempo_espera = mayor_de(0.1, %2)")
                 .arg(i)
                 .arg(numeroEnCodigo(e.relojes.at(i).valor));
        l << QStringLiteral("\treloj%1.inicio_automatico = verdadero").arg(i);
        l << QStringLiteral("\tagregar_hijo(reloj%1)").arg(i);
        // Names the function that cadaTantos writes with the same index: the second group connects
        // reloj1 to _cada1.
        l << QStringLiteral("\treloj%1.tiempo_terminado.conectar_aviso(_cada%1)").arg(i);
    }
    return l;
}

void alEmpezar(const Armado &a, const Eventos &e, QStringList &l)
{
    l << QStringLiteral("# Al empezar") << QStringLiteral("funcion _al_iniciar():");
    l << QStringLiteral("\t# (Esto lo pone Tolvo para que los bloques funcionen.)");
    // The groups, connections and clocks go before the user's blocks, so they are ready when the
    // first block runs.
    l << QLatin1String(kAntesDeBloques) << grupos(*a.pieza);
    if (esArea(a.pieza->modelo))
        l << QStringLiteral("\tcuerpo_entrando.conectar_aviso(_al_tocar)");
    // Uses the same test as alHacerClic; if they differed, this could connect a function that was
    // never written.
    if (!e.clic.isEmpty())
        l << QStringLiteral("\t$Sensor.datos_recibidos.conectar_aviso(_al_hacer_clic)");
    l << relojesAlEmpezar(e) << QStringLiteral("\t# Tus bloques:");
    if (e.conCopia) {
        // A copy runs only its own branch and the original only the other, so «Al empezar» is not
        // repeated for each copy.
        l << QStringLiteral("\tsi tiene_marca(\"copia\"):") << e.copia
          << QStringLiteral("\t\tpendiente") << QStringLiteral("\tsino:") << e.inicio
          << QStringLiteral("\t\tpendiente") << QString();
    } else {
        l << e.inicio << QStringLiteral("\tpendiente") << QString();
    }
}

// Cada cuadro se mira cada sensor, y su evento corre cuando la condición se
// vuelve cierta.
QStringList sensoresCadaCuadro(const Obra &obra, const Eventos &e)
{
    QStringList l;
    for (int i = 0; i < e.sensores.size(); ++i) {
        const QStringList &v = e.sensores.at(i).valores;
        const QString condicion = QStringLiteral("Sensores.medida(") +
                                  valorEnCodigo(TipoHueco::Sensor, valorEn(v, 0), obra) +
                                  QStringLiteral(") ") +
                                  valorEnCodigo(TipoHueco::Comparacion, valorEn(v, 1), obra) +
                                  QLatin1Char(' ') + numeroEnCodigo(valorEn(v, 2));
        l << QStringLiteral("\tsi Sensores.hay_datos():");
        // The condition is joined on after arg has run, so a % inside it can't be mistaken for a
        // placeholder.
        l << QStringLiteral("\t\tvariable ahora_sensor%1: VerdaderoFalso = ").arg(i) + condicion;
        // Fires on the change only: readings false, true, true, false, true call the function on
        // the second and the fifth.
        l << QStringLiteral("\t\tsi ahora_sensor%1 y_ademas es_falso antes_sensor%1:").arg(i);
        l << QStringLiteral("\t\t\t_cuando_sensor%1()").arg(i);
        // Sits inside the data check, so frames without data keep the last answer, and a condition
        // that was true before the gap and after it doesn't fire again.
        l << QStringLiteral("\t\tantes_sensor%1 = ahora_sensor%1").arg(i);
    }
    return l;
}

void todoElTiempo(const Armado &a, const Eventos &e, QStringList &l)
{
    const Obra &obra = *a.obra;
    l << QStringLiteral("# Todo el tiempo");
    l << QStringLiteral("funcion _hacer_siempre_con_fisicas(delta: Decimal):");
    l << sensoresCadaCuadro(obra, e) << e.siempre;
    l << unSiPorValor(e.teclas, [&obra](const QString &tecla) {
        return QStringLiteral("\tsi EntradaDatos.accion_recien_presionada(%1):")
            .arg(valorEnCodigo(TipoHueco::Tecla, tecla, obra));
    });
    if (esPersonaje(a.pieza->modelo))
        l << QStringLiteral("\tmover_y_deslizar()");
    // Las copias que se van lejos de la pantalla se borran solas.
    if (a.usados.contains(QStringLiteral("copia")) || !e.copia.isEmpty()) {
        // The comparisons are strict: a copy at x = 1400 stays and one at 1401 goes. The mark
        // spares the original, however far it travels.
        l << QStringLiteral("\tsi tiene_marca(\"copia\") y_ademas (posicion_global.y > 900 o_bien "
                            "posicion_global.y < -400 o_bien posicion_global.x < -400 o_bien "
                            "posicion_global.x > 1400):");
        l << QStringLiteral("\t\teliminar()");
    }
    l << QStringLiteral("\tpendiente") << QString();
}

void alTocar(const Armado &a, const Eventos &e, QStringList &l)
{
    // Must match the test in alEmpezar, which connects _al_tocar for areas even when they have no
    // touch blocks.
    if (!esArea(a.pieza->modelo))
        return;
    funcion(l, QStringLiteral("# Cuando me toca un personaje"),
            QStringLiteral("funcion _al_tocar(cuerpo: Nodo2D):"),
            QStringList{QStringLiteral("\tsi cuerpo.esta_en_grupo(\"personajes\"):")} + e.toque,
            QStringLiteral("\t\tpendiente"));
}

void alHacerClic(const Eventos &e, QStringList &l)
{
    if (e.clic.isEmpty())
        return;
    funcion(l, QStringLiteral("# Cuando me hacen clic"),
            QStringLiteral("funcion _al_hacer_clic(_vista: NodoBase, evento: EventoEntrada, "
                           "_forma: Entero):"),
            QStringList{QStringLiteral(
                "\tsi evento es EventoBotonMouse y_ademas evento.esta_presionado():")} +
                e.clic,
            QStringLiteral("\t\tpendiente"));
}

void cuandoSensores(const Eventos &e, QStringList &l)
{
    for (int i = 0; i < e.sensores.size(); ++i) {
        const QStringList &v = e.sensores.at(i).valores;
        // The title uses the readable form of the same values that sensoresCadaCuadro turns into
        // code, and the index must be the one called there.
        funcion(l,
                QStringLiteral("# Cuando ") +
                    enUnaLinea(textoDeValor(TipoHueco::Sensor, valorEn(v, 0))) + QLatin1Char(' ') +
                    enUnaLinea(textoDeValor(TipoHueco::Comparacion, valorEn(v, 1))) +
                    QLatin1Char(' ') + enUnaLinea(valorEn(v, 2)),
                QStringLiteral("funcion _cuando_sensor%1():").arg(i), e.sensores.at(i).lineas);
    }
}

void cadaTantos(const Eventos &e, QStringList &l)
{
    for (int i = 0; i < e.relojes.size(); ++i) {
        funcion(l,
                QStringLiteral("# Cada ") + enUnaLinea(e.relojes.at(i).valor) +
                    QStringLiteral(" segundos"),
                QStringLiteral("funcion _cada%1():").arg(i), e.relojes.at(i).lineas);
    }
}

void alEmpezarEscena(const Obra &obra, const Eventos &e, QStringList &l)
{
    // Written for every piece, even without scene blocks; the body is then just delta and the
    // filler.
    funcion(l, QStringLiteral("# Cuando empieza una escena"),
            QStringLiteral("funcion _empieza_escena(que_escena: Texto):"),
            unSiPorValor(e.escenas, [&obra](const QString &escena) {
                return QStringLiteral("\tsi que_escena == %1:")
                    .arg(valorEnCodigo(TipoHueco::Escena, escena, obra));
            }));
}

void alRecibirAviso(const Eventos &e, QStringList &l)
{
    funcion(l, QStringLiteral("# Cuando llega un aviso"),
            QStringLiteral("funcion _recibir_aviso(que_aviso: Texto):"),
            unSiPorValor(e.mensajes, [](const QString &mensaje) {
                // The message is compared as quoted text, so it must be the same, letter for
                // letter, as the one sent.
                return QStringLiteral("\tsi que_aviso == %1:").arg(comillas(mensaje));
            }));
}

// Las funciones de apoyo, en este orden: lo que en los usados las pide y el
// archivo incluido (":/apoyos/…") con su texto.
struct Apoyo {
    const char *usado;
    const char *archivo;
};

// The order here is both the order in the script and the index into the texts that were read.
constexpr Apoyo kApoyos[] = {
    {"si_enemigo", "choque_con_enemigo.cdl"},
    {"si_toco", "toco.cdl"},
    {"seguir", "pieza.cdl"},
    {"copia", "crear_copia.cdl"},
};

// Las líneas de cada función de apoyo, con la vacía que la separa de la
// siguiente (la del salto de línea final del archivo).
QList<QStringList> leerApoyos()
{
    QList<QStringList> textos;
    for (const Apoyo &apoyo : kApoyos) {
        const QString ruta = QStringLiteral(":/apoyos/") + QLatin1String(apoyo.archivo);
        QByteArray datos;
        if (!leerIncluido(ruta, &datos))
            diagnostico(QStringLiteral("falta la función de apoyo ") + ruta);
        // An entry is added even when the reading fails, so the positions keep matching those of
        // kApoyos.
        textos << QString::fromUtf8(datos).split(QLatin1Char('\n'));
    }
    return textos;
}

void apoyos(const Armado &a, QStringList &l)
{
    // The files are read on the first call and reused for the pieces that follow.
    static const QList<QStringList> textos = leerApoyos();
    bool primera = true;
    for (std::size_t i = 0; i < std::size(kApoyos); ++i) {
        if (!a.usados.contains(QLatin1String(kApoyos[i].usado)))
            continue;
        if (primera)
            l << QStringLiteral("# Lo que necesitan algunos bloques (lo pone Tolvo)");
        primera = false;
        l << textos.at(int(i));
    }
}

// Lo heredado se explica entre la cabecera y «Cómo es», mirando todo lo demás.
void explicarLoHeredado(const QString &tipo, int lineasDeCabecera, QStringList &l)
{
    const QStringList heredado = loHeredado(tipo, l);
    if (heredado.isEmpty())
        return;
    QStringList cabeza = l.mid(0, lineasDeCabecera);
    cabeza << heredado << QString();
    l = cabeza + l.mid(lineasDeCabecera);
}

} // namespace

QString guionCardil(const Obra &obra, const Pieza &pieza)
{
    Armado a;
    a.obra = &obra;
    a.pieza = &pieza;
    const Eventos e = generarEventos(a);

    const QString tipo = tipoDeNodo(pieza.modelo);
    QStringList l = cabecera(pieza, tipo);
    // Taken now, while the list holds only the header; later it would no longer mark where the
    // explanation goes.
    const int lineasDeCabecera = l.size();
    constantes(a, e, l);
    alEmpezar(a, e, l);
    todoElTiempo(a, e, l);
    alTocar(a, e, l);
    alHacerClic(e, l);
    cuandoSensores(e, l);
    cadaTantos(e, l);
    alEmpezarEscena(obra, e, l);
    alRecibirAviso(e, l);
    apoyos(a, l);
    // Goes last because it searches the finished lines, helper functions included, for what is
    // inherited.
    explicarLoHeredado(tipo, lineasDeCabecera, l);
    return l.join(QLatin1Char('\n'));
}

} // namespace tolvo
