// Los juegos de ejemplo: lo que está en Ejemplos/ es lo que se arma con el
// modelo, se abre sin avisos y corre en el motor Godot de verdad sin errores.

#include "ejemplos/ejemplos.h"

#include "app/archivo.h"
#include "app/avisos.h"
#include "app/bloques.h"
#include "app/generador.h"
#include "app/obra.h"
#include "godot/motor.h"
#include "godot/traductor.h"
#include "tests/comun/archivos_de_prueba.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvo;

namespace {

// TOLVO_RAIZ is joined to the path by the compiler as text, so the build has to define it as a
// quoted string.
QString ejemplosEscritos()
{
    return QStringLiteral(TOLVO_RAIZ "/Ejemplos");
}

// Subfolders are left out, so recursos never shows up in a parent's list. Hidden files do count,
// so a stray one breaks the comparison. Sorting by name lets two folders be compared list against
// list, and a folder that doesn't exist gives an empty list.
QStringList archivos(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Qt Test pairs each test with the slot of the same name ending in _data and runs it once per row,
// so renaming one without the other breaks the pair.
class PruebaEjemplos : public QObject {
    Q_OBJECT

private slots:
    void sonLosArmados_data() { cadaEjemplo(); }
    void sonLosArmados();
    void seAbrenSinAvisos_data() { cadaEjemplo(); }
    void seAbrenSinAvisos();
    void correnEnElMotor_data() { cadaEjemplo(); }
    void correnEnElMotor();

private:
    static void cadaEjemplo();
};

void PruebaEjemplos::cadaEjemplo()
{
    QTest::addColumn<int>("indice");
    for (int i = 0; i < ejemplos::todos().size(); ++i)
        QTest::newRow(qPrintable(ejemplos::todos().at(i).carpeta)) << i;
}

// Si cambia el modelo o un ejemplo, hay que volver a escribirlos con
// tolvo_hacer_ejemplos: esto avisa que quedaron viejos.
void PruebaEjemplos::sonLosArmados()
{
    QFETCH(int, indice);
    const ejemplos::Ejemplo &e = ejemplos::todos().at(indice);
    QTemporaryDir dir;
    const QString armado = dir.filePath(e.carpeta);
    QString error;
    QVERIFY2(e.armar(armado, &error), qPrintable(error));
    const QString escrito = ejemplosEscritos() + QLatin1Char('/') + e.carpeta;
    // Exactly one file may sit beside the recursos folder; a leftover of any other name fails
    // here.
    QCOMPARE(archivos(escrito), QStringList{QStringLiteral("obra.json")});
    QCOMPARE(contenidoDe(escrito + QStringLiteral("/obra.json")),
             contenidoDe(armado + QStringLiteral("/obra.json")));
    const QStringList dibujos = archivos(armado + QStringLiteral("/recursos"));
    // Without this, two empty lists would compare equal and the loop below would check nothing.
    QVERIFY(!dibujos.isEmpty());
    QCOMPARE(archivos(escrito + QStringLiteral("/recursos")), dibujos);
    for (const QString &d : dibujos) {
        const QImage uno(escrito + QStringLiteral("/recursos/") + d);
        const QImage otro(armado + QStringLiteral("/recursos/") + d);
        // Two images that fail to load are both null and compare equal, so the written one has to
        // be proved readable first.
        QVERIFY2(!uno.isNull(), qPrintable(d));
        // Pixels are compared, not file bytes: the same drawing compressed differently or stored
        // at another depth still passes.
        QVERIFY2(uno.convertToFormat(QImage::Format_ARGB32) ==
                     otro.convertToFormat(QImage::Format_ARGB32),
                 qPrintable(d));
    }
}

void PruebaEjemplos::seAbrenSinAvisos()
{
    QFETCH(int, indice);
    const QString carpeta =
        ejemplosEscritos() + QLatin1Char('/') + ejemplos::todos().at(indice).carpeta;
    Obra obra;
    QCOMPARE(leerObra(carpeta + QStringLiteral("/obra.json"), &obra), Lectura::Bien);
    QCOMPARE(cuidados(obra), QStringList());
    // Un juego entero: alguien que juega, una meta, un cartel para el final.
    QStringList modelos;
    for (const Pieza &p : std::as_const(obra.piezas))
        modelos << p.modelo;
    QVERIFY(modelos.contains(QStringLiteral("personaje")));
    QVERIFY(modelos.contains(QStringLiteral("meta")));
    QVERIFY(modelos.contains(QStringLiteral("enemigo")));
    QVERIFY(modelos.contains(QStringLiteral("cartel")));
    // Cada bloque que nombra otra pieza nombra una que está.
    for (const Pieza &p : std::as_const(obra.piezas)) {
        for (const Pila &pila : p.guion) {
            // A failed check in here returns from the lambda and not from the test, which is
            // enough to keep a null def from being read.
            recorrer(pila.bloques, [&](const Bloque &b) {
                const DefBloque *def = defBloque(b.id);
                QVERIFY2(def, qPrintable(b.id));
                for (int i = 0; i < def->huecos.size(); ++i) {
                    // value(i) gives a default value when the block has fewer values than its
                    // definition has slots, instead of reading out of range.
                    if (def->huecos.at(i).tipo == TipoHueco::OtraPieza)
                        QVERIFY2(obra.pieza(b.valores.value(i)), qPrintable(p.nombre));
                }
            });
        }
    }
    // Cada imagen que se usa está en el juego y en su carpeta, en un formato
    // que el motor web lee.
    QStringList usadas{obra.escenas.first().imagen};
    for (const Pieza &p : std::as_const(obra.piezas))
        usadas += p.disfraces();
    // The background counts as one, so at least two costume entries are needed; repeated names
    // count too.
    QVERIFY(usadas.size() > 2);
    for (const QString &nombre : std::as_const(usadas)) {
        const Recurso *r = obra.recurso(nombre, Imagen);
        QVERIFY2(r, qPrintable(nombre));
        QVERIFY(r->archivo.endsWith(QLatin1String(".png")));
        QVERIFY(QFile::exists(carpeta + QStringLiteral("/recursos/") + r->archivo));
    }
}

void PruebaEjemplos::correnEnElMotor()
{
    QFETCH(int, indice);
    const QString herramienta = qEnvironmentVariable("TOLVO_GODOT_WEB");
    if (herramienta.isEmpty())
        QSKIP("TOLVO_GODOT_WEB no está puesta: no hay con qué correr el motor de verdad "
              "(la integración continua la apunta a run-project.sh)");
    const QString carpeta =
        ejemplosEscritos() + QLatin1Char('/') + ejemplos::todos().at(indice).carpeta;
    Obra obra;
    QCOMPARE(leerObra(carpeta + QStringLiteral("/obra.json"), &obra), Lectura::Bien);
    Traductor traductor;
    QVERIFY(traductor.cargarIncluida());
    QTemporaryDir dir;
    const QString proyecto = dir.filePath(QStringLiteral("proyecto"));
    Motor motor(QStringLiteral("godot"), &traductor, nullptr);
    QVERIFY(motor.preparar(generarProyecto(obra, carpeta + QStringLiteral("/recursos")), proyecto));

    QProcess p;
    // Errors written to stderr have to land in the same text that is searched below.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {herramienta, proyecto, QStringLiteral("4")});
    QVERIFY(p.waitForStarted());
    // The limit is three minutes. After the kill, the second wait lets the process really end
    // before its QProcess is destroyed.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        QFAIL("la herramienta del motor no terminó a tiempo");
    }
    const QString salida = QString::fromUtf8(p.readAll());
    // 4: sin WebGL el motor igual corrió.
    const bool arranco =
        p.exitStatus() == QProcess::NormalExit && (p.exitCode() == 0 || p.exitCode() == 4);
    // It is matched line by line, so ^ is the start of a line: "  ERROR: x" counts, "no ERROR
    // here" doesn't.
    static const QRegularExpression error(
        QStringLiteral("SCRIPT ERROR|^\\s*ERROR|Parse Error|WARNING|^\\[js\\] (CRASH|Uncaught)"));
    QStringList errores;
    const QStringList lineas = salida.split(QLatin1Char('\n'));
    for (const QString &linea : lineas) {
        // Lines with this prefix are skipped even if they contain a word such as WARNING.
        if (!linea.startsWith(QLatin1String("godot-web:")) && error.match(linea).hasMatch())
            errores << linea;
    }
    // This goes before the final checks, so the project of a failing run is kept as well.
    if (qEnvironmentVariableIsSet("TOLVO_DEJAR_PROYECTO")) {
        dir.setAutoRemove(false);
        qInfo().noquote() << proyecto;
    }
    // The whole output is printed first because a failed check leaves the test at once.
    if (!arranco || !errores.isEmpty())
        qWarning().noquote() << salida;
    QVERIFY2(arranco, "el motor no arrancó");
    QVERIFY2(errores.isEmpty(), qPrintable(errores.join(QLatin1Char('\n'))));
}

QTEST_MAIN(PruebaEjemplos)
#include "prueba_ejemplos.moc"
