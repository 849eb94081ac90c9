// Arma los 13 sonidos que trae todo juego: diez efectos cortos y tres músicas
// que se repiten sin salto. Se corre a mano cuando se cambia un sonido y los
// archivos que deja se guardan junto a este programa:
//
//     tolvo_hacer_sonidos app/sonidos
//
// Siempre da los mismos bytes: nada depende de la hora ni del azar del sistema.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int muestrasPorSegundo = 22050;
constexpr double pi = 3.14159265358979323846;

using Onda = std::vector<double>;

// Una nota que no suena, en las partituras de las músicas.
constexpr int silencio = 99;

// Un azar propio, para que el ruido sea el mismo en cada corrida.
struct Azar {
    std::uint32_t estado = 0x2545F491u;
    double siguiente()
    {
        estado = estado * 1664525u + 1013904223u;
        return (estado >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
};

double segundos(int muestra)
{
    return double(muestra) / muestrasPorSegundo;
}

double triangulo(double fase)
{
    const double f = fase - std::floor(fase);
    return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}

double cuadrada(double fase, double ancho = 0.5)
{
    const double f = fase - std::floor(fase);
    return f < ancho ? 1.0 : -1.0;
}

double nota(int semitonosDesdeLa4)
{
    return 440.0 * std::pow(2.0, semitonosDesdeLa4 / 12.0);
}

// Sube al principio y baja al final, para que ningún sonido haga clic.
void suavizarBordes(Onda &onda, int muestras = 64)
{
    const int n = int(onda.size());
    for (int i = 0; i < muestras && i < n; ++i) {
        const double g = double(i) / muestras;
        onda[i] *= g;
        onda[n - 1 - i] *= g;
    }
}

void normalizar(Onda &onda, double pico)
{
    double mayor = 0.0;
    for (double v : onda)
        mayor = std::fmax(mayor, std::fabs(v));
    if (mayor > 0.0) {
        for (double &v : onda)
            v *= pico / mayor;
    }
}

Onda moneda(int n)
{
    // Dos notas agudas, la segunda más larga: el clásico "pling".
    Onda o(n);
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = segundos(i);
        const bool segunda = t > 0.07;
        fase += (segunda ? nota(19) : nota(14)) / muestrasPorSegundo;
        const double env = segunda ? std::exp(-(t - 0.07) * 9.0) : 1.0;
        o[i] = env * (0.6 * cuadrada(fase, 0.25) + 0.4 * std::sin(2 * pi * fase));
    }
    return o;
}

Onda salto(int n)
{
    Onda o(n);
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / n;
        fase += (260.0 + 620.0 * x * x) / muestrasPorSegundo;
        o[i] = (1.0 - x) * (0.7 * cuadrada(fase) + 0.3 * triangulo(fase));
    }
    return o;
}

Onda golpe(int n)
{
    Azar azar;
    Onda o(n);
    double fase = 0.0;
    double ruido = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = segundos(i);
        fase += (140.0 * std::exp(-t * 18.0) + 45.0) / muestrasPorSegundo;
        ruido = 0.75 * ruido + 0.25 * azar.siguiente();
        o[i] = std::exp(-t * 22.0) * (std::sin(2 * pi * fase) + 0.8 * ruido * std::exp(-t * 60.0));
    }
    return o;
}

// Una sucesión de notas de igual largo con su propio decaimiento.
Onda melodia(int n, const std::vector<int> &notas, double caida, bool cuadrado)
{
    Onda o(n);
    const int largo = n / int(notas.size());
    for (int i = 0; i < n; ++i) {
        const int cual = std::min(int(notas.size()) - 1, i / largo);
        const double t = segundos(i - cual * largo);
        const double fase = nota(notas[cual]) * t;
        const double ultima = cual == int(notas.size()) - 1 ? 0.5 : 1.0;
        const double env = std::exp(-t * caida * ultima) * std::fmin(1.0, t * 200.0);
        o[i] = env * (cuadrado ? 0.5 * cuadrada(fase, 0.3) + 0.5 * triangulo(fase)
                               : triangulo(fase) + 0.3 * std::sin(4 * pi * fase));
    }
    return o;
}

Onda perder(int n)
{
    // Cuatro notas que bajan con un vibrato que se arrastra al final.
    Onda o(n);
    const int notas[] = {-2, -3, -4, -5};
    const int largo = n / 4;
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const int cual = std::min(3, i / largo);
        const double t = segundos(i - cual * largo);
        const double vibrato = cual == 3 ? 1.0 + 0.03 * std::sin(2 * pi * 6.0 * t) : 1.0;
        fase += nota(notas[cual]) * vibrato / muestrasPorSegundo;
        const double env = cual == 3 ? std::exp(-t * 2.5) : std::exp(-t * 5.0);
        o[i] = env * (0.6 * triangulo(fase) + 0.4 * cuadrada(fase, 0.4));
    }
    return o;
}

