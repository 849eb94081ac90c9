#include "godot/escritor.h"

#include "app/comillas.h"
#include "app/generador.h"
#include "godot/traductor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace tolvo {

namespace {

// Los nombres que declara un script GDScript del proyecto, también los locales
// con sangría; una declaración con una anotación delante no cuenta.
const QRegularExpression &delGd()
{
    static const QRegularExpression patron(
        QStringLiteral("^\\s*(?:static\\s+)?(?:func|var|const|signal)\\s+(\\w+)"),
        QRegularExpression::MultilineOption);
    return patron;
}

// La ruta del nombre relativo dentro de la carpeta, o vacía si cae afuera:
// con "..", con una ruta absoluta o a través de un enlace que sale de ella.
QString adentro(const QDir &carpeta, const QString &relativo)
{
    if (relativo.isEmpty() || QDir::isAbsolutePath(relativo))
        return QString();
#ifdef Q_OS_WIN
    // "c:algo" es relativo a otra carpeta, y ningún nombre válido lleva dos puntos.
    if (relativo.contains(QLatin1Char(':')))
        return QString();
#endif
    const QString limpio = QDir::cleanPath(relativo);
    if (limpio == QLatin1String(".") || limpio == QLatin1String("..") ||
        limpio.startsWith(QLatin1String("../")))
        return QString();
    const QString raiz = QDir::cleanPath(carpeta.absolutePath());
    const QString ruta = raiz + QLatin1Char('/') + limpio;
    // La carpeta existente más honda del camino tiene que seguir adentro una
    // vez resueltos los enlaces.
    // Si la carpeta misma no existe, escribir falla después por su cuenta.
    const QString raizReal = QFileInfo(raiz).canonicalFilePath();
    if (raizReal.isEmpty())
        return ruta;
    QFileInfo paso(QFileInfo(ruta).absolutePath());
    while (!paso.exists() && paso.absoluteFilePath().size() > raiz.size())
        paso = QFileInfo(paso.absolutePath());
    const QString pasoReal = paso.canonicalFilePath();
    if (pasoReal != raizReal && !pasoReal.startsWith(raizReal + QLatin1Char('/')))
        return QString();
    return ruta;
}

// Si el origen de una copia es de confianza: un recurso incluido, o un archivo
// de la carpeta de recursos del juego.
bool origenPermitido(const QString &origen, const QString &carpetaRecursos)
{
    if (origen.startsWith(QLatin1String(":/")))
        return true;
    if (!QDir::isAbsolutePath(origen))
        return false;
    const QFileInfo info(origen);
    if (!info.isFile())
        return !info.exists(); // uno que falta no es rechazo: falla al abrirlo
    const QString real = info.canonicalFilePath();
    if (real.isEmpty())
        return false;
    if (carpetaRecursos.isEmpty())
        return QFileInfo(QFileInfo(real).absolutePath()).fileName() == QLatin1String("recursos");
    const QString recursos = QFileInfo(carpetaRecursos).canonicalFilePath();
    return !recursos.isEmpty() && real.startsWith(recursos + QLatin1Char('/'));
}

// Un archivo a medio escribir nunca queda en lugar del anterior, y una falla
// al escribir o al cerrarlo se ve.
bool guardar(const QString &ruta, const QByteArray &datos)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (f.write(datos) != datos.size()) {
        f.cancelWriting();
        f.commit();
        return false;
    }
    return f.commit();
}

// Lo que queda por escribir, ya revisado que cae dentro de la carpeta. Un
// mismo archivo pedido dos veces se queda con lo último que se pidió.
class Pendientes {
public:
    void agregar(const QString &ruta, const QByteArray &datos)
    {
        const auto it = indice.constFind(ruta);
        if (it != indice.constEnd()) {
            contenidos[*it] = datos;
            return;
        }
        indice.insert(ruta, rutas.size());
        rutas << ruta;
        contenidos << datos;
    }

    // Devuelve cuántos no se pudieron escribir. Cada archivo se escribe con
    // QSaveFile, que espera a que el disco lo tenga: se escriben varios a la
    // vez para no esperar uno por uno.
    int escribir()
    {
        int fallas = 0;
        QSet<QString> carpetas;
        QList<bool> listos(rutas.size(), false);
        for (int i = 0; i < rutas.size(); ++i) {
            const QString padre = QFileInfo(rutas.at(i)).absolutePath();
            if (!carpetas.contains(padre)) {
                QDir().mkpath(padre);
                carpetas.insert(padre);
            }
            // QSaveFile escribiría en el destino del enlace, que puede estar afuera.
            if (QFileInfo(rutas.at(i)).isSymLink() && !QFile::remove(rutas.at(i)))
                ++fallas;
            else
                listos[i] = true;
        }
        std::atomic<int> siguiente{0};
        std::atomic<int> fallidos{0};
        const auto trabajar = [&] {
            for (int i = siguiente++; i < rutas.size(); i = siguiente++) {
                if (listos.at(i) && !guardar(rutas.at(i), contenidos.at(i)))
                    ++fallidos;
            }
        };
        QThreadPool hilos;
        hilos.setMaxThreadCount(qBound(1, QThread::idealThreadCount(), 8));
        const int ayudantes = qMin(hilos.maxThreadCount(), int(rutas.size() / 4));
        for (int i = 0; i < ayudantes; ++i)
            hilos.start(trabajar);
        trabajar();
        hilos.waitForDone();
        return fallas + fallidos;
    }

private:
    QStringList rutas;
    QList<QByteArray> contenidos;
    QHash<QString, int> indice;
};

