#pragma once

// El arranque del programa: prepara la aplicación, lee la línea de órdenes,
// busca el motor, copia los juegos de ejemplo, arma la ventana principal,
// asienta el nivel de uso, hace lo que pidió la línea de órdenes y corre el
// bucle de eventos hasta que se cierra la ventana o se sacó la captura.

#include <QString>
#include <QStringList>

class QApplication;
class QSettings;

namespace tolvo {

class Ventana;

// La entrada del programa; devuelve el código de salida.
int qMain(int argc, char *argv[]);

// Todo el arranque sobre una aplicación ya creada, hasta el fin de su bucle
// de eventos. Los programas que miden el arranque la crean ellos.
int arrancar(QApplication &aplicacion);

// Aplica el nivel de uso al arrancar: el que fija la línea de órdenes (sin
// guardarlo), o el guardado, o el que se elige en la bienvenida la primera
// vez, que se guarda; nunca se pregunta antes de una captura, y si no hay
// ninguno es el de principiantes.
void asentarNivel(Ventana &ventana, const QStringList &argumentos, bool conCaptura);

// La clave del nivel que quedó guardada: la de "nivel", o "grado:N" con el
// "grado" que guardaban las versiones anteriores; vacía si no hay ninguna.
// No escribe nada.
QString nivelGuardado(const QSettings &ajustes);

} // namespace tolvo
