#include "ventana/en_escena.h"

#include "app/obra.h"
#include "app/textos.h"
#include "ventana/biblioteca_dialogo.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace tolvo {

namespace {

QString idDe(const QTreeWidgetItem *fila)
{
    return fila ? fila->data(0, Qt::UserRole).toString() : QString();
}

} // namespace

bool sePuedeSoltar(const QTreeWidgetItem *arrastrada, const QTreeWidgetItem *destino)
{
    return arrastrada && destino && destino != arrastrada && !idDe(arrastrada).isEmpty() &&
           !idDe(destino).isEmpty() && destino->parent() == arrastrada->parent();
}

bool sueltaDespues(const QRect &fila, int y)
{
    return y > (fila.top() + fila.bottom()) / 2;
}

// El árbol nunca mueve una fila por su cuenta: cuenta adónde se soltó la
// pieza y la ventana cambia el orden en el juego.
class Arbol : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    ~Arbol() override = default;

    std::function<void(const QString &id, const QString &destino, bool despues)> alSoltar;

protected:
    void dragMoveEvent(QDragMoveEvent *evento) override
    {
        QTreeWidget::dragMoveEvent(evento);
        if (destinoDe(evento))
            evento->acceptProposedAction();
        else
            evento->ignore();
    }

    void dropEvent(QDropEvent *evento) override
    {
        const QTreeWidgetItem *destino = destinoDe(evento);
        const QString id = idDe(currentItem());
        evento->setAccepted(false);
        setState(NoState);
        viewport()->update();
        if (!destino || !alSoltar)
            return;
        alSoltar(id, idDe(destino),
                 sueltaDespues(visualItemRect(destino), evento->position().toPoint().y()));
    }

private:
    const QTreeWidgetItem *destinoDe(const QDropEvent *evento) const
    {
        const QTreeWidgetItem *destino = itemAt(evento->position().toPoint());
        return sePuedeSoltar(currentItem(), destino) ? destino : nullptr;
    }
};

namespace {

QTreeWidgetItem *filaDeTitulo(const QString &texto, const QFont &base)
{
    auto *fila = new QTreeWidgetItem({texto});
    fila->setFlags(Qt::ItemIsEnabled);
    fila->setForeground(0, QColor(0x7A, 0x6E, 0x7D));
    QFont letra = base;
    letra.setBold(true);
    // La hoja de estilo da a la lista una letra en píxeles, sin puntos.
    if (base.pointSizeF() > 0)
        letra.setPointSizeF(base.pointSizeF() * 0.9);
    else
        letra.setPixelSize(qMax(1, qRound(base.pixelSize() * 0.9)));
    fila->setFont(0, letra);
    return fila;
}

// El fondo y el piso se eligen (muestran el escenario) pero no se arrastran.
void agregarFilaFija(QTreeWidgetItem *titulo, const QString &texto)
{
    auto *fila = new QTreeWidgetItem(titulo, {texto});
    fila->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

} // namespace

EnEscena::EnEscena(QWidget *padre) : QWidget(padre)
{
    arbol = new Arbol(this);
    arbol->setDragDropMode(QAbstractItemView::InternalMove);
    arbol->setDragEnabled(true);
    arbol->setAcceptDrops(true);
    arbol->setDropIndicatorShown(true);
    arbol->setHeaderHidden(true);
    arbol->setIndentation(14);
    arbol->setRootIsDecorated(false);
    arbol->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    arbol->setTextElideMode(Qt::ElideRight);
    arbol->setToolTip(QStringLiteral(
        "Arrastrá una pieza para cambiar el orden: lo de más arriba queda más atrás."));
    arbol->alSoltar = [this](const QString &id, const QString &destino, bool despues) {
        emit reordenada(id, destino, despues);
    };

    auto *boton = new QPushButton(QStringLiteral("+  ") + textos::kAgregar, this);
    boton->setObjectName(QStringLiteral("principal"));
    boton->setMinimumHeight(34);

    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(6, 6, 6, 6);
    caja->addWidget(arbol, 1);
    caja->addWidget(boton);

    connect(boton, &QPushButton::clicked, this, &EnEscena::abrirBiblioteca);
    connect(arbol, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *actual) {
        if (!callando && actual)
            emit elegida(idDe(actual));
    });
}

void EnEscena::mostrar(const Obra &obra)
{
    callando = true;
    const QString recordada = idDe(arbol->currentItem());
    arbol->clear();

    auto *juego = new QTreeWidgetItem(arbol, {QStringLiteral("🎭  ") + obra.nombre});
    QFont negrita = arbol->font();
    negrita.setBold(true);
    juego->setFont(0, negrita);

    for (const Grupo grupo : todosLosGrupos()) {
        QList<const Pieza *> suyas;
        for (const Pieza &pieza : obra.piezas) {
            if (pieza.grupo() == grupo)
                suyas << &pieza;
        }
        const bool conPiso = grupo == PisosYPlataformas && obra.piso;
        if (suyas.isEmpty() && grupo != Telon && !conPiso)
            continue;
        QTreeWidgetItem *titulo = filaDeTitulo(nombreDeGrupo(grupo), QFont());
        arbol->addTopLevelItem(titulo);
        if (grupo == Telon)
            agregarFilaFija(titulo, QStringLiteral("🌄  Fondo"));
        if (conPiso)
            agregarFilaFija(titulo, QStringLiteral("🟫  Piso"));
        for (const Pieza *pieza : suyas) {
            auto *fila = new QTreeWidgetItem(
                titulo, {pieza->simbolo() + QStringLiteral("  ") + pieza->nombre});
            fila->setData(0, Qt::UserRole, pieza->id);
        }
        titulo->setExpanded(true);
    }

    callando = false;
    seleccionar(recordada);
}

void EnEscena::seleccionar(const QString &id)
{
    callando = true;
    QTreeWidgetItem *elegidaAhora = arbol->topLevelItem(0);
    if (!id.isEmpty()) {
        for (QTreeWidgetItemIterator fila(arbol); *fila; ++fila) {
            if (idDe(*fila) == id)
                elegidaAhora = *fila;
        }
    }
    arbol->setCurrentItem(elegidaAhora);
    callando = false;
}

void EnEscena::abrirBiblioteca()
{
    DialogoBiblioteca dialogo(this);
    connect(&dialogo, &DialogoBiblioteca::elegido, this, &EnEscena::agregar);
    dialogo.exec();
}

} // namespace tolvo
