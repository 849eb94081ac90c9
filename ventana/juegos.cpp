/*
 * Finds the games folder and fills it with example games. copiarEjemplos goes through the example
 * subfolders and passes each one whose destination is absent to copiarCarpeta, which calls itself
 * for nested folders. Results of creating and copying are not checked, so one failed entry does
 * not stop the rest.
 */
#include "ventana/juegos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tolvo {

namespace {

// Copia la carpeta con todo lo que tiene, sin reemplazar nunca un archivo
// que ya está.
void copiarCarpeta(const QDir &origen, const QString &destino)
{
    // QFile::copy does not create folders, so the destination must exist before the loop.
    QDir().mkpath(destino);
    const QFileInfoList entradas =
        origen.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &entrada : entradas) {
        const QString adonde = QDir(destino).filePath(entrada.fileName());
        if (entrada.isDir())
            copiarCarpeta(QDir(entrada.filePath()), adonde);
        else
            QFile::copy(entrada.filePath(), adonde);
    }
}

} // namespace

QString carpetaDeLosJuegos()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("Tolvo"));
}

void copiarEjemplos(const QString &ejemplos, const QString &juegos)
{
    const QDir origen(ejemplos);
    if (!origen.exists())
        return;
    const QFileInfoList carpetas = origen.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &ejemplo : carpetas) {
        const QString destino = QDir(juegos).filePath(ejemplo.fileName());
        // A plain file with that name also counts as existing.
        if (!QFileInfo::exists(destino))
            copiarCarpeta(QDir(ejemplo.filePath()), destino);
    }
}

} // namespace tolvo
