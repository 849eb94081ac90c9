// Un motor de mentira para probar el que corre el juego sin tener Godot: toma
// la misma línea de órdenes, lee project.godot de --path, escribe lo que le
// pide un guion y abre una ventana de verdad (hija de --wid, suelta, o ninguna).
//
// El guion llega en TOLVO_SUPLENTE_GUION (o en el archivo que nombra
// TOLVO_SUPLENTE_GUION_ARCHIVO), una orden por línea:
//   sale TEXTO      escribe TEXTO y un fin de línea en la salida
//   error TEXTO     lo mismo en la salida de errores
//   trozo TEXTO     escribe TEXTO sin fin de línea
//   espera MS       espera esos milisegundos
//   sigue           espera la señal SIGUSR1: la prueba dice cuándo seguir
//   ventana suelta  abre una ventana de arriba del todo en --position
//   ventana adentro abre la ventana adentro de --wid
//   titulo TEXTO    le cambia el título a la ventana, como hace el motor
//   otro-titulo     espera (hasta 10 s) a que alguien le cambie el título a la ventana
//   saluda          manda "hola:juego" al puente de --tolvo=
//   ocupa MB        llena esa cantidad de memoria, así tarda en morir cuando lo matan
//   termina N       termina ya con el código N
//   queda           se queda andando hasta que lo maten
// En TEXTO valen \n, \t, \\ y \xHH (un byte cualquiera). Sin más órdenes termina con 0.
// Si TOLVO_SUPLENTE_ARGV nombra un archivo, agrega ahí una línea con su
// número de proceso y sus argumentos, separados por tabuladores.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Opciones {
    std::string carpeta;
    std::string wid;
    int x = 0;
    int y = 0;
    int ancho = 0;
    int alto = 0;
    int puerto = 0;
};

std::string textoDe(const std::string &crudo)
{
    std::string texto;
    for (std::size_t i = 0; i < crudo.size(); ++i) {
        if (crudo[i] != '\\' || i + 1 >= crudo.size()) {
            texto += crudo[i];
            continue;
        }
        const char c = crudo[++i];
        if (c == 'n')
            texto += '\n';
        else if (c == 't')
            texto += '\t';
        else if (c == 'x' && i + 2 < crudo.size()) {
            texto += static_cast<char>(std::strtol(crudo.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else
            texto += c;
    }
    return texto;
}

void escribir(int fd, const std::string &texto)
{
    std::size_t hecho = 0;
    while (hecho < texto.size()) {
        const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
        if (n <= 0)
            return;
        hecho += static_cast<std::size_t>(n);
    }
}

// El valor de una clave de project.godot, sin comillas.
std::string valorDe(const std::string &proyecto, const std::string &clave)
{
    std::istringstream lineas(proyecto);
    std::string linea;
    while (std::getline(lineas, linea)) {
        if (linea.compare(0, clave.size() + 1, clave + "=") != 0)
            continue;
        std::string valor = linea.substr(clave.size() + 1);
        if (valor.size() >= 2 && valor.front() == '"' && valor.back() == '"')
            valor = valor.substr(1, valor.size() - 2);
        return valor;
    }
    return {};
}

class Ventana {
public:
    ~Ventana()
    {
        if (x)
            xcb_disconnect(x);
    }

    void abrir(const Opciones &o, bool adentro, const std::string &titulo)
    {
        if (!x) {
            x = xcb_connect(nullptr, nullptr);
            if (xcb_connection_has_error(x)) {
                escribir(2, "suplente: no hay servidor X\n");
                return;
            }
        }
        const xcb_screen_t *pantalla = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        xcb_window_t padre = pantalla->root;
        int px = o.x, py = o.y;
        if (adentro) {
            padre = static_cast<xcb_window_t>(std::strtoull(o.wid.c_str(), nullptr, 10));
            px = py = 0;
        }
        id = xcb_generate_id(x);
        const uint32_t valores[] = {pantalla->black_pixel};
        xcb_create_window(x, XCB_COPY_FROM_PARENT, id, padre, static_cast<int16_t>(px),
                          static_cast<int16_t>(py), static_cast<uint16_t>(o.ancho),
                          static_cast<uint16_t>(o.alto), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          pantalla->root_visual, XCB_CW_BACK_PIXEL, valores);
        const uint32_t pid = static_cast<uint32_t>(getpid());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, atomo("_NET_WM_PID"), XCB_ATOM_CARDINAL,
                            32, 1, &pid);
        titular(titulo);
        xcb_map_window(x, id);
        xcb_flush(x);
    }

    void titular(const std::string &titulo)
    {
        if (!x || !id)
            return;
        actual = titulo;
        const auto largo = static_cast<uint32_t>(titulo.size());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, atomo("_NET_WM_NAME"),
                            atomo("UTF8_STRING"), 8, largo, titulo.data());
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                            largo, titulo.data());
        xcb_flush(x);
    }

    void esperarOtroTitulo()
    {
        for (int vuelta = 0; x && id && vuelta < 500; ++vuelta) {
            xcb_get_property_reply_t *r =
                xcb_get_property_reply(x,
                                       xcb_get_property(x, 0, id, atomo("_NET_WM_NAME"),
                                                        XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
                                       nullptr);
            std::string titulo;
            if (r)
                titulo.assign(static_cast<const char *>(xcb_get_property_value(r)),
                              static_cast<std::size_t>(xcb_get_property_value_length(r)));
            std::free(r);
            if (titulo != actual)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

private:
    xcb_atom_t atomo(const char *nombre)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(nombre)), nombre), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }

    xcb_connection_t *x = nullptr;
    xcb_window_t id = 0;
    std::string actual;
};

