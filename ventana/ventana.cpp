#include "ventana/ventana.h"

#include "app/avisos.h"
#include "app/huecos.h"
#include "app/textos.h"
#include "conexion/conmutador.h"
#include "conexion/puente.h"
#include "editores/acciones.h"
#include "editores/guion.h"
#include "editores/panel_codigo.h"
#include "godot/motor.h"
#include "ventana/como_es.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"
#include "ventana/estilo.h"
#include "ventana/fichas_de_piezas.h"

#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace tolvo {

namespace {

// El alto de la tira de mensajes con una o dos líneas; con más, crece.
constexpr int kAltoDeLaTira = 46;

// La columna del escenario: el panel del escenario guarda la forma 16:9 del
// escenario mientras le queden abajo al menos 216 píxeles a la tira de
// mensajes y a «Cómo es», y más cuando la tira crece para mostrar un texto
// largo entero.
class ColumnaEscenario : public QWidget {
public:
    QWidget *panel = nullptr;
    QWidget *escenario = nullptr;
    QLabel *mensaje = nullptr;

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        ajustar();
    }
    void showEvent(QShowEvent *evento) override
    {
        QWidget::showEvent(evento);
        ajustar();
    }
    // Un texto nuevo en la tira le cambia el alto sin cambiar el de la columna.
    bool event(QEvent *evento) override
    {
        const bool atendido = QWidget::event(evento);
        if (evento->type() == QEvent::LayoutRequest)
            ajustar();
        return atendido;
    }

private:
    void ajustar()
    {
        if (!panel || !escenario)
            return;
        const int marco = qMax(0, panel->height() - escenario->height());
        const int ancho = escenario->width() >= 1 ? escenario->width() : width() - 14;
        const int tira =
            mensaje ? qMax(kAltoDeLaTira, mensaje->heightForWidth(width())) : kAltoDeLaTira;
        const int debajo = 216 + tira - kAltoDeLaTira;
        const int alto = qMax(0, qMin(ancho * 9 / 16 + marco, height() - debajo));
        if (panel->height() != alto)
            panel->setFixedHeight(alto);
    }
};

QVBoxLayout *caja(QWidget *dueno, const QMargins &margenes, int espacio)
{
    auto *vertical = new QVBoxLayout(dueno);
    vertical->setContentsMargins(margenes);
    vertical->setSpacing(espacio);
    return vertical;
}

// El motor puede venir como ruta o como un nombre que se busca en el PATH.
bool hayMotor(const QString &ruta)
{
    if (ruta.isEmpty())
        return false;
    if (QFileInfo(ruta).isFile())
        return true;
    return !ruta.contains(QLatin1Char('/')) && !QStandardPaths::findExecutable(ruta).isEmpty();
}

} // namespace

Ventana::Ventana(const QString &rutaDelMotor, QWidget *padre)
    : QMainWindow(padre), elTaller(rutaDelMotor, this)
{
    Motor *motor = elTaller.motor();
    // El juego encuentra al puente por su argumento, que no cambia mientras
    // el puente viva.
    puente = new Puente(this);
    Conmutador::de(puente)->usarLaGuardada();
    motor->argumentos = puente->argumentosDelJuego();
    // El fin del juego le llega también al puente, que le dice a la placa que
    // pare. Lo recibe el puente, así sigue llegando cuando la ventana deja de
    // escuchar al taller al cerrarse.
    connect(motor, &Motor::termino, puente, &Puente::juegoTermino);

    setStyleSheet(estilo::hojaDeEstilo());
    armarMenus();
    armarCinta();
    setCentralWidget(armarColumnas());
    // Donde se eligen las piezas, Suprimir saca la elegida (ver armarMenus).
    for (QWidget *eligen : {static_cast<QWidget *>(enEscena), static_cast<QWidget *>(escenario),
                            static_cast<QWidget *>(fichas)})
        eligen->addAction(accionSacar);

    conectarElTaller();
    connect(enEscena, &EnEscena::elegida, this, &Ventana::elegir);
    connect(escenario, &EscenarioVista::elegida, this, &Ventana::elegir);
    // Las fichas de las piezas: la del escenario muestra todo; la de una
    // pieza la enfoca.
    connect(fichas, &QTabBar::currentChanged, this, [this](int i) {
        if (eligiendo || i < 0)
            return;
        const QString id = fichas->tabData(i).toString();
        escenario->enfocar(id);
        elegir(id);
    });
    connect(enEscena, &EnEscena::agregar, &elTaller, &Taller::agregar);
    connect(enEscena, &EnEscena::reordenada, &elTaller, &Taller::reordenar);
    connect(escenario, &EscenarioVista::movida, &elTaller, &Taller::mover);
    // «Cómo es» cambia el juego en el lugar; el taller dice qué mostrar de nuevo.
    connect(comoEs, &ComoEs::cambio, this, [this](bool rehacer) {
        elTaller.cambioEnSuLugar(rehacer);
        codigo->refrescar();
    });
    // Pasar entre bloques y código cambia la paleta y las fichas del guion: la
    // pieza se muestra de nuevo. Una edición del código no llega a un ensayo
    // que ya corre.
    connect(codigo, &PanelCodigo::cambio, this, [this](bool deModo) {
        if (deModo)
            elegir(elTaller.piezaElegida());
        else if (elTaller.ensayando())
            decir(cambioQueNoSeVe(QStringLiteral("código")), Tono::Cuidado);
    });
    connect(guion, &Guion::cambio, this, &Ventana::guionCambiado);
    connect(comoEs, &ComoEs::pedirImagen, this, &Ventana::traerImagen);
    connect(comoEs, &ComoEs::borrar, &elTaller, &Taller::sacar);
    turnoDeSalida = new QTimer(this);
    turnoDeSalida->setSingleShot(true);
    connect(turnoDeSalida, &QTimer::timeout, this, [this] {
        // Una copia: mostrarla la saca de la espera.
        const QString linea = salidaEnEspera;
        if (!linea.isEmpty())
            mostrarSalida(linea);
    });
    relojDeSalida.start();

    refrescar(true);
    elegir(QString());
    resize(1366, 740);
    if (hayMotor(rutaDelMotor))
        decir(QStringLiteral("¡Hola! Armá tu juego y tocá «%1» para verlo andar.")
                  .arg(textos::kEnsayar));
    else
        decir(QStringLiteral("No encuentro el motor: el juego no se va a poder ensayar."),
              estilo::kCuidado);
}

