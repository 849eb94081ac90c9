// La tabla de traducción: cómo se carga, la que viene con el programa medida
// contra sí misma y contra las clases del motor, y el inverso.

#include "app/mapa_de_entradas.h"
#include "godot/traductor.h"
#include "tests/godot/tabla_incluida.h"

#include <QFile>
#include <QtTest>

using tolvo::Traductor;

namespace {

// Tests the translation table at two levels. Small JSON documents written here show how loading
// treats missing, damaged or wrongly typed data, and the bundled table, reached through
// tablaIncluida(), is checked for sizes, cross references between its sections and selected rows.
// The inverse table is derived on loading, so it is checked after good, partial and repeated
// loads. Tests that load other data work on their own Traductor and leave the bundled one alone.
// The names in this list are enumerations outside any class, which clases may target although
// jerarquia doesn't hold them.
const QStringList kEnumeracionesGlobales = {
    QStringLiteral("Key"),       QStringLiteral("KeyLocation"), QStringLiteral("MouseButton"),
    QStringLiteral("JoyButton"), QStringLiteral("JoyAxis"),     QStringLiteral("Error"),
};

// Smallest document the load tests share. Its sizes matter: cargarDeNuevoDaLoMismo counts two
// keywords and two hierarchy entries, and relies on there being no acciones or constantes section.
QByteArray tablaChica()
{
    return R"({
        "palabras_clave": {"si": "if", "variable": "var"},
        "tipos": {"Entero": "int"},
        "clases": {"Nodo2D": "Node2D"},
        "metodos": {"mostrar": ["show"]},
        "propiedades": {"posicion": ["position"]},
        "jerarquia": {"Node2D": "Node", "Node": ""},
        "miembros": {"Node2D": ["position"]}
    })";
}

} // namespace

// The slots before cantidades_data() test loading; the ones from there on read the bundled table
// without changing it. A slot ending in _data fills the rows for the slot of the same name without
// that ending.
class PruebaTabla : public QObject {
    Q_OBJECT

private slots:
    void cargaMalaDejaLaAnterior_data();
    void cargaMalaDejaLaAnterior();
    void soloTiposCargaEsoYDevuelveFalso();
    void valoresQueNoSonTexto();
    void cargarDeNuevoDaLoMismo();

    void cantidades_data();
    void cantidades();
    void sinSaltosDeLineaNiListasVacias();
    void candidatosBajoAlgunaClase();
    void ningunMiembroRepetidoEnUnAntecesor();
    void clasesSonDelMotor();
    void jerarquiaLlegaAUnaRaiz();
    void filasQueLaTablaDebeTener_data();
    void filasQueLaTablaDebeTener();
    void preferidasSonCandidatas();
    void inverso_data();
    void inverso();
    void inversoSinAcciones();
    void accionesEstanEnElMapa();
};

void PruebaTabla::cargaMalaDejaLaAnterior_data()
{
    QTest::addColumn<QByteArray>("documento");
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("arreglo") << QByteArray("[]");
    // Valid JSON is not enough: an object with no sections must be refused just like text that
    // can't be parsed.
    QTest::newRow("objeto vacío") << QByteArray("{}");
    // Sixty bytes end long before the closing brace, so the document starts well and then breaks
    // off. Nothing from its readable beginning may reach the tables.
    QTest::newRow("cortado") << tablaChica().left(60);
    QTest::newRow("no es json") << QByteArray("palabras_clave: si");
    QTest::newRow("número") << QByteArray("42");
}

