#pragma once

// Escribe en una carpeta el proyecto descripto por generarProyecto: el
// project.godot, las copias de imágenes y sonidos, y cada archivo, con los
// guiones Cardil traducidos a GDScript.

#include <QString>

namespace tolvo {

struct Proyecto;
class Traductor;

// Devuelve true sólo si se escribieron project.godot, cada copia y cada
// archivo; sigue con los demás aunque uno falle. Se rechaza (y da false) un
// destino que cae fuera de la carpeta o cuyo camino pasa por un enlace, y una
// copia cuyo origen no es un recurso incluido (":/…") ni un archivo de la
// carpeta "recursos" del juego: carpetaRecursos, o cuando viene vacía,
// cualquier carpeta llamada "recursos". Sólo se copia un archivo común (una
// FIFO no cuelga el ensayo: esa copia falla), y un SVG que nombra archivos de
// afuera no se copia, sin que eso sea una falla: el juego dibuja esa pieza con
// su color. Con traductor nulo los guiones Cardil
// se escriben sin traducir. El proyecto se rehace en cada ensayo: los
// archivos no esperan a estar en el disco.
bool escribirProyecto(const Proyecto &proyecto, const QString &carpeta, const Traductor *traductor,
                      const QString &carpetaRecursos = QString());

// El texto de project.godot del proyecto.
QString configuracionDelProyecto(const Proyecto &proyecto);

} // namespace tolvo
