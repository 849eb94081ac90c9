#include "editores/panel_codigo.h"

#include "app/ajustes.h"
#include "app/cardil.h"
#include "app/herencia.h"
#include "app/obra.h"
#include "editores/editor_codigo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tolvo {

namespace {

const QString kClave = QStringLiteral("codigo/sin_comentarios");

// Lo que queda como código propio cuando el chico borra todo: la pieza sigue
// programándose con código.
const QString kCodigoVacio = QStringLiteral("basado_en Nodo2D\n");

// Lo que dice el botón es también el título de su pregunta.
const QString kVolverALosBloques = QStringLiteral("Volver a los bloques");
const QString kSacarComentarios = QStringLiteral("Sacar comentarios");

} // namespace

PanelCodigo::PanelCodigo(Obra *laObra, const Traductor *traductor, QWidget *padre)
    : QWidget(padre), obra(laObra)
{
    auto *caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);

    auto *barra = new QWidget(this);
    barra->setStyleSheet(QStringLiteral("background:#FBF8FC;"));
    auto *fila = new QHBoxLayout(barra);
    fila->setContentsMargins(10, 6, 10, 6);
    ayuda = new QLabel(barra);
    ayuda->setObjectName(QStringLiteral("ayuda"));
    ayuda->setWordWrap(true);
    botonComentarios = new QPushButton(barra);
    botonComentarios->setObjectName(QStringLiteral("comentarios"));
    botonModo = new QPushButton(barra);
    botonModo->setObjectName(QStringLiteral("modo"));
    botonComentarios->hide();
    botonModo->hide();
    fila->addWidget(ayuda, 1);
    fila->addWidget(botonComentarios);
    fila->addWidget(botonModo);
    caja->addWidget(barra);

    editor = new EditorCodigo(traductor, this);
    editor->setReadOnly(true);
    caja->addWidget(editor, 1);

    vistaSinComentarios = ajustes::guardados().value(kClave, false).toBool();

    connect(botonModo, &QPushButton::clicked, this, &PanelCodigo::alTocarModo);
    connect(botonComentarios, &QPushButton::clicked, this, &PanelCodigo::alTocarComentarios);
    connect(editor, &QPlainTextEdit::textChanged, this, &PanelCodigo::alEditar);
}

void PanelCodigo::mostrar(const QString &nuevoId, bool puedeEditar)
{
    const bool otraPieza = nuevoId != id;
    id = nuevoId;
    editable = puedeEditar;
    armar();
    // Un texto igual al de la pieza anterior queda en el editor, pero su
    // historia para deshacer es de la otra pieza: deshacer la escribiría acá.
    if (otraPieza)
        editor->document()->clearUndoRedoStacks();
}

void PanelCodigo::refrescar()
{
    const Pieza *p = obra->pieza(id);
    if (p && p->codigo.isEmpty())
        armar();
}

void PanelCodigo::marcarError(const QString &deId, int linea)
{
    if (deId != id)
        return;
    if (linea > 0 && linea <= lineas.size())
        linea = lineas.at(linea - 1);
    editor->marcarLinea(linea);
}

void PanelCodigo::armar()
{
    // Lo que el editor avisa mientras se arma no es una edición del chico.
    const QScopedValueRollback<bool> enArmado(armando, true);
    const Pieza *p = obra->pieza(id);
    editor->marcarLinea(0);
    lineas.clear();

    botonComentarios->setText(vistaSinComentarios ? QStringLiteral("Mostrar comentarios")
                                                  : QStringLiteral("Ocultar comentarios"));
    botonComentarios->setVisible(p != nullptr);

    if (!p) {
        ayuda->setText(QStringLiteral("Elegí algo del escenario para ver su código."));
        botonModo->hide();
        editor->clear();
        editor->setReadOnly(true);
    } else if (p->codigo.isEmpty()) {
        const int desplazamiento = editor->verticalScrollBar()->value();
        const QString texto = guionCardil(*obra, *p);
        editor->setPlainText(vistaSinComentarios ? sinComentarios(texto, &lineas) : texto);
        editor->verticalScrollBar()->setValue(desplazamiento);
        editor->setReadOnly(true);
        ayuda->setText(
            QStringLiteral("Así es «%1» en Cardil: lo arman tus bloques.").arg(p->nombre));
        botonModo->setText(QStringLiteral("Editar el código"));
        botonModo->setVisible(editable);
    } else {
        ayuda->setText(
            QStringLiteral("«%1» se programa con código: lo que escribas acá es lo que hace.")
                .arg(p->nombre));
        botonModo->setText(kVolverALosBloques);
        botonModo->show();
        QString texto = p->codigo;
        if (editable)
            botonComentarios->setText(kSacarComentarios);
        else if (vistaSinComentarios)
            texto = sinComentarios(texto, &lineas);
        // Un texto igual deja en paz el cursor y lo que se puede deshacer.
        if (editor->toPlainText() != texto)
            editor->setPlainText(texto);
        editor->setReadOnly(!editable);
    }
}

