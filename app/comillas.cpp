/*
 * Escapes text for quoted strings, and can add the surrounding quotes as well.
 */
#include "app/comillas.h"

namespace tolvo {

QString escapadoEntreComillas(const QString &s)
{
    QString r;
    r.reserve(s.size() + 8);
    for (const QChar c : s) {
        if (c == QLatin1Char('\\'))
            r += QLatin1String("\\\\");
        else if (c == QLatin1Char('"'))
            r += QLatin1String("\\\"");
        else if (c == QLatin1Char('\n'))
            r += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            r += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            r += c;
        else if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
                 c == QChar::ParagraphSeparator)
            r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r;
}

QString entreComillas(const QString &s)
{
    return QLatin1Char('"') + escapadoEntreComillas(s) + QLatin1Char('"');
}

} // namespace tolvo
