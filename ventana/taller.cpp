#include "ventana/taller.h"

#include "app/archivo.h"
#include "app/avisos.h"
#include "app/generador.h"
#include "app/textos.h"
#include "godot/escritor.h"
#include "godot/motor.h"
#include "ventana/carpetas_de_juegos.h"
#include "ventana/carpetas_temporales.h"
#include "ventana/juegos.h"
#include "ventana/mensajes_del_motor.h"

#include <QDir>

namespace tolvo {

namespace {

// Donde entra una pieza nueva en el escenario.
const QPointF kLugarDeLasNuevas(480, 180);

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

QString cambioQueNoSeVe(const QString &que)
{
    return QStringLiteral("Cambiaste el %1: tocá «%2» y «%3» de nuevo para ver el cambio.")
        .arg(que, textos::kParar, textos::kEnsayar);
}

Taller::Taller(const QString &rutaDelMotor, QObject *padre)
    : QObject(padre), juego(Obra::nueva()), guardada(juego)
{
    // Una tabla que no se puede leer deja esa parte vacía, sin mensaje.
    suTraductor.cargarIncluida();
    explicador.cargarIncluida();
    elMotor = new Motor(rutaDelMotor, &suTraductor, &explicador, this);
    setPermisos(suPermisos);
    connect(elMotor, &Motor::termino, this, &Taller::alTerminar);
    connect(elMotor, &Motor::error, this, &Taller::errorDelMotor);
    connect(elMotor, &Motor::salida, this, &Taller::salidaDelMotor);
}

Taller::~Taller()
{
    // El motor usa el traductor y el explicador, que se van con el taller; su
    // fin ya no le llega al taller, pero sí a los demás que lo escuchan.
    disconnect(elMotor, nullptr, this, nullptr);
    delete elMotor;
}

QString Taller::carpetaRecursos() const
{
    return suCarpeta.isEmpty() ? QString() : QDir(suCarpeta).filePath(QStringLiteral("recursos"));
}

void Taller::setPermisos(const Permisos &permisos)
{
    suPermisos = permisos;
    elMotor->nivel = permisos.mayusculas() ? PrimerCiclo : SegundoCiclo;
}

bool Taller::hayCambios() const
{
    return juego.aJson() != guardada.aJson();
}

QString Taller::agregar(const QString &modelo)
{
    const QString id = juego.agregar(modelo, kLugarDeLasNuevas)->id;
    emit juegoCambio(true);
    elegir(id);
    return id;
}

bool Taller::reordenar(const QString &id, const QString &destino, bool despues)
{
    if (!juego.moverJunto(id, destino, despues))
        return false;
    emit juegoCambio(true);
    elegir(id);
    if (corriendo)
        emit mensaje(cambioQueNoSeVe(QStringLiteral("orden")), Tono::Cuidado);
    return true;
}

bool Taller::mover(const QString &id, const QPointF &lugar)
{
    // Sólo cambia su lugar: el escenario ya la muestra ahí, y nada más se
    // muestra de nuevo (así «Cómo es» sigue con los números de antes).
    Pieza *pieza = juego.pieza(id);
    if (!pieza)
        return false;
    pieza->posicion = lugar;
    return true;
}

bool Taller::sacar(const QString &id)
{
    if (!juego.pieza(id))
        return false;
    juego.quitar(id);
    elegir(QString());
    emit juegoCambio(true);
    return true;
}

void Taller::elegir(const QString &id)
{
    elegidaAhora = juego.pieza(id) ? id : QString();
    emit elegida(elegidaAhora);
}

void Taller::cambioEnSuLugar(bool rehacer)
{
    if (elegidaAhora.isEmpty())
        emit juegoCambio(rehacer);
    else
        emit piezaCambio(elegidaAhora, rehacer);
}

void Taller::nuevo()
{
    elMotor->detener();
    juego = Obra::nueva();
    suCarpeta.clear();
    guardada = juego;
    elegir(QString());
    emit juegoCambio(true);
}

bool Taller::abrir(const QString &carpeta, QString *porque)
{
    // Se lee todo antes de parar el juego que corre: si el archivo falta o
    // está dañado, el juego abierto, su carpeta y lo que corre quedan como
    // estaban, y el archivo no se toca.
    Obra leida;
    QString frase;
    if (leerObra(QDir(carpeta).filePath(QStringLiteral("obra.json")), &leida, &frase) !=
        Lectura::Bien) {
        if (porque)
            *porque = frase;
        return false;
    }
    elMotor->detener();
    juego = std::move(leida);
    suCarpeta = carpeta;
    guardada = juego;
    elegir(QString());
    emit juegoCambio(true);
    return true;
}

bool Taller::guardar(QString *porque)
{
    // Todos los juegos nuevos se llaman igual: el primer guardado busca una
    // carpeta libre.
    if (suCarpeta.isEmpty())
        suCarpeta = carpetaParaGuardar(carpetaDeLosJuegos(), juego.nombre);
    return guardarEn(suCarpeta, porque);
}

bool Taller::guardarEn(const QString &carpeta, QString *porque)
{
    // Todo o nada: un guardado que se corta deja el archivo de antes.
    QString razon;
    if (!guardarObra(juego, QDir(carpeta).filePath(QStringLiteral("obra.json")), &razon)) {
        if (porque)
            *porque = textos::noSePudoGuardar(razon);
        return false;
    }
    suCarpeta = carpeta;
    guardada = juego;
    return true;
}

bool Taller::prepararEnsayo()
{
    // Una presentación que sigue andando se para; su fin pasa por alTerminar.
    elMotor->detener();
    emit mensaje(QStringLiteral("Ensayando…"), Tono::Comun);
    if (!prepararEn(elMotor, juego, carpetaRecursos(), Corrida::Ensayo)) {
        emit mensaje(QStringLiteral("No se pudo preparar el ensayo."), Tono::AlgoNoFunciona);
        return false;
    }
    return true;
}

void Taller::ensayar(WId superficie, const QSize &tamano, qreal escala)
{
    ponerEnsayando(true);
    salidaSinTerminar.clear();
    elMotor->ensayar(superficie, tamano, escala);
    // Un motor que no pudo arrancar ya pudo haber terminado el ensayo y dicho por qué.
    if (corriendo)
        avisarCuidados();
}

void Taller::parar()
{
    elMotor->detener();
}

bool Taller::presentar()
{
    elMotor->detener();
    if (!prepararEn(elMotor, juego, carpetaRecursos(), Corrida::Presentacion)) {
        emit mensaje(QStringLiteral("No se pudo preparar la presentación."), Tono::AlgoNoFunciona);
        return false;
    }
    emit mensaje(QStringLiteral("Presentación en vivo: el juego se abrió en su propia ventana."),
                 Tono::Comun);
    salidaSinTerminar.clear();
    elMotor->presentar(960, 540);
    return true;
}

void Taller::avisarCuidados()
{
    const QStringList avisos = cuidados(juego);
    if (avisos.isEmpty())
        return;
    QString texto = avisos.first();
    if (avisos.size() > 1)
        texto += QStringLiteral(" (y %1 más)").arg(avisos.size() - 1);
    emit mensaje(enMayusculas(texto, suPermisos), Tono::Revisar);
}

void Taller::ponerEnsayando(bool si)
{
    corriendo = si;
    emit ensayandoCambio(si);
}

// El fin de cualquier corrida: la de un ensayo, la de una presentación, la de
// un motor que no pudo arrancar. La tira queda con lo último que dijo el
// juego, salvo que el juego ni siquiera haya empezado.
void Taller::alTerminar()
{
    ponerEnsayando(false);
    if (!salidaSinTerminar.isEmpty())
        salidaDelMotor(QStringLiteral("\n"));
    emit termino();
    if (elMotor->noArranco())
        emit mensaje(QStringLiteral("El juego no pudo arrancar: no se pudo abrir el motor de "
                                    "juegos. Avisale a tu docente."),
                     Tono::AlgoNoFunciona);
}

void Taller::errorDelMotor(const ErrorExplicado &error)
{
    const AvisoDelMotor aviso = avisoDelMotor(juego, error, suPermisos.grado());
    if (aviso.linea > 0)
        emit errorEnLinea(aviso.pieza, aviso.linea);
    emit mensaje(aviso.texto, Tono::AlgoNoFunciona);
}

void Taller::salidaDelMotor(const QString &texto)
{
    const QString linea = ultimaParaElChico(
        salidaSinTerminar + texto, [this](const QString &l) { return elMotor->paraElChico(l); },
        &salidaSinTerminar);
    if (!linea.isEmpty())
        emit salida(linea);
}

} // namespace tolvo
