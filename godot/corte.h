#pragma once

// El corte de un guion en trozos para traducirlo: cada nombre, número,
// cadena, comentario, ruta, anotación, blanco o signo, con dónde empieza y
// termina y en qué línea está. Los trozos cubren el guion entero, uno detrás
// de otro; ninguno está vacío.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvo::corte {

enum class Tipo {
    Nombre = 0, // también las palabras clave
    Cadena = 1, // con sus comillas, y con la "r" delante de una cruda
    Comentario = 2,
    Numero = 3,
    Ruta = 4, // "$" o "%" con el nombre o la cadena que sigue
    Anotacion = 5,
    Blanco = 6,
    Signo = 7, // cualquier otra unidad UTF-16 sola
};

// Un trozo del guion (no una pieza del juego). Los lugares se cuentan en
// unidades UTF-16; la línea empieza en 1.
struct Trozo {
    Tipo tipo = Tipo::Signo;
    int desde = 0;
    int hasta = 0;
    int linea = 1;
};

// El guion entero en trozos. Las palabras clave solo deciden si un "%" empieza
// una ruta o es el operador de resto.
QList<Trozo> separar(const QString &texto, const QHash<QString, QString> &palabrasClave);

// Los comentarios y los blancos no cuentan al buscar declaraciones ni al traducir.
bool esSignificativo(const Trozo &trozo);

// Los trozos significativos de un guion, con su texto a mano.
struct Significativos {
    QList<int> indices; // de cada uno en la lista entera
    QStringList textos;

    Significativos(const QString &texto, const QList<Trozo> &trozos);
    int size() const { return indices.size(); }
    // El texto del j-ésimo, o vacío si no hay.
    QString t(int j) const { return j >= 0 && j < textos.size() ? textos.at(j) : QString(); }
};

inline bool esComilla(char16_t c)
{
    return c == u'"' || c == u'\'';
}

// Si el trozo es ese signo solo. Comparar con u"(" mediría el literal en cada
// trozo de cada guion.
inline bool es(const QString &t, char16_t signo)
{
    return t.size() == 1 && t.front() == signo;
}

} // namespace tolvo::corte
