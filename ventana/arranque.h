#pragma once

// El arranque del programa: prepara la aplicación, lee la línea de órdenes,
// busca el motor, copia los juegos de ejemplo, arma la ventana principal,
// asienta el nivel de uso, hace lo que pidió la línea de órdenes y corre el
// bucle de eventos hasta que se cierra la ventana o se sacó la captura.

#include <QString>

class QApplication;
class QSettings;

namespace tolvo {

// La entrada del programa; devuelve el código de salida.
int qMain(int argc, char *argv[]);

// Todo el arranque sobre una aplicación ya creada, hasta el fin de su bucle
// de eventos. Los programas que miden el arranque la crean ellos.
int arrancar(QApplication &aplicacion);

// La clave del nivel que quedó guardada: la de "nivel", o "grado:N" con el
// "grado" que guardaban las versiones anteriores; vacía si no hay ninguna.
// No escribe nada.
QString nivelGuardado(const QSettings &ajustes);

} // namespace tolvo
