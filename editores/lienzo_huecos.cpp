// Los huecos del lienzo: escribir un número o un texto en un renglón, o
// elegir el valor de un menú, escuchando los sonidos y las músicas antes. Un
// hueco de número sólo toma un número.

#include "editores/lienzo_guion.h"

#include "app/huecos.h"
#include "app/obra.h"
#include "editores/escucha.h"
#include "editores/numero_de_hueco.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

#include <functional>

namespace tolvo {

namespace {

QIcon muestraDeColor(const QString &valor)
{
    QPixmap muestra(16, 16);
    muestra.fill(QColor(valor));
    return QIcon(muestra);
}

// El borde se pone rojo mientras lo escrito en un hueco de número no es un
// número: Intro no lo toma, y así se ve por qué.
QString estiloDelRenglon(bool aceptable)
{
    return QStringLiteral("QLineEdit{border:2px solid %1;border-radius:12px;"
                          "background:#FFFFFF;font-weight:700;}")
        .arg(aceptable ? QStringLiteral("#6A1B76") : QStringLiteral("#C62828"));
}

// El renglón de un hueco. QLineEdit no avisa que terminó cuando pierde el foco
// con algo que su validador no acepta, y quedaría abierto sin foco encima del
// bloque: al irse el foco avisa igual (lo escrito no se toma).
class RenglonDeHueco : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> alIrse;

protected:
    void focusOutEvent(QFocusEvent *evento) override
    {
        QLineEdit::focusOutEvent(evento);
        // El menú del propio renglón (copiar, pegar) se lleva el foco un rato.
        if (evento->reason() != Qt::PopupFocusReason && !hasAcceptableInput() && alIrse)
            alIrse();
    }
};

} // namespace

void LienzoGuion::editarHueco(const Caja &caja, int hueco, const QRectF &rect, const QPoint &global)
{
    if (hueco < 0 || hueco >= caja.def->huecos.size())
        return;
    if (seEligeDeUnaLista(caja.def->huecos.at(hueco).tipo))
        elegirHueco(caja, hueco, global);
    else
        escribirHueco(caja, hueco, rect);
}

void LienzoGuion::escribirHueco(const Caja &caja, int hueco, const QRectF &rect)
{
    idEditado = idPieza;
    cajaEditada = caja;
    huecoEditado = hueco;
    auto *linea = new RenglonDeHueco(this);
    editor = linea;
    // Un juego guardado puede traer cualquier texto en un hueco de número: se
    // muestra tal cual, y sólo un número lo reemplaza.
    if (caja.def->huecos.at(hueco).tipo == TipoHueco::Numero)
        linea->setValidator(new ValidadorDeNumero(linea));
    linea->setText(hueco < caja.valores.size() ? caja.valores.at(hueco) : QString());
    linea->setAlignment(Qt::AlignCenter);
    linea->setStyleSheet(estiloDelRenglon(linea->hasAcceptableInput()));
    linea->setGeometry(rect.toRect().adjusted(-2, -2, 40, 2));
    connect(linea, &QLineEdit::textChanged, linea,
            [linea] { linea->setStyleSheet(estiloDelRenglon(linea->hasAcceptableInput())); });
    connect(linea, &QLineEdit::editingFinished, this, [this, linea] { terminarEdicion(linea); });
    linea->alIrse = [this, linea] { terminarEdicion(linea); };
    linea->selectAll();
    linea->show();
    linea->setFocus();
}

void LienzoGuion::guardarLoEscrito()
{
    if (!editor)
        return;
    // Al perder el foco el renglón termina la edición; si la ventana no tenía
    // el foco, no llega ese aviso y se termina acá.
    editor->clearFocus();
    if (editor)
        terminarEdicion(editor);
}

void LienzoGuion::terminarEdicion(QLineEdit *linea)
{
    if (linea != editor)
        return;
    const QString texto = linea->text();
    // En un hueco de número, lo que no es un número no se toma.
    const bool tomado = linea->hasAcceptableInput();
    editor = nullptr;
    linea->hide();
    linea->deleteLater();
    // Lo escrito va a la pieza en que se escribió, aunque ya se vea otra.
    Bloque *bloque = elMismo(idEditado, cajaEditada);
    if (tomado && bloque && huecoEditado < bloque->valores.size())
        bloque->valores[huecoEditado] = texto;
    medir();
    avisarCambio();
}

void LienzoGuion::elegirHueco(const Caja &caja, int hueco, const QPoint &global)
{
    const TipoHueco tipo = caja.def->huecos.at(hueco).tipo;
    const Elecciones lista = opciones(tipo);
    if (lista.isEmpty())
        return;
    const QString id = idPieza;
    QMenu menu(this);
    for (const Eleccion &eleccion : lista) {
        QAction *accion = menu.addAction(eleccion.first);
        accion->setData(eleccion.second);
        if (tipo == TipoHueco::Color)
            accion->setIcon(muestraDeColor(eleccion.second));
    }
    if (tipo == TipoHueco::Sonido || tipo == TipoHueco::Musica)
        escucharAlPasar(menu, tipo);
    const QAction *elegida = menu.exec(global);
    if (!elegida)
        return;
    Bloque *bloque = id == idPieza ? elMismo(id, caja) : nullptr;
    if (bloque && hueco < bloque->valores.size())
        bloque->valores[hueco] = elegida->data().toString();
    medir();
    avisarCambio();
}

} // namespace tolvo
