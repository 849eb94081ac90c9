// La traducción de un guion de Cardil a GDScript con la tabla incluida:
// líneas de Cardil, lo que tiene que salir y los avisos de nombres dudosos.

#include "godot/busqueda.h"
#include "godot/traductor.h"
#include "tests/godot/tabla_incluida.h"

#include <QtTest>

using tolvo::Traductor;

namespace {

// Un aviso como "línea|nombre|mensaje", para comparar listas enteras.
QStringList enTexto(const QList<Traductor::Aviso> &avisos)
{
    QStringList textos;
    // The line number is filled in first, then name and message together in one pass, so a percent
    // sign with a digit inside the name is not taken for a placeholder.
    for (const Traductor::Aviso &aviso : avisos)
        textos.append(QStringLiteral("%1|%2|%3").arg(aviso.linea).arg(aviso.nombre, aviso.mensaje));
    return textos;
}

// Expected message when the class is known but doesn't settle the choice. Both arguments are
// engine names: for rotacion in a Nodo2D they are Node2D and rotation_degrees.
QString variasCosas(const char *clase, const char *usado)
{
    return QStringLiteral("En %1 puede ser más de una cosa: se usó «%2».")
        .arg(QString::fromUtf8(clase), QString::fromUtf8(usado));
}

// Expected message when the class of the receiver is unknown, so there is no class to name and the
// preferred candidate is used.
QString sinNodo(const char *usado)
{
    return QStringLiteral("No se sabe sobre qué nodo actúa: se usó «%1».")
        .arg(QString::fromUtf8(usado));
}

// Un escalón del orden en que se busca un nombre: lo que hace falta para que
// su regla se cumpla con el nombre "x" y lo que sale. Cada tabla lleva "x"
// con un valor distinto, así se ve cuál decidió.
struct Escalon {
    // Must equal the name the translator publishes for the rule, letter by letter, because
    // reglasDeLaBusqueda() compares them.
    const char *regla;
    void (*llenar)(Traductor &t); // pone "x" en la tabla de la regla (nulo si no mira una tabla)
    const char *antes;            // líneas del guion antes del uso, o ""
    bool delProyecto;             // otro guion del proyecto declara x
    // Last line of the test script. Its form matters as much as the tables, since some rules apply
    // just with a call or after a dot.
    const char *uso;
    const char *sale;
};

void comoClave(Traductor &t)
{
    t.palabrasClave.insert(QStringLiteral("x"), QStringLiteral("clave"));
}
void comoVirtual(Traductor &t)
{
    t.virtuales.insert(QStringLiteral("x"), QStringLiteral("_x_motor"));
}
void comoTipo(Traductor &t)
{
    t.tipos.insert(QStringLiteral("x"), QStringLiteral("TipoX"));
}
void comoClase(Traductor &t)
{
    t.clases.insert(QStringLiteral("x"), QStringLiteral("ClaseX"));
}
void comoGlobal(Traductor &t)
{
    t.funcionesGlobales.insert(QStringLiteral("x"), QStringLiteral("fx"));
}
// One candidate is enough and keeps the choice free of warnings. This filler serves two steps
// after a dot, a call that goes before properties and a bare mention that goes last; inserting the
// same entry twice changes nothing.
void comoMetodo(Traductor &t)
{
    t.metodos.insert(QStringLiteral("x"), {QStringLiteral("mx")});
}
void comoPropiedad(Traductor &t)
{
    t.propiedades.insert(QStringLiteral("x"), {QStringLiteral("px")});
}
void comoAviso(Traductor &t)
{
    t.avisos.insert(QStringLiteral("x"), {QStringLiteral("ax")});
}
// Needs two tables, because the class is translated first and its constants are stored under the
// engine name. K.x thus becomes KK and then X_K, giving KK.X_K.
void comoConstante(Traductor &t)
{
    t.clases.insert(QStringLiteral("K"), QStringLiteral("KK"));
    t.constantes[QStringLiteral("KK")].insert(QStringLiteral("x"), QStringLiteral("X_K"));
}

// Un nombre suelto, de la primera regla a la última.
const QList<Escalon> kSuelto = {
    {"palabra clave", comoClave, "", false, "x()", "clave()"},
    {"declarado por el guion", nullptr, "variable x", false, "x()", "x()"},
    {"llamado del motor", comoVirtual, "", false, "x()", "_x_motor()"},
    {"tipo", comoTipo, "", false, "x()", "TipoX()"},
    {"clase", comoClase, "", false, "x()", "ClaseX()"},
    {"función global, si se la llama", comoGlobal, "", false, "x()", "fx()"},
    {"método, si se lo llama o no es también propiedad", comoMetodo, "", false, "x()", "mx()"},
    {"propiedad", comoPropiedad, "", false, "x", "px"},
    {"aviso", comoAviso, "", false, "x", "ax"},
};

// Un nombre después de un punto, de la primera regla a la última.
const QList<Escalon> kTrasPunto = {
    {"constante de la clase del objeto", comoConstante, "", false, "K.x", "KK.X_K"},
    {"declarado por el guion, sobre este_nodo", nullptr, "variable x", false, "este_nodo.x",
     "este_nodo.x"},
    {"declarado por el guion, sobre algo declarado sin tipo", nullptr, "variable o\nvariable x",
     false, "o.x", "o.x"},
    {"declarado por otro guion, sobre algo de clase desconocida", nullptr, "", true, "o.x", "o.x"},
    {"método, si se lo llama", comoMetodo, "", false, "o.x()", "o.mx()"},
    {"propiedad", comoPropiedad, "", false, "o.x", "o.px"},
    {"aviso", comoAviso, "", false, "o.x", "o.ax"},
    {"método nombrado sin llamarlo", comoMetodo, "", false, "o.x", "o.mx"},
};

// Reduces the steps to their names so that QCOMPARE can compare order and length at once and point
// to the first difference.
QStringList reglas(const QList<Escalon> &escalones)
{
    QStringList nombres;
    for (const Escalon &e : escalones)
        nombres << QString::fromUtf8(e.regla);
    return nombres;
}

QStringList reglas(const QList<tolvo::ReglaDeBusqueda> &busqueda)
{
    QStringList nombres;
    for (const tolvo::ReglaDeBusqueda &regla : busqueda)
        nombres << regla.nombre;
    return nombres;
}

} // namespace

