// La ventana del juego en Windows. Sin Qt a propósito: así se puede revisar
// que compila con MinGW aunque en Linux no se arme el programa de Windows.

#include "godot/ventanas.h"

#include <windows.h>

namespace tolvo {
namespace ventanas {

namespace {

struct Busqueda {
    DWORD proceso = 0;
    HWND hallada = nullptr;
};

BOOL CALLBACK probar(HWND ventana, LPARAM datos)
{
    auto *busqueda = reinterpret_cast<Busqueda *>(datos);
    DWORD duenio = 0;
    GetWindowThreadProcessId(ventana, &duenio);
    if (duenio == busqueda->proceso && IsWindowVisible(ventana)) {
        busqueda->hallada = ventana;
        return FALSE;
    }
    return TRUE;
}

HWND hwnd(Nativa ventana)
{
    return reinterpret_cast<HWND>(ventana);
}

Nativa nativa(HWND hwnd)
{
    return reinterpret_cast<Nativa>(hwnd);
}

} // namespace

Nativa buscarAdentro(Nativa superficie, std::int64_t proceso)
{
    if (superficie == 0 || proceso <= 0)
        return 0;
    Busqueda busqueda;
    busqueda.proceso = static_cast<DWORD>(proceso);
    // EnumChildWindows recorre también los nietos.
    EnumChildWindows(hwnd(superficie), probar, reinterpret_cast<LPARAM>(&busqueda));
    return nativa(busqueda.hallada);
}

Nativa buscarSuelta(std::int64_t proceso)
{
    if (proceso <= 0)
        return 0;
    Busqueda busqueda;
    busqueda.proceso = static_cast<DWORD>(proceso);
    EnumWindows(probar, reinterpret_cast<LPARAM>(&busqueda));
    return nativa(busqueda.hallada);
}

Nativa padre(Nativa v)
{
    return nativa(GetParent(hwnd(v)));
}

void meter(Nativa v, Nativa superficie)
{
    // Fuera WS_POPUP, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME y los botones de
    // minimizar y maximizar; adentro WS_CHILD y WS_VISIBLE.
    const LONG_PTR antes = GetWindowLongPtrW(hwnd(v), GWL_STYLE);
    const DWORD estilo = (static_cast<DWORD>(antes) & 0x7F30FFFFu) | 0x50000000u;
    SetWindowLongPtrW(hwnd(v), GWL_STYLE, static_cast<LONG_PTR>(estilo));
    SetParent(hwnd(v), hwnd(superficie));
}

void titular(Nativa v, const std::string &tituloUtf8)
{
    std::wstring titulo;
    const int largo = MultiByteToWideChar(CP_UTF8, 0, tituloUtf8.data(),
                                          static_cast<int>(tituloUtf8.size()), nullptr, 0);
    if (largo > 0) {
        titulo.resize(static_cast<std::size_t>(largo));
        MultiByteToWideChar(CP_UTF8, 0, tituloUtf8.data(), static_cast<int>(tituloUtf8.size()),
                            &titulo[0], largo);
    }
    SetWindowTextW(hwnd(v), titulo.c_str());
}

bool tamano(Nativa v, int *ancho, int *alto)
{
    RECT area;
    if (!GetClientRect(hwnd(v), &area))
        return false;
    *ancho = area.right - area.left;
    *alto = area.bottom - area.top;
    return true;
}

void ubicar(Nativa v, int x, int y, int ancho, int alto)
{
    MoveWindow(hwnd(v), x, y, ancho, alto, TRUE);
}

} // namespace ventanas
} // namespace tolvo
