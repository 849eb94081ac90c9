// El puerto serie en Linux, con Qt SerialPort. El nombre del puerto es su
// ruta (/dev/ttyACM0); un pseudoterminal también sirve, aunque no deje
// cambiar DTR ni RTS y nunca aparezca en la lista de puertos.

#include "conexion/puerto.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace tolvo {

namespace {

// Lo más que se guarda de lo que llegó y todavía no se leyó: una fuente más
// rápida que las lecturas no llena la memoria; lo que no entra espera en el
// sistema.
constexpr qint64 kGuardaDeLectura = 64 * 1024;

class PuertoLinux : public PuertoSerie {
public:
    ~PuertoLinux() override { cerrar(); }

    bool abrir(const QString &nombre, int baudios, QString *porque) override
    {
        cerrar();
        puerto.setPortName(nombre);
        puerto.setReadBufferSize(kGuardaDeLectura);
        if (!puerto.open(QIODevice::ReadWrite)) {
            decirPorQue(porque);
            return false;
        }
        const bool ajustado =
            puerto.setBaudRate(baudios) && puerto.setDataBits(QSerialPort::Data8) &&
            puerto.setParity(QSerialPort::NoParity) && puerto.setStopBits(QSerialPort::OneStop) &&
            puerto.setFlowControl(QSerialPort::NoFlowControl);
        if (!ajustado) {
            decirPorQue(porque);
            cerrar();
            return false;
        }
        // Un pseudoterminal no tiene estas líneas: que no se puedan poner no
        // es una falla del puerto.
        puerto.setDataTerminalReady(true);
        puerto.setRequestToSend(true);
        puerto.clear();
        puerto.clearError();
        return true;
    }

    void cerrar() override
    {
        if (puerto.isOpen())
            puerto.close();
        puerto.clearError();
    }

    bool abierto() const override { return puerto.isOpen(); }

    QByteArray leer(bool &sirve) override
    {
        sirve = puerto.isOpen();
        if (!sirve)
            return {};
        // Trae lo que el controlador ya tiene, sin esperar.
        puerto.waitForReadyRead(0);
        const QSerialPort::SerialPortError falla = puerto.error();
        if (falla == QSerialPort::ResourceError || falla == QSerialPort::ReadError) {
            sirve = false; // se desenchufó
            return {};
        }
        if (falla == QSerialPort::TimeoutError)
            puerto.clearError();
        return puerto.read(kMaximoLectura);
    }

    bool escribir(const QByteArray &datos) override
    {
        if (!puerto.isOpen() || puerto.write(datos) != datos.size())
            return false;
        // Lo que el sistema toma ya sale ahora, sin esperar; el resto, cuando
        // el lazo de eventos vea lugar. Una placa que no lee no traba nada.
        puerto.waitForBytesWritten(0);
        if (puerto.error() == QSerialPort::TimeoutError)
            puerto.clearError();
        return true;
    }

    qint64 porSalir() const override { return puerto.bytesToWrite(); }

private:
    void decirPorQue(QString *porque) const
    {
        if (porque)
            *porque = puerto.errorString();
    }

    QSerialPort puerto;
};

} // namespace

std::unique_ptr<PuertoSerie> puertoDeVerdad()
{
    return std::make_unique<PuertoLinux>();
}

QList<PuertoEncontrado> puertosEnchufados()
{
    QList<PuertoEncontrado> puertos;
    const QList<QSerialPortInfo> presentes = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : presentes) {
        PuertoEncontrado puerto;
        puerto.nombre = info.systemLocation();
        puerto.descripcion = info.description();
        if (info.hasVendorIdentifier())
            puerto.vid = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            puerto.pid = info.productIdentifier();
        puertos.append(puerto);
    }
    return puertos;
}

} // namespace tolvo