// Most cases translate with the bundled table, so they also depend on its contents. The search
// order tests build their own tables around the name x, which separates the rules from the data.
class PruebaTraduccion : public QObject {
    Q_OBJECT

private slots:
    void traducir_data();
    void traducir();
    void lasLineasNoSeMueven_data();
    void lasLineasNoSeMueven();
    void sinTablaCopiaIgual();
    void elegirEntreCandidatos_data();
    void elegirEntreCandidatos();
    void arbolDeClases();
    void reglasDeLaBusqueda();
    void ordenDeLaBusqueda_data();
    void ordenDeLaBusqueda();
};

void PruebaTraduccion::traducir_data()
{
    QTest::addColumn<QString>("cardil");
    QTest::addColumn<QStringList>("proyecto");
    QTest::addColumn<QString>("gdscript");
    QTest::addColumn<QStringList>("avisos");
    // proyecto comes last here, although it is the second column, because few rows need it.
    // Leaving out avisos isn't neutral: the row then demands that there be no warnings.
    const auto fila = [](const char *nombre, const char *cardil, const char *gdscript,
                         const QStringList &avisos = {}, const QStringList &proyecto = {}) {
        QTest::newRow(nombre) << QString::fromUtf8(cardil) << proyecto
                              << QString::fromUtf8(gdscript) << avisos;
    };

    fila("vacío", "", "");
    // Two changes meet in the condition. The call gets "Input." in front because the node has no
    // such method, and its string goes through the action table, from espacio to key_space.
    fila("un personaje entero",
         "basado_en Personaje2D\nfuncion _al_iniciar():\n\tvariable vida: Entero = 3\n"
         "\tsi accion_presionada('espacio'):\n\t\tpendiente",
         "extends CharacterBody2D\nfunc _ready():\n\tvar vida: int = 3\n"
         "\tif Input.is_action_pressed('key_space'):\n\t\tpass");
    fila("palabras clave y constantes literales",
         "si no_esta y_ademas es_falso nulo o_bien verdadero: entregar falso\no_si PI: pendiente",
         "if no_esta and not null or true: return false\nelif PI: pass");

    // Llamados especiales y sus cadenas.
    fila("acción sobre la entrada", "EntradaDatos.accion_presionada('flecha_izquierda')",
         "Input.is_action_pressed('ui_left')");
    // The method is still translated and sent to Input. Just the string stays, so an action
    // defined by the project keeps working.
    fila("acción desconocida", "accion_presionada('saltar')", "Input.is_action_pressed('saltar')");
    // A name the script declares is not translated inside the string either, even though acciones
    // has an entry for it.
    fila("acción que el guion declara", "variable espacio\naccion_presionada('espacio')",
         "var espacio\nInput.is_action_pressed('espacio')");
    fila("las cuatro flechas",
         "variable d = obtener_vector('flecha_izquierda', 'flecha_derecha', \"flecha_arriba\", "
         "'flecha_abajo')",
         "var d = Input.get_vector('ui_left', 'ui_right', \"ui_up\", 'ui_down')");
    fila("un eje", "obtener_eje('letra_a', 'letra_d')", "Input.get_axis('key_a', 'key_d')");
    // Writing the engine's method name directly must not switch off the translation of its string.
    fila("nombre del motor con cadena en castellano", "Input.is_action_pressed('espacio')",
         "Input.is_action_pressed('key_space')");
    fila("aviso por nombre", "conectar_aviso('tiempo_terminado', _al_terminar)",
         "connect('timeout', _al_terminar)");
    fila("aviso que el guion declara", "aviso golpeado\nemitir_aviso('golpeado')",
         "signal golpeado\nemit_signal('golpeado')");
    fila("método por nombre", "llamar('mostrar')", "call('show')");
    fila("método diferido", "llamar_diferido(\"eliminar\")", "call_deferred(\"queue_free\")");
    fila("clase por nombre", "es_clase('Personaje2D')", "is_class('CharacterBody2D')");
    // A property path is translated part by part between colons: posicion becomes position, and x
    // has no entry and stays.
    fila("ruta de propiedad", "animar_propiedad(este_nodo, 'posicion:x', 10, 1)",
         "tween_property(self, 'position:x', 10, 1)");
    // Empty parts have to survive the split and the join, or the leading colons would be lost and
    // the path would mean something else.
    fila("ruta de propiedad con partes vacías", "establecer('::escala:nada', 1)",
         "set('::scale:nada', 1)");
    fila("ruta que no se conoce", "obtener('nada:otra')", "get('nada:otra')");
    // What counts is the innermost call around the string. 'mostrar' belongs to a_texto and stays,
    // while 'ocultar' is back at the level of llamar and is translated.
    fila("cadena anidada más adentro", "llamar(a_texto('mostrar'), 'ocultar')",
         "call(str('mostrar'), 'hide')");
    // Closing the bracket ends the special treatment, so the second 'mostrar' is ordinary text.
    fila("cadena después de cerrar", "llamar('mostrar') + 'mostrar'", "call('show') + 'mostrar'");
    // Inside a string the preferred candidate is used without a warning. The same name as a bare
    // property does warn, as later rows show.
    fila("propiedad preferida en una cadena", "establecer('rotacion', 90)",
         "set('rotation_degrees', 90)");
    fila("establecer sobre el nodo", "establecer('posicion', p)", "set('position', p)");
    fila("obtener sobre una ruta", "$Jugador.obtener('velocidad')", "$Jugador.get('velocity')");
    fila("establecer sobre este_nodo", "este_nodo.establecer('posicion', p)",
         "self.set('position', p)");
    // On a variable without a type the string is left alone, unlike the rows with no receiver,
    // with este_nodo or with a node path.
    fila("establecer sobre otro objeto", "variable nodo\nnodo.establecer('posicion', p)",
         "var nodo\nnodo.set('posicion', p)");
    fila("cadenas que no son de un llamado especial", "escribir_mensajes('saltar') # saltar",
         "print('saltar') # saltar");

    // Nombres sueltos.
    fila("función global antes que método", "a_entero('3')", "int('3')");
    // The dot changes the table that is asked: the same word gives int as a bare call and to_int
    // here.
    fila("método después de un punto", "x.a_entero()", "x.to_int()");
    fila("función global sin llamar", "variable f = redondear", "var f = round");
    fila("llamado del motor", "funcion _hacer_siempre_con_fisicas(delta):\n\tmover_y_deslizar()",
         "func _physics_process(delta):\n\tmove_and_slide()");
    // The script's own declaration beats the table. Translating the name would call the engine's
    // show instead of this function.
    fila("función propia con nombre de tabla", "funcion mostrar():\n\tpendiente\nmostrar()",
         "func mostrar():\n\tpass\nmostrar()");
    fila("método o propiedad según el paréntesis",
         "basado_en Nodo2D\nvariable p = posicion_global\nvariable q = posicion_global()",
         "extends Node2D\nvar p = global_position\nvar q = get_global_position()");
    // Input is put in front just when it has the method. Here neither class has it, so the call is
    // translated and left bare.
    fila("método que el nodo no tiene ni la entrada", "basado_en Nodo2D\nanimar_propiedad()",
         "extends Node2D\ntween_property()");
    fila("entrada en un guion sin base", "si tecla_presionada(Tecla.ESPACIO): pendiente",
         "if Input.is_key_pressed(Key.KEY_SPACE): pass");
    fila("aviso suelto", "al_entrar_escena.connect(f)", "tree_entered.connect(f)");

    // Constantes de clases y enumeraciones.
    fila("tecla", "Tecla.ESPACIO", "Key.KEY_SPACE");
    fila("tecla del teclado numérico", "Tecla.NUMERICO_0 + Tecla.INTRO_NUMERICO",
         "Key.KEY_KP_0 + Key.KEY_KP_ENTER");
    fila("par", "Par.CERO + Par.ARRIBA", "Vector2.ZERO + Vector2.UP");
    fila("par entero", "ParEntero.MAXIMO", "Vector2i.MAX");
    // The constant is declared at Node, and the search climbs from CharacterBody2D until it gets
    // there. The class written in the script stays in the result.
    fila("heredada cinco clases arriba", "Personaje2D.NOTIFICACION_LISTO",
         "CharacterBody2D.NOTIFICATION_READY");
    fila("botón del mouse", "BotonMouse.IZQUIERDO", "MouseButton.MOUSE_BUTTON_LEFT");
    fila("ayudante animador", "AyudanteAnimador.REBOTE", "Tween.TRANS_BOUNCE");
    fila("modo del mouse", "EntradaDatos.MOUSE_OCULTO", "Input.MOUSE_MODE_HIDDEN");
    // The two halves are independent: the class is translated even when the constant is unknown
    // and stays as written.
    fila("constante que no hay", "Tecla.NO_EXISTE", "Key.NO_EXISTE");
    fila("enumeración propia", "enumeracion Estado { QUIETO }\nvariable e = Estado.QUIETO",
         "enum Estado { QUIETO }\nvar e = Estado.QUIETO");

    // Nombres después de un punto.
    fila("receptor con tipo", "variable j: Personaje2D\nj.velocidad = Par.CERO",
         "var j: CharacterBody2D\nj.velocity = Vector2.ZERO");
    fila("parámetro con tipo", "funcion f(t: Temporizador):\n\tt.inicio_automatico = verdadero",
         "func f(t: Timer):\n\tt.autostart = true");
    // With no type for x there is nothing to choose by, so the preferred candidate goes in and a
    // warning says that the node is unknown. The next rows give the receiver a class and the
    // warning disappears.
    fila("receptor sin tipo", "x.inicio_automatico = verdadero", "x.autostart = true",
         {QStringLiteral("1|inicio_automatico|") + sinNodo("autostart")});
    fila("receptor que es una clase", "Temporizador.inicio_automatico", "Timer.autostart");
    // este_nodo is the script itself, so a name declared in it is the one meant and must not
    // become an engine property.
    fila("nombre propio sobre este_nodo", "variable texto\neste_nodo.texto = 1",
         "var texto\nself.texto = 1");
    fila("nombre propio sobre algo propio", "variable a\nvariable texto\na.texto = 1",
         "var a\nvar texto\na.texto = 1");
    // Another script declares mostrar and the class of otro is unknown, so the call may well be to
    // that script. The name is kept.
    fila("miembro de otro guion", "otro.mostrar()", "otro.mostrar()", {},
         {QStringLiteral("mostrar")});
    // Same project name, but the declared type says that j is an engine node, and that evidence
    // wins.
    fila("miembro de otro guion, receptor con tipo", "variable j: Nodo2D\nj.mostrar()",
         "var j: Node2D\nj.show()", {}, {QStringLiteral("mostrar")});
    fila("nadie más lo declara", "otro.mover_y_deslizar()", "otro.move_and_slide()");
    fila("método sin paréntesis", "var f = x.mover_y_deslizar", "var f = x.move_and_slide");
    // The brackets decide: without them the word is the property stream_paused, with them the
    // method pause.
    fila("propiedad o método después de un punto", "x.pausar = verdadero\nx.pausar()",
         "x.stream_paused = true\nx.pause()");
    fila("aviso después de un punto", "boton.boton_presionado.connect(f)",
         "boton.pressed.connect(f)");
    fila("comentarios, cadenas, rutas y anotaciones quedan",
         "@mostrar\n$mostrar.mostrar() # mostrar\n'mostrar'",
         "@mostrar\n$mostrar.show() # mostrar\n'mostrar'");

    // Elegir entre candidatos.
    fila("propiedad dudosa en un Nodo2D", "basado_en Nodo2D\neste_nodo.rotacion = 90",
         "extends Node2D\nself.rotation_degrees = 90",
         {QStringLiteral("2|rotacion|") + variasCosas("Node2D", "rotation_degrees")});
    fila("propiedad dudosa sin base", "rotacion = 90", "rotation_degrees = 90",
         {QStringLiteral("1|rotacion|") + sinNodo("rotation_degrees")});
    // Several properties share this name, but Timer has just one of them, so the class settles it
    // and there is no warning.
    fila("una sola candidata en la clase", "basado_en Temporizador\ninicio_automatico = verdadero",
         "extends Timer\nautostart = true");
    fila("ventana de diálogo con sus dos botones",
         "basado_en VentanaDialogo\ntexto_aceptar = 'Sí'\ntexto_cancelar = 'No'",
         "extends ConfirmationDialog\nok_button_text = 'Sí'\ncancel_button_text = 'No'");
    fila("columnas de una imagen", "basado_en Imagen2D\ncolumnas = 4",
         "extends Sprite2D\nhframes = 4");
    // None of the candidates belongs to Button. The preferred one is used all the same, and the
    // warning names the class because it is known.
    fila("ninguna candidata en la clase", "variable b: Boton\nb.activado = verdadero",
         "var b: Button\nb.enabled = true",
         {QStringLiteral("2|activado|") + variasCosas("Button", "enabled")});
    fila("la preferida aunque la clase no tenga ninguna",
         "variable a: Imagen2D\na.inicio_automatico = 1", "var a: Sprite2D\na.autostart = 1",
         {QStringLiteral("2|inicio_automatico|") + variasCosas("Sprite2D", "autostart")});
    // El tipo que queda es el de la última palabra que lo declara, aunque el
    // parámetro de la función aparezca después en el texto.
    fila("tipo de un parámetro y de una variable del mismo nombre",
         "funcion f(variable t: Imagen2D, t: Temporizador):\n\tt.inicio_automatico = 1",
         "func f(var t: Sprite2D, t: Timer):\n\tt.autostart = 1",
         {QStringLiteral("2|inicio_automatico|") + variasCosas("Sprite2D", "autostart")});
    // The property is resolved against Timer, the later of the two bases. With Sprite2D it would
    // have produced a warning.
    fila("el último basado_en manda",
         "basado_en Imagen2D\nbasado_en Temporizador\ninicio_automatico = verdadero",
         "extends Sprite2D\nextends Timer\nautostart = true");
    fila("tipo con dos puntos y nada",
         "variable v : = Temporizador.crear()\nv.inicio_automatico = 1",
         "var v : = Timer.new()\nv.autostart = 1",
         {QStringLiteral("2|inicio_automatico|") + sinNodo("autostart")});
    fila("dos avisos en orden", "rotacion = 1\ncolor_borde = 2",
         "rotation_degrees = 1\nborder_color = 2",
         {QStringLiteral("1|rotacion|") + sinNodo("rotation_degrees"),
          QStringLiteral("2|color_borde|") + sinNodo("border_color")});
}

