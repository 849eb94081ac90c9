#include "ventana/carpetas_de_juegos.h"

#include "app/dispositivos.h"

#include <QDir>
#include <QFileInfo>

namespace tolvo {

namespace {

// Un nombre de carpeta no pasa de 255 bytes; 60 letras, aun de tres bytes
// cada una, dejan lugar para el número que se le agrega.
constexpr qsizetype kLargoMaximo = 60;

bool esSignoProhibido(QChar c)
{
    static const QString signos = QStringLiteral("\\/:*?\"<>|");
    return signos.contains(c) || c.category() == QChar::Other_Control;
}

QString sinPuntasSobrantes(QString nombre)
{
    nombre = nombre.trimmed();
    // Windows borra los puntos y blancos del final: "Juego." sería "Juego".
    while (!nombre.isEmpty() && (nombre.back() == QLatin1Char('.') || nombre.back().isSpace()))
        nombre.chop(1);
    return nombre;
}

QString numerada(const QString &nombre, int numero)
{
    const QString sufijo = QStringLiteral(" %1").arg(numero);
    const QString alFinal = nombre + sufijo;
    if (!esDispositivoDeWindows(alFinal))
        return alFinal;
    // "con.txt 2" sigue siendo el dispositivo "con": el número va antes del punto.
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    return nombre.left(punto) + sufijo + nombre.mid(punto);
}

// Un enlace roto también ocupa el nombre, aunque no lleve a ningún lado.
bool estaOcupado(const QString &ruta)
{
    const QFileInfo info(ruta);
    return info.exists() || info.isSymLink();
}

} // namespace

QString nombreDeCarpeta(const QString &nombreDelJuego)
{
    QString nombre;
    for (const QChar c : nombreDelJuego) {
        if (!esSignoProhibido(c))
            nombre += c;
    }
    nombre = sinPuntasSobrantes(nombre);
    if (nombre.size() > kLargoMaximo) {
        qsizetype largo = kLargoMaximo;
        if (nombre.at(largo - 1).isHighSurrogate())
            --largo;
        nombre = sinPuntasSobrantes(nombre.left(largo));
    }
    return nombre.isEmpty() ? QStringLiteral("Mi juego") : nombre;
}

QString carpetaParaGuardar(const QString &carpetaDeJuegos, const QString &nombreDelJuego)
{
    const QString nombre = nombreDeCarpeta(nombreDelJuego);
    const QDir juegos(carpetaDeJuegos);
    QString candidata = nombre;
    for (int numero = 2;
         esDispositivoDeWindows(candidata) || estaOcupado(juegos.filePath(candidata)); ++numero)
        candidata = numerada(nombre, numero);
    return juegos.filePath(candidata);
}

} // namespace tolvo
