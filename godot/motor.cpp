#include "godot/motor.h"

#include "app/diagnostico.h"
#include "app/generador.h"
#include "godot/escritor.h"
#include "godot/hijos.h"
#include "godot/traductor.h"
#include "godot/ventanas.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace tolvo {

Motor::Motor(const QString &rutaDelMotor, const Traductor *unTraductor,
             const Explicador *unExplicador, QObject *padre)
    : QObject(padre), ejecutable(rutaDelMotor), traductor(unTraductor), explicador(unExplicador),
      buscador(new QTimer(this))
{
    proceso.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_WIN
    // CREATE_NO_WINDOW: que el motor no abra una consola.
    proceso.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *argumentos) { argumentos->flags |= 0x08000000; });
#endif
#ifdef Q_OS_UNIX
    // Si al programa lo matan de golpe, el motor no se queda corriendo el juego.
    proceso.setChildProcessModifier(
        [padre = QCoreApplication::applicationPid()] { hijos::morirConElPadre(padre); });
#endif
    connect(&proceso, &QProcess::started, this, [this] {
        if (!hijos::atar(proceso.processId()))
            diagnostico(QStringLiteral("el motor no quedó atado al programa: si el programa "
                                       "muere de golpe, puede seguir andando"));
    });
    connect(&proceso, &QProcess::readyRead, this, &Motor::leer);
    connect(&proceso, &QProcess::started, this, &Motor::empezo);
    connect(&proceso, &QProcess::finished, this, &Motor::alTerminar);
    connect(&proceso, &QProcess::errorOccurred, this, &Motor::alFallar);
    buscador->setInterval(100);
    connect(buscador, &QTimer::timeout, this, &Motor::buscar);
}

Motor::~Motor()
{
    hayEnEspera = false;
    matarYEsperar();
    // Si el motor sigue vivo, QProcess lo vuelve a matar al destruirse: que
    // su fin no llegue a un Motor que ya no está.
    QObject::disconnect(&proceso, nullptr, this, nullptr);
}

bool Motor::preparar(const Proyecto &proyecto, const QString &destino)
{
    carpeta = destino;
    titulo = proyecto.nombre;
    anchoDelJuego = proyecto.ancho;
    altoDelJuego = proyecto.alto;
    // Cada carpeta con lo que quedó escrito en ella la última vez: lo que no
    // cambió desde el ensayo anterior no se vuelve a escribir.
    return escribirProyecto(proyecto, carpeta, traductor, QString(), &escritos[destino]);
}

void Motor::ensayar(WId superficie, const QSize &tamano, qreal escala)
{
    escenario = superficie;
    const QString resolucion = QStringLiteral("%1x%2")
                                   .arg(qRound(tamano.width() * escala))
                                   .arg(qRound(tamano.height() * escala));
    // El motor abre su ventana lejos de la pantalla; la búsqueda la trae a la superficie.
    lanzar({QStringLiteral("--wid"), QString::number(escenario), QStringLiteral("--position"),
            QStringLiteral("-30000,-30000"), QStringLiteral("--resolution"), resolucion});
}

bool Motor::buscandoLaVentana() const
{
    return buscador->isActive();
}

void Motor::presentar(int ancho, int alto)
{
    escenario = 0;
    lanzar({QStringLiteral("--resolution"), QStringLiteral("%1x%2").arg(ancho).arg(alto)});
}

void Motor::detener()
{
    hayEnEspera = false;
    matarYEsperar();
}

bool Motor::matarYEsperar()
{
    if (proceso.state() != QProcess::NotRunning) {
        proceso.kill();
        proceso.waitForFinished(esperaFin);
    }
    return proceso.state() == QProcess::NotRunning;
}

void Motor::lanzar(const QStringList &propios)
{
    QStringList lista{QStringLiteral("--path"), carpeta};
    lista += propios;
    if (!argumentos.isEmpty()) {
        lista << QStringLiteral("--");
        lista += argumentos;
    }
    hayEnEspera = false;
    fallo = false;
    if (!matarYEsperar()) {
        // El motor anterior todavía no murió: el mismo QProcess no puede
        // arrancar otro, y la búsqueda encontraría la ventana del juego viejo.
        // Se arranca cuando termine.
        buscador->stop();
        ventanaJuego = 0;
        enEspera = lista;
        hayEnEspera = true;
        return;
    }
    arrancar(lista);
}

