/*
 * Builds the dialog that picks what feeds the games and shows what the sensors read. Values travel
 * both ways: moving a slider writes to the simulated placa, while what the puente announces
 * through valorCambio enters by alLlegar and moves the slider with its signals blocked, so it is
 * not sent back. The test and USB buttons only ask the Conmutador, whose placaCambio and
 * eleccionCambio signals bring the result back to the window. mostrarEstado redraws the status
 * from puente->placa, which may be null and may be replaced while the window is open.
 */
#include "conexion/ventana_sensores.h"

#include "app/ajustes.h"
#include "app/huecos.h"
#include "conexion/conmutador.h"
#include "conexion/letreros.h"
#include "conexion/placausb.h"
#include "conexion/placawifi.h"
#include "conexion/preparar_placa.h"
#include "conexion/puente.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tolvo {

namespace {

const QString kBotonSuelto = QStringLiteral("🔘  Botón de la placa (mantenelo apretado)");

// Un valor de afuera para un deslizador de 0 a 100: lo que no es número
// queda en 0 y lo que se pasa, en la punta más cercana. Se acota antes de
// pasarlo a entero: "inf" o "1e300" no entran en un int.
int enElDeslizador(const QString &texto)
{
    bool esNumero = false;
    const double valor = texto.toDouble(&esNumero);
    // A number too large for a double, such as "1e400", comes back as infinity with the flag off,
    // so it goes on to the clamp and ends at 100; "abc" comes back as 0 with the flag off and
    // leaves here. NaN has to leave too: clamp cannot order it, and converting it to int is
    // undefined.
    if (std::isnan(valor) || (!esNumero && !std::isinf(valor)))
        return 0;
    // Rounds to the nearest whole step: "49.5" gives 50, "-3" gives 0 and "250" gives 100.
    return static_cast<int>(std::round(std::clamp(valor, 0.0, 100.0)));
}

// Una pista: el texto gris con sangría, y abajo lo que se le agregue.
QWidget *pista(const QString &texto, QVBoxLayout **columna)
{
    // Created without a parent, so the caller has to put it in a layout for the window to own it.
    // The column goes out through the pointer so that what is added later keeps the same indent as
    // the text.
    auto *widget = new QWidget;
    *columna = new QVBoxLayout(widget);
    (*columna)->setContentsMargins(22, 0, 0, 0);
    (*columna)->addWidget(letreros::nota(texto));
    return widget;
}

QPushButton *boton(const QString &texto)
{
    auto *b = new QPushButton(texto);
    b->setAutoDefault(false); // Enter en la dirección no aprieta otra cosa
    return b;
}

} // namespace

