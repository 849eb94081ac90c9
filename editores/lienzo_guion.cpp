#include "editores/lienzo_guion.h"

#include "app/obra.h"
#include "editores/acciones.h"
#include "editores/dibujo_bloques.h"
#include "editores/guion.h"
#include "editores/paleta.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tolvo {

namespace {

// Lo que pinta una caja: su contorno llega 5 más abajo por la lengüeta y el
// sombrero de un evento sube un poco sobre su esquina.
QRectF huellaDe(const Caja &caja)
{
    return QRectF(caja.rect.x() - 2, caja.rect.y() - 6, caja.rect.width() + 4,
                  caja.abajo - caja.rect.y() + 14);
}

void pintarCajas(QPainter &pintor, const QList<Caja> &cajas, const QRegion &expuesto)
{
    for (const Caja &caja : cajas) {
        if (!expuesto.intersects(huellaDe(caja).toAlignedRect()))
            continue;
        dibujo::pintar(pintor, *caja.def, caja.valores, caja.rect.topLeft(), caja.rect.width(),
                       caja.altoCuerpo, false);
    }
}

void pintarGrilla(QPainter &pintor, const QRect &expuesto, const QSize &tamano)
{
    // Sólo los puntos de lo que se pinta: los demás ya están.
    const int desdeX = std::max(0, (expuesto.left() - 12 + 23) / 24);
    const int desdeY = std::max(0, (expuesto.top() - 12 + 23) / 24);
    const int hastaX = std::min(tamano.width() - 1, expuesto.right());
    const int hastaY = std::min(tamano.height() - 1, expuesto.bottom());
    QList<QPoint> puntos;
    for (int y = 12 + 24 * desdeY; y <= hastaY; y += 24) {
        for (int x = 12 + 24 * desdeX; x <= hastaX; x += 24)
            puntos << QPoint(x, y);
    }
    pintor.setPen(QColor(0xE6, 0xDD, 0xEA));
    pintor.drawPoints(puntos.constData(), int(puntos.size()));
}

} // namespace

QString avisoDelLienzo(const Pieza *pieza)
{
    if (!pieza)
        return QStringLiteral("Elegí algo del escenario para ver su guion.");
    // Los eventos se nombran como se ven en la paleta, desde el catálogo.
    auto nombre = [](const QString &id) {
        const DefBloque *def = defBloque(id);
        return def ? def->texto : id;
    };
    return QStringLiteral("Arrastrá acá las acciones de «%1».\nEmpezá por un evento, por ejemplo "
                          "«%2» o «%3».")
        .arg(pieza->nombre, nombre(QStringLiteral("al_empezar")),
             nombre(QStringLiteral("todo_el_tiempo")));
}

LienzoGuion::LienzoGuion(Obra *obraAbierta, Acciones *paleta, Guion *pestana)
    : QWidget(pestana), obra(obraAbierta), acciones(paleta)
{
    setAcceptDrops(true);
    setMouseTracking(false);
    medir();
}

LienzoGuion::~LienzoGuion() = default;

Pieza *LienzoGuion::pieza() const
{
    return obra ? obra->pieza(idPieza) : nullptr;
}

Bloque *LienzoGuion::elMismo(const QString &id, const Caja &caja) const
{
    Pieza *duena = obra ? obra->pieza(id) : nullptr;
    if (!duena || !caja.def)
        return nullptr;
    Bloque *bloque = bloqueEn(duena->guion, caja.pila, caja.camino);
    if (!bloque || bloque->id != caja.def->id || bloque->valores != caja.valores)
        return nullptr;
    return bloque;
}

void LienzoGuion::avisarCambio()
{
    emit cambio();
}

void LienzoGuion::mostrar(const QString &id)
{
    guardarLoEscrito();
    // Lo sacado de una pila vuelve a su lugar: la pieza queda como estaba.
    if (origen.pila >= 0) {
        if (Pieza *p = pieza())
            devolver(p->guion, origen, arrastre);
    }
    dejarDeLlevar();
    idPieza = id;
    medir();
}

void LienzoGuion::medir()
{
    ++medidas;
    cajas.clear();
    cajasArrastre.clear();
    if (const Pieza *p = pieza()) {
        for (int k = 0; k < p->guion.size(); ++k) {
            const Pila &pila = p->guion.at(k);
            medirLista(pila.bloques, QPointF(pila.x, pila.y), k, {}, cajas);
        }
    }
    imagenArrastre = QPixmap();
    if (!arrastre.isEmpty())
        altoArrastre = medirLista(arrastre, posArrastre, -1, {}, cajasArrastre);
    double ancho = 300;
    double alto = 300;
    for (const Caja &caja : std::as_const(cajas)) {
        ancho = std::max(ancho, caja.rect.x() + caja.rect.width() + 60);
        alto = std::max(alto, caja.abajo + 120);
    }
    setMinimumSize(int(ancho), int(alto));
    update();
}