void saludar(int puerto)
{
    if (puerto <= 0)
        return;
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0)
        return;
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(static_cast<uint16_t>(puerto));
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const char saludo[] = "hola:juego\n";
    sendto(s, saludo, sizeof saludo - 1, 0, reinterpret_cast<const sockaddr *>(&destino),
           sizeof destino);
    close(s);
}

void anotarArgumentos(int argc, char **argv)
{
    const char *archivo = std::getenv("TOLVO_SUPLENTE_ARGV");
    if (!archivo || !*archivo)
        return;
    std::string linea = std::to_string(getpid());
    for (int i = 1; i < argc; ++i)
        linea += std::string("\t") + argv[i];
    linea += "\n";
    const int fd = open(archivo, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
        escribir(fd, linea);
        close(fd);
    }
}

std::string leerArchivo(const std::string &nombre, bool *hay)
{
    std::ifstream archivo(nombre, std::ios::binary);
    *hay = archivo.good();
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
}

// SIGUSR1 llega cuando la prueba quiere que el guion siga. Queda bloqueada
// desde el arranque: la que llega antes de "sigue" espera en vez de matarlo.
sigset_t senalDeSeguir()
{
    sigset_t senales;
    sigemptyset(&senales);
    sigaddset(&senales, SIGUSR1);
    return senales;
}

void esperarQueSiga()
{
    const sigset_t senales = senalDeSeguir();
    int llegada = 0;
    sigwait(&senales, &llegada);
}

} // namespace

int main(int argc, char **argv)
{
    const sigset_t seguir = senalDeSeguir();
    pthread_sigmask(SIG_BLOCK, &seguir, nullptr);
    anotarArgumentos(argc, argv);

    Opciones o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool conValor = i + 1 < argc;
        if (a == "--")
            break;
        if (a == "--path" && conValor)
            o.carpeta = argv[++i];
        else if (a == "--wid" && conValor)
            o.wid = argv[++i];
        else if (a == "--position" && conValor)
            std::sscanf(argv[++i], "%d,%d", &o.x, &o.y);
        else if (a == "--resolution" && conValor)
            std::sscanf(argv[++i], "%dx%d", &o.ancho, &o.alto);
    }
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--tolvo=", 8) == 0)
            o.puerto = std::atoi(argv[i] + 8);

    bool hay = false;
    const std::string proyecto = leerArchivo(o.carpeta + "/project.godot", &hay);
    if (!hay) {
        escribir(2, "ERROR: Couldn't load project data at path \"" + o.carpeta +
                        "\". Is the .pck file missing?\n");
        return 1;
    }
    if (o.ancho <= 0 || o.alto <= 0) {
        o.ancho = std::atoi(valorDe(proyecto, "window/size/viewport_width").c_str());
        o.alto = std::atoi(valorDe(proyecto, "window/size/viewport_height").c_str());
    }
    if (o.ancho <= 0 || o.alto <= 0) {
        o.ancho = 1152;
        o.alto = 648;
    }
    const std::string titulo = valorDe(proyecto, "config/name") + " (DEBUG)";

    std::string guion;
    if (const char *texto = std::getenv("TOLVO_SUPLENTE_GUION"))
        guion = texto;
    else if (const char *archivo = std::getenv("TOLVO_SUPLENTE_GUION_ARCHIVO"))
        guion = leerArchivo(archivo, &hay);

    Ventana ventana;
    std::vector<char> memoria;
    std::istringstream ordenes(guion);
    std::string linea;
    while (std::getline(ordenes, linea)) {
        const std::size_t corte = linea.find(' ');
        const std::string orden = linea.substr(0, corte);
        const std::string resto = corte == std::string::npos ? "" : linea.substr(corte + 1);
        if (orden == "sale")
            escribir(1, textoDe(resto) + "\n");
        else if (orden == "error")
            escribir(2, textoDe(resto) + "\n");
        else if (orden == "trozo")
            escribir(1, textoDe(resto));
        else if (orden == "espera")
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(resto.c_str())));
        else if (orden == "sigue")
            esperarQueSiga();
        else if (orden == "ventana")
            ventana.abrir(o, resto == "adentro", titulo);
        else if (orden == "titulo")
            ventana.titular(textoDe(resto));
        else if (orden == "otro-titulo")
            ventana.esperarOtroTitulo();
        else if (orden == "saluda")
            saludar(o.puerto);
        else if (orden == "ocupa")
            memoria.assign(static_cast<std::size_t>(std::atoi(resto.c_str())) << 20, '\x5a');
        else if (orden == "termina")
            return std::atoi(resto.c_str());
        else if (orden == "queda")
            for (;;)
                pause();
    }
    return 0;
}