// A good load comes first so there is something to lose. After the refused one, the lookups cover
// plain sections, the derived inverse and the member sets, because a loader that clears or fills
// tables before validating would fail on one of them.
void PruebaTabla::cargaMalaDejaLaAnterior()
{
    QFETCH(QByteArray, documento);
    Traductor t;
    QVERIFY(t.cargar(tablaChica()));
    QVERIFY(!t.cargar(documento));
    QCOMPARE(t.palabrasClave.value(QStringLiteral("si")), QStringLiteral("if"));
    QCOMPARE(t.clases.value(QStringLiteral("Nodo2D")), QStringLiteral("Node2D"));
    QCOMPARE(t.inverso.value(QStringLiteral("show")), QStringLiteral("mostrar"));
    QVERIFY(t.tieneMiembro(QStringLiteral("Node2D"), QStringLiteral("position")));
}

// The counterpart of cargaMalaDejaLaAnterior: a readable object with some content does replace the
// tables, even though cargar returns false for it. A false result therefore doesn't tell the
// caller that the earlier table is still in place.
void PruebaTabla::soloTiposCargaEsoYDevuelveFalso()
{
    Traductor t;
    QVERIFY(t.cargar(tablaChica()));
    QVERIFY(!t.cargar(R"({"tipos": {"Entero": "int", "Decimal": "float"}})"));
    QCOMPARE(t.tipos.size(), 2);
    QVERIFY(t.palabrasClave.isEmpty());
    QVERIFY(t.clases.isEmpty());
    QVERIFY(t.metodos.isEmpty());
    QVERIFY(t.propiedades.isEmpty());
    QVERIFY(t.jerarquia.isEmpty());
    QVERIFY(t.miembros.isEmpty());
    // The two entries are int to Entero and float to Decimal. A larger count would mean that names
    // from tablaChica survived in the inverse.
    QCOMPARE(t.inverso.size(), 2);
    QCOMPARE(t.inverso.value(QStringLiteral("float")), QStringLiteral("Decimal"));
    QVERIFY(t.inverso.value(QStringLiteral("show")).isEmpty());
}

// Wrongly typed values don't make the load fail. A bad scalar becomes an empty text under its key,
// a bad list or object becomes an empty one, and the correct neighbours are still read.
void PruebaTabla::valoresQueNoSonTexto()
{
    Traductor t;
    QVERIFY(t.cargar(R"({
        "palabras_clave": {"si": "if", "no": 3},
        "propiedades": {"escala": ["scale", 7, "size"], "raro": "no es lista"},
        "clases": ["no", "es", "objeto"],
        "constantes": {"Key": {"ESPACIO": "KEY_SPACE"}, "Mal": 5},
        "miembros": {"Node": ["name", 1]}
    })"));
    // The fallback "x" tells two cases apart: a missing key would give "x", while the expected
    // empty text proves that the key is there with an unusable value.
    QCOMPARE(t.palabrasClave.value(QStringLiteral("no"), QStringLiteral("x")), QString());
    // The number keeps its place as an empty text instead of being dropped, so the list still has
    // three elements and size stays third.
    QCOMPARE(t.propiedades.value(QStringLiteral("escala")),
             (QStringList{QStringLiteral("scale"), QString(), QStringLiteral("size")}));
    // contains() is needed because value() gives an empty list for a missing key too.
    QVERIFY(t.propiedades.contains(QStringLiteral("raro")));
    QVERIFY(t.propiedades.value(QStringLiteral("raro")).isEmpty());
    QVERIFY(t.clases.isEmpty());
    QVERIFY(t.constantes.value(QStringLiteral("Mal")).isEmpty());
    QCOMPARE(t.constante(QStringLiteral("Key"), QStringLiteral("ESPACIO")),
             QStringLiteral("KEY_SPACE"));
    // The set holds "name" and the empty text that came from the number 1.
    QCOMPARE(t.miembros.value(QStringLiteral("Node")).size(), 2);
    // Un candidato vacío no es un nombre del motor al que volver.
    QVERIFY(!t.inverso.contains(QString()));
    QCOMPARE(t.inverso.value(QStringLiteral("size")), QStringLiteral("escala"));
}

