// La cinta, los menús y el nivel de uso tal como lo aplica la ventana.

#include "ventana/ventana.h"

#include "app/ajustes.h"
#include "app/textos.h"
#include "conexion/conmutador.h"
#include "conexion/preparar_placa.h"
#include "conexion/ventana_sensores.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"
#include "ventana/niveles.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabBar>
#include <QToolBar>

namespace tolvo {

namespace {

// Text of the checkable entry in the Proyecto menu. The grade it mentions is the one setGrado
// tests, since the entry is enabled only while the grade is 5.
const QString kDejarEditar = QStringLiteral("Dejar editar el código (5° grado)");

// La etiqueta de un nivel en el menú.
QString etiquetaDeNivel(const NivelDeUso &nivel)
{
    // The comparison is on the key, not on the visible name, so these two levels get a longer
    // label that says what they offer; the rest show their own name.
    if (nivel.clave == QLatin1String("principiantes"))
        return QStringLiteral("Principiantes (solo bloques)");
    if (nivel.clave == QLatin1String("avanzados"))
        return QStringLiteral("Avanzados (fichas y código)");
    return nivel.nombre;
}

// El aviso de la licencia del motor, que va con el programa.
const char kLicenciaDelMotor[] =
    "Copyright (c) 2014-present Godot Engine contributors (see AUTHORS.md).<br>"
    "Copyright (c) 2007-2014 Juan Linietsky, Ariel Manzur.<br><br>"
    "Permission is hereby granted, free of charge, to any person obtaining a copy of this "
    "software and associated documentation files (the \"Software\"), to deal in the Software "
    "without restriction, including without limitation the rights to use, copy, modify, "
    "merge, publish, distribute, sublicense, and/or sell copies of the Software, and to "
    "permit persons to whom the Software is furnished to do so, subject to the following "
    "conditions:<br><br>"
    "The above copyright notice and this permission notice shall be included in all copies "
    "or substantial portions of the Software.<br><br>"
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR IMPLIED, "
    "INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS FOR A "
    "PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT "
    "HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF "
    "CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE SOFTWARE OR "
    "THE USE OR OTHER DEALINGS IN THE SOFTWARE.";

} // namespace

// Builds the toolbar and keeps the three actions for rehearsing, stopping and presenting in
// fields, because other methods need them later. The other buttons are connected and then left to
// the toolbar.
void Ventana::armarCinta()
{
    QToolBar *cinta = addToolBar(QStringLiteral("Cinta"));
    cinta->setObjectName(QStringLiteral("cinta"));
    cinta->setMovable(false);
    cinta->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Los botones no tienen íconos: el emoji es parte del texto, separado
    // de la palabra por dos blancos.
    const auto boton = [cinta](const char16_t *emoji, const QString &palabra) {
        // An emoji such as 📄 takes two UTF-16 units, so the parameter is a whole string and not
        // one char16_t. The action is returned for the caller to connect.
        return cinta->addAction(QString::fromUtf16(emoji) + QStringLiteral("  ") + palabra);
    };
    connect(boton(u"📄", textos::kNuevo), &QAction::triggered, this, &Ventana::nuevo);
    connect(boton(u"📂", textos::kAbrir), &QAction::triggered, this, &Ventana::abrir);
    connect(boton(u"💾", textos::kGuardar), &QAction::triggered, this, &Ventana::guardar);
    cinta->addSeparator();
    connect(boton(u"➕", textos::kAgregar), &QAction::triggered, this, &Ventana::abrirBiblioteca);
    connect(boton(u"📥", textos::kTraer), &QAction::triggered, this, &Ventana::traer);
    cinta->addSeparator();
    accionEnsayar = boton(u"▶", textos::kEnsayar);
    connect(accionEnsayar, &QAction::triggered, this, &Ventana::ensayar);
    // The name goes on the button widget that the toolbar made for the action. The action gets a
    // different one, "accionEnsayar", further down, so a search by name can tell them apart.
    cinta->widgetForAction(accionEnsayar)->setObjectName(QStringLiteral("ensayar"));
    accionParar = boton(u"■", textos::kParar);
    // Nothing is running when the window is built, so there is nothing to stop yet.
    accionParar->setEnabled(false);
    connect(accionParar, &QAction::triggered, this, &Ventana::parar);
    accionPresentar = boton(u"🎭", textos::kPresentar);
    connect(accionPresentar, &QAction::triggered, this, &Ventana::presentar);
    cinta->addSeparator();
    connect(boton(u"📡", textos::kSensores), &QAction::triggered, this, &Ventana::abrirSensores);
    accionEnsayar->setObjectName(QStringLiteral("accionEnsayar"));
    accionParar->setObjectName(QStringLiteral("accionParar"));
    accionPresentar->setObjectName(QStringLiteral("accionPresentar"));
}

// Must run before the constructor hands accionSacar to the list, the stage and its tabs, and
// before the first call to setNivelDeUso or setGrado, which use menuNivel, accionesDeNivel and
// accionDejarEditar without checking them.
void Ventana::armarMenus()
{
    QMenu *archivo = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo->addAction(textos::kNuevo, QKeySequence::New, this, &Ventana::nuevo);
    archivo->addAction(textos::kAbrir + QStringLiteral("…"), QKeySequence::Open, this,
                       &Ventana::abrir);
    archivo->addAction(textos::kGuardar, QKeySequence::Save, this, [this] { guardar(); });
    archivo->addSeparator();
    // Leaves through close, so closeEvent still asks about unsaved changes and can refuse while a
    // board is being prepared.
    archivo->addAction(QStringLiteral("Salir"), QKeySequence::Quit, this, &QWidget::close);

    QMenu *edicion = menuBar()->addMenu(QStringLiteral("&Edición"));
    edicion->addAction(textos::kAgregarAlEscenario + QStringLiteral("…"), this,
                       &Ventana::abrirBiblioteca);
    accionSacar = edicion->addAction(textos::kSacarDelEscenario, QKeySequence::Delete, this,
                                     &Ventana::sacarDelEscenario);
    // Suprimir saca la pieza entera, con todos sus guiones y sin preguntar:
    // solo con el foco en la lista, el escenario o sus fichas (que se suman
    // a la acción al armar las columnas), nunca en el lienzo, la paleta, el
    // código o una forma. Desde el menú sirve siempre.
    accionSacar->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    QMenu *proyecto = menuBar()->addMenu(QStringLiteral("&Proyecto"));
    menuNivel = proyecto->addMenu(QStringLiteral("Nivel"));
    auto *grupo = new QActionGroup(this);
    grupo->setExclusive(true);
    QMenu *primaria = nullptr;
    QMenu *secundaria = nullptr;
    // The submenus are created when the first level that needs them turns up, so an empty one is
    // never shown. The key decides the place: "principiantes" and "avanzados" stay directly in
    // menuNivel, "grado:5" goes to the primary submenu, and any other key goes to the secondary
    // one.
    for (const NivelDeUso &n : nivelesParaElegir()) {
        QMenu *donde = menuNivel;
        if (n.clave.startsWith(QLatin1String("grado:"))) {
            if (!primaria) {
                menuNivel->addSeparator();
                primaria = menuNivel->addMenu(QStringLiteral("Primaria, por grado"));
            }
            donde = primaria;
        } else if (n.clave != QLatin1String("principiantes") &&
                   n.clave != QLatin1String("avanzados")) {
            if (!secundaria)
                secundaria = menuNivel->addMenu(QStringLiteral("Secundaria, por año"));
            donde = secundaria;
        }
        QAction *accion = donde->addAction(etiquetaDeNivel(n));
        accion->setCheckable(true);
        accion->setData(n.clave);
        grupo->addAction(accion);
        accionesDeNivel << accion;
        // The lambda runs long after the loop has ended, so it captures its own copy of the key
        // and not the reference n.
        const QString clave = n.clave;
        // Listens to triggered, not toggled: the setChecked calls in setNivelDeUso emit toggled
        // only, so they neither come back here nor write the setting. Only a choice made in the
        // menu is saved from here.
        connect(accion, &QAction::triggered, this, [this, clave] {
            setNivelDeUso(clave, false);
            ajustes::guardados().setValue(ajustes::kNivel, clave);
        });
    }
    proyecto->addAction(textos::kSensores + QStringLiteral("…"), this, &Ventana::abrirSensores);
    accionDejarEditar = proyecto->addAction(kDejarEditar);
    accionDejarEditar->setCheckable(true);
    // The new mark has to be stored first, because setGrado takes it from the current permissions.
    // With grade 5 and the box just ticked, Permisos(5, true) is stored, and then setGrado(5)
    // reads that true back and updates the panels.
    connect(accionDejarEditar, &QAction::triggered, this, [this](bool marcada) {
        elTaller.setPermisos(Permisos(elTaller.permisos().grado(), marcada));
        setGrado(elTaller.permisos().grado());
    });

    accionSacar->setObjectName(QStringLiteral("accionSacar"));
    menuNivel->setObjectName(QStringLiteral("menuNivel"));
    accionDejarEditar->setObjectName(QStringLiteral("accionDejarEditar"));

    QMenu *ayuda = menuBar()->addMenu(QStringLiteral("A&yuda"));
    ayuda->addAction(QStringLiteral("Acerca de Tolvo"), this, &Ventana::acercaDe);
}

// Applies a level without saving it. With fijo the level entries are disabled and the title says
// that the school chooses; the current one stays ticked so it can still be seen.
void Ventana::setNivelDeUso(const QString &clave, bool fijo)
{
    const NivelDeUso n = nivelDeUso(clave);
    // Keeps the key of the level that was found, not the one received, so that the tick in the
    // menu and nivel() agree with what is applied.
    claveDelNivel = n.clave;
    for (QAction *accion : std::as_const(accionesDeNivel)) {
        accion->setChecked(accion->data().toString() == claveDelNivel);
        accion->setEnabled(!fijo);
    }
    menuNivel->setTitle(fijo ? QStringLiteral("Nivel: %1 (lo elige la escuela)").arg(n.nombre)
                             : QStringLiteral("Nivel: %1").arg(n.nombre));
    // Goes last because it redraws the panels; it needs the columns to be built already.
    setGrado(n.grado);
}

// Changes the grade and carries over the mark for editing code, then brings the tabs, the box and
// the panels into line with the new permissions. The order matters: the tabs are shown or hidden
// before the piece is chosen again, since mostrarElegida checks whether they are hidden.
void Ventana::setGrado(int g)
{
    const Permisos permisos(g, elTaller.permisos().dejarEditarCodigo());
    elTaller.setPermisos(permisos);
    accionDejarEditar->setEnabled(permisos.grado() == 5);
    // The tick shows whether code can be edited under the new permissions, which is not the same
    // question as the stored mark. It emits toggled, not triggered, so the menu handler does not
    // run again.
    accionDejarEditar->setChecked(permisos.editarCodigo());
    fichas->setVisible(permisos.fichasDePiezas());
    // Sin fichas no habría cómo volver a ver las demás piezas.
    if (!permisos.fichasDePiezas())
        escenario->enfocar(QString());
    refrescarFichas();
    fichasGuion->setVisible(permisos.fichaDeCodigo());
    // If the code page stayed in front with its tabs hidden, there would be no tab to go back to
    // the blocks. Changing the index also changes the page, through the currentChanged connection
    // made in armarColumnas.
    if (!permisos.fichaDeCodigo())
        fichasGuion->setCurrentIndex(0);
    // The piece is the same, but choosing it again makes the palette and the code panel take the
    // new permissions. refrescarFichas has already released eligiendo; otherwise elegir would
    // return without doing anything.
    elegir(elTaller.piezaElegida());
}

bool Ventana::puedeEditarCodigo() const
{
    return elTaller.permisos().editarCodigo();
}

void Ventana::verCodigo()
{
    // Does nothing at levels without the code tab. Otherwise the change of tab brings up the page
    // and fills it with the chosen piece.
    if (elTaller.permisos().fichaDeCodigo())
        fichasGuion->setCurrentIndex(1);
}

void Ventana::abrirSensores()
{
    // Created once and reused on later calls. It is a child of the window, so Qt deletes it along
    // with the window.
    if (!sensores)
        sensores = new VentanaSensores(puente, this);
    sensores->show();
    sensores->raise();
    sensores->activateWindow();
}

PrepararPlaca *Ventana::prepararPlaca()
{
    // Each call creates another dialog. Having the window as parent is what lets closeEvent find
    // it with findChildren and keep the window open while its loader is working.
    auto *dialogo = new PrepararPlaca(this);
    Conmutador *conmutador = Conmutador::de(puente);
    connect(dialogo, &PrepararPlaca::soltarPuerto, conmutador, &Conmutador::soltarPuerto);
    connect(dialogo, &PrepararPlaca::lista, conmutador, &Conmutador::placaLista);
    return dialogo;
}

// The slot is looked up by its text at run time: if it is renamed in EnEscena this still compiles,
// but the dialog stops opening.
void Ventana::abrirBiblioteca()
{
    // El diálogo de la biblioteca es de la lista de piezas: se llama a su
    // ranura por el nombre, en el momento.
    QMetaObject::invokeMethod(enEscena, "abrirBiblioteca", Qt::DirectConnection);
}

void Ventana::sacarDelEscenario()
{
    // The menu entry and the Delete key both arrive here, so this one check keeps either from
    // removing a piece during a rehearsal.
    if (elTaller.ensayando())
        return;
    elTaller.sacar(elTaller.piezaElegida());
}

void Ventana::acercaDe()
{
    // Both values go in a single arg call, so a percent sign followed by a digit inside one of
    // them would not be taken as a placeholder for the other.
    const QString texto =
        QStringLiteral("<p><b>Tolvo %1</b></p>"
                       "<p>Para armar juegos con bloques y probarlos en el motor Godot.</p>"
                       "<p>Los juegos corren en el motor Godot, que se distribuye con la "
                       "licencia MIT:</p><p><small>%2</small></p>")
            .arg(QCoreApplication::applicationVersion(), QString::fromUtf8(kLicenciaDelMotor));
    QMessageBox::about(this, QStringLiteral("Acerca de Tolvo"), texto);
}

} // namespace tolvo