void LienzoGuion::medirLlevado()
{
    // Lo que llega de la paleta entra y sale sin tocar la pieza: sus cajas
    // siguen valiendo y el mínimo no cuenta lo llevado. Ubicar todo de nuevo
    // costaría lo mismo que soltar, y en una pieza grande se nota.
    imagenArrastre = QPixmap();
    cajasArrastre.clear();
    if (!arrastre.isEmpty())
        altoArrastre = medirLista(arrastre, posArrastre, -1, {}, cajasArrastre);
    update();
}

void LienzoGuion::buscarDestino()
{
    cajasArrastre.clear();
    altoArrastre = medirLista(arrastre, posArrastre, -1, {}, cajasArrastre);
    const DefBloque *primero =
        pieza() && !arrastre.isEmpty() ? defBloque(arrastre.first().id) : nullptr;
    destino = tolvo::buscarDestino(cajas, primero, altoArrastre, posArrastre);
}

void LienzoGuion::soltar(const std::optional<QPoint> &global)
{
    Pieza *p = pieza();
    // Soltar en la paleta es la manera de borrar lo que se lleva.
    const bool borrar = !p || (global && acciones && acciones->contiene(*global));
    if (!borrar)
        ponerEn(p->guion, destino, arrastre, posArrastre);
    dejarDeLlevar();
    medir();
    avisarCambio();
}

void LienzoGuion::dejarDeLlevar()
{
    imagenArrastre = QPixmap();
    arrastre.clear();
    cajasArrastre.clear();
    altoArrastre = 0;
    destino = Destino{};
    origen = Origen{};
}

QRegion LienzoGuion::huellaLlevada() const
{
    // Un rectángulo para lo llevado y otro para su sombra: pocos rectángulos
    // recortan más rápido que uno por bloque.
    QRectF llevado;
    for (const Caja &caja : cajasArrastre)
        llevado |= huellaDe(caja);
    QRegion huella(llevado.toAlignedRect());
    if (destino.pila >= 0 && !arrastre.isEmpty()) {
        if (const DefBloque *def = defBloque(arrastre.first().id)) {
            Caja sombra;
            sombra.rect =
                QRectF(destino.punto, QSizeF(dibujo::ancho(*def, arrastre.first().valores),
                                             dibujo::altoArriba(*def)));
            sombra.abajo = sombra.rect.bottom();
            if (def->forma == DefBloque::EnC)
                sombra.abajo += dibujo::kCuerpoVacio + dibujo::kPie;
            huella += huellaDe(sombra).toAlignedRect();
        }
    }
    return huella;
}

void LienzoGuion::moverLlevado(const QPointF &punto)
{
    // Sólo se pinta de nuevo donde estaban y donde quedan lo llevado y su sombra.
    const QRegion antes = huellaLlevada();
    posArrastre = punto - agarre;
    buscarDestino();
    update(antes + huellaLlevada());
}

void LienzoGuion::sacar(const Caja &caja, const QPointF &punto)
{
    Pieza *p = pieza();
    const bool pilaEntera = caja.camino == Camino{0};
    origen = Origen{caja.pila, caja.camino, pilaEntera, caja.rect.topLeft()};
    arrastre = sacarDesde(p->guion, caja.pila, caja.camino);
    if (arrastre.isEmpty()) {
        dejarDeLlevar();
        return;
    }
    posArrastre = caja.rect.topLeft();
    agarre = punto - posArrastre;
    medir();
}

void LienzoGuion::mousePressEvent(QMouseEvent *evento)
{
    guardarLoEscrito();
    // Otro botón mientras se lleva algo no suelta ni saca nada.
    if (!arrastre.isEmpty() || !pieza())
        return;
    const QPointF punto = evento->position();
    const auto tocada = std::find_if(cajas.crbegin(), cajas.crend(),
                                     [&](const Caja &c) { return c.rect.contains(punto); });
    if (tocada == cajas.crend())
        return;
    const Caja caja = *tocada;
    const QPoint global = evento->globalPosition().toPoint();
    if (evento->button() == Qt::RightButton) {
        menuDeBloque(caja, global);
        return;
    }
    const QList<QRectF> rects = dibujo::huecos(*caja.def, caja.valores, caja.rect.topLeft());
    for (int i = 0; i < rects.size(); ++i) {
        if (rects.at(i).contains(punto)) {
            editarHueco(caja, i, rects.at(i), global);
            return;
        }
    }
    sacar(caja, punto);
}

void LienzoGuion::mouseReleaseEvent(QMouseEvent *evento)
{
    if (arrastre.isEmpty())
        return;
    buscarDestino();
    soltar(evento->globalPosition().toPoint());
}

void LienzoGuion::mouseMoveEvent(QMouseEvent *evento)
{
    if (!arrastre.isEmpty())
        moverLlevado(evento->position());
}

