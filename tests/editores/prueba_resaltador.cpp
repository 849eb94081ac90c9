// Los colores del código: cada clase de palabra sale de su tabla del
// traductor (una tabla de prueba con palabras inventadas, así ninguna puede
// venir de otra lista), los números, los nodos con "$", los textos, los
// comentarios y los nombres heredados de la clase del "basado_en".

#include "editores/editor_codigo.h"
#include "godot/traductor.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

using namespace tolvo;

namespace {

// Una palabra por tabla, ninguna del vocabulario de verdad, y "basado_en".
Traductor tablaDePrueba()
{
    Traductor t;
    t.palabrasClave.insert(QStringLiteral("basado_en"), QStringLiteral("extends"));
    t.palabrasClave.insert(QStringLiteral("cuandito"), QStringLiteral("if"));
    t.tipos.insert(QStringLiteral("Numerito"), QStringLiteral("int"));
    t.clases.insert(QStringLiteral("Personaje2D"), QStringLiteral("CharacterBody2D"));
    t.virtuales.insert(QStringLiteral("_al_ratito"), QStringLiteral("_ready"));
    t.metodos.insert(QStringLiteral("girar_un_poco"), {QStringLiteral("rotate")});
    // También heredado: lo heredado le gana.
    t.metodos.insert(QStringLiteral("mover_y_deslizar"), {QStringLiteral("move_and_slide")});
    t.funcionesGlobales.insert(QStringLiteral("azarcito"), QStringLiteral("randf"));
    return t;
}

// La letra de cada formato del editor; "?" para uno que no es ninguno.
QChar letraDe(const QTextCharFormat &f)
{
    // A null fondo means the format must have no background at all, not that the background is
    // ignored.
    struct Papel {
        char letra;
        const char *color;
        bool negrita;
        bool cursiva;
        const char *fondo;
    };
    static const Papel papeles[] = {
        {'K', "#9B2FA6", true, false, nullptr},  {'T', "#1971C2", true, false, nullptr},
        {'F', "#0B7285", false, false, nullptr}, {'N', "#D9480F", false, false, nullptr},
        {'D', "#5C940D", true, false, nullptr},  {'S', "#2B8A3E", false, false, nullptr},
        {'C', "#868E96", false, true, nullptr},  {'H', "#8A4B00", false, false, "#FFE8B8"},
    };
    // Colour, weight, slant and background must all agree. A format with the right colour but a
    // missing bold falls through to "?", so the mask comparison fails. The colours in the table
    // are all different, so the order of the rows does not matter.
    for (const Papel &p : papeles) {
        // An unset brush still reports a colour, black, so the lack of a background is tested
        // through the brush style.
        const bool fondo = p.fondo ? f.background().color() == QColor(QLatin1String(p.fondo))
                                   : f.background().style() == Qt::NoBrush;
        if (f.foreground().color() == QColor(QLatin1String(p.color)) &&
            (f.fontWeight() == QFont::Bold) == p.negrita && f.fontItalic() == p.cursiva && fondo)
            return QLatin1Char(p.letra);
    }
    return QLatin1Char('?');
}

// Una letra por carácter de la línea: la de su formato, "." sin formato.
QString mascara(const QTextBlock &linea)
{
    QString m(linea.text().size(), QLatin1Char('.'));
    // A syntax highlighter leaves its colours in the layout's extra formats and not in the
    // document's own character formats, so they have to be read from here.
    const QList<QTextLayout::FormatRange> rangos = linea.layout()->formats();
    for (const QTextLayout::FormatRange &r : rangos) {
        // A range with start 4 and length 3 fills positions 4 to 6. The check against m.size()
        // stops a range that reaches past the text from writing outside the mask. If two ranges
        // overlap, the later one wins.
        for (int i = r.start; i < r.start + r.length && i < m.size(); ++i)
            m[i] = letraDe(r.format);
    }
    return m;
}

// The earlier lines of a script serve as context. A script ending in a line break would leave an
// empty last block and so an empty mask.
QString ultimaLinea(const EditorCodigo &editor)
{
    return mascara(editor.document()->lastBlock());
}

} // namespace

