// La pestaña del código dentro de la ventana: desde quinto grado una pieza con
// código propio se muestra en código, con «Bloques» apagado; el chico pasa una
// pieza a código con el botón, escribe, elige otra pieza con las fichas y
// vuelve, y lo escrito está ahí.

#include "app/cardil.h"
#include "editores/editor_codigo.h"
#include "editores/panel_codigo.h"
#include "ensayo_que_queda.h"
#include "partes_de_la_ventana.h"
#include "tests/editores/respuesta.h"
#include "ventana/ventana.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvo;

namespace {

// Code of its own, which is what sets a piece apart here: an empty codigo means the piece still
// runs on blocks. The final newline matters, because the editor's text is compared with this
// string whole.
const QString kPropio =
    QStringLiteral("basado_en Personaje2D\n\nfuncion _al_iniciar():\n\tpendiente\n");

} // namespace

// Qt Test runs init and cleanup around each test and each data row, so no piece, grade or choice
// made in one window reaches the next. Tests change the model through taller().obra() and then
// call elegir, or go through real clicks and keys.
class PruebaVentanaCodigo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void piezaConCodigo_data();
    void piezaConCodigo();
    void pasarACodigoYVolver();
    void editarDuranteUnEnsayo();

private:
    EditorCodigo *editor() const { return partes::codigo(*ventana)->findChild<EditorCodigo *>(); }
    QPushButton *boton(const QString &texto) const;
    void clicEnFicha(QTabBar *barra, int i);
    bool enCodigo() const
    {
        return partes::paginasGuion(*ventana)->currentWidget() == partes::codigo(*ventana);
    }
    // Position in the obra, from 0. The piece tabs run one ahead: tab 1 is idDe(0).
    QString idDe(int i) const { return ventana->taller().obra().piezas.at(i).id; }

    // Outlives all the windows and is deleted with the test object.
    QTemporaryDir ajustes;
    Ventana *ventana = nullptr;
};

void PruebaVentanaCodigo::initTestCase()
{
    QVERIFY(ajustes.isValid());
    // QSettings::setPath only affects QSettings objects made later, so this has to run before the
    // first Ventana is built.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
}

void PruebaVentanaCodigo::init()
{
    // El motor se queda andando cuando se ensaya (editarDuranteUnEnsayo).
    ventana = new Ventana(motorQueQueda());
    ventana->show();
    QVERIFY(QTest::qWaitForWindowExposed(ventana));
}

void PruebaVentanaCodigo::cleanup()
{
    delete ventana;
    ventana = nullptr;
}

// Returns null when no visible button has exactly that text.
QPushButton *PruebaVentanaCodigo::boton(const QString &texto) const
{
    const QList<QPushButton *> botones = partes::codigo(*ventana)->findChildren<QPushButton *>();
    for (QPushButton *b : botones) {
        // findChildren also returns hidden buttons, and isVisible is false while the code page is
        // not showing. Callers must therefore have that page in front.
        if (b->text() == texto && b->isVisible())
            return b;
    }
    return nullptr;
}

void PruebaVentanaCodigo::clicEnFicha(QTabBar *barra, int i)
{
    // A failed check here leaves only this helper: the test is marked as failed, but its caller
    // goes on.
    QVERIFY(barra->isVisible());
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(i).center());
    QCOMPARE(barra->currentIndex(), i);
}

// Un juego abierto con una pieza que tiene código propio.
void PruebaVentanaCodigo::piezaConCodigo_data()
{
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("permiso"); // «Dejar editar el código (5° grado)»
    QTest::addColumn<bool>("soloCodigo");
    QTest::addColumn<bool>("editable");

    // Here editable is only compared with puedeEditarCodigo, since the test returns before looking
    // at the editor.
    QTest::newRow("4° grado: sigue en bloques") << 4 << false << false << false;
    QTest::newRow("5° grado: en código, para leer") << 5 << false << true << false;
    QTest::newRow("5° grado con permiso: en código, para escribir") << 5 << true << true << true;
    QTest::newRow("6° grado: en código, para escribir") << 6 << false << true << true;
}

