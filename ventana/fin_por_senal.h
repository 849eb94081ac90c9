#pragma once

// El fin que pide el sistema con una señal (se cierra la sesión, se apaga la
// compu, Ctrl+C, se cerró la terminal): el programa termina como con «Salir»,
// sin preguntar nada, y al destruirse la ventana se van el motor y la ventana
// del juego. Ni un juego sin guardar ni una placa que se está preparando lo
// frenan: la que pide es la compu, y si no termina, termina igual a la fuerza.

#include <QObject>

class QSocketNotifier;

namespace tolvo {

class FinPorSenal : public QObject {
    Q_OBJECT

public:
    // Desde ahora y mientras viva, esas señales terminan los bucles de eventos.
    explicit FinPorSenal(QObject *padre = nullptr);
    ~FinPorSenal() override;

    // La señal que pidió el fin; 0 mientras no llegue ninguna. Un bucle de
    // eventos que empieza después de la señal (el de la aplicación, cuando
    // llegó durante la bienvenida) no se debe correr.
    int senal() const { return recibida; }
    // La salida de un programa que terminó por una señal, como la cuenta la
    // terminal: 128 más el número de la señal.
    int codigo() const { return 128 + recibida; }

private:
    void llego();

    QSocketNotifier *aviso = nullptr;
    int recibida = 0;
};

} // namespace tolvo