class PruebaResaltador : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with colores() through the _data suffix and runs colores() once per
    // row.
    void colores_data();
    void colores();
    void sinTraductor();
    void cambioDeClase();
    void basadoEnLaLinea13();
};

void PruebaResaltador::colores_data()
{
    QTest::addColumn<QString>("guion"); // se mira su última línea
    QTest::addColumn<QString>("esperada");
    // Ends in a line break so that the text appended by each row becomes the last line, the one
    // that is checked.
    const QString base = QStringLiteral("basado_en Personaje2D\n");

    QTest::newRow("palabra clave y clase")
        << QStringLiteral("basado_en Personaje2D") << QStringLiteral("KKKKKKKKK.TTTTTTTTTTT");
    QTest::newRow("palabra clave, tipo y número")
        << base + QStringLiteral("cuandito x: Numerito") << QStringLiteral("KKKKKKKK....TTTTTTTT");
    // Virtuals, methods and global functions share the letter F, so this row shows that each table
    // is consulted but not which one gave the colour.
    QTest::newRow("virtual, método y función global")
        << base + QStringLiteral("_al_ratito girar_un_poco(azarcito())")
        << QStringLiteral("FFFFFFFFFF.FFFFFFFFFFFFF.FFFFFFFF...");
    QTest::newRow("solo la palabra entera")
        << base + QStringLiteral("cuanditos xcuandito Numeritos")
        << QStringLiteral(".............................");
    // The decimal point belongs to the number, so 3.25 gives NNNN, while the 2 of x2 stays a dot
    // because it continues a word.
    QTest::newRow("decimal, y un dígito dentro de una palabra")
        << base + QStringLiteral("n = 3.25 + x2 + 7") << QStringLiteral("....NNNN........N");
    // The node name stops at the dot, which has no format, and the word after it is looked up as
    // usual.
    QTest::newRow("nodo con $") << base + QStringLiteral("$Ojo.cuandito")
                                << QStringLiteral("DDDD.KKKKKKKK");
    QTest::newRow("palabra clave dentro de un texto")
        << base + QStringLiteral("decir(\"cuandito 3\")") << QStringLiteral("......SSSSSSSSSSSS.");
    // The string colour survives on the two characters before the #. The seven from # onwards,
    // closing quote included, are comment.
    QTest::newRow("un # dentro de un texto es comentario hasta el final")
        << base + QStringLiteral("x = \"a#b\" + 1") << QStringLiteral("....SSCCCCCCC");
    QTest::newRow("el comentario le gana a todo")
        << base + QStringLiteral("cuandito 1: # cuandito \"velocidad\" 3")
        << QStringLiteral("KKKKKKKK.N..CCCCCCCCCCCCCCCCCCCCCCCC");
    // velocidad is in none of the test tables, so its H can come only from the base class.
    // mover_y_deslizar is also a method and would be F if the inherited colour did not win.
    QTest::newRow("heredado solo, también si es método")
        << base + QStringLiteral("velocidad = mover_y_deslizar()")
        << QStringLiteral("HHHHHHHHH...HHHHHHHHHHHHHHHH..");
    QTest::newRow("heredado después de un punto o de $ no")
        << base + QStringLiteral("otro.velocidad + $velocidad")
        << QStringLiteral(".................DDDDDDDDDD");
    // Here the inherited name keeps its H inside a comment, unlike the quoted velocidad of the row
    // where the comment beats everything.
    QTest::newRow("línea de la lista de heredados")
        << base + QStringLiteral("#   velocidad: Par — rápido")
        << QStringLiteral("CCCCHHHHHHHHHCCCCCCCCCCCCCC");
    QTest::newRow("aviso que la clase no hereda: comentario")
        << base + QStringLiteral("#   aviso cuerpo_entrando(cuerpo)")
        << QStringLiteral("CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC");
    // Does not use base, because the same line must change colour when the class is Area2D: 10 C,
    // 15 H for cuerpo_entrando and 8 C.
    QTest::newRow("aviso que la clase hereda")
        << QStringLiteral("basado_en Area2D\n#   aviso cuerpo_entrando(cuerpo)")
        << QStringLiteral("CCCCCCCCCCHHHHHHHHHHHHHHHCCCCCCCC");
    QTest::newRow("sin basado_en no hay heredados")
        << QStringLiteral("velocidad = 1") << QStringLiteral("............N");
}

