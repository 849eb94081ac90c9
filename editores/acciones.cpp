/*
 * Shows the category buttons above a hand-drawn list of blocks, and starts the drag that carries a
 * block out of it. Acciones keeps the chosen categoria, the modelo and whether there is code, and
 * hands all three to PaletaBloques::mostrar when any of them is set. That call works out the
 * blocks and their rectangles once, and both painting and clicking use the stored result, so what
 * is drawn matches what answers to the mouse.
 */
#include "editores/acciones.h"

#include "editores/dibujo_bloques.h"
#include "editores/paleta.h"

#include <QButtonGroup>
#include <QDrag>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvo {

namespace {

QPushButton *botonDeCategoria(const Categoria &cat, QWidget *padre)
{
    auto *boton = new QPushButton(cat.nombre, padre);
    boton->setCheckable(true);
    boton->setMinimumHeight(34);
    // The slightly darker tone serves as text and border on white, and as background under white
    // text when the button is checked.
    const QString color = cat.color.darker(110).name();
    boton->setStyleSheet(
        QStringLiteral("QPushButton{background:#FFFFFF;color:%1;border:2px solid %1;"
                       "border-radius:17px;font-weight:700;padding:4px 8px;}"
                       "QPushButton:checked{background:%1;color:#FFFFFF;}")
            .arg(color));
    return boton;
}

} // namespace

PaletaBloques::PaletaBloques(QWidget *padre) : QWidget(padre) {}

PaletaBloques::~PaletaBloques() = default;

void PaletaBloques::mostrar(const QString &categoria, const QString &modelo, bool conCodigo)
{
    codigo = conCodigo;
    sinPieza = modelo.isEmpty();
    defs = bloquesDeCategoria(categoria, modelo, conCodigo);
    // defs and lugares run in parallel: the rectangle at i belongs to the block at i. They have to
    // be replaced together, since painting and clicking use one index for both.
    const Lugares nuevos = lugaresDe(defs);
    lugares = nuevos.rects;
    setMinimumSize(nuevos.minimo);
    update();
}

void PaletaBloques::mousePressEvent(QMouseEvent *evento)
{
    const QPointF punto = evento->position();
    for (qsizetype i = 0; i < lugares.size(); ++i) {
        const QRectF &lugar = lugares.at(i);
        if (!lugar.contains(punto))
            continue;
        const DefBloque &def = *defs.at(i);
        // El arrastre empieza con el botón apretado, sin esperar a que se mueva.
        auto *arrastre = new QDrag(this);
        // Only the id of the block travels in the drag, not its position in this list.
        arrastre->setMimeData(datosDeBloque(def.id));
        arrastre->setPixmap(imagenDeBloque(def, lugar));
        // The offset of the pointer inside the block, so the picture stays under the mouse at the
        // spot where it was grabbed.
        arrastre->setHotSpot((punto - lugar.topLeft()).toPoint());
        arrastre->exec(Qt::CopyAction);
        return;
    }
}

void PaletaBloques::paintEvent(QPaintEvent *)
{
    QPainter pintor(this);
    if (defs.isEmpty()) {
        pintor.setPen(QColor(0x7A, 0x6E, 0x7D));
        pintor.drawText(rect().adjusted(12, 12, -12, -12),
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                        avisoDePaleta(sinPieza, codigo));
        return;
    }
    for (qsizetype i = 0; i < defs.size(); ++i) {
        const DefBloque &def = *defs.at(i);
        const QRectF &lugar = lugares.at(i);
        // Draws with the values of a newly made block, the ones it has before anyone edits it.
        dibujo::pintar(pintor, def, bloqueNuevo(def.id).valores, lugar.topLeft(), lugar.width(),
                       dibujo::kCuerpoVacio, false);
    }
}

Acciones::Acciones(QWidget *padre) : QWidget(padre)
{
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(6, 6, 6, 6);
    caja->setSpacing(6);
    auto *grilla = new QGridLayout;
    grilla->setSpacing(5);
    grupo = new QButtonGroup(this);
    grupo->setExclusive(true);
    const QList<Categoria> &todas = categorias();
    for (int i = 0; i < todas.size(); ++i) {
        QPushButton *boton = botonDeCategoria(todas.at(i), this);
        // The id of each button is its index in categorias(), which is what elegirCategoria
        // receives.
        grupo->addButton(boton, i);
        // Two per row: index 4 goes to row 2, column 0.
        grilla->addWidget(boton, i / 2, i % 2);
    }
    caja->addLayout(grilla);

    paleta = new PaletaBloques;
    area = new QScrollArea(this);
    area->setWidget(paleta);
    area->setWidgetResizable(true);
    // Un bloque más ancho que la columna se ve entero corriendo la lista de
    // costado: cortado, no se verían sus últimos huecos antes de llevarlo.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setFrameShape(QFrame::NoFrame);
    area->viewport()->setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    caja->addWidget(area, 1);

    connect(grupo, &QButtonGroup::idClicked, this, &Acciones::elegirCategoria);
    // setChecked does not emit idClicked, so elegirCategoria is not called and the first category
    // has to be set and shown by hand below.
    if (QAbstractButton *primero = grupo->button(0))
        primero->setChecked(true);
    categoria = todas.isEmpty() ? QString() : todas.first().nombre;
    paleta->mostrar(categoria, modelo, codigo);
}

Acciones::~Acciones() = default;

void Acciones::mostrarPara(const QString &modeloDePieza, bool conCodigo)
{
    modelo = modeloDePieza;
    codigo = conCodigo;
    paleta->mostrar(categoria, modelo, codigo);
}

bool Acciones::contiene(const QPoint &global) const
{
    return isVisible() && rect().contains(mapFromGlobal(global));
}

void Acciones::elegirCategoria(int indice)
{
    const QList<Categoria> &todas = categorias();
    // An index out of range leaves the category empty instead of reading past the list.
    categoria = indice >= 0 && indice < todas.size() ? todas.at(indice).nombre : QString();
    paleta->mostrar(categoria, modelo, codigo);
}

} // namespace tolvo
