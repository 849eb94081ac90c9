#include "app/archivo_comun.h"

#include <QFileInfo>

namespace tolvo {

disco::Apertura abrirArchivoComun(const QString &ruta, QFile *archivo)
{
    if (ruta.isEmpty())
        return disco::Apertura::NoEsta;
    int descriptor = -1;
    const disco::Apertura apertura = disco::abrirParaLeer(ruta.toUtf8().toStdString(), &descriptor);
    if (apertura != disco::Apertura::Abierto)
        return apertura;
    // Con AutoCloseHandle el descriptor se cierra con el QFile, también si
    // open() falla.
    if (!archivo->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return disco::Apertura::NoEsta;
    return apertura;
}

Leido leerArchivoComun(const QString &ruta, qint64 tope, QByteArray *datos)
{
    QFile archivo;
    switch (abrirArchivoComun(ruta, &archivo)) {
    case disco::Apertura::Abierto:
        break;
    case disco::Apertura::NoEsta:
        return Leido::NoEsta;
    case disco::Apertura::SinPermiso:
        return Leido::SinPermiso;
    case disco::Apertura::NoEsArchivo:
        return Leido::NoEsArchivo;
    }
    if (archivo.size() > tope)
        return Leido::MuyGrande;
    // Se lee hasta el final y no hasta el tamaño de antes: un archivo que
    // crece mientras se lee también tiene que parar en el tope.
    QByteArray leidos;
    leidos.reserve(archivo.size());
    QByteArray trozo(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = archivo.read(trozo.data(), trozo.size());
        if (n < 0)
            return Leido::Fallo;
        if (n == 0)
            break;
        if (leidos.size() + n > tope)
            return Leido::MuyGrande;
        leidos.append(trozo.constData(), n);
    }
    *datos = std::move(leidos);
    return Leido::Bien;
}

bool esArchivoComun(const QString &ruta)
{
    // QFileInfo sigue los enlaces, y una FIFO o un dispositivo no son "File".
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

} // namespace tolvo
