#pragma once

// El archivo del juego, obra.json: las pilas de bloques como JSON, la
// lectura y escritura del archivo entero (en app/guardado.cpp), y la
// escritura revisada de lo que se guarda con un QFile. Obra::aJson y
// Obra::deJson (en app/obra.h) hacen el objeto del juego.

#include "app/bloques.h"

#include <QFileDevice>
#include <QJsonArray>
#include <QList>
#include <QString>

namespace tolvo {

struct Obra;

QJsonArray pilasAJson(const QList<Pila> &pilas);
// Nunca falla: los bloques de definición desconocida se pierden con lo que
// llevan adentro, y una pila que queda sin bloques también.
QList<Pila> pilasDeJson(const QJsonArray &json);

// Escribe el juego entero o nada: si algo falla a mitad de camino (también un
// disco lleno), el archivo que había queda como estaba. Escribe sólo en la
// carpeta del archivo: un enlace en su lugar se reemplaza por un archivo de
// verdad, y lo que el enlace apuntaba queda como estaba. Crea la carpeta
// cuando falta, y borra los restos de guardados que se cortaron: sólo los
// temporarios con el nombre que les da Tolvo (un punto, el nombre del
// archivo, ".tolvo-guardando-" y dieciséis cifras hexadecimales en
// minúscula), nunca otro archivo de al lado.
//
// Si no se pudo, da false y en *porque (nunca nulo) deja por qué, en
// palabras del chico y escrito para ir después de "No se pudo guardar: "
// ("el disco está lleno"; textos::noSePudoGuardar, en app/textos.h, arma
// la frase), o vacío cuando no hay nada claro que decirle. Lo que dijo el
// sistema, con el paso y la ruta, va a diagnostico(). Si se pudo, *porque
// no cambia.
bool guardarObra(const Obra &obra, const QString &archivo, QString *porque);
// Lo mismo, sin el porqué.
bool guardarObra(const Obra &obra, const QString &archivo);

enum class Lectura {
    Bien,       // el juego quedó en *obra
    SinArchivo, // no hay archivo, o lo que hay no es un archivo común
    SinPermiso, // está, pero el sistema no deja leerlo
    Danado,     // no es un objeto JSON, o pasa de los topes (app/topes.h); *obra no cambia
};
// Un archivo dañado no da un juego vacío: guardarlo encima borraría lo que
// todavía se puede rescatar a mano. Sólo se abre un archivo común (una FIFO
// o un dispositivo colgarían al programa) y se lee hasta kTopeDeObraJson.
// Después de una lectura buena borra los restos de guardados que se
// cortaron, como guardarObra.
//
// Si no da Bien, en *porque (nunca nulo) deja la frase para el chico
// (textos::kNoHayJuego, kJuegoSinPermiso o kJuegoDanado), y lo que dijo el
// sistema o el lector de JSON va a diagnostico(). Con Bien, *porque no cambia.
Lectura leerObra(const QString &archivo, Obra *obra, QString *porque);
// Lo mismo, sin la frase.
Lectura leerObra(const QString &archivo, Obra *obra);

// Escribe todos los datos y vacía el búfer; false si algo de eso falló. Va
// antes de cerrar cualquier archivo que se guarda con un QFile (el proyecto
// del motor): sin mirar el vaciado, un disco lleno dejaría un archivo
// cortado como si estuviera bien.
bool escribirTodo(QFileDevice &destino, const QByteArray &datos);

} // namespace tolvo
