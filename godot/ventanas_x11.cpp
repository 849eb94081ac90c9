// La ventana del juego en X11, por xcb. Se usa la misma conexión que Qt, así
// las ventanas de la aplicación y las del motor son del mismo servidor. Con
// otra plataforma de Qt (offscreen, wayland) no hay ventanas de X: no se hace nada.

#include "godot/ventanas.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <vector>
#include <xcb/xcb.h>

namespace tolvo {
namespace ventanas {

namespace {

struct Conexion {
    xcb_connection_t *x = nullptr;
    xcb_window_t raiz = 0;
    xcb_atom_t pid = XCB_ATOM_NONE;
    xcb_atom_t nombre = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
};

xcb_atom_t atomo(xcb_connection_t *x, const char *nombre)
{
    const auto pedido = xcb_intern_atom(
        x, 0, static_cast<uint16_t>(std::char_traits<char>::length(nombre)), nombre);
    xcb_intern_atom_reply_t *respuesta = xcb_intern_atom_reply(x, pedido, nullptr);
    if (!respuesta)
        return XCB_ATOM_NONE;
    const xcb_atom_t a = respuesta->atom;
    std::free(respuesta);
    return a;
}

// Los átomos se piden una vez por conexión: Qt abre una sola y la tiene toda la vida.
const Conexion *conexion()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    static Conexion c;
    if (c.x != x11->connection()) {
        c.x = x11->connection();
        const xcb_screen_t *pantalla = xcb_setup_roots_iterator(xcb_get_setup(c.x)).data;
        c.raiz = pantalla ? pantalla->root : 0;
        c.pid = atomo(c.x, "_NET_WM_PID");
        c.nombre = atomo(c.x, "_NET_WM_NAME");
        c.utf8 = atomo(c.x, "UTF8_STRING");
    }
    return &c;
}

std::int64_t procesoDe(const Conexion &c, xcb_window_t v)
{
    const auto pedido = xcb_get_property(c.x, 0, v, c.pid, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t *respuesta = xcb_get_property_reply(c.x, pedido, nullptr);
    if (!respuesta)
        return 0;
    std::int64_t pid = 0;
    if (respuesta->format == 32 && xcb_get_property_value_length(respuesta) >= 4)
        pid = *static_cast<const uint32_t *>(xcb_get_property_value(respuesta));
    std::free(respuesta);
    return pid;
}

bool visible(const Conexion &c, xcb_window_t v)
{
    xcb_get_window_attributes_reply_t *atributos =
        xcb_get_window_attributes_reply(c.x, xcb_get_window_attributes(c.x, v), nullptr);
    if (!atributos)
        return false;
    // "Viewable": mapeada ella y todas las que la contienen, como IsWindowVisible.
    const bool si = atributos->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(atributos);
    return si;
}

std::vector<xcb_window_t> hijas(const Conexion &c, xcb_window_t v)
{
    std::vector<xcb_window_t> lista;
    xcb_query_tree_reply_t *arbol = xcb_query_tree_reply(c.x, xcb_query_tree(c.x, v), nullptr);
    if (!arbol)
        return lista;
    const xcb_window_t *primera = xcb_query_tree_children(arbol);
    lista.assign(primera, primera + xcb_query_tree_children_length(arbol));
    std::free(arbol);
    return lista;
}

// Recorre todas las ventanas de adentro, a cualquier profundidad. Con un
// administrador de ventanas la del juego cuelga del marco que este le pone, así
// que las de arriba del todo también se recorren enteras.
xcb_window_t buscarDebajo(const Conexion &c, xcb_window_t v, std::int64_t proceso)
{
    for (const xcb_window_t hija : hijas(c, v)) {
        if (procesoDe(c, hija) == proceso && visible(c, hija))
            return hija;
        if (const xcb_window_t nieta = buscarDebajo(c, hija, proceso))
            return nieta;
    }
    return 0;
}

} // namespace

Nativa buscarAdentro(Nativa superficie, std::int64_t proceso)
{
    const Conexion *c = conexion();
    if (!c || superficie == 0 || proceso <= 0)
        return 0;
    return buscarDebajo(*c, static_cast<xcb_window_t>(superficie), proceso);
}

Nativa buscarSuelta(std::int64_t proceso)
{
    const Conexion *c = conexion();
    if (!c || c->raiz == 0 || proceso <= 0)
        return 0;
    return buscarDebajo(*c, c->raiz, proceso);
}

Nativa padre(Nativa v)
{
    const Conexion *c = conexion();
    if (!c || v == 0)
        return 0;
    xcb_query_tree_reply_t *arbol =
        xcb_query_tree_reply(c->x, xcb_query_tree(c->x, static_cast<xcb_window_t>(v)), nullptr);
    if (!arbol)
        return 0;
    const Nativa p = arbol->parent;
    std::free(arbol);
    return p;
}

void meter(Nativa v, Nativa superficie)
{
    const Conexion *c = conexion();
    if (!c || v == 0 || superficie == 0)
        return;
    // Una ventana hija no lleva marco: con cambiarle el padre alcanza. El
    // servidor la vuelve a mostrar si estaba a la vista; el map es por si no.
    xcb_reparent_window(c->x, static_cast<xcb_window_t>(v), static_cast<xcb_window_t>(superficie),
                        0, 0);
    xcb_map_window(c->x, static_cast<xcb_window_t>(v));
    xcb_flush(c->x);
}

void titular(Nativa v, const std::string &tituloUtf8)
{
    const Conexion *c = conexion();
    if (!c || v == 0)
        return;
    const auto largo = static_cast<uint32_t>(tituloUtf8.size());
    const auto w = static_cast<xcb_window_t>(v);
    xcb_change_property(c->x, XCB_PROP_MODE_REPLACE, w, c->nombre, c->utf8, 8, largo,
                        tituloUtf8.data());
    xcb_change_property(c->x, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, c->utf8, 8, largo,
                        tituloUtf8.data());
    xcb_flush(c->x);
}

bool tamano(Nativa v, int *ancho, int *alto)
{
    const Conexion *c = conexion();
    if (!c || v == 0)
        return false;
    xcb_get_geometry_reply_t *geometria = xcb_get_geometry_reply(
        c->x, xcb_get_geometry(c->x, static_cast<xcb_drawable_t>(v)), nullptr);
    if (!geometria)
        return false;
    *ancho = geometria->width;
    *alto = geometria->height;
    std::free(geometria);
    return true;
}

void ubicar(Nativa v, int x, int y, int ancho, int alto)
{
    const Conexion *c = conexion();
    if (!c || v == 0)
        return;
    // X no acepta ventanas de tamaño 0.
    const uint32_t valores[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                static_cast<uint32_t>(ancho > 0 ? ancho : 1),
                                static_cast<uint32_t>(alto > 0 ? alto : 1)};
    const auto w = static_cast<xcb_window_t>(v);
    xcb_configure_window(c->x, w,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         valores);
    xcb_clear_area(c->x, 1, w, 0, 0, 0, 0);
    xcb_flush(c->x);
}

} // namespace ventanas
} // namespace tolvo
