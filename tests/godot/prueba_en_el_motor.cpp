// Los proyectos generados corren en el motor Godot de verdad (su versión web,
// en un Chromium sin pantalla): el juego nuevo y uno con una pieza de cada
// modelo que lleva todos los bloques que se le ofrecen. Falla con cualquier
// error del motor o si el motor se cae.

#include "app/biblioteca.h"
#include "app/bloques.h"
#include "app/generador.h"
#include "app/obra.h"
#include "godot/motor.h"
#include "godot/traductor.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvo;

namespace {

// Lo que cambiaría el juego en medio de la prueba (volver a empezar, pausar,
// desaparecer) va debajo de un evento que no llega nunca.
bool corta(const QString &id)
{
    static const QStringList ids = {QStringLiteral("de_nuevo"), QStringLiteral("detener"),
                                    QStringLiteral("desaparecer"), QStringLiteral("copia")};
    return ids.contains(id);
}

// Cada bloque que el modelo ofrece, con cada hueco en su valor de siempre.
QList<Pila> todosLosBloques(const QString &modelo)
{
    Pila alEmpezar;
    alEmpezar.bloques << bloqueNuevo(QStringLiteral("al_empezar"));
    Pila aviso;
    aviso.bloques << bloqueNuevo(QStringLiteral("al_recibir"));
    aviso.bloques.last().valores = QStringList{QStringLiteral("nunca")};
    QList<Pila> pilas;
    for (const DefBloque &def : catalogo()) {
        if (!sirveEn(def, modelo))
            continue;
        Bloque b = bloqueNuevo(def.id);
        if (def.forma == DefBloque::Evento) {
            if (def.id == QLatin1String("al_empezar"))
                continue;
            Pila p;
            p.bloques << b << bloqueNuevo(QStringLiteral("mostrar"));
            pilas << p;
            continue;
        }
        if (def.forma == DefBloque::EnC)
            b.cuerpo << bloqueNuevo(QStringLiteral("mostrar"));
        (corta(def.id) ? aviso : alEmpezar).bloques << b;
    }
    return QList<Pila>{alEmpezar, aviso} + pilas;
}

Obra juegoCompleto(const QString &carpetaRecursos)
{
    Obra obra = Obra::nueva();
    obra.nombre = QStringLiteral("Todo \"junto\" \\ con\nsalto");
    obra.piezas.clear();
    obra.agregarEscena();
    obra.escenas[1].imagen = QStringLiteral("cara");

    QImage dibujo(16, 16, QImage::Format_ARGB32);
    dibujo.fill(Qt::magenta);
    if (dibujo.save(carpetaRecursos + QStringLiteral("/cara.png")))
        obra.recursos << Recurso{QStringLiteral("cara"), Imagen, QStringLiteral("cara.png")};

    double x = 60;
    for (const Modelo &m : biblioteca()) {
        Pieza *p = obra.agregar(m.id, QPointF(x, 200));
        p->guion = todosLosBloques(m.id);
        if (m.id == QLatin1String("personaje"))
            p->imagen = QStringLiteral("cara");
        x += 80;
    }
    // Un modelo que sólo puede venir de un archivo.
    Pieza *rara = obra.agregar(QStringLiteral("personaje"), QPointF(500, 100));
    rara->modelo = QStringLiteral("nave");
    rara->nombre = QStringLiteral("Nave \"rara\" \\ 1");
    return obra;
}

struct Corrida {
    bool arranco = false;
    QString salida;
    QStringList errores;
};

Corrida correr(const QString &herramienta, const QString &carpeta)
{
    Corrida c;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {herramienta, carpeta, QStringLiteral("4")});
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        c.salida = QStringLiteral("la herramienta no terminó a tiempo");
        return c;
    }
    c.salida = QString::fromUtf8(p.readAll());
    // 4: sin WebGL el motor igual corrió.
    c.arranco = p.exitStatus() == QProcess::NormalExit && (p.exitCode() == 0 || p.exitCode() == 4);
    static const QRegularExpression error(
        QStringLiteral("SCRIPT ERROR|^\\s*ERROR|Parse Error|^\\[js\\] (CRASH|Uncaught)"));
    const QStringList lineas = c.salida.split(QLatin1Char('\n'));
    for (const QString &linea : lineas) {
        if (!linea.startsWith(QLatin1String("godot-web:")) && error.match(linea).hasMatch())
            c.errores << linea;
    }
    return c;
}

} // namespace

class PruebaEnElMotor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void corre_data();
    void corre();

private:
    QString herramienta;
    Traductor traductor;
};

void PruebaEnElMotor::initTestCase()
{
    herramienta = qEnvironmentVariable("TOLVO_GODOT_WEB");
    if (herramienta.isEmpty())
        QSKIP("TOLVO_GODOT_WEB no está puesta: no hay con qué correr el motor de verdad "
              "(la integración continua la apunta a run-project.sh)");
    QVERIFY(traductor.cargarIncluida());
}

void PruebaEnElMotor::corre_data()
{
    QTest::addColumn<bool>("completo");
    QTest::newRow("juego nuevo") << false;
    QTest::newRow("una pieza de cada modelo con todos sus bloques") << true;
}

void PruebaEnElMotor::corre()
{
    QFETCH(bool, completo);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString recursos = dir.filePath(QStringLiteral("recursos"));
    QVERIFY(QDir().mkpath(recursos));
    const Obra obra = completo ? juegoCompleto(recursos) : Obra::nueva();
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    // Como en un ensayo: preparar escribe el proyecto sin saber la carpeta de recursos.
    Motor motor(QStringLiteral("godot"), &traductor, nullptr);
    QVERIFY(motor.preparar(generarProyecto(obra, recursos), carpeta));
    QVERIFY(obra.recursos.isEmpty() ||
            QFile::exists(carpeta + QStringLiteral("/imagenes/cara.png")));

    const Corrida c = correr(herramienta, carpeta);
    // Para mirar un proyecto a mano: TOLVO_DEJAR_PROYECTO=1 lo deja en disco.
    const bool dejar = qEnvironmentVariableIsSet("TOLVO_DEJAR_PROYECTO");
    if (dejar) {
        dir.setAutoRemove(false);
        qInfo().noquote() << carpeta;
    }
    if (dejar || !c.arranco || !c.errores.isEmpty())
        qWarning().noquote() << c.salida;
    QVERIFY2(c.arranco, "el motor no arrancó");
    QVERIFY2(c.errores.isEmpty(), qPrintable(c.errores.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(PruebaEnElMotor)
#include "prueba_en_el_motor.moc"
