#include "ventana/escenario_vista.h"

#include "app/biblioteca.h"
#include "app/imagenes.h"
#include "app/obra.h"
#include "godot/motor.h"
#include "ventana/pieza_pintada.h"

#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHash>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>

namespace tolvo {

namespace {

// El color del margen alrededor del escenario y de la superficie del ensayo
// antes de que llegue el juego.
const QColor kMargen(0xE9, 0xE2, 0xEC);

// La clave de los datos de un ítem donde va el id de su pieza.
constexpr int kClaveId = 0;
// Las capas de los fondos de la escena, detrás de todas las piezas.
constexpr qreal kCapaColor = -10;
constexpr qreal kCapaImagen = -9.5;

} // namespace

class EscenarioVista::ItemPieza : public QGraphicsRectItem {
public:
    ItemPieza(EscenarioVista *vista, const QString &suId, const PiezaPintada &pintada)
        : escenario(vista), id(suId), pieza(pintada)
    {}
    ~ItemPieza() override = default;

    const PiezaPintada &pintada() const { return pieza; }

    // Lo que se pinta de la pieza, copiado otra vez de ella. Si cambió sólo
    // el nombre, se vuelve a pintar sólo donde se escribe (y nada si la pieza
    // no está elegida, que no lo muestra): el resto del dibujo es el mismo, y
    // con muchas piezas encimadas pintar todo lo de abajo cuesta.
    void cambiar(const PiezaPintada &nueva)
    {
        const bool mismoDibujo = nueva.color == pieza.color && nueva.texto == pieza.texto &&
                                 nueva.letra == pieza.letra &&
                                 nueva.imagen.cacheKey() == pieza.imagen.cacheKey();
        const bool mismoNombre = nueva.nombre == pieza.nombre;
        pieza = nueva;
        if (!mismoDibujo)
            update();
        else if (!mismoNombre && isSelected())
            update(cajaDelNombre(rect()).adjusted(-1, -1, 1, 1));
    }

    // De dónde se leyó la imagen, para no volver a leerla si no cambió.
    QString origen;

    QRectF boundingRect() const override { return contornoDe(rect()); }

    void paint(QPainter *pintor, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        pintarPieza(pintor, rect(), pieza, isSelected());
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *evento) override
    {
        setCursor(Qt::ClosedHandCursor);
        QGraphicsRectItem::mousePressEvent(evento);
        // Las piezas elegidas se arrastran junto con esta (con Control, esta
        // se suma a la que ya estaba elegida): dónde estaba cada una.
        juntas.clear();
        const QList<QGraphicsItem *> elegidas = scene()->selectedItems();
        for (const QGraphicsItem *otra : elegidas) {
            if (otra != this)
                juntas << qMakePair(otra->data(kClaveId).toString(), otra->pos());
        }
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *evento) override
    {
        setCursor(Qt::OpenHandCursor);
        QGraphicsRectItem::mouseReleaseEvent(evento);
        // Cada pieza que se movió en la pantalla queda, dentro del escenario,
        // en el juego; esta también con un clic sin mover.
        QList<QPair<QString, QPointF>> lugares = {qMakePair(id, quedarAdentro(this))};
        const QList<QGraphicsItem *> todas = scene()->items();
        for (const auto &[otraId, antes] : std::as_const(juntas)) {
            for (QGraphicsItem *otra : todas) {
                if (otra != this && otra->data(kClaveId).toString() == otraId &&
                    otra->pos() != antes)
                    lugares << qMakePair(otraId, quedarAdentro(otra));
            }
        }
        juntas.clear();
        // Lo último: quien escucha podría rearmar el escenario, y este ítem
        // con él; los lugares son de esta llamada, no del ítem.
        escenario->soltadas(lugares);
    }

private:
    static QPointF quedarAdentro(QGraphicsItem *item)
    {
        const QPointF lugar = adentroDelEscenario(item->pos());
        item->setPos(lugar);
        return lugar;
    }

