#include "app/cardil.h"

#include "app/aspecto.h"
#include "app/biblioteca.h"
#include "app/bloques.h"
#include "app/herencia.h"
#include "app/huecos.h"
#include "app/obra.h"
#include "app/textos.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace tolvo {

namespace {

// Lo que se va sabiendo mientras se arma el guion de una pieza.
struct Armado {
    const Obra *obra = nullptr;
    const Pieza *pieza = nullptr;
    QSet<QString> usados;   // los bloques que se generaron, y "_pieza" si hace falta esa función
    int contador = 0;       // el próximo {n}
    bool enFisicas = false; // en la función de cada cuadro no se puede esperar
    bool sobrePiso = false; // adentro de «Si estoy en el piso» el salto no vuelve a preguntar
};

QString tabs(int sangria)
{
    return QString(sangria, QLatin1Char('\t'));
}

// Llena una línea de plantilla de una sola pasada: lo que se pone en lugar de
// una marca no se vuelve a mirar, así un texto escrito por el chico como
// "{nombre}" llega tal cual al código.
QString rellenar(const QString &plantilla, const QHash<QString, QString> &marcas)
{
    QString resultado;
    resultado.reserve(plantilla.size());
    int i = 0;
    while (i < plantilla.size()) {
        if (plantilla.at(i) == QLatin1Char('{')) {
            const int fin = plantilla.indexOf(QLatin1Char('}'), i + 1);
            if (fin > i) {
                const auto marca = marcas.constFind(plantilla.mid(i + 1, fin - i - 1));
                if (marca != marcas.constEnd()) {
                    resultado += *marca;
                    i = fin + 1;
                    continue;
                }
            }
        }
        resultado += plantilla.at(i);
        ++i;
    }
    return resultado;
}

bool esUno(const QString &id, std::initializer_list<const char *> ids)
{
    for (const char *otro : ids)
        if (id == QLatin1String(otro))
            return true;
    return false;
}

// Un evento que no se ofrece para el modelo de la pieza no se arma: su
// función se conectaría a un nodo que la escena de la pieza no tiene.
bool empiezaCon(const Pila &pila, const QString &evento, const QString &modelo)
{
    if (pila.bloques.isEmpty() || pila.bloques.first().id != evento)
        return false;
    const DefBloque *def = defBloque(evento);
    return def && sirveEn(*def, modelo);
}

QList<Bloque> debajoDelEvento(const Pila &pila)
{
    return pila.bloques.mid(1);
}

QString plantillaDeCaminar(const Bloque &bloque, const Armado &a)
{
    const QString h =
        QStringLiteral("EntradaDatos.obtener_eje(\"flecha_izquierda\", \"flecha_derecha\")");
    const QString v =
        QStringLiteral("EntradaDatos.obtener_eje(\"flecha_arriba\", \"flecha_abajo\")");
    const int tipo = a.obra->tipo;
    if (tipo == DeCostado)
        return QStringLiteral("velocidad.x = ") + h + QStringLiteral(" * VELOCIDAD");
    const QString eje = valorEnCodigo(TipoHueco::Flechas, primerValor(bloque), *a.obra);
    QString direccion;
    if (eje == QLatin1String("horizontal"))
        direccion = QStringLiteral("Par(%1, 0)").arg(h);
    else if (eje == QLatin1String("vertical"))
        direccion = QStringLiteral("Par(0, %1)").arg(v);
    else
        direccion = QStringLiteral("Par(") + h + QStringLiteral(", ") + v +
                    QStringLiteral(").limitar_longitud(1.0)");
    if (tipo == DesdeArriba)
        return QStringLiteral("velocidad = ") + direccion + QStringLiteral(" * VELOCIDAD");
    return QStringLiteral("velocidad = velocidad.mover_hacia(") + direccion +
           QStringLiteral(" * VELOCIDAD, 500 * delta)");
}

void generar(const QList<Bloque> &bloques, int sangria, Armado &a, QStringList &lineas)
{
    const QString &modelo = a.pieza->modelo;
    for (const Bloque &b : bloques) {
        const DefBloque *d = defBloque(b.id);
        if (!d || !sirveEn(*d, modelo) || d->forma == DefBloque::Evento)
            continue;
        const QString &id = d->id;
        if (id == QLatin1String("esperar") && a.enFisicas)
            continue;
        a.usados.insert(id);
        QString t = d->codigo;
        if (!a.enFisicas && esUno(id, {"esperar", "sonar_esperar", "decir_segundos"}))
            a.sobrePiso = false;

        if (id == QLatin1String("saltar") && a.sobrePiso) {
            t = QStringLiteral("velocidad.y = SALTO");
        } else if (id == QLatin1String("sonar_esperar") && a.enFisicas) {
            t = QStringLiteral("Sonidos.hacer_sonar({0})");
        } else if (id == QLatin1String("decir_segundos") && a.enFisicas) {
            t.replace(QStringLiteral("esperar Globos.decir_un_rato"),
                      QStringLiteral("Globos.decir_un_rato"));
        } else if (id == QLatin1String("color") && aspectoConImagen(*a.obra, *a.pieza)) {
            t = QStringLiteral("$Aspecto.pintar({0})");
        } else if (id == QLatin1String("caminar_flechas")) {
            t = plantillaDeCaminar(b, a);
        } else if (id == QLatin1String("solo")) {
            t = esPersonaje(modelo) ? QStringLiteral("velocidad = {0} * VELOCIDAD")
                                    : QStringLiteral("posicion += {0} * VELOCIDAD * delta");
        } else if (id == QLatin1String("seguir")) {
            t = QStringLiteral("variable objetivo{n}: Nodo2D = _pieza({0})\n"
                               "si objetivo{n} != nulo:\n\t");
            t += esPersonaje(modelo) ? QStringLiteral("velocidad = (objetivo{n}.posicion_global - "
                                                      "posicion_global).normalizado() * VELOCIDAD")
                                     : QStringLiteral("posicion_global = posicion_global.mover_"
                                                      "hacia(objetivo{n}.posicion_global, "
                                                      "VELOCIDAD * delta)");
            a.usados.insert(QStringLiteral("_pieza"));
        }

        QHash<QString, QString> marcas;
        marcas.insert(QStringLiteral("alto"), QString::number(a.pieza->tamano.height(), 'f', 1));
        for (int i = 0; i < d->huecos.size(); ++i) {
            const Hueco &hueco = d->huecos.at(i);
            const QString valor = i < b.valores.size() ? b.valores.at(i) : hueco.defecto;
            marcas.insert(QString::number(i), valorEnCodigo(hueco.tipo, valor, *a.obra));
            QString etiqueta = textoDeValor(hueco.tipo, valor);
            if (!etiqueta.isEmpty())
                etiqueta[0] = etiqueta.at(0).toUpper();
            marcas.insert(QStringLiteral("etiqueta%1").arg(i), comillas(etiqueta));
        }
        marcas.insert(QStringLiteral("nombre"), comillas(a.pieza->nombre));
        marcas.insert(QStringLiteral("n"), QString::number(a.contador++));

        // Las líneas se separan antes de llenar: un valor no puede volverse
        // un cuerpo ni partir una línea.
        const QStringList partes = t.split(QLatin1Char('\n'));
        for (const QString &parte : partes) {
            if (parte != QLatin1String("{cuerpo}")) {
                lineas << tabs(sangria) + rellenar(parte, marcas);
                continue;
            }
            const bool antes = a.sobrePiso;
            if (id == QLatin1String("si_piso"))
                a.sobrePiso = true;
            QStringList cuerpo;
            generar(b.cuerpo, sangria + 1, a, cuerpo);
            a.sobrePiso = antes;
            if (cuerpo.isEmpty())
                cuerpo << tabs(sangria + 1) + QStringLiteral("pendiente");
            lineas << cuerpo;
        }
    }
}

// Las líneas de todas las pilas de un evento; con indice 0, solo las de las
// pilas cuyo evento tiene ese valor en el primer hueco.
QStringList cuerpoDe(const Pieza &pieza, const QString &evento, int sangria, Armado &a,
                     bool fisicas, const QString &valor = QString(), int indice = -1)
{
    const bool antes = a.enFisicas;
    a.enFisicas = fisicas;
    QStringList resultado;
    for (const Pila &pila : pieza.guion) {
        if (!empiezaCon(pila, evento, pieza.modelo))
            continue;
        if (indice == 0 && primerValor(pila.bloques.first()) != valor)
            continue;
        generar(debajoDelEvento(pila), sangria, a, resultado);
    }
    a.enFisicas = antes;
    return resultado;
}

QStringList valoresDe(const Pieza &pieza, const QString &evento)
{
    QStringList valores;
    for (const Pila &pila : pieza.guion) {
        if (!empiezaCon(pila, evento, pieza.modelo))
            continue;
        const QString valor = primerValor(pila.bloques.first());
        if (!valores.contains(valor))
            valores << valor;
    }
    return valores;
}

struct Agrupado {
    QString valor;
    QStringList lineas;
};

struct EventoSensor {
    QStringList valores;
    QStringList lineas;
};

QString valorEn(const QStringList &valores, int i)
{
    return i < valores.size() ? valores.at(i) : QString();
}

const char *const kAntesDeBloques = "\tvariable delta: Decimal = 1.0 / 60.0";

} // namespace

