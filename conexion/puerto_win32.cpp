// El puerto serie de Windows y la lista de puertos COM. Sin Qt a propósito:
// así se puede revisar que compila con MinGW aunque en Linux no se arme el
// programa de Windows; puerto.cpp lo envuelve.

#include "conexion/serie.h"

#include <windows.h>

#include <setupapi.h>

namespace tolvo {
namespace serie {

namespace {

// La clase de aparatos de los puertos (COM y LPT).
const GUID kClasePuertos = {
    0x4D36E978, 0xE325, 0x11CE, {0xBF, 0xC1, 0x08, 0x00, 0x2B, 0xE1, 0x03, 0x18}};

// Lo que dice Windows de la última falla de este hilo, con su número.
std::wstring ultimaFalla()
{
    const DWORD codigo = GetLastError();
    wchar_t *texto = nullptr;
    const DWORD largo = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, codigo, 0, reinterpret_cast<LPWSTR>(&texto), 0, nullptr);
    std::wstring dicho = largo > 0 && texto ? std::wstring(texto, largo) : std::wstring();
    if (texto)
        LocalFree(texto);
    while (!dicho.empty() &&
           (dicho.back() == L'\n' || dicho.back() == L'\r' || dicho.back() == L' '))
        dicho.pop_back();
    const std::wstring numero = L"error " + std::to_wstring(codigo);
    return dicho.empty() ? numero : dicho + L" (" + numero + L")";
}

class PuertoWindows : public Nativo {
public:
    ~PuertoWindows() override { cerrar(); }

    bool abrir(const std::wstring &nombre, int baudios, std::wstring *porque) override
    {
        cerrar();
        const std::wstring ruta = L"\\\\.\\" + nombre;
        HANDLE abierto = CreateFileW(ruta.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        if (abierto == INVALID_HANDLE_VALUE) {
            *porque = ultimaFalla(); // no existe, o lo tiene otro programa
            return false;
        }
        manejador = abierto;
        if (!ajustar(baudios)) {
            *porque = ultimaFalla(); // antes de cerrar, que la pisaría
            cerrar();
            return false;
        }
        PurgeComm(manejador, PURGE_TXCLEAR | PURGE_RXCLEAR);
        return true;
    }

    void cerrar() override
    {
        if (manejador != INVALID_HANDLE_VALUE)
            CloseHandle(manejador);
        manejador = INVALID_HANDLE_VALUE;
    }

    bool abierto() const override { return manejador != INVALID_HANDLE_VALUE; }

    std::string leer(bool &sirve, std::size_t maximo) override
    {
        sirve = abierto();
        if (!sirve)
            return {};
        DWORD errores = 0;
        COMSTAT estado = {};
        if (!ClearCommError(manejador, &errores, &estado)) {
            sirve = false; // se desenchufó
            return {};
        }
        DWORD cuantos = estado.cbInQue;
        if (cuantos == 0)
            return {};
        if (cuantos > maximo)
            cuantos = static_cast<DWORD>(maximo);
        std::string datos(cuantos, '\0');
        DWORD leidos = 0;
        if (!ReadFile(manejador, &datos[0], cuantos, &leidos, nullptr)) {
            sirve = false;
            return {};
        }
        datos.resize(leidos);
        return datos;
    }

    bool escribir(const char *datos, std::size_t largo) override
    {
        if (!abierto())
            return false;
        DWORD escritos = 0;
        if (!WriteFile(manejador, datos, static_cast<DWORD>(largo), &escritos, nullptr))
            return false;
        return escritos == largo; // si no, se acabaron los 100 ms
    }

private:
    bool ajustar(int baudios)
    {
        DCB dcb = {};
        dcb.DCBlength = sizeof(dcb);
        GetCommState(manejador, &dcb);
        dcb.BaudRate = static_cast<DWORD>(baudios);
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        // Sin paridad ni control de flujo (ni CTS, ni DSR, ni XON/XOFF), en modo
        // binario y con DTR y RTS prendidos; las demás banderas quedan como las
        // dio el controlador.
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        COMMTIMEOUTS tiempos = {};
        tiempos.ReadIntervalTimeout = MAXDWORD;
        tiempos.ReadTotalTimeoutMultiplier = 0;
        tiempos.ReadTotalTimeoutConstant = 0;
        tiempos.WriteTotalTimeoutMultiplier = 0;
        tiempos.WriteTotalTimeoutConstant = 100;
        return SetCommState(manejador, &dcb) && SetCommTimeouts(manejador, &tiempos);
    }

    HANDLE manejador = INVALID_HANDLE_VALUE;
};

// Una propiedad de texto del aparato, hasta su primer cero; vacía si falla.
std::wstring propiedad(HDEVINFO lista, SP_DEVINFO_DATA &aparato, DWORD cual)
{
    wchar_t texto[512] = {};
    if (!SetupDiGetDeviceRegistryPropertyW(lista, &aparato, cual, nullptr,
                                           reinterpret_cast<PBYTE>(texto),
                                           sizeof(texto) - sizeof(wchar_t), nullptr))
        return {};
    return std::wstring(texto);
}

std::wstring nombreDePuerto(HDEVINFO lista, SP_DEVINFO_DATA &aparato)
{
    HKEY clave = SetupDiOpenDevRegKey(lista, &aparato, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (clave == INVALID_HANDLE_VALUE)
        return {};
    wchar_t nombre[64] = {};
    DWORD largo = sizeof(nombre) - sizeof(wchar_t);
    std::wstring leido;
    if (RegQueryValueExW(clave, L"PortName", nullptr, nullptr, reinterpret_cast<LPBYTE>(nombre),
                         &largo) == ERROR_SUCCESS)
        leido = nombre;
    RegCloseKey(clave);
    return leido;
}

} // namespace

std::unique_ptr<Nativo> nuevoPuerto()
{
    return std::unique_ptr<Nativo>(new PuertoWindows());
}

std::vector<Dispositivo> dispositivos()
{
    std::vector<Dispositivo> hallados;
    HDEVINFO lista = SetupDiGetClassDevsW(&kClasePuertos, nullptr, nullptr, DIGCF_PRESENT);
    if (lista == INVALID_HANDLE_VALUE)
        return hallados;
    SP_DEVINFO_DATA aparato = {};
    aparato.cbSize = sizeof(aparato);
    for (DWORD i = 0; SetupDiEnumDeviceInfo(lista, i, &aparato); ++i) {
        Dispositivo hallado;
        hallado.nombre = nombreDePuerto(lista, aparato);
        // Solo los COM: las impresoras (LPT) y lo que no tiene nombre quedan afuera.
        if (hallado.nombre.compare(0, 3, L"COM") != 0)
            continue;
        hallado.descripcion = propiedad(lista, aparato, SPDRP_FRIENDLYNAME);
        // La lista de identificadores viene separada por ceros: el primero.
        hallado.idHardware = propiedad(lista, aparato, SPDRP_HARDWAREID);
        hallados.push_back(hallado);
    }
    SetupDiDestroyDeviceInfoList(lista);
    return hallados;
}

} // namespace serie
} // namespace tolvo