    EscenarioVista *escenario;
    QString id;
    PiezaPintada pieza;
    // Las otras piezas elegidas al apretar, con su lugar de entonces.
    QList<QPair<QString, QPointF>> juntas;
};

namespace {

// De dónde lee `imagen` la de ese nombre: el archivo, con su tamaño y su
// fecha, que cambian si alguien lo cambió; vacío si no hay de dónde.
QString origenDeImagen(const QString &carpeta, const Obra &obra, const QString &nombre)
{
    const Recurso *recurso =
        nombre.isEmpty() || carpeta.isEmpty() ? nullptr : obra.recurso(nombre, Imagen);
    if (!recurso || recurso->archivo.isEmpty())
        return QString();
    const QFileInfo archivo(QDir(carpeta).filePath(recurso->archivo));
    return archivo.absoluteFilePath() + QLatin1Char('\n') + QString::number(archivo.size()) +
           QLatin1Char('\n') + QString::number(archivo.lastModified().toMSecsSinceEpoch());
}

// Lo que se pinta de la pieza: un cartel su texto, las demás su imagen. Una
// imagen ya leída de ese mismo archivo (en `leidas`, por su origen) no se
// vuelve a leer: las paredes de un laberinto comparten la suya.
PiezaPintada pintadaDe(const EscenarioVista &vista, const Obra &obra, const Pieza &p,
                       QHash<QString, QPixmap> *leidas, QString *origen)
{
    PiezaPintada pintada;
    pintada.color = p.color;
    pintada.nombre = p.nombre;
    pintada.letra = p.letra;
    origen->clear();
    if (esCartel(p.modelo)) {
        pintada.texto = p.texto;
        return pintada;
    }
    *origen = origenDeImagen(vista.carpeta(), obra, p.imagen);
    const auto leida = origen->isEmpty() ? leidas->constEnd() : leidas->constFind(*origen);
    if (leida != leidas->constEnd()) {
        pintada.imagen = *leida;
    } else {
        pintada.imagen = vista.imagen(obra, p.imagen);
        if (!origen->isEmpty())
            leidas->insert(*origen, pintada.imagen);
    }
    return pintada;
}

} // namespace

// La superficie donde el motor mete la ventana del juego: una ventana nativa
// propia, que le pasa al motor cada cambio de su tamaño.
class Ensayo : public QWidget {
public:
    Ensayo()
    {
        setAttribute(Qt::WA_NativeWindow);
        QPalette colores = palette();
        colores.setColor(QPalette::All, QPalette::Window, kMargen);
        setPalette(colores);
        setAutoFillBackground(true);
    }
    ~Ensayo() override = default;