void LienzoGuion::menuDeBloque(const Caja &caja, const QPoint &global)
{
    const QString id = idPieza;
    QMenu menu(this);
    QAction *borrar = menu.addAction(QStringLiteral("Borrar este bloque"));
    if (menu.exec(global) != borrar)
        return;
    // El menú tuvo su propio ciclo de eventos: se borra sólo si el bloque
    // sigue en su lugar.
    Pieza *p = obra->pieza(id);
    if (id != idPieza || !elMismo(id, caja) || !borrarEn(p->guion, caja.pila, caja.camino))
        return;
    medir();
    avisarCambio();
}

void LienzoGuion::paintEvent(QPaintEvent *evento)
{
    QPainter pintor(this);
    const QRegion &expuesto = evento->region();
    for (const QRect &parte : expuesto) {
        pintor.fillRect(parte, QColor(0xFB, 0xF8, 0xFC));
        pintarGrilla(pintor, parte, size());
    }
    const Pieza *p = pieza();
    if (!p || (p->guion.isEmpty() && arrastre.isEmpty())) {
        QFont fuente = font();
        fuente.setPointSizeF(fuente.pointSizeF() * 1.1);
        pintor.setFont(fuente);
        pintor.setPen(QColor(0x7A, 0x6E, 0x7D));
        pintor.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                        avisoDelLienzo(p));
    }
    pintarCajas(pintor, cajas, expuesto);
    if (arrastre.isEmpty())
        return;
    if (destino.pila >= 0) {
        const Bloque &primero = arrastre.first();
        if (const DefBloque *def = defBloque(primero.id)) {
            dibujo::pintar(pintor, *def, primero.valores, destino.punto,
                           dibujo::ancho(*def, primero.valores), dibujo::kCuerpoVacio, true);
        }
    }
    pintarLlevado(pintor);
}

void LienzoGuion::pintarLlevado(QPainter &pintor)
{
    // Lo llevado no cambia mientras se lleva: se pinta una vez en una imagen
    // y en cada cuadro sólo se copia, un poco transparente. La imagen guarda
    // la fracción de píxel de la esquina, así queda igual que pintado ahí.
    const QPointF base(std::floor(posArrastre.x()), std::floor(posArrastre.y()));
    const QPointF fraccion = posArrastre - base;
    if (imagenArrastre.isNull() || fraccion != fraccionArrastre) {
        QRectF huella;
        for (const Caja &caja : std::as_const(cajasArrastre))
            huella |= huellaDe(caja);
        const QRect lugar = huella.translated(-base).toAlignedRect();
        const qreal escala = devicePixelRatioF();
        QPixmap imagen(lugar.size() * escala);
        imagen.setDevicePixelRatio(escala);
        imagen.fill(Qt::transparent);
        QPainter enImagen(&imagen);
        enImagen.translate(-base - QPointF(lugar.topLeft()));
        pintarCajas(enImagen, cajasArrastre, QRegion(huella.toAlignedRect()));
        imagenArrastre = imagen;
        fraccionArrastre = fraccion;
        lugarArrastre = lugar.topLeft();
    }
    pintor.setOpacity(0.92);
    pintor.drawPixmap(base + QPointF(lugarArrastre), imagenArrastre);
}

void LienzoGuion::dragEnterEvent(QDragEnterEvent *evento)
{
    const QString id = idDeBloque(evento->mimeData());
    // Un id que no está en el catálogo sería un bloque que nadie ve ni puede
    // borrar.
    if (!arrastre.isEmpty() || !pieza() || !defBloque(id)) {
        evento->ignore();
        return;
    }
    // Lo escrito en un hueco va a su bloque antes de que lo nuevo mueva los
    // caminos.
    guardarLoEscrito();
    evento->acceptProposedAction();
    arrastre = {bloqueNuevo(id)};
    origen = Origen{};
    agarre = QPointF(24, 20);
    posArrastre = evento->position() - agarre;
    medirLlevado();
}

void LienzoGuion::dragMoveEvent(QDragMoveEvent *evento)
{
    if (arrastre.isEmpty()) {
        evento->ignore();
        return;
    }
    evento->acceptProposedAction();
    moverLlevado(evento->position());
}

void LienzoGuion::dragLeaveEvent(QDragLeaveEvent *)
{
    // Sólo se descarta lo que vino de la paleta, que no estaba en la pieza.
    if (origen.pila >= 0)
        return;
    dejarDeLlevar();
    medirLlevado();
}

void LienzoGuion::dropEvent(QDropEvent *evento)
{
    if (arrastre.isEmpty()) {
        evento->ignore();
        return;
    }
    evento->acceptProposedAction();
    posArrastre = evento->position() - agarre;
    buscarDestino();
    soltar();
}

} // namespace tolvo
