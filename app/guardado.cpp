// Guardar y leer obra.json (declarados en app/archivo.h): el guardado
// entero o nada, con temporarios de nombre propio, y la lectura que no se
// cuelga ni abre a medias un archivo que no es un juego.

#include "app/archivo.h"

#include "app/archivo_comun.h"
#include "app/disco.h"
#include "app/obra.h"
#include "app/topes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <algorithm>

namespace tolvo {

namespace {

// El guardado escribe en un temporario al lado del archivo y después lo pone
// en su lugar. El nombre del temporario no lo elegiría nadie: al limpiar los
// que dejó un guardado cortado se borran sólo esos, nunca una copia que el
// docente guardó al lado ("obra.json.backup", "obra.json.viejo1").
const QString kMarcaDeTemporario = QStringLiteral(".tolvo-guardando-");
constexpr qsizetype kCifrasDeTemporario = 16;

QString prefijoDeTemporario(const QString &nombreDelArchivo)
{
    return QLatin1Char('.') + nombreDelArchivo + kMarcaDeTemporario;
}

QString nombreDeTemporario(const QString &nombreDelArchivo)
{
    const quint64 azar = QRandomGenerator::system()->generate64();
    return prefijoDeTemporario(nombreDelArchivo) +
           QStringLiteral("%1").arg(azar, int(kCifrasDeTemporario), 16, QLatin1Char('0'));
}

bool esTemporarioPropio(const QString &nombre, const QString &prefijo)
{
    if (nombre.size() != prefijo.size() + kCifrasDeTemporario || !nombre.startsWith(prefijo))
        return false;
    const QStringView cifras = QStringView(nombre).mid(prefijo.size());
    return std::all_of(cifras.cbegin(), cifras.cend(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
               (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

// Borra los temporarios de guardados que se cortaron: archivos comunes (no
// enlaces) con el nombre que les da nombreDeTemporario. Nada más se toca.
void quitarRestosDeGuardar(const QString &archivo)
{
    const QFileInfo info(archivo);
    const QDir carpeta = info.absoluteDir();
    const QString prefijo = prefijoDeTemporario(info.fileName());
    const QStringList nombres =
        carpeta.entryList({prefijo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nombre : nombres) {
        const QFileInfo resto(carpeta.filePath(nombre));
        if (esTemporarioPropio(nombre, prefijo) && !resto.isSymLink() && resto.isFile())
            QFile::remove(resto.filePath());
    }
}

// Qt escribe U+FEFF tal cual, y su lector lo saca cuando es la primera
// letra de un texto: un nombre volvería distinto. Los bytes EF BB BF en
// UTF-8 son siempre esa letra, y en un JSON sólo pueden estar dentro de un
// texto, donde "\ufeff" dice lo mismo; al comienzo del archivo son la marca
// de UTF-8, que el lector saltea.
void escribirFeffEscapado(QByteArray *texto)
{
    const QByteArray feff("\xEF\xBB\xBF");
    if (!texto->startsWith(feff)) {
        texto->replace(feff, "\\ufeff");
        return;
    }
    QByteArray resto = texto->mid(feff.size());
    resto.replace(feff, "\\ufeff");
    *texto = feff + resto;
}

QByteArray textoDelJuego(const Obra &obra)
{
    QByteArray texto = QJsonDocument(obra.aJson()).toJson(QJsonDocument::Indented);
    escribirFeffEscapado(&texto);
    return texto;
}

// Un temporario nuevo al lado del archivo; NewOnly no sigue un enlace que
// justo tenga ese nombre.
bool abrirTemporario(const QFileInfo &archivo, QFile *temporario)
{
    for (int intento = 0; intento < 8; ++intento) {
        temporario->setFileName(
            archivo.absoluteDir().filePath(nombreDeTemporario(archivo.fileName())));
        if (temporario->open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        if (QFileInfo::exists(temporario->fileName()))
            continue; // el azar repitió un nombre: otro
        return false;
    }
    return false;
}

} // namespace

bool guardarObra(const Obra &obra, const QString &archivo)
{
    const QFileInfo info(archivo);
    QDir().mkpath(info.absolutePath());
    quitarRestosDeGuardar(archivo);
    QFile temporario;
    if (!abrirTemporario(info, &temporario))
        return false;
    // Un archivo que el docente dejó con otros permisos los conserva; un
    // enlace no da los suyos (son los de lo que apunta, que no se toca).
    if (!info.isSymLink() && info.isFile())
        temporario.setPermissions(info.permissions());
    // Todo al disco antes de ponerlo en lugar del otro: si se corta la luz
    // justo después, queda el juego entero, nuevo o viejo.
    bool bien = escribirTodo(temporario, textoDelJuego(obra)) && disco::aDisco(temporario.handle());
    temporario.close();
    bien = bien && temporario.error() == QFileDevice::NoError &&
           disco::reemplazar(temporario.fileName().toUtf8().toStdString(),
                             info.absoluteFilePath().toUtf8().toStdString());
    if (!bien)
        QFile::remove(temporario.fileName());
    return bien;
}

Lectura leerObra(const QString &archivo, Obra *obra)
{
    QByteArray texto;
    switch (leerArchivoComun(archivo, kTopeDeObraJson, &texto)) {
    case Leido::Bien:
        break;
    case Leido::NoEsta:
    case Leido::NoEsArchivo:
        return Lectura::SinArchivo;
    case Leido::SinPermiso:
        return Lectura::SinPermiso;
    case Leido::MuyGrande:
    case Leido::Fallo:
        return Lectura::Danado;
    }
    // También un archivo escrito con la letra tal cual (por un Tolvo de antes) la conserva.
    escribirFeffEscapado(&texto);
    const QJsonDocument documento = QJsonDocument::fromJson(texto);
    if (!documento.isObject() || !dentroDeLosTopes(documento.object()))
        return Lectura::Danado;
    *obra = Obra::deJson(documento.object());
    // Con un archivo que no se pudo leer, el resto de un guardado cortado
    // puede ser lo único que queda para rescatar a mano: se deja.
    quitarRestosDeGuardar(archivo);
    return Lectura::Bien;
}

bool escribirTodo(QFileDevice &destino, const QByteArray &datos)
{
    // write() solo llena el búfer de Qt cuando el archivo es chico: sin
    // mirar si el vaciado del búfer falló (disco lleno), se pondría un
    // archivo cortado en lugar del bueno.
    return destino.write(datos) == datos.size() && destino.flush() &&
           destino.error() == QFileDevice::NoError;
}

} // namespace tolvo