VentanaSensores::VentanaSensores(Puente *puenteDeLosJuegos, QWidget *padre)
    : QDialog(padre), puente(puenteDeLosJuegos)
{
    setWindowTitle(QStringLiteral("Sensores"));
    setWindowFlag(Qt::Tool);
    setMinimumWidth(380);
    auto *columna = new QVBoxLayout(this);
    columna->addWidget(letreros::titulo(QStringLiteral("Con qué se conecta el juego")));
    conPrueba =
        new QRadioButton(QStringLiteral("🖱  Sensores de prueba (se mueven con el mouse)"));
    columna->addWidget(conPrueba);
    conUsb =
        new QRadioButton(QStringLiteral("🔌  Una placa por USB (Arduino, Educabot y compatibles)"));
    columna->addWidget(conUsb);
    // One variable serves both hints: the second call to pista overwrites it, so whatever belongs
    // under the USB hint has to be added before that call.
    QVBoxLayout *enLaAyuda = nullptr;
    ayudaUsb = pista(QStringLiteral("Enchufá la placa: Tolvo la encuentra sola. La primera vez, el "
                                    "profe la prepara (elige qué sensores tiene); no hay que "
                                    "instalar nada."),
                     &enLaAyuda);
    QPushButton *preparar = boton(QStringLiteral("🛠  Preparar una placa…"));
    enLaAyuda->addWidget(preparar, 0, Qt::AlignLeft);
    columna->addWidget(ayudaUsb);
    conRobot = new QRadioButton(QStringLiteral("🤖  El robot, por Wi-Fi"));
    conRobot->setVisible(false);
    columna->addWidget(conRobot);
    ayudaRobot =
        pista(QStringLiteral("Prendé el robot, conectá la netbook a su red Wi-Fi (se llama "
                             "como el robot) y tocá «Conectar»."),
              &enLaAyuda);
    auto *filaRobot = new QHBoxLayout;
    direccion =
        new QLineEdit(ajustes::guardados().value(ajustes::kRobot, kDireccionDelRobot).toString());
    botonConectar = boton(QStringLiteral("Conectar"));
    botonConectar->setObjectName(QStringLiteral("principal"));
    filaRobot->addWidget(direccion, 1);
    filaRobot->addWidget(botonConectar, 0);
    enLaAyuda->addLayout(filaRobot);
    columna->addWidget(ayudaRobot);
    etiquetaEstado = letreros::etiqueta(QString());
    etiquetaEstado->setWordWrap(true);
    etiquetaEstado->setMinimumHeight(34);
    columna->addWidget(etiquetaEstado);
    columna->addWidget(letreros::titulo(QStringLiteral("Lo que miden")));
    columna->addWidget(letreros::nota(
        QStringLiteral("Las temperaturas, en grados; la humedad, en %; lo demás, de 0 a 100.")));
    auto *grilla = new QGridLayout;
    columna->addLayout(grilla);
    // Fills deslizadores and numeros, so it has to run before the loop over puente->valores:
    // alLlegar skips a clave without a slider, and those first values would not be shown.
    // botonPlaca must exist by then as well, since alLlegar writes on it without checking.
    armarFilas(grilla);
    botonPlaca = boton(kBotonSuelto);
    columna->addWidget(botonPlaca);
    panelOrdenes = new QWidget;
    auto *enElPanel = new QVBoxLayout(panelOrdenes);
    enElPanel->setContentsMargins(0, 0, 0, 0);
    enElPanel->addWidget(
        letreros::titulo(QStringLiteral("Lo último que el juego le pidió al robot")));
    ultimaOrden = letreros::etiqueta(QStringLiteral("—"));
    enElPanel->addWidget(ultimaOrden);
    panelOrdenes->setVisible(false);
    columna->addWidget(panelOrdenes);

    // Pressed and released are connected separately, instead of clicked, so the value stays at "1"
    // for as long as the button is held down. simulada() is asked on each press because the placa
    // may have changed since the window was built.
    connect(botonPlaca, &QPushButton::pressed, this, [this] {
        if (PlacaSimulada *s = simulada())
            s->poner(QStringLiteral("boton"), QStringLiteral("1"));
    });
    connect(botonPlaca, &QPushButton::released, this, [this] {
        if (PlacaSimulada *s = simulada())
            s->poner(QStringLiteral("boton"), QStringLiteral("0"));
    });
    // valorCambio only tells of later changes, so the values the puente already holds are loaded
    // by hand.
    for (auto it = puente->valores.cbegin(); it != puente->valores.cend(); ++it)
        alLlegar(it.key(), it.value());
    connect(puente, &Puente::valorCambio, this, &VentanaSensores::alLlegar);
    connect(puente, &Puente::orden, this, [this](const QString &clave, const QString &valor) {
        ultimaOrden->setText(ordenEnPalabras(clave, valor));
    });
    // The starting button is marked before the toggled signals are connected below; marked after,
    // opening the window would itself ask for a change of connection. With no placa, or one that
    // is not a PlacaUsb, the test sensors are marked.
    if (qobject_cast<PlacaUsb *>(puente->placa.data()))
        conUsb->setChecked(true);
    else
        conPrueba->setChecked(true);
    if (puente->placa)
        escuchar(puente->placa);
    // Has to be set before the radio buttons are connected, because usarPrueba and usarUsb use it
    // without checking for null.
    conmutador = Conmutador::de(puente);
    connect(conmutador, &Conmutador::placaCambio, this, &VentanaSensores::alCambiarLaPlaca);
    connect(conmutador, &Conmutador::eleccionCambio, this, &VentanaSensores::alCambiarLaEleccion);
    // Going from one radio button to another emits toggled twice, false from the old one and true
    // from the new one. Acting only on true leaves a single request per choice.
    connect(conPrueba, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            usarPrueba();
    });
    connect(conUsb, &QRadioButton::toggled, this, [this](bool si) {
        if (si)
            usarUsb();
    });
    connect(conRobot, &QRadioButton::toggled, this, &VentanaSensores::mostrarEstado);
    connect(botonConectar, &QPushButton::clicked, this, &VentanaSensores::usarRobot);
    connect(direccion, &QLineEdit::returnPressed, this, &VentanaSensores::usarRobot);
    connect(preparar, &QPushButton::clicked, this, &VentanaSensores::abrirPreparacion);
    mostrarEstado();
}

