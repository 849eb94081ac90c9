// Los niveles de uso: las claves, la línea de órdenes, el menú y la bienvenida.

#include "ventana/bienvenida.h"
#include "ventana/niveles.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tolvo;

// Checks how a level key becomes a name and a grade, how the command line yields a key, which
// levels are offered and what the welcome dialog answers. All but the dialog are plain calls
// compared with expected values. For the dialog, bienvenida() queues a timer before calling
// preguntarNivel; from inside the modal loop the timer hands the open dialog to responder(), which
// inspects it and answers with a button or Escape. Keys are the common thread: arguments and
// dialog answer in the same key format that nivelDeUso reads.
class PruebaNiveles : public QObject {
    Q_OBJECT

private slots:
    void nivelDeUso_data();
    void nivelDeUso();
    void deLosArgumentos_data();
    void deLosArgumentos();
    void paraElegir();
    void bienvenida_data();
    void bienvenida();

private:
    void responder(QDialog *dialogo, QWidget *padre, const QString &boton);
};

void PruebaNiveles::nivelDeUso_data()
{
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("queda");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("grado");
    // The fallback: a key that is not understood becomes principiantes with grade 1, in place of
    // an error.
    const QString p = QStringLiteral("principiantes");
    const QString P = QStringLiteral("Principiantes");
    QTest::newRow("principiantes") << p << p << P << 1;
    QTest::newRow("avanzados") << "avanzados"
                               << "avanzados"
                               << "Avanzados" << 6;
    QTest::newRow("Avanzados con mayúscula") << "Avanzados" << p << P << 1;
    QTest::newRow("grado:1") << "grado:1"
                             << "grado:1"
                             << "1° grado" << 1;
    QTest::newRow("grado:6") << "grado:6"
                             << "grado:6"
                             << "6° grado" << 6;
    QTest::newRow("grado:04 queda como vino") << "grado:04"
                                              << "grado:04"
                                              << "4° grado" << 4;
    QTest::newRow("grado:3:algo") << "grado:3:algo"
                                  << "grado:3:algo"
                                  << "3° grado" << 3;
    QTest::newRow("grado:7") << "grado:7" << p << P << 1;
    QTest::newRow("grado:0") << "grado:0" << p << P << 1;
    QTest::newRow("grado:x") << "grado:x" << p << P << 1;
    QTest::newRow("grado: sin número") << "grado:" << p << P << 1;
    // Too large for a 32-bit int, so a number that cannot be converted has to end in the fallback,
    // just like one outside 1 to 6.
    QTest::newRow("grado:99999999999") << "grado:99999999999" << p << P << 1;
    QTest::newRow("Grado:3") << "Grado:3" << p << P << 1;
    QTest::newRow("grado sin dos puntos") << "grado" << p << P << 1;
    QTest::newRow("vacía") << "" << p << P << 1;
    QTest::newRow("anio:1") << "anio:1"
                            << "anio:1"
                            << "1° año" << 6;
    // Years 1 and 7 both count as grade 6, and 8 already falls back. The list checked in
    // paraElegir() offers years only up to 6, so a valid key need not be on it.
    QTest::newRow("anio:7") << "anio:7"
                            << "anio:7"
                            << "7° año" << 6;
    QTest::newRow("anio:8") << "anio:8" << p << P << 1;
    QTest::newRow("año:2 con eñe") << "año:2" << p << P << 1;
}

void PruebaNiveles::nivelDeUso()
{
    QFETCH(QString, clave);
    QFETCH(QString, queda);
    QFETCH(QString, nombre);
    QFETCH(int, grado);
    // The slot has the same name and hides the function inside the class, so the namespace has to
    // be written out.
    const NivelDeUso n = tolvo::nivelDeUso(clave);
    QCOMPARE(n.clave, queda);
    QCOMPARE(n.nombre, nombre);
    QCOMPARE(n.grado, grado);
}

void PruebaNiveles::deLosArgumentos_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("clave");
    // Empty means that the command line chose nothing, unlike principiantes, which is the answer
    // to a value that is not understood.
    QTest::newRow("sin opciones") << QStringList{"tolvo"} << "";
    QTest::newRow("otras opciones") << QStringList{"tolvo", "--captura", "a.png"} << "";
    QTest::newRow("--grado 3") << QStringList{"tolvo", "--grado", "3"} << "grado:3";
    QTest::newRow("--grado 9") << QStringList{"tolvo", "--grado", "9"} << "principiantes";
    QTest::newRow("--grado al final") << QStringList{"tolvo", "--captura", "--grado"} << "";
    QTest::newRow("--anio 2") << QStringList{"tolvo", "--anio", "2"} << "anio:2";
    QTest::newRow("--año 7") << QStringList{"tolvo", "--año", "7"} << "anio:7";
    // Case does not count in the value of this option, whereas nivelDeUso by itself turns
    // Avanzados into principiantes.
    QTest::newRow("--nivel Avanzados")
        << QStringList{"tolvo", "--nivel", "Avanzados"} << "avanzados";
    QTest::newRow("--nivel GRADO:5") << QStringList{"tolvo", "--nivel", "GRADO:5"} << "grado:5";
    QTest::newRow("--nivel cualquiera")
        << QStringList{"tolvo", "--nivel", "expertos"} << "principiantes";
    QTest::newRow("--grados 4-6") << QStringList{"tolvo", "--grados", "4-6"} << "grado:4";
    QTest::newRow("--grados 1-3") << QStringList{"tolvo", "--grados", "1-3"} << "grado:1";
    QTest::newRow("gana la última")
        << QStringList{"tolvo", "--grado", "3", "--anio", "2"} << "anio:2";
    // An empty value also wins over what came before: grado:3 is dropped, and the answer is the
    // same as with no option.
    QTest::newRow("--nivel vacío después de --grado")
        << QStringList{"tolvo", "--grado", "3", "--nivel", ""} << "";
    // El valor de una opción también se mira como opción.
    QTest::newRow("el valor es otra opción")
        << QStringList{"tolvo", "--nivel", "--grado", "2"} << "grado:2";
    QTest::newRow("el programa no cuenta") << QStringList{"--grado", "2"} << "";
}

