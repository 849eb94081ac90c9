/*
 * Builds the file names of a piece by adding an extension to its id, and recovers the id by
 * cutting the extension off again.
 */
#include "app/archivos_de_piezas.h"

#include <QFileInfo>

namespace tolvo {

namespace {

const QLatin1String kCardil(".cdl");
const QLatin1String kGdscript(".gd");

} // namespace

QString archivoDePieza(const QString &id, ArchivoDePieza cual)
{
    switch (cual) {
    case ArchivoDePieza::Escena:
        return id + QLatin1String(".tscn");
    case ArchivoDePieza::Guion:
        return id + kCardil;
    case ArchivoDePieza::Traducido:
        break;
    }
    return id + kGdscript;
}

QString piezaDelArchivo(const QString &archivo)
{
    return QFileInfo(archivo).completeBaseName();
}

QString guionTraducido(const QString &archivo)
{
    // The comparison minds case: "pieza_3.cdl" becomes "pieza_3.gd", while "pieza_3.CDL" gives
    // empty text.
    if (!archivo.endsWith(kCardil))
        return QString();
    return archivo.chopped(kCardil.size()) + kGdscript;
}

} // namespace tolvo
