// La forma de una pieza en «Cómo es»: nombre, color, imagen y disfraces,
// tamaño, velocidad, si choca, lo que dice un cartel, el orden de dibujo y el
// botón que la saca del escenario.

#include "ventana/como_es.h"

#include "app/obra.h"
#include "app/textos.h"
#include "app/topes.h"
#include "ventana/filas.h"
#include "ventana/formas.h"
#include "ventana/rueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace tolvo {

// Los manejadores guardan el id de la pieza, nunca un puntero: la lista de
// piezas puede cambiar entre dos ediciones y dejarlo colgando.
struct ComoEs::FormaPieza {
    // The handlers carry their own copy of this struct, id included, so they don't depend on the
    // local one in armarPieza. They don't use filas, which serves just to build the rows.
    ComoEs *panel;
    Obra *obra;
    QString id;
    QVBoxLayout *filas;

    // La pieza otra vez por su id, o nula si ya no está (y entonces el
    // manejador no hace nada).
    Pieza *buscar() const { return obra->pieza(id); }

    // The Pieza reference that these methods receive is good while the form is being built; a
    // handler must not capture it.
    void agregar(FilaDePieza fila, const Pieza &pieza);
    void nombre(const Pieza &pieza);
    void queDice(const Pieza &pieza);
    void tamanoDeLetra(const Pieza &pieza);
    void color(const Pieza &pieza);
    void imagen(const Pieza &pieza);
    void masDisfraces(const Pieza &pieza);
    void tamano(const Pieza &pieza);
    void velocidad(const Pieza &pieza);
    void choca(const Pieza &pieza);
    void orden();
    void sacar();
};

void ComoEs::FormaPieza::agregar(FilaDePieza fila, const Pieza &pieza)
{
    // filasDePieza decides which rows come and in what order; here each value just leads to its
    // builder. With no default, a compiler that checks enum switches can point out a new row left
    // without a case.
    switch (fila) {
    case FilaDePieza::Nombre:
        return nombre(pieza);
    case FilaDePieza::QueDice:
        return queDice(pieza);
    case FilaDePieza::TamanoDeLetra:
        return tamanoDeLetra(pieza);
    case FilaDePieza::Color:
        return color(pieza);
    case FilaDePieza::Imagen:
        return imagen(pieza);
    case FilaDePieza::MasDisfraces:
        return masDisfraces(pieza);
    case FilaDePieza::Tamano:
        return tamano(pieza);
    case FilaDePieza::Velocidad:
        return velocidad(pieza);
    case FilaDePieza::Choca:
        return choca(pieza);
    case FilaDePieza::Orden:
        return orden();
    case FilaDePieza::Sacar:
        return sacar();
    }
}

void ComoEs::FormaPieza::nombre(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Nombre")));
    auto *campo = new QLineEdit(pieza.nombre);
    campo->setMaxLength(int(kLargoDelNombreDeUnaPieza));
    QObject::connect(campo, &QLineEdit::textEdited, campo,
                     [forma = *this, campo](const QString &texto) {
                         Pieza *p = forma.buscar();
                         if (!p)
                             return;
                         // Un campo vaciado deja el nombre que tenía: una pieza sin nombre no
                         // se encuentra en la lista.
                         const QString nuevo = textoEntero(campo, texto).trimmed();
                         // The trimmed name is compared, so adding a space at the end of "Gato"
                         // notifies nothing.
                         if (nuevo.isEmpty() || nuevo == p->nombre)
                             return;
                         p->nombre = nuevo;
                         forma.panel->avisar(true);
                     });
    filas->addWidget(campo);
}

void ComoEs::FormaPieza::queDice(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Qué dice")));
    auto *campo = new QLineEdit(pieza.texto);
    // The limit counts UTF-16 units: 60 plain letters, but 30 emojis of two units each.
    campo->setMaxLength(60);
    QObject::connect(campo, &QLineEdit::textEdited, campo,
                     [forma = *this, campo](const QString &texto) {
                         if (Pieza *p = forma.buscar()) {
                             // Unlike the name, the text is stored without trimming and may be
                             // left empty.
                             p->texto = textoEntero(campo, texto);
                             forma.panel->avisar(false);
                         }
                     });
    filas->addWidget(campo);
}

