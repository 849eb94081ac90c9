#pragma once

// Lo que muestran las formas de «Cómo es» sin necesidad de pantalla: qué filas
// lleva cada pieza, la cuenta del deslizador de tamaño, las opciones de los
// elegidores de imagen y de disfraz, y cómo se limpian los nombres escritos.

#include <QList>
#include <QPair>
#include <QSizeF>
#include <QString>

namespace tolvo {

struct Obra;
struct Pieza;

// Las filas de la forma de una pieza, en el orden en que aparecen.
enum class FilaDePieza {
    Nombre,
    QueDice,
    TamanoDeLetra,
    Color,
    Imagen,
    MasDisfraces,
    Tamano,
    Velocidad,
    Choca,
    Orden,
    Sacar,
};

// Las filas que lleva la pieza según su modelo; «Más disfraces» sólo cuando
// ya tiene imagen.
QList<FilaDePieza> filasDePieza(const Pieza &pieza);

// El deslizador de tamaño va en porcentaje del tamaño base.
inline constexpr int kTamanoMinimo = 50;
inline constexpr int kTamanoMaximo = 300;

// El tamaño del modelo de la pieza; el de la pieza misma cuando el modelo no
// está en la biblioteca.
QSizeF baseDeTamano(const Pieza &pieza);

// Dónde arranca el deslizador: 100 × ancho ÷ ancho base, sin decimales y
// dentro de 50 a 300. El tamaño viene del archivo sin revisar (un ancho base
// 0, negativo o enorme): la cuenta se hace en double y se acota antes de
// pasarla a entero, que fuera de rango no tiene valor definido.
int porcientoDeTamano(const QSizeF &tamano, const QSizeF &base);

// El tamaño que da el deslizador en porciento: los dos lados siguen al base.
// false, sin tocar *tamano, cuando la cuenta no da un número (una base tan
// grande que se va al infinito): el archivo no puede guardar eso.
bool tamanoConPorciento(const QSizeF &base, int porciento, QSizeF *tamano);

// El alto de un cartel con esa letra: nunca menos que 1,5 veces la letra, y
// nunca más bajo que antes.
double altoConLetra(double alto, int letra);

// El texto sin mitades de emoji. El tope de un campo corta lo pegado por
// unidades de UTF-16 y puede partir un emoji en dos; una mitad sola no se
// puede escribir en el archivo (queda un signo de pregunta).
QString sinLetrasPartidas(const QString &texto);

// El nombre nuevo de una escena: sin blancos a los lados y a lo sumo 30 letras;
// vacío cuando no cambia nada.
QString nombreDeEscenaPedido(const QString &respuesta);

// Una opción de un elegidor: el texto que se ve y el valor que lleva.
using Opcion = QPair<QString, QString>;

// El valor de la opción «Traer una imagen…». Ningún nombre de recurso puede
// ser igual: los nombres sólo llevan letras en minúscula, cifras y blancos.
extern const QString kTraerImagen;

// El elegidor de imagen: «Figura de color» (o «Solo el color» para el fondo),
// las imágenes del juego y «Traer una imagen…».
QList<Opcion> opcionesDeImagen(const Obra &obra, const QString &destino);

// El elegidor de disfraces: «Sumar un disfraz…», las imágenes del juego que la
// pieza todavía no usa y «Traer una imagen…».
QList<Opcion> opcionesDeDisfraz(const Obra &obra, const Pieza &pieza);

} // namespace tolvo