// Lo que avisa el taller: qué cambió del juego, qué pieza quedó elegida, el
// ensayo y los mensajes para la tira.
void Ventana::conectarElTaller()
{
    connect(&elTaller, &Taller::juegoCambio, this, &Ventana::refrescar);
    connect(&elTaller, &Taller::piezaCambio, this, &Ventana::refrescarPieza);
    connect(&elTaller, &Taller::elegida, this, &Ventana::mostrarElegida);
    connect(&elTaller, &Taller::ensayandoCambio, this, &Ventana::ponerEnsayando);
    connect(&elTaller, &Taller::salida, this, &Ventana::mostrarSalida);
    connect(&elTaller, &Taller::termino, this, &Ventana::soltarSalida);
    connect(&elTaller, &Taller::errorEnLinea, codigo, &PanelCodigo::marcarError);
    connect(&elTaller, &Taller::mensaje, this, qOverload<const QString &, Tono>(&Ventana::decir));
}

QWidget *Ventana::armarColumnas()
{
    auto *fondo = new QWidget;
    fondo->setObjectName(QStringLiteral("fondo"));
    auto *columnas = new QSplitter(Qt::Horizontal, fondo);
    columnas->setHandleWidth(8);
    columnas->setChildrenCollapsible(false);
    caja(fondo, QMargins(8, 8, 8, 8), 8)->addWidget(columnas, 1);

    // Columna 0: las piezas del juego.
    enEscena = new EnEscena;
    QFrame *panelEnEscena = estilo::panel(textos::kEnEscena, enEscena, nullptr);
    panelEnEscena->setMinimumWidth(180);
    columnas->addWidget(panelEnEscena);

    // Columna 1: el escenario con sus fichas, la tira de mensajes y «Cómo es».
    auto *columna = new ColumnaEscenario;
    QVBoxLayout *pila = caja(columna, QMargins(), 6);
    auto *adentro = new QWidget;
    QVBoxLayout *cajaEscenario = caja(adentro, QMargins(6, 4, 6, 6), 0);
    fichas = barraDeFichas();
    cajaEscenario->addWidget(fichas);
    escenario = new EscenarioVista;
    escenario->ponerMotor(elTaller.motor());
    escenario->setMinimumSize(320, 180);
    columna->escenario = escenario;
    cajaEscenario->addWidget(escenario, 1);
    columna->panel = estilo::panel(textos::kEscenario, adentro, &tituloEscenario);
    pila->addWidget(columna->panel);
    mensaje = new QLabel;
    // Lo que escribe el juego y los nombres de las piezas se ven tal cual.
    mensaje->setTextFormat(Qt::PlainText);
    mensaje->setWordWrap(true);
    // Nunca más baja; con una explicación larga, tan alta como su texto.
    mensaje->setMinimumHeight(kAltoDeLaTira);
    mensaje->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columna->mensaje = mensaje;
    pila->addWidget(mensaje);
    comoEs = new ComoEs(&elTaller.obra());
    pila->addWidget(estilo::panel(textos::kComoEs, comoEs, &tituloComoEs), 1);
    columna->setMinimumWidth(420);
    columnas->addWidget(columna);

    // Columna 2: la paleta de bloques, antes que el lienzo que la usa.
    acciones = new Acciones;
    QFrame *paleta = estilo::panel(textos::kAcciones, acciones, nullptr);
    paleta->setMinimumWidth(290);
    columnas->addWidget(paleta);

    // Columna 3: el guion de la pieza, en bloques o en código.
    auto *adentroGuion = new QWidget;
    QVBoxLayout *cajaGuion = caja(adentroGuion, QMargins(0, 4, 0, 0), 0);
    fichasGuion = barraDeFichas();
    fichasGuion->addTab(QStringLiteral("🧩 ") + textos::kBloques);
    fichasGuion->addTab(QStringLiteral("📝 ") + textos::kCodigoCardil);
    cajaGuion->addWidget(fichasGuion);
    paginasGuion = new QStackedWidget;
    guion = new Guion(&elTaller.obra(), acciones);
    paginasGuion->addWidget(guion);
    codigo = new PanelCodigo(&elTaller.obra(), elTaller.traductor());
    paginasGuion->addWidget(codigo);
    cajaGuion->addWidget(paginasGuion, 1);
    QFrame *columnaGuion = estilo::panel(textos::kGuion, adentroGuion, &tituloGuion);
    columnaGuion->setMinimumWidth(300);
    columnas->addWidget(columnaGuion);
    connect(fichasGuion, &QTabBar::currentChanged, this, [this](int i) {
        paginasGuion->setCurrentIndex(i);
        if (i == 1)
            codigo->mostrar(elTaller.piezaElegida(), puedeEditarCodigo());
    });

    // Los nombres con que las pruebas hallan cada panel (ver ventana.h).
    const std::pair<QWidget *, const char *> nombres[] = {{enEscena, "enEscena"},
                                                          {escenario, "escenario"},
                                                          {fichas, "fichas"},
                                                          {mensaje, "mensaje"},
                                                          {comoEs, "comoEs"},
                                                          {acciones, "acciones"},
                                                          {fichasGuion, "fichasGuion"},
                                                          {paginasGuion, "paginasGuion"},
                                                          {guion, "guion"},
                                                          {codigo, "codigo"}};
    for (const auto &[widget, nombre] : nombres)
        widget->setObjectName(QLatin1String(nombre));

    const int estiramientos[] = {0, 2, 0, 3};
    for (int i = 0; i < 4; ++i)
        columnas->setStretchFactor(i, estiramientos[i]);
    columnas->setSizes({180, 440, 290, 420});
    return fondo;
}

