#include "app/cardil.h"

#include "app/obra.h"

namespace tolvo {

QString guionCardil(const Obra &, const Pieza &)
{
    return QStringLiteral("\n");
}

} // namespace tolvo
