// El editor de código en una pantalla de verdad, con teclas de verdad: la
// sangría de cada línea nueva, el ancho de los números y la marca de la
// línea de un error, que se va al cambiar el texto y no al mover el cursor.

#include "editores/editor_codigo.h"

#include <QImage>
#include <QScrollBar>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QtTest>

using namespace tolvo;

namespace {

// Cuántos puntos del dibujo son del rojo de la línea marcada.
int puntosRojos(const QImage &imagen)
{
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y) {
        for (int x = 0; x < imagen.width(); ++x) {
            const QColor c = imagen.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                ++n;
        }
    }
    return n;
}

QString lineas(int cuantas)
{
    QStringList l;
    for (int i = 1; i <= cuantas; ++i)
        l << QStringLiteral("linea_%1 = %1").arg(i);
    return l.join(QLatin1Char('\n'));
}

} // namespace

class PruebaEditorCodigo : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sangria_data();
    void sangria();
    void sangriaSeDeshaceConElSalto();
    void anchoDeLosNumeros();
    void marca();
    void marcaMasAllaDelFinal();
    void marcaSobreviveAlRepintado();

private:
    QWidget *numeros() const { return editor->findChild<QWidget *>(QStringLiteral("numeros")); }
    int marcada() const { return editor->lineaMarcada(); }

    EditorCodigo *editor = nullptr;
};

void PruebaEditorCodigo::init()
{
    editor = new EditorCodigo(nullptr);
    editor->resize(420, 180);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    editor->activateWindow();
    editor->setFocus();
}

void PruebaEditorCodigo::cleanup()
{
    delete editor;
    editor = nullptr;
}

void PruebaEditorCodigo::sangria_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<bool>("soloLectura");
    QTest::addColumn<Qt::KeyboardModifiers>("modificadores");
    QTest::addColumn<QString>("escrito"); // después del Enter
    QTest::addColumn<QString>("despues");

    const Qt::KeyboardModifiers nada = Qt::NoModifier;
    QTest::newRow("tab y dos puntos: un tab más") << QStringLiteral("\tsi x:") << false << nada
                                                  << QString() << QStringLiteral("\tsi x:\n\t\t");
    QTest::newRow("cuatro espacios sin dos puntos: los mismos")
        << QStringLiteral("    x = 1") << false << nada << QString()
        << QStringLiteral("    x = 1\n    ");
    QTest::newRow("dos puntos y espacios al final")
        << QStringLiteral("si x:  ") << false << nada << QString() << QStringLiteral("si x:  \n\t");
    QTest::newRow("espacios y tabs mezclados, tal cual")
        << QStringLiteral(" \t x") << false << nada << QString() << QStringLiteral(" \t x\n \t ");
    QTest::newRow("sin sangría") << QStringLiteral("x") << false << nada << QStringLiteral("y")
                                 << QStringLiteral("x\ny");
    QTest::newRow("se sigue escribiendo adentro")
        << QStringLiteral("funcion f():") << false << nada << QStringLiteral("y = 1")
        << QStringLiteral("funcion f():\n\ty = 1");
    // Con Mayúscula también es una línea nueva, con su número.
    QTest::newRow("con mayúscula")
        << QStringLiteral("\tsi x:") << false << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << QString() << QStringLiteral("\tsi x:\n\t\t");
    QTest::newRow("solo lectura") << QStringLiteral("\tsi x:") << true << nada << QString()
                                  << QStringLiteral("\tsi x:");
}

void PruebaEditorCodigo::sangria()
{
    QFETCH(QString, antes);
    QFETCH(bool, soloLectura);
    QFETCH(Qt::KeyboardModifiers, modificadores);
    QFETCH(QString, escrito);
    QFETCH(QString, despues);
    editor->setPlainText(antes);
    editor->moveCursor(QTextCursor::End);
    editor->setReadOnly(soloLectura);
    QTest::keyClick(editor, Qt::Key_Return, modificadores);
    QTest::keyClicks(editor, escrito);
    QCOMPARE(editor->toPlainText(), despues);
    QCOMPARE(editor->blockCount(), int(despues.count(QLatin1Char('\n'))) + 1);
}

