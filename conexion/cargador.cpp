/*
 * Keeps the tables of sensors and boards, checks a choice of sensors against them, and runs the
 * job that prepares a board. A job starts in `preparar`, which either copies the embedded program
 * and runs avrdude on it, or goes straight to `configurar`. From there timers drive it: the port
 * is read on a short tick, the configuration is sent after a wait, and a deadline cuts the
 * silence. Success and failure both end in `terminar`, which releases the port and the copy and
 * clears `ocupado` before telling the outcome.
 */
#include "conexion/cargador.h"

#include "app/diagnostico.h"
#include "conexion/protocolo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

namespace tolvo {

namespace {

// Lo más que la placa maneja a la vez.
constexpr int kMaximoSensores = 8;
// Milliseconds between two reads of the serial port while a board is being configured.
constexpr int kLectura = 30;
// Un avrdude que sigue andando cuando se destruye el trabajo está escribiendo
// la placa: se lo espera hasta este tiempo antes de cortarlo.
constexpr int kEsperaAlDestruir = 60000;

// Both ends are included: prefix "A" from 0 to 5 gives A0, A1, A2, A3, A4 and A5. With an empty
// prefix the names are bare numbers.
QStringList patas(const QString &prefijo, int primera, int ultima)
{
    QStringList lista;
    for (int n = primera; n <= ultima; ++n)
        lista << prefijo + QString::number(n);
    return lista;
}

TipoDeSensor tipo(const char *id, const char *nombre, bool analogico, bool dosPatas,
                  const char *pata, QStringList mide)
{
    // The names carry accents, so they are decoded as UTF-8 whatever the system's locale.
    return {QString::fromUtf8(id),
            QString::fromUtf8(nombre),
            analogico,
            dosPatas,
            QString::fromUtf8(pata),
            std::move(mide)};
}

// Lo último que dijo avrdude antes de despedirse: ahí cuenta por qué no pudo.
QString ultimaLinea(const QString &salida)
{
    const QStringList lineas = salida.split(QLatin1Char('\n'));
    // Walks backwards from the end. Trimming drops the carriage return of Windows line endings, so
    // a line holding nothing else counts as empty, and avrdude's closing "Thank you" is skipped to
    // reach the line before it.
    for (auto it = lineas.crbegin(); it != lineas.crend(); ++it) {
        const QString linea = it->trimmed();
        if (!linea.isEmpty() && !linea.contains(QLatin1String("Thank you")))
            return linea;
    }
    return QStringLiteral("(no dijo nada)");
}

QString enPalabras(const QString &clave)
{
    static const QHash<QString, QString> palabras = {
        {QStringLiteral("temperatura_agua"), QStringLiteral("temperatura del agua")},
        {QStringLiteral("boton"), QStringLiteral("botón")},
        {QStringLiteral("inclinacion"), QStringLiteral("inclinación")},
    };
    // A key without an entry comes back as it is, so the table needs just the ones that read badly
    // on screen.
    return palabras.value(clave, clave);
}

// "¡Lista!" con el nombre de la placa y lo que mide, sin el led.
QString mensajeDeExito(const QString &nombre, const QString &tiene)
{
    QStringList piezas;
    // For "temperatura_agua,boton,led" the pieces become "temperatura del agua" and "botón"; with
    // "led" alone nothing is left and the parenthesis is omitted.
    const QStringList partes = tiene.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        if (parte != QLatin1String("led"))
            piezas << enPalabras(parte);
    }
    const QString mide =
        piezas.isEmpty() ? QString() : QStringLiteral(" (mide: %1)").arg(piezas.join(u", "));
    // Both values go in one `arg` call, so a board name that happens to contain "%2" is not taken
    // as a placeholder.
    return QStringLiteral(
               "¡Lista! «%1» ya está preparada%2. Desde ahora se usa sola, sin instalar nada.")
        .arg(nombre.isEmpty() ? QStringLiteral("La placa") : nombre, mide);
}

} // namespace

