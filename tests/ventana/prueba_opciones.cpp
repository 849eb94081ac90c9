// La línea de órdenes, leída sin arrancar nada.

#include "ventana/opciones.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvo;

// Checks, without starting an application, how command-line arguments become startup options and
// how a window size, a capture delay and an engine path are worked out from them. Registering the
// options type lets a whole set of options be one column of a test table. Each method ending in
// _data fills a table, and the test of the same name runs once per row, fetching the columns by
// name. The engine tests build real files in temporary folders, and the fallback test also
// replaces PATH for the length of one call.
Q_DECLARE_METATYPE(tolvo::OpcionesDeArranque)

namespace {

// Las opciones como texto, para compararlas enteras y ver en qué difieren.
QString describir(const OpcionesDeArranque &o)
{
    // Two strings go into the first call together, so a percent marker inside the engine path is
    // not filled by the capture name. The later calls each fill the lowest marker left, so their
    // order must follow the numbering. An option missing from this text could differ without any
    // row failing.
    return QStringLiteral("motor=%1 captura=%2 espera=%3 ensayar=%4 elegir=%5 proyecto=%6 "
                          "sensores=%7 placa=%8 biblioteca=%9 bienvenida=%10 codigo=%11 "
                          "tamano=%12")
        .arg(o.motor, o.captura)
        .arg(o.espera)
        .arg(o.ensayar)
        .arg(o.elegir)
        .arg(o.proyecto)
        .arg(o.sensores)
        .arg(o.prepararPlaca)
        .arg(o.biblioteca)
        .arg(o.bienvenida)
        .arg(o.verCodigo)
        .arg(o.tamano);
}

} // namespace

class PruebaOpciones : public QObject {
    Q_OBJECT

private slots:
    void leer_data();
    void leer();
    void tamano_data();
    void tamano();
    void tamanoQueEntra_data();
    void tamanoQueEntra();
    void espera_data();
    void espera();
    void motor();
    void respaldo_data();
    void respaldo();
};

void PruebaOpciones::leer_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<OpcionesDeArranque>("esperadas");
    // TOLVO_MOTOR vale "entorno" en todas las filas.
    OpcionesDeArranque base;
    // Must equal the second argument that leer() passes to leerOpciones, or the rows that leave
    // the engine alone would fail.
    base.motor = QStringLiteral("entorno");
    // Changes a fresh copy of the base, so a row states only what its arguments alter and nothing
    // leaks into the next row.
    const auto con = [&](auto cambio) {
        OpcionesDeArranque o = base;
        cambio(o);
        return o;
    };
    // Puts the program name in front, as in a real argument list, so rows give only what follows
    // it.
    const auto fila = [](const char *nombre, const QStringList &a, const OpcionesDeArranque &o) {
        QStringList lista{QStringLiteral("tolvo")};
        lista += a;
        QTest::newRow(nombre) << lista << o;
    };
    fila("nada", {}, base);
    fila("--motor", {"/opt/godot"}, base); // sin la opción, un valor suelto se saltea
    fila("--motor valor", {"--motor", "/opt/godot"},
         con([](auto &o) { o.motor = QStringLiteral("/opt/godot"); }));
    // An empty value still counts as given and overrides the environment. A null and an empty
    // string read the same in describir(), so the row does not tell them apart.
    fila("--motor vacío borra el del entorno", {"--motor", ""},
         con([](auto &o) { o.motor.clear(); }));
    fila("--motor al final no hace nada", {"--motor"}, base);
    fila("--captura", {"--captura", "a.png"},
         con([](auto &o) { o.captura = QStringLiteral("a.png"); }));
    // The next argument is taken as the value even when it looks like an option, so the sensors
    // stay off.
    fila("--captura seguida de --sensores", {"--captura", "--sensores"},
         con([](auto &o) { o.captura = QStringLiteral("--sensores"); }));
    fila("--espera", {"--espera", "2500"}, con([](auto &o) { o.espera = 2500; }));
    fila("--espera que no es número", {"--espera", "pronto"}, base);
    // Above 2147483647 the number is rejected and the default wait stays, instead of a wrapped
    // one.
    fila("--espera que no entra en 32 bits", {"--espera", "99999999999"}, base);
    // The reader keeps the negative number as it is; esperaDeCaptura() is what later treats it as
    // no request.
    fila("--espera negativa", {"--espera", "-5"}, con([](auto &o) { o.espera = -5; }));
    fila("--ensayar", {"--ensayar"}, con([](auto &o) { o.ensayar = true; }));
    fila("--elegir", {"--elegir", "2"}, con([](auto &o) { o.elegir = 2; }));
    // Unlike --espera, which keeps its default on unreadable text, this option becomes 0.
    fila("--elegir que no es número", {"--elegir", "dos"}, con([](auto &o) { o.elegir = 0; }));
    fila("--elegir negativo", {"--elegir", "-3"}, con([](auto &o) { o.elegir = -3; }));
    fila("--proyecto", {"--proyecto", "Mi juego"},
         con([](auto &o) { o.proyecto = QStringLiteral("Mi juego"); }));
    fila("--abrir", {"--abrir", "/tmp/j"},
         con([](auto &o) { o.proyecto = QStringLiteral("/tmp/j"); }));
    // Both options write the same field, so the later one replaces the earlier.
    fila("el último gana", {"--proyecto", "uno", "--abrir", "dos"},
         con([](auto &o) { o.proyecto = QStringLiteral("dos"); }));
    fila("--sensores", {"--sensores"}, con([](auto &o) { o.sensores = true; }));
    fila("--preparar-placa", {"--preparar-placa"}, con([](auto &o) { o.prepararPlaca = true; }));
    fila("--biblioteca", {"--biblioteca"}, con([](auto &o) { o.biblioteca = true; }));
    fila("--bienvenida", {"--bienvenida"}, con([](auto &o) { o.bienvenida = true; }));
    fila("--ver-codigo", {"--ver-codigo"}, con([](auto &o) { o.verCodigo = true; }));
    fila("--tamano", {"--tamano", "800x600"},
         con([](auto &o) { o.tamano = QStringLiteral("800x600"); }));
    fila("mayúsculas no son opciones", {"--ENSAYAR", "--Sensores"}, base);
    // The unknown option and its value are both skipped, and reading goes on to --ensayar.
    fila("el nivel no es de esta lectura", {"--grado", "3", "--ensayar"},
         con([](auto &o) { o.ensayar = true; }));
    fila("el valor de una opción no se mira", {"--tamano", "--ensayar"},
         con([](auto &o) { o.tamano = QStringLiteral("--ensayar"); }));
    fila("todas juntas",
         {"--captura", "c.png", "--espera", "0", "--ensayar", "--elegir", "1", "--ver-codigo",
          "--tamano", "1280x720", "--biblioteca", "--bienvenida"},
         con([](auto &o) {
             // The wait is not set here although "--espera 0" is passed, so the row also relies on
             // a default wait of 0.
             o.captura = QStringLiteral("c.png");
             o.ensayar = o.verCodigo = o.biblioteca = o.bienvenida = true;
             o.elegir = 1;
             o.tamano = QStringLiteral("1280x720");
         }));
}

