#pragma once

// La rueda del mouse en las formas que se desplazan («Cómo es», la
// preparación de la placa, los sensores): una lista, un deslizador o un número
// que el chico no tocó (sin el foco) no cambia con la rueda, que desplaza la
// forma; la rueda tampoco les da el foco, que llega con un clic. Una opción marcada con
// kFueraDeLaRueda, la que abre un diálogo, no se elige nunca con la rueda.
// Vale para todas las ventanas del programa: se instala una vez, sobre la
// aplicación.

#include <QObject>

class QApplication;

namespace tolvo {

// El rol del dato de una opción de lista que la rueda no elige: con true, una
// vuelta de la rueda que llegaría a ella no hace nada.
inline constexpr int kFueraDeLaRueda = Qt::UserRole + 0x7E0;

// Instala el filtro en la aplicación; el filtro es hijo de ella.
void cuidarLaRueda(QApplication &aplicacion);

} // namespace tolvo
