#pragma once

// Lo que un guion Cardil hereda sin declararlo (según el tipo de nodo de su
// pieza) y el guion sin sus comentarios, para la pestaña de código.

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvo {

// Un miembro heredado que se les cuenta a los chicos.
struct Heredado {
    QString nombre;      // como lo escribe un guion
    QString clase;       // la clase Cardil que lo declara, o "2D"
    QString firma;       // cómo se escribe
    QString descripcion; // qué es, en palabras para chicos
};

// El tipo de nodo Cardil en que se basa el guion de una pieza de ese modelo.
QString tipoDeNodo(const QString &modelo);

// El tipo de nodo y sus ancestros hasta "Objeto". Una lista nueva en cada llamada.
QStringList clasesDe(const QString &tipo);

// Los veinte miembros heredados que se les cuentan a los chicos, siempre en el mismo orden.
const QList<Heredado> &heredados();

// Los nombres de los miembros heredados que tiene un tipo de nodo, en el orden de heredados().
QStringList nombresHeredados(const QString &tipo);

// Las líneas de comentario que explican los miembros heredados que usan las
// líneas de un guion basado en tipo; vacía cuando no usan ninguno.
QStringList loHeredado(const QString &tipo, const QStringList &lineas);

// El texto sin sus comentarios "#", con un salto de línea al final. Si mapa no
// es nulo, queda con el número de línea nuevo (desde 1) de cada línea vieja.
QString sinComentarios(const QString &texto, QList<int> *mapa = nullptr);

} // namespace tolvo
