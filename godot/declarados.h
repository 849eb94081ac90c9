#pragma once

// Los nombres que un guion Cardil declara él mismo, buscados en sus trozos:
// la traducción los deja como están, y los que ofrece a los demás guiones
// del proyecto tampoco se traducen en ellos.

#include "godot/corte.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace tolvo::corte {

struct Declarados {
    // Todo lo que declara: miembros, locales, parámetros, variables de
    // por_cada, avisos, clases, enumeraciones y sus valores, y las funciones
    // que no son llamados del motor.
    QSet<QString> delScript;
    // Lo que alcanzan los demás guiones: lo declarado en la columna 0 y toda
    // función que no es un llamado del motor.
    QSet<QString> publicos;
    // El tipo escrito después de los dos puntos de cada nombre declarado.
    QHash<QString, QString> tiposDeclarados;
    QString base; // lo que sigue al último "basado_en", o vacío
};

// Los llamados del motor (virtuales) no se declaran: se traducen.
Declarados buscarDeclarados(const QString &texto, const QList<Trozo> &trozos,
                            const QHash<QString, QString> &virtuales);

} // namespace tolvo::corte
