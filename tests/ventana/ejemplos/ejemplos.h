#pragma once

// Los juegos de ejemplo que trae Tolvo, armados con el mismo modelo que usa
// un chico: piezas de la biblioteca, sus bloques y dibujos traídos con
// Obra::traer. tolvo_hacer_ejemplos los escribe en Ejemplos/, y una prueba
// revisa que lo escrito sea lo que se arma acá y que anden en el motor.

#include <QList>
#include <QString>

namespace tolvo::ejemplos {

struct Ejemplo {
    QString carpeta; // el nombre de su carpeta en Ejemplos/
    // Arma el juego en la carpeta (obra.json y recursos/); falso si algo falló.
    bool (*armar)(const QString &carpeta, QString *error);
};

const QList<Ejemplo> &todos();

} // namespace tolvo::ejemplos
