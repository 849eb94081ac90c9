// El ensayo en el escenario, la presentación en su propia ventana y los
// avisos sobre bloques dudosos.

#include "ventana/ventana.h"

#include "app/avisos.h"
#include "ventana/estilo.h"

namespace tolvo {

void Ventana::ensayar() {}

void Ventana::parar() {}

void Ventana::presentar() {}

void Ventana::avisarCuidados()
{
    const QStringList avisos = cuidados(obra);
    if (avisos.isEmpty())
        return;
    QString texto = avisos.first();
    if (avisos.size() > 1)
        texto += QStringLiteral(" (y %1 más)").arg(avisos.size() - 1);
    // El primer ciclo lee todo en mayúsculas.
    if (grado < 4)
        texto = texto.toUpper();
    decir(texto, estilo::kCuidado);
}

} // namespace tolvo
