/*
 * Tests a bare file name, without folders, against one case-insensitive pattern.
 */
#include "app/dispositivos.h"

#include <QRegularExpression>

namespace tolvo {

bool esDispositivoDeWindows(const QString &nombre)
{
    // "CON.txt" matches but "com10" doesn't: after the digit only a dot or the end fits.
    static const QRegularExpression dispositivo(
        QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9])(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return dispositivo.match(nombre).hasMatch();
}

} // namespace tolvo
