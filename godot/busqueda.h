#pragma once

// El orden en que se busca la traducción de un nombre del guion en las tablas
// del traductor: una lista de reglas para un nombre suelto y otra para uno que
// va después de un punto. Decide la primera que se cumple; las que siguen ni
// se miran.

#include "godot/traductor.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace tolvo {

namespace corte {
struct Declarados;
}

// Un nombre del guion y lo que se sabe a su alrededor para traducirlo.
struct NombreBuscado {
    const Traductor &traductor;
    const corte::Declarados &declarados;
    const QSet<QString> &delProyecto; // lo que declaran los guiones del proyecto
    const QString &claseDelScript;
    QString nombre;
    bool conLlamado = false; // lo sigue un "("
    int linea = 0;
    QString objeto;         // después de un punto, lo que está antes; si no, vacío
    QString claseDelObjeto; // la clase del motor de ese objeto, vacía si no se sabe
    QList<Traductor::Aviso> *dudas = nullptr;
};

struct ReglaDeBusqueda {
    QString nombre; // lo que mira, en palabras: así se lee (y se prueba) el orden
    // Si la regla se cumple, la traducción; vacía si el nombre queda como está.
    std::optional<QString> (*decide)(const NombreBuscado &buscado);
};

const QList<ReglaDeBusqueda> &reglasDeNombreSuelto();
const QList<ReglaDeBusqueda> &reglasTrasPunto();

// Lo que decide la primera regla que se cumple; vacío si no se cumple ninguna.
QString buscar(const QList<ReglaDeBusqueda> &reglas, const NombreBuscado &buscado);

// La clase del motor que nombra un nombre de clase o de tipo, en castellano;
// cualquier otro nombre se nombra a sí mismo.
QString claseQueNombra(const Traductor &traductor, const QString &nombre);

} // namespace tolvo
