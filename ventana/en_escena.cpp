#include "ventana/en_escena.h"

#include "app/obra.h"
#include "app/textos.h"
#include "ventana/biblioteca_dialogo.h"
#include "ventana/simbolos.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPushButton>
#include <QScopedValueRollback>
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

// El juego, el fondo y el piso llevan su símbolo delante, como las piezas.
const QString kSimboloDelJuego = QStringLiteral("🎭");
const QString kSimboloDelFondo = QStringLiteral("🌄");
const QString kSimboloDelPiso = QStringLiteral("🟫");
const QString kFondo = QStringLiteral("Fondo");
const QString kPiso = QStringLiteral("Piso");

// Una fila como se la ve: su texto y el ícono del símbolo que va delante; el
// que lee la pantalla en voz alta los lee juntos, como se escribían. Un ícono
// o un texto igual no se vuelve a poner: el árbol volvería a medir y a pintar
// la fila.
void ponerTexto(QTreeWidgetItem *fila, const QString &texto, const QString &simbolo)
{
    if (fila->text(0) != texto)
        fila->setText(0, texto);
    const QIcon icono = iconoDeSimbolo(simbolo);
    if (fila->icon(0).cacheKey() != icono.cacheKey())
        fila->setIcon(0, icono);
    // setData no avisa nada si el valor es el mismo.
    fila->setData(0, Qt::AccessibleTextRole, simbolo + QStringLiteral("  ") + texto);
}

QFont letraDeTitulo(const QFont &base)
{
    QFont letra = base;
    letra.setBold(true);
    // La hoja de estilo da a la lista una letra en píxeles, sin puntos.
    if (base.pointSizeF() > 0)
        letra.setPointSizeF(base.pointSizeF() * 0.9);
    else
        letra.setPixelSize(qMax(1, qRound(base.pixelSize() * 0.9)));
    return letra;
}

QTreeWidgetItem *filaDeTitulo(const QString &texto, const QFont &base)
{
    auto *fila = new QTreeWidgetItem({texto});
    fila->setFlags(Qt::ItemIsEnabled);
    fila->setForeground(0, QColor(0x7A, 0x6E, 0x7D));
    fila->setFont(0, letraDeTitulo(base));
    return fila;
}