void PruebaTabla::cargarDeNuevoDaLoMismo()
{
    // This is a copy, so the loads below don't disturb the shared table that the other tests read.
    Traductor t = tablaIncluida();
    // Loading over tables that are already full must replace and not add. Candidate lists that
    // grew, or an inverse whose winners changed with load order, would show up in the comparisons
    // below.
    QVERIFY(t.cargarIncluida());
    const Traductor &a = tablaIncluida();
    QCOMPARE(t.palabrasClave, a.palabrasClave);
    QCOMPARE(t.clases, a.clases);
    QCOMPARE(t.metodos, a.metodos);
    QCOMPARE(t.propiedades, a.propiedades);
    QCOMPARE(t.constantes, a.constantes);
    QCOMPARE(t.jerarquia, a.jerarquia);
    QCOMPARE(t.miembros, a.miembros);
    QCOMPARE(t.inverso, a.inverso);

    // Otra tabla no deja nada de la primera.
    QVERIFY(t.cargar(tablaChica()));
    QCOMPARE(t.palabrasClave.size(), 2);
    QCOMPARE(t.jerarquia.size(), 2);
    QVERIFY(t.acciones.isEmpty());
    QVERIFY(t.constantes.isEmpty());
}

// The actual sizes are taken while the rows are built, and cantidades() just compares them. The
// expected numbers are fixed by hand, so adding or removing a table entry means changing its
// number here, which makes an accidental loss visible.
void PruebaTabla::cantidades_data()
{
    const Traductor &t = tablaIncluida();
    QTest::addColumn<int>("hay");
    QTest::addColumn<int>("debe");
    QTest::newRow("palabras clave") << int(t.palabrasClave.size()) << 37;
    QTest::newRow("tipos") << int(t.tipos.size()) << 9;
    QTest::newRow("clases") << int(t.clases.size()) << 98;
    QTest::newRow("virtuales") << int(t.virtuales.size()) << 7;
    QTest::newRow("funciones globales") << int(t.funcionesGlobales.size()) << 61;
    QTest::newRow("métodos") << int(t.metodos.size()) << 328;
    QTest::newRow("propiedades") << int(t.propiedades.size()) << 228;
    QTest::newRow("avisos") << int(t.avisos.size()) << 22;
    QTest::newRow("preferidas") << int(t.preferidas.size()) << 11;
    QTest::newRow("acciones") << int(t.acciones.size()) << 53;
    QTest::newRow("clases con constantes") << int(t.constantes.size()) << 11;
    QTest::newRow("constantes de Key")
        << int(t.constantes.value(QStringLiteral("Key")).size()) << 84;
    // Counts lists of exactly two candidates, the names for which the translator may have to
    // choose. A list of three would not be counted.
    int dobles = 0;
    for (const QStringList &candidatos : t.propiedades)
        dobles += candidatos.size() == 2 ? 1 : 0;
    QTest::newRow("propiedades con dos candidatos") << dobles << 10;
    // A root is a class whose base is the empty text. Value types such as Vector2 count as roots
    // too, which is why there are many more than just Object.
    int raices = 0;
    for (const QString &base : t.jerarquia)
        raices += base.isEmpty() ? 1 : 0;
    QTest::newRow("raíces de la jerarquía") << raices << 39;
    // El motor de la web no trae las clases del editor: la jerarquía tiene
    // las clases que el motor informa más los tipos de valor.
    QTest::newRow("jerarquía") << int(t.jerarquia.size()) << 937;
    QTest::newRow("clases con miembros") << int(t.miembros.size()) << 377;
}

void PruebaTabla::cantidades()
{
    QFETCH(int, hay);
    QFETCH(int, debe);
    QCOMPARE(hay, debe);
}

