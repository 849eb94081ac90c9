#pragma once

// Las imágenes de un juego: qué se toma como imagen al traerla, y cómo se lee
// la de un archivo del juego para dibujarla en el escenario. Una imagen vale
// sólo si Qt la lee entera con el formato de su extensión (el mismo con que
// el motor la va a abrir), y un SVG sólo si no nombra nada fuera de sí: con
// un <image href="/home/…/foto.png"> mostraría cualquier imagen del disco.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tolvo {

// Lo más grande que se lee de una imagen de un juego para dibujarla. Al
// traerla el tope es el de Obra::traer, que es menor; una más grande sólo
// pudo llegar copiada a mano.
inline constexpr qint64 kTopeDeImagenDeJuego = qint64(64) * 1024 * 1024;

// La imagen de los datos, leída con el formato de la extensión ("png",
// "jpg", "jpeg", "webp" o "svg", sin mirar mayúsculas); nula si es de otra
// extensión, si Qt no la puede leer entera con ese formato o si es un SVG
// que nombra algo fuera de sí.
QImage imagenDeDatos(const QByteArray &datos, const QString &extension);

// Si el SVG no nombra nada fuera de sí mismo: sus referencias (href,
// url(…)) son sólo a partes suyas ("#…") o datos adentro ("data:…", que si
// son otro SVG se revisan igual). Un SVG que no se puede leer como XML, o
// comprimido, no se puede revisar y no vale.
bool svgSinAfuera(const QByteArray &svg);

// La imagen del archivo para dibujarla: nula si no es un archivo común (una
// FIFO colgaría al programa), si pasa de kTopeDeImagenDeJuego, o si
// imagenDeDatos no la lee. Entonces la pieza se dibuja como su figura de color.
QImage imagenDeArchivo(const QString &ruta);

} // namespace tolvo
