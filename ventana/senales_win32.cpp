// Las señales de fin en Windows: no hace nada, a propósito. Un programa con
// ventanas no recibe SIGTERM, SIGINT ni SIGHUP; cuando se cierra la sesión o
// se apaga la compu, Windows se lo dice a la ventana (WM_QUERYENDSESSION,
// WM_ENDSESSION), Qt lo atiende y después Windows termina el programa. El
// motor no queda andando porque se lo arranca atado al programa
// (godot/hijos_win32.cpp): muere con él de cualquier forma que termine.

#include "ventana/senales.h"

namespace tolvo {
namespace senales {

int escuchar()
{
    return -1;
}

int leer()
{
    return 0;
}

void soltar() {}

} // namespace senales
} // namespace tolvo
