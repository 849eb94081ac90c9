#pragma once

// El juego entero descripto como un proyecto del motor Godot, en memoria:
// cada archivo de texto con su contenido y la lista de archivos a copiar.

#include <QHash>
#include <QString>

namespace tolvo {

struct Obra;
struct Pieza;

struct Proyecto {
    QString nombre = QStringLiteral("Mi juego");
    // Nombre relativo a la carpeta del proyecto → texto entero del archivo.
    // Los que terminan en ".cdl" son guiones Cardil, que se escriben traducidos.
    QHash<QString, QString> archivos;
    QString escenaPrincipal = QStringLiteral("escenario.tscn");
    int ancho = 960;
    int alto = 540;
    // Nombre del autoload → archivo de su script (una clave de archivos).
    QHash<QString, QString> autoloads;
    QString acciones;
    // Destino relativo a la carpeta del proyecto → origen: un archivo de la
    // carpeta "recursos" del juego o un recurso incluido (":/…").
    QHash<QString, QString> copias;
};

// Describe el juego como proyecto. carpetaRecursos es la carpeta "recursos"
// del juego, o vacía si el juego todavía no tiene carpeta (no se copia
// ningún archivo traído). Nunca falla.
Proyecto generarProyecto(const Obra &obra, const QString &carpetaRecursos);

// La escena de una pieza (texto .tscn) y, en codigo, su guion Cardil: el
// código propio de la pieza o el armado con sus bloques.
QString escenaDePieza(const Obra &obra, const Pieza &pieza, QString *codigo);

// Un nombre de nodo válido para el motor hecho con el nombre que escribió el
// chico: sin los caracteres que el motor no acepta en un nombre ni los de
// control, y "Pieza" si no queda nada.
QString nombreDeNodo(const QString &nombre);

} // namespace tolvo
