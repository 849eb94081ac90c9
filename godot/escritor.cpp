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

#include <utility>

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
// De cada archivo escrito queda su huella, tomada por su ruta ya cerrado (en
// Windows la hora de la última escritura se asienta al cerrar) y solo si la
// ruta lleva al mismo archivo que se tuvo abierto: la de lo que se escribió, no
// la de algo que alguien puso después con su nombre.
class Escritura {
public:
    explicit Escritura(const QString &carpeta) : raiz(QDir(carpeta).absolutePath()) {}

    const QString &carpeta() const { return raiz; }

    bool archivo(const QString &relativo, const QByteArray &datos, huellas::Huella *huella)
    {
        const QString ruta = lugar(relativo);
        if (ruta.isEmpty())
            return false;
        // NewOnly: si entre el borrado y la apertura apareció algo (un enlace), no se abre.
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) ||
            !escribirTodo(f, datos))
            return false;
        return cerrar(f, huella);
    }

    // Copia el origen; en *deOrigen queda la huella de lo copiado, sin huella
    // si cambió mientras se leía. Un SVG que no se copia da true sin huellas.
    bool copia(const QString &relativo, const QString &origen, huellas::Huella *huella,
               huellas::Huella *deOrigen)
    {
        if (origen.startsWith(QLatin1String(":/")))
            return incluido(relativo, origen, huella);
        const QString ruta = lugar(relativo);
        if (ruta.isEmpty())
            return false;
        // Sólo un archivo común, abierto sin esperar: una FIFO que apareció en
        // lugar del archivo dejaría el ensayo colgado para siempre.
        QFile desde;
        if (abrirArchivoComun(origen, &desde) != disco::Apertura::Abierto)
            return false;
        const huellas::Huella leido = huellas::delDescriptor(desde.handle());
        const bool bien =
            QFileInfo(origen).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0
                ? svg(relativo, desde, huella)
                : trozos(ruta, desde, huella);
        if (bien && huella->valida() && huellas::delDescriptor(desde.handle()) == leido)
            *deOrigen = leido;
        return bien;
    }

    // Borra lo que haya donde va el nombre relativo, para escribirlo después.
    // Lo que no se puede, lo dice la escritura.
    void quitar(const QString &relativo) { lugar(relativo, false); }

    // Si el archivo ya escrito sigue en su lugar con esa huella, por un
    // camino sin enlaces.
    bool sigue(const QString &relativo, const huellas::Huella &huella)
    {
        const QString ruta = camino(relativo, false);
        return !ruta.isEmpty() && huella.valida() &&
               huellas::deLaRuta(QFile::encodeName(ruta).toStdString()) == huella;
    }