// A line break inside a replacement would add a line to the translated script, and
// lasLineasNoSeMueven requires the line count to stay the same. An empty candidate would erase the
// name it replaces.
void PruebaTabla::sinSaltosDeLineaNiListasVacias()
{
    const Traductor &t = tablaIncluida();
    const auto limpio = [](const QString &texto) {
        return !texto.contains(u'\n') && !texto.contains(u'\r');
    };
    // Pointers let one loop cover the tables without copying them. Only line breaks are checked in
    // this group, because an empty value is legitimate in jerarquia, where it marks a root.
    const QList<const QHash<QString, QString> *> deTexto = {
        &t.palabrasClave,     &t.tipos,      &t.clases,   &t.virtuales,
        &t.funcionesGlobales, &t.preferidas, &t.acciones, &t.jerarquia,
    };
    for (const auto *tabla : deTexto) {
        for (auto it = tabla->begin(); it != tabla->end(); ++it)
            QVERIFY2(limpio(it.key()) && limpio(it.value()), qPrintable(it.key()));
    }
    for (const auto *tabla : {&t.metodos, &t.propiedades, &t.avisos}) {
        for (auto it = tabla->begin(); it != tabla->end(); ++it) {
            QVERIFY2(!it.value().isEmpty(), qPrintable(it.key()));
            for (const QString &candidato : it.value())
                QVERIFY2(!candidato.isEmpty() && limpio(candidato), qPrintable(it.key()));
        }
    }
    for (auto it = t.constantes.begin(); it != t.constantes.end(); ++it) {
        for (auto c = it->begin(); c != it->end(); ++c)
            QVERIFY2(!c.value().isEmpty() && limpio(c.key()) && limpio(c.value()),
                     qPrintable(c.key()));
    }
}

// Ties the name tables to miembros in both directions. A candidate no class declares could not be
// picked by class, and a member no table mentions would be dead weight.
void PruebaTabla::candidatosBajoAlgunaClase()
{
    const Traductor &t = tablaIncluida();
    // The union forgets which class declares what, so the check proves that a candidate exists
    // somewhere, not that it belongs to a particular class.
    QSet<QString> declarados;
    for (const QSet<QString> &propios : t.miembros)
        declarados.unite(propios);
    for (const auto *tabla : {&t.metodos, &t.propiedades, &t.avisos}) {
        for (auto it = tabla->begin(); it != tabla->end(); ++it) {
            for (const QString &candidato : it.value())
                QVERIFY2(declarados.contains(candidato),
                         qPrintable(it.key() + QStringLiteral(" → ") + candidato));
        }
    }
    // Y al revés: "miembros" no lista nombres que ninguna tabla usa.
    QSet<QString> candidatos;
    for (const auto *tabla : {&t.metodos, &t.propiedades, &t.avisos}) {
        for (const QStringList &lista : *tabla)
            candidatos.unite(QSet<QString>(lista.begin(), lista.end()));
    }
    // A class with members must also be in jerarquia, or the walk from a class up to its bases
    // could not go on past it.
    for (auto it = t.miembros.begin(); it != t.miembros.end(); ++it) {
        QVERIFY2(t.jerarquia.contains(it.key()), qPrintable(it.key()));
        QVERIFY2(!it->isEmpty(), qPrintable(it.key()));
        for (const QString &miembro : *it)
            QVERIFY2(candidatos.contains(miembro), qPrintable(it.key() + u'.' + miembro));
    }
}

// A member is listed just at the highest class that has it, and lookups find it by climbing. With
// position under Node2D, for example, a class derived from Node2D must not list position again.
void PruebaTabla::ningunMiembroRepetidoEnUnAntecesor()
{
    const Traductor &t = tablaIncluida();
    for (auto it = t.miembros.begin(); it != t.miembros.end(); ++it) {
        QString antecesor = t.jerarquia.value(it.key());
        while (!antecesor.isEmpty()) {
            // An ancestor without members of its own is absent from miembros. value() then gives
            // an empty set, the intersection is empty and the walk goes on.
            const QSet<QString> comunes = *it & t.miembros.value(antecesor);
            QVERIFY2(comunes.isEmpty(),
                     qPrintable(it.key() + QStringLiteral(" y ") + antecesor +
                                QStringLiteral(": ") +
                                QStringList(comunes.begin(), comunes.end()).join(u',')));
            // The walk ends at a root or at a class that jerarquia lacks, since both give an empty
            // text. It counts on a hierarchy without cycles, which jerarquiaLlegaAUnaRaiz checks.
            antecesor = t.jerarquia.value(antecesor);
        }
    }
}

