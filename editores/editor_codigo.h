#pragma once

// El editor del código Cardil de una pieza: letra de ancho fijo, sin cortar
// líneas, con los números de línea al costado, la línea de un error del motor
// marcada, la sangría que sigue en cada línea nueva y los colores del código.

#include <QPlainTextEdit>

class QPaintEvent;

namespace tolvo {

class Traductor;
class Numeros;
class Resaltador;

class EditorCodigo : public QPlainTextEdit {
    Q_OBJECT

public:
    // El traductor puede ser nulo: el código se ve igual, con menos colores.
    explicit EditorCodigo(const Traductor *traductor, QWidget *padre = nullptr);
    ~EditorCodigo() override;

    // El ancho de la columna de números, según cuántas cifras tiene la última línea.
    int anchoNumeros() const;
    void pintarNumeros(QPaintEvent *evento);
    // Pinta la marca de lineaError (o ninguna) y los números.
    void actualizarMarcas();
    // Marca la línea (desde 1) y la muestra en el medio; 0 o menos no marca nada.
    void marcarLinea(int linea);
    // La línea marcada (desde 1); 0 si no hay: cambiar el texto la quita.
    int lineaMarcada() const { return lineaError; }

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    Numeros *numeros = nullptr;
    int lineaError = 0;
    Resaltador *resaltador = nullptr;
};

} // namespace tolvo
