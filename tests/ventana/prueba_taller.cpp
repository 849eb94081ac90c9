// El taller sin ventana: lo que se le hace al juego, las carpetas, el ensayo
// y los avisos que da cada cosa; y lo que deja hacer cada grado.

#include "app/archivo.h"
#include "app/textos.h"
#include "godot/motor.h"
#include "tests/comun/sin_permisos.h"
#include "tests/ventana/casa.h"
#include "ventana/juegos.h"
#include "ventana/taller.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvo;

namespace {

// Un registro de avisos que vive lo que vive el objeto de la prueba.
class Avisos : public QObject {
public:
    // Each connection passes this as its context, so Qt drops it when the recorder dies. The tests
    // declare it after the Taller, hence it is destroyed first and no lambda writes to a dead
    // list.
    explicit Avisos(Taller &taller)
    {
        connect(&taller, &Taller::juegoCambio, this,
                [this](bool r) { lista << QStringLiteral("juego %1").arg(r); });
        connect(&taller, &Taller::piezaCambio, this, [this](const QString &id, bool r) {
            lista << QStringLiteral("pieza %1 %2").arg(id).arg(r);
        });
        connect(&taller, &Taller::elegida, this,
                [this](const QString &id) { lista << QStringLiteral("elegida ") + id; });
        connect(&taller, &Taller::ensayandoCambio, this,
                [this](bool si) { lista << QStringLiteral("ensayando %1").arg(si); });
        connect(&taller, &Taller::termino, this, [this] { lista << QStringLiteral("termino"); });
        // The tone is stored as its number, so rows such as «mensaje 3 …» depend on the numeric
        // values of Tono: reordering that enum changes the expected texts.
        connect(&taller, &Taller::mensaje, this, [this](const QString &texto, Tono tono) {
            lista << QStringLiteral("mensaje %1 %2").arg(int(tono)).arg(texto);
        });
    }
    // Notices in the order they were emitted, as plain text. The tests compare the whole list, so
    // an extra, a missing or a swapped notice fails.
    QStringList lista;
};

// Keeps the order of obra.piezas, so one comparison checks both which pieces are left and where
// each one sits.
QStringList idsDe(const Obra &obra)
{
    QStringList ids;
    for (const Pieza &p : obra.piezas)
        ids << p.id;
    return ids;
}

// El juego de siempre con una segunda moneda (pieza_5), que sí se puede
// poner antes o después de la primera, abierto de su carpeta: sin cambios.
bool abrirElDePrueba(Taller &taller, const QString &carpeta)
{
    // The tables count on these ids: a new game brings pieza_1 to pieza_4 and the coin added here
    // becomes pieza_5. Saving and then opening, instead of handing over the Obra, is what gives
    // the Taller a folder and a state without changes. If saving fails, the && skips opening and
    // the caller's QVERIFY stops the test.
    Obra obra = Obra::nueva();
    obra.nombre = QStringLiteral("El de antes");
    obra.agregar(QStringLiteral("moneda"), QPointF(600, 300));
    QString porque;
    return guardarObra(obra, QDir(carpeta).filePath(QStringLiteral("obra.json"))) &&
           taller.abrir(carpeta, &porque);
}

// Compared word for word, after the tone number, in the «sin motor» row.
const QString kNoArranca = QStringLiteral("El juego no pudo arrancar: no se pudo abrir el "
                                          "motor de juegos. Avisale a tu docente.");

} // namespace

// QtTest runs each slot once per row of the _data slot with the same name. Each run builds its own
// Taller, so no row inherits the selection, folder or changes of another.
class PruebaTaller : public QObject {
    Q_OBJECT

private slots:
    void piezas_data();
    void piezas();
    void carpetas_data();
    void carpetas();
    void ensayo_data();
    void ensayo();
    void permisos_data();
    void permisos();
};

