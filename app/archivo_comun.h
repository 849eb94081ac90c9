#pragma once

// Leer lo que el chico tiene en el disco (su juego, lo que trae, los
// archivos de su juego) sin quedarse colgado: sólo archivos comunes, y
// hasta un tope. Lo del sistema está en app/disco.h.

#include "app/disco.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tolvo {

// Abre la ruta para leer en *archivo (un QFile sin nombre) sólo si es un
// archivo común; un enlace a uno vale. Si no se abrió y hay dónde, en
// *delSistema queda por qué, para el diagnóstico.
disco::Apertura abrirArchivoComun(const QString &ruta, QFile *archivo,
                                  QString *delSistema = nullptr);

enum class Leido {
    Bien,
    NoEsta,
    SinPermiso,
    NoEsArchivo,
    MuyGrande, // pasa del tope: nada queda en *datos
    Fallo,     // se abrió pero la lectura falló
};

// Lee entero un archivo común de hasta tope bytes. Si no da Bien y hay
// dónde, en *delSistema queda por qué (lo que dijo el sistema, cuando fue
// él), para el diagnóstico: nunca es un texto para el chico.
Leido leerArchivoComun(const QString &ruta, qint64 tope, QByteArray *datos,
                       QString *delSistema = nullptr);

// Si la ruta lleva a un archivo común, sin abrirlo.
bool esArchivoComun(const QString &ruta);

} // namespace tolvo
