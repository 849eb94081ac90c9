#pragma once

// Lo que deja hacer y ver el nivel de uso: se deriva una sola vez del grado
// (1 a 6) y de la opción «Dejar editar el código», y todo el programa le
// pregunta a esto en vez de comparar el grado por su cuenta.

#include <QString>

namespace tolvo {

struct Pieza;

class Permisos {
public:
    // El grado se lleva a 1..6; la opción sólo cuenta en quinto grado.
    explicit Permisos(int grado = 1, bool dejarEditarCodigo = false);

    int grado() const { return suGrado; }
    bool dejarEditarCodigo() const { return dejar; }

    // Desde cuarto grado, una ficha por pieza sobre el escenario.
    bool fichasDePiezas() const { return suGrado >= 4; }
    // Desde quinto, la ficha del código junto a la de los bloques.
    bool fichaDeCodigo() const { return suGrado >= 5; }
    // En sexto el código se edita siempre; en quinto, si lo deja el docente.
    bool editarCodigo() const { return suGrado == 6 || (suGrado == 5 && dejar); }
    // Desde quinto grado una pieza con código propio se muestra sólo en código.
    bool soloCodigo(const Pieza *pieza) const;
    // El primer ciclo (hasta tercero) lee todo en mayúsculas; es también el
    // nivel de lectura con que se explican los errores del motor.
    bool mayusculas() const { return suGrado <= 3; }

private:
    int suGrado;
    bool dejar;
};

// El texto como lo lee el chico: en mayúsculas en el primer ciclo. Es el
// único lugar que las pone.
QString enMayusculas(const QString &texto, bool mayusculas);
inline QString enMayusculas(const QString &texto, const Permisos &permisos)
{
    return enMayusculas(texto, permisos.mayusculas());
}

} // namespace tolvo
