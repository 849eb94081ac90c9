#pragma once

// El archivo del juego, obra.json: las pilas de bloques como JSON, la
// lectura y escritura del archivo entero, y la escritura revisada que usa
// todo lo que se guarda. Obra::aJson y Obra::deJson (en
// app/obra.h) hacen el objeto del juego.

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
// disco lleno), el archivo que había queda como estaba. Crea la carpeta cuando
// falta, y borra los restos de guardados que se cortaron: los temporarios
// "obra.json.XXXXXX" que QSaveFile deja si el programa muere justo antes de
// renombrarlos.
bool guardarObra(const Obra &obra, const QString &archivo);

enum class Lectura {
    Bien,       // el juego quedó en *obra
    SinArchivo, // no hay archivo o no se puede abrir
    Danado,     // el texto no es un objeto JSON; *obra no cambia
};
// Un archivo dañado no da un juego vacío: guardarlo encima borraría lo que
// todavía se puede rescatar a mano. Después de una lectura buena borra los
// restos de guardados que se cortaron, como guardarObra.
Lectura leerObra(const QString &archivo, Obra *obra);

// Escribe todos los datos y vacía el búfer; false si algo de eso falló. Va
// antes de QSaveFile::commit y antes de cerrar cualquier archivo que se guarda.
bool escribirTodo(QFileDevice &destino, const QByteArray &datos);

} // namespace tolvo
