// La forma del escenario en «Cómo es», el juego entero: su nombre, cómo se
// juega, el piso y la gravedad, las escenas y el fondo de la escena elegida.

#include "ventana/como_es.h"

#include "app/obra.h"
#include "app/topes.h"
#include "ventana/filas.h"
#include "ventana/formas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tolvo {

// Los manejadores llegan a la escena elegida con escenaElegida cada vez que
// corren: la lista de escenas cambia entre dos ediciones.
struct ComoEs::FormaEscenario {
    // Each handler captures a copy of this struct, because the one in armarEscenario is gone once
    // that method returns. The pointers in the copy still lead to the same panel and obra;
    // contenido and filas serve just while the rows are being built.
    ComoEs *panel;
    Obra *obra;
    QWidget *contenido;
    QVBoxLayout *filas;

    void nombre();
    void comoSeJuega();
    void pisoYGravedad();
    void escenas();
    void botonesDeEscena();
    void fondo();
    void colorDelPiso();

    void renombrarEscena() const;
    void sacarEscena() const;
};

void ComoEs::FormaEscenario::nombre()
{
    filas->addWidget(titulo(QStringLiteral("Nombre del juego")));
    auto *campo = new QLineEdit(obra->nombre);
    // The limit counts UTF-16 units and an emoji takes two, so a paste cut at the limit can leave
    // half of one; textoEntero drops it in the handler.
    campo->setMaxLength(int(kLargoDelNombreDelJuego));
    // textEdited fires for the user's edits and not for setText, so the correction inside
    // textoEntero doesn't call this handler again.
    QObject::connect(campo, &QLineEdit::textEdited, campo,
                     [forma = *this, campo](const QString &texto) {
                         const QString nuevo = textoEntero(campo, texto).trimmed();
                         // Comparing after trimming means that a space typed after "Mar" still
                         // gives "Mar" and reports no change. An emptied field keeps the last name
                         // that was stored.
                         if (nuevo.isEmpty() || nuevo == forma.obra->nombre)
                             return;
                         forma.obra->nombre = nuevo;
                         forma.panel->avisar(true);
                     });
    filas->addWidget(campo);
}

void ComoEs::FormaEscenario::comoSeJuega()
{
    filas->addWidget(titulo(QStringLiteral("Cómo se juega")));
    const struct {
        const char *texto;
        TipoDeJuego tipo;
    } tipos[] = {
        {"De costado (saltar, como Mario)", DeCostado},
        {"Desde arriba (laberintos)", DesdeArriba},
        {"En el espacio (naves)", EnElEspacio},
    };
    // The group is not a widget and no layout adopts it, so contenido owns it and it goes away
    // with the form.
    auto *grupo = new QButtonGroup(contenido);
    for (const auto &t : tipos) {
        auto *boton = new QRadioButton(QString::fromUtf8(t.texto));
        // The mark is set before connecting: otherwise, building the form would emit toggled and
        // run cambiarTipo without the user having chosen anything.
        boton->setChecked(obra->tipo == t.tipo);
        grupo->addButton(boton);
        // Sólo actúa el que queda marcado; el que se desmarca no hace nada.
        QObject::connect(boton, &QRadioButton::toggled, boton,
                         [forma = *this, tipo = t.tipo](bool marcado) {
                             if (!marcado)
                                 return;
                             // Change first, notify after: the rows are filled from what obra
                             // holds at the moment the form is built.
                             forma.obra->cambiarTipo(tipo);
                             forma.panel->avisarYRearmar(true);
                         });
        filas->addWidget(boton);
    }
}

void ComoEs::FormaEscenario::pisoYGravedad()
{
    filas->addSpacing(4);
    auto *piso = new QCheckBox(QStringLiteral("Con piso"));
    piso->setChecked(obra->piso);
    QObject::connect(piso, &QCheckBox::toggled, piso, [forma = *this](bool marcado) {
        forma.obra->piso = marcado;
        // Rearming is needed because the floor colour row exists only while piso is true; a plain
        // avisar would not add or remove it.
        forma.panel->avisarYRearmar(true);
    });
    filas->addWidget(piso);

    // La gravedad puede ir sin piso: las cosas caen fuera del escenario.
    auto *gravedad = new QCheckBox(QStringLiteral("Con gravedad (las cosas caen)"));
    gravedad->setChecked(obra->gravedad);
    QObject::connect(gravedad, &QCheckBox::toggled, gravedad, [forma = *this](bool marcado) {
        forma.obra->gravedad = marcado;
        // No other row of this form depends on gravity, so it is enough to notify.
        forma.panel->avisar(false);
    });
    filas->addWidget(gravedad);
}

void ComoEs::FormaEscenario::escenas()
{
    filas->addWidget(titulo(QStringLiteral("Escenas")));
    auto *lista = new QComboBox;
    // The id travels as the item's data, so the choice is resolved by id and two scenes with the
    // same name are not confused.
    for (const Escena &escena : obra->escenas)
        lista->addItem(escena.nombre, escena.id);
    // findData gives -1 when the id is not in the list, and max turns that into 0, the first
    // scene.
    lista->setCurrentIndex(std::max(0, lista->findData(obra->escenaElegida().id)));
    // activated answers to the user's choice and not to setCurrentIndex, so showing the current
    // scene doesn't count as choosing it.
    QObject::connect(lista, &QComboBox::activated, lista, [forma = *this, lista](int indice) {
        forma.obra->idElegida = lista->itemData(indice).toString();
        // The background rows carry the chosen scene's name, image and colour, so they have to be
        // built again for the new one.
        forma.panel->avisarYRearmar(false);
    });
    filas->addWidget(lista);
}