// El fondo y el piso se eligen (muestran el escenario) pero no se arrastran.
void agregarFilaFija(QTreeWidgetItem *titulo, const QString &texto, const QString &simbolo)
{
    auto *fila = new QTreeWidgetItem(titulo);
    ponerTexto(fila, texto, simbolo);
    fila->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

// Lo que muestra un grupo: su título y, debajo, el fondo o el piso y sus piezas.
struct GrupoVisto {
    Grupo grupo = Telon;
    bool fondo = false;
    bool piso = false;
    QList<const Pieza *> piezas;
};

QList<GrupoVisto> gruposVistos(const Obra &obra)
{
    QList<GrupoVisto> vistos;
    for (const Grupo grupo : todosLosGrupos()) {
        GrupoVisto visto;
        visto.grupo = grupo;
        for (const Pieza &pieza : obra.piezas) {
            if (pieza.grupo() == grupo)
                visto.piezas << &pieza;
        }
        visto.fondo = grupo == Telon;
        visto.piso = grupo == PisosYPlataformas && obra.piso;
        if (!visto.piezas.isEmpty() || visto.fondo || visto.piso)
            vistos << visto;
    }
    return vistos;
}

// Las filas de debajo del título: el fondo o el piso (sin id) y las piezas.
QList<QPair<QString, QString>> filasDelGrupo(const GrupoVisto &visto)
{
    QList<QPair<QString, QString>> filas; // el id y, sin id, el texto
    if (visto.fondo)
        filas << qMakePair(QString(), kFondo);
    if (visto.piso)
        filas << qMakePair(QString(), kPiso);
    for (const Pieza *pieza : visto.piezas)
        filas << qMakePair(pieza->id, QString());
    return filas;
}

QFont letraDelJuego(const QTreeWidget *arbol)
{
    QFont negrita = arbol->font();
    negrita.setBold(true);
    return negrita;
}

// Pone cada fila al día en su lugar cuando el árbol ya tiene las mismas filas,
// en el mismo orden; false, sin tocar nada, si no.
bool ponerAlDia(QTreeWidget *arbol, const Obra &obra, const QList<GrupoVisto> &vistos)
{
    if (arbol->topLevelItemCount() != vistos.size() + 1)
        return false;
    for (int g = 0; g < vistos.size(); ++g) {
        const QTreeWidgetItem *titulo = arbol->topLevelItem(g + 1);
        const QList<QPair<QString, QString>> filas = filasDelGrupo(vistos.at(g));
        if (titulo->text(0) != nombreDeGrupo(vistos.at(g).grupo) ||
            titulo->childCount() != filas.size())
            return false;
        for (int i = 0; i < filas.size(); ++i) {
            const QTreeWidgetItem *fila = titulo->child(i);
            if (idDe(fila) != filas.at(i).first ||
                (filas.at(i).first.isEmpty() && fila->text(0) != filas.at(i).second))
                return false;
        }
    }

    QTreeWidgetItem *juego = arbol->topLevelItem(0);
    ponerTexto(juego, obra.nombre, kSimboloDelJuego);
    const QFont negrita = letraDelJuego(arbol);
    if (juego->font(0) != negrita)
        juego->setFont(0, negrita);
    const QFont deTitulo = letraDeTitulo(QFont());
    for (int g = 0; g < vistos.size(); ++g) {
        QTreeWidgetItem *titulo = arbol->topLevelItem(g + 1);
        if (titulo->font(0) != deTitulo)
            titulo->setFont(0, deTitulo);
        const GrupoVisto &visto = vistos.at(g);
        const int fijas = (visto.fondo ? 1 : 0) + (visto.piso ? 1 : 0);
        for (int i = 0; i < visto.piezas.size(); ++i)
            ponerTexto(titulo->child(fijas + i), visto.piezas.at(i)->nombre,
                       visto.piezas.at(i)->simbolo());
        // Rehecho, cada grupo se ve abierto.
        if (!titulo->isExpanded())
            titulo->setExpanded(true);
    }
    return true;
}

void rehacer(QTreeWidget *arbol, const Obra &obra, const QList<GrupoVisto> &vistos)
{
    arbol->clear();
    auto *juego = new QTreeWidgetItem(arbol);
    ponerTexto(juego, obra.nombre, kSimboloDelJuego);
    juego->setFont(0, letraDelJuego(arbol));

    for (const GrupoVisto &visto : vistos) {
        QTreeWidgetItem *titulo = filaDeTitulo(nombreDeGrupo(visto.grupo), QFont());
        arbol->addTopLevelItem(titulo);
        if (visto.fondo)
            agregarFilaFija(titulo, kFondo, kSimboloDelFondo);
        if (visto.piso)
            agregarFilaFija(titulo, kPiso, kSimboloDelPiso);
        for (const Pieza *pieza : visto.piezas) {
            auto *fila = new QTreeWidgetItem(titulo);
            ponerTexto(fila, pieza->nombre, pieza->simbolo());
            fila->setData(0, Qt::UserRole, pieza->id);
        }
        titulo->setExpanded(true);
    }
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
    const QString recordada = idDe(arbol->currentItem());
    const QList<GrupoVisto> vistos = gruposVistos(obra);
    bool enSuLugar = false;
    {
        const QScopedValueRollback<bool> calla(callando, true);
        // Con las mismas filas en el mismo orden (un nombre cambiado, el mismo
        // juego otra vez), cada fila se pone al día en su lugar; si no, el árbol
        // se rehace entero. Queda igual de las dos maneras.
        enSuLugar = ponerAlDia(arbol, obra, vistos);
        if (!enSuLugar)
            rehacer(arbol, obra, vistos);
    }
    seleccionar(recordada);
    // Rehecho, el árbol vuelve a mostrar la fila elegida; en su lugar, también.
    if (enSuLugar && arbol->currentItem())
        arbol->scrollToItem(arbol->currentItem());
}

void EnEscena::seleccionar(const QString &id)
{
    const QScopedValueRollback<bool> calla(callando, true);
    QTreeWidgetItem *elegidaAhora = arbol->topLevelItem(0);
    if (!id.isEmpty()) {
        for (QTreeWidgetItemIterator fila(arbol); *fila; ++fila) {
            if (idDe(*fila) == id)
                elegidaAhora = *fila;
        }
    }
    arbol->setCurrentItem(elegidaAhora);
}

void EnEscena::abrirBiblioteca()
{
    DialogoBiblioteca dialogo(this);
    connect(&dialogo, &DialogoBiblioteca::elegido, this, &EnEscena::agregar);
    dialogo.exec();
}

} // namespace tolvo