void PruebaNiveles::deLosArgumentos()
{
    QFETCH(QStringList, argumentos);
    QFETCH(QString, clave);
    QCOMPARE(nivelDeLosArgumentos(argumentos), clave);
}

void PruebaNiveles::paraElegir()
{
    QStringList claves;
    QStringList nombres;
    QList<int> grados;
    for (const NivelDeUso &n : nivelesParaElegir()) {
        claves << n.clave;
        nombres << n.nombre;
        grados << n.grado;
    }
    // The inner parentheses are needed: the commas inside the braces would otherwise split the
    // arguments of the macro.
    QCOMPARE(claves, (QStringList{"principiantes", "avanzados", "grado:1", "grado:2", "grado:3",
                                  "grado:4", "grado:5", "grado:6", "anio:1", "anio:2", "anio:3",
                                  "anio:4", "anio:5", "anio:6"}));
    QCOMPARE(nombres, (QStringList{"Principiantes", "Avanzados", "1° grado", "2° grado", "3° grado",
                                   "4° grado", "5° grado", "6° grado", "1° año", "2° año", "3° año",
                                   "4° año", "5° año", "6° año"}));
    QCOMPARE(grados, (QList<int>{1, 6, 1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6}));
}

void PruebaNiveles::bienvenida_data()
{
    QTest::addColumn<QString>("boton"); // el comienzo del texto; vacío: Escape
    QTest::addColumn<QString>("respuesta");
    QTest::newRow("principiantes") << "Principiantes\n"
                                   << "principiantes";
    QTest::newRow("avanzados") << "Avanzados\n"
                               << "avanzados";
    QTest::newRow("Escape") << ""
                            << "";
}

// A failed check here leaves only this method, not the test, so the caller still has to close the
// dialog if it is visible. The caller also touches the dialog after the click, so it has to
// outlive its own closing.
void PruebaNiveles::responder(QDialog *dialogo, QWidget *padre, const QString &boton)
{
    QCOMPARE(dialogo->windowTitle(), QStringLiteral("Bienvenidos a Tolvo"));
    QCOMPARE(dialogo->minimumWidth(), 460);
    // The last check of bienvenida() searches among the children of padre, so it can notice a
    // leftover dialog only if this holds.
    QCOMPARE(dialogo->parentWidget(), padre);
    const QList<QLabel *> etiquetas = dialogo->findChildren<QLabel *>();
    QCOMPARE(etiquetas.size(), 2);
    QCOMPARE(etiquetas.first()->text(), QStringLiteral("¿Cómo querés empezar?"));
    QVERIFY(etiquetas.first()->font().bold());
    QCOMPARE(etiquetas.last()->text(),
             QStringLiteral("Se puede cambiar cuando quieras en Proyecto → Nivel."));
    const QList<QPushButton *> botones = dialogo->findChildren<QPushButton *>();
    QCOMPARE(botones.size(), 2);
    for (QPushButton *b : botones)
        QVERIFY(b->minimumHeight() >= 72);
    // Handled before the loop because every text starts with an empty prefix, so both buttons
    // would match.
    if (boton.isEmpty()) {
        QTest::keyClick(dialogo, Qt::Key_Escape);
        return;
    }
    for (QPushButton *b : botones) {
        if (b->text().startsWith(boton))
            QTest::mouseClick(b, Qt::LeftButton);
    }
}

void PruebaNiveles::bienvenida()
{
    QFETCH(QString, boton);
    QFETCH(QString, respuesta);
    QWidget padre;
    bool visto = false;
    // Has to be queued before preguntarNivel, which does not return until the dialog is answered;
    // the timer then fires in the dialog's own event loop. The locals taken by reference stay
    // alive during that call.
    QTimer::singleShot(0, this, [&] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogo)
            return;
        visto = true;
        responder(dialogo, &padre, boton);
        // Si algo falló antes de responder, el diálogo no se queda esperando.
        if (dialogo->isVisible())
            dialogo->reject();
    });
    const QString dada = preguntarNivel(&padre);
    // With no modal dialog open the timer leaves at once and visto stays false, so an answer given
    // without asking does not pass.
    QVERIFY(visto);
    QCOMPARE(dada, respuesta);
    // El diálogo no queda vivo.
    QVERIFY(padre.findChildren<QDialog *>().isEmpty());
}

QTEST_MAIN(PruebaNiveles)
#include "prueba_niveles.moc"
