#include "godot/escritor.h"

#include "app/archivo.h"
#include "app/archivo_comun.h"
#include "app/archivos_de_piezas.h"
#include "app/comillas.h"
#include "app/diagnostico.h"
#include "app/generador.h"
#include "app/imagenes.h"
#include "godot/traductor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QResource>
#include <QSet>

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

// El nombre relativo limpio, o vacío si por su forma cae fuera de la carpeta:
// con "..", una ruta absoluta o ningún nombre.
QString limpioAdentro(const QString &relativo)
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
    return limpio;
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

// Escribe los archivos del proyecto dentro de una carpeta. El proyecto se
// vuelve a hacer en cada ensayo: se escribe a secas, sin esperar a que el
// disco lo tenga (eso queda para obra.json), pero cada escritura se revisa.
class Escritura {
public:
    explicit Escritura(const QString &carpeta) : raiz(QDir(carpeta).absolutePath()) {}

    bool archivo(const QString &relativo, const QByteArray &datos)
    {
        const QString ruta = lugar(relativo);
        if (ruta.isEmpty())
            return false;
        // NewOnly: si entre el borrado y la apertura apareció algo (un enlace), no se abre.
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) &&
               escribirTodo(f, datos);
    }

    bool copia(const QString &relativo, const QString &origen)
    {
        if (origen.startsWith(QLatin1String(":/")))
            return incluido(relativo, origen);
        const QString ruta = lugar(relativo);
        if (ruta.isEmpty())
            return false;
        // Sólo un archivo común, abierto sin esperar: una FIFO que apareció en
        // lugar del archivo dejaría el ensayo colgado para siempre.
        QFile desde;
        if (abrirArchivoComun(origen, &desde) != disco::Apertura::Abierto)
            return false;
        if (QFileInfo(origen).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0)
            return svg(relativo, desde);
        // NewOnly: lugar() ya borró lo que había, y un enlace que apareció después no se sigue.
        QFile hacia(ruta);
        if (!hacia.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return false;
        QByteArray trozo(256 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 n = desde.read(trozo.data(), trozo.size());
            if (n == 0)
                return hacia.flush() && hacia.error() == QFileDevice::NoError;
            if (n < 0 || hacia.write(trozo.constData(), n) != n)
                return false;
        }
    }

private:
    // Un SVG que nombra archivos de afuera no se copia (lo que había ya lo
    // borró lugar()): el motor leería esos archivos, y sin la imagen la pieza
    // se dibuja con su color, como en el escenario de la ventana.
    bool svg(const QString &relativo, QFile &desde)
    {
        const QByteArray datos =
            desde.size() <= kTopeDeImagenDeJuego ? desde.readAll() : QByteArray();
        if (desde.error() != QFileDevice::NoError)
            return false;
        if (datos.isEmpty() || !svgSinAfuera(datos)) {
            diagnostico(QStringLiteral("imagen que no se copia (vacía, enorme o con archivos de "
                                       "afuera): ") +
                        relativo);
            return true;
        }
        return archivo(relativo, datos);
    }

    // Los sonidos incluidos se escriben directo desde el programa, sin copiarlos antes en memoria.
    bool incluido(const QString &relativo, const QString &origen)
    {
        const QResource recurso(origen);
        if (recurso.isValid() && recurso.data() &&
            recurso.compressionAlgorithm() == QResource::NoCompression)
            return archivo(relativo,
                           QByteArray::fromRawData(reinterpret_cast<const char *>(recurso.data()),
                                                   recurso.size()));
        QFile desde(origen);
        if (!desde.open(QIODevice::ReadOnly))
            return false;
        const QByteArray datos = desde.readAll();
        return desde.error() == QFileDevice::NoError && archivo(relativo, datos);
    }

    // La ruta donde escribir el nombre relativo, con sus carpetas ya creadas;
    // vacía si cae fuera. Ningún paso del camino debajo de la carpeta puede
    // ser un enlace, ni siquiera uno roto: "imagenes -> sonidos/../../fuera"
    // no apunta a nada hasta que se crea "sonidos". Un enlace en el archivo
    // mismo se borra, porque QFile escribiría en lo que apunta.
    QString lugar(const QString &relativo)
    {
        const QString limpio = limpioAdentro(relativo);
        if (limpio.isEmpty()) {
            diagnostico(QStringLiteral("archivo fuera de la carpeta del proyecto: ") + relativo);
            return QString();
        }
        const QString ruta = raiz + QLatin1Char('/') + limpio;
        for (qsizetype barra = limpio.indexOf(QLatin1Char('/')); barra >= 0;
             barra = limpio.indexOf(QLatin1Char('/'), barra + 1)) {
            if (!carpeta(raiz + QLatin1Char('/') + limpio.left(barra))) {
                diagnostico(QStringLiteral("el camino a %1 pasa por un enlace o no es una carpeta")
                                .arg(relativo));
                return QString();
            }
        }
        // Lo que ya estaba se borra antes de escribir: QFile seguiría un
        // enlace, y ext4 espera al disco al cerrar un archivo que se vació
        // para volver a escribirlo (lo que haría lenta cada vuelta a la misma carpeta).
        const QFileInfo info(ruta);
        if ((info.isSymLink() || info.isFile()) && !QFile::remove(ruta))
            return QString();
        return ruta;
    }

    // Que la carpeta esté y sea una carpeta de verdad; la crea si falta.
    bool carpeta(const QString &ruta)
    {
        if (revisadas.contains(ruta))
            return true;
        QFileInfo info(ruta);
        if (!info.exists() && !info.isSymLink()) {
            QDir().mkdir(ruta);
            info.refresh();
        }
        if (info.isSymLink() || !info.isDir())
            return false;
        revisadas.insert(ruta);
        return true;
    }

    QString raiz;
    QSet<QString> revisadas;
};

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

    // Todos los guiones se traducen contra el mismo conjunto completo.
    QSet<QString> nombres;
    for (auto it = p.archivos.cbegin(); it != p.archivos.cend(); ++it) {
        if (!guionTraducido(it.key()).isEmpty()) {
            if (traductor)
                nombres.unite(traductor->nombresDeclarados(it.value()));
        } else if (it.key().endsWith(QLatin1String(".gd"))) {
            QRegularExpressionMatchIterator m = delGd().globalMatch(it.value());
            while (m.hasNext())
                nombres.insert(m.next().captured(1));
        }
    }

    Escritura escritura(carpeta);
    bool bien =
        escritura.archivo(QStringLiteral("project.godot"), configuracionDelProyecto(p).toUtf8());

    for (auto it = p.copias.cbegin(); it != p.copias.cend(); ++it) {
        if (!origenPermitido(it.value(), carpetaRecursos)) {
            diagnostico(QStringLiteral("copia rechazada: %1 desde %2").arg(it.key(), it.value()));
            bien = false;
        } else if (!escritura.copia(it.key(), it.value())) {
            bien = false;
        }
    }

    for (auto it = p.archivos.cbegin(); it != p.archivos.cend(); ++it) {
        QString nombre = it.key();
        QString texto = it.value();
        const QString traducido = guionTraducido(nombre);
        if (!traducido.isEmpty()) {
            nombre = traducido;
            if (traductor)
                texto = traductor->traducir(texto, nombres).codigo;
        }
        if (!escritura.archivo(nombre, texto.toUtf8()))
            bien = false;
    }
    return bien;
}

} // namespace tolvo
