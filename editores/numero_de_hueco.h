#pragma once

// Lo que toma el renglón de un hueco de número: un número como lo escribe un
// chico (con signo, con coma o punto decimal), y nada más. Lo que no es un
// número no se toma y el hueco se queda con su valor.

#include <QString>
#include <QValidator>

namespace tolvo {

// Si el texto es un número para un hueco: blancos a los lados, un signo, cifras
// y, a lo sumo, una coma o un punto con cifras después. El código del juego lo
// escribe tal cual, con la coma como punto; sin exponentes ni números que no
// entran en un decimal.
bool esNumeroDeHueco(const QString &texto);

// Deja escribir cualquier cosa, para que nada de lo tecleado se pierda sin
// verse, pero Intro sólo termina con un número.
class ValidadorDeNumero : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texto, int &posicion) const override;
};

} // namespace tolvo
