/*
 * Keeps one pending value per key; `claves` holds the arrival order and `valores` the values, so
 * the two must change together.
 */
#include "conexion/ordenes_retenidas.h"

namespace tolvo {

void OrdenesRetenidas::guardar(const QString &clave, const QString &valor)
{
    auto guardada = valores.find(clave);
    if (guardada != valores.end()) {
        guardada.value() = valor;
        ++cuantasTiradas;
        return;
    }
    // Checked after the lookup, so a key already waiting can still be updated when the list is
    // full.
    if (claves.size() >= kClaves) {
        ++cuantasTiradas;
        return;
    }
    claves.append(clave);
    valores.insert(clave, valor);
}

QList<Mensaje> OrdenesRetenidas::sacar()
{
    QList<Mensaje> ordenes;
    ordenes.reserve(claves.size());
    for (const QString &clave : std::as_const(claves))
        ordenes.append({clave, valores.value(clave)});
    olvidar();
    return ordenes;
}

void OrdenesRetenidas::olvidar()
{
    claves.clear();
    valores.clear();
    cuantasTiradas = 0;
}

} // namespace tolvo
