#pragma once

// La ventana principal: arma la cinta, los menús y los paneles en cuatro
// columnas, y hace que todos muestren la misma pieza elegida. El juego y lo
// que se le hace son del taller (ventana/taller.h): los paneles solo avisan lo
// que hizo el chico, la ventana se lo pasa al taller y, cuando el taller avisa
// qué cambió, les pide que lo muestren de nuevo. Los diálogos son de la ventana.
//
// Cada parte de la ventana tiene su archivo: ventana.cpp (armado, columnas,
// conexiones, la tira de mensajes, elegir y refrescar, el cierre),
// ventana_cinta.cpp (cinta, menús y niveles), ventana_carpetas.cpp (las
// carpetas de los juegos), ventana_ensayo.cpp (ensayo y presentación) y
// ventana_traer.cpp (traer imágenes, sonidos y músicas).
//
// Los widgets que buscan las pruebas tienen nombre (findChild): "enEscena",
// "escenario", "fichas", "mensaje", "comoEs", "acciones", "fichasGuion",
// "paginasGuion", "guion", "codigo"; las acciones "accionEnsayar",
// "accionParar", "accionPresentar", "accionDejarEditar", "accionSacar" y el
// menú "menuNivel". Los títulos de los paneles se llaman todos "tituloPanel"
// (la hoja de estilo los pinta por ese nombre): se hallan dentro de su panel.

#include "app/obra.h"
#include "ventana/mensajes_del_motor.h"
#include "ventana/taller.h"

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTimer;

namespace tolvo {

class Acciones;
class ComoEs;
class EnEscena;
class EscenarioVista;
class Guion;
class Motor;
class Puente;
class PanelCodigo;
class PrepararPlaca;
class VentanaSensores;

class Ventana : public QMainWindow {
    Q_OBJECT

public:
    explicit Ventana(const QString &rutaDelMotor, QWidget *padre = nullptr);
    ~Ventana() override;

    // La tira de mensajes debajo del escenario: cada mensaje reemplaza al
    // anterior. Un color inválido es el blanco de los mensajes de siempre.
    void decir(const QString &texto, const QColor &color = QColor());
    void decir(const QString &texto, Tono tono);
    // El juego y lo que se le hace.
    Taller &taller() { return elTaller; }
    const Taller &taller() const { return elTaller; }
    // Elige la pieza en todos los paneles; un id vacío, o de ninguna pieza,
    // elige el escenario.
    void elegir(const QString &id);
    // Muestra el juego de nuevo después de un cambio; con rehacer también
    // rearma la lista de piezas, las fichas, los títulos, los bloques y la paleta.
    void refrescar(bool rehacer);
    void refrescarFichas();

    // Las carpetas de los juegos.
    QString carpetaDeProyectos() const;
    QString carpetaRecursos() const;
    void nuevo();
    bool guardar();
    void abrir();
    bool abrirCarpeta(const QString &texto);

    // El nivel de uso tal como lo aplica la ventana; nivel() es la clave del
    // que aplica ahora ("principiantes", "grado:5"…).
    const QString &nivel() const { return claveDelNivel; }
    void setNivelDeUso(const QString &clave, bool fijo);
    void setGrado(int g);
    bool puedeEditarCodigo() const;
    void verCodigo();
    void abrirSensores();
    void abrirBiblioteca();
    // El diálogo de preparar una placa, hijo de la ventana, sin mostrar: suelta
    // el puerto de la placa del puente y vuelve a ella cuando termina bien,
    // esté abierta o no la ventana de los sensores.
    PrepararPlaca *prepararPlaca();

    // Ensayo y presentación.
    void ensayar();
    void parar();
    void presentar();
    void avisarCuidados();

    // Traer archivos al juego. traerArchivo da el nombre del recurso nuevo, o
    // vacío si no se trajo nada; en *guardado, si el juego quedó guardado con
    // él (si no, la tira ya dice por qué y no hay que taparlo con "Listo").
    void traer();
    QString traerArchivo(TipoRecurso tipo, bool *guardado = nullptr);
    void traerImagen(const QString &destino);

protected:
    // Cerrar con cambios sin guardar pregunta antes, como «Nuevo» y «Abrir»;
    // mientras se prepara una placa, no se cierra.
    void closeEvent(QCloseEvent *evento) override;

private:
    void armarCinta();
    void armarMenus();
    QWidget *armarColumnas();
    void conectarElTaller();
    void titular();
    // refrescar, después de un cambio que tocó sólo a esa pieza (o a su lugar
    // en el orden): el escenario vuelve a dibujar sólo ella.
    void refrescarPieza(const QString &id, bool rehacer);
    // Lo que el juego recuerda para los huecos, la carpeta y el título.
    void recordarElJuego();
    // La lista, las fichas, los títulos, los bloques y la paleta.
    void rehacerPaneles();
    // Todos los paneles con la pieza que eligió el taller.
    void mostrarElegida();
    void mostrarAcciones();
    void guionCambiado();
    // Lo que el chico dejó a medias en el lienzo (un número escrito sin Enter,
    // bloques que lleva con el mouse) vuelve al juego antes de leerlo entero.
    void asentarGuion();
    void sacarDelEscenario();
    void acercaDe();
    bool sePuedeDejarElJuego();
    void ponerEnLaTira(const QString &texto, const QColor &color, Tono tono);
    // El ensayo y lo que avisa el motor.
    void ponerEnsayando(bool si);
    // Una línea del juego en la tira, a su ritmo (RitmoDeSalida).
    void mostrarSalida(const QString &linea);
    // La línea del juego que esperaba su turno, ya.
    void soltarSalida();

    // Primero: los paneles guardan un puntero a su juego.
    Taller elTaller;
    Puente *puente = nullptr;            // los juegos que corren y la placa de turno
    VentanaSensores *sensores = nullptr; // se arma la primera vez que se abre
    EnEscena *enEscena = nullptr;
    EscenarioVista *escenario = nullptr;
    Guion *guion = nullptr;
    ComoEs *comoEs = nullptr;
    QLabel *mensaje = nullptr;
    // El tono del último mensaje de la tira.
    Tono tonoDeLaTira = Tono::Comun;
    Acciones *acciones = nullptr;
    QTabBar *fichas = nullptr; // el dato de cada ficha es el id de su pieza
    QLabel *tituloGuion = nullptr;
    QLabel *tituloComoEs = nullptr;
    QLabel *tituloEscenario = nullptr;
    QAction *accionEnsayar = nullptr;
    QAction *accionParar = nullptr;
    QAction *accionPresentar = nullptr;
    QList<QAction *> accionesDeNivel;
    QMenu *menuNivel = nullptr;
    QString claveDelNivel = QStringLiteral("principiantes");
    QAction *accionDejarEditar = nullptr;
    // «Sacar del escenario»: su atajo vale solo donde se eligen las piezas.
    QAction *accionSacar = nullptr;
    PanelCodigo *codigo = nullptr;
    QTabBar *fichasGuion = nullptr;         // 0 los bloques, 1 el código
    QStackedWidget *paginasGuion = nullptr; // las mismas páginas que fichasGuion
    // Mientras la ventana mueve la selección o rearma un panel, los avisos de
    // selección de los paneles no hacen nada.
    bool eligiendo = false;
    // Lo que escribe el juego llega a la tira a un ritmo que se pueda leer:
    // la línea que espera su turno, el reloj del ritmo y el que la muestra.
    RitmoDeSalida ritmoDeSalida;
    QElapsedTimer relojDeSalida;
    QTimer *turnoDeSalida = nullptr;
    QString salidaEnEspera;
};

} // namespace tolvo
