/*
 * Exits with 0 only when a new Obra has four pieces.
 */
#include "app/obra.h"

#include <cstdio>

int main()
{
    const tolvo::Obra obra = tolvo::Obra::nueva();
    std::printf("%lld piezas\n", static_cast<long long>(obra.piezas.size()));
    return obra.piezas.size() == 4 ? 0 : 1;
}