void Motor::arrancar(const QStringList &lista)
{
    pendiente.clear();
    esperasDelLugar = 0;
    reportados.clear();
    ventanaJuego = 0;
    terminado = false;
    decodificador.resetState();
    // Antes del arranque: si falla enseguida, su aviso ya encuentra la búsqueda andando y la para.
    buscador->start();
    proceso.start(ejecutable, lista, QIODevice::ReadWrite);
}

void Motor::leer()
{
    const QString texto = decodificador.decode(proceso.readAll());
    if (texto.isEmpty())
        return;
    emit salida(texto);
    pendiente += texto;
    QTimer::singleShot(250, this, &Motor::explicarPendiente);
}

void Motor::explicarPendiente()
{
    if (pendiente.isEmpty())
        return;
    // Solo líneas enteras: la última, si todavía no terminó de llegar, espera
    // a la próxima pasada o al fin del motor, así un mensaje no se explica en mitades.
    qsizetype corte = terminado ? pendiente.size() : pendiente.lastIndexOf(QLatin1Char('\n')) + 1;
    if (corte <= 0)
        return;
    // El motor escribe un error y su lugar en dos veces: si la última línea
    // abre un error y su lugar todavía no llegó (una compu lenta), espera unas
    // pasadas más antes de explicarlo sin lugar.
    bool esperaSuLugar = false;
    if (!terminado && esperasDelLugar < kEsperasDelLugar) {
        const qsizetype ultima =
            corte >= 2 ? pendiente.lastIndexOf(QLatin1Char('\n'), corte - 2) + 1 : 0;
        esperaSuLugar = Explicador::abreUnError(pendiente.mid(ultima, corte - ultima));
        if (esperaSuLugar) {
            ++esperasDelLugar;
            QTimer::singleShot(250, this, &Motor::explicarPendiente);
            corte = ultima;
        }
    }
    if (!esperaSuLugar)
        esperasDelLugar = 0;
    if (corte == 0)
        return;
    const QString tomado = pendiente.left(corte);
    pendiente.remove(0, corte);
    if (!explicador)
        return;
    const QList<ErrorExplicado> errores = explicador->explicar(tomado, nivel);
    for (const ErrorExplicado &explicado : errores) {
        const QString clave = explicado.archivo + QLatin1Char(':') +
                              QString::number(explicado.linea) + QLatin1Char(':') +
                              explicado.mensaje;
        if (reportados.contains(clave))
            continue;
        reportados.insert(clave);
        emit error(explicado);
    }
}

void Motor::alTerminar()
{
    leer();
    terminado = true;
    // La última línea sin fin que quedó de una pasada anterior también se explica.
    if (!pendiente.isEmpty())
        QTimer::singleShot(250, this, &Motor::explicarPendiente);
    ventanaJuego = 0;
    buscador->stop();
    if (hayEnEspera && proceso.state() == QProcess::NotRunning) {
        // El juego que termina es uno reemplazado: el que sigue ocupa su lugar.
        hayEnEspera = false;
        arrancar(enEspera);
        return;
    }
    emit termino();
}

void Motor::alFallar(QProcess::ProcessError falla)
{
    // Un motor que no arranca no termina nunca: sin esto la ventana se
    // quedaría ensayando para siempre.
    if (falla != QProcess::FailedToStart)
        return;
    diagnostico(QStringLiteral("no se pudo arrancar el motor: ") + proceso.errorString());
    fallo = true;
    ventanaJuego = 0;
    buscador->stop();
    emit termino();
}

