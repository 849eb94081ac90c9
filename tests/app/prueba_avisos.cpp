/*
 * Fixes the warnings that cuidados() gives for a game: their exact wording, the blocks that raise
 * them and their order. Small helpers build games in memory and spell out the expected sentences
 * by hand, so a change of wording fails a row. The avisos table covers one situation per row,
 * tocoAUnaPiezaQueSeBorra() follows a single game through several changes, and nombraAlBloque()
 * ties the names quoted in the sentences to the labels of the catalogue.
 */
#include "app/avisos.h"
#include "app/obra.h"
#include "app/textos.h"
#include "tests/comun/bloques.h"

#include <QRegularExpression>
#include <QTest>

using namespace tolvo;

namespace {

// Turns each inner list into one stack placed at 0, 0. The id is left unset here, because juego()
// numbers the pieces once it knows their order.
Pieza pieza(const char *modelo, const QString &nombre, const QList<QList<Bloque>> &pilas)
{
    Pieza p;
    p.modelo = QString::fromUtf8(modelo);
    p.nombre = nombre;
    for (const QList<Bloque> &bloques : pilas)
        p.guion << Pila{0, 0, bloques};
    return p;
}

Pieza personaje(const QList<QList<Bloque>> &pilas)
{
    return pieza("personaje", "Gato", pilas);
}

// Un juego con la escena "escena_1", una imagen "gato" y un sonido "perro".
Obra juego(TipoDeJuego tipo, bool gravedad, const QList<Pieza> &piezas)
{
    Obra obra;
    // The kind and the gravity flag are assigned separately, which lets a row ask for a side-view
    // game without gravity.
    obra.tipo = tipo;
    obra.gravedad = gravedad;
    obra.recursos = {{"gato", Imagen, "gato.png"}, {"perro", Sonido, "perro.wav"}};
    // Each piece is taken by value because its id is filled in before it is stored. The number is
    // the current size plus one, so the pieces become "pieza_1", "pieza_2" and so on; rows rely on
    // this when they name "pieza_2" as present or "pieza_7" as absent.
    for (Pieza p : piezas) {
        p.id = QStringLiteral("pieza_%1").arg(obra.piezas.size() + 1);
        obra.piezas << p;
    }
    // Keeps the next number beyond the ids already given: with one piece it is 2, so a piece added
    // later does not repeat "pieza_1".
    obra.siguiente = int(obra.piezas.size()) + 1;
    return obra;
}

QString avisoTecla(const QString &nombre, const QString &tecla)
{
    // Both values go into one arg() call. With two chained calls, a "%2" inside the name would be
    // replaced by the key in the second pass; the row whose piece is called "%2 y %1" covers this.
    return QStringLiteral("Cuidado: en «%1», la %2 ya sirve para caminar. Al apretarla van a "
                          "pasar las dos cosas.")
        .arg(nombre, tecla);
}
QString avisoSalto(const QString &nombre)
{
    return QStringLiteral(
               "Cuidado: «%1» tiene «Saltar», pero solo se salta en los juegos de costado.")
        .arg(nombre);
}
QString avisoGravedad(const QString &nombre)
{
    return QStringLiteral(
               "Cuidado: «%1» tiene «Caer con la gravedad», pero el juego está sin gravedad.")
        .arg(nombre);
}
QString avisoToco(const QString &nombre)
{
    return QStringLiteral("Cuidado: en «%1», un «Si toco a…» todavía no dice a quién.").arg(nombre);
}
QString avisoDisfraz(const QString &nombre)
{
    return QStringLiteral("Cuidado: en «%1», un «Cambiar mi disfraz a…» todavía no dice a cuál. "
                          "Los disfraces son las imágenes que traés con «Traer».")
        .arg(nombre);
}
QString avisoEscena(const QString &nombre)
{
    return QStringLiteral("Cuidado: en «%1», un bloque nombra una escena que ya no está. Va a "
                          "usar la primera.")
        .arg(nombre);
}
QString avisoSueltos(const QString &nombre)
{
    return QStringLiteral("Cuidado: en «%1» hay bloques sueltos. No hacen nada hasta que tengan "
                          "un evento arriba (por ejemplo «Al empezar»).")
        .arg(nombre);
}

} // namespace

