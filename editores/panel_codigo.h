#pragma once

// La pestaña del código: el guion Cardil de la pieza elegida, armado con sus
// bloques (solo para leer) o escrito por el chico (su código propio), el paso
// de un modo al otro, la vista sin comentarios y la línea de un error del motor.

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace tolvo {

struct Obra;
class Traductor;
class EditorCodigo;

class PanelCodigo : public QWidget {
    Q_OBJECT

public:
    // No es dueña de la obra ni del traductor.
    PanelCodigo(Obra *obra, const Traductor *traductor, QWidget *padre = nullptr);

    // Muestra la pieza; editable dice si el código propio se puede cambiar.
    void mostrar(const QString &id, bool editable);
    // Vuelve a armar el texto de una pieza que se programa con bloques.
    void refrescar();
    // Marca la línea (del texto entero, desde 1) de un error del motor en esa pieza.
    void marcarError(const QString &id, int linea);

signals:
    // deModo: la pieza pasó de bloques a código o al revés; si no, se editó su código.
    void cambio(bool deModo);

private:
    void armar();
    void alTocarModo();
    void alTocarComentarios();
    void alEditar();
    bool preguntar(const QString &titulo, const QString &texto);

    Obra *obra = nullptr;
    QString id;
    bool editable = false;
    bool armando = false;
    QLabel *ayuda = nullptr;
    QPushButton *botonModo = nullptr;
    EditorCodigo *editor = nullptr;
    QPushButton *botonComentarios = nullptr;
    bool vistaSinComentarios = false;
    // Con la vista sin comentarios: la línea que se ve por cada línea del texto entero.
    QList<int> lineas;
};

} // namespace tolvo
