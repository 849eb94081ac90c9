#pragma once

#include <QString>

namespace tolvo {

// En Windows "con", "nul", "com1"… son dispositivos con cualquier extensión:
// un archivo llamado así nunca llega al disco.
bool esDispositivoDeWindows(const QString &nombre);

} // namespace tolvo
