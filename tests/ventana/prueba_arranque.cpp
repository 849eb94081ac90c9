// El nivel de uso al arrancar: línea de órdenes, ajustes guardados (también
// dañados o de versiones anteriores) y la bienvenida, que solo pregunta
// cuando no hay nada y no se está por sacar una captura.

#include "casa.h"
#include "partes_de_la_ventana.h"

#include "app/ajustes.h"
#include "ventana/arranque.h"
#include "ventana/ventana.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

using namespace tolvo;

using Ajustes = QMap<QString, QString>;

namespace {

// Reads every key as text into a map, so that one comparison also catches keys that were added or
// lost.
Ajustes guardados()
{
    QSettings s(ajustes::kOrganizacion, ajustes::kAplicacion);
    Ajustes a;
    const QStringList claves = s.allKeys();
    for (const QString &clave : claves)
        a.insert(clave, s.value(clave).toString());
    return a;
}

// Clears first, so nothing from the previous row remains; an empty map leaves the settings empty.
// The QSettings is destroyed on return, which writes out the changes before the code under test
// opens its own.
void guardar(const Ajustes &a)
{
    QSettings s(ajustes::kOrganizacion, ajustes::kAplicacion);
    s.clear();
    for (auto i = a.cbegin(); i != a.cend(); ++i)
        s.setValue(i.key(), i.value());
}

} // namespace

// Each test with a _data partner runs once per row. As the class is declared in a .cpp with
// Q_OBJECT, its .moc has to be included at the end.
class PruebaArranque : public QObject {
    Q_OBJECT

private slots:
    void nivelGuardado_data();
    void nivelGuardado();
    void asentar_data();
    void asentar();
    void recursos();
};

void PruebaArranque::nivelGuardado_data()
{
    QTest::addColumn<Ajustes>("antes");
    QTest::addColumn<QString>("clave");
    QTest::newRow("nada") << Ajustes{} << "";
    QTest::newRow("nivel") << Ajustes{{"nivel", "grado:3"}} << "grado:3";
    QTest::newRow("grado de antes") << Ajustes{{"grado", "4"}} << "grado:4";
    // Text that isn't a number gives grade 0 instead of being treated as absent. The asentar rows
    // show what becomes of it: beginners' level, with no question.
    QTest::newRow("grado de antes que no es número") << Ajustes{{"grado", "tres"}} << "grado:0";
    // An empty level counts as not saved, so the old grade is used.
    QTest::newRow("nivel vacío y grado de antes")
        << Ajustes{{"nivel", ""}, {"grado", "2"}} << "grado:2";
    QTest::newRow("nivel antes que grado")
        << Ajustes{{"nivel", "avanzados"}, {"grado", "2"}} << "avanzados";
}

void PruebaArranque::nivelGuardado()
{
    // The Ajustes alias is needed here: QFETCH is a macro and would split QMap<QString, QString>
    // at its comma.
    QFETCH(Ajustes, antes);
    QFETCH(QString, clave);
    guardar(antes);
    // The tolvo:: prefix is required, since the test method with the same name hides the function.
    QCOMPARE(tolvo::nivelGuardado(QSettings(ajustes::kOrganizacion, ajustes::kAplicacion)), clave);
    // Reading must not convert or tidy the old settings.
    QCOMPARE(guardados(), antes);
}