Ventana::~Ventana()
{
    eligiendo = true;
    // El taller y el motor dejan de hablarle a la ventana antes de parar el
    // motor: el fin del juego no debe tocar paneles que se están por borrar,
    // ni llegar a lo que otro conectó al motor con la ventana como contexto.
    disconnect(&elTaller, nullptr, this, nullptr);
    disconnect(&elTaller, nullptr, codigo, nullptr);
    disconnect(elTaller.motor(), nullptr, this, nullptr);
    elTaller.parar();
    turnoDeSalida->stop();
    // Fuera de la ventana los paneles pierden su hoja de estilo, y las barras
    // de fichas se volverían a medir con la de Qt (con miles de fichas,
    // cientos de milisegundos) justo antes de borrarse: antes de sacarlos se
    // esconden, y una barra escondida no se mide.
    fichas->hide();
    fichasGuion->hide();
    centralWidget()->hide();
    delete takeCentralWidget();
}

void Ventana::decir(const QString &texto, const QColor &color)
{
    Tono tono = Tono::Comun;
    if (color == estilo::kCuidado)
        tono = Tono::Cuidado;
    else if (color == estilo::kAlgoNoFunciona)
        tono = Tono::AlgoNoFunciona;
    ponerEnLaTira(texto, color, tono);
}

void Ventana::decir(const QString &texto, Tono tono)
{
    QColor color;
    if (tono == Tono::Cuidado || tono == Tono::Revisar)
        color = estilo::kCuidado;
    else if (tono == Tono::AlgoNoFunciona)
        color = estilo::kAlgoNoFunciona;
    ponerEnLaTira(texto, color, tono);
}

void Ventana::ponerEnLaTira(const QString &texto, const QColor &color, Tono tono)
{
    // Un mensaje nuevo tapa también a la línea del juego que esperaba su turno.
    salidaEnEspera.clear();
    if (turnoDeSalida)
        turnoDeSalida->stop();
    tonoDeLaTira = tono;
    mensaje->setText(texto);
    mensaje->setToolTip(texto);
    const QString fondo = color.isValid() ? color.name() : QStringLiteral("#FFFFFF");
    const QString hoja = QStringLiteral("QLabel{background:%1;border:1px solid #E3D6E6;"
                                        "border-radius:8px;padding:2px 10px;color:#2C2C2C;}")
                             .arg(fondo);
    // Poner una hoja de estilo, aunque sea la misma, vuelve a armar el estilo
    // de la tira: sólo cuando cambia el tono.
    if (mensaje->styleSheet() != hoja)
        mensaje->setStyleSheet(hoja);
}