void PruebaOpciones::leer()
{
    QFETCH(QStringList, argumentos);
    QFETCH(OpcionesDeArranque, esperadas);
    QCOMPARE(describir(leerOpciones(argumentos, QStringLiteral("entorno"))), describir(esperadas));
}

void PruebaOpciones::tamano_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QSize>("tamano");
    QTest::newRow("800x600") << "800x600" << QSize(800, 600);
    QTest::newRow("solo el ancho") << "800" << QSize(800, 0);
    // Only a lower-case x separates the sides. The whole text is then one unreadable width, which
    // gives 0, and the missing height gives 0 too.
    QTest::newRow("X mayúscula") << "800X600" << QSize(0, 0);
    QTest::newRow("sin ancho") << "x600" << QSize(0, 600);
    QTest::newRow("partes de más") << "800x600x2" << QSize(800, 600);
    QTest::newRow("no es número") << "anchoxalto" << QSize(0, 0);
}

void PruebaOpciones::tamano()
{
    QFETCH(QString, texto);
    QFETCH(QSize, tamano);
    QCOMPARE(tamanoPedido(texto), tamano);
}

void PruebaOpciones::tamanoQueEntra_data()
{
    QTest::addColumn<QSize>("pedido");
    QTest::addColumn<QSize>("pantalla");
    QTest::addColumn<QSize>("tamano");
    const QSize pantalla(1600, 1000);
    QTest::newRow("entra") << QSize(800, 600) << pantalla << QSize(800, 600);
    QTest::newRow("justo la pantalla") << pantalla << pantalla << pantalla;
    QTest::newRow("99999x99999") << QSize(99999, 99999) << pantalla << pantalla;
    // Each side is cut on its own and the proportions are not kept: 5000 drops to 1600 while 700
    // stays.
    QTest::newRow("muy ancho") << QSize(5000, 700) << pantalla << QSize(1600, 700);
    QTest::newRow("muy alto") << QSize(900, 5000) << pantalla << QSize(900, 1000);
    QTest::newRow("el mayor entero") << QSize(2147483647, 2147483647) << pantalla << pantalla;
    // A side of 0 stays 0 and is not widened to the screen.
    QTest::newRow("solo el ancho") << QSize(800, 0) << pantalla << QSize(800, 0);
    QTest::newRow("negativo") << QSize(-5, -2147483647) << pantalla << QSize(0, 0);
    QTest::newRow("pantalla chica") << QSize(1366, 740) << QSize(1024, 768) << QSize(1024, 740);
}

void PruebaOpciones::tamanoQueEntra()
{
    QFETCH(QSize, pedido);
    QFETCH(QSize, pantalla);
    QFETCH(QSize, tamano);
    // The qualified name is needed because the slot of the same name hides the function inside
    // this class.
    QCOMPARE(tolvo::tamanoQueEntra(pedido, pantalla), tamano);
}

