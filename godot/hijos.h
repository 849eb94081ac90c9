#pragma once

// Que el motor no sobreviva al programa que lo arrancó, aunque al programa lo
// maten sin aviso (kill -9, el administrador de tareas): un motor huérfano
// seguiría corriendo el juego, con su ventana, durante minutos. Cada sistema
// tiene su archivo (hijos_x11.cpp, hijos_win32.cpp); este encabezado no usa Qt
// para que la parte de Windows se pueda compilar sola.

namespace tolvo {
namespace hijos {

// En el proceso hijo, entre fork y exec, donde solo se puede hacer lo que se
// puede hacer en un manejador de señales: que el sistema lo mate cuando muera
// el programa `padre`; si el padre ya murió, termina enseguida. Donde el hijo
// no se prepara así (Windows) no hace nada.
void morirConElPadre(long long padre);

// En el programa, con el hijo `pid` ya arrancado: en Windows lo mete en un
// trabajo del sistema que muere con el programa; en Linux el hijo ya se
// encargó al nacer. Falso si no se pudo.
bool atar(long long pid);

} // namespace hijos
} // namespace tolvo