void PruebaTraduccion::traducir()
{
    QFETCH(QString, cardil);
    QFETCH(QStringList, proyecto);
    QFETCH(QString, gdscript);
    QFETCH(QStringList, avisos);
    // The list becomes a set because the translator just asks whether some other script declares a
    // name.
    const Traductor::Traduccion t =
        tablaIncluida().traducir(cardil, QSet<QString>(proyecto.begin(), proyecto.end()));
    QCOMPARE(t.codigo, gdscript);
    QCOMPARE(enTexto(t.avisos), avisos);
}

void PruebaTraduccion::lasLineasNoSeMueven_data()
{
    QTest::addColumn<QString>("cardil");
    QTest::newRow("guion común") << QStringLiteral(
        "basado_en Nodo2D\n\nfuncion _hacer_siempre(d):\n\trotacion += d\n");
    // The first "mostrar" is text inside a string that spans lines; the last is a call. A
    // translator that lost count of the inner breaks would move the call.
    QTest::newRow("triple comilla") << QStringLiteral("x = '''\nmostrar\n'''\nmostrar()\n");
    // Two strings are left open, one of a single line and one with triple quotes that runs to the
    // end. Text after them must still come out line by line.
    QTest::newRow("cadenas sin cerrar")
        << QStringLiteral("llamar('mostrar\nocultar()\n\"\"\"\nmostrar\n");
    // Lines are split at the line feed, so the carriage return travels as the last character of
    // its line and must not count as another break.
    QTest::newRow("retornos de carro") << QStringLiteral("si x:\r\n\tmostrar()\r\n\r\n");
    QTest::newRow("comentario al final") << QStringLiteral("mostrar() # fin");
}