void PruebaTaller::piezas_data()
{
    QTest::addColumn<QString>("hacer");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("otra");
    QTest::addColumn<bool>("hecho");
    QTest::addColumn<QStringList>("orden");
    // The piece that must end up chosen; in the «agregar» row it is also the id that agregar() has
    // to return.
    QTest::addColumn<QString>("elegida");
    // An empty list here is a check too: the operation must emit none of the signals that Avisos
    // listens to.
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<bool>("cambios");
    const QStringList antes{"pieza_1", "pieza_2", "pieza_3", "pieza_4", "pieza_5"};
    const QStringList ninguno;
    QTest::newRow("agregar") << "agregar"
                             << "moneda"
                             << "" << true << (antes + QStringList{"pieza_6"}) << "pieza_6"
                             << QStringList{"juego 1", "elegida pieza_6"} << true;
    // With false as the third argument the piece lands before the other one: 1 2 3 4 5 becomes 1 2
    // 5 3 4. The moved piece also ends up chosen, although nothing was chosen before.
    QTest::newRow("reordenar") << "reordenar"
                               << "pieza_5"
                               << "pieza_3" << true
                               << QStringList{"pieza_1", "pieza_2", "pieza_5", "pieza_3", "pieza_4"}
                               << "pieza_5" << QStringList{"juego 1", "elegida pieza_5"} << true;
    // The refused reorders share one rule: they return false, leave the order and the selection
    // alone, give no notice and do not mark the game as changed.
    QTest::newRow("reordenar junto a sí misma")
        << "reordenar"
        << "pieza_3"
        << "pieza_3" << false << antes << "" << ninguno << false;
    QTest::newRow("reordenar con otro grupo")
        << "reordenar"
        << "pieza_1"
        << "pieza_3" << false << antes << "" << ninguno << false;
    QTest::newRow("reordenar una que no está")
        << "reordenar"
        << "pieza_9"
        << "pieza_3" << false << antes << "" << ninguno << false;
    // El escenario ya la muestra en su lugar nuevo: nada se muestra de nuevo.
    QTest::newRow("mover") << "mover"
                           << "pieza_2"
                           << "" << true << antes << "" << ninguno << true;
    QTest::newRow("mover una que no está") << "mover"
                                           << "pieza_9"
                                           << "" << false << antes << "" << ninguno << false;
    // Here the emptied selection is announced before the game change, the reverse of «agregar»,
    // where the new piece has to be in the game before it can be chosen.
    QTest::newRow("sacar") << "sacar"
                           << "pieza_2"
                           << "" << true << QStringList{"pieza_1", "pieza_3", "pieza_4", "pieza_5"}
                           << "" << QStringList{"elegida ", "juego 1"} << true;
    QTest::newRow("sacar una que no está") << "sacar"
                                           << "pieza_9"
                                           << "" << false << antes << "" << ninguno << false;
    QTest::newRow("elegir") << "elegir"
                            << "pieza_4"
                            << "" << true << antes << "pieza_4" << QStringList{"elegida pieza_4"}
                            << false;
    // An unknown id is not refused: it turns into the empty selection, and the notice comes out
    // even though nothing was chosen before.
    QTest::newRow("elegir una que no está: el escenario")
        << "elegir"
        << "pieza_9"
        << "" << true << antes << "" << QStringList{"elegida "} << false;
    // «Cómo es» cambió el juego en su lugar: con una pieza elegida, sólo ella.
    QTest::newRow("cambio en el escenario")
        << "en su lugar"
        << ""
        << "" << true << antes << "" << QStringList{"juego 0"} << false;
    // The final 0 is the false handed to cambioEnSuLugar(). The test only calls that method and
    // never edits the Obra, so hayCambios() must stay false.
    QTest::newRow("cambio en una pieza")
        << "en su lugar"
        << "pieza_3"
        << "" << true << antes << "pieza_3" << QStringList{"pieza pieza_3 0"} << false;
}

void PruebaTaller::piezas()
{
    QFETCH(QString, hacer);
    QFETCH(QString, id);
    QFETCH(QString, otra);
    QFETCH(bool, hecho);
    QFETCH(QStringList, orden);
    QFETCH(QString, elegida);
    QFETCH(QStringList, avisos);
    QFETCH(bool, cambios);
    QTemporaryDir carpeta;
    // The braces matter: with parentheses, Taller taller(QString()) would be read as the
    // declaration of a function.
    Taller taller{QString()};
    QVERIFY(abrirElDePrueba(taller, carpeta.path()));
    // Chosen before the recorder exists, so that this selection does not show up among the notices
    // of the change being tested.
    if (hacer == QLatin1String("en su lugar"))
        taller.elegir(id);
    Avisos visto(taller);

    // Stays true for the operations that give no result to compare here; their rows therefore
    // expect hecho to be true.
    bool dio = true;
    // QCOMPARE expands to a single statement, which is why it can sit in this if without braces
    // and still leave the else attached. When it fails it returns from the whole test.
    if (hacer == QLatin1String("agregar"))
        QCOMPARE(taller.agregar(id), elegida);
    else if (hacer == QLatin1String("reordenar"))
        dio = taller.reordenar(id, otra, false);
    else if (hacer == QLatin1String("mover"))
        dio = taller.mover(id, QPointF(10, 20));
    else if (hacer == QLatin1String("sacar"))
        dio = taller.sacar(id);
    else if (hacer == QLatin1String("elegir"))
        taller.elegir(id);
    else
        taller.cambioEnSuLugar(false);

    QCOMPARE(dio, hecho);
    QCOMPARE(idsDe(taller.obra()), orden);
    QCOMPARE(taller.piezaElegida(), elegida);
    QCOMPARE(visto.lista, avisos);
    QCOMPARE(taller.hayCambios(), cambios);
    // Only after a successful move: for the row with pieza_9 there is no piece to dereference.
    if (hacer == QLatin1String("mover") && hecho)
        QCOMPARE(taller.obra().pieza(id)->posicion, QPointF(10, 20));
}