bool pedirArchivo(Pendientes &pendientes, const QDir &carpeta, const QString &relativo,
                  const QString &texto)
{
    const QString ruta = adentro(carpeta, relativo);
    if (ruta.isEmpty()) {
        qWarning("Tolvo: archivo fuera de la carpeta del proyecto: %s", qUtf8Printable(relativo));
        return false;
    }
    pendientes.agregar(ruta, texto.toUtf8());
    return true;
}

bool pedirCopia(Pendientes &pendientes, const QDir &carpeta, const QString &relativo,
                const QString &origen, const QString &carpetaRecursos)
{
    const QString ruta = adentro(carpeta, relativo);
    if (ruta.isEmpty() || !origenPermitido(origen, carpetaRecursos)) {
        qWarning("Tolvo: copia rechazada: %s desde %s", qUtf8Printable(relativo),
                 qUtf8Printable(origen));
        return false;
    }
    QFile desde(origen);
    if (!desde.open(QIODevice::ReadOnly))
        return false;
    const QByteArray datos = desde.readAll();
    if (desde.error() != QFileDevice::NoError)
        return false;
    pendientes.agregar(ruta, datos);
    return true;
}

} // namespace

QString configuracionDelProyecto(const Proyecto &p)
{
    QString nombre = p.nombre;
    nombre.replace(QLatin1Char('"'), QLatin1Char('\''));
    QString t = QStringLiteral("config_version=5\n"
                               "\n"
                               "[application]\n");
    t += QLatin1String("config/name=") + entreComillas(nombre) + QLatin1Char('\n');
    t += QLatin1String("run/main_scene=") +
         entreComillas(QLatin1String("res://") + p.escenaPrincipal) + QLatin1Char('\n');
    t += QLatin1String("config/features=PackedStringArray(\"4.6\", \"GL Compatibility\")\n"
                       "boot_splash/show_image=false\n"
                       "boot_splash/bg_color=Color(1, 1, 1, 1)\n"
                       "\n"
                       "[display]\n");
    t += QStringLiteral("window/size/viewport_width=%1\nwindow/size/viewport_height=%2\n")
             .arg(p.ancho)
             .arg(p.alto);
    t += QLatin1String("window/stretch/mode=\"canvas_items\"\n"
                       "window/stretch/aspect=\"keep\"\n"
                       "\n"
                       "[rendering]\n"
                       "renderer/rendering_method=\"gl_compatibility\"\n"
                       "renderer/rendering_method.mobile=\"gl_compatibility\"\n");
    if (!p.autoloads.isEmpty()) {
        t += QLatin1String("\n[autoload]\n");
        for (auto it = p.autoloads.cbegin(); it != p.autoloads.cend(); ++it) {
            t += it.key() + QLatin1Char('=') +
                 entreComillas(QLatin1String("*res://") + it.value()) + QLatin1Char('\n');
        }
    }
    t += p.acciones;
    return t;
}

bool escribirProyecto(const Proyecto &p, const QString &carpeta, const Traductor *traductor,
                      const QString &carpetaRecursos)
{
    QDir().mkpath(carpeta);
    const QDir dir(carpeta);

    // Todos los guiones se traducen contra el mismo conjunto completo.
    QSet<QString> nombres;
    for (auto it = p.archivos.cbegin(); it != p.archivos.cend(); ++it) {
        if (it.key().endsWith(QLatin1String(".cdl"))) {
            if (traductor)
                nombres.unite(traductor->nombresDeclarados(it.value()));
        } else if (it.key().endsWith(QLatin1String(".gd"))) {
            QRegularExpressionMatchIterator m = delGd().globalMatch(it.value());
            while (m.hasNext())
                nombres.insert(m.next().captured(1));
        }
    }

    Pendientes pendientes;
    bool bien =
        pedirArchivo(pendientes, dir, QStringLiteral("project.godot"), configuracionDelProyecto(p));

    for (auto it = p.copias.cbegin(); it != p.copias.cend(); ++it) {
        if (!pedirCopia(pendientes, dir, it.key(), it.value(), carpetaRecursos))
            bien = false;
    }

    for (auto it = p.archivos.cbegin(); it != p.archivos.cend(); ++it) {
        QString nombre = it.key();
        QString texto = it.value();
        if (nombre.endsWith(QLatin1String(".cdl"))) {
            nombre.chop(4);
            nombre += QLatin1String(".gd");
            if (traductor)
                texto = traductor->traducir(texto, nombres).codigo;
        }
        if (!pedirArchivo(pendientes, dir, nombre, texto))
            bien = false;
    }
    return pendientes.escribir() == 0 && bien;
}

} // namespace tolvo
