// Cuánto se traba el hilo de la ventana con el puente y la placa USB bajo
// carga: un juego que inunda el puente de datagramas mientras otro juega
// tranquilo, una placa que deja de leer lo que se le manda, y una fuente serie
// más rápida que la lectura. No es una prueba: imprime lo que mide.
//
//     build/tests/conexion/banco_puente [segundos]
//
// "traba" es el hueco más largo entre dos vueltas de un temporizador de 1 ms:
// lo más que la ventana estuvo sin atender nada.

#include "pseudoterminales.h"

#include "conexion/puente.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

using namespace tolvo;

namespace {

// Mide el hueco más largo entre dos vueltas del lazo de eventos.
class Vigia {
public:
    Vigia()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            mayorCerrado = std::max(mayorCerrado, reloj.nsecsElapsed() / 1e6);
            reloj.restart();
        });
        reloj.start();
        timer.start();
    }
    // En ms, contando el hueco que todavía no terminó.
    double mayor() const { return std::max(mayorCerrado, reloj.nsecsElapsed() / 1e6); }

private:
    QTimer timer;
    QElapsedTimer reloj;
    double mayorCerrado = 0;
};

// Corre el lazo de eventos hasta que pasen los ms o se cumpla la condición.
template <typename Condicion> void esperar(int ms, Condicion listo)
{
    QElapsedTimer reloj;
    reloj.start();
    while (reloj.elapsed() < ms && !listo())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Una placa que solo cuenta lo que le mandan.
class PlacaContadora : public Placa {
public:
    void conectar() override {}
    void desconectar() override {}
    void mandar(const QString &, const QString &) override { ++ordenes; }
    long ordenes = 0;
};

// Un socket UDP del sistema, para mandar desde otro hilo sin Qt.
class Emisor {
public:
    explicit Emisor(quint16 puerto) : fd(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        destino.sin_family = AF_INET;
        destino.sin_port = htons(puerto);
        destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~Emisor() { ::close(fd); }
    void mandar(const QByteArray &datos)
    {
        ::sendto(fd, datos.constData(), size_t(datos.size()), 0,
                 reinterpret_cast<const sockaddr *>(&destino), sizeof(destino));
    }

private:
    int fd;
    sockaddr_in destino{};
};

long memoriaKb()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &linea : estado.readAll().split('\n')) {
        if (linea.startsWith("VmRSS:"))
            return linea.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Un juego inunda el puente desde tres hilos mientras otro saluda cada segundo y manda 20
// órdenes por segundo.
void inundacion(int segundos)
{
    Puente puente;
    auto *placa = new PlacaContadora;
    puente.usar(placa);
    long delTranquilo = 0;
    QObject::connect(&puente, &Puente::orden, [&](const QString &clave, const QString &) {
        delTranquilo += clave == QLatin1String("pitar") ? 1 : 0;
    });
    std::atomic<bool> seguir{true};
    std::atomic<long> inundadas{0}, tranquilas{0};
    const quint16 puerto = puente.puerto();
    // Tres hilos que mandan sin parar, desde el mismo juego.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(puerto);
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<std::thread> inundadores;
    for (int i = 0; i < 3; ++i) {
        inundadores.emplace_back([&] {
            while (seguir) {
                ::sendto(fd, "led:1\n", 6, 0, reinterpret_cast<const sockaddr *>(&destino),
                         sizeof(destino));
                ++inundadas;
            }
        });
    }
    std::thread tranquilo([&] {
        Emisor emisor(puerto);
        for (int i = 0; seguir; ++i) {
            emisor.mandar(i % 20 == 0 ? QByteArray("hola:juego\npitar:1\n") : "pitar:1\n");
            ++tranquilas;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // La inundación dura lo pedido aunque la ventana no vuelva a su lazo.
    std::thread fin([&] {
        std::this_thread::sleep_for(std::chrono::seconds(segundos));
        seguir = false;
    });
    Vigia vigia;
    esperar(segundos * 1000, [] { return false; });
    fin.join();
    const double traba = vigia.mayor();
    for (std::thread &inundador : inundadores)
        inundador.join();
    tranquilo.join();
    ::close(fd);
    std::printf("inundación del puente, %d s\n", segundos);
    std::printf("  traba más larga          %10.1f ms\n", traba);
    std::printf("  datagramas mandados      %10ld\n", long(inundadas));
    std::printf("  órdenes pasadas          %10ld\n", placa->ordenes);
    std::printf("  del juego tranquilo      %10ld de %ld\n", delTranquilo, long(tranquilas));
}

// Una placa que contestó "soy" y dejó de leer; un juego le manda 100
// órdenes por segundo.
void placaQueNoLee(int segundos)
{
    ParDeSocat par;
    const int otra = otraPunta(par.otro, O_RDWR);
    auto placa = placaEn(par.uno);
    placa->setTiempos(50, 5000, 100000);
    placa->conectar();
    (void)!::write(otra, "soy:Banco\n", 10);
    esperar(5000, [&] { return placa->identificada; });
    if (!placa->identificada) {
        ::close(otra);
        std::printf("placa que no lee: no se conectó\n");
        return;
    }
    // Primero se llena todo lo que hay en el camino.
    QElapsedTimer reloj;
    reloj.start();
    const QString relleno(200, QLatin1Char('r'));
    qint64 bytes = 0;
    int lentas = 0;
    while (bytes < 8 * 1024 * 1024 && lentas < 10 && reloj.elapsed() < 20000) {
        QElapsedTimer una;
        una.start();
        placa->mandar(QStringLiteral("relleno"), relleno);
        bytes += relleno.size() + 9;
        lentas = una.elapsed() > 50 ? lentas + 1 : 0;
    }
    Vigia vigia;
    double dentro = 0, mayor = 0;
    int ordenes = 0;
    QTimer juego;
    juego.setInterval(10);
    QObject::connect(&juego, &QTimer::timeout, [&] {
        QElapsedTimer una;
        una.start();
        placa->mandar(QStringLiteral("mover"), QStringLiteral("adelante,%1").arg(ordenes % 100));
        ++ordenes;
        const double ms = una.nsecsElapsed() / 1e6;
        dentro += ms;
        mayor = std::max(mayor, ms);
    });
    juego.start();
    esperar(segundos * 1000, [] { return false; });
    std::printf("placa que no lee, %d s a 100 órdenes por segundo\n", segundos);
    std::printf("  relleno antes            %10lld KB\n", bytes / 1024);
    std::printf("  traba más larga          %10.1f ms\n", vigia.mayor());
    std::printf("  órdenes mandadas         %10d\n", ordenes);
    std::printf("  tiempo adentro de mandar %10.1f ms (la más larga, %.1f ms)\n", dentro, mayor);
    ::close(otra);
}

// Una placa que manda líneas más rápido de lo que se leen.
void fuenteRapida(int segundos)
{
    ParDeSocat par;
    auto placa = placaEn(par.uno);
    placa->setTiempos(100000, 100000, 100000);
    long llegadas = 0, ultimo = -1;
    QObject::connect(placa.get(), &Placa::llego, [&](const QString &, const QString &valor) {
        ++llegadas;
        ultimo = valor.toLong();
    });
    placa->conectar();
    esperar(500, [] { return false; });
    const long antes = memoriaKb();
    std::atomic<bool> seguir{true};
    std::atomic<long> escrito{-1}, bytes{0};
    std::atomic<bool> termino{false};
    std::thread escritor([&] {
        const int fd = otraPunta(par.otro, O_WRONLY);
        if (fd < 0) {
            termino = true;
            return;
        }
        const QByteArray soy("soy:Banco\n");
        (void)!::write(fd, soy.constData(), size_t(soy.size()));
        for (long i = 0; seguir; ++i) {
            QByteArray tanda;
            for (int j = 0; j < 100; ++j)
                tanda += "luz:" + QByteArray::number(i * 100 + j) + '\n';
            if (::write(fd, tanda.constData(), size_t(tanda.size())) != tanda.size())
                break;
            bytes += tanda.size();
            escrito = i * 100 + 99;
        }
        ::close(fd);
        termino = true;
    });
    Vigia vigia;
    long mayorMemoria = antes;
    QTimer medidor;
    medidor.setInterval(100);
    QObject::connect(&medidor, &QTimer::timeout,
                     [&] { mayorMemoria = std::max(mayorMemoria, memoriaKb()); });
    medidor.start();
    esperar(segundos * 1000, [] { return false; });
    seguir = false;
    // El escritor puede estar trabado en una escritura: termina a medida que se lee.
    esperar(10000, [&] { return bool(termino); });
    QElapsedTimer despues;
    despues.start();
    esperar(10000, [&] { return termino && ultimo >= escrito; });
    const double hasta = despues.elapsed();
    par.terminar(); // destraba al escritor si sigue esperando
    escritor.join();
    std::printf("fuente serie rápida, %d s\n", segundos);
    std::printf("  traba más larga          %10.1f ms\n", vigia.mayor());
    std::printf("  escrito                  %10ld KB\n", long(bytes) / 1024);
    std::printf("  líneas leídas            %10ld de %ld\n", llegadas, long(escrito) + 1);
    std::printf("  memoria que creció       %10ld KB\n", mayorMemoria - antes);
    std::printf("  la última llegó          %10s\n",
                ultimo >= escrito ? qPrintable(QStringLiteral("%1 ms después").arg(hasta))
                                  : "más de 10 s después (se dejó de esperar)");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication aplicacion(argc, argv);
    const int segundos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    inundacion(segundos);
    placaQueNoLee(segundos);
    fuenteRapida(segundos);
    return 0;
}
