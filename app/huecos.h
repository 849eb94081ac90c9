#pragma once

// Los valores de los huecos: qué se puede elegir en cada tipo de hueco, qué
// texto muestra un bloque para un valor guardado y cómo se escribe ese valor
// en el código Cardil. También guarda lo que hace falta del juego abierto
// (piezas, escenas, imágenes, sonidos propios, tipo de juego, carpeta) para
// armar las listas que dependen de él.

#include "app/bloques.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace tolvo {

struct Obra;

// Lo que se muestra y lo que se guarda.
using Eleccion = QPair<QString, QString>;
using Elecciones = QList<Eleccion>;

// Las opciones de un tipo de hueco, en el orden del menú; vacía para números,
// textos y tipos desconocidos. Las que dependen del juego salen de lo último
// que se recordó con recordarPiezas.
Elecciones opciones(TipoHueco tipo);

// El texto que muestra un bloque para un valor guardado.
QString textoDeValor(TipoHueco tipo, const QString &valor);

// Los siete sensores de la placa (el botón no está entre ellos).
const Elecciones &sensoresConocidos();

// Los sonidos que trae Tolvo (la música para TipoHueco::Musica, los efectos
// para cualquier otro tipo). Una lista nueva en cada llamada.
Elecciones bibliotecaDe(TipoHueco tipo);

// La dirección para escuchar un sonido o una música antes de elegirlo, o
// vacío cuando no hay nada para escuchar.
QString archivoParaEscuchar(TipoHueco tipo, const QString &valor);

// Cómo queda un valor guardado en el código Cardil. Nunca falla: un valor que
// no corresponde a nada se escribe con el reemplazo fijo de su tipo.
QString valorEnCodigo(TipoHueco tipo, const QString &valor, const Obra &obra);
// Lo mismo para un número, que no necesita del juego: siempre un literal válido.
QString numeroEnCodigo(const QString &valor);
// El código nombra un sonido o una música propios por su archivo sin la
// extensión; traer cuida que esa raíz no se repita.
QString sinExtension(const QString &archivo);
// Los saltos de línea de cualquier clase (\n, \r, U+2028…) pasan a ser blancos.
QString enUnaLinea(QString texto);
// Un texto entre comillas de Cardil, siempre en una sola línea.
QString comillas(const QString &texto);

// La ventana principal los llama al refrescar sus paneles, antes de que nadie
// lea las listas.
void recordarPiezas(const Obra &obra);
void recordarCarpetaRecursos(const QString &carpeta);

// Lo recordado del juego abierto.
int tipoRecordado();
const QString &carpetaRecordada();
const QHash<QString, QString> &archivosRecordados(); // nombre del recurso → archivo
const Elecciones &imagenesRecordadas();
const Elecciones &escenasRecordadas();
const Elecciones &piezasRecordadas(); // las que no son carteles

} // namespace tolvo
