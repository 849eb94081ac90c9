#include "app/aspecto.h"

namespace tolvo {

QStringList archivosDeDisfraces(const Obra &, const Pieza &)
{
    return {};
}

bool aspectoConImagen(const Obra &, const Pieza &)
{
    return false;
}

} // namespace tolvo
