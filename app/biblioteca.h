#pragma once

// La biblioteca de piezas: los once modelos que un chico puede poner en el
// escenario y los siete grupos en que caen.

#include <QColor>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tolvo {

// El valor de cada grupo es también su orden de dibujo, de atrás hacia adelante.
enum Grupo : int {
    Telon = 0,
    PisosYPlataformas = 1,
    Escenografia = 2,
    Personajes = 3,
    Utileria = 4,
    Sonidos = 5,
    Carteles = 6,
};

struct Modelo {
    QString id;
    QString nombre;
    QString descripcion;
    Grupo grupo = Escenografia;
    QString simbolo;
    QSizeF tamano;
    QColor color;
};

// Las listas de modelos a los que se ofrecen los bloques.
extern const QStringList kPersonajes;
extern const QStringList kAreas;
extern const QStringList kCarteles;
extern const QStringList kCuerpos;
extern const QStringList kConAspecto;

const QList<Modelo> &biblioteca();
const Modelo *modeloPorId(const QString &id);
QString nombreDeGrupo(Grupo grupo);
QList<Grupo> todosLosGrupos();

bool esPersonaje(const QString &modelo);
bool esArea(const QString &modelo);
bool esCartel(const QString &modelo);
bool esTelon(const QString &modelo);

} // namespace tolvo
