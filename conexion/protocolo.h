#pragma once

// El protocolo de líneas que hablan las placas, el puente y los juegos: cada
// mensaje es una clave, dos puntos y un valor, en UTF-8, terminado en salto de
// línea. Funciones sin estado, salvo la regla de claves ya compilada.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvo {

// Un mensaje recibido: la clave ya pasó la regla y el valor viene recortado.
struct Mensaje {
    QString clave;
    QString valor;
};

// Lo más que se guarda de una línea que todavía no terminó.
inline constexpr int kMaximoSinTerminar = 4096;

// Las claves de cada enlace, las mismas que lista la descripción del
// protocolo en docs/protocolo.md (una prueba compara las dos).
// Las medidas que las placas mandan y los juegos leen.
QStringList clavesDeMedida();
// Lo que la computadora le manda a una placa por su cuenta.
QStringList clavesDeLaComputadora();
// Lo que una placa contesta o manda de sus cuentas, fuera de las medidas.
QStringList clavesDeLaPlaca();
// Las órdenes de los bloques del robot, que el puente le pasa a la placa.
QStringList ordenesDelRobot();
// Lo que el juego le manda al puente fuera de sus órdenes, y lo que el puente
// le contesta fuera de las medidas.
QStringList clavesDelJuego();
QStringList clavesAlJuego();
// Lo que un juego no le puede decir a la placa: configurarla pisaría lo que
// guardó el docente, y las demás son las cuentas de la computadora con ella.
QStringList clavesReservadas();

// Una letra minúscula primero, después minúsculas, cifras o guion bajo; hasta 32.
bool claveValida(const QString &clave);

// La línea de un mensaje; los saltos de línea del valor se vuelven espacios
// para que no partan el mensaje. La clave va como está.
QByteArray escribirMensaje(const QString &clave, const QString &valor);

// Saca del principio del búfer cada línea completa y devuelve los mensajes
// válidos en el orden en que llegaron; lo que falta terminar queda en el búfer.
QList<Mensaje> leerMensajes(QByteArray &recibido);

} // namespace tolvo
