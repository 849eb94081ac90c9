#include "app/archivo_comun.h"

#include <QFileInfo>

namespace tolvo {

namespace {

void anotar(QString *delSistema, const QString &texto)
{
    if (delSistema)
        *delSistema = texto;
}

} // namespace

disco::Apertura abrirArchivoComun(const QString &ruta, QFile *archivo, QString *delSistema)
{
    if (ruta.isEmpty()) {
        anotar(delSistema, QStringLiteral("no hay ruta"));
        return disco::Apertura::NoEsta;
    }
    int descriptor = -1;
    disco::Falla falla;
    const disco::Apertura apertura =
        disco::abrirParaLeer(ruta.toUtf8().toStdString(), &descriptor, &falla);
    if (apertura == disco::Apertura::NoEsArchivo)
        anotar(delSistema, QStringLiteral("no es un archivo común"));
    else if (apertura != disco::Apertura::Abierto)
        anotar(delSistema, QString::fromStdString(falla.texto));
    if (apertura != disco::Apertura::Abierto)
        return apertura;
    // Con AutoCloseHandle el descriptor se cierra con el QFile, también si
    // open() falla.
    if (!archivo->open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        anotar(delSistema, archivo->errorString());
        return disco::Apertura::NoEsta;
    }
    return apertura;
}

Leido leerArchivoComun(const QString &ruta, qint64 tope, QByteArray *datos, QString *delSistema)
{
    QFile archivo;
    switch (abrirArchivoComun(ruta, &archivo, delSistema)) {
    case disco::Apertura::Abierto:
        break;
    case disco::Apertura::NoEsta:
        return Leido::NoEsta;
    case disco::Apertura::SinPermiso:
        return Leido::SinPermiso;
    case disco::Apertura::NoEsArchivo:
        return Leido::NoEsArchivo;
    }
    const QString muyGrande = QStringLiteral("pasa de %1 bytes").arg(tope);
    if (archivo.size() > tope) {
        anotar(delSistema, muyGrande);
        return Leido::MuyGrande;
    }
    // Se lee hasta el final y no hasta el tamaño de antes: un archivo que
    // crece mientras se lee también tiene que parar en el tope.
    QByteArray leidos;
    leidos.reserve(archivo.size());
    QByteArray trozo(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = archivo.read(trozo.data(), trozo.size());
        if (n < 0) {
            anotar(delSistema, archivo.errorString());
            return Leido::Fallo;
        }
        if (n == 0)
            break;
        if (leidos.size() + n > tope) {
            anotar(delSistema, muyGrande);
            return Leido::MuyGrande;
        }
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
