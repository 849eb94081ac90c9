// Guardar y leer obra.json (declarados en app/archivo.h): el guardado
// entero o nada, con temporarios de nombre propio, y la lectura que no se
// cuelga ni abre a medias un archivo que no es un juego. Cuando algo falla,
// el chico recibe el porqué en sus palabras y el diagnóstico lo que dijo el
// sistema, del mismo paso que falló.

#include "app/archivo.h"

#include "app/archivo_comun.h"
#include "app/diagnostico.h"
#include "app/disco.h"
#include "app/obra.h"
#include "app/textos.h"
#include "app/topes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>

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

// Los pasos del guardado, para decir en cuál se tropezó.
enum class Paso { CrearCarpeta, CrearTemporario, Escribir, ADisco, Cerrar, Reemplazar };

// Lo que falló al guardar: el paso, la ruta que tocaba y lo que dijo el sistema.
struct Tropiezo {
    Paso paso = Paso::CrearCarpeta;
    QString ruta;
    disco::Falla falla;
};

std::string enUtf8(const QString &ruta)
{
    return ruta.toUtf8().toStdString();
}

// Un temporario nuevo al lado del archivo, que nunca es algo que ya estaba
// (tampoco un enlace que justo tenga ese nombre). El descriptor, o -1.
int crearTemporario(const QFileInfo &archivo, QString *temporario, disco::Falla *falla)
{
    for (int intento = 0; intento < 8; ++intento) {
        *temporario = archivo.absoluteDir().filePath(nombreDeTemporario(archivo.fileName()));
        const int descriptor = disco::crearParaEscribir(enUtf8(*temporario), falla);
        // El azar repitió un nombre: otro.
        if (descriptor >= 0 || falla->causa != disco::Falla::Causa::YaEsta)
            return descriptor;
    }
    return -1;
}

// Un archivo que el docente dejó con otros permisos los conserva; un enlace
// no da los suyos (son los de lo que apunta, que no se toca). Se ponen sobre
// el temporario abierto y no por su nombre: en el medio, otro podría poner
// algo con ese nombre.
void copiarPermisos(const QFileInfo &archivo, int descriptor)
{
    if (archivo.isSymLink() || !archivo.isFile())
        return;
    QFile temporario;
    if (temporario.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        temporario.setPermissions(archivo.permissions());
}

// Escribe el texto en el temporario abierto, lo manda al disco y lo cierra
// (siempre). El paso que falló, si alguno; en *falla, lo que dijo el sistema
// en el primero que falló.
std::optional<Paso> escribirYCerrar(int descriptor, const QByteArray &texto, disco::Falla *falla)
{
    std::optional<Paso> fallo;
    if (!disco::escribir(descriptor, texto.constData(), std::size_t(texto.size()), falla))
        fallo = Paso::Escribir;
    else if (!disco::aDisco(descriptor, falla))
        fallo = Paso::ADisco;
    disco::Falla alCerrar;
    if (!disco::cerrar(descriptor, &alCerrar) && !fallo) {
        *falla = alCerrar;
        fallo = Paso::Cerrar;
    }
    return fallo;
}

// Escribe el texto en un temporario al lado del archivo, lo manda al disco
// y lo pone en lugar del archivo. Si algo falla, el temporario se borra, el
// archivo queda como estaba y *tropiezo dice dónde se tropezó.
bool ponerEntero(const QByteArray &texto, const QFileInfo &archivo, Tropiezo *tropiezo)
{
    const auto tropezo = [tropiezo](Paso paso, const QString &ruta) {
        tropiezo->paso = paso;
        tropiezo->ruta = ruta;
        return false;
    };
    if (!disco::crearCarpetas(enUtf8(archivo.absolutePath()), &tropiezo->falla))
        return tropezo(Paso::CrearCarpeta, archivo.absolutePath());
    quitarRestosDeGuardar(archivo.absoluteFilePath());
    QString temporario;
    const int descriptor = crearTemporario(archivo, &temporario, &tropiezo->falla);
    if (descriptor < 0)
        return tropezo(Paso::CrearTemporario, temporario);
    copiarPermisos(archivo, descriptor);
    // Todo al disco antes de ponerlo en lugar del otro: si se corta la luz
    // justo después, queda el juego entero, nuevo o viejo.
    std::optional<Paso> fallo = escribirYCerrar(descriptor, texto, &tropiezo->falla);
    if (!fallo && !disco::reemplazar(enUtf8(temporario), enUtf8(archivo.absoluteFilePath()),
                                     &tropiezo->falla))
        fallo = Paso::Reemplazar;
    if (!fallo)
        return true;
    QFile::remove(temporario);
    return tropezo(*fallo, temporario);
}

QString nombreDelPaso(const Tropiezo &tropiezo, const QString &archivo)
{
    const QString ruta = QDir::toNativeSeparators(tropiezo.ruta);
    switch (tropiezo.paso) {
    case Paso::CrearCarpeta:
        return QStringLiteral("al crear la carpeta %1").arg(ruta);
    case Paso::CrearTemporario:
        return QStringLiteral("al crear %1").arg(ruta);
    case Paso::Escribir:
        return QStringLiteral("al escribir %1").arg(ruta);
    case Paso::ADisco:
        return QStringLiteral("al mandar al disco %1").arg(ruta);
    case Paso::Cerrar:
        return QStringLiteral("al cerrar %1").arg(ruta);
    case Paso::Reemplazar:
        break;
    }
    return QStringLiteral("al poner %1 en lugar de %2")
        .arg(ruta, QDir::toNativeSeparators(archivo));
}

// Por qué no se guardó, en palabras del chico y para ir después de "No se
// pudo guardar: "; vacío cuando el sistema no dijo nada que el chico o el
// docente puedan arreglar (queda la frase sola, y el diagnóstico).
QString porqueDe(const Tropiezo &tropiezo)
{
    using Causa = disco::Falla::Causa;
    switch (tropiezo.falla.causa) {
    case Causa::Lleno:
        return QStringLiteral("el disco está lleno");
    case Causa::SinPermiso:
        // Al reemplazar, la carpeta ya dejó escribir el temporario: lo que no
        // se deja es el archivo que estaba (de otro usuario, o de sólo lectura).
        return tropiezo.paso == Paso::Reemplazar
                   ? QStringLiteral("la compu no deja cambiar el archivo del juego")
                   : QStringLiteral("la carpeta no deja escribir");
    case Causa::EsCarpeta:
        return QStringLiteral("donde va el archivo del juego hay una carpeta");
    case Causa::Otra:
    case Causa::NoEsCarpeta:
    case Causa::YaEsta:
        break;
    }
    if (tropiezo.paso == Paso::CrearCarpeta)
        return QStringLiteral("la carpeta del juego no se pudo crear");
    return {};
}

} // namespace