void PruebaOpciones::espera_data()
{
    QTest::addColumn<int>("espera");
    QTest::addColumn<bool>("ensayar");
    QTest::addColumn<int>("ms");
    QTest::newRow("la de siempre") << 0 << false << 1500;
    QTest::newRow("con ensayo") << 0 << true << 8000;
    QTest::newRow("pedida") << 300 << false << 300;
    QTest::newRow("pedida con ensayo") << 300 << true << 300;
    // Only a wait above 0 counts as a request; otherwise it is 1500 ms, or 8000 ms with a
    // rehearsal.
    QTest::newRow("negativa") << -10 << false << 1500;
}

void PruebaOpciones::espera()
{
    QFETCH(int, espera);
    QFETCH(bool, ensayar);
    QFETCH(int, ms);
    OpcionesDeArranque o;
    o.espera = espera;
    o.ensayar = ensayar;
    QCOMPARE(esperaDeCaptura(o), ms);
}

// Goes through the order of preference: the engine asked for, then motor/motor.exe beside the
// program, then the fallback. The first checks need the folder still empty, so the file is created
// halfway through.
void PruebaOpciones::motor()
{
    QTemporaryDir programa;
    QVERIFY(programa.isValid());
    const QString respaldo = QStringLiteral("/usr/bin/godot");
    QCOMPARE(motorAUsar(QStringLiteral("/opt/m"), programa.path(), respaldo),
             QStringLiteral("/opt/m"));
    QCOMPARE(motorAUsar(QString(), programa.path(), respaldo), respaldo);
    QCOMPARE(motorAUsar(QString(), programa.path(), QString()), QString());

    QVERIFY(QDir(programa.path()).mkdir(QStringLiteral("motor")));
    QFile alLado(programa.filePath(QStringLiteral("motor/motor.exe")));
    QVERIFY(alLado.open(QIODevice::WriteOnly));
    // The file stays empty and gets no special permission: being there is enough for it to be
    // chosen.
    alLado.close();
    QCOMPARE(motorAUsar(QString(), programa.path(), respaldo), alLado.fileName());
    QCOMPARE(motorAUsar(QStringLiteral("/opt/m"), programa.path(), respaldo),
             QStringLiteral("/opt/m"));
}

void PruebaOpciones::respaldo_data()
{
    QTest::addColumn<QString>("delCompilado"); // "@" es la ruta de uno que está
    QTest::addColumn<QStringList>("enElPath"); // ejecutables; con "-", sin permiso de ejecutar
    QTest::addColumn<QString>("motor");
    QTest::newRow("el del compilado, que está") << "@" << QStringList{"godot"} << "@";
    QTest::newRow("el del compilado ya no está")
        << "/no/esta/godot" << QStringList{"godot"} << "godot";
    QTest::newRow("sin compilado, godot en el PATH") << "" << QStringList{"godot"} << "godot";
    // The name godot wins over godot4 whatever order the files were created in.
    QTest::newRow("sin compilado, los dos en el PATH")
        << "" << QStringList{"godot4", "godot"} << "godot";
    QTest::newRow("sin compilado, solo godot4") << "" << QStringList{"godot4"} << "godot4";
    QTest::newRow("un godot que no se puede ejecutar")
        << "" << QStringList{"-godot", "godot4"} << "godot4";
    // With nothing found the answer is the bare name, not an empty string.
    QTest::newRow("sin ninguno") << "" << QStringList{} << "godot";
}

// Un Godot instalado después de compilar se usa igual: el respaldo se busca
// en el PATH al arrancar.
void PruebaOpciones::respaldo()
{
    QFETCH(QString, delCompilado);
    QFETCH(QStringList, enElPath);
    QFETCH(QString, motor);
    QTemporaryDir path;
    QVERIFY(path.isValid());
    // Taken by value because the leading "-" is cut from the name before the file is created.
    for (QString nombre : std::as_const(enElPath)) {
        const bool ejecutable = !nombre.startsWith(QLatin1Char('-'));
        if (!ejecutable)
            nombre.remove(0, 1);
        QFile f(path.filePath(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        if (ejecutable)
            QVERIFY(f.setPermissions(f.permissions() | QFile::ExeOwner));
    }
    // Kept in a folder of its own, outside the PATH used here, so the search cannot come across
    // it.
    QTemporaryDir compilado;
    const QString estaba = compilado.filePath(QStringLiteral("godot-4.6"));
    QFile deVerdad(estaba);
    QVERIFY(deVerdad.open(QIODevice::WriteOnly));
    deVerdad.close();
    // Turns "@" into the real path for both the input and the expected result, since the table is
    // built before that path exists.
    const auto real = [&](const QString &texto) { return texto == "@" ? estaba : texto; };

    const QByteArray antes = qgetenv("PATH");
    // PATH is replaced whole, so an engine installed on the machine cannot change the result.
    qputenv("PATH", QFile::encodeName(path.path()));
    const QString elegido = motorDeRespaldo(real(delCompilado));
    // Restored before the comparison, because a failed QCOMPARE returns at once and would leave
    // the process with the test's PATH.
    qputenv("PATH", antes);
    QCOMPARE(elegido, real(motor));
}

QTEST_APPLESS_MAIN(PruebaOpciones)
#include "prueba_opciones.moc"
