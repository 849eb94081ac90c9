#pragma once

// El texto de un archivo de escena del motor (.tscn) armado por partes: la
// cabecera dice cuántos pasos de carga tiene, y los cuenta él mismo a medida
// que recibe los recursos.

#include <QString>

namespace tolvo {

class TextoDeEscena {
public:
    // Un recurso externo o interno, tal cual se escribe (con sus saltos de
    // línea): es un paso de carga.
    void recurso(const QString &texto);
    // Un paso de carga que no es un recurso del archivo.
    void sumarPaso();
    // Lo que va después de todos los recursos: los nodos, tal cual se escriben.
    void nodo(const QString &texto);

    // La cabecera con los pasos (uno más que los recursos, como espera el
    // motor), los recursos y los nodos, en ese orden.
    QString texto() const;

private:
    int pasos = 1;
    QString recursos;
    QString nodos;
};

} // namespace tolvo
