#pragma once

// Traer a un juego una imagen, un sonido o una música: lo que la ventana
// decide sin pantalla (los textos de cada clase de archivo, el filtro y la
// carpeta del diálogo, el nombre que se sugiere, a quién se le pregunta por
// una imagen nueva y dónde queda). Las revisiones del archivo son de
// Obra::traer.

#include "app/obra.h"

#include <QString>

namespace tolvo {

// Una clase de archivo, como la muestra el diálogo de «Traer».
struct ClaseDeArchivo {
    TipoRecurso tipo = Imagen;
    QString boton;  // emoji, salto de línea y descripción
    QString titulo; // del diálogo de archivos
    QString lugar;  // dónde va a aparecer el nombre, para la pregunta del nombre
};

// Las tres, en el orden de los botones: imagen, sonido, música.
const QList<ClaseDeArchivo> &clasesDeArchivo();
const ClaseDeArchivo &claseDeArchivo(TipoRecurso tipo);

// El único filtro del diálogo: "Elegí una imagen (*.png *.jpg …)".
QString filtroDeArchivos(TipoRecurso tipo);

// Donde arranca el diálogo de archivos: la carpeta Documentos del usuario.
QString carpetaParaTraer();

// El nombre que se sugiere para el archivo elegido: el del archivo sin
// carpeta ni última extensión, limpio como el de un recurso.
QString nombreSugerido(const QString &archivo);

// "Listo: …" después de traer un sonido o una música desde «Traer».
QString listoDeTraer(TipoRecurso tipo, const QString &nombre);
// "Listo: …" después de traer una imagen.
QString listoDeImagen(const QString &nombre);

// La pregunta de «Traer» por una imagen nueva: para la pieza elegida (si no
// es un cartel) o para el fondo, y el destino que toma la imagen si el chico
// dice que sí.
struct PreguntaDeImagen {
    QString texto;
    QString destino;
};
PreguntaDeImagen preguntaDeImagen(const Obra &obra, const QString &piezaElegida);

// Pone la imagen donde pide el destino: "fondo" en la escena elegida,
// "disfraz:" y un id entre los disfraces de esa pieza, otro id como imagen de
// esa pieza; el destino vacío, o una pieza que ya no está, no la pone en
// ningún lado (la imagen queda en el juego).
void ponerImagen(Obra &obra, const QString &destino, const QString &nombre);

} // namespace tolvo
