#include "editores/resaltador.h"

#include "app/herencia.h"
#include "godot/traductor.h"

#include <QColor>
#include <QFont>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextDocument>

namespace tolvo {

namespace {

// Una sola expresión para toda una lista: cada palabra entera, tal cual se
// escribe. El orden de las palabras no importa porque cada una va entre
// límites de palabra.
QRegularExpression patronDePalabras(const QStringList &palabras)
{
    QStringList escapadas;
    escapadas.reserve(palabras.size());
    for (const QString &p : palabras)
        escapadas << QRegularExpression::escape(p);
    return QRegularExpression(QStringLiteral("\\b(") + escapadas.join(QLatin1Char('|')) +
                              QStringLiteral(")\\b"));
}

QTextCharFormat formato(QLatin1String color, bool negrita = false, bool cursiva = false)
{
    QTextCharFormat f;
    f.setForeground(QColor(color));
    if (negrita)
        f.setFontWeight(QFont::Bold);
    if (cursiva)
        f.setFontItalic(true);
    return f;
}

} // namespace

Resaltador::Resaltador(QTextDocument *documento, const Traductor *traductor, const Colores &colores)
    : QSyntaxHighlighter(documento)
{
    if (traductor) {
        reglas << Regla(patronDePalabras(traductor->palabrasClave.keys()),
                        formato(colores.palabrasClave, true));
        reglas << Regla(patronDePalabras(traductor->tipos.keys() + traductor->clases.keys()),
                        formato(colores.clasesYTipos, true));
        reglas << Regla(patronDePalabras(traductor->virtuales.keys() + traductor->metodos.keys() +
                                         traductor->funcionesGlobales.keys()),
                        formato(colores.funciones));
    }
    reglas << Regla(QRegularExpression(QStringLiteral("\\b\\d+(\\.\\d+)?\\b")),
                    formato(colores.numeros));
    reglas << Regla(QRegularExpression(QStringLiteral("\\$\\w+")), formato(colores.nodos, true));
    reglasFinales << Regla(QRegularExpression(QStringLiteral("\"[^\"]*\"")),
                           formato(colores.textos));
    reglasFinales << Regla(QRegularExpression(QStringLiteral("#[^\\n]*")),
                           formato(colores.comentarios, false, true));
    formatoNombres = formato(colores.heredados);
    formatoNombres.setBackground(QColor(colores.fondoHeredados));

    // Cambiar la clase de "basado_en" cambia qué nombres son heredados en todo
    // el texto, no solo en la línea tocada. Se repinta todo después, fuera del
    // aviso del documento.
    connect(documento, &QTextDocument::contentsChanged, this, [this] {
        if (claseDelGuion() == clase)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QScopedValueRollback<bool> enRepintado(repintando, true);
                rehighlight();
            },
            Qt::QueuedConnection);
    });
}

Resaltador::~Resaltador() = default;

QString Resaltador::claseDelGuion() const
{
    static const QRegularExpression basado(QStringLiteral("^\\s*basado_en\\s+(\\w+)"));
    QTextBlock bloque = document()->firstBlock();
    for (int i = 0; i < 12 && bloque.isValid(); ++i, bloque = bloque.next()) {
        const QRegularExpressionMatch m = basado.match(bloque.text());
        if (m.hasMatch())
            return m.captured(1);
    }
    return QString();
}

void Resaltador::aplicar(const QList<Regla> &lista, const QString &texto)
{
    for (const Regla &regla : lista) {
        QRegularExpressionMatchIterator it = regla.first.globalMatch(texto);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.capturedLength() > 0)
                setFormat(int(m.capturedStart()), int(m.capturedLength()), regla.second);
        }
    }
}

void Resaltador::highlightBlock(const QString &texto)
{
    if (currentBlock() == document()->firstBlock() || clase.isNull()) {
        const QString nueva = claseDelGuion();
        if (clase.isNull() || nueva != clase) {
            // Ya determinada, aunque sea vacía: deja de ser nula.
            clase = nueva.isEmpty() ? QStringLiteral("") : nueva;
            nombres = clase.isEmpty() ? QStringList() : nombresHeredados(clase);
            patronNombres =
                QRegularExpression(QStringLiteral("(?<![\\w.$])(") +
                                   nombres.join(QLatin1Char('|')) + QStringLiteral(")(?!\\w)"));
        }
    }
    aplicar(reglas, texto);
    if (!nombres.isEmpty())
        aplicar({Regla(patronNombres, formatoNombres)}, texto);
    aplicar(reglasFinales, texto);

    // Las líneas del guion armado que cuentan lo heredado: el nombre se ve con
    // el color de lo heredado también dentro del comentario.
    static const QRegularExpression enLaLista(QStringLiteral("^#   (?:aviso )?(\\w+)"));
    const QRegularExpressionMatch m = enLaLista.match(texto);
    if (m.hasMatch() && nombres.contains(m.captured(1)))
        setFormat(int(m.capturedStart(1)), int(m.capturedLength(1)), formatoNombres);
}

} // namespace tolvo