void PruebaTabla::clasesSonDelMotor()
{
    const Traductor &t = tablaIncluida();
    int enumeraciones = 0;
    for (auto it = t.clases.begin(); it != t.clases.end(); ++it) {
        // A target is either a global enumeration or a class of the hierarchy, and must not be
        // both. Anything else is a misspelt engine name.
        if (kEnumeracionesGlobales.contains(it.value())) {
            ++enumeraciones;
            QVERIFY2(!t.jerarquia.contains(it.value()), qPrintable(it.value()));
        } else {
            QVERIFY2(t.jerarquia.contains(it.value()), qPrintable(it.key() + u' ' + it.value()));
        }
    }
    QCOMPARE(enumeraciones, 6);
    // The fallback "falta" makes a missing type fail, because it isn't empty. What passes is a
    // type that is in jerarquia and has no base.
    for (const QString &tipo : t.tipos)
        QVERIFY2(t.jerarquia.value(tipo, QStringLiteral("falta")).isEmpty(), qPrintable(tipo));
    // constantes is keyed by the engine's name, not the translated one, so its keys are looked up
    // directly.
    for (auto it = t.constantes.begin(); it != t.constantes.end(); ++it)
        QVERIFY2(t.jerarquia.contains(it.key()) || kEnumeracionesGlobales.contains(it.key()),
                 qPrintable(it.key()));
}

// Climbs from each class and counts the steps. With tablaChica, Node2D would take one step to
// Node, and Node none, as its base is empty.
void PruebaTabla::jerarquiaLlegaAUnaRaiz()
{
    const Traductor &t = tablaIncluida();
    int masLarga = 0;
    for (auto it = t.jerarquia.begin(); it != t.jerarquia.end(); ++it) {
        QString clase = it.key();
        int pasos = 0;
        // The limit of 64 turns a cycle into a failed check instead of an endless loop. It is far
        // above the longest real chain, which the last comparison fixes at 7.
        while (!t.jerarquia.value(clase).isEmpty() && pasos < 64) {
            clase = t.jerarquia.value(clase);
            // value() is empty for an unknown class as well, so without this check a base missing
            // from the table would pass for a root.
            QVERIFY2(t.jerarquia.contains(clase),
                     qPrintable(it.key() + QStringLiteral(" → ") + clase));
            ++pasos;
        }
        QVERIFY2(pasos < 64, qPrintable(it.key()));
        masLarga = std::max(masLarga, pasos);
    }
    QCOMPARE(masLarga, 7);
}