QString guionCardil(const Obra &obra, const Pieza &pieza)
{
    Armado a;
    a.obra = &obra;
    a.pieza = &pieza;
    const QString &modelo = pieza.modelo;
    const QString delta = QLatin1String(kAntesDeBloques);

    // Primero se generan los bloques de cada evento, siempre en este orden:
    // así los {n} y los bloques usados no dependen de cómo se acomoden.
    const bool personaje = esPersonaje(modelo);
    const bool area = esArea(modelo);
    const bool cartel = esCartel(modelo);
    const QString alSerCopia = QStringLiteral("al_ser_copia");
    bool conCopia = false;
    for (const Pila &pila : pieza.guion)
        conCopia = conCopia || (!cartel && empiezaCon(pila, alSerCopia, modelo));

    QStringList inicio;
    for (const Pila &pila : pieza.guion)
        if (empiezaCon(pila, QStringLiteral("al_empezar"), modelo))
            generar(debajoDelEvento(pila), conCopia ? 2 : 1, a, inicio);

    const QStringList copia = conCopia ? cuerpoDe(pieza, alSerCopia, 2, a, false) : QStringList();
    const QStringList siempre = cuerpoDe(pieza, QStringLiteral("todo_el_tiempo"), 1, a, true);

    QStringList teclas;
    for (const QString &tecla : valoresDe(pieza, QStringLiteral("al_apretar"))) {
        const QStringList cuerpo =
            cuerpoDe(pieza, QStringLiteral("al_apretar"), 2, a, true, tecla, 0);
        teclas << QStringLiteral("\tsi EntradaDatos.accion_recien_presionada(%1):")
                      .arg(valorEnCodigo(TipoHueco::Tecla, tecla, obra));
        teclas << cuerpo << QStringLiteral("\t\tpendiente");
    }

    const QStringList toque =
        area ? cuerpoDe(pieza, QStringLiteral("al_tocarme"), 2, a, false) : QStringList();
    const QStringList clic =
        cartel ? QStringList() : cuerpoDe(pieza, QStringLiteral("al_clic"), 2, a, false);

    QList<Agrupado> relojes;
    for (const QString &segundos : valoresDe(pieza, QStringLiteral("cada")))
        relojes << Agrupado{segundos,
                            cuerpoDe(pieza, QStringLiteral("cada"), 1, a, false, segundos, 0)};

    QList<EventoSensor> sensores;
    const QString alSensor = QStringLiteral("al_sensor");
    for (const Pila &pila : pieza.guion) {
        if (!empiezaCon(pila, alSensor, modelo))
            continue;
        const QStringList valores = pila.bloques.first().valores;
        bool visto = false;
        for (const EventoSensor &otro : std::as_const(sensores))
            visto = visto || otro.valores == valores;
        if (visto)
            continue;
        EventoSensor evento{valores, {}};
        a.enFisicas = false;
        for (const Pila &igual : pieza.guion)
            if (empiezaCon(igual, alSensor, modelo) && igual.bloques.first().valores == valores)
                generar(debajoDelEvento(igual), 1, a, evento.lineas);
        sensores << evento;
    }

    QList<Agrupado> escenas;
    for (const QString &escena : valoresDe(pieza, QStringLiteral("al_empezar_escena")))
        escenas << Agrupado{
            escena, cuerpoDe(pieza, QStringLiteral("al_empezar_escena"), 2, a, false, escena, 0)};

    // Los avisos que una pieza le manda a todas (el bloque «Avisar a todos»).
    QList<Agrupado> mensajes;
    for (const QString &mensaje : valoresDe(pieza, QStringLiteral("al_recibir")))
        mensajes << Agrupado{
            mensaje, cuerpoDe(pieza, QStringLiteral("al_recibir"), 2, a, false, mensaje, 0)};

    // Después se acomoda todo en su lugar fijo.
    const QString tipo = tipoDeNodo(modelo);
    QStringList l;
    l << QString::fromUtf8("# El guion de «") + enUnaLinea(pieza.nombre) +
             QString::fromUtf8("», armado con bloques en Tolvo.");
    l << QStringLiteral("basado_en ") + tipo;
    l << QString();

    l << QStringLiteral("# %1 (se cambia en «%1»)").arg(textos::kComoEs);
    l << QStringLiteral("constante VELOCIDAD: Decimal = %1.0").arg(pieza.velocidad);
    l << QStringLiteral("constante SALTO: Decimal = -560.0");
    l << QStringLiteral("constante GRAVEDAD: Decimal = %1")
             .arg(obra.gravedad ? QStringLiteral("1300.0") : QStringLiteral("0.0"));
    QStringList declaraciones;
    for (const QString &id : std::as_const(a.usados)) {
        const DefBloque *def = defBloque(id);
        if (def && !def->declaracion.isEmpty() && !declaraciones.contains(def->declaracion))
            declaraciones << def->declaracion;
    }
    std::sort(declaraciones.begin(), declaraciones.end()); // el QSet no tiene orden fijo
    l << declaraciones;
    for (int i = 0; i < sensores.size(); ++i)
        l << QStringLiteral("variable antes_sensor%1: VerdaderoFalso = falso").arg(i);
    l << QString();

    l << QStringLiteral("# Al empezar");
    l << QStringLiteral("funcion _al_iniciar():");
    l << QStringLiteral("\t# (Esto lo pone Tolvo para que los bloques funcionen.)");
    l << delta;
    l << QStringLiteral("\tagregar_a_grupo(\"obra\")");
    l << QStringLiteral("\tagregar_a_grupo(%1)").arg(comillas(pieza.id));
    if (modelo == QLatin1String("personaje"))
        l << QStringLiteral("\tagregar_a_grupo(\"personajes\")");
    if (modelo == QLatin1String("enemigo"))
        l << QStringLiteral("\tagregar_a_grupo(\"enemigos\")");
    if (area)
        l << QStringLiteral("\tcuerpo_entrando.conectar_aviso(_al_tocar)");
    if (!clic.isEmpty())
        l << QStringLiteral("\t$Sensor.datos_recibidos.conectar_aviso(_al_hacer_clic)");
    for (int i = 0; i < relojes.size(); ++i) {
        l << QStringLiteral("\tvariable reloj%1: Temporizador = Temporizador.crear()").arg(i);
        l << QStringLiteral("\treloj%1.tiempo_espera = mayor_de(0.1, %2)")
                 .arg(i)
                 .arg(numeroEnCodigo(relojes.at(i).valor));
        l << QStringLiteral("\treloj%1.inicio_automatico = verdadero").arg(i);
        l << QStringLiteral("\tagregar_hijo(reloj%1)").arg(i);
        l << QStringLiteral("\treloj%1.tiempo_terminado.conectar_aviso(_cada%1)").arg(i);
    }
    l << QStringLiteral("\t# Tus bloques:");
    if (conCopia) {
        l << QStringLiteral("\tsi tiene_marca(\"copia\"):") << copia
          << QStringLiteral("\t\tpendiente") << QStringLiteral("\tsino:") << inicio
          << QStringLiteral("\t\tpendiente") << QString();
    } else {
        l << inicio << QStringLiteral("\tpendiente") << QString();
    }

    l << QStringLiteral("# Todo el tiempo");
    l << QStringLiteral("funcion _hacer_siempre_con_fisicas(delta: Decimal):");
    for (int i = 0; i < sensores.size(); ++i) {
        const QStringList &v = sensores.at(i).valores;
        const QString condicion = QStringLiteral("Sensores.medida(") +
                                  valorEnCodigo(TipoHueco::Sensor, valorEn(v, 0), obra) +
                                  QStringLiteral(") ") +
                                  valorEnCodigo(TipoHueco::Comparacion, valorEn(v, 1), obra) +
                                  QLatin1Char(' ') + numeroEnCodigo(valorEn(v, 2));
        l << QStringLiteral("\tsi Sensores.hay_datos():");
        l << QStringLiteral("\t\tvariable ahora_sensor%1: VerdaderoFalso = ").arg(i) + condicion;
        l << QStringLiteral("\t\tsi ahora_sensor%1 y_ademas es_falso antes_sensor%1:").arg(i);
        l << QStringLiteral("\t\t\t_cuando_sensor%1()").arg(i);
        l << QStringLiteral("\t\tantes_sensor%1 = ahora_sensor%1").arg(i);
    }
    l << siempre << teclas;
    if (personaje)
        l << QStringLiteral("\tmover_y_deslizar()");
    if (a.usados.contains(QStringLiteral("copia")) || !copia.isEmpty()) {
        l << QStringLiteral("\tsi tiene_marca(\"copia\") y_ademas (posicion_global.y > 900 o_bien "
                            "posicion_global.y < -400 o_bien posicion_global.x < -400 o_bien "
                            "posicion_global.x > 1400):");
        l << QStringLiteral("\t\teliminar()");
    }
    l << QStringLiteral("\tpendiente") << QString();

    if (area) {
        l << QStringLiteral("# Cuando me toca un personaje");
        l << QStringLiteral("funcion _al_tocar(cuerpo: Nodo2D):") << delta;
        l << QStringLiteral("\tsi cuerpo.esta_en_grupo(\"personajes\"):") << toque;
        l << QStringLiteral("\t\tpendiente") << QString();
    }
    if (!clic.isEmpty()) {
        l << QStringLiteral("# Cuando me hacen clic");
        l << QStringLiteral("funcion _al_hacer_clic(_vista: NodoBase, evento: EventoEntrada, "
                            "_forma: Entero):")
          << delta;
        l << QStringLiteral("\tsi evento es EventoBotonMouse y_ademas evento.esta_presionado():")
          << clic;
        l << QStringLiteral("\t\tpendiente") << QString();
    }
    for (int i = 0; i < sensores.size(); ++i) {
        const QStringList &v = sensores.at(i).valores;
        l << QStringLiteral("# Cuando ") +
                 enUnaLinea(textoDeValor(TipoHueco::Sensor, valorEn(v, 0))) + QLatin1Char(' ') +
                 enUnaLinea(textoDeValor(TipoHueco::Comparacion, valorEn(v, 1))) +
                 QLatin1Char(' ') + enUnaLinea(valorEn(v, 2));
        l << QStringLiteral("funcion _cuando_sensor%1():").arg(i) << delta;
        l << sensores.at(i).lineas << QStringLiteral("\tpendiente") << QString();
    }
    for (int i = 0; i < relojes.size(); ++i) {
        l << QStringLiteral("# Cada ") + enUnaLinea(relojes.at(i).valor) +
                 QStringLiteral(" segundos");
        l << QStringLiteral("funcion _cada%1():").arg(i) << delta;
        l << relojes.at(i).lineas << QStringLiteral("\tpendiente") << QString();
    }
    l << QStringLiteral("# Cuando empieza una escena");
    l << QStringLiteral("funcion _empieza_escena(que_escena: Texto):") << delta;
    for (const Agrupado &escena : std::as_const(escenas)) {
        l << QStringLiteral("\tsi que_escena == %1:")
                 .arg(valorEnCodigo(TipoHueco::Escena, escena.valor, obra));
        l << escena.lineas << QStringLiteral("\t\tpendiente");
    }
    l << QStringLiteral("\tpendiente") << QString();
    l << QStringLiteral("# Cuando llega un aviso");
    l << QStringLiteral("funcion _recibir_aviso(que_aviso: Texto):") << delta;
    for (const Agrupado &mensaje : std::as_const(mensajes)) {
        l << QStringLiteral("\tsi que_aviso == %1:").arg(comillas(mensaje.valor));
        l << mensaje.lineas << QStringLiteral("\t\tpendiente");
    }
    l << QStringLiteral("\tpendiente") << QString();

    const bool enemigo = a.usados.contains(QStringLiteral("si_enemigo"));
    const bool toco = a.usados.contains(QStringLiteral("si_toco"));
    const bool otra = a.usados.contains(QStringLiteral("_pieza"));
    const bool copias = a.usados.contains(QStringLiteral("copia"));
    if (enemigo || toco || otra || copias)
        l << QStringLiteral("# Lo que necesitan algunos bloques (lo pone Tolvo)");
    if (enemigo) {
        l << QStringLiteral("funcion _choque_con_enemigo() -> VerdaderoFalso:")
          << QStringLiteral("\tpor_cada i en rango(cantidad_colisiones()):")
          << QStringLiteral("\t\tvariable otro: Objeto = obtener_colision(i).obtener_elemento()")
          << QStringLiteral("\t\tsi otro es NodoBase y_ademas otro.esta_en_grupo(\"enemigos\"):")
          << QStringLiteral("\t\t\tentregar verdadero") << QStringLiteral("\tentregar falso")
          << QString();
    }
    if (toco) {
        l << QStringLiteral("funcion _toco(grupo: Texto) -> VerdaderoFalso:")
          << QStringLiteral("\tsi grupo == \"\":") << QStringLiteral("\t\tentregar falso")
          << QStringLiteral("\tpor_cada otro en $Sensor.cuerpos_en_area():")
          << QStringLiteral("\t\tsi otro != este_nodo y_ademas otro.esta_en_grupo(grupo):")
          << QStringLiteral("\t\t\tentregar verdadero")
          << QStringLiteral("\tpor_cada otra en $Sensor.areas_en_area():")
          << QStringLiteral("\t\tvariable duenio: NodoBase = otra.obtener_padre() si "
                            "otra.obtener_nombre() == \"Sensor\" sino otra")
          << QStringLiteral("\t\tsi duenio != este_nodo y_ademas duenio.esta_en_grupo(grupo):")
          << QStringLiteral("\t\t\tentregar verdadero") << QStringLiteral("\tentregar falso")
          << QString();
    }
    if (otra) {
        l << QStringLiteral("funcion _pieza(grupo: Texto) -> Nodo2D:")
          << QStringLiteral("\tpor_cada otro en obtener_arbol().nodos_en_grupo(grupo):")
          << QStringLiteral("\t\tsi otro != este_nodo:") << QStringLiteral("\t\t\tentregar otro")
          << QStringLiteral("\tentregar nulo") << QString();
    }
    if (copias) {
        l << QStringLiteral("funcion _crear_copia():")
          << QStringLiteral(
                 "\tsi obtener_arbol().nodos_en_grupo(\"copias\").cantidad_total() >= 200:")
          << QStringLiteral("\t\tentregar")
          << QStringLiteral("\tvariable copia: NodoBase = cargar(ruta_escena).instanciar()")
          << QStringLiteral("\tcopia.poner_marca(\"copia\", verdadero)")
          << QStringLiteral("\tcopia.agregar_a_grupo(\"copias\")")
          << QStringLiteral("\tcopia.posicion = posicion")
          << QStringLiteral("\tobtener_padre().agregar_hijo.llamar_diferido(copia)") << QString();
    }

    // Lo heredado se explica entre la cabecera y «Cómo es», mirando todo lo demás.
    const QStringList heredado = loHeredado(tipo, l);
    if (!heredado.isEmpty()) {
        QStringList cabeza = l.mid(0, 3);
        cabeza << heredado << QString();
        l = cabeza + l.mid(3);
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace tolvo
