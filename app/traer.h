#pragma once

// Traer a un juego una imagen, un sonido o una música: las extensiones que se
// aceptan. Obra::traer y Obra::nombreParaRecurso están en app/obra.h.

#include "app/obra.h"

#include <QStringList>

namespace tolvo {

// En minúscula y sin punto, en el orden en que se ofrecen.
QStringList extensionesDe(TipoRecurso tipo);

} // namespace tolvo