void ComoEs::FormaPieza::tamanoDeLetra(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Tamaño de la letra")));
    QLabel *numero = nullptr;
    // The slider gets its range and value before the handler is connected. Opening the form
    // therefore doesn't write to the piece, even when setValue has to bring letra inside 12 to
    // 120.
    QSlider *control = deslizador(filas, 12, 120, pieza.letra, &numero);
    numero->setText(QString::number(pieza.letra));
    QObject::connect(control, &QSlider::valueChanged, control, [forma = *this, numero](int valor) {
        Pieza *p = forma.buscar();
        if (!p)
            return;
        numero->setText(QString::number(valor));
        p->letra = valor;
        // The height grows when the letter no longer fits, but doesn't shrink with it: at height
        // 40, letter 40 raises it to 60, and going back to 20 leaves it at 60.
        p->tamano.setHeight(altoConLetra(p->tamano.height(), valor));
        forma.panel->avisar(false);
    });
}

void ComoEs::FormaPieza::color(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Color")));
    filas->addWidget(panel->colores(pieza.color, [forma = *this](const QColor &elegido) {
        if (Pieza *p = forma.buscar()) {
            p->color = elegido;
            forma.panel->avisarYRearmar(false);
        }
    }));
}

void ComoEs::FormaPieza::imagen(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Imagen")));
    filas->addWidget(panel->imagenes(pieza.imagen, id, [forma = *this](const QString &elegida) {
        // Sin imagen la pieza se dibuja como una figura de su color.
        if (Pieza *p = forma.buscar()) {
            p->imagen = elegida;
            // Rearming matters here because filasDePieza offers the extra costumes only when there
            // is an image: choosing the first one adds that row and removing it takes the row
            // away.
            forma.panel->avisarYRearmar(false);
        }
    }));
}

void ComoEs::FormaPieza::masDisfraces(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Más disfraces")));
    for (int i = 0; i < pieza.masDisfraces.size(); ++i) {
        auto *linea = new QHBoxLayout;
        linea->addWidget(new QLabel(QStringLiteral("\U0001F5BC  ") + pieza.masDisfraces.at(i)), 1);
        auto *quitar = new QPushButton(QStringLiteral("✕"));
        quitar->setFixedWidth(30);
        quitar->setToolTip(QStringLiteral("Sacar este disfraz (la imagen sigue en el juego)"));
        // The button keeps the position, not the name. That position matches the list as it was
        // when the row was built, so each change to the list has to rearm the form to number the
        // buttons again.
        QObject::connect(quitar, &QPushButton::clicked, quitar, [forma = *this, i] {
            Pieza *p = forma.buscar();
            // The list may have become shorter since then: with one costume left, a button that
            // kept i = 1 does nothing instead of removing outside the list.
            if (!p || i >= p->masDisfraces.size())
                return;
            p->masDisfraces.removeAt(i);
            forma.panel->avisarYRearmar(false);
        });
        linea->addWidget(quitar);
        filas->addLayout(linea);
    }

    auto *elegidor = new QComboBox;
    for (const Opcion &opcion : opcionesDeDisfraz(*obra, pieza))
        elegidor->addItem(opcion.first, opcion.second);
    // opcionesDeDisfraz always adds this entry at the end, so findData does find it.
    elegidor->setItemData(elegidor->findData(kTraerImagen), true, kFueraDeLaRueda);
    QObject::connect(elegidor, &QComboBox::activated, elegidor,
                     [forma = *this, elegidor](int indice) {
                         Pieza *p = forma.buscar();
                         const QString valor = elegidor->itemData(indice).toString();
                         // The first entry, the invitation to add a costume, carries an empty
                         // value: choosing it changes nothing.
                         if (!p || valor.isEmpty())
                             return;
                         if (valor == kTraerImagen) {
                             // Bringing an image is a request and not a costume, so the list goes
                             // back to the invitation. setCurrentIndex doesn't emit activated, so
                             // this handler isn't entered again.
                             elegidor->setCurrentIndex(0);
                             // La ventana contesta con mostrar, que borra este elegidor.
                             forma.panel->pedirImagenDespues(QStringLiteral("disfraz:") + forma.id);
                             return;
                         }
                         p->masDisfraces.append(valor);
                         // The options were worked out before adding this one; rearming takes it
                         // off the list of options and gives it its own row with a remove button.
                         forma.panel->avisarYRearmar(false);
                     });
    filas->addWidget(elegidor);
}

