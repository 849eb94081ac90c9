/*
 * Starts the program from the command line through to its exit code. The application is set up
 * first, then the options are read and the engine chosen, and only then is the main window built
 * with that engine. The usage level is settled before the window is shown, since doing so may open
 * a question of its own. What the options request is applied next, partly at once and partly
 * through timers that fire once the event loop runs. In capture mode the last timer saves an image
 * and ends that loop.
 */
#include "ventana/arranque.h"

#include "app/ajustes.h"
#include "app/diagnostico.h"
#include "conexion/preparar_placa.h"
#include "ventana/bienvenida.h"
#include "ventana/fin_por_senal.h"
#include "ventana/juegos.h"
#include "ventana/niveles.h"
#include "ventana/opciones.h"
#include "ventana/rueda.h"
#include "ventana/ventana.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

namespace tolvo {

namespace {

// El motor que se encontró al compilar, para cuando no se pidió ninguno y no
// hay uno al lado del programa (motorDeRespaldo).
#ifdef TOLVO_MOTOR_DE_RESPALDO
const QString kMotorDelCompilado = QStringLiteral(TOLVO_MOTOR_DE_RESPALDO);
#else
const QString kMotorDelCompilado;
#endif

// La ventana con su marco, tal como se ve en la pantalla. Si la imagen no se
// puede escribir, el programa termina igual, pero lo dice.
void capturar(const Ventana &ventana, const QString &archivo)
{
    QScreen *pantalla = ventana.screen();
    // grabWindow counts from the corner of the screen, while frameGeometry counts from the corner
    // of the whole desktop. On a second screen that starts at x = 1920, a frame at x = 2000 has to
    // be grabbed from x = 80.
    const QRect marco = ventana.frameGeometry().translated(-pantalla->geometry().topLeft());
    const QPixmap imagen =
        pantalla->grabWindow(0, marco.x(), marco.y(), marco.width(), marco.height());
    if (!imagen.save(archivo))
        diagnostico(QStringLiteral("no se pudo guardar la captura en ") +
                    QDir::toNativeSeparators(QFileInfo(archivo).absoluteFilePath()));
}

} // namespace

QString nivelGuardado(const QSettings &ajustesGuardados)
{
    QString clave = ajustesGuardados.value(ajustes::kNivel).toString();
    // The old number counts only while the new key is empty; a stored 3 becomes "grado:3".
    if (clave.isEmpty() && ajustesGuardados.contains(ajustes::kGradoViejo))
        clave =
            QStringLiteral("grado:%1").arg(ajustesGuardados.value(ajustes::kGradoViejo).toInt());
    return clave;
}

void asentarNivel(Ventana &ventana, const QStringList &argumentos, bool conCaptura)
{
    const QString pedido = nivelDeLosArgumentos(argumentos);
    if (!pedido.isEmpty()) {
        ventana.setNivelDeUso(pedido, true);
        return;
    }
    QSettings ajustesGuardados = ajustes::guardados();
    QString clave = nivelGuardado(ajustesGuardados);
    if (clave.isEmpty() && !conCaptura) {
        clave = preguntarNivel(nullptr);
        // A question closed without an answer stores nothing, so this run falls back to the
        // beginners' level and the next start asks again.
        if (!clave.isEmpty())
            ajustesGuardados.setValue(ajustes::kNivel, clave);
    }
    if (clave.isEmpty())
        clave = QStringLiteral("principiantes");
    ventana.setNivelDeUso(clave, false);
}

int arrancar(QApplication &aplicacion)
{
    aplicacion.setApplicationName(ajustes::kAplicacion);
    aplicacion.setApplicationVersion(QStringLiteral(TOLVO_VERSION));
    QTranslator deQt;
    // Installing a translator does not hand over ownership, so it lives in this function, which
    // lasts as long as the event loop.
    if (deQt.load(QStringLiteral(":/traducciones/qtbase_es.qm")))
        aplicacion.installTranslator(&deQt);
    aplicacion.setWindowIcon(QIcon(QStringLiteral(":/icono/tolvo.png")));
    QFont letra = aplicacion.font();
    letra.setPointSize(10);
    aplicacion.setFont(letra);
    // Desde acá una señal de fin termina el programa como «Salir».
    FinPorSenal fin;

    const QStringList argumentos = aplicacion.arguments();
    const OpcionesDeArranque o = leerOpciones(argumentos, qEnvironmentVariable("TOLVO_MOTOR"));
    const QString carpetaDelPrograma = QCoreApplication::applicationDirPath();
    const QString motor =
        motorAUsar(o.motor, carpetaDelPrograma, motorDeRespaldo(kMotorDelCompilado));
    copiarEjemplos(QDir(carpetaDelPrograma).filePath(QStringLiteral("Ejemplos")),
                   carpetaDeLosJuegos());

    Ventana ventana(motor);
    asentarNivel(ventana, argumentos, !o.captura.isEmpty());
    // La señal llegó mientras se preguntaba el nivel: no hay nada más que hacer.
    if (fin.senal() != 0)
        return fin.codigo();
    if (!o.tamano.isEmpty()) {
        // The minimum goes first, because resize would not go below it.
        ventana.setMinimumSize(0, 0);
        ventana.resize(tamanoQueEntra(tamanoPedido(o.tamano), ventana.screen()->size()));
        ventana.move(0, 0);
    }
    if (!o.proyecto.isEmpty())
        ventana.abrirCarpeta(o.proyecto);
    ventana.show();

    // Zero is a valid piece and selects "pieza_0"; a negative number means none was requested.
    if (o.elegir >= 0)
        ventana.elegir(QStringLiteral("pieza_%1").arg(o.elegir));
    if (o.verCodigo)
        ventana.verCodigo();
    if (o.sensores)
        ventana.abrirSensores();
    if (o.bienvenida)
        QTimer::singleShot(300, &ventana, [&ventana] { preguntarNivel(&ventana); });
    if (o.biblioteca)
        QTimer::singleShot(300, &ventana, &Ventana::abrirBiblioteca);
    if (o.prepararPlaca) {
        PrepararPlaca *dialogo = ventana.prepararPlaca();
        dialogo->show();
        // With a window 800 wide at x = 100, the centre is 499; a dialog 400 wide moves back 199
        // and lands at 300, leaving 200 on each side.
        dialogo->move(ventana.geometry().center() -
                      QPoint((dialogo->width() - 1) / 2, (dialogo->height() - 1) / 2));
    }
    if (!o.captura.isEmpty()) {
        if (o.ensayar)
            QTimer::singleShot(400, &ventana, &Ventana::ensayar);
        QTimer::singleShot(esperaDeCaptura(o), &aplicacion, [&ventana, &aplicacion, o] {
            capturar(ventana, o.captura);
            // The exit code is 0 even when the image could not be written.
            aplicacion.exit(0);
        });
    }
    // Un bucle que empieza después de la señal ya no la ve llegar.
    if (fin.senal() != 0)
        return fin.codigo();
    return aplicacion.exec();
}

int qMain(int argc, char *argv[])
{
    // Widgets need a living application, so it is created before the window and outlives it.
    QApplication aplicacion(argc, argv);
    cuidarLaRueda(aplicacion);
    return arrancar(aplicacion);
}

} // namespace tolvo
