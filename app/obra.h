#pragma once

// El juego que arma un chico: escenas, piezas y archivos traídos.

#include "app/biblioteca.h"
#include "app/bloques.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace tolvo {

enum TipoDeJuego : int {
    DeCostado = 0,
    DesdeArriba = 1,
    EnElEspacio = 2,
};

enum TipoRecurso : int {
    Imagen = 0,
    Sonido = 1,
    Musica = 2,
};

struct Escena {
    QString id;
    QString nombre;
    QColor color;
    QString imagen;
};

struct Recurso {
    QString nombre;
    TipoRecurso tipo = Imagen;
    QString archivo;
};

struct Pieza {
    QString id;
    QString nombre;
    QString modelo;
    QPointF posicion;
    QSizeF tamano;
    QColor color;
    bool choca = true;
    qint32 velocidad = 250;
    qint32 letra = 26;
    QString texto;
    QList<Pila> guion;
    QString codigo;
    QString imagen;
    QStringList masDisfraces;

    Grupo grupo() const;
    QString simbolo() const;
    QStringList disfraces() const;
};

struct Obra {
    QString nombre = QStringLiteral("Mi juego");
    TipoDeJuego tipo = DeCostado;
    bool piso = true;
    qint32 alturaPiso = 60;
    QColor colorPiso = QColor(0x6D, 0x4C, 0x41);
    bool gravedad = true;
    QList<Escena> escenas;
    QString idElegida;
    QList<Pieza> piezas;
    QList<Recurso> recursos;
    qint32 siguiente = 1;

    Obra();
    static Obra nueva();

    Pieza *agregar(const QString &modelo, const QPointF &posicion);
    void quitar(const QString &id);
    bool moverJunto(const QString &id, const QString &otra, bool despues);
    bool moverEnOrden(const QString &id, int paso);
    bool puedeMoverse(const QString &id, int paso) const;
    QList<const Pieza *> enOrden() const;

    QString agregarEscena();
    bool sacarEscena(const QString &id);
    Escena &escenaElegida();
    const Escena &escenaElegida() const;
    const Escena *escena(const QString &id) const;

    Pieza *pieza(const QString &id);
    const Pieza *pieza(const QString &id) const;
    const Recurso *recurso(const QString &nombre, TipoRecurso tipo) const;
    void cambiarTipo(TipoDeJuego nuevo);

    // El archivo obra.json.
    QJsonObject aJson() const;
    static Obra deJson(const QJsonObject &json);

    // Traer una imagen, un sonido o una música de cualquier lugar de la compu:
    // sólo un archivo común que es de verdad de esa clase (una imagen que Qt
    // lee entera con el formato de su extensión, un SVG que no nombra nada de
    // afuera, un sonido con la cabecera de su extensión); si no, nada se copia.
    static QString nombreParaRecurso(const QString &texto);
    QString traer(const QString &origen, TipoRecurso tipo, const QString &carpetaRecursos,
                  QString *error, const QString &nombreDeseado = QString());
};

} // namespace tolvo
