#pragma once

// Los tipos del lenguaje de bloques y las búsquedas sobre sus tablas fijas.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvo {

struct Bloque {
    QString id;           // el de su definición ("def" en el archivo)
    QStringList valores;  // un texto por hueco, en orden
    QList<Bloque> cuerpo; // lo que lleva adentro un bloque en forma de C
};

struct Pila {
    double x = 0;
    double y = 0;
    QList<Bloque> bloques;
};

// Los números son fijos: las tablas por tipo y el catálogo los usan.
enum class TipoHueco : int {
    Numero = 0,
    Texto = 1,
    Tecla = 2,
    Direccion = 3,
    Color = 4,
    OtraPieza = 5,
    Variable = 6,
    Comparacion = 7,
    Flechas = 8,
    Sonido = 9,
    Musica = 10,
    Sensor = 11,
    DireccionRobot = 12,
    Escena = 13,
    Disfraz = 14,
};

struct Hueco {
    TipoHueco tipo = TipoHueco::Numero;
    QString defecto;
};

struct DefBloque {
    // Los valores de forma. Es un int porque así está en las tablas y los
    // archivos; cualquier valor que no sea Evento ni EnC se dibuja como Orden.
    enum Forma : int {
        Evento = 0, // con sombrero, arriba de una pila
        Orden = 1,
        EnC = 2, // en forma de C, con cuerpo
    };

    QString id;
    QString categoria;
    int forma = Orden;
    QString texto;
    QList<Hueco> huecos;
    QString codigo;
    QStringList sirveEn; // vacía: se ofrece a todos los modelos
    QString declaracion;
};

struct Categoria {
    QString nombre;
    QColor color;
};

const QList<DefBloque> &catalogo();
const DefBloque *defBloque(const QString &id);
bool sirveEn(const DefBloque &def, const QString &modelo);
Bloque bloqueNuevo(const QString &id);
// El valor de su primer hueco, o vacío si no tiene valores.
QString primerValor(const Bloque &bloque);
bool seEligeDeUnaLista(TipoHueco tipo);
const QList<Categoria> &categorias();
QColor colorDeCategoria(const QString &nombre);

// Llama a f con cada bloque de la lista y de sus cuerpos, en profundidad: cada
// bloque antes que los de su cuerpo, los cuerpos en orden. f recibe un
// const Bloque & y no devuelve nada.
template <typename F> void recorrer(const QList<Bloque> &bloques, F &&f)
{
    for (const Bloque &bloque : bloques) {
        f(bloque);
        recorrer(bloque.cuerpo, f);
    }
}

} // namespace tolvo