class PruebaAvisos : public QObject {
    Q_OBJECT
private slots:
    void avisos_data()
    {
        QTest::addColumn<Obra>("obra");
        QTest::addColumn<QStringList>("avisos");

        const Bloque alEmpezar = nuevo("al_empezar");
        const Bloque siempre = nuevo("todo_el_tiempo");
        // Builds a character with a single stack: the event, the walking block with the given
        // arrows and a block that uses the given key. A row then states only the three values that
        // decide whether the key clashes with walking.
        const auto camina = [&](const char *flechas, const char *bloque, const char *tecla) {
            return personaje(
                {{siempre, nuevo("caminar_flechas", {flechas}), nuevo(bloque, {tecla})}});
        };

        QTest::newRow("sin piezas") << juego(DeCostado, true, {}) << QStringList{};
        // Covers two kinds of emptiness: the first piece has no stacks, the second has one stack
        // with no blocks. Neither may be reported as loose blocks, and looking for the first block
        // must cope with the empty stack.
        QTest::newRow("piezas sin bloques")
            << juego(DesdeArriba, false, {pieza("personaje", "A", {}), pieza("cartel", "B", {{}})})
            << QStringList{};

        // Las teclas que ya caminan.
        QTest::newRow("todas las flechas y la derecha")
            << juego(DesdeArriba, false, {camina("todos", "si_tecla", "flecha derecha")})
            << QStringList{avisoTecla("Gato", "flecha derecha")};
        // The space bar is not one of the walking keys, so using it next to all four arrows raises
        // nothing.
        QTest::newRow("todas las flechas y el espacio")
            << juego(DesdeArriba, false, {camina("todos", "si_tecla", "espacio")}) << QStringList{};
        // In a side-view game the "vertical" choice still walks left and right, so the left arrow
        // clashes here and the up arrow in the next row does not. Seen from above, the same choice
        // gives the opposite result.
        QTest::newRow("de costado, vertical camina a los lados")
            << juego(DeCostado, true, {camina("vertical", "si_apretada", "flecha izquierda")})
            << QStringList{avisoTecla("Gato", "flecha izquierda")};
        QTest::newRow("de costado, vertical no usa arriba")
            << juego(DeCostado, true, {camina("vertical", "si_apretada", "flecha arriba")})
            << QStringList{};
        QTest::newRow("desde arriba, vertical usa arriba")
            << juego(DesdeArriba, false, {camina("vertical", "al_apretar", "flecha arriba")})
            << QStringList{avisoTecla("Gato", "flecha arriba")};
        QTest::newRow("desde arriba, vertical no usa la izquierda")
            << juego(DesdeArriba, false, {camina("vertical", "si_apretada", "flecha izquierda")})
            << QStringList{};
        QTest::newRow("en el espacio, horizontal no usa abajo")
            << juego(EnElEspacio, false, {camina("horizontal", "si_apretada", "flecha abajo")})
            << QStringList{};
        // A stored value that is not one of the known choices counts as all four arrows, which is
        // why the down arrow clashes.
        QTest::newRow("valor desconocido usa las cuatro")
            << juego(EnElEspacio, false, {camina("diagonal", "si_apretada", "flecha abajo")})
            << QStringList{avisoTecla("Gato", "flecha abajo")};
        // Both arrow keys clash, yet the piece gets one key warning, for the key met first. The
        // walk goes into bodies before moving on, so the left arrow nested in the first si_tecla
        // comes before the right arrow. The walking block is in another stack, which shows that
        // clashes are looked for across the whole piece.
        QTest::newRow("dos teclas en choque: la primera del recorrido")
            << juego(
                   DeCostado, true,
                   {personaje({{siempre,
                                nuevo("si_tecla", {}, {nuevo("si_apretada", {"flecha izquierda"})}),
                                nuevo("si_tecla", {"flecha derecha"})},
                               {alEmpezar, nuevo("caminar_flechas", {"todos"})}})})
            << QStringList{avisoTecla("Gato", "flecha izquierda")};
        // The walking block does not serve a "plataforma", so the piece does not count as walking
        // and its right arrow is free.
        QTest::newRow("caminar que no sirve para el modelo no camina")
            << juego(DeCostado, true,
                     {pieza("plataforma", "Piso",
                            {{siempre, nuevo("caminar_flechas"),
                              nuevo("si_tecla", {"flecha derecha"})}})})
            << QStringList{};

        // Saltar y caer.
        Obra inicial = Obra::nueva();
        QTest::newRow("pilas de arranque de costado") << inicial << QStringList{};
        // A copy, so that changing the kind and the blocks below does not touch the game already
        // stored in the previous row.
        Obra desdeArriba = inicial;
        desdeArriba.cambiarTipo(DesdeArriba);
        // The blocks are appended after the change of kind, so the row has both of them whatever
        // that change does to the starting stacks.
        desdeArriba.piezas.first().guion.first().bloques << nuevo("saltar") << nuevo("gravedad");
        const QString nombre = desdeArriba.piezas.first().nombre;
        QTest::newRow("pilas de arranque desde arriba")
            << desdeArriba << QStringList{avisoSalto(nombre), avisoGravedad(nombre)};
        // The two warnings depend on different things: the jump one on the kind of game, the
        // gravity one on the flag. Here the jump is accepted and only the fall is reported.
        QTest::newRow("de costado sin gravedad")
            << juego(DeCostado, false, {personaje({{siempre, nuevo("saltar"), nuevo("gravedad")}})})
            << QStringList{avisoGravedad("Gato")};

        // Lo que ya no está o todavía no se eligió.
        QTest::newRow("si toco recién puesto")
            << juego(DeCostado, true, {personaje({{siempre, nuevo("si_toco")}})})
            << QStringList{avisoToco("Gato")};
        // "pieza_2" is the coin: it is second in the list and juego() numbers by position.
        QTest::newRow("si toco a otra pieza")
            << juego(DeCostado, true,
                     {personaje({{siempre, nuevo("si_toco", {"pieza_2"})}}),
                      pieza("moneda", "M", {})})
            << QStringList{};
        QTest::newRow("si toco a una pieza que no está")
            << juego(DeCostado, true, {personaje({{siempre, nuevo("si_toco", {"pieza_7"})}})})
            << QStringList{avisoToco("Gato")};
        QTest::newRow("si toco en un cartel: se saltea, su cuerpo no")
            << juego(DeCostado, true,
                     {pieza("cartel", "Hola",
                            {{siempre, nuevo("si_toco", {}, {nuevo("ir_escena", {"escena_9"})})}})})
            << QStringList{avisoEscena("Hola")};
        // An unknown block is neither reported nor taken for loose, but the blocks inside it are
        // still visited and raise their own warnings.
        QTest::newRow("bloque desconocido: su cuerpo se revisa")
            << juego(DeCostado, true,
                     {personaje({{nuevo("bloque_viejo", {},
                                        {nuevo("si_toco"), nuevo("ir_escena", {"x"})})}})})
            << QStringList{avisoToco("Gato"), avisoEscena("Gato")};
        QTest::newRow("disfraz que es una imagen")
            << juego(DeCostado, true,
                     {personaje({{alEmpezar, nuevo("cambiar_disfraz", {"gato"})}})})
            << QStringList{};
        // The name exists among the resources, but as a sound. A costume has to match in kind as
        // well as in name.
        QTest::newRow("disfraz que es un sonido")
            << juego(DeCostado, true,
                     {personaje({{alEmpezar, nuevo("cambiar_disfraz", {"perro"})}})})
            << QStringList{avisoDisfraz("Gato")};
        QTest::newRow("escena que está")
            << juego(DeCostado, true,
                     {personaje({{nuevo("al_empezar_escena", {"escena_1"}), nuevo("ir_escena")}})})
            << QStringList{};
        // Scene ids are compared with their case, so "Escena_1" does not find "escena_1".
        QTest::newRow("evento de una escena que no está")
            << juego(DeCostado, true, {personaje({{nuevo("al_empezar_escena", {"Escena_1"})}})})
            << QStringList{avisoEscena("Gato")};

        // Bloques sin evento arriba.
        QTest::newRow("sueltos, una vez por pieza")
            << juego(DeCostado, true,
                     {personaje(
                         {{nuevo("si_tecla")}, {nuevo("mover")}, {alEmpezar, nuevo("mover")}})})
            << QStringList{avisoSueltos("Gato")};
        // A stack headed by an unknown block is not called loose: nothing tells whether that block
        // is an event.
        QTest::newRow("primer bloque fuera del catálogo")
            << juego(DeCostado, true, {personaje({{nuevo("bloque_viejo"), nuevo("mover")}})})
            << QStringList{};
        // The block is built directly, without the default values that a new one gets, so its
        // value list is empty. It must be treated like an unchosen piece, not read at position 0.
        QTest::newRow("bloque sin valores")
            << juego(DeCostado, true, {personaje({{alEmpezar, Bloque{"si_toco", {}, {}}}})})
            << QStringList{avisoToco("Gato")};

        // El orden: el de la tabla dentro de la pieza, el de las piezas entre ellas.
        QTest::newRow("orden de la tabla y de las piezas")
            << juego(DesdeArriba, false,
                     {personaje(
                          {{nuevo("mover")},
                           {alEmpezar, nuevo("ir_escena", {"escena_5"}), nuevo("cambiar_disfraz"),
                            nuevo("si_toco"), nuevo("gravedad"), nuevo("saltar"),
                            nuevo("si_tecla", {"flecha abajo"}), nuevo("caminar_flechas")}}),
                      pieza("enemigo", "Malo", {{nuevo("gravedad")}})})
            << QStringList{avisoTecla("Gato", "flecha abajo"),
                           avisoSalto("Gato"),
                           avisoGravedad("Gato"),
                           avisoToco("Gato"),
                           avisoDisfraz("Gato"),
                           avisoEscena("Gato"),
                           avisoSueltos("Gato"),
                           avisoGravedad("Malo"),
                           avisoSueltos("Malo")};
        // The lambda runs on the spot and gives the row its game. A piece with its own code still
        // has its blocks checked.
        QTest::newRow("con código propio también") << [&] {
            Obra obra = juego(DeCostado, true, {personaje({{nuevo("mover")}})});
            obra.piezas.first().codigo = "extiende Personaje2D\n";
            return obra;
        }() << QStringList{avisoSueltos("Gato")};
        QTest::newRow("nombre con marcas de reemplazo")
            << juego(DesdeArriba, false,
                     {pieza("personaje", "%2 y %1",
                            {{siempre, nuevo("caminar_flechas"),
                              nuevo("si_tecla", {"flecha abajo"})}})})
            << QStringList{"Cuidado: en «%2 y %1», la flecha abajo ya sirve para caminar. Al "
                           "apretarla van a pasar las dos cosas."};
    }
    void avisos()
    {
        QFETCH(Obra, obra);
        QFETCH(QStringList, avisos);
        QCOMPARE(cuidados(obra), avisos);
    }

