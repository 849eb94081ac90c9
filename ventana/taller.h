#pragma once

// El taller: el juego abierto y lo que se le hace, sin pantalla. Es dueño del
// juego, de su carpeta, de cómo quedó guardado la última vez, de la pieza
// elegida, de lo que deja hacer el nivel de uso y del ensayo (el motor, el
// traductor y el que explica los errores). La ventana le pasa lo que hizo el
// chico y, cuando el taller avisa qué cambió, muestra otra vez los paneles.

#include "app/obra.h"
#include "app/permisos.h"
#include "godot/explicador.h"
#include "godot/traductor.h"

#include <QObject>
#include <QPointF>
#include <QSize>
#include <QString>
#include <qwindowdefs.h>

namespace tolvo {

struct ErrorExplicado;
class Motor;

// El tono de un mensaje de la tira.
enum class Tono {
    Comun,          // lo de siempre
    Cuidado,        // algo que el chico tiene que saber
    Revisar,        // los avisos de bloques dudosos: como Cuidado, y se retiran
                    // solos cuando ya no queda nada para revisar
    AlgoNoFunciona, // algo falló
};

// Lo que dice la tira cuando el chico cambia algo (el orden, el código, el
// guion) que el ensayo que corre no va a ver.
QString cambioQueNoSeVe(const QString &que);

class Taller : public QObject {
    Q_OBJECT

public:
    explicit Taller(const QString &rutaDelMotor, QObject *padre = nullptr);
    ~Taller() override;

    // Un juego nuevo o abierto se asigna siempre a este mismo: los paneles
    // guardan un puntero a él.
    Obra &obra() { return juego; }
    const Obra &obra() const { return juego; }
    // Vacía mientras el juego nunca se guardó.
    const QString &carpeta() const { return suCarpeta; }
    QString carpetaRecursos() const;
    // Vacío: el escenario, el juego entero.
    const QString &piezaElegida() const { return elegidaAhora; }
    const Permisos &permisos() const { return suPermisos; }
    // También el nivel de lectura con que el motor explica sus errores.
    void setPermisos(const Permisos &permisos);
    bool ensayando() const { return corriendo; }
    // Si el juego difiere de como se guardó o se abrió por última vez.
    bool hayCambios() const;
    Motor *motor() const { return elMotor; }
    const Traductor *traductor() const { return &suTraductor; }

    // Lo que hace el chico con las piezas.
    QString agregar(const QString &modelo);
    bool reordenar(const QString &id, const QString &destino, bool despues);
    bool mover(const QString &id, const QPointF &lugar);
    bool sacar(const QString &id);
    void elegir(const QString &id);
    // Un panel cambió el juego en su lugar (la forma de la pieza elegida).
    void cambioEnSuLugar(bool rehacer);

    // Las carpetas. En *porque, si falla, la frase para el chico.
    void nuevo();
    bool abrir(const QString &carpeta, QString *porque);
    // El primer guardado de un juego nuevo busca una carpeta libre, y desde
    // ahí el juego se queda con ella aunque falle.
    bool guardar(QString *porque);
    // En otra carpeta: el juego se queda con ella sólo si se pudo guardar.
    bool guardarEn(const QString &carpeta, QString *porque);

    // El ensayo. prepararEnsayo para lo que corre y escribe el proyecto;
    // ensayar lo arranca en la superficie que armó la ventana.
    bool prepararEnsayo();
    void ensayar(WId superficie, const QSize &tamano, qreal escala);
    void parar();
    bool presentar();
    // Los avisos de bloques dudosos en la tira, si hay.
    void avisarCuidados();

signals:
    void juegoCambio(bool rehacer);
    void piezaCambio(const QString &id, bool rehacer);
    void elegida(const QString &id);
    void ensayandoCambio(bool si);
    // Una línea de lo que escribe el juego, ya para el chico.
    void salida(const QString &linea);
    // El fin de cualquier corrida, después de su última línea.
    void termino();
    // Un error del motor en una línea del código propio de una pieza.
    void errorEnLinea(const QString &pieza, int linea);
    void mensaje(const QString &texto, tolvo::Tono tono);

private:
    void ponerEnsayando(bool si);
    void alTerminar();
    void errorDelMotor(const ErrorExplicado &error);
    void salidaDelMotor(const QString &texto);

    Obra juego;
    QString suCarpeta;
    QString elegidaAhora;
    // El juego tal como se guardó o se abrió por última vez: lo que difiere
    // de esto se pierde si se lo deja sin guardar. Se guarda la copia (que no
    // cuesta: las listas del juego se comparten hasta que cambian) y se pasa
    // a JSON recién para compararla, cuando se deja el juego; con un juego
    // grande, pasarlo a JSON al abrirlo demoraba el arranque.
    Obra guardada;
    Permisos suPermisos;
    bool corriendo = false;
    Traductor suTraductor;
    Explicador explicador{&suTraductor};
    Motor *elMotor = nullptr;
    // Lo que el motor escribió después de su último fin de línea: la línea
    // se muestra cuando termina de llegar, nunca por la mitad.
    QString salidaSinTerminar;
};

} // namespace tolvo