void PruebaTabla::filasQueLaTablaDebeTener_data()
{
    QTest::addColumn<QString>("tabla");
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("valor");
    // The first argument names the section and chooses the branch in filasQueLaTablaDebeTener().
    // It is part of the row name because the same key can be tested in two sections.
    const auto fila = [](const char *tabla, const char *clave, const char *valor) {
        QTest::addRow("%s %s", tabla, clave)
            << QString::fromUtf8(tabla) << QString::fromUtf8(clave) << QString::fromUtf8(valor);
    };
    fila("clases", "Personaje2D", "CharacterBody2D");
    fila("clases", "EntradaDatos", "Input");
    fila("clases", "MapaBaldosas", "TileMapLayer");
    fila("clases", "Particulas2D", "GPUParticles2D");
    fila("clases", "Tecla", "Key");
    fila("clases", "Panel", "Panel");
    // Con botón de cancelar: "texto_cancelar" tiene que servirle.
    fila("clases", "VentanaDialogo", "ConfirmationDialog");
    fila("funciones_globales", "escribir_mensajes", "print");
    fila("funciones_globales", "aleatorio_entero_entre", "randi_range");
    // This name is also a method further down, with get_as_ratio as its target. The two sections
    // are independent and the context of use decides between them.
    fila("funciones_globales", "obtener_porcentaje", "inverse_lerp");
    fila("funciones_globales", "rango_salteando", "range");
    fila("metodos", "accion_presionada", "is_action_pressed");
    fila("metodos", "animar_propiedad", "tween_property");
    fila("metodos", "obtener_porcentaje", "get_as_ratio");
    fila("metodos", "pausar", "pause");
    fila("metodos", "posicion_global", "get_global_position");
    fila("metodos", "limpiar_mapa", "clear");
    fila("propiedades", "posicion", "position");
    fila("propiedades", "velocidad_suavizado", "position_smoothing_speed");
    fila("propiedades", "Codigo", "script");
    // The same word is the method pause above. Lists are joined with commas before comparing, so
    // this row also demands that there be no second candidate.
    fila("propiedades", "pausar", "stream_paused");
    fila("propiedades", "lineas_visibles", "max_lines_visible");
    fila("avisos", "audio_terminado", "finished");
    fila("acciones", "flecha_izquierda", "ui_left");
    fila("acciones", "numero_7", "key_7");
    fila("acciones", "rueda_abajo", "mouse_wheel_down");
    fila("jerarquia", "CharacterBody2D", "PhysicsBody2D");
    fila("jerarquia", "CanvasItem", "Node");
    fila("jerarquia", "Input", "Object");
    fila("jerarquia", "RefCounted", "Object");
    // Rows that expect an empty text prove that the class is present as a root, since an absent
    // one would give "(falta)".
    fila("jerarquia", "Object", "");
    fila("jerarquia", "Vector2", "");
    fila("jerarquia", "Nil", "");
    fila("constantes Key", "NUMERICO_3", "KEY_KP_3");
    fila("constantes Key", "INTRO_NUMERICO", "KEY_KP_ENTER");
    fila("constantes Tween", "RESORTE", "TRANS_SPRING");
    fila("constantes Vector2i", "MAXIMO", "MAX");
}

void PruebaTabla::filasQueLaTablaDebeTener()
{
    QFETCH(QString, tabla);
    QFETCH(QString, clave);
    QFETCH(QString, valor);
    const Traductor &t = tablaIncluida();
    // Stays in place when the section or key doesn't exist, so an absent row can't be mistaken for
    // an empty value. For constants, the 11 characters of the prefix are cut off: "constantes Key"
    // looks in Key.
    QString hay = QStringLiteral("(falta)");
    if (tabla == u"clases" && t.clases.contains(clave))
        hay = t.clases.value(clave);
    else if (tabla == u"funciones_globales" && t.funcionesGlobales.contains(clave))
        hay = t.funcionesGlobales.value(clave);
    else if (tabla == u"metodos" && t.metodos.contains(clave))
        hay = t.metodos.value(clave).join(u',');
    else if (tabla == u"propiedades" && t.propiedades.contains(clave))
        hay = t.propiedades.value(clave).join(u',');
    else if (tabla == u"avisos" && t.avisos.contains(clave))
        hay = t.avisos.value(clave).join(u',');
    else if (tabla == u"acciones" && t.acciones.contains(clave))
        hay = t.acciones.value(clave);
    else if (tabla == u"jerarquia" && t.jerarquia.contains(clave))
        hay = t.jerarquia.value(clave);
    else if (tabla.startsWith(QStringLiteral("constantes ")))
        hay = t.constantes.value(tabla.mid(11)).value(clave, hay);
    QCOMPARE(hay, valor);
}

