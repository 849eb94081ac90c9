#include "app/traer.h"

#include "app/dispositivos.h"
#include "app/huecos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace tolvo {

namespace {

constexpr qint64 kMegabyte = 1024 * 1024;

qint64 limiteDe(TipoRecurso tipo)
{
    return tipo == Imagen ? 8 * kMegabyte : 15 * kMegabyte;
}

// El nombre de un archivo sin su última extensión.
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

    const qint64 limite = limiteDe(deTipo);
    if (QFileInfo(origen).size() > limite) {
        *error =
            QStringLiteral("Ese archivo es muy grande (más de %1 MB). Probá con uno más chico.")
                .arg(limite / kMegabyte);
        return {};
    }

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

    // Sin carpeta, QDir tomaría la carpeta de trabajo del programa.
    // QFile::copy nunca pisa un archivo que ya está.
    if (carpetaRecursos.isEmpty() || !QDir().mkpath(carpeta.absolutePath()) ||
        !QFile::copy(origen, carpeta.filePath(archivo))) {
        *error = QStringLiteral("No se pudo copiar el archivo.");
        return {};
    }
    recursos.append(Recurso{elegido, deTipo, archivo});
    return elegido;
}

} // namespace tolvo
