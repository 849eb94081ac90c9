#include "ventana/carpetas_temporales.h"

#include "ventana/propias.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace tolvo {

namespace {

// Cuántos programas ensayan a la vez en "tolvo"; los que vengan después usan
// cada uno una carpeta privada.
constexpr int kPuestos = 16;

propias::Estado mirar(const QString &ruta, bool cerrar = false)
{
    return propias::mirar(ruta.toStdString(), cerrar);
}

// La carpeta queda propia, solo para el usuario; si no había, se crea.
bool propia(const QString &ruta)
{
    propias::Estado estado = mirar(ruta, true);
    if (estado == propias::Estado::NoEsta && propias::crear(ruta.toStdString()))
        estado = mirar(ruta, true);
    return estado == propias::Estado::Propia;
}

// Las carpetas (nombres relativos) que llevan a los archivos.
QSet<QString> carpetasDe(const QSet<QString> &archivos)
{
    QSet<QString> carpetas;
    for (const QString &archivo : archivos) {
        for (qsizetype barra = archivo.indexOf(QLatin1Char('/')); barra > 0;
             barra = archivo.indexOf(QLatin1Char('/'), barra + 1))
            carpetas.insert(archivo.left(barra));
    }
    return carpetas;
}

// Borra lo que hay en la carpeta salvo los archivos comunes de archivos y
// las carpetas de carpetas (nombres relativos a la carpeta de la corrida,
// que empiezan con prefijo). Un enlace se borra sin seguirlo: borrar a través
// de él borraría lo que hay del otro lado.
bool vaciarSalvo(const QString &ruta, const QString &prefijo, const QSet<QString> &archivos,
                 const QSet<QString> &carpetas)
{
    bool bien = true;
    QDirIterator it(ruta, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relativo = prefijo + info.fileName();
        if (info.isSymLink() || info.isJunction())
            bien = QFile::remove(info.filePath()) && bien;
        else if (info.isDir() && carpetas.contains(relativo))
            bien = vaciarSalvo(info.filePath(), relativo + QLatin1Char('/'), archivos, carpetas) &&
                   bien;
        else if (info.isDir())
            bien = QDir(info.filePath()).removeRecursively() && bien;
        else if (!info.isFile() || !archivos.contains(relativo))
            bien = QFile::remove(info.filePath()) && bien;
    }
    return bien;
}

// Vacía la carpeta de la corrida si es propia (o si no existe), salvo lo que
// se conserva, y la deja lista. Una carpeta ajena no se toca: borrar a través
// de un enlace borra lo que hay del otro lado.
bool vaciar(const QString &ruta, const QSet<QString> &conservar)
{
    const propias::Estado estado = mirar(ruta);
    if (estado == propias::Estado::Ajena)
        return false;
    if (estado == propias::Estado::Propia &&
        !vaciarSalvo(ruta, QString(), conservar, carpetasDe(conservar)))
        return false;
    return propia(ruta);
}

// Una carpeta privada del usuario para todo lo que queda del programa; otra
// nueva si la anterior desapareció (un limpiador de la carpeta temporal).
QString carpetaPrivada()
{
    static std::unique_ptr<QTemporaryDir> privada;
    if (!privada || !privada->isValid() || mirar(privada->path()) != propias::Estado::Propia) {
        // Lo que haya ahora con el nombre de la vieja no es nuestro: no se borra.
        if (privada)
            privada->setAutoRemove(false);
        privada =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tolvo-XXXXXX"));
    }
    return privada->isValid() ? privada->path() : QString();
}

bool apartar(const QString &carpeta)
{
    return propias::apartar((carpeta + QStringLiteral(".candado")).toStdString());
}

// La carpeta de la corrida que este programa tiene apartada adentro de raiz,
// o la primera que no es de otro programa que anda, que queda apartada.
// Vacía si todas son de otros.
QString apartada(const QString &raiz, const QString &nombre)
{
    static QHash<QString, QString> elegidas;
    const QString clave = raiz + QLatin1Char('/') + nombre;
    const QString elegida = elegidas.value(clave);
    if (!elegida.isEmpty() && apartar(elegida))
        return elegida;
    for (int puesto = 1; puesto <= kPuestos; ++puesto) {
        const QString carpeta =
            puesto == 1 ? clave : clave + QLatin1Char('-') + QString::number(puesto);
        if (apartar(carpeta)) {
            elegidas.insert(clave, carpeta);
            return carpeta;
        }
    }
    return QString();
}

} // namespace

QString carpetaTemporal(Corrida corrida, const QSet<QString> &conservar)
{
    const QString nombre =
        corrida == Corrida::Ensayo ? QStringLiteral("ensayo") : QStringLiteral("presentacion");
    const QString raiz = QDir::tempPath() + QStringLiteral("/tolvo");
    if (propia(raiz)) {
        const QString carpeta = apartada(raiz, nombre);
        if (!carpeta.isEmpty() && vaciar(carpeta, conservar))
            return carpeta;
    }

    const QString privada = carpetaPrivada();
    if (privada.isEmpty())
        return QString();
    const QString otra = privada + QLatin1Char('/') + nombre;
    return vaciar(otra, conservar) ? otra : QString();
}

} // namespace tolvo
