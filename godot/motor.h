#pragma once

// El que corre el motor Godot sobre la carpeta del proyecto: lo arranca metido
// en una superficie del escenario (ensayo) o en su propia ventana
// (presentación), lo acomoda, lo para, pasa lo que escribe y avisa los errores
// ya explicados, cada uno una vez por arranque.

#include "godot/escritor.h"
#include "godot/explicador.h"

#include <QObject>
#include <QProcess>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <qwindowdefs.h>

class QTimer;

namespace tolvo {

class Traductor;
struct Proyecto;

class Motor : public QObject {
    Q_OBJECT

public:
    Motor(const QString &rutaDelMotor, const Traductor *unTraductor, const Explicador *unExplicador,
          QObject *padre = nullptr);
    ~Motor() override;

    // Escribe el proyecto en la carpeta y se queda con lo que el arranque y el
    // acomodo usan después: la carpeta, el nombre del juego y su tamaño.
    bool preparar(const Proyecto &proyecto, const QString &carpeta);
    // Arranca el juego metido en la superficie nativa, que mide `tamano` puntos
    // en una pantalla de esa escala: el juego la llena en píxeles físicos.
    void ensayar(WId superficie, const QSize &tamano, qreal escala);
    // Lo mismo con el widget de la superficie. Es una plantilla para que esta
    // biblioteca no dependa de Qt Widgets: la arma quien la llama, que ya
    // tiene el QWidget.
    template <typename Superficie> void ensayar(Superficie *superficie)
    {
        Q_ASSERT(superficie);
        ensayar(superficie->winId(), superficie->size(), superficie->devicePixelRatio());
    }
    // Arranca el juego en una ventana propia de ese tamaño.
    void presentar(int ancho, int alto);
    void detener();
    // Acomoda la ventana del juego en una superficie de ese tamaño, en píxeles físicos.
    void acomodar(int ancho, int alto);
    // Una línea de lo que escribe el juego, en palabras del chico; vacía si no
    // es para mostrar (las líneas del motor mismo, que llegan explicadas por `error`).
    QString paraElChico(const QString &linea) const;
    // Si el último arranque no llegó a tener proceso (el motor no está o no se
    // puede ejecutar). `termino` llega igual; con esto quien lo escucha
    // distingue un juego que no pudo empezar de uno que terminó enseguida.
    bool noArranco() const { return fallo; }

    // La ventana del juego una vez hallada; 0 antes de hallarla y después del fin.
    WId ventanaDelJuego() const { return ventanaJuego; }
    // El número de proceso del motor que corre; 0 si no corre ninguno.
    qint64 procesoDelJuego() const { return proceso.processId(); }
    // Si todavía se busca la ventana del juego.
    bool buscandoLaVentana() const;
    // Si hay salida leída que todavía no pasó por el explicador.
    bool quedaPorExplicar() const { return !pendiente.isEmpty(); }
    // Cuánto se espera a que muera el motor que se mata (3 s si nadie dice otra cosa).
    void setEsperaDelFin(int ms) { esperaFin = ms; }

    // El nivel de lectura de las explicaciones; vale para la salida que se
    // explique después de cambiarlo.
    Nivel nivel = PrimerCiclo;
    // Los argumentos propios del juego: van después de un "--" en cada arranque.
    QStringList argumentos;

signals:
    void empezo();
    void termino();
    void error(const tolvo::ErrorExplicado &error);
    void salida(const QString &texto);

private:
    // Mata al motor que corre y espera su fin (esperaFin); true si ya no corre.
    bool matarYEsperar();
    void lanzar(const QStringList &propios);
    void arrancar(const QStringList &lista);
    void leer();
    void explicarPendiente();
    void buscar();
    void alTerminar();
    void alFallar(QProcess::ProcessError falla);

    QString ejecutable;
    const Traductor *traductor = nullptr;
    const Explicador *explicador = nullptr;
    QProcess proceso;
    QString carpeta;
    QString titulo;
    // Lo que preparar dejó en cada carpeta, para no escribir de nuevo lo que no cambió.
    QHash<QString, Escritos> escritos;
    QString pendiente;
    // Cuántas pasadas lleva esperando el lugar de un error que ya llegó.
    static constexpr int kEsperasDelLugar = 8;
    int esperasDelLugar = 0;
    QSet<QString> reportados;
    WId escenario = 0;
    WId ventanaJuego = 0;
    QTimer *buscador = nullptr;
    // El tamaño del juego, que da la proporción con que se acomoda su ventana.
    int anchoDelJuego = 0;
    int altoDelJuego = 0;

    // La salida llega en pedazos que pueden cortar una letra por la mitad.
    QStringDecoder decodificador{QStringDecoder::Utf8};
    // El proceso terminó: lo pendiente se explica entero, aunque la última
    // línea no tenga fin.
    bool terminado = false;
    // Un arranque que espera a que termine el motor anterior, que no murió a
    // tiempo. El fin de ese motor no se avisa: quien escucha `termino` ya
    // cuenta con el juego nuevo, y lo tomaría por el fin de ese.
    bool hayEnEspera = false;
    QStringList enEspera;
    // El último arranque falló antes de tener proceso.
    bool fallo = false;
    // Cuánto se espera a que muera el motor que se mata.
    int esperaFin = 3000;
};

} // namespace tolvo
