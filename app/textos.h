#pragma once

// Los nombres de los paneles y de los botones de la ventana, escritos una sola
// vez: la ventana los pone en la cinta y en los títulos, y los avisos y
// mensajes que le dicen al chico qué tocar los nombran desde acá. También lo
// que se le dice al chico cuando su juego no se puede guardar o abrir.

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

// Guardar y abrir un juego (app/archivo.h). Lo que no se pudo abrir lo dice
// una de estas frases entera; lo que no se pudo guardar, la frase con el
// porqué que dio guardarObra después (noSePudoGuardar).
inline const QString kNoSePudoGuardar = QStringLiteral("No se pudo guardar.");
inline const QString kNoHayJuego = QStringLiteral("En esa carpeta no hay un juego de Tolvo.");
// El juego está: decir que no hay ninguno mandaría a buscarlo a otro lado.
inline const QString kJuegoSinPermiso =
    QStringLiteral("Ese juego está, pero la compu no deja que Tolvo lo lea. Avisale a tu docente.");
inline const QString kJuegoDanado = QStringLiteral("Ese juego está dañado: no se puede abrir.");

// "No se pudo guardar: el disco está lleno." con el porqué de guardarObra;
// sin porqué, la frase sola.
inline QString noSePudoGuardar(const QString &porque)
{
    return porque.isEmpty() ? kNoSePudoGuardar
                            : QStringLiteral("No se pudo guardar: %1.").arg(porque);
}

} // namespace tolvo::textos