void Ventana::elegir(const QString &id)
{
    // Lo que pide un panel mientras la ventana mueve la selección no cuenta.
    if (eligiendo)
        return;
    elTaller.elegir(id);
}

void Ventana::mostrarElegida()
{
    if (eligiendo)
        return;
    const QScopedValueRollback<bool> ocupada(eligiendo, true);
    const QString elegida = elTaller.piezaElegida();
    const Pieza *p = elTaller.obra().pieza(elegida);
    enEscena->seleccionar(elegida);
    escenario->seleccionar(elegida);
    guion->mostrar(elegida);

    const bool enCodigo = elTaller.permisos().soloCodigo(p);
    acciones->mostrarPara(p ? p->modelo : QString(), enCodigo);
    fichasGuion->setTabEnabled(0, !enCodigo);
    if (enCodigo)
        fichasGuion->setCurrentIndex(1);
    if (paginasGuion->currentWidget() == codigo)
        codigo->mostrar(elegida, puedeEditarCodigo());
    comoEs->mostrar(elegida);
    titular();

    // Mientras está la ficha del escenario, las fichas no siguen a la selección.
    if (!fichas->isHidden()) {
        int hallada = 0;
        for (int i = 0; i < fichas->count(); ++i) {
            if (fichas->tabData(i).toString() == elegida)
                hallada = i;
        }
        const QString actual = fichas->tabData(fichas->currentIndex()).toString();
        if (!actual.isEmpty() && actual != elegida) {
            fichas->setCurrentIndex(hallada);
            escenario->enfocar(fichas->tabData(hallada).toString());
        }
    }
}

void Ventana::mostrarAcciones()
{
    const Pieza *p = elTaller.obra().pieza(elTaller.piezaElegida());
    acciones->mostrarPara(p ? p->modelo : QString(), elTaller.permisos().soloCodigo(p));
}

void Ventana::guionCambiado()
{
    codigo->refrescar();
    // Un ensayo que ya corre no ve el cambio.
    if (elTaller.ensayando()) {
        decir(cambioQueNoSeVe(QStringLiteral("guion")), Tono::Cuidado);
    } else if (!cuidados(elTaller.obra()).isEmpty()) {
        avisarCuidados();
    } else if (tonoDeLaTira == Tono::Revisar) {
        decir(QStringLiteral("Listo, ya no hay nada para revisar."));
    }
}

void Ventana::asentarGuion()
{
    // Un atajo de teclado o un botón de la cinta no le sacan el foco al
    // renglón de un hueco; mostrar otra vez la misma pieza lo termina.
    guion->mostrar(elTaller.piezaElegida());
}

void Ventana::titular()
{
    const Pieza *p = elTaller.obra().pieza(elTaller.piezaElegida());
    if (p) {
        tituloGuion->setText(QStringLiteral("%1 de «%2»").arg(textos::kGuion, p->nombre));
        tituloComoEs->setText(QStringLiteral("%1 «%2»").arg(textos::kComoEs, p->nombre));
    } else {
        tituloGuion->setText(textos::kGuion);
        tituloComoEs->setText(textos::kComoEs + QStringLiteral(" el escenario"));
    }
}

void Ventana::refrescar(bool rehacer)
{
    recordarElJuego();
    escenario->mostrar(elTaller.obra());
    if (rehacer)
        rehacerPaneles();
}

void Ventana::refrescarPieza(const QString &id, bool rehacer)
{
    recordarElJuego();
    escenario->mostrarPieza(elTaller.obra(), id);
    if (rehacer)
        rehacerPaneles();
}

void Ventana::recordarElJuego()
{
    // Primero lo que el juego recuerda para las listas de los huecos, que
    // los paneles leen al mostrarse.
    recordarPiezas(elTaller.obra());
    recordarCarpetaRecursos(carpetaRecursos());
    escenario->ponerCarpeta(carpetaRecursos());
    setWindowTitle(QStringLiteral("Tolvo — %1").arg(elTaller.obra().nombre));
}

void Ventana::rehacerPaneles()
{
    {
        const QScopedValueRollback<bool> ocupada(eligiendo, true);
        enEscena->mostrar(elTaller.obra());
    }
    refrescarFichas();
    titular();
    guion->mostrar(elTaller.piezaElegida());
    mostrarAcciones();
}

void Ventana::refrescarFichas()
{
    const QScopedValueRollback<bool> ocupada(eligiendo, true);
    mostrarFichas(fichas, elTaller.obra());
}

} // namespace tolvo
