#include "app/aspecto.h"

#include "app/bloques.h"
#include "app/obra.h"

namespace tolvo {

QStringList archivosDeDisfraces(const Obra &obra, const Pieza &pieza)
{
    QStringList archivos;
    const QStringList nombres = pieza.disfraces();
    for (const QString &nombre : nombres) {
        // Un disfraz cuya imagen se sacó del juego no se muestra.
        if (const Recurso *recurso = obra.recurso(nombre, Imagen))
            archivos << recurso->archivo;
    }
    return archivos;
}

bool aspectoConImagen(const Obra &obra, const Pieza &pieza)
{
    if (!archivosDeDisfraces(obra, pieza).isEmpty())
        return true;
    // Sin imágenes todavía, un bloque de disfraz igual necesita el nodo de
    // imagen para tener a quién pedírselo.
    bool cambiaDisfraz = false;
    for (const Pila &pila : pieza.guion) {
        recorrer(pila.bloques, [&cambiaDisfraz](const Bloque &bloque) {
            if (bloque.id == QLatin1String("cambiar_disfraz") ||
                bloque.id == QLatin1String("siguiente_disfraz"))
                cambiaDisfraz = true;
        });
    }
    return cambiaDisfraz;
}

} // namespace tolvo
