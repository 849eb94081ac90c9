#pragma once

// El puerto serie por el que se habla con una placa enchufada por USB, la
// lista de puertos presentes con los números USB del aparato de cada uno, y
// un nombre que un chico entiende para el chip que hay detrás. Se usa desde
// el hilo de la ventana, preguntando: leer nunca espera, y escribir tampoco
// (en Linux lo que el sistema no toma enseguida sale después, con el lazo de
// eventos; en Windows se espera a lo sumo 100 ms).

#include "conexion/serie.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace tolvo {

// La velocidad a la que se habla con las placas.
inline constexpr int kBaudiosPlaca = 115200;
// Lo más que trae una lectura.
inline constexpr int kMaximoLectura = 8192;

class PuertoSerie {
public:
    virtual ~PuertoSerie() = default;
    // Abre el puerto con 8 bits, sin paridad, un bit de parada; si había uno
    // abierto lo cierra antes. Si no puede, deja en `porque` lo que dijo el
    // sistema: es para quien desarrolla; al docente le habla quien llama.
    virtual bool abrir(const QString &nombre, int baudios, QString *porque) = 0;
    bool abrir(const QString &nombre, int baudios) { return abrir(nombre, baudios, nullptr); }
    virtual void cerrar() = 0;
    virtual bool abierto() const = 0;
    // Lo que llegó, sin esperar; `sirve` queda en falso si el puerto ya no se
    // puede usar (se desenchufó la placa).
    virtual QByteArray leer(bool &sirve) = 0;
    // Verdadero si todos los bytes salieron o quedaron para salir; nunca
    // espera a que la placa los lea.
    virtual bool escribir(const QByteArray &datos) = 0;
    // Lo escrito que todavía no salió hacia el aparato, en bytes.
    virtual qint64 porSalir() const { return 0; }
};

struct PuertoEncontrado {
    QString nombre;
    QString descripcion;
    quint16 vid = 0;
    quint16 pid = 0;
};

// El puerto de verdad de este sistema, cerrado.
std::unique_ptr<PuertoSerie> puertoDeVerdad();
// Los puertos presentes, en el orden en que los da el sistema.
QList<PuertoEncontrado> puertosEnchufados();
// Para el chico: qué placa o chip hay detrás de un fabricante USB.
QString queChipEs(quint16 vid);

// Los números de fabricante y producto de un identificador de hardware
// ("USB\VID_2341&PID_0043&REV_0001"); falso y ceros si no los nombra.
bool idsDeHardware(const QString &id, quint16 *vid, quint16 *pid);
// Los puertos COM entre los aparatos que da el sistema.
QList<PuertoEncontrado> puertosDe(const std::vector<serie::Dispositivo> &aparatos);
// Un `PuertoSerie` sobre el puerto del sistema.
std::unique_ptr<PuertoSerie> puertoSobre(std::unique_ptr<serie::Nativo> nativo);

} // namespace tolvo