Onda disparo(int n)
{
    Azar azar;
    Onda o(n);
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / n;
        fase += (1400.0 * std::exp(-x * 3.0) + 120.0) / muestrasPorSegundo;
        o[i] = (1.0 - x) * (0.8 * cuadrada(fase) + 0.25 * azar.siguiente());
    }
    return o;
}

Onda explosion(int n)
{
    Azar azar;
    Onda o(n);
    double lento = 0.0;
    double grave = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = segundos(i);
        // Cada vez más opaco: el filtro se cierra a medida que se apaga.
        const double corte = 0.35 * std::exp(-t * 3.0) + 0.03;
        lento += corte * (azar.siguiente() - lento);
        grave += 0.02 * (lento - grave);
        o[i] = std::exp(-t * 4.0) * std::fmin(1.0, t * 400.0) * (lento + 3.0 * grave);
    }
    return o;
}

Onda clic(int n)
{
    Onda o(n);
    for (int i = 0; i < n; ++i) {
        const double t = segundos(i);
        o[i] = std::exp(-t * 160.0) * std::sin(2 * pi * 1900.0 * t);
    }
    return o;
}

Onda campana(int n)
{
    // Parciales inarmónicos de una campana chica, los agudos se apagan antes.
    const double parciales[][3] = {
        {1.0, 1.0, 3.5}, {2.0, 0.6, 5.0}, {2.76, 0.45, 6.5}, {5.4, 0.25, 9.0}, {8.93, 0.12, 12.0}};
    Onda o(n);
    for (int i = 0; i < n; ++i) {
        const double t = segundos(i);
        double v = 0.0;
        for (const auto &p : parciales)
            v += p[1] * std::exp(-t * p[2]) * std::sin(2 * pi * nota(15) * p[0] * t);
        o[i] = v * std::fmin(1.0, t * 500.0);
    }
    return o;
}

Onda burbuja(int n)
{
    Onda o(n);
    double fase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double x = double(i) / n;
        fase += (380.0 + 1100.0 * x * x * x) / muestrasPorSegundo;
        o[i] = std::sin(pi * x) * std::sin(2 * pi * fase);
    }
    return o;
}

// Una música de compases fijos que vuelve a empezar sin salto: cada nota
// termina antes del final de su tiempo, así el último y el primero empalman.
Onda musica(int n, int tiempos, const std::vector<int> &canto, const std::vector<int> &bajo,
            double brillo)
{
    Onda o(n);
    const double tiempo = double(n) / tiempos;
    for (int i = 0; i < n; ++i) {
        double v = 0.0;
        const double enTiempo = i / tiempo;
        const int cual = int(enTiempo);
        // La melodía va en corcheas: dos notas por tiempo.
        const double mitad = enTiempo * 2.0;
        const int corchea = int(mitad);
        const int c = canto[corchea % canto.size()];
        if (c != silencio) {
            const double t = (mitad - corchea) * tiempo / 2.0 / muestrasPorSegundo;
            const double env = std::exp(-t * 7.0) * std::fmin(1.0, t * 300.0) *
                               std::fmin(1.0, (1.0 - (mitad - corchea)) * 40.0);
            const double fase = nota(c) * t;
            v += 0.5 * env * (brillo * cuadrada(fase, 0.25) + (1.0 - brillo) * triangulo(fase));
        }
        const int b = bajo[cual % bajo.size()];
        if (b != silencio) {
            const double t = (enTiempo - cual) * tiempo / muestrasPorSegundo;
            const double env = std::exp(-t * 3.0) * std::fmin(1.0, t * 300.0) *
                               std::fmin(1.0, (1.0 - (enTiempo - cual)) * 40.0);
            v += 0.45 * env * triangulo(nota(b) * t);
        }
        o[i] = v;
    }
    return o;
}

Onda alegre(int n)
{
    // Do mayor, 120 por minuto, 16 tiempos.
    const std::vector<int> canto = {3,  7,  10, 7, 12, 10, 7, 10,       5,  8,       12,
                                    8,  10, 8,  5, 2,  3,  7, 10,       15, 14,      12,
                                    10, 7,  5,  8, 7,  5,  3, silencio, 3,  silencio};
    const std::vector<int> bajo = {-21, -14, -21, -14, -16, -9,  -16, -9,
                                   -21, -14, -17, -10, -14, -19, -21, -21};
    return musica(n, 16, canto, bajo, 0.35);
}

