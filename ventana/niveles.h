#pragma once

// Los niveles de uso: para quién está preparado el programa (principiantes,
// avanzados, un grado de la primaria o un año de la secundaria). De cada
// nivel el resto del programa lee solo el grado, de 1 a 6.

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvo {

struct NivelDeUso {
    QString clave;  // como se guarda, se pide en la línea de órdenes y va en el menú
    QString nombre; // como lo ve el chico o el docente
    int grado = 1;
};

// Nunca falla: una clave que no es de ninguna forma conocida da el nivel de
// principiantes. Una clave reconocida queda tal cual vino ("grado:04").
NivelDeUso nivelDeUso(const QString &clave);

// La clave que pide la línea de órdenes entera (el programa primero), o vacía
// si no pide ninguna.
QString nivelDeLosArgumentos(const QStringList &argumentos);

// Los catorce niveles del menú, en su orden.
QList<NivelDeUso> nivelesParaElegir();

} // namespace tolvo