bool guardarObra(const Obra &obra, const QString &archivo, QString *porque)
{
    const QFileInfo info(archivo);
    Tropiezo tropiezo;
    if (ponerEntero(textoDelJuego(obra), info, &tropiezo))
        return true;
    diagnostico(QStringLiteral("no se pudo guardar %1, %2: %3")
                    .arg(QDir::toNativeSeparators(info.absoluteFilePath()),
                         nombreDelPaso(tropiezo, info.absoluteFilePath()),
                         QString::fromStdString(tropiezo.falla.texto)));
    *porque = porqueDe(tropiezo);
    return false;
}

bool guardarObra(const Obra &obra, const QString &archivo)
{
    QString porque;
    return guardarObra(obra, archivo, &porque);
}

Lectura leerObra(const QString &archivo, Obra *obra, QString *porque)
{
    const auto noSeLeyo = [&](Lectura lectura, const QString &delSistema) {
        diagnostico(QStringLiteral("no se pudo abrir %1: %2")
                        .arg(QDir::toNativeSeparators(archivo), delSistema));
        *porque = lectura == Lectura::SinArchivo   ? textos::kNoHayJuego
                  : lectura == Lectura::SinPermiso ? textos::kJuegoSinPermiso
                                                   : textos::kJuegoDanado;
        return lectura;
    };
    QByteArray texto;
    QString delSistema;
    switch (leerArchivoComun(archivo, kTopeDeObraJson, &texto, &delSistema)) {
    case Leido::Bien:
        break;
    case Leido::NoEsta:
    case Leido::NoEsArchivo:
        return noSeLeyo(Lectura::SinArchivo, delSistema);
    case Leido::SinPermiso:
        return noSeLeyo(Lectura::SinPermiso, delSistema);
    case Leido::MuyGrande:
    case Leido::Fallo:
        return noSeLeyo(Lectura::Danado, delSistema);
    }
    // También un archivo escrito con la letra tal cual (por un Tolvo de antes) la conserva.
    escribirFeffEscapado(&texto);
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(texto, &error);
    if (error.error != QJsonParseError::NoError)
        return noSeLeyo(Lectura::Danado, QStringLiteral("no es JSON (%1, en el byte %2)")
                                             .arg(error.errorString())
                                             .arg(error.offset));
    if (!documento.isObject())
        return noSeLeyo(Lectura::Danado, QStringLiteral("no es un objeto JSON"));
    if (!dentroDeLosTopes(documento.object()))
        return noSeLeyo(Lectura::Danado, QStringLiteral("pasa de los topes de un juego"));
    *obra = Obra::deJson(documento.object());
    // Con un archivo que no se pudo leer, el resto de un guardado cortado
    // puede ser lo único que queda para rescatar a mano: se deja.
    quitarRestosDeGuardar(archivo);
    return Lectura::Bien;
}

Lectura leerObra(const QString &archivo, Obra *obra)
{
    QString porque;
    return leerObra(archivo, obra, &porque);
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