void PruebaVentanaCodigo::piezaConCodigo()
{
    QFETCH(int, grado);
    QFETCH(bool, permiso);
    QFETCH(bool, soloCodigo);
    QFETCH(bool, editable);
    ventana->taller().obra().piezas.first().codigo = kPropio;
    ventana->setGrado(grado);
    // The action is triggered once, and only in the row with permission. That alone turns grade 5
    // from reading to writing.
    if (permiso)
        partes::accionDejarEditar(*ventana)->trigger();
    QCOMPARE(ventana->puedeEditarCodigo(), editable);
    ventana->elegir(idDe(0));

    QTabBar *fichas = partes::fichasGuion(*ventana);
    // Tab 0 is «Bloques» and tab 1 is the code.
    QCOMPARE(fichas->isTabEnabled(0), !soloCodigo);
    QCOMPARE(enCodigo(), soloCodigo);
    if (!soloCodigo)
        return;
    QCOMPARE(fichas->currentIndex(), 1);
    QCOMPARE(editor()->toPlainText(), kPropio);
    QCOMPARE(editor()->isReadOnly(), !editable);
    // The button is expected even in the grade 5 row where the editor is read-only.
    QVERIFY(boton(QStringLiteral("Volver a los bloques")));

    // Otra pieza, sin código: «Bloques» vuelve, pero la página del código queda.
    ventana->elegir(idDe(1));
    QVERIFY(fichas->isTabEnabled(0));
    QVERIFY(enCodigo());
    // Read-only in every row that gets here, even with permission to edit: this text is generated
    // from the blocks and is not the piece's own code.
    QVERIFY(editor()->isReadOnly());
    QCOMPARE(editor()->toPlainText(),
             guionCardil(ventana->taller().obra(), ventana->taller().obra().piezas.at(1)));
}

// En sexto grado: ver el código, pasarlo a código, escribir, elegir otra
// pieza con las fichas, volver, y volver a los bloques.
void PruebaVentanaCodigo::pasarACodigoYVolver()
{
    ventana->setGrado(6);
    QTabBar *piezas = partes::fichas(*ventana);
    QTabBar *guion = partes::fichasGuion(*ventana);
    clicEnFicha(piezas, 1);
    QCOMPARE(ventana->taller().piezaElegida(), idDe(0));
    clicEnFicha(guion, 1);
    QVERIFY(enCodigo());
    QVERIFY(editor()->isReadOnly());

    QPushButton *aCodigo = boton(QStringLiteral("Editar el código"));
    QVERIFY(aCodigo);
    {
        // The answer must exist before the click that asks the question; the braces end it right
        // after.
        Respuesta si{QMessageBox::Yes};
        QTest::mouseClick(aCodigo, Qt::LeftButton);
    }
    QVERIFY(!ventana->taller().obra().piezas.first().codigo.isEmpty());
    QVERIFY(!guion->isTabEnabled(0));
    QVERIFY(!editor()->isReadOnly());

    editor()->setFocus();
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), QStringLiteral("# mio"));
    const QString escrito = editor()->toPlainText();
    // Typing reaches the piece at once, with no saving step in between.
    QCOMPARE(ventana->taller().obra().piezas.first().codigo, escrito);

    clicEnFicha(piezas, 2);
    QVERIFY(guion->isTabEnabled(0));
    QVERIFY(editor()->toPlainText() != escrito);
    // Showing another piece in the same editor must not overwrite what was written in the first.
    QCOMPARE(ventana->taller().obra().piezas.first().codigo, escrito);
    clicEnFicha(piezas, 1);
    QVERIFY(!guion->isTabEnabled(0));
    QCOMPARE(editor()->toPlainText(), escrito);

    QPushButton *aBloques = boton(QStringLiteral("Volver a los bloques"));
    QVERIFY(aBloques);
    {
        Respuesta si{QMessageBox::Yes};
        QTest::mouseClick(aBloques, Qt::LeftButton);
    }
    QVERIFY(ventana->taller().obra().piezas.first().codigo.isEmpty());
    QVERIFY(guion->isTabEnabled(0));
    // Going back empties codigo and enables «Bloques», but does not change the page.
    QVERIFY(enCodigo());
    QVERIFY(boton(QStringLiteral("Editar el código")));
}

void PruebaVentanaCodigo::editarDuranteUnEnsayo()
{
    ventana->taller().obra().piezas.first().codigo = kPropio;
    ventana->setGrado(6);
    ventana->elegir(idDe(0));
    // Outside a rehearsal typing leaves the message alone, so the same kind of edit is tried
    // before and after starting one.
    const QString antes = partes::mensaje(*ventana)->text();
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(editor(), Qt::Key_X);
    QCOMPARE(partes::mensaje(*ventana)->text(), antes);

    QVERIFY(empezarAEnsayar(*ventana));
    QTest::keyClick(editor(), Qt::Key_Y);
    QCOMPARE(partes::mensaje(*ventana)->text(),
             QStringLiteral("Cambiaste el código: tocá «Parar» y «Ensayar» de nuevo para ver el "
                            "cambio."));
    // Stopped here, before cleanup deletes the window.
    QVERIFY(pararElEnsayo(*ventana));
}

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(PruebaVentanaCodigo)
#include "prueba_ventana_codigo.moc"
