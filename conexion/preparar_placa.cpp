/*
 * Runs the dialog in which the user picks a port, a board model and the pins of its sensors, and
 * hands the work to a Cargador. Changing the model rebuilds the sensor rows in armarFilas. empezar
 * checks the choice, saves it, asks for the port to be released and starts the job, whose signals
 * come back through alPaso and alTerminar. Saved settings fill the rows the first time; after that
 * the rows themselves carry the choice over.
 */
#include "conexion/preparar_placa.h"

#include "app/ajustes.h"
#include "conexion/letreros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QVBoxLayout>

namespace tolvo {

namespace {

QComboBox *listaDePatas(const QStringList &patas, const QString &elegida)
{
    auto *lista = new QComboBox;
    lista->addItems(patas);
    lista->setCurrentText(elegida); // una que no está deja la primera
    return lista;
}

} // namespace

PrepararPlaca::PrepararPlaca(QWidget *padre) : PrepararPlaca(puertosEnchufados, new Cargador, padre)
{}

PrepararPlaca::PrepararPlaca(ListaDePuertos listaDePuertos, Cargador *trabajo, QWidget *padre)
    : QDialog(padre), cargador(trabajo), listarPuertos(std::move(listaDePuertos))
{
    // The dialog becomes the owner of the Cargador it is given, which is destroyed along with it.
    cargador->setParent(this);
    setWindowTitle(QStringLiteral("Preparar una placa"));
    setMinimumWidth(460);
    auto *columna = new QVBoxLayout(this);
    QLabel *intro = letreros::etiqueta(
        QStringLiteral("Se hace una vez por placa. Tolvo le carga su programa y le guarda qué "
                       "sensores tiene. No hay que instalar nada."));
    intro->setWordWrap(true);
    columna->addWidget(intro);

    columna->addWidget(letreros::titulo(QStringLiteral("1. Enchufá la placa por USB")));
    auto *filaPuertos = new QHBoxLayout;
    puertos = new QComboBox;
    auto *buscar = new QPushButton(QStringLiteral("Buscar de nuevo"));
    filaPuertos->addWidget(puertos, 1);
    filaPuertos->addWidget(buscar);
    columna->addLayout(filaPuertos);

    columna->addWidget(letreros::titulo(QStringLiteral("2. ¿Qué placa es?")));
    // Each item carries the model's id as its data. Settings and lookups use that id, so the
    // visible name can change freely.
    modelos = new QComboBox;
    for (const ModeloDePlaca &m : modelosDePlaca())
        modelos->addItem(m.nombre, m.id);
    columna->addWidget(modelos);

    columna->addWidget(letreros::titulo(QStringLiteral("3. ¿Qué sensores tiene, y en qué pata?")));
    auto *desplazable = new QScrollArea;
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidgetResizable(true);
    desplazable->setMinimumHeight(230);
    auto *contenido = new QWidget;
    listaFilas = new QVBoxLayout(contenido);
    listaFilas->setContentsMargins(0, 0, 0, 0);
    listaFilas->setSpacing(2);
    desplazable->setWidget(contenido);
    columna->addWidget(desplazable, 1);

    cargarPrograma = new QCheckBox(
        QStringLiteral("Cargar el programa de Tolvo (la primera vez, o si la placa tenía otro)"));
    cargarPrograma->setChecked(true);
    columna->addWidget(cargarPrograma);
    botonPreparar = new QPushButton(QStringLiteral("Preparar la placa"));
    botonPreparar->setObjectName(QStringLiteral("principal"));
    botonPreparar->setMinimumHeight(34);
    columna->addWidget(botonPreparar);
    progreso = new QProgressBar;
    // A range of 0 to 0 makes the bar show activity without a percentage.
    progreso->setRange(0, 0);
    progreso->setTextVisible(false);
    progreso->setMaximumHeight(8);
    progreso->hide();
    columna->addWidget(progreso);
    estado = letreros::etiqueta(QString());
    estado->setWordWrap(true);
    estado->setMinimumHeight(36);
    columna->addWidget(estado);

    connect(buscar, &QPushButton::clicked, this, &PrepararPlaca::buscarPuertos);
    connect(modelos, &QComboBox::currentIndexChanged, this, &PrepararPlaca::armarFilas);
    connect(botonPreparar, &QPushButton::clicked, this, &PrepararPlaca::empezar);
    connect(cargador, &Cargador::paso, this, &PrepararPlaca::alPaso);
    connect(cargador, &Cargador::termino, this, &PrepararPlaca::alTerminar);

    // findData gives -1 for a saved id that is no longer in the list, and the first model is used
    // instead.
    const int guardado = modelos->findData(
        ajustes::guardados().value(ajustes::kModeloDePlaca, QStringLiteral("uno_nano")).toString());
    {
        // Without the blocker, a change of index would build the rows here and the call below
        // would build them again. The explicit call is still needed, since staying at index 0
        // emits nothing.
        const QSignalBlocker callado(modelos);
        modelos->setCurrentIndex(guardado >= 0 ? guardado : 0);
    }
    armarFilas();
    buscarPuertos();
    if (!cargador->hayAvrdude()) {
        // empezar reads this box, so leaving it unticked and disabled means that only the sensors
        // are sent.
        cargarPrograma->setChecked(false);
        cargarPrograma->setEnabled(false);
        estado->setText(QStringLiteral("Falta el cargador de placas al lado de Tolvo: solo se "
                                       "pueden cambiar los sensores de una placa que ya tiene el "
                                       "programa."));
    }
}

void PrepararPlaca::buscarPuertos()
{
    puertos->clear();
    const QList<PuertoEncontrado> presentes = listarPuertos();
    for (const PuertoEncontrado &p : presentes) {
        // Ports with a zero vendor id are left out of the list.
        if (p.vid == 0)
            continue;
        puertos->addItem(QStringLiteral("%1 — %2").arg(p.nombre, queChipEs(p.vid)), p.nombre);
        // Only the first board listed can change the model: a Mega that comes second finds a count
        // of 2 and leaves the choice alone. The change of index rebuilds the rows through the
        // signal.
        if (puertos->count() == 1 && modeloSugerido(p.vid, p.pid) == QLatin1String("mega"))
            modelos->setCurrentIndex(modelos->findData(QStringLiteral("mega")));
    }
    // The empty data of this entry is what keeps the button disabled below.
    if (puertos->count() == 0)
        puertos->addItem(QStringLiteral("No hay ninguna placa enchufada"), QString());
    // Buscar de nuevo mientras trabaja no deja empezar otra: guardaría una
    // elección que no es la que se le está cargando a la placa.
    botonPreparar->setEnabled(!cargador->trabajando() &&
                              !puertos->currentData().toString().isEmpty());
}

// Rebuilds one row per sensor type for the chosen model. The ticked types and their pins are
// collected as text before the old widgets are deleted, then applied to the new ones; a pin the
// new model lacks falls back to the first in its list.
void PrepararPlaca::armarFilas()
{
    QHash<QString, QString> marcadas;
    for (const Fila &f : std::as_const(filas)) {
        // Only ticked rows are remembered, so an unticked one goes back to its suggested pin.
        if (f.marca->isChecked())
            marcadas.insert(f.tipo, f.pata2 ? f.pata->currentText() + QLatin1Char('/') +
                                                  f.pata2->currentText()
                                            : f.pata->currentText());
    }
    // With no rows to read from, the choice comes from the settings, as pieces parted by commas. A
    // piece "tipo@7/8" is stored under "tipo" with "7/8", which is split further down into 7 for
    // the first list and 8 for the second.
    if (filas.isEmpty()) {
        const QStringList piezas = ajustes::guardados()
                                       .value(ajustes::kSensoresDePlaca)
                                       .toString()
                                       .split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &pieza : piezas) {
            // A piece without "@" still ticks its sensor, but with an empty pin. Since the key
            // exists, the suggested pin isn't used and the list stays on its first entry.
            const qsizetype arroba = pieza.indexOf(QLatin1Char('@'));
            marcadas.insert(pieza.left(arroba < 0 ? pieza.size() : arroba),
                            arroba < 0 ? QString() : pieza.mid(arroba + 1));
        }
    }
    // takeAt only takes the item out of the layout, and deleting an item doesn't delete its
    // widget, so both are deleted. The stretch at the end has no widget, and deleting null does
    // nothing.
    while (QLayoutItem *item = listaFilas->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The pointers kept here died with their rows, so they must go before anyone reads filas
    // again.
    filas.clear();
    const ModeloDePlaca *modelo = modeloDePlaca(modelos->currentData().toString());
    if (!modelo)
        return;
    for (const TipoDeSensor &t : tiposDeSensor()) {
        auto *fila = new QWidget;
        auto *linea = new QHBoxLayout(fila);
        linea->setContentsMargins(0, 0, 0, 0);
        Fila f{t.id, new QCheckBox(t.nombre), nullptr, nullptr};
        linea->addWidget(f.marca, 1);
        // An analog sensor is offered analog pins alone; the others can use both kinds, with the
        // digital ones first.
        const QStringList patas = t.analogico ? modelo->patasAnalogicas
                                              : modelo->patasDigitales + modelo->patasAnalogicas;
        const QStringList partes = marcadas.value(t.id, t.pataSugerida).split(QLatin1Char('/'));
        linea->addWidget(
            letreros::etiqueta(t.dosPatas ? QStringLiteral("trig") : QStringLiteral("pata")));
        f.pata = listaDePatas(patas, partes.value(0));
        linea->addWidget(f.pata);
        if (t.dosPatas) {
            linea->addWidget(letreros::etiqueta(QStringLiteral("echo")));
            // value(1) is empty when the text has no slash, which leaves this list on its first
            // pin.
            f.pata2 = listaDePatas(patas, partes.value(1));
            linea->addWidget(f.pata2);
        }
        f.marca->setChecked(marcadas.contains(t.id));
        listaFilas->addWidget(fila);
        filas.append(f);
    }
    listaFilas->addStretch();
}

// Lists the ticked sensors in row order, joining two pins with the same slash that armarFilas
// splits on.
QList<SensorElegido> PrepararPlaca::eleccion() const
{
    QList<SensorElegido> elegidos;
    for (const Fila &f : filas) {
        if (!f.marca->isChecked())
            continue;
        QString pata = f.pata->currentText();
        if (f.pata2)
            pata += QLatin1Char('/') + f.pata2->currentText();
        elegidos.append({f.tipo, pata});
    }
    return elegidos;
}

void PrepararPlaca::guardarEleccion()
{
    QSettings guardados = ajustes::guardados();
    guardados.setValue(ajustes::kModeloDePlaca, modelos->currentData().toString());
    // This is the same text that empezar passes to the Cargador, and armarFilas reads it back the
    // next time.
    guardados.setValue(ajustes::kSensoresDePlaca, configuracionDePlaca(eleccion()));
}

void PrepararPlaca::empezar()
{
    const QList<SensorElegido> elegidos = eleccion();
    const QString puerto = puertos->currentData().toString();
    const ModeloDePlaca *modelo = modeloDePlaca(modelos->currentData().toString());
    QString porque;
    // Nothing has been saved or released yet, so a refusal leaves everything as it was. The check
    // has to refuse a null modelo, because it is dereferenced below.
    if (!sePuedePreparar(elegidos, puerto, modelo, &porque)) {
        decir(porque, letreros::kFalta);
        return;
    }
    guardarEleccion();
    // Whoever is using the port has to let go before the job opens it. Slots connected directly
    // have finished by the time emit returns.
    emit soltarPuerto();
    // The button and the bar change before the job starts, so if termino were emitted during the
    // call, alTerminar would still have the last word.
    botonPreparar->setEnabled(false);
    progreso->show();
    cargador->preparar(puerto, *modelo, configuracionDePlaca(elegidos),
                       cargarPrograma->isChecked());
}

void PrepararPlaca::decir(const QString &texto, const QString &hoja)
{
    estado->setStyleSheet(hoja);
    estado->setText(texto);
}

void PrepararPlaca::alPaso(const QString &texto)
{
    decir(texto, letreros::kNota);
}

void PrepararPlaca::alTerminar(bool bien, const QString &texto)
{
    progreso->hide();
    botonPreparar->setEnabled(true);
    decir(texto, bien ? letreros::kBien : letreros::kFalta);
    if (bien) {
        // Once a board has been prepared, the next run defaults to changing just its sensors.
        // After a failure the tick stays as it was, so a retry repeats the same work.
        cargarPrograma->setChecked(false);
        emit lista();
    }
}

// QDialog sends both the Escape key and the window's close button through here, so this one check
// covers both.
void PrepararPlaca::reject()
{
    if (cargador->trabajando()) {
        decir(QStringLiteral("Esperá a que termine: si se corta ahora, la placa puede quedar a "
                             "medio cargar."),
              letreros::kFalta);
        return;
    }
    QDialog::reject();
}

} // namespace tolvo