void PruebaTraduccion::lasLineasNoSeMueven()
{
    QFETCH(QString, cardil);
    const QString gdscript = tablaIncluida().traducir(cardil, {}).codigo;
    const QStringList de = cardil.split(u'\n');
    const QStringList a = gdscript.split(u'\n');
    // Comes before the loop on purpose: on failure it leaves the test, so the loop can index both
    // lists with the same i.
    QCOMPARE(a.size(), de.size());
    // Una línea que tenía "mostrar" como llamado lo tiene traducido en la misma línea.
    for (int i = 0; i < de.size(); ++i) {
        if (de.at(i).contains(QStringLiteral("mostrar()")))
            QVERIFY2(a.at(i).contains(QStringLiteral("show()")), qPrintable(a.at(i)));
    }
}

// With empty tables even keywords stay, and no "Input." is added. The result must match character
// for character, tab and final line break included.
void PruebaTraduccion::sinTablaCopiaIgual()
{
    const Traductor vacio;
    const QString guion = QStringLiteral("basado_en Nodo2D\nfuncion _al_iniciar():\n"
                                         "\tsi accion_presionada('espacio'): mostrar()\n");
    const Traductor::Traduccion t = vacio.traducir(guion, {QStringLiteral("mostrar")});
    QCOMPARE(t.codigo, guion);
    QVERIFY(t.avisos.isEmpty());
}