// Cada caso parte de «El de antes», abierto de su carpeta y sin cambios.
void PruebaTaller::carpetas_data()
{
    QTest::addColumn<QString>("hacer");
    QTest::addColumn<QString>("hay"); // lo que hay en la carpeta que se abre
    QTest::addColumn<bool>("hecho");
    QTest::addColumn<QString>("porque");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("carpeta"); // "antes", "otra", "vacia" o "de los juegos"
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<bool>("cambios");
    const QStringList ninguno;
    // What replacing the whole game must announce: first the selection goes back to the stage,
    // then the game changes.
    const QStringList todo{"elegida ", "juego 1"};
    const QString antes = QStringLiteral("El de antes");
    QTest::newRow("nuevo") << "nuevo"
                           << "" << true << "" << Obra::nueva().nombre << "vacia" << todo << false;
    QTest::newRow("abrir") << "abrir"
                           << "juego" << true << ""
                           << "La cueva"
                           << "otra" << todo << false;
    // Lo que no se pudo abrir deja el juego, su carpeta y lo que corre como estaban.
    QTest::newRow("abrir donde no hay juego")
        << "abrir"
        << "nada" << false << textos::kNoHayJuego << antes << "antes" << ninguno << false;
    QTest::newRow("abrir uno dañado")
        << "abrir"
        << "danado" << false << textos::kJuegoDanado << antes << "antes" << ninguno << false;
    QTest::newRow("abrir uno que no se deja leer")
        << "abrir"
        << "sin permiso" << false << textos::kJuegoSinPermiso << antes << "antes" << ninguno
        << false;
    // Saving gives no notice. The new name is set before the recorder starts, and a good save
    // leaves the game without changes.
    QTest::newRow("guardar") << "guardar"
                             << "" << true << ""
                             << "Cambiado"
                             << "antes" << ninguno << false;
    // A game that never had a folder gets one named after it inside carpetaDeLosJuegos(), so the
    // expected path ends in «Cambiado».
    QTest::newRow("guardar uno nuevo en la carpeta de los juegos")
        << "guardar nuevo"
        << "" << true << ""
        << "Cambiado"
        << "de los juegos" << ninguno << false;
    // La carpeta iría adentro de un archivo: el juego sigue con cambios y con su carpeta.
    QTest::newRow("guardar donde no se puede")
        << "guardar en"
        << "danado" << false << "No se pudo guardar: la carpeta del juego no se pudo crear."
        << "Cambiado"
        << "antes" << ninguno << true;
}