void ComoEs::FormaPieza::tamano(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Tamaño")));
    // Los dos lados siguen al tamaño base: al cambiar el tamaño la pieza
    // vuelve a las proporciones de su modelo.
    const QSizeF base = baseDeTamano(pieza);
    // This value is limited to the slider's range and has its decimals cut, so it is for display:
    // the piece keeps its exact size until the slider moves.
    const int inicial = porcientoDeTamano(pieza.tamano, base);
    QLabel *numero = nullptr;
    QSlider *control = deslizador(filas, kTamanoMinimo, kTamanoMaximo, inicial, &numero);
    const QString porciento = QStringLiteral("%1 %");
    numero->setText(porciento.arg(inicial));
    // Connecting after the initial value is what keeps the piece from returning to its model's
    // proportions just because the form was opened.
    QObject::connect(control, &QSlider::valueChanged, control,
                     [forma = *this, base, numero, porciento](int valor) {
                         Pieza *p = forma.buscar();
                         if (!p)
                             return;
                         numero->setText(porciento.arg(valor));
                         // When the result is not a finite size, the piece keeps the one it had
                         // and no change is reported.
                         if (tamanoConPorciento(base, valor, &p->tamano))
                             forma.panel->avisar(false);
                     });
}

void ComoEs::FormaPieza::velocidad(const Pieza &pieza)
{
    filas->addWidget(titulo(QStringLiteral("Velocidad")));
    // With nullptr the slider has no number beside it, so its handler has no label to update.
    QSlider *control = deslizador(filas, 50, 600, pieza.velocidad, nullptr);
    QObject::connect(control, &QSlider::valueChanged, control, [forma = *this](int valor) {
        if (Pieza *p = forma.buscar()) {
            p->velocidad = valor;
            forma.panel->avisar(false);
        }
    });
}

void ComoEs::FormaPieza::choca(const Pieza &pieza)
{
    filas->addSpacing(6);
    auto *marca = new QCheckBox(QStringLiteral("Choca (no se puede atravesar)"));
    marca->setChecked(pieza.choca);
    QObject::connect(marca, &QCheckBox::toggled, marca, [forma = *this](bool marcada) {
        if (Pieza *p = forma.buscar()) {
            p->choca = marcada;
            forma.panel->avisar(false);
        }
    });
    filas->addWidget(marca);
}

void ComoEs::FormaPieza::orden()
{
    filas->addWidget(titulo(QStringLiteral("Adelante o atrás")));
    auto *linea = new QHBoxLayout;
    const struct {
        const char *texto;
        const char *ayuda;
        // The step within the list: -1 moves towards the start, which is drawn behind, and +1
        // towards the end, which is drawn in front.
        int paso;
    } botones[] = {
        {"⬆  Más atrás", "Sube en la lista de «En escena» y queda detrás de lo que está debajo",
         -1},
        {"⬇  Más adelante", "Baja en la lista de «En escena» y queda delante de lo que está arriba",
         +1},
    };
    for (const auto &b : botones) {
        auto *boton = new QPushButton(QString::fromUtf8(b.texto));
        boton->setToolTip(QString::fromUtf8(b.ayuda));
        // This is decided when the form is built. After a move the piece may have reached an end
        // of the list, so the handler rearms to enable or disable both buttons again.
        boton->setEnabled(obra->puedeMoverse(id, b.paso));
        // paso is copied because b refers to an array that disappears when this method ends.
        QObject::connect(boton, &QPushButton::clicked, boton, [forma = *this, paso = b.paso] {
            // Dentro de un grupo, la pieza de antes en la lista queda detrás.
            if (forma.buscar() && forma.obra->moverEnOrden(forma.id, paso)) {
                forma.panel->avisarYRearmar(true);
            }
        });
        linea->addWidget(boton);
    }
    filas->addLayout(linea);
}

void ComoEs::FormaPieza::sacar()
{
    // filasDePieza puts this row last in each of its lists. That is why the stretch goes here: it
    // pushes the button to the bottom, away from the other rows.
    filas->addStretch(1);
    auto *boton = new QPushButton(textos::kSacarDelEscenario);
    QObject::connect(boton, &QPushButton::clicked, boton, [forma = *this] {
        // Sin pregunta: la ventana la saca en el acto.
        if (forma.buscar())
            forma.panel->pedirQueSaquen(forma.id);
    });
    filas->addWidget(boton);
}

void ComoEs::armarPieza(Pieza &pieza)
{
    QWidget *contenido = nullptr;
    // marcoDeForma writes contenido while the struct is being filled, so contenido can be used
    // only from here on.
    FormaPieza forma{this, obra, pieza.id, marcoDeForma(&contenido)};
    for (FilaDePieza fila : filasDePieza(pieza))
        forma.agregar(fila, pieza);
    ponerForma(contenido);
}

} // namespace tolvo
