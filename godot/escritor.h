#pragma once

// Escribe en una carpeta el proyecto descripto por generarProyecto: el
// project.godot, las copias de imágenes y sonidos, y cada archivo, con los
// guiones Cardil traducidos a GDScript. Con un registro de lo que escribió
// la vez anterior en esa carpeta, deja sin tocar lo que no cambió.

#include "godot/huellas.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace tolvo {

struct Proyecto;
class Traductor;

// Lo que una escritura dejó en una carpeta, para que la siguiente en la
// misma carpeta no vuelva a escribir un archivo que ya tiene lo que tiene que
// tener. Un archivo se deja sólo si sigue con la huella con que quedó (nadie
// lo borró, lo cambió ni puso otra cosa en su lugar) y lo que se escribiría
// ahora es lo mismo. Una escritura que falla deja el registro vacío.
struct Escritos {
    struct Archivo {
        QString texto;            // lo escrito, si no es una copia
        QString cardil;           // el guion del que salió la traducción
        QString origen;           // lo copiado, si es una copia
        huellas::Huella deOrigen; // el archivo copiado, tal como se leyó
        huellas::Huella huella;   // el archivo escrito
    };
    // Los nombres que declara un guion del proyecto, con su texto.
    struct Declarados {
        QString texto;
        QSet<QString> nombres;
    };

    QString carpeta;
    // Con qué se tradujo: las tablas del traductor no cambian después de
    // cargarlas, así que el mismo guion con los mismos nombres da lo mismo.
    const Traductor *traductor = nullptr;
    QSet<QString> nombres;
    // Por nombre relativo limpio en la carpeta.
    QHash<QString, Archivo> archivos;
    // Por nombre en Proyecto::archivos.
    QHash<QString, Declarados> declarados;
    // Cuántos archivos escribió o copió la última escritura.
    int escritosLaUltimaVez = 0;
};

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
// archivos no esperan a estar en el disco. Lo que había en la carpeta y el
// proyecto no nombra queda como estaba.
// Con escritos, lo que el registro muestra que ya está se deja como está (ni
// se traduce de nuevo), y el registro queda con lo de esta vez.
bool escribirProyecto(const Proyecto &proyecto, const QString &carpeta, const Traductor *traductor,
                      const QString &carpetaRecursos = QString(), Escritos *escritos = nullptr);

// Los nombres relativos (limpios) de los archivos que escribirProyecto deja
// en la carpeta: project.godot, cada copia y cada archivo, los guiones
// Cardil con el nombre de su traducción. No están los que caen fuera.
QSet<QString> archivosDelProyecto(const Proyecto &proyecto);

// El texto de project.godot del proyecto.
QString configuracionDelProyecto(const Proyecto &proyecto);

} // namespace tolvo
