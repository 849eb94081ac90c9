#include "app/traer.h"

#include "app/archivo_comun.h"
#include "app/diagnostico.h"
#include "app/disco.h"
#include "app/dispositivos.h"
#include "app/huecos.h"
#include "app/imagenes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace tolvo {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

const QString kNoSePudoCopiar = QStringLiteral("No se pudo copiar el archivo.");

qint64 limiteDe(TipoRecurso tipo)
{
    return tipo == Imagen ? 8 * kMegabyte : 15 * kMegabyte;
}

// El nombre del archivo dentro de "recursos": sin acentos ni blancos.
QString raizDe(const QString &nombre)
{
    QString raiz;
    for (const QChar c : nombre.normalized(QString::NormalizationForm_D)) {
        if (c == QLatin1Char(' '))
            raiz += QLatin1Char('_');
        else if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                 (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            raiz += c;
    }
    return raiz;
}

// El código nombra a un sonido propio por su archivo sin extensión, y a uno
// de los de Tolvo por su valor: dos recursos con la misma raíz (aunque sus
// extensiones difieran), o un recurso con la raíz de uno de Tolvo, harían
// sonar el archivo equivocado.
QSet<QString> raicesTomadas(const QList<Recurso> &recursos)
{
    QSet<QString> tomadas;
    for (const Recurso &recurso : recursos)
        tomadas.insert(sinExtension(recurso.archivo).toLower());
    for (TipoHueco tipo : {TipoHueco::Sonido, TipoHueco::Musica}) {
        for (const Eleccion &eleccion : bibliotecaDe(tipo))
            tomadas.insert(eleccion.second.toLower());
    }
    return tomadas;
}

// Si los primeros bytes son los de un sonido de esa extensión: "RIFF" y
// "WAVE" para un WAV, "OggS" para un OGG, y para un MP3 la etiqueta "ID3" o
// el comienzo de un cuadro de MPEG (once unos, y una versión, una capa, una
// velocidad y una frecuencia que existen).
bool esSonidoDe(const QByteArray &datos, const QString &extension)
{
    if (extension == QLatin1String("wav"))
        return datos.startsWith("RIFF") && datos.mid(8, 4) == "WAVE";
    if (extension == QLatin1String("ogg"))
        return datos.startsWith("OggS");
    if (extension != QLatin1String("mp3"))
        return false;
    if (datos.startsWith("ID3"))
        return true;
    if (datos.size() < 4)
        return false;
    const auto byte = [&datos](int i) { return quint8(datos.at(i)); };
    const int version = (byte(1) >> 3) & 3;
    const int capa = (byte(1) >> 1) & 3;
    const int velocidad = byte(2) >> 4;
    const int frecuencia = (byte(2) >> 2) & 3;
    return byte(0) == 0xFF && (byte(1) & 0xE0) == 0xE0 && version != 1 && capa != 0 &&
           velocidad != 15 && frecuencia != 3;
}

QString noEsDeSuClase(TipoRecurso tipo)
{
    switch (tipo) {
    case Imagen:
        return QStringLiteral("Ese archivo no es una imagen que Tolvo pueda abrir. "
                              "Probá con otra.");
    case Sonido:
        return QStringLiteral("Ese archivo no es un sonido que Tolvo pueda abrir. "
                              "Probá con otro.");
    case Musica:
        break;
    }
    return QStringLiteral("Ese archivo no es una música que Tolvo pueda abrir. Probá con otra.");
}

// Lee el archivo que el chico eligió y revisa que sea de verdad de su clase;
// si no, escribe por qué y da false.
bool leerParaTraer(const QString &origen, TipoRecurso tipo, const QString &extension,
                   QByteArray *datos, QString *error)
{
    const qint64 limite = limiteDe(tipo);
    QString delSistema;
    const auto noSeLeyo = [&origen, &delSistema] {
        diagnostico(QStringLiteral("no se pudo leer %1 para traerlo: %2")
                        .arg(QDir::toNativeSeparators(origen), delSistema));
        return false;
    };
    switch (leerArchivoComun(origen, limite, datos, &delSistema)) {
    case Leido::Bien:
        break;
    case Leido::MuyGrande:
        *error =
            QStringLiteral("Ese archivo es muy grande (más de %1 MB). Probá con uno más chico.")
                .arg(limite / kMegabyte);
        return false;
    case Leido::SinPermiso:
        *error = QStringLiteral("La compu no deja que Tolvo lea ese archivo. Probá con otro.");
        return noSeLeyo();
    case Leido::NoEsArchivo: // una carpeta, una FIFO, un dispositivo
        *error = noEsDeSuClase(tipo);
        return false;
    case Leido::NoEsta:
    case Leido::Fallo:
        *error = kNoSePudoCopiar;
        return noSeLeyo();
    }
    const bool sirve =
        tipo == Imagen ? !imagenDeDatos(*datos, extension).isNull() : esSonidoDe(*datos, extension);
    if (!sirve)
        *error = noEsDeSuClase(tipo);
    return sirve;
}

// Escribe la copia; nunca pisa un archivo que ya está, y una copia que no
// se pudo terminar (un disco lleno) no queda como si fuera el archivo. Si no
// se pudo, *delSistema dice lo que dijo el sistema en el paso que falló.
bool escribirCopia(const QString &ruta, const QByteArray &datos, QString *delSistema)
{
    disco::Falla falla;
    const int descriptor = disco::crearParaEscribir(ruta.toUtf8().toStdString(), &falla);
    if (descriptor < 0) {
        *delSistema = QString::fromStdString(falla.texto);
        return false;
    }
    bool bien = disco::escribir(descriptor, datos.constData(), std::size_t(datos.size()), &falla);
    disco::Falla alCerrar;
    if (!disco::cerrar(descriptor, &alCerrar) && bien) {
        falla = alCerrar;
        bien = false;
    }
    if (bien)
        return true;
    *delSistema = QString::fromStdString(falla.texto);
    QFile::remove(ruta);
    return false;
}

// Crea la carpeta de los recursos (con las de arriba que falten) y escribe
// ahí la copia. Si no se pudo, lo que dijo el sistema va al diagnóstico.
bool copiarEn(const QString &carpetaRecursos, const QString &archivo, const QByteArray &datos)
{
    QString delSistema;
    // Sin carpeta, QDir tomaría la carpeta de trabajo del programa.
    if (carpetaRecursos.isEmpty()) {
        delSistema = QStringLiteral("no hay carpeta de recursos");
    } else {
        const QDir carpeta(carpetaRecursos);
        disco::Falla falla;
        if (!disco::crearCarpetas(carpeta.absolutePath().toUtf8().toStdString(), &falla))
            delSistema = QStringLiteral("al crear la carpeta %1: %2")
                             .arg(QDir::toNativeSeparators(carpeta.absolutePath()),
                                  QString::fromStdString(falla.texto));
        else if (escribirCopia(carpeta.filePath(archivo), datos, &delSistema))
            return true;
    }
    diagnostico(QStringLiteral("no se pudo copiar %1 en %2: %3")
                    .arg(archivo, QDir::toNativeSeparators(carpetaRecursos), delSistema));
    return false;
}

} // namespace

