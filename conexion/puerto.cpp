/*
 * Adapts the system's serial layer, which speaks standard C++ strings, to the Qt types used
 * elsewhere. PuertoNativo forwards each port operation to the serie::Nativo it owns, and puertosDe
 * turns raw device records into a list of COM ports with their USB numbers. The two functions that
 * reach real hardware are thin wrappers over these, compiled here only for Windows.
 */
#include "conexion/puerto.h"

#include <QRegularExpression>
#include <QtGlobal>

namespace tolvo {

namespace {

class PuertoNativo : public PuertoSerie {
public:
    explicit PuertoNativo(std::unique_ptr<serie::Nativo> propio) : nativo(std::move(propio)) {}
    // The body runs before members are destroyed, so nativo still exists here.
    ~PuertoNativo() override { cerrar(); }

    bool abrir(const QString &nombre, int baudios, QString *porque) override
    {
        // The Windows port writes its reason without checking the pointer, so it always gets this
        // local; the caller's may be null.
        std::wstring dicho;
        if (nativo->abrir(nombre.toStdWString(), baudios, &dicho))
            return true;
        if (porque)
            *porque = QString::fromStdWString(dicho);
        return false;
    }
    void cerrar() override { nativo->cerrar(); }
    bool abierto() const override { return nativo->abierto(); }
    QByteArray leer(bool &sirve) override
    {
        // False with no data means closed. The native read can still turn it false, so an empty
        // result with true just means nothing has arrived.
        sirve = nativo->abierto();
        if (!sirve)
            return {};
        const std::string llegado = nativo->leer(sirve, kMaximoLectura);
        // The explicit size keeps zero bytes inside the data.
        return QByteArray(llegado.data(), static_cast<qsizetype>(llegado.size()));
    }
    bool escribir(const QByteArray &datos) override
    {
        return nativo->escribir(datos.constData(), static_cast<std::size_t>(datos.size()));
    }

private:
    std::unique_ptr<serie::Nativo> nativo;
};

} // namespace

QString queChipEs(quint16 vid)
{
    switch (vid) {
    case 0x0403:
        return QStringLiteral("placa con chip FTDI");
    case 0x10C4:
        return QStringLiteral("placa con chip CP210x");
    case 0x1A86:
        return QStringLiteral("placa con chip CH340 (Arduino compatible)");
    case 0x2341:
    case 0x2A03:
        return QStringLiteral("Arduino");
    case 0x2E8A:
        return QStringLiteral("Raspberry Pi Pico");
    case 0x303A:
        return QStringLiteral("ESP32");
    default:
        return QStringLiteral("placa USB");
    }
}

bool idsDeHardware(const QString &id, quint16 *vid, quint16 *pid)
{
    // Exactly four hex digits each, so both fit in 16 bits: "VID_2341&PID_0043" gives 0x2341 and
    // 0x0043. Both pointers must be valid, as they are zeroed before the match.
    static const QRegularExpression ids(
        QStringLiteral("VID_([0-9A-Fa-f]{4})&PID_([0-9A-Fa-f]{4})"));
    *vid = 0;
    *pid = 0;
    const QRegularExpressionMatch hallado = ids.match(id);
    if (!hallado.hasMatch())
        return false;
    *vid = static_cast<quint16>(hallado.captured(1).toUInt(nullptr, 16));
    *pid = static_cast<quint16>(hallado.captured(2).toUInt(nullptr, 16));
    return true;
}

QList<PuertoEncontrado> puertosDe(const std::vector<serie::Dispositivo> &aparatos)
{
    QList<PuertoEncontrado> puertos;
    for (const serie::Dispositivo &aparato : aparatos) {
        PuertoEncontrado puerto;
        puerto.nombre = QString::fromStdWString(aparato.nombre);
        // Las impresoras y lo que no tiene nombre de puerto no son placas.
        if (!puerto.nombre.startsWith(QLatin1String("COM")))
            continue;
        puerto.descripcion = QString::fromStdWString(aparato.descripcion);
        // The result is ignored on purpose: a COM port without USB numbers stays listed with
        // zeros, and queChipEs(0) gives the generic name.
        idsDeHardware(QString::fromStdWString(aparato.idHardware), &puerto.vid, &puerto.pid);
        puertos.append(puerto);
    }
    return puertos;
}

std::unique_ptr<PuertoSerie> puertoSobre(std::unique_ptr<serie::Nativo> nativo)
{
    return std::make_unique<PuertoNativo>(std::move(nativo));
}

#ifdef Q_OS_WIN
std::unique_ptr<PuertoSerie> puertoDeVerdad()
{
    return puertoSobre(serie::nuevoPuerto());
}

QList<PuertoEncontrado> puertosEnchufados()
{
    return puertosDe(serie::dispositivos());
}
#endif

} // namespace tolvo
