#pragma once

// El contexto con que se arma el guion Cardil de una pieza (Armado) y lo que
// vuelve líneas Cardil los bloques de sus pilas. Lo usa guionCardil, que
// acomoda esas líneas en las funciones de su guion.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tolvo {

struct Bloque;
struct Obra;
struct Pieza;
struct Pila;

// Lo que se va sabiendo mientras se arma el guion de una pieza.
struct Armado {
    const Obra *obra = nullptr;
    const Pieza *pieza = nullptr;
    QSet<QString> usados;   // los bloques que se generaron
    int contador = 0;       // el próximo {n}
    bool enFisicas = false; // en la función de cada cuadro no se puede esperar
    bool sobrePiso = false; // adentro de «Si estoy en el piso» el salto no vuelve a preguntar
};

// Si la pila empieza con ese evento. Un evento que no se ofrece para el
// modelo de la pieza no se arma: su función se conectaría a un nodo que la
// escena de la pieza no tiene.
bool empiezaCon(const Pila &pila, const QString &evento, const QString &modelo);
QList<Bloque> debajoDelEvento(const Pila &pila);

// Agrega las líneas de los bloques, con esa sangría, al final de lineas. Los
// que no existen, no se ofrecen para el modelo de la pieza o son eventos
// quedan afuera con lo que llevan adentro.
void generar(const QList<Bloque> &bloques, int sangria, Armado &a, QStringList &lineas);

// Las líneas de todas las pilas de un evento, generadas en físicas o no; con
// indice 0, solo las de las pilas cuyo evento tiene ese valor en el primer hueco.
QStringList cuerpoDe(const Pieza &pieza, const QString &evento, int sangria, Armado &a,
                     bool fisicas, const QString &valor = QString(), int indice = -1);

// Los valores distintos del primer hueco de las pilas de un evento, en el
// orden en que aparecen.
QStringList valoresDe(const Pieza &pieza, const QString &evento);

} // namespace tolvo
