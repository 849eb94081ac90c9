#pragma once

// Dónde viven los juegos: la carpeta "Tolvo" en Documentos, con una carpeta
// por juego, y los juegos de ejemplo que el programa trae y copia ahí.

#include <QString>

namespace tolvo {

// Documentos › Tolvo. No se crea acá.
QString carpetaDeLosJuegos();

// Copia cada juego de ejemplo (cada subcarpeta de ejemplos) a la carpeta de
// los juegos cuando ahí no hay una carpeta con su nombre. Un juego que ya
// está no se toca, aunque le falten archivos: puede ser el de un chico.
// Lo que no se puede copiar se deja.
void copiarEjemplos(const QString &ejemplos, const QString &juegos);

} // namespace tolvo