bool PanelCodigo::preguntar(const QString &titulo, const QString &texto)
{
    return QMessageBox::question(this, titulo, texto, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void PanelCodigo::alTocarModo()
{
    const Pieza *p = obra->pieza(id);
    if (!p)
        return;
    const bool aCodigo = p->codigo.isEmpty();
    const bool si =
        aCodigo
            ? preguntar(QStringLiteral("Programar con código"),
                        QStringLiteral("Desde ahora «%1» se programa escribiendo el código, y sus "
                                       "bloques se dejan de usar.\n\nSi después querés volver a "
                                       "los bloques, lo que escribas se borra.\n\n¿Seguimos?")
                            .arg(p->nombre))
            : preguntar(kVolverALosBloques,
                        QStringLiteral("«%1» vuelve a usar sus bloques, como estaban antes de "
                                       "escribir el código.\n\nLo que escribiste se borra. "
                                       "¿Seguimos?")
                            .arg(p->nombre));
    // La pregunta deja correr otros eventos: la pieza se busca de nuevo.
    Pieza *pieza = obra->pieza(id);
    if (!si || !pieza || pieza->codigo.isEmpty() != aCodigo)
        return;
    if (aCodigo) {
        const QString texto = guionCardil(*obra, *pieza);
        pieza->codigo = vistaSinComentarios ? sinComentarios(texto) : texto;
        if (pieza->codigo.isEmpty())
            pieza->codigo = kCodigoVacio;
    } else {
        pieza->codigo.clear();
    }
    armar();
    emit cambio(true);
}

void PanelCodigo::alTocarComentarios()
{
    const Pieza *p = obra->pieza(id);
    if (p && !p->codigo.isEmpty() && !editor->isReadOnly()) {
        if (!preguntar(kSacarComentarios,
                       QStringLiteral("Se borran los comentarios (lo que va después de un #) y "
                                      "queda solo el código.\n\nSi te arrepentís, Ctrl+Z los "
                                      "trae de vuelta. ¿Seguimos?")))
            return;
        // La pregunta deja correr otros eventos: se mira de nuevo.
        p = obra->pieza(id);
        if (!p || p->codigo.isEmpty() || editor->isReadOnly())
            return;
        // Con el cursor del editor: un solo paso que Ctrl+Z deshace, y que
        // llega al código propio como cualquier otra edición.
        QTextCursor cursor = editor->textCursor();
        cursor.select(QTextCursor::Document);
        cursor.insertText(sinComentarios(editor->toPlainText()));
        editor->setTextCursor(cursor);
        return;
    }
    vistaSinComentarios = !vistaSinComentarios;
    ajustes::guardados().setValue(kClave, vistaSinComentarios);
    armar();
}

void PanelCodigo::alEditar()
{
    if (armando)
        return;
    Pieza *p = obra->pieza(id);
    if (!p || p->codigo.isEmpty() || editor->isReadOnly())
        return;
    const QString texto = editor->toPlainText();
    const QString nuevo = texto.isEmpty() ? kCodigoVacio : texto;
    // Qt también avisa cuando el resaltador vuelve a pintar todo el texto:
    // eso no es una edición del chico.
    if (nuevo == p->codigo)
        return;
    p->codigo = nuevo;
    emit cambio(false);
}

} // namespace tolvo
