#pragma once

// La lista «En escena»: el juego, los grupos de piezas de atrás hacia adelante
// y, en cada grupo, sus piezas en el orden en que se dibujan. No cambia nada
// del juego: cuenta con señales lo que hizo el chico, la ventana cambia el
// juego y la vuelve a mostrar.

#include <QRect>
#include <QString>
#include <QWidget>

class QTreeWidgetItem;

namespace tolvo {

struct Obra;
class Arbol;

// Dónde cae una pieza que se arrastra: sólo sobre otra pieza de su mismo
// grupo (las dos filas tienen id y cuelgan del mismo título)…
bool sePuedeSoltar(const QTreeWidgetItem *arrastrada, const QTreeWidgetItem *destino);
// … y queda después de esa pieza cuando y cae en la mitad de abajo de su fila.
bool sueltaDespues(const QRect &fila, int y);

class EnEscena : public QWidget {
    Q_OBJECT
public:
    explicit EnEscena(QWidget *padre = nullptr);

    // Rehace el árbol con el juego, sin perder la fila elegida; no avisa nada.
    void mostrar(const Obra &obra);
    // Elige la fila de esa pieza, o la del juego; no avisa nada.
    void seleccionar(const QString &id);

public slots:
    // La ventana también la abre por su nombre (el menú y la línea de órdenes).
    void abrirBiblioteca();

signals:
    // La fila elegida por el chico; vacío para el juego, el fondo, el piso y
    // los títulos de grupo.
    void elegida(const QString &id);
    void agregar(const QString &modelo);
    // El chico soltó la pieza id sobre destino, de su mismo grupo; despues
    // cuando la soltó en la mitad de abajo de esa fila.
    void reordenada(const QString &id, const QString &destino, bool despues);

private:
    Arbol *arbol = nullptr;
    bool callando = false;
};

} // namespace tolvo