void ComoEs::FormaEscenario::botonesDeEscena()
{
    auto *linea = new QHBoxLayout;
    auto *nueva = new QPushButton(QStringLiteral("＋ Nueva"));
    QObject::connect(nueva, &QPushButton::clicked, nueva, [forma = *this] {
        // The new scene becomes the chosen one straight away, so the rearmed form already shows
        // its name and background.
        forma.obra->idElegida = forma.obra->agregarEscena();
        forma.panel->avisarYRearmar(true);
    });
    linea->addWidget(nueva);

    auto *renombrar = new QPushButton(QStringLiteral("Renombrar"));
    QObject::connect(renombrar, &QPushButton::clicked, renombrar,
                     [forma = *this] { forma.renombrarEscena(); });
    linea->addWidget(renombrar);

    // La última escena no se saca: un juego siempre tiene una.
    auto *sacar = new QPushButton(QStringLiteral("Sacar"));
    // This is worked out once, when the button is built. Adding or removing a scene must therefore
    // rearm the form: going from one scene to two enables it, and going back to one disables it.
    sacar->setEnabled(obra->escenas.size() > 1);
    QObject::connect(sacar, &QPushButton::clicked, sacar, [forma = *this] { forma.sacarEscena(); });
    linea->addWidget(sacar);
    filas->addLayout(linea);
}

void ComoEs::FormaEscenario::renombrarEscena() const
{
    bool aceptado = false;
    const QString respuesta = QInputDialog::getText(
        panel, QStringLiteral("Renombrar la escena"), QStringLiteral("¿Cómo se llama esta escena?"),
        QLineEdit::Normal, obra->escenaElegida().nombre, &aceptado);
    // The answer is cleaned before the check, so one made of spaces alone counts as empty and
    // leaves the name alone, just like a cancelled dialog.
    const QString nuevo = nombreDeEscenaPedido(respuesta);
    if (!aceptado || nuevo.isEmpty())
        return;
    // The scene is looked up again after the dialog instead of keeping a reference across it,
    // since events go on running while it is open.
    obra->escenaElegida().nombre = nuevo;
    panel->avisarYRearmar(true);
}

void ComoEs::FormaEscenario::sacarEscena() const
{
    const auto respuesta = QMessageBox::question(
        panel, QStringLiteral("Sacar la escena"),
        QStringLiteral("¿Sacamos la escena «%1»?").arg(obra->escenaElegida().nombre),
        QMessageBox::Yes | QMessageBox::No);
    if (respuesta != QMessageBox::Yes)
        return;
    // Una copia: la escena, con el id guardado en ella, se va al sacarla.
    const QString idEscena = obra->escenaElegida().id;
    // obra can refuse with false; then nothing changed and nobody is notified.
    if (obra->sacarEscena(idEscena))
        panel->avisarYRearmar(true);
}

void ComoEs::FormaEscenario::fondo()
{
    // This reference serves just to fill the rows. The handlers below call escenaElegida again,
    // because changes to the list can leave a reference dangling.
    const Escena &escena = obra->escenaElegida();
    filas->addWidget(titulo(QStringLiteral("Imagen del fondo de «%1»").arg(escena.nombre)));
    // El elegidor ya muestra la imagen elegida: no hace falta rearmar.
    filas->addWidget(
        panel->imagenes(escena.imagen, QStringLiteral("fondo"), [forma = *this](const QString &n) {
            forma.obra->escenaElegida().imagen = n;
            forma.panel->avisar(false);
        }));

    filas->addWidget(titulo(QStringLiteral("Color del fondo de «%1»").arg(escena.nombre)));
    filas->addWidget(panel->colores(escena.color, [forma = *this](const QColor &elegido) {
        forma.obra->escenaElegida().color = elegido;
        forma.panel->avisarYRearmar(false);
    }));
}

void ComoEs::FormaEscenario::colorDelPiso()
{
    // Sin piso la fila no se ve, pero el color queda guardado para cuando vuelva.
    if (!obra->piso)
        return;
    filas->addWidget(titulo(QStringLiteral("Color del piso")));
    filas->addWidget(panel->colores(obra->colorPiso, [forma = *this](const QColor &elegido) {
        forma.obra->colorPiso = elegido;
        forma.panel->avisarYRearmar(false);
    }));
}

void ComoEs::armarEscenario()
{
    // marcoDeForma fills in contenido, so it has to run before the struct copies that pointer.
    QWidget *contenido = nullptr;
    QVBoxLayout *filas = marcoDeForma(&contenido);
    FormaEscenario forma{this, obra, contenido, filas};
    // The order of these calls is the order of the rows on screen, from top to bottom.
    forma.nombre();
    forma.comoSeJuega();
    forma.pisoYGravedad();
    forma.escenas();
    forma.botonesDeEscena();
    forma.fondo();
    forma.colorDelPiso();
    // The stretch takes the spare height, so the rows stay together at the top.
    filas->addStretch(1);
    ponerForma(contenido);
}

} // namespace tolvo
