// El catálogo de bloques: cada fila es una definición, en el orden de la
// paleta. Los textos van tal cual los ve el chico y tal cual se escribe el
// código Cardil ("\n" corta la línea, "\t" la mete un nivel adentro).

#include "app/biblioteca.h"
#include "app/bloques.h"

namespace tolvo {

namespace {

constexpr DefBloque::Forma Evento = DefBloque::Evento;
constexpr DefBloque::Forma Orden = DefBloque::Orden;
constexpr DefBloque::Forma EnC = DefBloque::EnC;

// El catálogo fila por fila; cada fila va a la última categoría puesta.
struct Filas {
    QList<DefBloque> lista;
    // Sticky state: each call stamps the value held at that moment on its row, so this has to be
    // set before the first row of a group and stays in force until the next assignment.
    QString categoria;

    // Appends one definition, turning the literals into QString as UTF-8 because the labels carry
    // accents and signs such as "¡". The position of an entry in huecos is the number its mark
    // uses in texto and codigo: the first is {0}, the second {1}. Leaving out declaracion means
    // the block needs no variable of its own.
    void operator()(const char *id, DefBloque::Forma forma, const char *texto, QList<Hueco> huecos,
                    const char *codigo, const QStringList &sirve, const char *declaracion = "")
    {
        // The values are matched to the members of DefBloque by position, and several neighbours
        // are strings, so swapping two of them would still compile and mix up the columns.
        lista << DefBloque{QString::fromUtf8(id),
                           categoria,
                           forma,
                           QString::fromUtf8(texto),
                           std::move(huecos),
                           QString::fromUtf8(codigo),
                           sirve,
                           QString::fromUtf8(declaracion)};
    }
};

Hueco hueco(TipoHueco tipo, const char *defecto)
{
    return Hueco{tipo, QString::fromUtf8(defecto)};
}

QList<DefBloque> armarCatalogo()
{
    using T = TipoHueco;
    // Stays an empty list: rows that pass it name no kind of piece, while the others pass
    // personaje or one of the shared k-lists.
    const QStringList todos;
    const QStringList personaje = {QStringLiteral("personaje")};
    const char *const nada = "";

    Filas b;
    // Equals the number of rows below, so the list grows without reallocating. It is only a
    // capacity: a further row still works if this number is left alone.
    b.lista.reserve(69);
    // clang-format off
    b.categoria = QStringLiteral("Eventos");
    b("al_empezar",        Evento, "Al empezar",                   {}, nada, todos);
    b("todo_el_tiempo",    Evento, "Todo el tiempo",               {}, nada, todos);
    b("al_apretar",        Evento, "Cuando se aprieta {0}",        {hueco(T::Tecla, "espacio")}, nada, todos);
    b("al_clic",           Evento, "Cuando me hacen clic",         {}, nada, kCuerpos);
    b("al_tocarme",        Evento, "Cuando me toca un personaje",  {}, nada, kAreas);
    b("cada",              Evento, "Cada {0} segundos",            {hueco(T::Numero, "1")}, nada, todos);
    b("al_recibir",        Evento, "Cuando llega el aviso {0}",    {hueco(T::Texto, "¡Ganaste!")}, nada, todos);
    b("al_ser_copia",      Evento, "Cuando soy una copia",         {}, nada, kCuerpos);
    b("al_empezar_escena", Evento, "Cuando empieza la escena {0}", {hueco(T::Escena, "escena_1")}, nada, todos);

    b.categoria = QStringLiteral("Movimiento");
    b("caminar_flechas", Orden, "Caminar con las flechas {0}", {hueco(T::Flechas, "todos")}, nada, kPersonajes);
    // The floor test keeps the block from adding a new jump in mid-air when it runs again before
    // landing.
    b("saltar",          Orden, "Saltar",                      {}, "si esta_en_piso():\n\tvelocidad.y = SALTO", personaje);
    // Multiplying by delta makes the fall depend on elapsed time and not on how often the block
    // runs. On the floor nothing is added, so speed does not build up while standing.
    b("gravedad",        Orden, "Caer con la gravedad",        {}, "si es_falso esta_en_piso():\n\tvelocidad.y += GRAVEDAD * delta", kPersonajes);
    // The one row with a declaration: sentido has to keep its value between runs, so it can't live
    // inside the block's own code. It starts at -1, so the first run sets velocidad.x to
    // -VELOCIDAD; if a wall is touched it turns to 1, and the next run moves with +VELOCIDAD. The
    // flip comes after the speed is set, so it takes effect one run later.
    b("ir_y_venir",      Orden, "Ir y venir",                  {}, "velocidad.x = sentido * VELOCIDAD\nsi esta_en_pared():\n\tsentido = -sentido", kPersonajes,
      "variable sentido: Entero = -1");
    b("solo",            Orden, "Moverme solo hacia {0}",      {hueco(T::Direccion, "abajo")}, nada, todos);
    b("seguir",          Orden, "Seguir a {0}",                {hueco(T::OtraPieza, "")}, nada, todos);
    b("quieto",          Orden, "Quedarme quieto",             {}, "velocidad = Par(0, 0)", kPersonajes);
    // The code uses the marks in the opposite order to the label. {1} has to expand to something
    // that can be scaled by a number and added to posicion; the defaults move the piece 10 units
    // to the right.
    b("mover",           Orden, "Mover {0} hacia {1}",         {hueco(T::Numero, "10"), hueco(T::Direccion, "derecha")}, "posicion += {1} * {0}", todos);
    b("ir_a",            Orden, "Ir a x {0} y {1}",            {hueco(T::Numero, "480"), hueco(T::Numero, "270")}, "posicion = Par({0}, {1})", todos);
    b("al_azar",         Orden, "Ir a un lugar al azar",       {}, "posicion = Par(aleatorio_entero_entre(40, 920), aleatorio_entero_entre(40, 440))", todos);
    // Only x is drawn at random, in the same 40 to 920 range as the row above; y is fixed at -20.
    b("arriba_al_azar",  Orden, "Ir arriba, a un lugar al azar", {}, "posicion = Par(aleatorio_entero_entre(40, 920), -20)", todos);
    b("girar",           Orden, "Girar {0} grados",            {hueco(T::Numero, "15")}, "rotacion += {0}", todos);

    b.categoria = QStringLiteral("Apariencia");
    b("mostrar",           Orden, "Mostrarme",                      {}, "visible = verdadero", todos);
    b("esconder",          Orden, "Esconderme",                     {}, "visible = falso", todos);
    b("color",             Orden, "Cambiar mi color a {0}",         {hueco(T::Color, "#2F9E44")}, "$Aspecto.color = {0}", kConAspecto);
    // {0} appears twice, so every occurrence has to be replaced. 150 gives Par(1.5, 1.5), and
    // since the scale is assigned, not multiplied, running the block twice still leaves 1.5.
    b("tamano",            Orden, "Cambiar mi tamaño a {0} %",      {hueco(T::Numero, "150")}, "escala = Par({0} / 100.0, {0} / 100.0)", todos);
    // {alto} and {nombre} are not huecos of this row: whoever expands the template must supply
    // them along with the numbered marks.
    b("decir",             Orden, "Decir {0}",                      {hueco(T::Texto, "¡Hola!")}, "Globos.decir(este_nodo, {0}, {alto})\nescribir_mensajes({nombre} + \": \" + {0})", todos);
    // The message is written before the wait. After it, the text would only show up once the
    // balloon's time is over, 2 seconds later with the default.
    b("decir_segundos",    Orden, "Decir {0} durante {1} segundos", {hueco(T::Texto, "¡Hola!"), hueco(T::Numero, "2")}, "escribir_mensajes({nombre} + \": \" + {0})\nesperar Globos.decir_un_rato(este_nodo, {0}, {1}, {alto})", todos);
    b("pensar",            Orden, "Pensar {0}",                     {hueco(T::Texto, "Mmm…")}, "Globos.pensar(este_nodo, {0}, {alto})", todos);
    b("cambiar_disfraz",   Orden, "Cambiar mi disfraz a {0}",       {hueco(T::Disfraz, "")}, "$Aspecto.poner_imagen({0})", kConAspecto);
    b("siguiente_disfraz", Orden, "Siguiente disfraz",              {}, "$Aspecto.siguiente_imagen()", kConAspecto);
    b("ir_escena",         Orden, "Ir a la escena {0}",             {hueco(T::Escena, "escena_1")}, "Escenas.ir_a({0})", todos);
    b("siguiente_escena",  Orden, "Ir a la siguiente escena",       {}, "Escenas.siguiente()", todos);
    b("cambiar_texto",     Orden, "Cambiar el texto a {0}",         {hueco(T::Texto, "¡Ganaste!")}, "texto = {0}", kCarteles);

    b.categoria = QStringLiteral("Sonido");
    b("sonar",           Orden, "Hacer sonar {0}",                       {hueco(T::Sonido, "moneda")}, "Sonidos.hacer_sonar({0})", todos);
    b("sonar_esperar",   Orden, "Hacer sonar {0} y esperar que termine", {hueco(T::Sonido, "campana")}, "esperar Sonidos.hacer_sonar({0})", todos);
    b("volumen_efectos", Orden, "Volumen de los efectos en {0} %",       {hueco(T::Numero, "80")}, "Sonidos.volumen_efectos({0})", todos);
    b("parar_efectos",   Orden, "Parar todos los efectos",               {}, "Sonidos.parar_efectos()", todos);

    b.categoria = QStringLiteral("Música");
    b("musica",         Orden, "Reproducir la música {0}",             {hueco(T::Musica, "alegre")}, "Sonidos.reproducir_musica({0})", todos);
    b("musica_una_vez", Orden, "Reproducir la música {0} una sola vez", {hueco(T::Musica, "misterio")}, "Sonidos.reproducir_musica({0}, falso)", todos);
    b("pausar_musica",  Orden, "Pausar la música",                     {}, "Sonidos.pausar_musica()", todos);
    b("seguir_musica",  Orden, "Seguir con la música",                 {}, "Sonidos.seguir_musica()", todos);
    b("parar_musica",   Orden, "Parar la música",                      {}, "Sonidos.parar_musica()", todos);
    b("volumen",        Orden, "Volumen de la música en {0} %",        {hueco(T::Numero, "50")}, "Sonidos.volumen_musica({0})", todos);

    b.categoria = QStringLiteral("Sensores");
    // {cuerpo} sits alone on its line without a tab, so the inserted blocks must bring their own
    // indentation. The other EnC rows end the same way.
    b("si_tecla",    EnC, "Si se aprieta {0}",       {hueco(T::Tecla, "espacio")}, "si EntradaDatos.accion_recien_presionada({0}):\n{cuerpo}", todos);
    b("si_apretada", EnC, "Si está apretada {0}",    {hueco(T::Tecla, "flecha derecha")}, "si EntradaDatos.accion_presionada({0}):\n{cuerpo}", todos);
    // _toco is called without an object, so the script that receives this line must define it;
    // _choque_con_enemigo and _crear_copia below carry the same requirement.
    b("si_toco",     EnC, "Si toco a {0}",           {hueco(T::OtraPieza, "")}, "si _toco({0}):\n{cuerpo}", kCuerpos);
    b("si_piso",     EnC, "Si estoy en el piso",     {}, "si esta_en_piso():\n{cuerpo}", kPersonajes);
    b("si_enemigo",  EnC, "Si choco con un enemigo", {}, "si _choque_con_enemigo():\n{cuerpo}", personaje);

    b.categoria = QStringLiteral("Control");
    // {n} becomes part of the loop variable's name, so it should differ between loops: one repeat
    // inside another can then use, say, _vuelta1 and _vuelta2. a_entero turns the typed number
    // into a whole count for rango.
    b("repetir",     EnC,   "Repetir {0} veces",          {hueco(T::Numero, "3")}, "por_cada _vuelta{n} en rango(a_entero({0})):\n{cuerpo}", todos);
    // mayor_de keeps the timer from getting a negative time: -3 becomes 0.0, while 1 passes
    // unchanged.
    b("esperar",     Orden, "Esperar {0} segundos",       {hueco(T::Numero, "1")}, "esperar obtener_arbol().crear_temporizador(mayor_de(0.0, {0})).tiempo_terminado", todos);
    b("copia",       Orden, "Crear una copia de mí",      {}, "_crear_copia()", kCuerpos);
    // Calls _recibir_aviso on the members of the group "obra", so receivers need both the group
    // and that method. The default text matches the one in al_recibir, so the two blocks pair up
    // as soon as they are placed.
    b("avisar",      Orden, "Avisar a todos {0}",         {hueco(T::Texto, "¡Ganaste!")}, "obtener_arbol().llamar_a_grupo(\"obra\", \"_recibir_aviso\", {0})", todos);
    b("de_nuevo",    Orden, "Empezar el juego de nuevo",  {}, "obtener_arbol().recargar_escena.llamar_diferido()", todos);
    b("desaparecer", Orden, "Desaparecer",                {}, "eliminar()", todos);
    b("detener",     Orden, "Terminar el juego",          {}, "obtener_arbol().pausado = verdadero", todos);

    // Goes back to a category already used above. Its rows are therefore not contiguous in the
    // list, and code that groups them must compare the name, not look for a change between
    // neighbours.
    b.categoria = QStringLiteral("Sensores");
    b("al_sensor",      Evento, "Cuando {0} {1} {2}",                    {hueco(T::Sensor, "luz"), hueco(T::Comparacion, "<"), hueco(T::Numero, "30")}, nada, todos);
    b("si_sensor",      EnC,    "Si {0} {1} {2}",                        {hueco(T::Sensor, "distancia"), hueco(T::Comparacion, "<"), hueco(T::Numero, "20")}, "si Sensores.medida({0}) {1} {2}:\n{cuerpo}", todos);
    b("si_boton_robot", EnC,    "Si está apretado el botón de la placa", {}, "si Sensores.medida(\"boton\") >= 1:\n{cuerpo}", todos);
    b("mostrar_sensor", Orden,  "Mostrar {0} en este cartel",            {hueco(T::Sensor, "luz")}, "texto = {etiqueta0} + \": \" + a_texto(a_entero(Sensores.medida({0})))", kCarteles);

    // El robot es parte del sistema pero la paleta no lo ofrece: "Robot" no
    // es una de sus categorías.
    b.categoria = QStringLiteral("Robot");
    // Here {0} falls inside quotes, so the direction must expand to a bare word. The defaults join
    // into the single argument "adelante,50", with the comma separating direction and power.
    b("robot_mover",  Orden, "Mover el robot hacia {0} al {1} %", {hueco(T::DireccionRobot, "adelante"), hueco(T::Numero, "50")}, "Sensores.mandar(\"mover\", \"{0},\" + a_texto(a_entero({1})))", todos);
    b("robot_parar",  Orden, "Parar el robot",                    {}, "Sensores.mandar(\"parar\", 1)", todos);
    b("robot_luz",    Orden, "Prender la luz del robot",          {}, "Sensores.mandar(\"led\", 1)", todos);
    b("robot_apagar", Orden, "Apagar la luz del robot",           {}, "Sensores.mandar(\"led\", 0)", todos);
    b("robot_pitar",  Orden, "Hacer pitar el robot",              {}, "Sensores.mandar(\"pitar\", 1)", todos);

    b.categoria = QStringLiteral("Variables");
    // {1} is written right after "Marcador.", so a Variable hueco must expand to a bare member
    // name, without quotes. The defaults give Marcador.puntos += 1; note that poner below takes
    // the variable first and the number second.
    b("sumar",            Orden, "Sumar {0} a {1}",            {hueco(T::Numero, "1"), hueco(T::Variable, "puntos")}, "Marcador.{1} += {0}", todos);
    b("restar",           Orden, "Restar {0} a {1}",           {hueco(T::Numero, "1"), hueco(T::Variable, "vidas")}, "Marcador.{1} -= {0}", todos);
    b("poner",            Orden, "Poner {0} en {1}",           {hueco(T::Variable, "puntos"), hueco(T::Numero, "0")}, "Marcador.{0} = {1}", todos);
    b("si_variable",      EnC,   "Si {0} {1} {2}",             {hueco(T::Variable, "puntos"), hueco(T::Comparacion, ">="), hueco(T::Numero, "10")}, "si Marcador.{0} {1} {2}:\n{cuerpo}", todos);
    b("mostrar_variable", Orden, "Mostrar {0} en este cartel", {hueco(T::Variable, "puntos")}, "texto = {etiqueta0} + \": \" + a_texto(a_entero(Marcador.{0}))", kCarteles);
    // clang-format on
    return std::move(b.lista);
}

} // namespace

// The table is built on the first call and then shared: later calls return the same constant list,
// so references to its rows stay valid until the program shuts down.
const QList<DefBloque> &catalogo()
{
    static const QList<DefBloque> lista = armarCatalogo();
    return lista;
}

} // namespace tolvo
