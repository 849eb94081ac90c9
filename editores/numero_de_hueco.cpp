#include "editores/numero_de_hueco.h"

#include <QRegularExpression>

#include <cmath>

namespace tolvo {

bool esNumeroDeHueco(const QString &texto)
{
    // Sólo las cifras de siempre: QString::toDouble no lee otras.
    static const QRegularExpression forma(QStringLiteral("^ *[+-]?([0-9]+|[0-9]*[.,][0-9]+) *$"));
    if (!forma.match(texto).hasMatch())
        return false;
    QString conPunto = texto;
    conPunto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double numero = conPunto.toDouble(&ok);
    // Cuatrocientas cifras no entran en un decimal: el juego vería un 0.
    return ok && std::isfinite(numero);
}

QValidator::State ValidadorDeNumero::validate(QString &texto, int &) const
{
    return esNumeroDeHueco(texto) ? Acceptable : Intermediate;
}

} // namespace tolvo