void PruebaTraduccion::elegirEntreCandidatos_data()
{
    QTest::addColumn<QStringList>("candidatos");
    QTest::addColumn<QString>("clase");
    QTest::addColumn<QString>("elegido");
    QTest::addColumn<bool>("avisa");
    QTest::newRow("una sola") << QStringList{"x"} << QString() << "x" << false;
    // With nothing to choose from, the result is an empty text and there is no warning, since no
    // name was used.
    QTest::newRow("ninguna") << QStringList() << QStringLiteral("Node2D") << QString() << false;
    // Camera2D has enabled but not active, so one candidate is left and the choice is certain.
    QTest::newRow("la clase decide")
        << QStringList{"active", "enabled"} << QStringLiteral("Camera2D") << "enabled" << false;
    // light_mask comes from an ancestor of Sprite2D, so looking just at the class's own members
    // would leave both candidates out.
    QTest::newRow("la clase decide por herencia")
        << QStringList{"light_mask", "occluder_light_mask"} << QStringLiteral("Sprite2D")
        << "light_mask" << false;
    // Node2D has both, so the class can't decide. The preference does, and that is what makes the
    // choice worth a warning.
    QTest::newRow("la preferida entre las de la clase")
        << QStringList{"rotation", "rotation_degrees"} << QStringLiteral("Node2D")
        << "rotation_degrees" << true;
    QTest::newRow("sin clase, la preferida")
        << QStringList{"active", "enabled"} << QString() << "enabled" << true;
}

