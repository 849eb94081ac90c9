#pragma once

// El traductor de Cardil a GDScript: la tabla de vocabulario, los nombres que
// declara un guion y la traducción palabra por palabra, que deja cada línea
// en el mismo número que tenía. El corte del guion en trozos está en
// godot/corte.h, lo que declara en godot/declarados.h y el orden en que se
// busca cada nombre en godot/busqueda.h.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tolvo {

class Traductor {
public:
    // Un nombre que podía ser más de una cosa del motor.
    struct Aviso {
        int linea = 0;
        QString nombre;
        QString mensaje;
    };

    struct Traduccion {
        QString codigo;
        QList<Aviso> avisos;
    };

    // Reemplaza todas las tablas por las del documento. Un documento que no
    // se puede leer, o que no es un objeto con algo adentro, no toca nada.
    // Devuelve si quedaron palabras clave.
    bool cargar(const QByteArray &json);
    // La tabla que viene con el programa, ":/traductor/traduccion.json".
    bool cargarIncluida();

    // Los nombres que un guion ofrece a los demás guiones del proyecto.
    QSet<QString> nombresDeclarados(const QString &guion) const;
    // Todos los nombres que el guion declara, locales incluidos.
    QSet<QString> nombresDelScript(const QString &guion) const;

    Traduccion traducir(const QString &guion, const QSet<QString> &nombresDelProyecto) const;

    QString elegir(const QString &nombre, const QStringList &candidatos, const QString &clase,
                   int linea, QList<Aviso> *dudas) const;
    // Si la clase o alguna de sus antecesoras declara el miembro.
    bool tieneMiembro(const QString &clase, const QString &miembro) const;
    QString constante(const QString &clase, const QString &nombre) const;
    // Los nombres en castellano de las constantes de la clase (en castellano o
    // del motor) y de sus antecesoras, de la clase hacia arriba.
    QStringList constantesDe(const QString &clase) const;

    QHash<QString, QString> palabrasClave;
    QHash<QString, QString> tipos;
    QHash<QString, QString> clases;
    QHash<QString, QString> virtuales;
    QHash<QString, QString> funcionesGlobales;
    QHash<QString, QStringList> metodos;
    QHash<QString, QStringList> propiedades;
    QHash<QString, QStringList> avisos;
    QHash<QString, QString> preferidas;
    QHash<QString, QString> acciones;
    QHash<QString, QHash<QString, QString>> constantes;
    QHash<QString, QString> jerarquia;
    QHash<QString, QSet<QString>> miembros;
    // Del nombre del motor al nombre en castellano que lo produce.
    QHash<QString, QString> inverso;
};

using Traduccion = Traductor::Traduccion;

} // namespace tolvo
