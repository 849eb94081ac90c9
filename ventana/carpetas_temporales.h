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

#include <QSet>
#include <QString>

namespace tolvo {

enum class Corrida {
    Ensayo,       // "tolvo/ensayo"
    Presentacion, // "tolvo/presentacion"
};

// La carpeta de este programa para escribir el proyecto de esa corrida,
// recién vaciada, o vacío si no hay ninguna carpeta donde escribir. Es la
// misma en cada llamada mientras siga siendo usable. Del vaciado se salvan
// los archivos comunes de conservar (nombres relativos a la carpeta, como
// los da archivosDelProyecto) y las carpetas de verdad que llevan a ellos:
// quedan los que el proyecto va a tener, y Motor::preparar escribe de nuevo
// los que no son lo que dejó la vez anterior. Todo lo demás se va, también un
// enlace con el nombre de uno de ellos y lo que dejó el motor (".godot").
QString carpetaTemporal(Corrida corrida, const QSet<QString> &conservar = QSet<QString>());

} // namespace tolvo