void PruebaTraduccion::elegirEntreCandidatos()
{
    QFETCH(QStringList, candidatos);
    QFETCH(QString, clase);
    QFETCH(QString, elegido);
    QFETCH(bool, avisa);
    // Preferences are stored under the translated name, so a name that fits the candidates has to
    // be passed. For the rows with one candidate or none it makes no difference which one is used.
    const QString nombre =
        candidatos.contains(QStringLiteral("rotation"))     ? QStringLiteral("rotacion")
        : candidatos.contains(QStringLiteral("light_mask")) ? QStringLiteral("mascara_luz")
                                                            : QStringLiteral("activado");
    // The 7 is an arbitrary line number. It plays no part in the choice and must come back
    // unchanged in the warning.
    QList<Traductor::Aviso> avisos;
    QCOMPARE(tablaIncluida().elegir(nombre, candidatos, clase, 7, &avisos), elegido);
    QCOMPARE(avisos.size(), avisa ? 1 : 0);
    if (avisa) {
        QCOMPARE(avisos.first().linea, 7);
        QCOMPARE(avisos.first().nombre, nombre);
    }
    // Sin lista donde avisar, elige igual.
    QCOMPARE(tablaIncluida().elegir(nombre, candidatos, clase, 7, nullptr), elegido);
}