// A preferred name settles a choice between candidates, so it has to be one of them. A preference
// for an unknown property fails too, because its candidate list is empty.
void PruebaTabla::preferidasSonCandidatas()
{
    const Traductor &t = tablaIncluida();
    for (auto it = t.preferidas.begin(); it != t.preferidas.end(); ++it)
        QVERIFY2(t.propiedades.value(it.key()).contains(it.value()), qPrintable(it.key()));
    // Order is part of the comparison. The preferred one here is the second, rotation_degrees, so
    // picking the first candidate would give another result.
    const QStringList rotacion = t.propiedades.value(QStringLiteral("rotacion"));
    QCOMPARE(rotacion,
             (QStringList{QStringLiteral("rotation"), QStringLiteral("rotation_degrees")}));
}

void PruebaTabla::inverso_data()
{
    QTest::addColumn<QString>("godot");
    QTest::addColumn<QString>("nuestro");
    // The engine name doubles as the row name, so it should appear once in this list.
    const auto fila = [](const char *godot, const char *nuestro) {
        QTest::newRow(godot) << QString::fromUtf8(godot) << QString::fromUtf8(nuestro);
    };
    fila("int", "Entero");
    fila("float", "Decimal");
    fila("extends", "basado_en");
    fila("CharacterBody2D", "Personaje2D");
    fila("tree_entered", "al_entrar_escena");
    fila("_ready", "_al_iniciar");
    fila("size", "medida");
    fila("abs", "a_positivo");
    fila("load", "cargar");
    fila("clamp", "mantener_entre");
    fila("round", "redondear");
    fila("floor", "redondear_abajo");
    fila("ceil", "redondear_arriba");
    fila("lerp", "segun_porcentaje");
    fila("sign", "signo_de");
    fila("snapped", "multiplo_cercano");
    fila("move_toward", "mover_hacia");
    fila("is_finite", "es_finito");
    fila("is_zero_approx", "es_casi_cero");
    fila("global_position", "posicion_global");
    fila("move_and_slide", "mover_y_deslizar");
    // Dos filas para un mismo nombre: gana la primera en orden alfabético.
    fila("range", "rango");
    fila("play", "reproducir");
    fila("clear", "limpiar");
    fila("get_children", "lista_hijos");
    fila("rotation", "rotacion");
}

void PruebaTabla::inverso()
{
    QFETCH(QString, godot);
    QFETCH(QString, nuestro);
    QCOMPARE(tablaIncluida().inverso.value(godot), nuestro);
}

// Action names and class constants are left out of the inverse, which covers the other names. An
// unknown name gives an empty text, the sign for callers that there is nothing to put in its
// place.
void PruebaTabla::inversoSinAcciones()
{
    const Traductor &t = tablaIncluida();
    QVERIFY(!t.inverso.contains(QStringLiteral("mouse_left")));
    QVERIFY(!t.inverso.contains(QStringLiteral("key_space")));
    QVERIFY(!t.inverso.contains(QStringLiteral("KEY_SPACE")));
    QVERIFY(t.inverso.value(QStringLiteral("no_existe")).isEmpty());
}

// Una acción que el mapa de teclas del proyecto no tiene es una tecla que
// nunca llega; las flechas van a las acciones propias del motor.
void PruebaTabla::accionesEstanEnElMapa()
{
    const QString mapa = tolvo::accionesDeTeclas();
    const Traductor &t = tablaIncluida();
    for (auto it = t.acciones.begin(); it != t.acciones.end(); ++it) {
        if (it.value().startsWith(QStringLiteral("ui_")))
            continue;
        // The surrounding line break and "={" force a match of the whole entry name. For key_7 the
        // text searched is a line "key_7={", so a longer name that merely contains key_7 doesn't
        // count.
        QVERIFY2(mapa.contains(QLatin1Char('\n') + it.value() + QStringLiteral("={\n")),
                 qPrintable(it.key() + QStringLiteral(" → ") + it.value()));
    }
}

QTEST_APPLESS_MAIN(PruebaTabla)
#include "prueba_tabla.moc"
