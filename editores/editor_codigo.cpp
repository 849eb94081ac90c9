/*
 * A plain text editor that numbers its lines in a child widget laid over a reserved left margin,
 * marks one line as wrong and continues the indentation on Enter. The constructor wires the
 * signals: a new line count resizes the margin, a viewport update scrolls or repaints the numbers,
 * and an edit drops the mark. lineaError is the shared state: actualizarMarcas turns it into a
 * background and pintarNumeros into a bold red number, so after changing it actualizarMarcas has
 * to be called.
 */
#include "editores/editor_codigo.h"

#include "editores/resaltador.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>

namespace tolvo {

// La columna de números: la pinta el editor, que sabe dónde cae cada línea.
class Numeros : public QWidget {
public:
    // The editor is both parent and target, so the column is destroyed with it and the pointer
    // lasts as long as it is needed.
    explicit Numeros(EditorCodigo *duenio) : QWidget(duenio), editor(duenio) {}
    ~Numeros() override = default;

    QSize sizeHint() const override { return QSize(editor->anchoNumeros(), 0); }

protected:
    void paintEvent(QPaintEvent *evento) override { editor->pintarNumeros(evento); }

private:
    EditorCodigo *editor;
};

namespace {

// Consolas donde está; si no, la de ancho fijo del sistema.
QFont letraDeCodigo()
{
    const QString consolas = QStringLiteral("Consolas");
    QFont letra = QFontDatabase::hasFamily(consolas)
                      ? QFont(consolas)
                      : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    letra.setStyleHint(QFont::Monospace);
    letra.setFixedPitch(true);
    letra.setPointSize(11);
    return letra;
}

// Counts by dividing by ten: 128 goes to 12 and then 1, giving 3. Anything below 10 gives 1.
int cifras(int numero)
{
    int n = 1;
    for (; numero >= 10; numero /= 10)
        ++n;
    return n;
}

} // namespace

EditorCodigo::EditorCodigo(const Traductor *traductor, QWidget *padre) : QPlainTextEdit(padre)
{
    setFont(letraDeCodigo());
    // Measured with the font set just above, so the order matters: a tab is as wide as four of its
    // spaces.
    setTabStopDistance(4 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setStyleSheet(QStringLiteral("QPlainTextEdit{background:#FFFFFF;border:none;}"));

    resaltador = new Resaltador(document(), traductor, kClaros);
    numeros = new Numeros(this);
    numeros->setObjectName(QStringLiteral("numeros"));

    connect(this, &QPlainTextEdit::blockCountChanged, this,
            [this] { setViewportMargins(anchoNumeros(), 0, 0, 0); });
    // A nonzero dy means the text scrolled, so the column's pixels are moved along with it;
    // otherwise only the strip beside the changed area is repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy != 0)
            numeros->scroll(0, dy);
        else
            numeros->update(0, rect.y(), numeros->width(), rect.height());
    });
    // La marca es del texto que el motor leyó: cualquier cambio la vuelve vieja.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Signals that arrive while the highlighter is repainting everything are not edits, so
        // they leave the mark alone.
        if (lineaError > 0 && !resaltador->repintandoTodo()) {
            lineaError = 0;
            actualizarMarcas();
        }
    });
    // An empty document already has its one block, so no count change announces it; the first
    // margin is set by hand.
    setViewportMargins(anchoNumeros(), 0, 0, 0);
}

EditorCodigo::~EditorCodigo() = default;

int EditorCodigo::anchoNumeros() const
{
    const int digitos = qMax(2, cifras(qMax(1, blockCount())));
    return digitos * fontMetrics().horizontalAdvance(QLatin1Char('9')) + 14;
}