const QList<TipoDeSensor> &tiposDeSensor()
{
    // Built on the first call and constant from then on, which is what lets `tipoDeSensor` hand
    // out pointers into the list. The ids travel in the configuration text, and two types that
    // share a key in `mide` cannot be chosen together.
    static const QList<TipoDeSensor> tipos = {
        tipo("dht11", "Temperatura y humedad del aire (DHT11, el azul)", false, false, "4",
             {QStringLiteral("temperatura"), QStringLiteral("humedad")}),
        tipo("dht22", "Temperatura y humedad del aire (DHT22, el blanco)", false, false, "4",
             {QStringLiteral("temperatura"), QStringLiteral("humedad")}),
        tipo("agua", "Temperatura del agua (DS18B20, sonda)", false, false, "5",
             {QStringLiteral("temperatura_agua")}),
        tipo("luz", "Luz (fotorresistencia)", true, false, "A0", {QStringLiteral("luz")}),
        tipo("sonido", "Sonido (micrófono)", true, false, "A1", {QStringLiteral("sonido")}),
        tipo("lm35", "Temperatura (LM35)", true, false, "A2", {QStringLiteral("temperatura")}),
        tipo("inclinacion", "Inclinación (potenciómetro)", true, false, "A3",
             {QStringLiteral("inclinacion")}),
        tipo("distancia", "Distancia (ultrasonido HC-SR04)", false, true, "7/8",
             {QStringLiteral("distancia")}),
        tipo("boton", "Botón", false, false, "2", {QStringLiteral("boton")}),
    };
    return tipos;
}