Onda aventura(int n)
{
    // Re menor, 140 por minuto, 16 tiempos, con un bajo que empuja.
    const std::vector<int> canto = {5,  5,  8,        5,  10, 8,  12, 10, 13, 12,      10,
                                    8,  10, silencio, 5,  8,  5,  5,  8,  5,  10,      12,
                                    13, 15, 17,       15, 13, 12, 10, 8,  5,  silencio};
    const std::vector<int> bajo = {-19, -7, -19, -7, -23, -11, -23, -11,
                                   -21, -9, -21, -9, -16, -16, -19, -19};
    return musica(n, 16, canto, bajo, 0.6);
}

Onda misterio(int n)
{
    // La menor lento, 90 por minuto, 16 tiempos, con notas sueltas y silencios.
    const std::vector<int> canto = {0, silencio, 3,  silencio, 7,  6,        silencio, 3,
                                    2, silencio, 0,  silencio, -1, silencio, 2,        silencio,
                                    0, silencio, 3,  silencio, 8,  7,        silencio, 3,
                                    2, silencio, -1, silencio, -5, silencio, 0,        silencio};
    const std::vector<int> bajo = {-24, silencio, -24, silencio, -27, silencio, -27, silencio,
                                   -29, silencio, -29, silencio, -25, silencio, -25, -24};
    return musica(n, 16, canto, bajo, 0.1);
}

void poner16(std::string &s, std::uint16_t v)
{
    s += char(v & 0xff);
    s += char(v >> 8);
}

void poner32(std::string &s, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xff);
}

// RIFF WAVE de 44 bytes de encabezado: mono, 16 bits, 22050 por segundo.
bool escribir(const std::string &ruta, const Onda &onda)
{
    const std::uint32_t datos = std::uint32_t(onda.size() * 2);
    std::string s;
    s += "RIFF";
    poner32(s, 36 + datos);
    s += "WAVEfmt ";
    poner32(s, 16);
    poner16(s, 1);
    poner16(s, 1);
    poner32(s, muestrasPorSegundo);
    poner32(s, muestrasPorSegundo * 2);
    poner16(s, 2);
    poner16(s, 16);
    s += "data";
    poner32(s, datos);
    for (double v : onda) {
        const double limitado = std::fmax(-1.0, std::fmin(1.0, v));
        poner16(s, std::uint16_t(std::int16_t(std::lround(limitado * 32767.0))));
    }
    std::FILE *f = std::fopen(ruta.c_str(), "wb");
    if (!f)
        return false;
    const bool bien = std::fwrite(s.data(), 1, s.size(), f) == s.size();
    return std::fclose(f) == 0 && bien;
}

struct Receta {
    const char *nombre;
    int muestras;
    Onda (*hacer)(int);
    double pico;
    bool esMusica;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Tolvo: uso: %s CARPETA\n", argv[0]);
        return 2;
    }
    const Receta recetas[] = {
        {"moneda", 8599, moneda, 0.55, false},
        {"salto", 4851, salto, 0.5, false},
        {"golpe", 3969, golpe, 0.8, false},
        {"ganar", 19402,
         [](int n) {
             return melodia(n, {3, 7, 10, 15}, 6.0, true);
         },
         0.55, false},
        {"perder", 26460, perder, 0.55, false},
        {"disparo", 3087, disparo, 0.5, false},
        {"explosion", 17640, explosion, 0.85, false},
        {"clic", 771, clic, 0.6, false},
        {"campana", 19845, campana, 0.6, false},
        {"burbuja", 3087, burbuja, 0.6, false},
        {"alegre", 176400, alegre, 0.5, true},
        {"aventura", 151200, aventura, 0.5, true},
        {"misterio", 235200, misterio, 0.5, true},
    };
    int fallas = 0;
    for (const Receta &r : recetas) {
        Onda onda = r.hacer(r.muestras);
        normalizar(onda, r.pico);
        // Las músicas ya empalman solas; cortar sus bordes haría un hueco al repetir.
        if (!r.esMusica)
            suavizarBordes(onda);
        const std::string ruta = std::string(argv[1]) + "/" + r.nombre + ".wav";
        if (!escribir(ruta, onda)) {
            std::fprintf(stderr, "Tolvo: no se pudo escribir %s\n", ruta.c_str());
            ++fallas;
        }
    }
    return fallas == 0 ? 0 : 1;
}