// Makes one row per known sensor, with name, slider and number, and files the last two under the
// sensor's clave, which is how alLlegar finds them when a value arrives.
void VentanaSensores::armarFilas(QGridLayout *grilla)
{
    const Elecciones &sensores = sensoresConocidos();
    for (int fila = 0; fila < sensores.size(); ++fila) {
        const QString &texto = sensores.at(fila).first;
        const QString clave = sensores.at(fila).second;
        grilla->addWidget(letreros::etiqueta(texto.left(1).toUpper() + texto.mid(1)), fila, 0);
        auto *deslizador = new QSlider(Qt::Horizontal);
        // The same range that enElDeslizador clamps to, so a value that passed through it fits
        // without being cut again.
        deslizador->setRange(0, 100);
        grilla->addWidget(deslizador, fila, 1);
        QLabel *numero = letreros::etiqueta(QStringLiteral("0"));
        numero->setMinimumWidth(28);
        grilla->addWidget(numero, fila, 2);
        deslizadores.insert(clave, deslizador);
        numeros.insert(clave, numero);
        // Runs when the user moves the slider, not when alLlegar does, since that blocks the
        // signal. If the placa is not a simulated one the number still follows the slider, but
        // nothing is sent.
        connect(deslizador, &QSlider::valueChanged, this, [this, clave, numero](int valor) {
            numero->setText(QString::number(valor));
            if (PlacaSimulada *s = simulada())
                s->poner(clave, QString::number(valor));
        });
    }
}

// Gives null both when there is no placa and when it is of another type, so callers need one test
// before writing to it.
PlacaSimulada *VentanaSensores::simulada() const
{
    return qobject_cast<PlacaSimulada *>(puente->placa.data());
}

void VentanaSensores::alLlegar(const QString &clave, const QString &valor)
{
    // The hash gives null for a clave that has no slider, and the block is skipped instead of
    // creating an entry.
    if (QSlider *deslizador = deslizadores.value(clave)) {
        const QSignalBlocker callado(deslizador); // lo que viene de la placa no vuelve a ella
        deslizador->setValue(enElDeslizador(valor));
        // With the signals blocked, the lambda from armarFilas does not run, so the number is
        // written here. It is read back from the slider and not from the text: "130" shows as 100.
        numeros.value(clave)->setText(QString::number(deslizador->value()));
    }
    if (clave == QLatin1String("boton"))
        botonPlaca->setText(valor == QLatin1String("1")
                                ? QStringLiteral("🔘  Botón de la placa: apretado")
                                : kBotonSuelto);
}

void VentanaSensores::usarLaGuardada(Puente *puente)
{
    Conmutador::de(puente)->usarLaGuardada();
}

void VentanaSensores::ponerIniciales(PlacaSimulada *placa)
{
    Conmutador::ponerIniciales(placa);
}

void VentanaSensores::soltarPuerto(Puente *puente, VentanaSensores *)
{
    Conmutador::de(puente)->soltarPuerto();
}

void VentanaSensores::placaLista(Puente *puente, VentanaSensores *)
{
    Conmutador::de(puente)->placaLista();
}

void VentanaSensores::usarPrueba()
{
    conmutador->usarPrueba();
    // También cuando ya estaban: unos que quedaron de una preparación se
    // muestran enseguida.
    mostrarEstado();
}

void VentanaSensores::usarUsb()
{
    conmutador->usarUsb();
}

void VentanaSensores::usarRobot() {}

// Meant to be called once for each placa that takes over: Qt does not merge repeated connections,
// and a second call for the same one would run mostrarEstado twice per change. Qt drops the
// connection when the placa is destroyed, so the old one needs no disconnecting.
void VentanaSensores::escuchar(Placa *placa)
{
    connect(placa, &Placa::cambioEstado, this, &VentanaSensores::mostrarEstado);
}

void VentanaSensores::alCambiarLaPlaca()
{
    if (puente->placa)
        escuchar(puente->placa);
    // Los sensores que están mientras se prepara una placa no se muestran:
    // queda a la vista lo que mostraba la USB al soltar el puerto.
    if (!conmutador->puertoPrestado())
        mostrarEstado();
}

void VentanaSensores::alCambiarLaEleccion()
{
    QRadioButton *elegida = conmutador->eleccion() == Conmutador::Con::Usb ? conUsb : conPrueba;
    // The button that gets unchecked is not blocked and still emits toggled, but with false, which
    // the lambdas in the constructor ignore.
    const QSignalBlocker callado(elegida); // ya está hecha: marcarla no la repite
    elegida->setChecked(true);
}