private:
    static huellas::Huella huellaDe(const QFile &f)
    {
        return f.handle() >= 0 ? huellas::delDescriptor(f.handle())
                               : huellas::deLaRuta(QFile::encodeName(f.fileName()).toStdString());
    }

    // Cierra lo escrito y toma su huella por la ruta; si la ruta ya no lleva
    // al archivo que estaba abierto, no queda huella y la vez siguiente se
    // vuelve a escribir.
    static bool cerrar(QFile &f, huellas::Huella *huella)
    {
        const huellas::Huella abierto = huellaDe(f);
        f.close();
        if (f.error() != QFileDevice::NoError)
            return false;
        const huellas::Huella cerrado =
            huellas::deLaRuta(QFile::encodeName(f.fileName()).toStdString());
        *huella = cerrado.mismoArchivo(abierto) ? cerrado : huellas::Huella();
        return true;
    }

    // La copia de a trozos, como se escriben los demás archivos: sin esperar al disco.
    static bool trozos(const QString &ruta, QFile &desde, huellas::Huella *huella)
    {
        // NewOnly: lugar() ya borró lo que había, y un enlace que apareció después no se sigue.
        QFile hacia(ruta);
        if (!hacia.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return false;
        QByteArray trozo(256 * 1024, Qt::Uninitialized);
        for (;;) {
            const qint64 n = desde.read(trozo.data(), trozo.size());
            if (n == 0)
                break;
            if (n < 0 || hacia.write(trozo.constData(), n) != n)
                return false;
        }
        if (!hacia.flush() || hacia.error() != QFileDevice::NoError)
            return false;
        return cerrar(hacia, huella);
    }

    // Un SVG que nombra archivos de afuera no se copia (lo que había ya lo
    // borró lugar()): el motor leería esos archivos, y sin la imagen la pieza
    // se dibuja con su color, como en el escenario de la ventana.
    bool svg(const QString &relativo, QFile &desde, huellas::Huella *huella)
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
        return archivo(relativo, datos, huella);
    }

    // Los sonidos incluidos se escriben directo desde el programa, sin copiarlos antes en memoria.
    bool incluido(const QString &relativo, const QString &origen, huellas::Huella *huella)
    {
        const QResource recurso(origen);
        if (recurso.isValid() && recurso.data() &&
            recurso.compressionAlgorithm() == QResource::NoCompression)
            return archivo(relativo,
                           QByteArray::fromRawData(reinterpret_cast<const char *>(recurso.data()),
                                                   recurso.size()),
                           huella);
        QFile desde(origen);
        if (!desde.open(QIODevice::ReadOnly))
            return false;
        const QByteArray datos = desde.readAll();
        return desde.error() == QFileDevice::NoError && archivo(relativo, datos, huella);
    }

    // La ruta donde va el nombre relativo, con sus carpetas ya creadas; vacía
    // si cae fuera. Ningún paso del camino debajo de la carpeta puede ser un
    // enlace, ni siquiera uno roto: "imagenes -> sonidos/../../fuera" no
    // apunta a nada hasta que se crea "sonidos".
    QString camino(const QString &relativo, bool avisar = true)
    {
        const QString limpio = limpioAdentro(relativo);
        if (limpio.isEmpty()) {
            if (avisar)
                diagnostico(QStringLiteral("archivo fuera de la carpeta del proyecto: ") +
                            relativo);
            return QString();
        }
        for (qsizetype barra = limpio.indexOf(QLatin1Char('/')); barra >= 0;
             barra = limpio.indexOf(QLatin1Char('/'), barra + 1)) {
            if (!carpetaDeVerdad(raiz + QLatin1Char('/') + limpio.left(barra))) {
                if (avisar)
                    diagnostico(
                        QStringLiteral("el camino a %1 pasa por un enlace o no es una carpeta")
                            .arg(relativo));
                return QString();
            }
        }
        return raiz + QLatin1Char('/') + limpio;
    }

    // Como camino(), pero sin lo que ya estaba: un enlace en el archivo mismo
    // se borra, porque QFile escribiría en lo que apunta.
    QString lugar(const QString &relativo, bool avisar = true)
    {
        const QString ruta = camino(relativo, avisar);
        if (ruta.isEmpty())
            return QString();
        // Lo que ya estaba se borra antes de escribir: QFile seguiría un
        // enlace, y ext4 espera al disco al cerrar un archivo que se vació
        // para volver a escribirlo (lo que haría lenta cada vuelta a la misma carpeta).
        const QFileInfo info(ruta);
        if ((info.isSymLink() || info.isFile()) && !QFile::remove(ruta))
            return QString();
        return ruta;
    }

    // Que la carpeta esté y sea una carpeta de verdad; la crea si falta.
    bool carpetaDeVerdad(const QString &ruta)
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

// Una escritura del proyecto que lleva el registro: deja lo que el registro
// de la vez anterior muestra que ya está, y anota lo de esta vez.
class Rehechura {
public:
    Rehechura(const QString &carpeta, const Traductor *unTraductor, const Escritos &anteriores)
        : escritura(carpeta), traductor(unTraductor), antes(anteriores)
    {
        nuevo.carpeta = escritura.carpeta();
        nuevo.traductor = traductor;
    }