QStringList extensionesDe(TipoRecurso tipo)
{
    if (tipo == Imagen)
        return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                QStringLiteral("webp"), QStringLiteral("svg")};
    return {QStringLiteral("wav"), QStringLiteral("ogg"), QStringLiteral("mp3")};
}

QString Obra::nombreParaRecurso(const QString &texto)
{
    static const QRegularExpression otros(QStringLiteral("[^a-z0-9áéíóúñü]+"));
    QString nombre = texto.toLower();
    nombre.replace(otros, QStringLiteral(" "));
    return nombre.trimmed().left(40).trimmed();
}

QString Obra::traer(const QString &origen, TipoRecurso deTipo, const QString &carpetaRecursos,
                    QString *error, const QString &nombreDeseado)
{
    const QString archivoOrigen = QFileInfo(origen).fileName();
    const qsizetype punto = archivoOrigen.lastIndexOf(QLatin1Char('.'));
    const QString extension = punto < 0 ? QString() : archivoOrigen.mid(punto + 1).toLower();
    const QStringList extensiones = extensionesDe(deTipo);
    if (!extensiones.contains(extension)) {
        *error = QStringLiteral("Ese archivo no sirve: tiene que ser %1.")
                     .arg(extensiones.join(QStringLiteral(", ")).toUpper());
        return {};
    }

    // Lo que se copia es lo que se revisó: el archivo se lee una sola vez.
    QByteArray datos;
    if (!leerParaTraer(origen, deTipo, extension, &datos, error))
        return {};

    QString base = nombreParaRecurso(nombreDeseado);
    if (base.isEmpty())
        base = nombreParaRecurso(sinExtension(archivoOrigen));
    if (base.isEmpty())
        base = QStringLiteral("mio");

    QSet<QString> nombresTomados;
    for (const Recurso &recurso : recursos)
        nombresTomados.insert(recurso.nombre);
    for (TipoHueco tipoHueco : {TipoHueco::Sonido, TipoHueco::Musica}) {
        for (const Eleccion &eleccion : bibliotecaDe(tipoHueco))
            nombresTomados.insert(eleccion.second);
    }
    QString elegido = base;
    for (int n = 2; nombresTomados.contains(elegido); ++n)
        elegido = QStringLiteral("%1 %2").arg(base).arg(n);

    const QDir carpeta(carpetaRecursos);
    const QSet<QString> raicesEnUso = raicesTomadas(recursos);
    const QString primeraRaiz = raizDe(elegido);
    QString raiz = primeraRaiz;
    for (int n = 2; raicesEnUso.contains(raiz) || esDispositivoDeWindows(raiz) ||
                    QFileInfo::exists(carpeta.filePath(raiz + QLatin1Char('.') + extension));
         ++n)
        raiz = QStringLiteral("%1_%2").arg(primeraRaiz).arg(n);
    const QString archivo = raiz + QLatin1Char('.') + extension;

    if (!copiarEn(carpetaRecursos, archivo, datos)) {
        *error = kNoSePudoCopiar;
        return {};
    }
    recursos.append(Recurso{elegido, deTipo, archivo});
    return elegido;
}

} // namespace tolvo
