// El ensayo entero con el motor Godot 4.6 de verdad (su versión web en un
// Chromium sin pantalla, con as-engine.sh en el lugar del motor): la ventana
// escribe el proyecto, arranca "el motor", lee lo que escribe el juego y
// explica sus errores de verdad. Un juego nuevo que saluda, un código propio
// que el traductor deja pasar y el motor rechaza, y «Parar» mientras corre,
// que no deja ningún proceso del navegador.

#include "app/bloques.h"
#include "editores/editor_codigo.h"
#include "editores/panel_codigo.h"
#include "godot/motor.h"
#include "partes_de_la_ventana.h"
#include "tests/ventana/ayudas.h"
#include "ventana/estilo.h"
#include "ventana/ventana.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <memory>
#include <unistd.h>

using namespace tolvo;

namespace {

struct Proceso {
    qint64 pid = 0;
    qint64 padre = 0;
    qint64 sesion = 0;
    QString nombre;
    bool muerto = false; // un zombi ya no corre
};

QList<Proceso> procesos()
{
    QList<Proceso> lista;
    const QStringList ids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &id : ids) {
        bool esNumero = false;
        id.toLongLong(&esNumero);
        if (!esNumero)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(id));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QString linea = QString::fromUtf8(stat.readAll());
        // "pid (nombre) estado padre grupo sesión …"; el nombre puede tener blancos.
        const qsizetype abre = linea.indexOf(QLatin1Char('('));
        const qsizetype cierra = linea.lastIndexOf(QLatin1Char(')'));
        if (abre < 0 || cierra < abre)
            continue;
        const QStringList resto = linea.mid(cierra + 2).split(QLatin1Char(' '));
        if (resto.size() < 4)
            continue;
        Proceso p;
        p.pid = id.toLongLong();
        p.nombre = linea.mid(abre + 1, cierra - abre - 1);
        p.muerto = resto.at(0) == QLatin1String("Z") || resto.at(0) == QLatin1String("X");
        p.padre = resto.at(1).toLongLong();
        p.sesion = resto.at(3).toLongLong();
        lista << p;
    }
    return lista;
}

// Los procesos de esta corrida: los que descienden de la prueba y todos los
// de la sesión propia del navegador, que se abre una aparte.
QSet<qint64> procesosDeLaCorrida()
{
    const QList<Proceso> todos = procesos();
    QSet<qint64> nuestros{qint64(getpid())};
    for (bool crecio = true; crecio;) {
        crecio = false;
        for (const Proceso &p : todos)
            if (!p.muerto && nuestros.contains(p.padre) && !nuestros.contains(p.pid)) {
                nuestros.insert(p.pid);
                crecio = true;
            }
    }
    QSet<qint64> sesiones;
    for (const Proceso &p : todos)
        if (nuestros.contains(p.pid) && p.nombre.contains(QLatin1String("chrom")))
            sesiones.insert(p.sesion);
    for (const Proceso &p : todos)
        if (!p.muerto && sesiones.contains(p.sesion))
            nuestros.insert(p.pid);
    nuestros.remove(qint64(getpid()));
    return nuestros;
}

bool hayNavegador(const QSet<qint64> &pids)
{
    for (const Proceso &p : procesos())
        if (pids.contains(p.pid) && p.nombre.contains(QLatin1String("chrom")))
            return true;
    return false;
}

QStringList vivos(const QSet<qint64> &pids)
{
    QStringList lista;
    for (const Proceso &p : procesos())
        if (pids.contains(p.pid) && !p.muerto)
            lista << QStringLiteral("%1 %2").arg(p.pid).arg(p.nombre);
    return lista;
}

// Los que tienen la carpeta en su línea de órdenes: el navegador con su
// perfil, el que sirve el proyecto.
QStringList procesosQueUsan(const QString &carpeta)
{
    QStringList lista;
    for (const Proceso &p : procesos()) {
        QFile linea(QStringLiteral("/proc/%1/cmdline").arg(p.pid));
        if (!p.muerto && linea.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(linea.readAll()).contains(carpeta))
            lista << p.nombre;
    }
    return lista;
}

} // namespace

