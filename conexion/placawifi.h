#pragma once

// El robot por Wi-Fi: una conexión TCP a su dirección y su puerto con el
// protocolo de líneas. Lo saluda apenas conecta, cuenta como conectado en ese
// momento, pasa cada mensaje, corta una conexión que se calla cuatro segundos
// y prueba de nuevo cada dos mientras se lo quiera. Al soltarlo le dice que
// pare y le da 400 ms a esa orden antes de cerrar. Es parte del sistema, pero
// la ventana de los sensores no lo ofrece.

#include "conexion/placa.h"

#include <QByteArray>
#include <QString>

class QTcpSocket;
class QTimer;

namespace tolvo {

// Donde está el robot en su propia red Wi-Fi, si nadie dice otra cosa: la
// dirección de un punto de acceso ESP8266/ESP32 y un puerto nuestro.
inline const QString kDireccionDelRobot = QStringLiteral("192.168.4.1");
inline constexpr quint16 kPuertoDelRobot = 8888;

class PlacaWifi : public Placa {
    Q_OBJECT

public:
    PlacaWifi(const QString &direccionDelRobot, quint16 puertoDelRobot, QObject *padre = nullptr);

    void conectar() override;
    void desconectar() override;
    void mandar(const QString &clave, const QString &valor) override;

    // Escribe en la conexión y dice si salió todo.
    bool escribir(const QByteArray &bytes);

    QString direccion;
    quint16 puerto = 0;
    QTcpSocket *socket = nullptr;
    QTimer *reintento = nullptr; // 2000 ms
    QTimer *silencio = nullptr;  // 4000 ms
    QByteArray recibido;
    bool buscando = false;
    // Lo que se le da a "parar" para salir antes de cerrar, en ms.
    int despedida = 400;

    void intentar();

private:
    QTcpSocket *nuevoSocket();
    void alConectar();
    void alLeer();
    void alCortarse();
    void alFallar();
    QString textoBuscando() const;
};

} // namespace tolvo
