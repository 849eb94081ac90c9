#pragma once

// Dónde se guarda por primera vez un juego: una carpeta propia dentro de la
// carpeta de juegos, con el nombre del juego, que nunca es la de otro juego.

#include <QString>

namespace tolvo {

// El nombre del juego hecho nombre de carpeta: sin los signos que Windows no
// deja usar ni caracteres de control, sin blancos en las puntas ni puntos al
// final, cortado a un largo que todo disco acepta; "Mi juego" cuando no queda
// nada.
QString nombreDeCarpeta(const QString &nombreDelJuego);

// La carpeta para el primer guardado de un juego: la de su nombre dentro de
// carpetaDeJuegos o, cuando ya existe algo con ese nombre (otro juego, un
// ejemplo) o es un nombre que Windows reserva ("con", "nul", "com1"…), la
// primera libre de "Nombre 2", "Nombre 3"… Como todos los juegos nuevos se
// llaman igual, sin esto el primer guardado escribiría sobre el juego anterior.
QString carpetaParaGuardar(const QString &carpetaDeJuegos, const QString &nombreDelJuego);

} // namespace tolvo