class PruebaMotorDeVerdad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void juegoNuevoYParar();
    void codigoQueElMotorRechaza();

private:
    static QString texto(const Ventana &v) { return partes::mensaje(v)->text(); }
    // Todo lo que escribe el motor, para decir qué pasó si algo no llega.
    const QString &anotar(Ventana &v)
    {
        salidaDelMotor.clear();
        connect(v.taller().motor(), &Motor::salida, &v,
                [this](const QString &t) { salidaDelMotor += t; });
        return salidaDelMotor;
    }
    static bool enBlanco(const Ventana &v)
    {
        return partes::mensaje(v)->styleSheet().contains(QLatin1String("background:#ffffff"),
                                                         Qt::CaseInsensitive);
    }

    QString motor;
    QString salidaDelMotor;
    std::unique_ptr<TemporalPropio> temporal;
};

void PruebaMotorDeVerdad::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("hace falta un servidor X (xvfb-run)");
    motor = qEnvironmentVariable("TOLVO_GODOT_WEB_MOTOR");
    const QString web = qEnvironmentVariable("TOLVO_GODOT_WEB");
    if (motor.isEmpty() && !web.isEmpty())
        motor = QFileInfo(web).dir().filePath(QStringLiteral("as-engine.sh"));
    if (motor.isEmpty() || !QFileInfo(motor).isExecutable())
        QSKIP("no hay as-engine.sh con qué ensayar en el motor de verdad (TOLVO_GODOT_WEB, o "
              "TOLVO_GODOT_WEB_MOTOR, apunta a godot-web)");
}

void PruebaMotorDeVerdad::init()
{
    // El proyecto y el perfil del navegador, en una carpeta de esta prueba.
    temporal = std::make_unique<TemporalPropio>();
    QVERIFY(temporal->valido());
}

void PruebaMotorDeVerdad::cleanup()
{
    // Aunque la prueba haya fallado, el navegador se va antes de que se borre
    // la carpeta donde tiene su perfil.
    const QString carpeta = temporal->ruta();
    if (!QTest::qWaitFor([&] { return procesosQueUsan(carpeta).isEmpty(); }, 15000))
        qWarning() << "siguen andando:" << procesosQueUsan(carpeta);
    temporal.reset();
}

void PruebaMotorDeVerdad::juegoNuevoYParar()
{
    Ventana v(motor);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    // El juego nuevo, con un saludo del personaje al empezar.
    Bloque decir = bloqueNuevo(QStringLiteral("decir"));
    decir.valores = {QStringLiteral("¡Hola desde el ensayo!")};
    v.taller().obra().piezas[0].guion
        << Pila{40, 300, {bloqueNuevo(QStringLiteral("al_empezar")), decir}};
    const QString saludo =
        QStringLiteral("%1: ¡Hola desde el ensayo!").arg(v.taller().obra().piezas[0].nombre);

    QSignalSpy errores(v.taller().motor(), &Motor::error);
    const QString &salida = anotar(v);
    partes::accionEnsayar(v)->trigger();
    QVERIFY(v.taller().ensayando());
    QTRY_VERIFY2_WITH_TIMEOUT(texto(v) == saludo, qPrintable(salida), 180000);
    QVERIFY(enBlanco(v));
    QCOMPARE(errores.size(), 0);
    QVERIFY(v.taller().ensayando());

    // «Parar» mientras corre: el ensayo termina y no queda nada del navegador.
    // Lo que tarda se anota; en una máquina cargada puede pasar los 2 s del motor.
    const QSet<qint64> corrida = procesosDeLaCorrida();
    QVERIFY2(hayNavegador(corrida), qPrintable(vivos(corrida).join(QLatin1Char('\n'))));
    QElapsedTimer reloj;
    reloj.start();
    partes::accionParar(v)->trigger();
    QVERIFY(!v.taller().ensayando());
    QVERIFY(partes::accionEnsayar(v)->isEnabled());
    QCOMPARE(texto(v), saludo);
    QTRY_VERIFY2_WITH_TIMEOUT(vivos(corrida).isEmpty(),
                              qPrintable(vivos(corrida).join(QLatin1Char('\n'))), 30000);
    qInfo("el navegador se fue %lld ms después de «Parar»", qint64(reloj.elapsed()));
    QCOMPARE(errores.size(), 0);
}

