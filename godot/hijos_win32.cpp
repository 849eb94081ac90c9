// El motor muere con el programa en Windows: se lo mete en un trabajo del
// sistema (job object) que mata a sus procesos cuando se cierra, y el único
// que lo tiene abierto es el programa, así que se cierra cuando el programa
// termina de cualquier forma (también desde el administrador de tareas o al
// cerrarse la sesión). Sin Qt a propósito: así se puede revisar que compila
// con MinGW aunque en Linux no se arme el programa de Windows.

#include "godot/hijos.h"

#include <windows.h>

namespace tolvo {
namespace hijos {

namespace {

// El trabajo, armado la primera vez; nulo si no se pudo. No se cierra nunca:
// cerrarlo mataría al motor que corre.
HANDLE trabajo()
{
    static const HANDLE unico = [] {
        HANDLE nuevo = CreateJobObjectW(nullptr, nullptr);
        if (!nuevo)
            return HANDLE(nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites = {};
        limites.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (!SetInformationJobObject(nuevo, JobObjectExtendedLimitInformation, &limites,
                                     sizeof limites)) {
            CloseHandle(nuevo);
            return HANDLE(nullptr);
        }
        return nuevo;
    }();
    return unico;
}

} // namespace

void morirConElPadre(long long) {}

bool atar(long long pid)
{
    const HANDLE unTrabajo = trabajo();
    if (!unTrabajo || pid <= 0)
        return false;
    const HANDLE proceso =
        OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
    if (!proceso)
        return false;
    const bool atado = AssignProcessToJobObject(unTrabajo, proceso) != 0;
    CloseHandle(proceso);
    return atado;
}

} // namespace hijos
} // namespace tolvo
