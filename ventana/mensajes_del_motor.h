#pragma once

// Lo que la franja de mensajes le dice al chico de un error del motor: la
// pieza delante de la explicación (con la línea, si la pieza tiene código
// propio) y qué línea se marca en la pestaña del código; y de lo que escribe
// el juego, qué línea se muestra y cuándo. Sin widgets.

#include <QString>
#include <QtGlobal>

#include <functional>

namespace tolvo {

struct ErrorExplicado;
struct Obra;

struct AvisoDelMotor {
    QString texto;
    QString pieza; // la pieza cuya línea se marca; vacía si no se marca nada
    int linea = 0;
};

AvisoDelMotor avisoDelMotor(const Obra &obra, const ErrorExplicado &error, int grado);

// De un trozo de lo que escribió el juego (lo que quedó sin terminar del
// trozo anterior delante): la última línea entera que se le muestra al chico,
// ya reescrita por paraElChico, o vacía si ninguna; las de antes ni se leen,
// porque cada una taparía a la anterior antes de verse. En *resto queda lo que
// sigue al último fin de línea, que todavía no terminó de llegar.
QString ultimaParaElChico(const QString &texto,
                          const std::function<QString(const QString &)> &paraElChico,
                          QString *resto);

// El ritmo de lo que escribe el juego en la tira: las primeras líneas de una
// tanda se ven en el acto; si el juego sigue escribiendo, una cada `paso`
// milisegundos, siempre la última que llegó. Más rápido nadie las lee, y cada
// una vuelve a acomodar y a pintar la tira: un juego que escribe sin parar
// se comía la ventana.
class RitmoDeSalida {
public:
    explicit RitmoDeSalida(int tanda = 4, qint64 paso = 50);

    // Si una línea que llega en `ahora` (milisegundos de un reloj que sólo
    // avanza) se muestra ya; si sí, queda contada.
    bool puede(qint64 ahora);
    // Cuántos milisegundos faltan, desde `ahora`, para que se pueda mostrar otra.
    qint64 falta(qint64 ahora) const;

private:
    qint64 tolerancia; // cuánto se puede adelantar una línea a su turno
    qint64 paso;
    qint64 turno; // cuándo le toca a la próxima, a ritmo parejo
};

} // namespace tolvo