void PruebaEditorCodigo::sangriaSeDeshaceConElSalto()
{
    editor->setPlainText(QStringLiteral("\tsi x:"));
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(editor->toPlainText(), QStringLiteral("\tsi x:\n\t\t"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->toPlainText(), QStringLiteral("\tsi x:"));
}

void PruebaEditorCodigo::anchoDeLosNumeros()
{
    const int cifra = editor->fontMetrics().horizontalAdvance(QLatin1Char('9'));
    editor->setPlainText(QString());
    QCOMPARE(editor->anchoNumeros(), 2 * cifra + 14);
    editor->setPlainText(lineas(99));
    QCOMPARE(editor->anchoNumeros(), 2 * cifra + 14);
    QTRY_COMPARE(numeros()->width(), 2 * cifra + 14);

    // La línea 100 escrita por el chico.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(editor->blockCount(), 100);
    QCOMPARE(editor->anchoNumeros(), 3 * cifra + 14);
    QTRY_COMPARE(numeros()->width(), 3 * cifra + 14);
    QCOMPARE(editor->viewport()->geometry().left(), editor->contentsRect().left() + 3 * cifra + 14);

    QTest::keyClick(editor, Qt::Key_Backspace);
    QTRY_COMPARE(numeros()->width(), 2 * cifra + 14);
}

void PruebaEditorCodigo::marca()
{
    editor->setPlainText(lineas(40));
    QCoreApplication::processEvents();
    QCOMPARE(puntosRojos(numeros()->grab().toImage()), 0);

    editor->marcarLinea(7);
    QCOMPARE(marcada(), 7);
    const QList<QTextEdit::ExtraSelection> marcas = editor->extraSelections();
    QCOMPARE(marcas.size(), 1);
    QCOMPARE(marcas.first().cursor.blockNumber(), 6);
    QVERIFY(marcas.first().format.property(QTextFormat::FullWidthSelection).toBool());
    QCOMPARE(marcas.first().format.background().color(), QColor(QStringLiteral("#FFBDBD")));
    QCOMPARE(editor->textCursor().blockNumber(), 6);
    QCOMPARE(editor->textCursor().positionInBlock(), 0);
    // En el medio de la vista, no arriba de todo.
    QVERIFY(editor->verticalScrollBar()->value() > 0);
    const int medio = editor->viewport()->height() / 2;
    QVERIFY2(qAbs(editor->cursorRect().center().y() - medio) <= editor->fontMetrics().height(),
             qPrintable(QString::number(editor->cursorRect().center().y())));
    QTRY_VERIFY(puntosRojos(numeros()->grab().toImage()) > 0);

    // Mover el cursor, con teclas y con el mouse: la marca queda.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(60, 10));
    QCOMPARE(marcada(), 7);
    QCOMPARE(editor->extraSelections().size(), 1);

    // La primera tecla que cambia el texto la saca, con el rojo del número.
    QTest::keyClick(editor, Qt::Key_X);
    QCOMPARE(marcada(), 0);
    QVERIFY(editor->extraSelections().isEmpty());
    QTRY_COMPARE(puntosRojos(numeros()->grab().toImage()), 0);
}

void PruebaEditorCodigo::marcaMasAllaDelFinal()
{
    editor->setPlainText(lineas(5));
    editor->moveCursor(QTextCursor::End);
    const int antes = editor->textCursor().position();
    editor->marcarLinea(6);
    QVERIFY(editor->extraSelections().isEmpty());
    QCOMPARE(editor->textCursor().position(), antes);
    editor->marcarLinea(0);
    QVERIFY(editor->extraSelections().isEmpty());
    QCOMPARE(editor->textCursor().position(), antes);
}

// Cambiar el "basado_en" de la tercera línea hace repintar todo el texto en
// la vuelta siguiente del ciclo de eventos, y Qt lo avisa como un cambio del
// documento: una marca puesta en el medio (un error que llega justo ahí) queda.
void PruebaEditorCodigo::marcaSobreviveAlRepintado()
{
    editor->setPlainText(QStringLiteral("# juego\n\nbasado_en Personaje2D\nvelocidad = 1"));
    QCoreApplication::processEvents();
    QTextCursor cursor(editor->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("basado_en Area2D"));
    editor->marcarLinea(4);
    QSignalSpy repintado(editor->document(), &QTextDocument::contentsChanged);
    QTRY_VERIFY(!repintado.isEmpty());
    QCOMPARE(marcada(), 4);
    QCOMPARE(editor->extraSelections().size(), 1);
}

QTEST_MAIN(PruebaEditorCodigo)
#include "prueba_editor_codigo.moc"