void PruebaArranque::asentar_data()
{
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<Ajustes>("antes");
    QTest::addColumn<bool>("captura");
    QTest::addColumn<QString>("respuesta"); // lo que se elige en la bienvenida; "-": Escape
    QTest::addColumn<QString>("nivel");
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("pregunta");
    QTest::addColumn<Ajustes>("despues");
    const QStringList solo{QStringLiteral("tolvo")};
    const Ajustes nada;
    // The command line wins over the saved level but doesn't overwrite it: "avanzados" is still
    // there afterwards.
    QTest::newRow("la escuela fija el nivel")
        << QStringList{"tolvo", "--grado", "3"} << Ajustes{{"nivel", "avanzados"}} << false << ""
        << "grado:3" << 3 << false << Ajustes{{"nivel", "avanzados"}};
    QTest::newRow("uno guardado") << solo << Ajustes{{"nivel", "grado:5"}} << false << ""
                                  << "grado:5" << 5 << false << Ajustes{{"nivel", "grado:5"}};
    // Something is saved, even if it is meaningless, so the welcome doesn't appear and the value
    // is left as it was.
    QTest::newRow("uno guardado que no tiene sentido")
        << solo << Ajustes{{"nivel", "cualquiera"}} << false << ""
        << "principiantes" << 1 << false << Ajustes{{"nivel", "cualquiera"}};
    QTest::newRow("un grado de antes") << solo << Ajustes{{"grado", "4"}} << false << ""
                                       << "grado:4" << 4 << false << Ajustes{{"grado", "4"}};
    QTest::newRow("un grado de antes que no es número")
        << solo << Ajustes{{"grado", "tres"}} << false << ""
        << "principiantes" << 1 << false << Ajustes{{"grado", "tres"}};
    // With a capture pending nothing is asked, and the level used by default isn't saved.
    QTest::newRow("nada, con captura") << solo << nada << true << ""
                                       << "principiantes" << 1 << false << nada;
    QTest::newRow("nada: se elige avanzados")
        << solo << nada << false << "avanzados"
        << "avanzados" << 6 << true << Ajustes{{"nivel", "avanzados"}};
    // Closing without choosing gives the same level as a capture, but here the question was shown.
    // Nothing is saved, so the next start finds the settings empty again.
    QTest::newRow("nada: se cierra la bienvenida") << solo << nada << false << "-"
                                                   << "principiantes" << 1 << true << nada;
}

void PruebaArranque::asentar()
{
    QFETCH(QStringList, argumentos);
    QFETCH(Ajustes, antes);
    QFETCH(bool, captura);
    QFETCH(QString, respuesta);
    QFETCH(QString, nivel);
    QFETCH(int, grado);
    QFETCH(bool, pregunta);
    QFETCH(Ajustes, despues);
    guardar(antes);
    // The path doesn't exist on purpose; the last check expects the warning about it.
    Ventana v(QStringLiteral("/no/esta/el/motor"));
    int preguntas = 0;
    // Como cuando nada está a la vista: el que pregunta no tiene padre.
    QTimer responder;
    // The welcome is modal and holds up asentarNivel until it closes, so the answer has to come
    // from a timer started beforehand. Ticks with no dialog, or with one that has a parent, aren't
    // counted.
    connect(&responder, &QTimer::timeout, this, [&] {
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialogo || dialogo->parentWidget())
            return;
        ++preguntas;
        if (respuesta == QLatin1String("-")) {
            dialogo->reject();
            return;
        }
        const QList<QPushButton *> botones = dialogo->findChildren<QPushButton *>();
        for (QPushButton *b : botones) {
            // Compares just the beginning and ignores case, so the row needn't repeat the button's
            // full text.
            if (b->text().startsWith(respuesta, Qt::CaseInsensitive))
                b->click();
        }
        // If no button closed the dialog, this does, so a wrong answer fails in the comparisons
        // instead of hanging the test.
        if (dialogo->isVisible())
            dialogo->reject();
    });
    responder.start(20);
    asentarNivel(v, argumentos, captura);
    QCOMPARE(preguntas, pregunta ? 1 : 0);
    QCOMPARE(v.nivel(), nivel);
    QCOMPARE(v.taller().permisos().grado(), grado);
    // Arguments beyond the program name mean that the level was fixed from outside, and the menu
    // title must say so.
    QCOMPARE(partes::menuNivel(v)->title().endsWith(QLatin1String("(lo elige la escuela)")),
             argumentos.size() > 1);
    QCOMPARE(guardados(), despues);
    // Un motor que no está no frena el arranque: solo lo dice.
    QCOMPARE(partes::mensaje(v)->text(),
             QStringLiteral("No encuentro el motor: el juego no se va a poder ensayar."));
}

// El ícono propio y la traducción de Qt al castellano vienen adentro del programa.
void PruebaArranque::recursos()
{
    // A missing resource would give a null image and fail on the size. The two pixels then check
    // that the corner is transparent and the figure opaque.
    const QImage icono(QStringLiteral(":/icono/tolvo.png"));
    QCOMPARE(icono.size(), QSize(256, 256));
    QCOMPARE(icono.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(icono.pixelColor(128, 200).alpha(), 255);
    if (!QFile::exists(QStringLiteral(":/traducciones/qtbase_es.qm")))
        QSKIP("sin qt6-translations-l10n al compilar no hay traducción de Qt");
    QTranslator qt;
    // Loaded directly and not installed, so the translation doesn't affect the other tests.
    QVERIFY(qt.load(QStringLiteral(":/traducciones/qtbase_es.qm")));
    QCOMPARE(qt.translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaArranque)
#include "prueba_arranque.moc"
