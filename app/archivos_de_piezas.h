#pragma once

// Cómo se llaman en el proyecto del motor los archivos de cada pieza, y de qué
// pieza es un archivo: el generador, el que escribe la carpeta y los mensajes
// de los errores del motor siguen esta misma regla.

#include <QString>

namespace tolvo {

// Los archivos de una pieza en el proyecto: todos llevan su id por nombre.
enum class ArchivoDePieza {
    Escena,    // "<id>.tscn"
    Guion,     // "<id>.cdl": el guion Cardil, que no se escribe tal cual sino traducido
    Traducido, // "<id>.gd": el que nombran su escena y los errores del motor
};

QString archivoDePieza(const QString &id, ArchivoDePieza cual);

// El id de la pieza de un archivo del proyecto: el nombre sin carpeta ni su
// última extensión ("guiones/pieza_3.gd" da "pieza_3"). Un archivo que no es
// de ninguna pieza ("escenas.gd") da un id que no encuentra ninguna.
QString piezaDelArchivo(const QString &archivo);

// El nombre con que se escribe traducido un guion Cardil del proyecto: el
// mismo, con ".gd" en lugar de ".cdl" (así el de una pieza conserva su id);
// vacío si el archivo no es un guion Cardil.
QString guionTraducido(const QString &archivo);

} // namespace tolvo