void PruebaMotorDeVerdad::codigoQueElMotorRechaza()
{
    Ventana v(motor);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    v.setGrado(6);
    // El traductor deja pasar una función que no existe; el motor no la encuentra.
    Pieza &personaje = v.taller().obra().piezas[0];
    personaje.codigo = QStringLiteral("basado_en Personaje2D\n\nfuncion _al_iniciar():\n"
                                      "\tescribir_mensajes(\"hola\")\n\tvolar()\n");
    const QString delante = QStringLiteral("En «%1», línea 5: ").arg(personaje.nombre);
    // A la vista en la pestaña del código, que marca la línea.
    v.elegir(personaje.id);

    // Cada error, con la tira y la marca tal como los deja la ventana: una
    // línea que el motor escribe después puede reemplazar el mensaje.
    struct Visto {
        ErrorExplicado error;
        QString texto;
        QString hoja;
        QList<QTextEdit::ExtraSelection> marcas;
    };
    QList<Visto> vistos;
    EditorCodigo *editor = partes::codigo(v)->findChild<EditorCodigo *>();
    QVERIFY(editor);
    connect(v.taller().motor(), &Motor::error, &v, [&](const ErrorExplicado &error) {
        vistos << Visto{error, texto(v), partes::mensaje(v)->styleSheet(),
                        editor->extraSelections()};
    });
    const auto delQueSeBusca = [&]() -> const Visto * {
        for (const Visto &visto : std::as_const(vistos))
            if (visto.error.archivo == QLatin1String("pieza_1.gd") && visto.error.linea == 5)
                return &visto;
        return nullptr;
    };
    const QString &salida = anotar(v);
    v.ensayar();
    QTRY_VERIFY2_WITH_TIMEOUT(delQueSeBusca(), qPrintable(salida), 180000);
    const Visto &visto = *delQueSeBusca();
    QVERIFY2(visto.texto.startsWith(delante), qPrintable(visto.texto));
    QVERIFY(visto.texto.contains(QStringLiteral("volar")));
    QVERIFY(visto.texto.size() > delante.size() + 10);
    QVERIFY(visto.hoja.contains(estilo::kAlgoNoFunciona.name()));
    QCOMPARE(visto.marcas.size(), 1);
    QCOMPARE(visto.marcas.first().cursor.blockNumber() + 1, 5);
    QCOMPARE(visto.marcas.first().cursor.block().text(), QStringLiteral("\tvolar()"));
    // Que el navegador se vaya antes de borrar la carpeta donde escribe.
    const QSet<qint64> corrida = procesosDeLaCorrida();
    v.parar();
    QVERIFY(!v.taller().ensayando());
    QTRY_VERIFY_WITH_TIMEOUT(vivos(corrida).isEmpty(), 10000);
}

int main(int argc, char **argv)
{
    // Los ajustes, en una carpeta de la prueba; la casa sigue siendo la de
    // siempre, donde godot-web guarda el motor que bajó.
    QTemporaryDir ajustes;
    if (!ajustes.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ajustes.path()));
    QApplication aplicacion(argc, argv);
    PruebaMotorDeVerdad prueba;
    return QTest::qExec(&prueba, argc, argv);
}
#include "prueba_motor_de_verdad.moc"
