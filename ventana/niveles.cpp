/*
 * Turns a level key into a level with its name and grade, and reads such a key from the command
 * line. Both the arguments and the menu go through nivelDeUso, so the ranges and the fallback to
 * beginners live in one place.
 */
#include "ventana/niveles.h"

namespace tolvo {

namespace {

const QString kPrincipiantes = QStringLiteral("principiantes");
const QString kAvanzados = QStringLiteral("avanzados");

NivelDeUso principiantes()
{
    return NivelDeUso{kPrincipiantes, QStringLiteral("Principiantes"), 1};
}

} // namespace

NivelDeUso nivelDeUso(const QString &clave)
{
    if (clave == kAvanzados)
        return NivelDeUso{clave, QStringLiteral("Avanzados"), 6};
    // Only the first two parts are read: "grado:4:x" is grade 4 and keeps its whole key.
    const QStringList partes = clave.split(QLatin1Char(':'));
    if (partes.size() < 2)
        return principiantes();
    bool numero = false;
    const int n = partes.at(1).toInt(&numero, 10);
    if (!numero)
        return principiantes();
    if (partes.at(0) == QLatin1String("grado") && n >= 1 && n <= 6)
        return NivelDeUso{clave, QStringLiteral("%1° grado").arg(n), n};
    // Year 7 is accepted here although the menu stops at 6; every year gives grade 6.
    if (partes.at(0) == QLatin1String("anio") && n >= 1 && n <= 7)
        return NivelDeUso{clave, QStringLiteral("%1° año").arg(n), 6};
    return principiantes();
}

QString nivelDeLosArgumentos(const QStringList &argumentos)
{
    // Se mira cada posición, también el valor de una opción como si fuera otra
    // opción: gana la última que coincide.
    QString candidata;
    // The last argument is never an option, having no value after it. In "--grado --nivel
    // avanzados", the first pair gives "grado:--nivel" and the second replaces it with
    // "avanzados".
    for (qsizetype i = 1; i + 1 < argumentos.size(); ++i) {
        const QString &opcion = argumentos.at(i);
        const QString &valor = argumentos.at(i + 1);
        if (opcion == QLatin1String("--grado"))
            candidata = QStringLiteral("grado:") + valor;
        else if (opcion == QLatin1String("--anio") || opcion == QStringLiteral("--año"))
            candidata = QStringLiteral("anio:") + valor;
        else if (opcion == QLatin1String("--nivel"))
            candidata = valor.toLower();
        else if (opcion == QLatin1String("--grados"))
            candidata = valor == QLatin1String("4-6") ? QStringLiteral("grado:4")
                                                      : QStringLiteral("grado:1");
    }
    // Also reached when the last match was --nivel with an empty value.
    if (candidata.isEmpty())
        return QString();
    // An unrecognized request comes back as the beginners' key: "--grado 9" gives "principiantes".
    return nivelDeUso(candidata).clave;
}

QList<NivelDeUso> nivelesParaElegir()
{
    QList<NivelDeUso> niveles{nivelDeUso(kPrincipiantes), nivelDeUso(kAvanzados)};
    for (int n = 1; n <= 6; ++n)
        niveles << nivelDeUso(QStringLiteral("grado:%1").arg(n));
    for (int n = 1; n <= 6; ++n)
        niveles << nivelDeUso(QStringLiteral("anio:%1").arg(n));
    return niveles;
}

} // namespace tolvo
