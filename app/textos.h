#pragma once

// Los nombres de los paneles y de los botones de la ventana, escritos una sola
// vez: la ventana los pone en la cinta y en los títulos, y los avisos y
// mensajes que le dicen al chico qué tocar los nombran desde acá.

#include <QString>

namespace tolvo::textos {

// Los paneles de la ventana principal.
inline const QString kEnEscena = QStringLiteral("En escena");
inline const QString kEscenario = QStringLiteral("Escenario");
inline const QString kComoEs = QStringLiteral("Cómo es");
inline const QString kAcciones = QStringLiteral("Acciones");
inline const QString kGuion = QStringLiteral("Guion");

// Las dos fichas del guion de una pieza.
inline const QString kBloques = QStringLiteral("Bloques");
inline const QString kCodigoCardil = QStringLiteral("Código Cardil");

// Los botones de la cinta.
inline const QString kNuevo = QStringLiteral("Nuevo");
inline const QString kAbrir = QStringLiteral("Abrir");
inline const QString kGuardar = QStringLiteral("Guardar");
inline const QString kAgregar = QStringLiteral("Agregar");
inline const QString kTraer = QStringLiteral("Traer");
inline const QString kEnsayar = QStringLiteral("Ensayar");
inline const QString kParar = QStringLiteral("Parar");
inline const QString kPresentar = QStringLiteral("Presentación en vivo");
inline const QString kSensores = QStringLiteral("Sensores");

// Lo que se hace con las piezas del escenario: el menú «Edición», la
// biblioteca de piezas y el botón de la pieza en «Cómo es».
inline const QString kAgregarAlEscenario = QStringLiteral("Agregar al escenario");
inline const QString kSacarDelEscenario = QStringLiteral("Sacar del escenario");

} // namespace tolvo::textos