// Checks the climb through the hierarchy that the rest of the translator relies on, for members
// and constants, with known, unknown and empty class names.
void PruebaTraduccion::arbolDeClases()
{
    const Traductor &t = tablaIncluida();
    QVERIFY(t.tieneMiembro(QStringLiteral("CharacterBody2D"), QStringLiteral("connect")));
    QVERIFY(t.tieneMiembro(QStringLiteral("Timer"), QStringLiteral("timeout")));
    // This method belongs to Input and not to nodes, which is why a bare call to it needs "Input."
    // in front.
    QVERIFY(!t.tieneMiembro(QStringLiteral("Node"), QStringLiteral("is_action_pressed")));
    QVERIFY(!t.tieneMiembro(QString(), QStringLiteral("connect")));
    QVERIFY(!t.tieneMiembro(QStringLiteral("NoHay"), QStringLiteral("connect")));
    QCOMPARE(t.constante(QStringLiteral("Sprite2D"), QStringLiteral("PROCESO_SIEMPRE")),
             QStringLiteral("PROCESS_MODE_ALWAYS"));
    // The search goes up and not down: Object lies above the class that declares this constant, so
    // it finds nothing.
    QVERIFY(t.constante(QStringLiteral("Object"), QStringLiteral("PROCESO_SIEMPRE")).isEmpty());

    // Del nombre en castellano o del motor, de la clase hacia arriba.
    const QStringList deImagen = t.constantesDe(QStringLiteral("Imagen2D"));
    // Sprite2D gets these ten from its bases as well as itself; NOTIFICACION_LISTO, checked next,
    // is an inherited one.
    QCOMPARE(deImagen.size(), 10);
    QVERIFY(deImagen.contains(QStringLiteral("NOTIFICACION_LISTO")));
    QCOMPARE(t.constantesDe(QStringLiteral("Vector2i")).size(), 8);
    QCOMPARE(t.constantesDe(QStringLiteral("ParEntero")),
             t.constantesDe(QStringLiteral("Vector2i")));
    QCOMPARE(t.constantesDe(QStringLiteral("Tecla")).size(), 84);
    QVERIFY(t.constantesDe(QString()).isEmpty());

    // Una tabla con un ciclo no cuelga la búsqueda.
    Traductor ciclo;
    // A and B are each other's base, and x sits in C, outside the loop. The search can't end by
    // finding it or by reaching a root, so it has to stop by itself and answer that there is
    // nothing.
    QVERIFY(ciclo.cargar(R"({"palabras_clave": {"si": "if"},
        "jerarquia": {"A": "B", "B": "A"}, "miembros": {"C": ["x"]}})"));
    QVERIFY(!ciclo.tieneMiembro(QStringLiteral("A"), QStringLiteral("x")));
    QVERIFY(ciclo.constante(QStringLiteral("A"), QStringLiteral("X")).isEmpty());
    QVERIFY(ciclo.constantesDe(QStringLiteral("A")).isEmpty());
}