    // Todos los guiones se traducen contra el mismo conjunto completo. Lo que
    // declara un guion que no cambió ya se sabe, y si ninguno cambió el
    // conjunto es el de la vez anterior.
    void juntarNombres(const QHash<QString, QString> &archivos)
    {
        for (auto it = archivos.cbegin(); it != archivos.cend(); ++it) {
            const bool cardil = !guionTraducido(it.key()).isEmpty();
            if (!cardil && !it.key().endsWith(QLatin1String(".gd")))
                continue;
            if (cardil && !traductor)
                continue;
            const auto viejo = antes.declarados.constFind(it.key());
            if (viejo != antes.declarados.cend() && viejo->texto == it.value() &&
                (!cardil || antes.traductor == traductor)) {
                nuevo.declarados.insert(it.key(), *viejo);
                continue;
            }
            nuevo.declarados.insert(it.key(),
                                    {it.value(), cardil ? traductor->nombresDeclarados(it.value())
                                                        : declaradosEnGd(it.value())});
        }
        for (const Escritos::Declarados &d : std::as_const(nuevo.declarados))
            nuevo.nombres.unite(d.nombres);
        mismosNombres = antes.traductor == traductor && antes.nombres == nuevo.nombres;
    }

    // Lo que va en relativo: el texto, que se escribe si lo que está no es
    // ya eso. Si dos piden el mismo archivo, queda el último.
    void texto(const QString &relativo, const QString &texto, const QString &cardil = QString())
    {
        const QString limpio = limpioAdentro(relativo);
        const auto viejo = antes.archivos.constFind(limpio);
        if (!limpio.isEmpty() && viejo != antes.archivos.cend() && viejo->origen.isEmpty() &&
            viejo->texto == texto && escritura.sigue(limpio, viejo->huella))
            dejar(limpio, *viejo);
        else
            pedir(limpio, {relativo, texto, cardil, QString()});
    }

    // Lo que va en relativo: la copia de origen, que se hace si lo que está
    // no es ya eso.
    void copia(const QString &relativo, const QString &origen)
    {
        const QString limpio = limpioAdentro(relativo);
        const auto viejo = antes.archivos.constFind(limpio);
        if (!limpio.isEmpty() && viejo != antes.archivos.cend() && viejo->origen == origen &&
            origenSinCambios(*viejo) && escritura.sigue(limpio, viejo->huella))
            dejar(limpio, *viejo);
        else
            pedir(limpio, {relativo, QString(), QString(), origen});
    }

    // Escribe lo pedido. Primero se va todo lo que se reemplaza y después se
    // escribe: borrar y crear de a uno en la misma carpeta le cuesta al disco
    // hasta el doble (ext4 sin diario busca un lugar libre que no sea de un
    // archivo recién borrado).
    bool escribir()
    {
        for (const Pedido &pedido : std::as_const(pedidos))
            escritura.quitar(pedido.relativo);
        bool bien = true;
        for (auto it = pedidos.cbegin(); it != pedidos.cend(); ++it)
            bien = hacer(it.key(), *it) && bien;
        for (const Pedido &pedido : std::as_const(afuera))
            bien = hacer(QString(), pedido) && bien;
        return bien;
    }

    // La traducción del guion: la de la vez anterior si es el mismo guion
    // traducido por el mismo traductor contra los mismos nombres.
    QString traduccion(const QString &relativo, const QString &cardil) const
    {
        const auto viejo = antes.archivos.constFind(limpioAdentro(relativo));
        if (mismosNombres && viejo != antes.archivos.cend() && !viejo->cardil.isNull() &&
            viejo->cardil == cardil)
            return viejo->texto;
        return traductor->traducir(cardil, nuevo.nombres).codigo;
    }

    Escritos hecho() { return std::move(nuevo); }

private:
    static bool origenSinCambios(const Escritos::Archivo &viejo)
    {
        // Lo que viene con el programa no cambia mientras el programa anda.
        if (viejo.origen.startsWith(QLatin1String(":/")))
            return true;
        return viejo.deOrigen.valida() &&
               huellas::deLoQueApunta(QFile::encodeName(viejo.origen).toStdString()) ==
                   viejo.deOrigen;
    }

    static QSet<QString> declaradosEnGd(const QString &texto)
    {
        QSet<QString> nombres;
        QRegularExpressionMatchIterator m = delGd().globalMatch(texto);
        while (m.hasNext())
            nombres.insert(m.next().captured(1));
        return nombres;
    }

    // Un archivo por escribir: un texto, o la copia de origen.
    struct Pedido {
        QString relativo;
        QString texto;
        QString cardil;
        QString origen;
    };

    void pedir(const QString &limpio, const Pedido &pedido)
    {
        if (limpio.isEmpty()) {
            afuera << pedido; // falla al escribirlo, y dice por qué
            return;
        }
        nuevo.archivos.remove(limpio);
        pedidos.insert(limpio, pedido);
    }