void PruebaTaller::carpetas()
{
    QFETCH(QString, hacer);
    QFETCH(QString, hay);
    QFETCH(bool, hecho);
    QFETCH(QString, porque);
    QFETCH(QString, nombre);
    QFETCH(QString, carpeta);
    QFETCH(QStringList, avisos);
    QFETCH(bool, cambios);
    QTemporaryDir raiz;
    const QString deAntes = raiz.filePath(QStringLiteral("antes"));
    const QString otra = raiz.filePath(QStringLiteral("otra"));
    QVERIFY(QDir().mkpath(deAntes) && QDir().mkpath(otra));
    Taller taller{QString()};
    QVERIFY(abrirElDePrueba(taller, deAntes));
    const QString archivo = QDir(otra).filePath(QStringLiteral("obra.json"));
    if (hay == QLatin1String("juego") || hay == QLatin1String("sin permiso")) {
        Obra cueva = Obra::nueva();
        cueva.nombre = QStringLiteral("La cueva");
        QVERIFY(guardarObra(cueva, archivo));
    } else if (hay == QLatin1String("danado")) {
        QFile f(archivo);
        // The JSON is cut short with its array still open, so it cannot be parsed. Leaving the
        // block destroys f, which closes the file and puts the text on disk before the Taller
        // reads it.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("{\"piezas\": [") > 0);
    }
    if (hay == QLatin1String("sin permiso")) {
        QVERIFY(abrirCamino(otra));
        // Has to come after guardarObra(), which needs to write the file. The contents are a good
        // game, so the permissions are the only reason left for the reading to fail.
        QVERIFY(QFile::setPermissions(archivo, {}));
    }
    if (hacer.startsWith(QLatin1String("guardar"))) {
        // nuevo() goes before the renaming because it replaces the game; the other way round,
        // «Cambiado» would be lost.
        if (hacer == QLatin1String("guardar nuevo"))
            taller.nuevo();
        taller.obra().nombre = QStringLiteral("Cambiado");
    }
    // Turns the word in the row into a path. Any word other than the first three means the games
    // folder, with the expected name as the last step. The null QString of «vacia» compares equal
    // to an empty one.
    const QString esperada = carpeta == QLatin1String("antes")  ? deAntes
                             : carpeta == QLatin1String("otra") ? otra
                             : carpeta == QLatin1String("vacia")
                                 ? QString()
                                 : QDir(carpetaDeLosJuegos()).filePath(nombre);

    // Lo hace y lo compara; en el caso sin permiso, en un proceso hijo que
    // no es root (a root los permisos no lo frenan).
    const auto hacerYVer = [&] {
        // Created inside the lambda, after nuevo() and the renaming, so only the operation itself
        // is recorded.
        Avisos visto(taller);
        QString dijo;
        bool dio = true;
        if (hacer == QLatin1String("nuevo"))
            taller.nuevo();
        else if (hacer == QLatin1String("abrir"))
            dio = taller.abrir(otra, &dijo);
        else if (hacer == QLatin1String("guardar en"))
            dio = taller.guardarEn(QDir(archivo).filePath(QStringLiteral("adentro")), &dijo);
        else
            dio = taller.guardar(&dijo);
        // Everything is folded into one bool because that is what can come back from the child
        // process as a number. A QCOMPARE would not do: on failure it returns without a value,
        // which this lambda cannot.
        const bool igual = dio == hecho && dijo == porque && taller.obra().nombre == nombre &&
                           taller.carpeta() == esperada && visto.lista == avisos &&
                           taller.hayCambios() == cambios;
        // The bool does not say which part differed, so the values obtained are printed before
        // returning it.
        if (!igual)
            qInfo() << dio << dijo << taller.obra().nombre << taller.carpeta() << visto.lista
                    << taller.hayCambios();
        return igual;
    };
    if (hay == QLatin1String("sin permiso"))
        QCOMPARE(comoOtroUsuario(hacerYVer), 1);
    else
        QVERIFY(hacerYVer());
    // Gives the owner back the access taken away above. Rows that put no file in «otra» skip it.
    if (QFile::exists(archivo))
        QVERIFY(QFile::setPermissions(archivo, QFile::ReadOwner | QFile::WriteOwner));
    // Lo guardado es el juego que quedó.
    if (hacer.startsWith(QLatin1String("guardar")) && hecho) {
        // Read back from disk with a fresh Obra, so that a save that merely reports success, or
        // writes to another folder, is noticed. A failed save has nothing to read.
        Obra leida;
        QCOMPARE(leerObra(QDir(esperada).filePath(QStringLiteral("obra.json")), &leida),
                 Lectura::Bien);
        QCOMPARE(leida.nombre, nombre);
    }
}

void PruebaTaller::ensayo_data()
{
    QTest::addColumn<bool>("hayMotor");
    QTest::addColumn<QString>("despues"); // lo que hace el chico mientras corre
    QTest::addColumn<QStringList>("avisos");
    const QString ensayando = QStringLiteral("mensaje 0 Ensayando…");
    // The warning about the order comes after the change and the selection, while the rehearsal is
    // still on; the last two notices come from parar().
    QTest::newRow("reordenar mientras corre")
        << true << "reordenar"
        << QStringList{ensayando,
                       "ensayando 1",
                       "juego 1",
                       "elegida pieza_5",
                       "mensaje 1 Cambiaste el orden: tocá «Parar» y «Ensayar» de nuevo para "
                       "ver el cambio.",
                       "ensayando 0",
                       "termino"};
    QTest::newRow("reordenar después de parar")
        << true << "parar y reordenar" << QStringList{ensayando, "ensayando 1", "ensayando 0",
                                                      "termino", "juego 1",     "elegida pieza_5"};
    // El motor no está: el ensayo termina solo, y lo dice.
    QTest::newRow("sin motor") << false << ""
                               << QStringList{ensayando, "ensayando 1", "ensayando 0", "termino",
                                              "mensaje 3 " + kNoArranca};
}