void VentanaSensores::abrirPreparacion()
{
    // open() returns at once and the dialog stays on screen, so it lives on the heap and deletes
    // itself when closed. Its two signals arrive later, while the user works in it, and go
    // straight to the Conmutador.
    auto *dialogo = new PrepararPlaca(this);
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialogo, &PrepararPlaca::soltarPuerto, this, [this] { conmutador->soltarPuerto(); });
    connect(dialogo, &PrepararPlaca::lista, this, [this] { conmutador->placaLista(); });
    dialogo->open();
}

void VentanaSensores::mostrarEstado()
{
    const Placa *placa = puente->placa.data();
    // The null test comes first, so with no placa this is false and the controls below are
    // disabled.
    const bool esSimulada = placa && placa->esSimulada();
    ayudaUsb->setVisible(conUsb->isChecked());
    ayudaRobot->setVisible(false);
    // With a real placa the sliders serve as gauges: the user cannot drag them, but alLlegar still
    // moves them, because setValue also works on a disabled slider.
    for (QSlider *deslizador : std::as_const(deslizadores))
        deslizador->setEnabled(esSimulada);
    botonPlaca->setEnabled(esSimulada);
    if (esSimulada && conRobot->isChecked()) {
        etiquetaEstado->setText(QStringLiteral("Todavía no está conectado: tocá «Conectar»."));
        etiquetaEstado->setStyleSheet(QStringLiteral("color: #7A6E7D;"));
        ajustarAlto();
        return;
    }
    // Without a placa there is no textoEstado to read, so a fixed text takes its place. With one,
    // only Conectada gets the good style; any other state is shown as something missing.
    if (!placa) {
        etiquetaEstado->setText(textoSinConectar());
        etiquetaEstado->setStyleSheet(letreros::kFalta);
    } else {
        etiquetaEstado->setText(placa->textoEstado);
        etiquetaEstado->setStyleSheet(placa->estado == Placa::Estado::Conectada ? letreros::kBien
                                                                                : letreros::kFalta);
    }
    const auto *robot = qobject_cast<const PlacaWifi *>(placa);
    botonConectar->setText(robot && robot->estado != Placa::Estado::SinConectar
                               ? QStringLiteral("Reconectar")
                               : QStringLiteral("Conectar"));
    ajustarAlto();
}

void VentanaSensores::ajustarAlto()
{
    // El mínimo que calcula la columna no cuenta los textos que se parten en
    // renglones: con la pista de la USB a la vista, la ventana crecería menos
    // de lo que hace falta y aplastaría las filas. Se calcula con el ancho
    // más angosto, el que más renglones pide.
    QLayout *columna = layout();
    // The hint may just have been shown or hidden and the status text changed; activating makes
    // the layout take that in before it is measured.
    columna->activate();
    const int alto = columna->hasHeightForWidth() ? columna->totalHeightForWidth(minimumWidth())
                                                  : columna->totalMinimumSize().height();
    setMinimumHeight(alto);
    // The window grows here but does not shrink: if it is 500 high and now needs 430, the minimum
    // drops to 430 and the height stays at 500.
    if (height() < alto)
        resize(width(), alto);
}

QString VentanaSensores::ordenEnPalabras(const QString &clave, const QString &valor)
{
    if (clave == QLatin1String("mover")) {
        // Static, so the table is built on the first "mover" and reused afterwards.
        static const QHash<QString, QString> como = {
            {QStringLiteral("adelante"), QStringLiteral("Avanzar")},
            {QStringLiteral("atras"), QStringLiteral("Retroceder")},
            {QStringLiteral("izquierda"), QStringLiteral("Girar a la izquierda")},
            {QStringLiteral("derecha"), QStringLiteral("Girar a la derecha")},
        };
        // The value carries direction and strength split by a comma: "adelante,60" becomes
        // "Avanzar al 60 %". A direction that is not in the table reads as "Moverse". Both texts
        // go in a single arg call, so a percent sign inside the first is not taken as a place for
        // the second.
        return QStringLiteral("%1 al %2 %")
            .arg(como.value(valor.section(QLatin1Char(','), 0, 0), QStringLiteral("Moverse")),
                 valor.section(QLatin1Char(','), 1, 1));
    }
    if (clave == QLatin1String("parar"))
        return QStringLiteral("Pararse");
    // Only "1" means on; any other value reads as switching the light off.
    if (clave == QLatin1String("led"))
        return valor == QLatin1String("1") ? QStringLiteral("Prender la luz")
                                           : QStringLiteral("Apagar la luz");
    if (clave == QLatin1String("pitar"))
        return QStringLiteral("Pitar");
    // An order with no wording of its own is shown raw, as clave and value, so it is still
    // visible.
    return clave + QStringLiteral(": ") + valor;
}

} // namespace tolvo