    Motor *motor = nullptr;

protected:
    void resizeEvent(QResizeEvent *evento) override
    {
        QWidget::resizeEvent(evento);
        if (!motor)
            return;
        const qreal escala = devicePixelRatioF();
        motor->acomodar(pixelesFisicos(width(), escala), pixelesFisicos(height(), escala));
    }
};

EscenarioVista::EscenarioVista(QWidget *padre)
    : QStackedWidget(padre), escena(new QGraphicsScene(this)), vista(new QGraphicsView(escena)),
      ensayo(new Ensayo)
{
    escena->setSceneRect(0, 0, kAnchoEscenario, kAltoEscenario);
    vista->setRenderHint(QPainter::Antialiasing);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setFrameShape(QFrame::NoFrame);
    vista->setBackgroundBrush(kMargen);
    addWidget(vista);
    addWidget(ensayo);
    setCurrentIndex(0);
    connect(escena, &QGraphicsScene::selectionChanged, this, &EscenarioVista::cambioLaSeleccion);
}

EscenarioVista::~EscenarioVista()
{
    // Los ítems se van antes que la vista: borrarlos cambia la selección, y
    // eso no es algo que eligió el chico.
    const QScopedValueRollback<bool> calla(callando, true);
    escena->clear();
}

void EscenarioVista::mostrar(const Obra &obra)
{
    const QString elegidaAntes = armar(obra);
    seleccionar(elegidaAntes);
    ajustar();
}

QString EscenarioVista::armar(const Obra &obra)
{
    const QScopedValueRollback<bool> calla(callando, true);
    const QString elegidaAntes = ultimaElegida();
    // Las imágenes que ya muestran las piezas no se vuelven a leer si su
    // archivo es el mismo de antes (como en mostrarPieza): un cambio del juego
    // entero, como una tecla en su nombre, no relee todas del disco.
    QHash<QString, QPixmap> leidas;
    const QList<QGraphicsItem *> antes = escena->items();
    for (const QGraphicsItem *item : antes) {
        const auto *pieza = dynamic_cast<const ItemPieza *>(item);
        if (pieza && !pieza->origen.isEmpty())
            leidas.insert(pieza->origen, pieza->pintada().imagen);
    }
    escena->clear();

    const Escena &actual = obra.escenaElegida();
    QGraphicsRectItem *fondo =
        escena->addRect(0, 0, kAnchoEscenario, kAltoEscenario, Qt::NoPen, actual.color);
    fondo->setZValue(kCapaColor);
    const QPixmap telon = imagen(obra, actual.imagen);
    if (!telon.isNull()) {
        QGraphicsPixmapItem *dibujo =
            escena->addPixmap(telon.scaled(int(kAnchoEscenario), int(kAltoEscenario),
                                           Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        dibujo->setZValue(kCapaImagen);
    }
    QGraphicsRectItem *piso = nullptr;
    if (obra.piso) {
        const qreal alto = obra.alturaPiso;
        piso = escena->addRect(0, kAltoEscenario - alto, kAnchoEscenario, alto, Qt::NoPen,
                               obra.colorPiso);
    }

    const QList<const Pieza *> orden = obra.enOrden();
    int telones = 0;
    for (const Pieza *p : orden)
        telones += p->grupo() == Telon ? 1 : 0;
    if (piso)
        piso->setZValue(capaDelPiso(telones));

    for (int i = 0; i < orden.size(); ++i) {
        const Pieza &p = *orden.at(i);
        QString origen;
        auto *item = new ItemPieza(this, p.id, pintadaDe(*this, obra, p, &leidas, &origen));
        item->origen = origen;
        item->setRect(rectanguloDe(tamanoEnEscena(p)));
        item->setPos(lugarEnEscena(p));
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        item->setCursor(Qt::OpenHandCursor);
        item->setData(kClaveId, p.id);
        item->setZValue(i);
        escena->addItem(item);
        item->setVisible(enfocada.isEmpty() || enfocada == p.id);
    }
    return elegidaAntes;
}

void EscenarioVista::mostrarPieza(const Obra &obra, const QString &id)
{
    // Cada pieza del juego tiene su ítem, en la capa de su lugar en el orden
    // de dibujo: si no, el cambio no fue de una pieza sola.
    const QList<const Pieza *> orden = obra.enOrden();
    ItemPieza *suyo = nullptr;
    int piezas = 0;
    const QList<QGraphicsItem *> todos = escena->items();
    for (QGraphicsItem *item : todos) {
        auto *pieza = dynamic_cast<ItemPieza *>(item);
        if (!pieza)
            continue;
        ++piezas;
        const qreal capa = item->zValue();
        const QString suId = item->data(kClaveId).toString();
        if (capa < 0 || capa >= orden.size() || capa != int(capa) ||
            orden.at(int(capa))->id != suId) {
            mostrar(obra);
            return;
        }
        if (suId == id)
            suyo = pieza;
    }
    const Pieza *p = obra.pieza(id);
    if (!suyo || !p || piezas != orden.size()) {
        mostrar(obra);
        return;
    }

    const QString elegidaAntes = ultimaElegida();
    {
        const QScopedValueRollback<bool> calla(callando, true);
        // Su imagen no se vuelve a leer si el archivo es el mismo de antes.
        QHash<QString, QPixmap> leidas;
        if (!suyo->origen.isEmpty())
            leidas.insert(suyo->origen, suyo->pintada().imagen);
        QString origen;
        const PiezaPintada pintada = pintadaDe(*this, obra, *p, &leidas, &origen);
        suyo->cambiar(pintada);
        suyo->origen = origen;
        suyo->setRect(rectanguloDe(tamanoEnEscena(*p)));
        suyo->setPos(lugarEnEscena(*p));
        suyo->setVisible(enfocada.isEmpty() || enfocada == p->id);
    }
    // Como al armarlo entero, queda elegida sólo la última que lo estaba (si
    // ya es así, elegirla otra vez la volvería a pintar entera).
    const QList<QGraphicsItem *> elegidos = escena->selectedItems();
    for (const QGraphicsItem *item : elegidos) {
        if (item->data(kClaveId).toString() != elegidaAntes) {
            seleccionar(elegidaAntes);
            break;
        }
    }
}

QString EscenarioVista::ultimaElegida() const
{
    const QList<QGraphicsItem *> elegidos = escena->selectedItems();
    return elegidos.isEmpty() ? QString() : elegidos.last()->data(kClaveId).toString();
}

void EscenarioVista::seleccionar(const QString &id)
{
    const QScopedValueRollback<bool> calla(callando, true);
    escena->clearSelection();
    if (!id.isEmpty()) {
        const QList<QGraphicsItem *> todos = escena->items();
        for (QGraphicsItem *item : todos) {
            if (item->data(kClaveId).toString() == id)
                item->setSelected(true);
        }
    }
}

void EscenarioVista::enfocar(const QString &id)
{
    enfocada = id;
    // Esconder la pieza elegida la deja sin elegir: eso no lo eligió el chico.
    const QScopedValueRollback<bool> calla(callando, true);
    const QList<QGraphicsItem *> todos = escena->items();
    for (QGraphicsItem *item : todos) {
        const QString suyo = item->data(kClaveId).toString();
        if (!suyo.isEmpty())
            item->setVisible(id.isEmpty() || id == suyo);
    }
}

QPixmap EscenarioVista::imagen(const Obra &obra, const QString &nombre) const
{
    if (nombre.isEmpty() || carpetaDeRecursos.isEmpty())
        return QPixmap();
    const Recurso *recurso = obra.recurso(nombre, Imagen);
    if (!recurso || recurso->archivo.isEmpty())
        return QPixmap();
    // Una FIFO, un archivo que no es la imagen que dice o un SVG que nombra
    // archivos de afuera no se dibujan: la pieza queda como su figura de color.
    return QPixmap::fromImage(imagenDeArchivo(QDir(carpetaDeRecursos).filePath(recurso->archivo)));
}

void EscenarioVista::ajustar()
{
    vista->resetTransform();
    vista->fitInView(escena->sceneRect(), Qt::KeepAspectRatio);
}

QWidget *EscenarioVista::empezarEnsayo()
{
    ensayo->motor = motorDelEnsayo;
    setCurrentIndex(1);
    return ensayo;
}

void EscenarioVista::terminarEnsayo()
{
    setCurrentIndex(0);
    // Mientras se ensayaba, la vista escondida no siguió los cambios de
    // tamaño del panel: se ajusta al que tiene ahora, ya acomodada.
    QMetaObject::invokeMethod(this, &EscenarioVista::ajustar, Qt::QueuedConnection);
}

void EscenarioVista::resizeEvent(QResizeEvent *evento)
{
    QStackedWidget::resizeEvent(evento);
    // Después del cambio de tamaño entero, así se ajusta al tamaño final.
    QMetaObject::invokeMethod(this, &EscenarioVista::ajustar, Qt::QueuedConnection);
}

void EscenarioVista::soltadas(const QList<QPair<QString, QPointF>> &lugares)
{
    for (const auto &[id, lugar] : lugares)
        emit movida(id, lugar);
}

void EscenarioVista::cambioLaSeleccion()
{
    if (callando)
        return;
    const QList<QGraphicsItem *> elegidos = escena->selectedItems();
    emit elegida(elegidos.isEmpty() ? QString() : elegidos.first()->data(kClaveId).toString());
}

} // namespace tolvo
