// El trabajo que prepara una placa, con un avrdude de mentira que anota sus
// argumentos y un puerto de mentira que contesta lo que le toca: la línea de
// órdenes por modelo y velocidad, el segundo intento, los mensajes de cada
// final, la copia temporal del programa, y la charla de la configuración.

#include "../ventana/casa.h"
#include "avrdude_de_mentira.h"
#include "puerto_de_mentira.h"
#include "tests/comun/salida_de_errores.h"

#include "conexion/cargador.h"

#include <QRegularExpression>
#include <QResource>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace tolvo;

namespace {

constexpr int kPlazo = 30000;
// The expected messages spell out COM7 literally, so changing this constant means changing those
// texts too.
const QString kPuerto = QStringLiteral("COM7");
// configurando and unTrabajoALaVez compare the port's bytes with this same text written out after
// "configurar:", so the two must change together.
const QString kConfiguracion = QStringLiteral("dht11@4,distancia@7/8");

// Expected closing sentence for a board whose only reported sensor is luz. The name goes in with a
// single arg call, so a name that itself contains "%2" comes out untouched.
QString listaPara(const QString &placa)
{
    return QStringLiteral("¡Lista! «%1» ya está preparada (mide: luz). Desde ahora se usa sola, "
                          "sin instalar nada.")
        .arg(placa);
}

// Reads the program from the resources built into the executable. uncompressedData gives the plain
// bytes whether or not the resource was stored compressed, so they can be compared directly with
// what the fake avrdude read.
QByteArray programaDe(const QString &micro)
{
    QResource recurso(QStringLiteral(":/placas/%1.hex").arg(micro));
    return recurso.uncompressedData();
}

// Takes one argument from each recorded signal, in order of emission. The index must exist in the
// signal, because at() does not tolerate one out of range.
QStringList textos(const QSignalSpy &spy, int argumento = 0)
{
    QStringList todos;
    for (const QList<QVariant> &senal : spy)
        todos << senal.at(argumento).toString();
    return todos;
}

// Las copias del programa de la placa que hay en la carpeta temporal, que
// cada prueba tiene para ella sola.
QStringList copiasEnTemporal()
{
    const QDir temporal(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    QStringList copias;
    // The pattern asks for two underscores, so tolvo_atmega328p_ab12CD.hex counts but a fixed name
    // such as tolvo_atmega328p.hex does not. loQueDejaronOtros relies on this when it plants
    // entries with fixed names.
    const QStringList nombres = temporal.entryList({QStringLiteral("tolvo_*_*.hex")}, QDir::Files);
    for (const QString &nombre : nombres)
        copias << temporal.filePath(nombre);
    return copias;
}

// Una placa que contesta bien a la configuración.
std::shared_ptr<GuionDePuerto> placaQueContesta()
{
    auto guion = std::make_shared<GuionDePuerto>();
    // All three lines arrive in one piece. The name after "soy:" ends up in the final message,
    // while "led" does not appear among the things the board measures.
    guion->despues = {"configurado:1\nsoy:Tolvo Uno/Nano\ntiene:luz,led\n"};
    return guion;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and repeats a slot once per row
// when it has a matching _data slot. Helpers such as correr must stay outside the slots section,
// or they would be taken for tests.
class PruebaCargador : public QObject {
    Q_OBJECT

    // Corre un trabajo hasta su final y devuelve los pasos y el final.
    struct Corrida {
        QStringList pasos;
        // Stays false, with an empty texto, unless exactly one termino arrives.
        bool bien = false;
        QString texto;
        // Path of the temporary program copy, noted while it still existed. Empty when no step was
        // announced or when the folder did not hold exactly one copy at that moment.
        QString archivo;
    };
    // The spies are connected before preparar is called, so signals emitted inside that call are
    // recorded as well. The same Cargador can be passed in again for a second job.
    Corrida correr(Cargador &cargador, const QString &modelo, bool cargar)
    {
        QSignalSpy pasos(&cargador, &Cargador::paso);
        QSignalSpy termino(&cargador, &Cargador::termino);
        // La copia del programa ya está cuando avisa el primer paso, antes de
        // que arranque avrdude: es la única de la carpeta temporal.
        Corrida c;
        // The lambda writes into the local c, but the connection's context is the test object,
        // which outlives this function. That is why it is disconnected below: a later job on the
        // same Cargador would otherwise write into a variable that is gone.
        const QMetaObject::Connection primerPaso = connect(&cargador, &Cargador::paso, this, [&c] {
            const QStringList copias = copiasEnTemporal();
            if (c.archivo.isEmpty() && copias.size() == 1)
                c.archivo = copias.first();
        });
        // The result of modeloDePlaca is dereferenced directly, so modelo has to be an id it
        // knows, such as "uno_nano" or "mega".
        cargador.preparar(kPuerto, *modeloDePlaca(modelo), kConfiguracion, cargar);
        // wait only notices signals that arrive after it is called. If the job already ended
        // inside preparar, waiting would use up the full 30 seconds for nothing.
        if (termino.isEmpty())
            termino.wait(kPlazo);
        disconnect(primerPaso);
        c.pasos = textos(pasos);
        // A timeout (none) or a repeated ending (two) leaves the defaults in place, so the
        // comparison of the text fails in the calling test.
        if (termino.size() == 1) {
            c.bien = termino.first().at(0).toBool();
            c.texto = termino.first().at(1).toString();
        }
        return c;
    }

private slots:
    void cargaPorModeloYVelocidad_data();
    void cargaPorModeloYVelocidad();
    void fallasDeCarga_data();
    void fallasDeCarga();
    void sinAvrdude();
    void elAvrdudeDeDebian();
    void avrdudeQueNoArranca();
    void destruidoEnElMedio();
    void loQueDejaronOtros();
    void configurando_data();
    void configurando();
    void fallasDelPuerto();
    void unTrabajoALaVez();
};

// Each guion entry scripts one avrdude run: the exit code, a space, and what it prints. In the
// second row the run at 115200 exits with 1 and the one at 57600 with 0, so two calls are
// expected, plus the step that announces another way of trying.
void PruebaCargador::cargaPorModeloYVelocidad_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QStringList>("guion");
    QTest::addColumn<QStringList>("velocidades");
    QTest::addColumn<bool>("otraForma");
    QTest::newRow("Uno a la primera")
        << "uno_nano" << QStringList{"0 listo"} << QStringList{"115200"} << false;
    QTest::newRow("Nano viejo, a la segunda")
        << "uno_nano" << QStringList{"1 not in sync", "0 listo"} << QStringList{"115200", "57600"}
        << true;
    QTest::newRow("Mega") << "mega" << QStringList{"0 listo"} << QStringList{"115200"} << false;
}

void PruebaCargador::cargaPorModeloYVelocidad()
{
    QFETCH(QString, modelo);
    QFETCH(QStringList, guion);
    QFETCH(QStringList, velocidades);
    QFETCH(bool, otraForma);
    CarpetaDeAvrdude avrdude(guion);
    Cargador cargador(avrdude.camino(), fabricaDe(placaQueContesta()));
    cargador.esperaArranque = 10;
    const Corrida c = correr(cargador, modelo, true);
    QVERIFY2(c.bien, qPrintable(c.texto));
    // The name comes from the fake port's answer and not from the chosen model, so the Mega row
    // also expects "Tolvo Uno/Nano".
    QCOMPARE(c.texto, listaPara(QStringLiteral("Tolvo Uno/Nano")));

    const ModeloDePlaca *m = modeloDePlaca(modelo);
    // Una copia con nombre propio en la carpeta temporal.
    const QString archivo = c.archivo;
    QCOMPARE(QFileInfo(archivo).absolutePath(),
             QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).absolutePath());
    // The name must carry the chip and six variable characters, which is what keeps two
    // simultaneous jobs from sharing a file.
    QVERIFY2(QRegularExpression(QStringLiteral("^tolvo_%1_\\w{6}\\.hex$").arg(m->micro))
                 .match(QFileInfo(archivo).fileName())
                 .hasMatch(),
             qPrintable(archivo));
    const QList<QStringList> llamadas = avrdude.llamadas();
    // QCOMPARE leaves the test when it fails, so the loop below never indexes past the recorded
    // calls.
    QCOMPARE(llamadas.size(), velocidades.size());
    for (int i = 0; i < velocidades.size(); ++i) {
        // The whole list is compared, order included. Only the speed after -b changes between
        // attempts; the same temporary copy serves them all.
        QCOMPARE(llamadas.at(i),
                 QStringList({"-C", avrdude.ruta("avrdude.conf"), "-p", m->micro, "-c",
                              m->programador, "-P", kPuerto, "-b", velocidades.at(i), "-D", "-U",
                              "flash:w:" + QDir::toNativeSeparators(archivo) + ":i"}));
        // avrdude encontró el programa entero de ese chip.
        QCOMPARE(avrdude.cargado(i), programaDe(m->micro));
    }
    QStringList pasos = {"Cargando el programa en la placa (COM7)… no la desenchufes."};
    if (otraForma)
        pasos << "Probando de otra forma (algunos Nano son distintos)…";
    pasos << "Programa cargado. Ahora, los sensores…"
          << "Guardando en la placa qué sensores tiene…";
    QCOMPARE(c.pasos, pasos);
    // The copy has to be gone by the time termino has been received, not at some later point.
    QVERIFY(!QFile::exists(archivo));
}

// The last attempt decides the message. "ACCESS DENIED" in the second run gives the busy-port
// text, but "Device or resource busy" followed by "not in sync" gives the general one. The
// capitals in "ACCESS DENIED" and "In Use" check that letter case does not matter.
void PruebaCargador::fallasDeCarga_data()
{
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QStringList>("guion");
    QTest::addColumn<QString>("texto");
    const QString ocupado = QStringLiteral("El puerto COM7 lo está usando otro programa (¿el "
                                           "Arduino IDE?). Cerralo y probá de nuevo.");
    const QString otra = QStringLiteral("No se pudo cargar el programa en COM7. Revisá que sea la "
                                        "placa correcta y que esté bien enchufada.");
    QTest::newRow("ocupado, en mayúsculas")
        << "uno_nano" << QStringList{"1 timeout", "1 ser_open(): can't open device: ACCESS DENIED"}
        << ocupado;
    QTest::newRow("ocupado solo en el primer intento")
        << "uno_nano" << QStringList{"1 Device or resource busy", "1 not in sync"} << otra;
    QTest::newRow("Mega en uso") << "mega" << QStringList{"1 port In Use"} << ocupado;
    QTest::newRow("Mega que no contesta") << "mega" << QStringList{"1 not in sync"} << otra;
}

// Every script entry must start with "1 ", and there must be one for each speed of the model,
// because the expected warnings are built from both lists by index.
void PruebaCargador::fallasDeCarga()
{
    QFETCH(QString, modelo);
    QFETCH(QStringList, guion);
    QFETCH(QString, texto);
    CarpetaDeAvrdude avrdude(guion);
    auto puerto = placaQueContesta();
    Cargador cargador(avrdude.camino(), fabricaDe(puerto));
    Corrida c;
    const QByteArray avisos = salidaDeErrores([&] { c = correr(cargador, modelo, true); });
    QVERIFY(!c.bien);
    QCOMPARE(c.texto, texto);
    // A failing job tries each speed of the model once and then gives up.
    QCOMPARE(avrdude.llamadas().size(), modeloDePlaca(modelo)->baudios.size());
    // Quien desarrolla lee lo que dijo avrdude en cada intento.
    QStringList dichos;
    // mid(2) drops the exit code and the space: "1 not in sync" becomes "not in sync", and the
    // line expected for the first Uno/Nano attempt ends in "terminó con 1: not in sync".
    for (qsizetype i = 0; i < guion.size(); ++i)
        dichos << QStringLiteral("Tolvo: avrdude a %1 baudios terminó con 1: %2")
                      .arg(modeloDePlaca(modelo)->baudios.at(i))
                      .arg(guion.at(i).mid(2));
    // Compares everything written to the error output, so one extra warning line also fails the
    // test.
    QCOMPARE(QString::fromUtf8(avisos).split(QLatin1Char('\n'), Qt::SkipEmptyParts), dichos);
    QVERIFY(puerto->abierto.isEmpty()); // no se llegó a configurar
    // Checking that the path is not empty matters: an empty path does not exist either, and the
    // second half would pass without any copy having been made.
    QVERIFY(!c.archivo.isEmpty() && !QFile::exists(c.archivo));
}

// With an empty folder a job that must load the program ends before announcing a step or opening
// the port, and the same object can still configure a board when loading is not requested.
void PruebaCargador::sinAvrdude()
{
    QTemporaryDir vacia;
    auto puerto = placaQueContesta();
    Cargador cargador(vacia.path(), fabricaDe(puerto));
    cargador.esperaArranque = 10;
    QVERIFY(!cargador.hayAvrdude());
    Corrida c;
    const QByteArray avisos =
        salidaDeErrores([&] { c = correr(cargador, QStringLiteral("uno_nano"), true); });
    QVERIFY(avisos.contains("no está avrdude en " + QFile::encodeName(vacia.path())));
    QVERIFY(!c.bien);
    QCOMPARE(c.texto,
             QStringLiteral("Falta el cargador de placas (placas/avrdude) al lado de Tolvo."));
    QVERIFY(c.pasos.isEmpty());
    QVERIFY(puerto->abierto.isEmpty());
    // Sin cargar el programa no hace falta: va derecho al puerto.
    c = correr(cargador, QStringLiteral("uno_nano"), false);
    QVERIFY(c.bien);
    QCOMPARE(c.pasos, QStringList{"Guardando en la placa qué sensores tiene…"});
    QCOMPARE(puerto->abierto, kPuerto);
    QCOMPARE(puerto->baudios, 115200);
}

// Sin avrdude al lado del programa, en Linux sirve el del paquete de Debian.
void PruebaCargador::elAvrdudeDeDebian()
{
    QCOMPARE(Cargador::carpetaAvrdude(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/placas/avrdude"));
    // The system paths expected below apply only while this folder is absent next to the test
    // executable.
    QVERIFY(!QFile::exists(Cargador::carpetaAvrdude()));
    const Cargador cargador;
    QCOMPARE(cargador.programaAvrdude(), QStringLiteral("/usr/bin/avrdude"));
    QCOMPARE(cargador.configuracionAvrdude(), QStringLiteral("/etc/avrdude.conf"));
    // Compared with what is really on the machine, so the test passes with or without the Debian
    // package installed.
    QCOMPARE(cargador.hayAvrdude(), QFile::exists(QStringLiteral("/usr/bin/avrdude")));
}

// Un avrdude que no se puede ejecutar no deja el trabajo ocupado para siempre.
void PruebaCargador::avrdudeQueNoArranca()
{
    QTemporaryDir carpeta;
    QFile avrdude(carpeta.filePath(QStringLiteral("avrdude")));
    QVERIFY(avrdude.open(QIODevice::WriteOnly));
    avrdude.write("#!/bin/sh\nexit 0\n");
    avrdude.close();
    // Leaves out the execute permission, so the file is there but the system refuses to start it.
    QVERIFY(avrdude.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    auto puerto = placaQueContesta();
    Cargador cargador(carpeta.path(), fabricaDe(puerto));
    // Being present is enough for hayAvrdude, so this failure only shows up when the job tries to
    // start the program.
    QVERIFY(cargador.hayAvrdude());
    Corrida c;
    // The system's own reason varies, so only the beginning, the single line and a minimum length
    // are checked.
    const QByteArray avisos =
        salidaDeErrores([&] { c = correr(cargador, QStringLiteral("uno_nano"), true); });
    // Con lo que dijo el sistema.
    QVERIFY2(
        avisos.startsWith("Tolvo: no arrancó " + QFile::encodeName(avrdude.fileName()) + ": ") &&
            avisos.count('\n') == 1 && avisos.size() > 30,
        avisos.constData());
    QVERIFY(!c.bien);
    QCOMPARE(c.texto, QStringLiteral("No arrancó el cargador de placas (placas/avrdude): revisá "
                                     "que esté completo al lado de Tolvo."));
    QVERIFY(!cargador.trabajando());
    QVERIFY(!c.archivo.isEmpty() && !QFile::exists(c.archivo));
    QVERIFY(puerto->abierto.isEmpty());
    // Se puede probar de nuevo enseguida.
    QCOMPARE(correr(cargador, QStringLiteral("uno_nano"), true).pasos, c.pasos);
}

// Destruir el trabajo a mitad de la carga no corta avrdude, y la copia
// temporal se va igual.
void PruebaCargador::destruidoEnElMedio()
{
    // "espera 0" holds the fake avrdude until seguir is called, which gives the test a point in
    // mid-load at which to look at the copy.
    CarpetaDeAvrdude avrdude({QStringLiteral("espera 0")});
    // Held by a plain pointer because the test has to choose the exact moment of destruction.
    auto *cargador = new Cargador(avrdude.camino(), fabricaDe(placaQueContesta()));
    cargador->preparar(kPuerto, *modeloDePlaca(QStringLiteral("uno_nano")), kConfiguracion, true);
    // No events have been processed since preparar, so finding the copy here shows that it is made
    // inside that call.
    const QStringList copias = copiasEnTemporal();
    QCOMPARE(copias.size(), 1);
    const QString archivo = copias.first();
    // Waits for the fake to record its call, so that the process is really running before the
    // object is destroyed.
    QTRY_COMPARE_WITH_TIMEOUT(avrdude.llamadas().size(), 1, kPlazo);
    QVERIFY(QFile::exists(archivo));
    // Solo de quien la hizo.
    QCOMPARE(QFileInfo(archivo).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                  QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    // Let go before the delete: a destructor that waits for avrdude to finish would get stuck if
    // the fake were still held.
    avrdude.seguir();
    delete cargador;
    // Checks that the first run reached its own end instead of being killed along with the object.
    QVERIFY(avrdude.terminoSola(0));
    QVERIFY(!QFile::exists(archivo));
}

// Lo que otro usuario (u otro trabajo cortado a la mitad) dejó en la carpeta
// temporal con el nombre de siempre no estorba ni se toca, y dos trabajos a
// la vez tienen cada uno su copia.
void PruebaCargador::loQueDejaronOtros()
{
    // Plants a directory under the fixed name for one chip and a link under the fixed name for the
    // other, so a job that used those names would collide with one of them whichever model it
    // loads.
    const QDir temporal(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    // Una carpeta, que no se puede borrar ni pisar como un archivo.
    QVERIFY(temporal.mkpath(QStringLiteral("tolvo_atmega328p.hex/de otro")));
    // Un enlace a un archivo de alguien.
    QTemporaryDir afuera;
    const QString ajeno = afuera.filePath(QStringLiteral("ajeno.txt"));
    {
        // The inner block closes the file, so its content is on disk before the link and the jobs
        // come into play.
        QFile f(ajeno);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("de otro\n");
    }
    const QString enlace = temporal.filePath(QStringLiteral("tolvo_atmega2560.hex"));
    QVERIFY(QFile::link(ajeno, enlace));

    // Cada trabajo con su avrdude: dos de mentira a la vez no comparten carpeta.
    CarpetaDeAvrdude avrdudeUno({QStringLiteral("espera 0")});
    CarpetaDeAvrdude avrdudeOtro({QStringLiteral("espera 0")});
    Cargador uno(avrdudeUno.camino(), fabricaDe(placaQueContesta()));
    Cargador otro(avrdudeOtro.camino(), fabricaDe(placaQueContesta()));
    QSignalSpy terminoUno(&uno, &Cargador::termino), terminoOtro(&otro, &Cargador::termino);
    uno.preparar(kPuerto, *modeloDePlaca(QStringLiteral("uno_nano")), kConfiguracion, true);
    otro.preparar(QStringLiteral("COM8"), *modeloDePlaca(QStringLiteral("uno_nano")),
                  kConfiguracion, true);
    // value() returns empty defaults when nothing was recorded, where at() would fail; the message
    // can therefore be built even if the spy is empty.
    QVERIFY2(terminoUno.isEmpty(), qPrintable(terminoUno.value(0).value(1).toString()));
    QVERIFY(terminoOtro.isEmpty());
    const QStringList copias = copiasEnTemporal();
    // Two jobs for the same chip must make two files. The planted directory and link are not
    // counted, since their names lack the second underscore.
    QCOMPARE(copias.size(), 2);
    // Both fakes must have read the complete program before either is released, which proves that
    // the copies coexisted and that neither job spoiled the other's.
    QTRY_COMPARE_WITH_TIMEOUT(avrdudeUno.cargado(0), programaDe(QStringLiteral("atmega328p")),
                              kPlazo);
    QTRY_COMPARE_WITH_TIMEOUT(avrdudeOtro.cargado(0), programaDe(QStringLiteral("atmega328p")),
                              kPlazo);
    avrdudeUno.seguir();
    avrdudeOtro.seguir();
    QTRY_COMPARE_WITH_TIMEOUT(terminoUno.size(), 1, kPlazo);
    QTRY_COMPARE_WITH_TIMEOUT(terminoOtro.size(), 1, kPlazo);
    QVERIFY(!QFile::exists(copias.at(0)) && !QFile::exists(copias.at(1)));

    // Runs the model whose fixed name is taken by the link. How the load ends is not compared;
    // what matters is that the link and the file it points to come out unchanged, since writing
    // through the link would have altered "de otro\n".
    const Corrida mega = correr(uno, QStringLiteral("mega"), true);
    QVERIFY(!mega.texto.contains(QStringLiteral("No se encontró")));
    QVERIFY(QFileInfo(enlace).isSymLink());
    QFile f(ajeno);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("de otro\n"));
    QVERIFY(QFileInfo(temporal.filePath(QStringLiteral("tolvo_atmega328p.hex"))).isDir());
    // Removing the link does not touch its target. The directory needs removeRecursively because
    // it has another one inside.
    QFile::remove(enlace);
    QDir(temporal.filePath(QStringLiteral("tolvo_atmega328p.hex"))).removeRecursively();
}

// antes holds what the board says before it receives the configuration and despues what it says
// afterwards, one entry per piece delivered. Only what follows "configurado:1" counts, and
// "tiene:" is what completes the job. Without "soy:" the name falls back to "La placa", and "led"
// alone or an empty list drops the part about what it measures.
void PruebaCargador::configurando_data()
{
    QTest::addColumn<QByteArrayList>("antes");
    QTest::addColumn<QByteArrayList>("despues");
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<bool>("bien");
    QTest::addColumn<QString>("texto");
    const QString sinNada = QStringLiteral(
        "¡Lista! «La placa» ya está preparada. Desde ahora se usa sola, sin instalar nada.");
    QTest::newRow("todo en una lectura")
        << QByteArrayList{} << QByteArrayList{"configurado:1\nsoy:Tolvo Uno/Nano\ntiene:luz,led\n"}
        << 20000 << true << listaPara(QStringLiteral("Tolvo Uno/Nano"));
    QTest::newRow("sin soy, con palabras")
        << QByteArrayList{}
        << QByteArrayList{"configurado:1\n", "tiene:luz,led,boton,temperatura_agua\n"} << 20000
        << true
        << QStringLiteral("¡Lista! «La placa» ya está preparada (mide: luz, botón, temperatura "
                          "del agua). Desde ahora se usa sola, sin instalar nada.");
    QTest::newRow("solo el led") << QByteArrayList{} << QByteArrayList{"configurado:1\ntiene:led\n"}
                                 << 20000 << true << sinNada;
    QTest::newRow("nada") << QByteArrayList{} << QByteArrayList{"configurado:1\ntiene:\n"} << 20000
                          << true << sinNada;
    // The old name and "boton" come before the confirmation and must be forgotten, so the result
    // names "La placa" and only luz.
    QTest::newRow("soy y tiene antes de configurado")
        << QByteArrayList{"soy:La vieja\ntiene:boton\n"}
        << QByteArrayList{"configurado:1\n", "tiene:luz\n"} << 20000 << true
        << listaPara(QStringLiteral("La placa"));
    // Guards against building the message with chained arg calls, where a later value would
    // replace the "%2" that belongs to the board's name.
    QTest::newRow("un %2 en el nombre")
        << QByteArrayList{} << QByteArrayList{"configurado:1\nsoy:Placa %2\ntiene:luz\n"} << 20000
        << true << listaPara(QStringLiteral("Placa %2"));
    // The answer limit is 200 here because the test has to sit through it; rows that do get an
    // answer use 20000, so a slow machine does not cut them short.
    QTest::newRow("no contesta")
        << QByteArrayList{"soy:Tolvo Uno/Nano\ntiene:led\n"} << QByteArrayList{} << 200 << false
        << QStringLiteral("La placa no contestó. ¿Tiene cargado el programa de Tolvo? Probá con "
                          "«Cargar el programa» marcado.");
    // "soy:" arrived after the confirmation but "tiene:" did not, so the job ends as a board that
    // did not come back, with a different message from one that never confirmed.
    QTest::newRow("se configuró y no volvió")
        << QByteArrayList{} << QByteArrayList{"configurado:1\nsoy:Tolvo Uno/Nano\n"} << 200 << false
        << QStringLiteral("La placa se configuró pero no volvió a arrancar. Desenchufala y volvela "
                          "a enchufar.");
}

void PruebaCargador::configurando()
{
    QFETCH(QByteArrayList, antes);
    QFETCH(QByteArrayList, despues);
    QFETCH(int, respuesta);
    QFETCH(bool, bien);
    QFETCH(QString, texto);
    auto puerto = std::make_shared<GuionDePuerto>();
    puerto->antes = antes;
    puerto->despues = despues;
    QTemporaryDir sinAvrdude;
    Cargador cargador(sinAvrdude.path(), fabricaDe(puerto));
    cargador.esperaArranque = 50;
    cargador.esperaRespuesta = respuesta;
    const Corrida c = correr(cargador, QStringLiteral("uno_nano"), false);
    QCOMPARE(c.bien, bien);
    QCOMPARE(c.texto, texto);
    // Una sola línea, sin saludo ni latido; el puerto se suelta al final.
    QCOMPARE(puerto->escrito, QByteArray("configurar:dht11@4,distancia@7/8\n"));
    QCOMPARE(puerto->abierto, kPuerto);
    QCOMPARE(puerto->baudios, 115200);
    QVERIFY(puerto->cerrado > 0);
    QVERIFY(!cargador.trabajando());
}

// Uses one Cargador for two failures in a row, a port that will not open and then a board
// unplugged midway, so it also checks that the first leaves it ready for another job.
void PruebaCargador::fallasDelPuerto()
{
    QTemporaryDir sinAvrdude;
    auto puerto = std::make_shared<GuionDePuerto>();
    puerto->abre = false;
    Cargador cargador(sinAvrdude.path(), fabricaDe(puerto));
    cargador.esperaArranque = 10;
    Corrida c;
    const QByteArray avisos =
        salidaDeErrores([&] { c = correr(cargador, QStringLiteral("mega"), false); });
    QVERIFY(!c.bien);
    QCOMPARE(c.texto, QStringLiteral("No se pudo abrir COM7: ¿lo está usando otro programa?"));
    // El docente lee la frase de siempre; quien desarrolla, lo que dijo el sistema.
    QCOMPARE(
        avisos,
        QByteArray("Tolvo: no se pudo abrir COM7 para configurar la placa: Permission denied\n"));
    // The step about saving the sensors is not announced when the port could not be opened.
    QCOMPARE(c.pasos, QStringList());

    puerto->abre = true;
    puerto->seDesenchufa = true;
    // Back to zero so that the count checked at the end belongs to the second job alone.
    puerto->cerrado = 0;
    c = correr(cargador, QStringLiteral("mega"), false);
    QVERIFY(!c.bien);
    QCOMPARE(c.texto, QStringLiteral("Se desenchufó la placa."));
    QCOMPARE(puerto->cerrado, 1);
}

// A preparar call made while a job is running is ignored: it is neither queued nor reported as a
// failure, and the first job carries on unchanged.
void PruebaCargador::unTrabajoALaVez()
{
    QTemporaryDir sinAvrdude;
    auto puerto = placaQueContesta();
    Cargador cargador(sinAvrdude.path(), fabricaDe(puerto));
    cargador.esperaArranque = 200;
    QSignalSpy pasos(&cargador, &Cargador::paso);
    QSignalSpy termino(&cargador, &Cargador::termino);
    const ModeloDePlaca &uno = *modeloDePlaca(QStringLiteral("uno_nano"));
    cargador.preparar(kPuerto, uno, kConfiguracion, false);
    // Port, sensors and loading all differ from the first call, so any trace of this one would
    // show up in the steps or in the bytes written.
    cargador.preparar(QStringLiteral("COM9"), uno, QStringLiteral("boton@2"), true);
    QVERIFY(termino.wait(kPlazo));
    QCOMPARE(pasos.size(), 1);
    QCOMPARE(puerto->escrito, QByteArray("configurar:dht11@4,distancia@7/8\n"));
    // Gives a second ending time to arrive; checking the count straight away could miss it.
    QTest::qWait(100);
    QCOMPARE(termino.size(), 1);
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaCargador)
#include "prueba_cargador.moc"