// El traductor busca un nombre en este orden, el de los escalones.
void PruebaTraduccion::reglasDeLaBusqueda()
{
    // Adding, removing, renaming or moving a rule in the translator fails here until the tables
    // above follow. ordenDeLaBusqueda() depends on this match, because it takes its order from
    // those tables.
    QCOMPARE(reglas(tolvo::reglasDeNombreSuelto()), reglas(kSuelto));
    QCOMPARE(reglas(tolvo::reglasTrasPunto()), reglas(kTrasPunto));
}

// One row per step, holding just its index. The test rebuilds the tables from that index, so no
// expected text has to be repeated here.
void PruebaTraduccion::ordenDeLaBusqueda_data()
{
    QTest::addColumn<bool>("trasPunto");
    QTest::addColumn<int>("desde");
    for (int i = 0; i < kSuelto.size(); ++i)
        QTest::addRow("suelto: %s", kSuelto.at(i).regla) << false << i;
    for (int i = 0; i < kTrasPunto.size(); ++i)
        QTest::addRow("tras un punto: %s", kTrasPunto.at(i).regla) << true << i;
}

// Con "x" a la vez en lo de su escalón y en lo de todos los que vienen
// después, decide el escalón: ninguna regla posterior le gana.
void PruebaTraduccion::ordenDeLaBusqueda()
{
    QFETCH(bool, trasPunto);
    QFETCH(int, desde);
    const QList<Escalon> &escalones = trasPunto ? kTrasPunto : kSuelto;
    Traductor t;
    QString guion;
    QSet<QString> proyecto;
    // Earlier steps are left out because they would win. Starting at the property step, index 7 of
    // kSuelto, both px and ax are loaded and the use x must give px; starting at index 8 just ax
    // is left, and x gives ax.
    for (int i = desde; i < escalones.size(); ++i) {
        const Escalon &e = escalones.at(i);
        // Null for the steps decided by declarations, which act through the script lines or the
        // project set below.
        if (e.llenar)
            e.llenar(t);
        if (*e.antes)
            guion += QString::fromUtf8(e.antes) + QLatin1Char('\n');
        if (e.delProyecto)
            proyecto.insert(QStringLiteral("x"));
    }
    // The use comes after the declarations gathered from the steps, and just the tested step's use
    // is added, so the last line is the one to examine.
    guion += QString::fromUtf8(escalones.at(desde).uso);
    const Traductor::Traduccion r = t.traducir(guion, proyecto);
    // Section -1 is the text after the last line break, which skips the translated declarations.
    // When there are none, it is the whole script.
    QCOMPARE(r.codigo.section(QLatin1Char('\n'), -1), QString::fromUtf8(escalones.at(desde).sale));
    // The fillers give x a single candidate in each table, so a warning would mean that the
    // translator saw a doubt where the order had already decided.
    QVERIFY(r.avisos.isEmpty());
}

QTEST_APPLESS_MAIN(PruebaTraduccion)
#include "prueba_traduccion.moc"