void PruebaResaltador::colores()
{
    QFETCH(QString, guion);
    QFETCH(QString, esperada);
    // Declared before the editor, which receives its address, so that the table is destroyed after
    // it.
    const Traductor tabla = tablaDePrueba();
    EditorCodigo editor(&tabla);
    editor.setPlainText(guion);
    // Repainting for the class waits for the event loop, so the mask is read after the pending
    // events have run.
    QCoreApplication::processEvents();
    QCOMPARE(ultimaLinea(editor), esperada);
}

void PruebaResaltador::sinTraductor()
{
    EditorCodigo editor(nullptr);
    editor.setPlainText(QStringLiteral("basado_en Personaje2D\ncuandito velocidad $a 3 \"x\" # y"));
    QCoreApplication::processEvents();
    // Both words of this line get their colour from the tables, so without a translator all 21
    // characters stay plain.
    QCOMPARE(mascara(editor.document()->firstBlock()), QStringLiteral("....................."));
    // Inherited names, nodes, numbers, strings and comments do not need the table. cuandito does,
    // and stays plain.
    QCOMPARE(ultimaLinea(editor), QStringLiteral(".........HHHHHHHHH.DD.N.SSS.CCC"));
}

// Cambiar la clase en la tercera línea vuelve a pintar todo el texto, cuando
// corre el ciclo de eventos.
void PruebaResaltador::cambioDeClase()
{
    const Traductor tabla = tablaDePrueba();
    EditorCodigo editor(&tabla);
    editor.setPlainText(QStringLiteral("# juego\n\nbasado_en Personaje2D\nvelocidad = 1\n"
                                       "cuerpo_entrando"));
    QCoreApplication::processEvents();
    // Block numbers start at 0, so 3 is the fourth line.
    QTextBlock velocidad = editor.document()->findBlockByNumber(3);
    QCOMPARE(mascara(velocidad), QStringLiteral("HHHHHHHHH...N"));
    QCOMPARE(ultimaLinea(editor), QStringLiteral("..............."));

    QTextCursor cursor(editor.document()->findBlockByNumber(2));
    // The selection stops before the line break, so insertText replaces the text of the third line
    // and the lines below keep their numbers.
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("basado_en Area2D"));
    // The repaint is deferred, so this comparison retries until it happens. The last line can then
    // be compared directly, because the whole text is repainted together.
    QTRY_COMPARE(mascara(editor.document()->findBlockByNumber(3)), QStringLiteral("............N"));
    QCOMPARE(ultimaLinea(editor), QStringLiteral("HHHHHHHHHHHHHHH"));
}

void PruebaResaltador::basadoEnLaLinea13()
{
    const Traductor tabla = tablaDePrueba();
    EditorCodigo editor(&tabla);
    QString guion;
    for (int i = 0; i < 12; ++i)
        guion += QStringLiteral("# nada\n");
    guion += QStringLiteral("basado_en Personaje2D\nvelocidad");
    editor.setPlainText(guion);
    QCoreApplication::processEvents();
    QCOMPARE(ultimaLinea(editor), QStringLiteral("........."));
}

// Creates the application object that processEvents and QTRY_COMPARE rely on.
QTEST_MAIN(PruebaResaltador)
#include "prueba_resaltador.moc"