const TipoDeSensor *tipoDeSensor(const QString &id)
{
    for (const TipoDeSensor &t : tiposDeSensor()) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

const QList<ModeloDePlaca> &modelosDePlaca()
{
    // The speeds are tried from left to right: `uno_nano` gets a second attempt at 57600 when
    // 115200 fails, `mega` has a single one. Digital pins start at 2 because 0 and 1 carry these
    // boards' serial link with the USB.
    static const QList<ModeloDePlaca> modelos = {
        {QStringLiteral("uno_nano"),
         QStringLiteral("Arduino Uno o Nano (y compatibles)"),
         QStringLiteral("atmega328p"),
         QStringLiteral("arduino"),
         {115200, 57600},
         patas(QString(), 2, 13),
         patas(QStringLiteral("A"), 0, 5)},
        {QStringLiteral("mega"),
         QStringLiteral("Arduino Mega"),
         QStringLiteral("atmega2560"),
         QStringLiteral("wiring"),
         {115200},
         patas(QString(), 2, 53),
         patas(QStringLiteral("A"), 0, 15)},
    };
    return modelos;
}

const ModeloDePlaca *modeloDePlaca(const QString &id)
{
    for (const ModeloDePlaca &m : modelosDePlaca()) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

QString modeloSugerido(quint16 vid, quint16 pid)
{
    static const QSet<quint32> megas = {0x23410010, 0x23410042, 0x23410242, 0x2A030010, 0x2A030042};
    // Vendor in the high half, product in the low one: 0x2341 and 0x0042 give 0x23410042, which is
    // in the set. The cast comes before the shift so that it is done on 32 unsigned bits.
    const quint32 clave = quint32(vid) << 16 | pid;
    return megas.contains(clave) ? QStringLiteral("mega") : QStringLiteral("uno_nano");
}

QString configuracionDePlaca(const QList<SensorElegido> &eleccion)
{
    QStringList piezas;
    // A DHT11 on pin 4 and a light sensor on A0 give "dht11@4,luz@A0". The order of the choice is
    // kept, and an empty choice gives an empty text.
    for (const SensorElegido &s : eleccion) {
        if (tipoDeSensor(s.tipo))
            piezas << s.tipo + QLatin1Char('@') + s.pata;
    }
    return piezas.join(QLatin1Char(','));
}

bool configuracionPosible(const QList<SensorElegido> &eleccion, QString *porque)
{
    // Counts the whole choice, including types that the loop below skips as unknown. `porque` is
    // written just on failure and must point to a string.
    if (eleccion.size() > kMaximoSensores) {
        *porque = QStringLiteral("Son muchos sensores: la placa maneja hasta 8.");
        return false;
    }
    // From pin to sensor name and from measure to sensor name: the value is there so the message
    // can name the sensor that got there first.
    QHash<QString, QString> patasUsadas, medidas;
    for (const SensorElegido &s : eleccion) {
        const TipoDeSensor *t = tipoDeSensor(s.tipo);
        if (!t)
            continue;
        // A two-pin sensor takes both: "7/8" occupies 7 and 8, so a button on 8 clashes with it. A
        // plain "4" splits into a single part.
        const QStringList partes = s.pata.split(QLatin1Char('/'));
        for (const QString &parte : partes) {
            const auto antes = patasUsadas.constFind(parte);
            if (antes != patasUsadas.cend()) {
                *porque = QStringLiteral("«%1» y «%2» están en la misma pata (%3).")
                              .arg(antes.value(), t->nombre, parte);
                return false;
            }
            patasUsadas.insert(parte, t->nombre);
        }
        // Measures are identified by key alone, so two sensors giving the same one would be
        // indistinguishable. A DHT11 and an LM35 clash over "temperatura" even on different pins,
        // and so do two of the same type.
        for (const QString &clave : t->mide) {
            const auto antes = medidas.constFind(clave);
            if (antes != medidas.cend()) {
                *porque = QStringLiteral("«%1» y «%2» miden lo mismo: dejá uno solo.")
                              .arg(antes.value(), t->nombre);
                return false;
            }
            medidas.insert(clave, t->nombre);
        }
    }
    return true;
}

QString problemaDeConfiguracion(const QList<SensorElegido> &eleccion)
{
    QString porque;
    // The result can be ignored: `porque` stays empty unless the check fails. An empty choice has
    // no problem here; `sePuedePreparar` is the one that rejects it.
    configuracionPosible(eleccion, &porque);
    return porque;
}

bool sePuedePreparar(const QList<SensorElegido> &eleccion, const QString &puerto,
                     const ModeloDePlaca *modelo, QString *porque)
{
    if (!configuracionPosible(eleccion, porque))
        return false;
    if (eleccion.isEmpty()) {
        *porque = QStringLiteral("Marcá al menos un sensor.");
        return false;
    }
    if (puerto.isEmpty() || !modelo) {
        *porque = QStringLiteral("Enchufá la placa y tocá «Buscar de nuevo».");
        return false;
    }
    return true;
}

// ---- El trabajo -------------------------------------------------------------

Cargador::Cargador(QObject *padre) : Cargador(carpetaAvrdude(), puertoDeVerdad, padre)
{
#ifndef Q_OS_WIN
    // En Linux, sin avrdude al lado del programa sirve el del sistema (el
    // paquete avrdude de Debian) con su configuración.
    if (!QFileInfo(avrdude).isFile()) {
        // This runs after the delegated constructor has set both paths. They are replaced
        // together, so the system's avrdude is not run with the configuration of another one.
        avrdude = QStringLiteral("/usr/bin/avrdude");
        avrdudeConf = QStringLiteral("/etc/avrdude.conf");
    }
#endif
}

Cargador::Cargador(const QString &carpetaDelAvrdude, Fabrica fabricaDePuertos, QObject *padre)
    : QObject(padre), carpeta(carpetaDelAvrdude), fabrica(std::move(fabricaDePuertos)),
      lectura(new QTimer(this)), plazo(new QTimer(this)), envio(new QTimer(this))
{
#ifdef Q_OS_WIN
    avrdude = carpeta + QStringLiteral("/avrdude.exe");
#else
    avrdude = carpeta + QStringLiteral("/avrdude");
#endif
    avrdudeConf = carpeta + QStringLiteral("/avrdude.conf");
    // The reading timer repeats until stopped; the other two fire once per start. None runs until
    // `configurar` starts them.
    lectura->setInterval(kLectura);
    plazo->setSingleShot(true);
    envio->setSingleShot(true);
    connect(lectura, &QTimer::timeout, this, &Cargador::leer);
    connect(envio, &QTimer::timeout, this, &Cargador::mandarConfiguracion);
    connect(plazo, &QTimer::timeout, this, &Cargador::sinRespuesta);
}

Cargador::~Cargador()
{
    // Cortar avrdude a mitad de la escritura deja la placa a medio cargar:
    // se lo deja terminar. Sin sus señales, que llegarían a medio destruir.
    if (proceso && proceso->state() != QProcess::NotRunning) {
        // If the wait runs out, the process is killed when the base class destroys its children.
        // The temporary copy is a member, so it outlives this wait and avrdude can go on reading
        // it.
        disconnect(proceso, nullptr, this, nullptr);
        proceso->closeWriteChannel();
        proceso->waitForFinished(kEsperaAlDestruir);
    }
    // La copia temporal se va con el trabajo.
}

QString Cargador::carpetaAvrdude()
{
    // Relative to the executable, not to the working directory, which depends on how the program
    // was launched.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/placas/avrdude");
}

bool Cargador::hayAvrdude() const
{
    // Says that the file exists, not that it can run; a failed start is handled in `cargar`.
    return QFileInfo(avrdude).isFile();
}

void Cargador::preparar(const QString &nombrePuerto, const ModeloDePlaca &modeloDePlaca,
                        const QString &configuracionDePlaca, bool cargarPrograma)
{
    if (ocupado)
        return;
    // Set before the first step because some failures end the job at once: `termino` can arrive
    // before `preparar` returns, so its receivers must be connected beforehand.
    ocupado = true;
    puerto = nombrePuerto;
    modelo = modeloDePlaca;
    configuracion = configuracionDePlaca;
    // Leftovers from the previous job would make `leer` accept a "tiene" before this board has
    // confirmed anything.
    configurado = false;
    nombre.clear();
    if (!cargarPrograma) {
        configurar();
        return;
    }
    if (!hayAvrdude()) {
        diagnostico(QStringLiteral("no está avrdude en ") + QDir::toNativeSeparators(avrdude));
        terminar(false,
                 QStringLiteral("Falta el cargador de placas (placas/avrdude) al lado de Tolvo."));
        return;
    }
    QString porque;
    if (!copiarElPrograma(&porque)) {
        terminar(false, porque);
        return;
    }
    cargar(0);
}

bool Cargador::copiarElPrograma(QString *porque)
{
    // La carpeta temporal es de todos los usuarios: la copia lleva un nombre
    // único y es solo de quien la hizo, así nada que haya dejado otro (ni un
    // trabajo cortado a la mitad) la estorba.
    copia = std::make_unique<QTemporaryFile>(
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
            .filePath(QStringLiteral("tolvo_%1_XXXXXX.hex").arg(modelo.micro)));
    // The program is embedded as a Qt resource, a path that a separate process such as avrdude
    // cannot open; hence the copy on disk.
    QFile programa(QStringLiteral(":/placas/%1.hex").arg(modelo.micro));
    const auto fallo = [&](const QFileDevice &archivoQueFallo) {
        diagnostico(QStringLiteral("no se pudo copiar el programa de la placa (%1): %2")
                        .arg(archivoQueFallo.fileName(), archivoQueFallo.errorString()));
        *porque = QStringLiteral("No se encontró el programa para esa placa adentro de Tolvo.");
        return false;
    };
    if (!programa.open(QIODevice::ReadOnly))
        return fallo(programa);
    if (!copia->open())
        return fallo(*copia);
    const QByteArray contenido = programa.readAll();
    // A write may stay in the buffer, so the flush is checked too: a full disk may show up there
    // and not in `write`.
    if (copia->write(contenido) != contenido.size() || !copia->flush())
        return fallo(*copia);
    // En Linux la copia puede nacer sin nombre en la carpeta y recibirlo
    // recién cuando se lo pide: se lo pide acá, así los permisos que siguen
    // son los del archivo con nombre que va a abrir avrdude.
    if (copia->fileName().isEmpty())
        return fallo(*copia);
    copia->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Cerrada, el avrdude la puede abrir en cualquier sistema; el nombre sigue
    // siendo de este trabajo hasta que se borra.
    copia->close();
    return true;
}

void Cargador::cargar(int i)
{
    emit paso(i == 0 ? QStringLiteral("Cargando el programa en la placa (%1)… no la desenchufes.")
                           .arg(puerto)
                     : QStringLiteral("Probando de otra forma (algunos Nano son distintos)…"));
    // `deleteLater` and not `delete`: on a retry this runs inside the `finished` signal of that
    // same process.
    if (proceso)
        proceso->deleteLater();
    proceso = new QProcess(this);
    // avrdude writes its messages to the error channel; merged, they reach `salida`, where the
    // failure is looked up later.
    proceso->setProcessChannelMode(QProcess::MergedChannels);
    // Cleared for each attempt, so the diagnosis in `finDeCarga` speaks of the latest one.
    salida.clear();
    QProcess *este = proceso;
    connect(este, &QProcess::readyRead, this,
            [this, este] { salida += QString::fromLocal8Bit(este->readAll()); });
    connect(este, &QProcess::finished, this, [this, i](int codigo, QProcess::ExitStatus estado) {
        finDeCarga(i, codigo, estado == QProcess::NormalExit);
    });
    // Un avrdude que no arranca no termina nunca: el trabajo termina acá.
    connect(este, &QProcess::errorOccurred, this, [this, este](QProcess::ProcessError error) {
        // Other errors, such as a crash, are also followed by `finished` and are left to
        // `finDeCarga`. The other two conditions discard a replaced process and a job already
        // ended.
        if (error != QProcess::FailedToStart || este != proceso || !ocupado)
            return;
        diagnostico(QStringLiteral("no arrancó %1: %2")
                        .arg(QDir::toNativeSeparators(avrdude), este->errorString()));
        terminar(false, QStringLiteral("No arrancó el cargador de placas (placas/avrdude): "
                                       "revisá que esté completo al lado de Tolvo."));
    });
    // As separate arguments, paths with spaces need no quotes. `-D` turns off the automatic chip
    // erase, and the final `:i` says the file is Intel Hex. The speed follows the attempt: for
    // `uno_nano`, 0 gives 115200 and 1 gives 57600.
    const QStringList argumentos = {
        QStringLiteral("-C"),
        avrdudeConf,
        QStringLiteral("-p"),
        modelo.micro,
        QStringLiteral("-c"),
        modelo.programador,
        QStringLiteral("-P"),
        puerto,
        QStringLiteral("-b"),
        QString::number(modelo.baudios.value(i)),
        QStringLiteral("-D"),
        QStringLiteral("-U"),
        QStringLiteral("flash:w:%1:i").arg(QDir::toNativeSeparators(copia->fileName())),
    };
    // Started after the connections, because a failed start can be reported during this very call.
    proceso->start(avrdude, argumentos, QIODevice::ReadWrite);
}

void Cargador::finDeCarga(int i, int codigo, bool normal)
{
    if (!ocupado)
        return;
    if (normal && codigo == 0) {
        emit paso(QStringLiteral("Programa cargado. Ahora, los sensores…"));
        configurar();
        return;
    }
    const QString baudios = QString::number(modelo.baudios.value(i));
    diagnostico(normal ? QStringLiteral("avrdude a %1 baudios terminó con %2: %3")
                             .arg(baudios, QString::number(codigo), ultimaLinea(salida))
                       : QStringLiteral("avrdude a %1 baudios se cortó: %2")
                             .arg(baudios, ultimaLinea(salida)));
    // With two speeds, a failure at i = 0 leads to attempt 1, and a failure at i = 1 falls through
    // to the final message.
    if (i + 1 < modelo.baudios.size()) {
        cargar(i + 1);
        return;
    }
    const bool ocupadoPorOtro = salida.contains(QLatin1String("access"), Qt::CaseInsensitive) ||
                                salida.contains(QLatin1String("busy"), Qt::CaseInsensitive) ||
                                salida.contains(QLatin1String("in use"), Qt::CaseInsensitive);
    terminar(false, ocupadoPorOtro ? QStringLiteral("El puerto %1 lo está usando otro programa "
                                                    "(¿el Arduino IDE?). Cerralo y probá de nuevo.")
                                         .arg(puerto)
                                   : QStringLiteral("No se pudo cargar el programa en %1. Revisá "
                                                    "que sea la placa correcta y que esté bien "
                                                    "enchufada.")
                                         .arg(puerto));
}

void Cargador::configurar()
{
    // A fresh port for each job. When a program was loaded, avrdude has already exited by now and
    // no longer holds the port.
    serie = fabrica();
    QString porque;
    if (!serie->abrir(puerto, kBaudiosPlaca, &porque)) {
        diagnostico(
            QStringLiteral("no se pudo abrir %1 para configurar la placa: %2").arg(puerto, porque));
        terminar(false,
                 QStringLiteral("No se pudo abrir %1: ¿lo está usando otro programa?").arg(puerto));
        return;
    }
    emit paso(QStringLiteral("Guardando en la placa qué sensores tiene…"));
    recibido.clear();
    // Reading begins before anything is sent. Opening the port usually restarts an Arduino, and
    // the configuration waits until it has started. With the default times it goes out at 2500 ms
    // and the deadline falls at 8500 ms, both counted from here.
    lectura->start();
    envio->start(esperaArranque);
    plazo->start(esperaArranque + esperaRespuesta);
}

void Cargador::mandarConfiguracion()
{
    if (serie)
        serie->escribir(escribirMensaje(QStringLiteral("configurar"), configuracion));
}

void Cargador::leer()
{
    if (!serie)
        return;
    bool sirve = true;
    // Added to what earlier ticks left, since a message can arrive split between two reads.
    recibido += serie->leer(sirve);
    // A lost port ends the job at once, without looking at the bytes that came with this last
    // read.
    if (!sirve) {
        terminar(false, QStringLiteral("Se desenchufó la placa."));
        return;
    }
    const QList<Mensaje> mensajes = leerMensajes(recibido);
    for (const Mensaje &mensaje : mensajes) {
        // The expected order is "configurado", then "soy" and "tiene" from the restarted board.
        // Those two are ignored before the confirmation, because the board may also have announced
        // its old sensors when the port was opened.
        if (mensaje.clave == QLatin1String("configurado")) {
            configurado = true;
        } else if (configurado && mensaje.clave == QLatin1String("soy")) {
            nombre = mensaje.valor;
        } else if (configurado && mensaje.clave == QLatin1String("tiene")) {
            // `terminar` destroys the port and may let a receiver start another job, so the loop
            // must not go on after it.
            terminar(true, mensajeDeExito(nombre, mensaje.valor));
            return;
        }
    }
}

void Cargador::sinRespuesta()
{
    // `configurado` tells the two silences apart: the board confirmed but did not announce itself
    // again, or it did not confirm at all.
    terminar(false, configurado ? QStringLiteral("La placa se configuró pero no volvió a arrancar. "
                                                 "Desenchufala y volvela a enchufar.")
                                : QStringLiteral("La placa no contestó. ¿Tiene cargado el programa "
                                                 "de Tolvo? Probá con «Cargar el programa» "
                                                 "marcado."));
}

void Cargador::terminar(bool bien, const QString &texto)
{
    // The timers stop first, so that no pending tick acts on a job that is over. Stopping one that
    // was not running does no harm, which lets failures before `configurar` end here too.
    lectura->stop();
    plazo->stop();
    envio->stop();
    if (serie) {
        serie->cerrar();
        serie.reset();
    }
    copia.reset(); // y con ella, el archivo
    ocupado = false;
    // Goes last, with everything released and `ocupado` false: a receiver can call `preparar`
    // again from its own slot.
    emit termino(bien, texto);
}

} // namespace tolvo
