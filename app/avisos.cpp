#include "app/avisos.h"

namespace tolvo {

QStringList cuidados(const Obra &)
{
    return {};
}

} // namespace tolvo