void PruebaTaller::ensayo()
{
    QFETCH(bool, hayMotor);
    QFETCH(QString, despues);
    QFETCH(QStringList, avisos);
    QTemporaryDir dir;
    Taller taller{hayMotor ? motorQueDura(dir) : dir.filePath(QStringLiteral("no-está"))};
    QVERIFY(abrirElDePrueba(taller, dir.path()));
    // Listening starts before prepararEnsayo(), so the lists cover the preparation as well as the
    // run.
    Avisos visto(taller);
    QVERIFY(taller.prepararEnsayo());
    taller.ensayar(0, QSize(320, 180), 1);
    // Holds even when the engine's path does not exist: the failure is not known yet when
    // ensayar() returns, and it is noticed later.
    QVERIFY(taller.ensayando());
    if (despues == QLatin1String("parar y reordenar"))
        taller.parar();
    if (!despues.isEmpty())
        QVERIFY(taller.reordenar(QStringLiteral("pieza_5"), QStringLiteral("pieza_3"), false));
    // In «parar y reordenar» this is the second parar(). It must be harmless: the expected list
    // has «ensayando 0» and «termino» just once.
    if (hayMotor)
        taller.parar();
    // Keeps the event loop turning while it waits, which is what lets the failed start of the row
    // without an engine be reported.
    QTRY_VERIFY(!taller.ensayando());
    QCOMPARE(visto.lista, avisos);
}

void PruebaTaller::permisos_data()
{
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("dejar");
    // Grades outside 1 to 6 are brought to the nearest end: 0 stays as 1 and 7 as 6.
    QTest::addColumn<int>("queda");
    // fichas de piezas, ficha del código, editar el código, sólo código, mayúsculas
    QTest::addColumn<QList<bool>>("puede");
    using L = QList<bool>;
    QTest::newRow("0° es 1°") << 0 << false << 1 << L{false, false, false, false, true};
    // Each grade is tried with and without the permission to edit. Only fifth grade's list uses
    // dejar: its third value is false without it and true with it, while sixth can always edit and
    // the lower ones never can.
    for (bool dejar : {false, true}) {
        const char *con = dejar ? ", dejando editar" : "";
        QTest::addRow("1°%s", con) << 1 << dejar << 1 << L{false, false, false, false, true};
        QTest::addRow("2°%s", con) << 2 << dejar << 2 << L{false, false, false, false, true};
        QTest::addRow("3°%s", con) << 3 << dejar << 3 << L{false, false, false, false, true};
        QTest::addRow("4°%s", con) << 4 << dejar << 4 << L{true, false, false, false, false};
        QTest::addRow("5°%s", con) << 5 << dejar << 5 << L{true, true, dejar, true, false};
        QTest::addRow("6°%s", con) << 6 << dejar << 6 << L{true, true, true, true, false};
    }
    QTest::newRow("7° es 6°") << 7 << false << 6 << L{true, true, true, true, false};
}

void PruebaTaller::permisos()
{
    QFETCH(int, grado);
    QFETCH(bool, dejar);
    QFETCH(int, queda);
    QFETCH(QList<bool>, puede);
    using L = QList<bool>;
    const Permisos permisos(grado, dejar);
    Pieza conCodigo;
    conCodigo.codigo = QStringLiteral("saltar()");
    const Pieza enBloques;
    QCOMPARE(permisos.grado(), queda);
    // The extra parentheses keep the commas of the list from being taken as separate arguments of
    // the macro.
    QCOMPARE((L{permisos.fichasDePiezas(), permisos.fichaDeCodigo(), permisos.editarCodigo(),
                permisos.soloCodigo(&conCodigo), permisos.mayusculas()}),
             puede);
    // Whatever the grade, a piece without code of its own, or no piece at all, is never code only.
    QVERIFY(!permisos.soloCodigo(&enBloques) && !permisos.soloCodigo(nullptr));
    QCOMPARE(enMayusculas(QStringLiteral("En «Gato»"), permisos),
             puede.last() ? QStringLiteral("EN «GATO»") : QStringLiteral("En «Gato»"));
    // El motor explica sus errores con la lectura del mismo ciclo.
    Taller taller{QString()};
    taller.setPermisos(permisos);
    // The last value of puede, capitals, is true for grades 1 to 3, so it also tells which level
    // the engine must have received through setPermisos().
    QCOMPARE(taller.motor()->nivel, puede.last() ? PrimerCiclo : SegundoCiclo);
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaTaller)

#include "prueba_taller.moc"
