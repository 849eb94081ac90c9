// Un avrdude de mentira para probar el trabajo que prepara las placas. Anota
// sus argumentos y hace lo que le dice un guion, los dos en la carpeta desde
// donde se lo llamó (la de argv[0], sin seguir enlaces):
//
//   llamadas      una línea por llamada, los argumentos separados por tabuladores
//   guion         una línea por llamada (la última sirve para las que siguen):
//                 "<código de salida> <lo que escribe>", o "espera " antes de
//                 eso para quedarse esperando hasta que aparezca "sigue" (y
//                 300 ms más)
//   cargado<N>    una copia del archivo de "-U flash:w:<archivo>:i" de la llamada N
//   fin<N>        aparece cuando la llamada N termina sola (no la cortaron)

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string carpetaDe(const std::string &programa)
{
    const auto barra = programa.rfind('/');
    return barra == std::string::npos ? std::string(".") : programa.substr(0, barra);
}

std::vector<std::string> lineas(const std::string &ruta)
{
    std::vector<std::string> todas;
    std::ifstream archivo(ruta);
    for (std::string linea; std::getline(archivo, linea);)
        todas.push_back(linea);
    return todas;
}

bool existe(const std::string &ruta)
{
    return std::ifstream(ruta).good();
}

} // namespace

int main(int argc, char **argv)
{
    const std::string carpeta = carpetaDe(argv[0]);
    const size_t llamada = lineas(carpeta + "/llamadas").size();
    {
        std::ofstream anotadas(carpeta + "/llamadas", std::ios::app);
        for (int i = 1; i < argc; ++i)
            anotadas << (i > 1 ? "\t" : "") << argv[i];
        anotadas << '\n';
    }
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string u = argv[i + 1];
        if (std::string(argv[i]) == "-U" && u.rfind("flash:w:", 0) == 0 && u.size() > 10) {
            std::ifstream hex(u.substr(8, u.size() - 10), std::ios::binary);
            std::ofstream copia(carpeta + "/cargado" + std::to_string(llamada), std::ios::binary);
            copia << hex.rdbuf();
        }
    }
    const std::vector<std::string> guion = lineas(carpeta + "/guion");
    std::string paso = guion.empty() ? "0" : guion[std::min(llamada, guion.size() - 1)];
    if (paso.rfind("espera ", 0) == 0) {
        paso = paso.substr(7);
        for (int i = 0; i < 3000 && !existe(carpeta + "/sigue"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Sigue andando un rato: quien la mira la encuentra todavía viva.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::istringstream palabras(paso);
    int codigo = 0;
    palabras >> codigo;
    std::string texto;
    std::getline(palabras, texto);
    std::cout << texto << std::endl;
    std::ofstream(carpeta + "/fin" + std::to_string(llamada)) << codigo << '\n';
    return codigo;
}
