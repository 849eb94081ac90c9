/*
 * Writes one prefixed UTF-8 line to stderr and flushes it so it appears immediately.
 */
#include "app/diagnostico.h"

#include <QByteArray>

#include <cstdio>

namespace tolvo {

void diagnostico(const QString &texto)
{
    const QByteArray linea = "Tolvo: " + texto.toUtf8() + '\n';
    std::fwrite(linea.constData(), 1, size_t(linea.size()), stderr);
    std::fflush(stderr);
}

} // namespace tolvo