    // Follows one si_toco block through its life: no target gives a warning, a target that exists
    // silences it, and deleting that target brings it back. The stored value stays the same when
    // the piece goes, so the answer has to come from looking the id up again in the current game.
    void tocoAUnaPiezaQueSeBorra()
    {
        Obra obra =
            juego(DeCostado, true, {personaje({{nuevo("todo_el_tiempo"), nuevo("si_toco")}})});
        QCOMPARE(cuidados(obra), QStringList{avisoToco("Gato")});
        // Only the id is kept, as a copy, since it is still needed after the piece has been
        // removed.
        const QString moneda = obra.agregar("moneda", QPointF(10, 10))->id;
        obra.piezas.first().guion.first().bloques.last().valores = {moneda};
        QCOMPARE(cuidados(obra), QStringList{});
        obra.quitar(moneda);
        QCOMPARE(cuidados(obra), QStringList{avisoToco("Gato")});
    }

    // Cada aviso nombra un bloque con su texto propio, que no siempre es el
    // del catálogo: la tabla ata cada aviso al bloque que nombra, así un
    // cambio en el catálogo se ve acá.
    void nombraAlBloque_data()
    {
        QTest::addColumn<QString>("nombrado");
        QTest::addColumn<QStringList>("pila");
        QTest::newRow("saltar") << "saltar" << QStringList{"al_empezar", "saltar"};
        QTest::newRow("gravedad") << "gravedad" << QStringList{"al_empezar", "gravedad"};
        QTest::newRow("si toco") << "si_toco" << QStringList{"al_empezar", "si_toco"};
        QTest::newRow("disfraz") << "cambiar_disfraz"
                                 << QStringList{"al_empezar", "cambiar_disfraz"};
        QTest::newRow("sueltos, con un evento de ejemplo") << "al_empezar" << QStringList{"mover"};
    }
    void nombraAlBloque()
    {
        QFETCH(QString, nombrado);
        QFETCH(QStringList, pila);
        QList<Bloque> bloques;
        for (const QString &id : std::as_const(pila))
            bloques << bloqueNuevo(id);
        // Seen from above and without gravity, both the jump block and the fall block are worth a
        // warning. The stacks that begin with al_empezar add none for loose blocks, so each row
        // yields a single sentence.
        const QStringList avisos = cuidados(juego(DesdeArriba, false, {personaje({bloques})}));
        // Checked before first() is used below, which needs a list that is not empty; it also
        // shows that no second warning hides behind the first.
        QCOMPARE(avisos.size(), 1);
        // Como lo ve el chico en la paleta, con "…" donde va el valor.
        QString comoSeVe = defBloque(nombrado)->texto;
        // Each numbered mark becomes "…" and takes one blank before it along, so a label like "Si
        // toco a {0}" turns into "Si toco a…", the form the warnings quote.
        comoSeVe.replace(QRegularExpression(QStringLiteral(" ?\\{\\d+\\}")), QStringLiteral("…"));
        QVERIFY2(avisos.first().contains(QStringLiteral("«%1»").arg(comoSeVe)),
                 qPrintable(avisos.first()));
        // El botón que nombra un aviso es el de la ventana.
        if (nombrado == QLatin1String("cambiar_disfraz"))
            QVERIFY(avisos.first().endsWith(QStringLiteral("«%1».").arg(textos::kTraer)));
    }
};

QTEST_APPLESS_MAIN(PruebaAvisos)
#include "prueba_avisos.moc"
