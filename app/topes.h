#pragma once

// Los topes de lo que puede tener un juego. Están muy por encima de lo que
// arma una clase (unas decenas de piezas, unas pocas escenas): un archivo
// que los pasa no lo hizo un chico con Tolvo, y abrirlo dejaría la ventana
// trabada minutos o sin memoria. Se revisan al leer obra.json, antes de
// armar el juego, así uno que los pasa no se abre ni a medias.

#include <QJsonObject>
#include <QString>
#include <QtGlobal>

namespace tolvo {

// El archivo entero, en bytes.
inline constexpr qint64 kTopeDeObraJson = qint64(64) * 1024 * 1024;

inline constexpr qsizetype kPiezasDeUnJuego = 10000;
inline constexpr qsizetype kEscenasDeUnJuego = 1000;
inline constexpr qsizetype kRecursosDeUnJuego = 1000;
inline constexpr qsizetype kDisfracesDeUnaPieza = 500;
// Todos los bloques de los guiones de una pieza, también los de adentro.
inline constexpr qsizetype kBloquesDeUnaPieza = 10000;

// El código propio de una pieza, en letras.
inline constexpr qsizetype kLargoDeCodigo = qsizetype(16) * 1024 * 1024;
// Cualquier otro texto del juego (ids, valores de los bloques, lo que dice
// un cartel, nombres de archivos…), salvo los nombres, que se cortan.
inline constexpr qsizetype kLargoDeTexto = 10000;

// Los nombres que el chico escribe en «Cómo es» (el del juego y el de cada
// pieza) y el de cada escena tienen el largo que dejan sus campos; el
// lector corta a ese largo los que traen más: un nombre de millones de
// letras en el título de la ventana corta la conexión con la pantalla.
inline constexpr qsizetype kLargoDelNombreDelJuego = 40;
inline constexpr qsizetype kLargoDelNombreDeUnaPieza = 24;
inline constexpr qsizetype kLargoDelNombreDeUnaEscena = 30;

// Si lo que leería Obra::deJson de este objeto está dentro de los topes
// (los nombres no cuentan: se cortan).
bool dentroDeLosTopes(const QJsonObject &json);

// Las primeras letras del texto, hasta largo, sin partir un emoji (las dos
// mitades de una letra fuera del plano básico quedan juntas o no quedan).
QString cortado(const QString &texto, qsizetype largo);

} // namespace tolvo
