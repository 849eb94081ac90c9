/*
 * Decides the texts, the file filter and the destination used when an image, a sound or a music
 * file is brought into a game, without opening any window. One table describes the classes of
 * file, and the filter takes its title from it. For an image, preguntaDeImagen gives back a
 * destination as a string and ponerImagen reads it, so both must keep to the same encoding.
 */
#include "ventana/clases_de_archivo.h"

#include "app/biblioteca.h"
#include "app/huecos.h"
#include "app/textos.h"
#include "app/traer.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace tolvo {

namespace {

const QString kFondo = QStringLiteral("fondo");
const QString kDisfraz = QStringLiteral("disfraz:");

} // namespace

const QList<ClaseDeArchivo> &clasesDeArchivo()
{
    // Built once, on the first call, and kept until the program ends, so the references that
    // claseDeArchivo returns into it stay valid.
    static const QList<ClaseDeArchivo> clases = {
        {Imagen, QStringLiteral("\U0001F5BC\nUna imagen\n(un dibujo para una pieza o el fondo)"),
         QStringLiteral("Elegí una imagen"),
         QStringLiteral("en «Imagen», en «%1»").arg(textos::kComoEs)},
        {Sonido, QStringLiteral("\U0001F50A\nUn sonido\n(para «Hacer sonar»)"),
         QStringLiteral("Elegí un sonido"), QStringLiteral("en la lista de «Hacer sonar»")},
        {Musica, QStringLiteral("\U0001F3B5\nUna música\n(para «Reproducir la música»)"),
         QStringLiteral("Elegí una música"),
         QStringLiteral("en la lista de «Reproducir la música»")},
    };
    return clases;
}

const ClaseDeArchivo &claseDeArchivo(TipoRecurso tipo)
{
    for (const ClaseDeArchivo &clase : clasesDeArchivo()) {
        if (clase.tipo == tipo)
            return clase;
    }
    // A type without an entry gets the first one, the image class; this needs the table never to
    // be empty.
    return clasesDeArchivo().constFirst();
}

QString filtroDeArchivos(TipoRecurso tipo)
{
    QStringList patrones;
    for (const QString &extension : extensionesDe(tipo))
        patrones << QStringLiteral("*.") + extension;
    // Qt reads the patterns between the parentheses, separated by spaces, as a single filter.
    return QStringLiteral("%1 (%2)").arg(claseDeArchivo(tipo).titulo,
                                         patrones.join(QLatin1Char(' ')));
}

QString carpetaParaTraer()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString nombreSugerido(const QString &archivo)
{
    return Obra::nombreParaRecurso(sinExtension(QFileInfo(archivo).fileName()));
}

QString listoDeTraer(TipoRecurso tipo, const QString &nombre)
{
    if (tipo == Imagen)
        return listoDeImagen(nombre);
    // Las categorías de la paleta donde están los bloques que lo usan.
    const bool sonido = tipo == Sonido;
    // Passing the texts to one arg() call replaces them in a single pass, so a name that contains
    // "%2" is left as it is.
    return QStringLiteral("Listo: «%1» ya está en tus %2. Elegilo en los bloques de %3.")
        .arg(nombre, sonido ? QStringLiteral("sonidos") : QStringLiteral("músicas"),
             sonido ? QStringLiteral("Sonido") : QStringLiteral("Música"));
}

QString listoDeImagen(const QString &nombre)
{
    return QStringLiteral("Listo: «%1» ya está en tus imágenes.").arg(nombre);
}

PreguntaDeImagen preguntaDeImagen(const Obra &obra, const QString &piezaElegida)
{
    // Un cartel no muestra imágenes: se ofrece el fondo.
    const Pieza *pieza = obra.pieza(piezaElegida);
    // The question shows the name, but the destination carries the id, which is what ponerImagen
    // looks up.
    if (pieza && !esCartel(pieza->modelo))
        return {QStringLiteral("¿Le ponemos esta imagen a «%1»?").arg(pieza->nombre), pieza->id};
    return {QStringLiteral("¿La ponemos de fondo del escenario?"), kFondo};
}

void ponerImagen(Obra &obra, const QString &destino, const QString &nombre)
{
    if (destino.isEmpty())
        return;
    // The fixed word and the prefix are tested before the destination is taken as a piece id.
    if (destino == kFondo) {
        obra.escenaElegida().imagen = nombre;
    } else if (destino.startsWith(kDisfraz)) {
        // "disfraz:p3" looks up the piece "p3" and adds to its list of costumes, leaving its main
        // image alone.
        if (Pieza *pieza = obra.pieza(destino.mid(kDisfraz.size())))
            pieza->masDisfraces.append(nombre);
    } else if (Pieza *pieza = obra.pieza(destino)) {
        pieza->imagen = nombre;
    }
}

} // namespace tolvo