void EditorCodigo::pintarNumeros(QPaintEvent *evento)
{
    // Paints on the column, not on the editor, so it must be called from within the column's own
    // paint event.
    QPainter pintor(numeros);
    pintor.fillRect(evento->rect(), QColor(QStringLiteral("#F3E6F5")));
    QFont normal = font();
    normal.setWeight(QFont::Normal);
    QFont negrita = font();
    negrita.setWeight(QFont::Bold);
    const QColor gris(QStringLiteral("#9A8E9E"));
    const QColor rojo(QStringLiteral("#C62828"));

    // Starts at the first visible line, with contentOffset bringing its position to viewport
    // coordinates, and stops below the exposed area, so the cost doesn't grow with the document.
    QTextBlock linea = firstVisibleBlock();
    int arriba = qRound(blockBoundingGeometry(linea).translated(contentOffset()).top());
    int abajo = arriba + qRound(blockBoundingRect(linea).height());
    while (linea.isValid() && arriba <= evento->rect().bottom()) {
        if (linea.isVisible() && abajo >= evento->rect().top()) {
            const int numero = linea.blockNumber() + 1;
            const bool marcada = numero == lineaError;
            pintor.setFont(marcada ? negrita : normal);
            pintor.setPen(marcada ? rojo : gris);
            pintor.drawText(0, arriba, numeros->width() - 6, fontMetrics().height(), Qt::AlignRight,
                            QString::number(numero));
        }
        linea = linea.next();
        arriba = abajo;
        abajo = arriba + qRound(blockBoundingRect(linea).height());
    }
}

void EditorCodigo::actualizarMarcas()
{
    QList<QTextEdit::ExtraSelection> marcas;
    const QTextBlock linea = document()->findBlockByNumber(lineaError - 1);
    if (lineaError > 0 && linea.isValid()) {
        QTextEdit::ExtraSelection marca;
        marca.format.setBackground(QColor(QStringLiteral("#FFBDBD")));
        // The cursor selects nothing; this property is what stretches the background across the
        // whole row.
        marca.format.setProperty(QTextFormat::FullWidthSelection, true);
        marca.cursor = QTextCursor(linea);
        marcas << marca;
    }
    // With no valid line the list is empty, which removes the earlier mark.
    setExtraSelections(marcas);
    numeros->update();
}

void EditorCodigo::marcarLinea(int linea)
{
    lineaError = linea;
    actualizarMarcas();
    // A line past the end gets no background and leaves the cursor where it was.
    if (linea > 0 && linea <= blockCount()) {
        setTextCursor(QTextCursor(document()->findBlockByNumber(linea - 1)));
        centerCursor();
    }
}

void EditorCodigo::keyPressEvent(QKeyEvent *evento)
{
    const bool nuevaLinea = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    if (!nuevaLinea || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(evento);
        return;
    }
    // Read before the key is handled, because afterwards the cursor is already on the new line. A
    // line with one leading tab that ends in a colon gives two tabs.
    const QString texto = textCursor().block().text();
    qsizetype largo = 0;
    while (largo < texto.size() &&
           (texto.at(largo) == QLatin1Char('\t') || texto.at(largo) == QLatin1Char(' ')))
        ++largo;
    QString sangria = texto.left(largo);
    if (texto.trimmed().endsWith(QLatin1Char(':')))
        sangria += QLatin1Char('\t');

    // Con Mayúscula, Enter cortaría la línea sin empezar otra: se vería como
    // dos líneas con un solo número, y los números del motor no coincidirían
    // con los que ve el chico. Siempre es una línea nueva.
    QKeyEvent sinMayuscula(evento->type(), evento->key(), evento->modifiers() & ~Qt::ShiftModifier,
                           evento->text(), evento->isAutoRepeat(), ushort(evento->count()));
    QPlainTextEdit::keyPressEvent(&sinMayuscula);
    // The base class answered on the copy, so its verdict is carried back to the real event.
    evento->setAccepted(sinMayuscula.isAccepted());
    if (!sangria.isEmpty()) {
        // Con el salto, un solo paso para deshacer.
        QTextCursor cursor = textCursor();
        cursor.joinPreviousEditBlock();
        cursor.insertText(sangria);
        cursor.endEditBlock();
        setTextCursor(cursor);
    }
}

void EditorCodigo::resizeEvent(QResizeEvent *evento)
{
    QPlainTextEdit::resizeEvent(evento);
    const QRect r = contentsRect();
    // The viewport has no top margin, so the column starts at the same height and block positions
    // serve for the numbers unchanged.
    numeros->setGeometry(QRect(r.left(), r.top(), anchoNumeros(), r.height()));
}

} // namespace tolvo
