#pragma once

// Las carpetas donde se escribe el proyecto del motor antes de correrlo:
// "tolvo/ensayo" y "tolvo/presentacion" dentro de la carpeta temporal del
// sistema. La carpeta temporal es de todos los usuarios de la compu, así que
// "tolvo" se crea solo para el usuario, y no se borra ni se escribe nada a
// través de un enlace o de una carpeta de otro: en ese caso el proyecto va a
// una carpeta privada del usuario, y el chico puede ensayar igual.
//
// Cada programa que anda tiene las suyas, apartadas con un candado al lado
// ("tolvo/ensayo.candado") hasta que termina: vaciar la de otro programa le
// cambiaría el juego a su motor mientras corre. Un segundo programa usa
// "tolvo/ensayo-2", un tercero "tolvo/ensayo-3", y así.

#include <QString>

namespace tolvo {

enum class Corrida {
    Ensayo,       // "tolvo/ensayo"
    Presentacion, // "tolvo/presentacion"
};

// La carpeta de este programa para escribir el proyecto de esa corrida,
// recién vaciada (existe y no tiene nada), o vacío si no hay ninguna carpeta
// donde escribir. Es la misma en cada llamada mientras siga siendo usable.
QString carpetaTemporal(Corrida corrida);

} // namespace tolvo
