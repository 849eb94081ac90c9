// Las señales de fin en Linux (y en cualquier sistema POSIX): un par de
// sockets, del que el manejador escribe y el bucle de eventos lee.

#include "ventana/senales.h"

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tolvo {
namespace senales {

namespace {

constexpr int kCuantas = 3;
constexpr int kSenales[kCuantas] = {SIGTERM, SIGINT, SIGHUP};

// [0] lo lee el bucle de eventos, [1] lo escribe el manejador. Sin bloquear,
// y sin pasar al motor ni a ningún otro programa que se arranque.
int tubo[2] = {-1, -1};
struct sigaction antes[kCuantas];
bool tomada[kCuantas] = {};

void alLlegar(int senal)
{
    // Solo write, que se puede usar acá; errno queda como estaba para lo que
    // la señal interrumpió. Si el socket está lleno ya hay señales anotadas,
    // y con una alcanza.
    const int guardado = errno;
    const unsigned char numero = static_cast<unsigned char>(senal);
    if (::write(tubo[1], &numero, 1) < 0) {
    }
    errno = guardado;
}

} // namespace

int escuchar()
{
    if (tubo[0] < 0 &&
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, tubo) != 0) {
        tubo[0] = tubo[1] = -1;
        return -1;
    }
    for (int i = 0; i < kCuantas; ++i) {
        struct sigaction actual;
        if (tomada[i] || ::sigaction(kSenales[i], nullptr, &actual) != 0 ||
            actual.sa_handler == SIG_IGN)
            continue;
        struct sigaction nueva = {};
        nueva.sa_handler = alLlegar;
        sigemptyset(&nueva.sa_mask);
        nueva.sa_flags = SA_RESTART;
        tomada[i] = ::sigaction(kSenales[i], &nueva, &antes[i]) == 0;
    }
    return tubo[0];
}

int leer()
{
    int ultima = 0;
    unsigned char numero = 0;
    while (tubo[0] >= 0 && ::read(tubo[0], &numero, 1) == 1)
        ultima = numero;
    return ultima;
}

void soltar()
{
    for (int i = 0; i < kCuantas; ++i) {
        if (tomada[i])
            ::sigaction(kSenales[i], &antes[i], nullptr);
        tomada[i] = false;
    }
}

} // namespace senales
} // namespace tolvo