void Motor::buscar()
{
    const qint64 pid = proceso.processId();
    if (pid == 0)
        return;
    ventanas::Nativa hallada = 0;
    if (escenario)
        hallada = ventanas::buscarAdentro(escenario, pid);
    if (!hallada)
        hallada = ventanas::buscarSuelta(pid);
    if (!hallada)
        return;
    buscador->stop();
    ventanaJuego = hallada;

    if (!escenario) {
        // El motor pone su propio título al abrir la ventana, a veces después
        // de que la encontramos: se vuelve a poner un rato más tarde.
        ventanas::titular(hallada, titulo.toStdString());
        QTimer::singleShot(1500, this, [this, hallada] {
            if (ventanaJuego == hallada)
                ventanas::titular(hallada, titulo.toStdString());
        });
        return;
    }

    const bool adentro = ventanas::padre(hallada) == escenario;
    diagnostico(
        adentro ? QStringLiteral("la ventana del juego ya estaba adentro del escenario (--wid)")
                : QStringLiteral("la ventana del juego estaba suelta: se la mete en el escenario"));
    if (!adentro)
        ventanas::meter(hallada, escenario);
    int w = 0;
    int h = 0;
    if (ventanas::tamano(escenario, &w, &h))
        acomodar(w, h);
}

void Motor::acomodar(int w, int h)
{
    if (!ventanaJuego || !escenario)
        return;
    int x = 0;
    int y = 0;
    int ancho = w;
    int alto = h;
    if (anchoDelJuego > 0 && altoDelJuego > 0 && w > 0 && h > 0) {
        // El mayor múltiplo entero de la proporción del juego (16:9 para
        // 960×540) que entra, centrado; nunca menos de un paso.
        const int g = std::gcd(anchoDelJuego, altoDelJuego);
        const int a = anchoDelJuego / g;
        const int b = altoDelJuego / g;
        const int k = std::min(w / a, h / b);
        ancho = k > 1 ? a * k : a;
        alto = k > 1 ? b * k : b;
        x = (w - ancho) / 2;
        y = (h - alto) / 2;
    }
    ventanas::ubicar(ventanaJuego, x, y, ancho, alto);
}

QString Motor::paraElChico(const QString &linea) const
{
    static const QRegularExpression verdad(QStringLiteral("\\btrue\\b"));
    static const QRegularExpression mentira(QStringLiteral("\\bfalse\\b"));
    static const QRegularExpression nada(QStringLiteral("<null>|<Object#null>|<Freed Object>"));
    static const QRegularExpression objeto(QStringLiteral("<(\\w+)#(-?\\d+)>"));
    // Lo que escribe el motor mismo; sus errores llegan explicados por otro lado.
    static const QLatin1String kDelMotor[] = {
        QLatin1String("Godot Engine"), QLatin1String("OpenGL"),
        QLatin1String("Vulkan"),       QLatin1String("D3D12"),
        QLatin1String("WARNING"),      QLatin1String("USER WARNING"),
        QLatin1String("at:"),          QLatin1String("GDScript backtrace")};

    const QString t = linea.trimmed();
    if (t.isEmpty() || linea.startsWith(QLatin1Char(' ')) || linea.startsWith(QLatin1Char('\t')))
        return QString();
    if (t.contains(QLatin1String("ERROR")))
        return QString();
    for (const QLatin1String &comienzo : kDelMotor)
        if (t.startsWith(comienzo))
            return QString();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1String("(res://")))
        return QString();

    QString s = t;
    s.replace(verdad, QStringLiteral("verdadero"));
    s.replace(mentira, QStringLiteral("falso"));
    s.replace(nada, QStringLiteral("nulo"));

    QString resultado;
    qsizetype desde = 0;
    QRegularExpressionMatchIterator encajes = objeto.globalMatch(s);
    while (encajes.hasNext()) {
        const QRegularExpressionMatch encaje = encajes.next();
        resultado += QStringView(s).mid(desde, encaje.capturedStart() - desde);
        QString clase = encaje.captured(1);
        if (traductor) {
            const QString castellano = traductor->inverso.value(clase);
            if (!castellano.isEmpty())
                clase = castellano;
        }
        resultado += QStringLiteral("<%1#%2>").arg(clase, encaje.captured(2));
        desde = encaje.capturedEnd();
    }
    resultado += QStringView(s).mid(desde);
    return resultado;
}

} // namespace tolvo