    void dejar(const QString &limpio, const Escritos::Archivo &archivo)
    {
        pedidos.remove(limpio);
        nuevo.archivos.insert(limpio, archivo);
    }

    bool hacer(const QString &limpio, const Pedido &pedido)
    {
        huellas::Huella huella;
        huellas::Huella deOrigen;
        const bool esCopia = !pedido.origen.isEmpty();
        if (esCopia ? !escritura.copia(pedido.relativo, pedido.origen, &huella, &deOrigen)
                    : !escritura.archivo(pedido.relativo, pedido.texto.toUtf8(), &huella))
            return false;
        if (!huella.valida())
            return true; // un SVG que no se copia
        ++nuevo.escritosLaUltimaVez;
        // Una copia cuyo origen cambió mientras se leía no queda anotada: la
        // próxima vez se copia de nuevo.
        if (!limpio.isEmpty() &&
            (!esCopia || deOrigen.valida() || pedido.origen.startsWith(QLatin1String(":/"))))
            nuevo.archivos.insert(limpio,
                                  {pedido.texto, pedido.cardil, pedido.origen, deOrigen, huella});
        return true;
    }

    Escritura escritura;
    const Traductor *traductor;
    const Escritos &antes;
    Escritos nuevo;
    // Por nombre limpio; los que caen fuera de la carpeta, aparte.
    QHash<QString, Pedido> pedidos;
    QList<Pedido> afuera;
    // Si los guiones se traducen contra lo mismo que la vez anterior.
    bool mismosNombres = false;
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
                      const QString &carpetaRecursos, Escritos *escritos)
{
    QDir().mkpath(carpeta);
    // Un registro de otra carpeta no dice nada de esta.
    const Escritos ninguno;
    const bool conRegistro = escritos && escritos->carpeta == QDir(carpeta).absolutePath();
    Rehechura rehechura(carpeta, traductor, conRegistro ? *escritos : ninguno);
    rehechura.juntarNombres(p.archivos);

    rehechura.texto(QStringLiteral("project.godot"), configuracionDelProyecto(p));

    bool bien = true;
    for (auto it = p.copias.cbegin(); it != p.copias.cend(); ++it) {
        if (origenPermitido(it.value(), carpetaRecursos)) {
            rehechura.copia(it.key(), it.value());
        } else {
            diagnostico(QStringLiteral("copia rechazada: %1 desde %2").arg(it.key(), it.value()));
            bien = false;
        }
    }

    for (auto it = p.archivos.cbegin(); it != p.archivos.cend(); ++it) {
        const QString traducido = guionTraducido(it.key());
        if (traducido.isEmpty())
            rehechura.texto(it.key(), it.value());
        else if (traductor)
            rehechura.texto(traducido, rehechura.traduccion(traducido, it.value()), it.value());
        else
            rehechura.texto(traducido, it.value());
    }
    bien = rehechura.escribir() && bien;

    if (escritos) {
        Escritos hecho = rehechura.hecho();
        // Después de una falla no se sabe bien qué quedó: la próxima vez se escribe todo.
        if (!bien) {
            const int escritosLaUltimaVez = hecho.escritosLaUltimaVez;
            hecho = Escritos();
            hecho.carpeta = QDir(carpeta).absolutePath();
            hecho.escritosLaUltimaVez = escritosLaUltimaVez;
        }
        *escritos = std::move(hecho);
    }
    return bien;
}

QSet<QString> archivosDelProyecto(const Proyecto &p)
{
    QSet<QString> nombres{QStringLiteral("project.godot")};
    const auto agregar = [&nombres](const QString &relativo) {
        const QString limpio = limpioAdentro(relativo);
        if (!limpio.isEmpty())
            nombres.insert(limpio);
    };
    for (auto it = p.copias.cbegin(); it != p.copias.cend(); ++it)
        agregar(it.key());
    for (auto it = p.archivos.cbegin(); it != p.archivos.cend(); ++it) {
        const QString traducido = guionTraducido(it.key());
        agregar(traducido.isEmpty() ? it.key() : traducido);
    }
    return nombres;
}

} // namespace tolvo
