// El ensayo en el escenario, la presentación en su propia ventana, lo que el
// motor avisa mientras corre (su fin, sus errores explicados y lo que escribe
// el juego) y los avisos sobre bloques dudosos.

#include "ventana/ventana.h"

#include "app/avisos.h"
#include "app/generador.h"
#include "app/textos.h"
#include "editores/panel_codigo.h"
#include "godot/escritor.h"
#include "godot/motor.h"
#include "ventana/carpetas_temporales.h"
#include "ventana/escenario_vista.h"
#include "ventana/estilo.h"
#include "ventana/mensajes_del_motor.h"

#include <QAction>
#include <QLabel>
#include <QTimer>

namespace tolvo {

namespace {

// Escribe el juego como proyecto en la carpeta de esa corrida; false si no
// hay carpeta o algo no se pudo escribir. De la carpeta se borra todo lo que
// el proyecto no tiene; lo que tiene lo deja o lo escribe de nuevo el motor,
// que sabe qué escribió la vez anterior: así queda como recién escrita.
bool prepararEn(Motor *motor, const Obra &obra, const QString &recursos, Corrida corrida)
{
    const Proyecto proyecto = generarProyecto(obra, recursos);
    const QString carpeta = carpetaTemporal(corrida, archivosDelProyecto(proyecto));
    return !carpeta.isEmpty() && motor->preparar(proyecto, carpeta);
}

} // namespace

void Ventana::ensayar()
{
    if (ensayando)
        return;
    asentarGuion();
    // Una presentación que sigue andando se para; su fin pasa por terminoElJuego.
    motor->detener();
    decir(QStringLiteral("Ensayando…"));
    if (!prepararEn(motor, obra, carpetaRecursos(), Corrida::Ensayo)) {
        decir(QStringLiteral("No se pudo preparar el ensayo."), estilo::kAlgoNoFunciona);
        return;
    }
    ponerEnsayando(true);
    salidaSinTerminar.clear();
    motor->ensayar(escenario->empezarEnsayo());
    // Un motor que no pudo arrancar ya pudo haber terminado el ensayo y dicho por qué.
    if (ensayando)
        avisarCuidados();
}

void Ventana::parar()
{
    motor->detener();
}

void Ventana::presentar()
{
    asentarGuion();
    motor->detener();
    if (!prepararEn(motor, obra, carpetaRecursos(), Corrida::Presentacion)) {
        decir(QStringLiteral("No se pudo preparar la presentación."), estilo::kAlgoNoFunciona);
        return;
    }
    decir(QStringLiteral("Presentación en vivo: el juego se abrió en su propia ventana."));
    salidaSinTerminar.clear();
    motor->presentar(960, 540);
}

void Ventana::avisarCuidados()
{
    const QStringList avisos = cuidados(obra);
    if (avisos.isEmpty())
        return;
    QString texto = avisos.first();
    if (avisos.size() > 1)
        texto += QStringLiteral(" (y %1 más)").arg(avisos.size() - 1);
    // El primer ciclo lee todo en mayúsculas.
    if (grado < 4)
        texto = texto.toUpper();
    decir(texto, estilo::kCuidado);
}

void Ventana::ponerEnsayando(bool si)
{
    ensayando = si;
    accionEnsayar->setEnabled(!si);
    accionParar->setEnabled(si);
    tituloEscenario->setText(si ? textos::kEscenario +
                                      QStringLiteral(" — ensayando (el teclado va al juego)")
                                : textos::kEscenario);
}

// El fin de cualquier corrida: la de un ensayo, la de una presentación, la de
// un motor que no pudo arrancar. La tira de mensajes queda con lo último que
// dijo el juego, salvo que el juego ni siquiera haya empezado.
void Ventana::terminoElJuego()
{
    ponerEnsayando(false);
    escenario->terminarEnsayo();
    if (!salidaSinTerminar.isEmpty())
        salidaDelMotor(QStringLiteral("\n"));
    // Lo último que escribió el juego queda en la tira ya, sin esperar turno.
    soltarSalida();
    if (motor->noArranco())
        decir(QStringLiteral("El juego no pudo arrancar: no se pudo abrir el motor de juegos. "
                             "Avisale a tu docente."),
              estilo::kAlgoNoFunciona);
}

void Ventana::errorDelMotor(const ErrorExplicado &error)
{
    const AvisoDelMotor aviso = avisoDelMotor(obra, error, grado);
    if (aviso.linea > 0)
        codigo->marcarError(aviso.pieza, aviso.linea);
    decir(aviso.texto, estilo::kAlgoNoFunciona);
}

void Ventana::salidaDelMotor(const QString &texto)
{
    const QString linea = ultimaParaElChico(
        salidaSinTerminar + texto, [this](const QString &l) { return motor->paraElChico(l); },
        &salidaSinTerminar);
    if (!linea.isEmpty())
        mostrarSalida(linea);
}

void Ventana::mostrarSalida(const QString &linea)
{
    const qint64 ahora = relojDeSalida.elapsed();
    if (ritmoDeSalida.puede(ahora)) {
        decir(linea);
        return;
    }
    // Espera su turno; si llega otra antes, la reemplaza. Cualquier otro
    // mensaje la descarta (decir), porque es más nuevo.
    salidaEnEspera = linea;
    if (!turnoDeSalida->isActive())
        turnoDeSalida->start(int(std::min<qint64>(ritmoDeSalida.falta(ahora) + 1, 1000)));
}

void Ventana::soltarSalida()
{
    // Una copia: decir la saca de la espera.
    const QString linea = salidaEnEspera;
    if (!linea.isEmpty())
        decir(linea);
}

} // namespace tolvo
