// La pestaña del código como la usa un chico: pasar una pieza de bloques a
// código y de vuelta (contestando las preguntas), escribir, sacar y ocultar
// comentarios, lo que cambia con el permiso de editar, la línea de un error, y
// que lo escrito nunca se pierde, termine como termine la edición.

#include "app/cardil.h"
#include "app/generador.h"
#include "app/herencia.h"
#include "app/obra.h"
#include "editores/editor_codigo.h"
#include "editores/panel_codigo.h"
#include "godot/traductor.h"
#include "tests/editores/respuesta.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

using namespace tolvo;

namespace {

const QString kVacio = QStringLiteral("basado_en Nodo2D\n");

// Un código propio con comentarios en el medio, para el mapa de líneas.
const QString kPropio = QStringLiteral("basado_en Personaje2D\n"
                                       "# lo que hace\n"
                                       "\n"
                                       "funcion _al_iniciar():\n"
                                       "\t# primero\n"
                                       "\tposicion = Par(1, 2) # acá\n");

const QString kClave = QStringLiteral("codigo/sin_comentarios");

EditorCodigo *editorDe(const PanelCodigo *panel)
{
    return panel->findChild<EditorCodigo *>();
}

} // namespace

class PruebaPanelCodigo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sinPieza();
    void modos_data();
    void modos();
    void permiso_data();
    void permiso();
    void ocultarComentarios();
    void sacarComentariosSeDeshace();
    void rearmarIgualNoTocaElEditor();
    void deshacerNoCruzaDePieza();
    void repintarNoEsEditar();
    void desplazamientoEnBloques();
    void marcarError_data();
    void marcarError();
    void noSePierdeAlElegirOtraPieza();
    void noSePierdeAlEnsayar();
    void noSePierdeConElBotonDeModo();

private:
    Pieza &personaje() { return *obra.pieza(idPersonaje); }
    QString escribirAlFinal(const QString &texto);
    // Una pestaña nueva, que arranca con la vista de comentarios guardada.
    void abrirConVista(bool sinComentarios);
    EditorCodigo *editor() const { return editorDe(panel); }
    QLabel *ayuda() const { return panel->findChild<QLabel *>(QStringLiteral("ayuda")); }
    QPushButton *botonModo() const
    {
        return panel->findChild<QPushButton *>(QStringLiteral("modo"));
    }
    QPushButton *botonComentarios() const
    {
        return panel->findChild<QPushButton *>(QStringLiteral("comentarios"));
    }

    QTemporaryDir ajustes;
    Traductor traductor;
    Obra obra;
    QString idPersonaje;
    QString idMoneda;
    PanelCodigo *panel = nullptr;
};

void PruebaPanelCodigo::initTestCase()
{
    QVERIFY(ajustes.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    QVERIFY(traductor.cargarIncluida());
}

void PruebaPanelCodigo::init()
{
    QSettings(QStringLiteral("Ulmar"), QStringLiteral("Tolvo")).clear();
    obra = Obra::nueva();
    idPersonaje = obra.piezas.at(0).id;
    QCOMPARE(obra.piezas.at(0).modelo, QStringLiteral("personaje"));
    idMoneda = obra.agregar(QStringLiteral("moneda"), QPointF(100, 100))->id;
    panel = new PanelCodigo(&obra, &traductor);
    panel->resize(500, 300);
    panel->show();
}

void PruebaPanelCodigo::cleanup()
{
    delete panel;
    panel = nullptr;
}

void PruebaPanelCodigo::abrirConVista(bool sinComentarios)
{
    QSettings(QStringLiteral("Ulmar"), QStringLiteral("Tolvo")).setValue(kClave, sinComentarios);
    delete panel;
    panel = new PanelCodigo(&obra, &traductor);
    panel->resize(500, 300);
    panel->show();
}

QString PruebaPanelCodigo::escribirAlFinal(const QString &texto)
{
    editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor(), texto);
    return editor()->toPlainText();
}

void PruebaPanelCodigo::sinPieza()
{
    QVERIFY(ayuda()->text().isEmpty());
    QVERIFY(editor()->toPlainText().isEmpty());
    QVERIFY(botonModo()->isHidden());
    QVERIFY(botonComentarios()->isHidden());

    panel->mostrar(QStringLiteral("pieza_999"), true);
    QCOMPARE(ayuda()->text(), QStringLiteral("Elegí algo del escenario para ver su código."));
    QCOMPARE(ayuda()->objectName(), QStringLiteral("ayuda"));
    QVERIFY(botonModo()->isHidden());
    QVERIFY(botonComentarios()->isHidden());
    QVERIFY(editor()->isReadOnly());
    QVERIFY(editor()->toPlainText().isEmpty());
}

// De bloques a código y de vuelta; lo que queda como código propio.
void PruebaPanelCodigo::modos_data()
{
    QTest::addColumn<bool>("conCodigo");      // la pieza empieza en modo código
    QTest::addColumn<bool>("sinComentarios"); // la vista de antes
    QTest::addColumn<QString>("accion");      // "modo" o "borrar todo"
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>(
        "queda"); // "<bloques>", "<bloques sin comentarios>", "<propio>" o el texto
    QTest::addColumn<QString>("pregunta"); // título, vacío si no hay
    QTest::addColumn<QList<bool>>("cambios");

    const int si = QMessageBox::Yes;
    const int no = QMessageBox::No;
    QTest::newRow("a código con la vista entera: con comentarios")
        << false << false << "modo" << si << "<bloques>"
        << "Programar con código" << QList<bool>{true};
    QTest::newRow("a código con la vista sin comentarios: sin ellos")
        << false << true << "modo" << si << "<bloques sin comentarios>"
        << "Programar con código" << QList<bool>{true};
    QTest::newRow("a código, pero no") << false << false << "modo" << no << ""
                                       << "Programar con código" << QList<bool>{};
    QTest::newRow("borrar todo el código: queda el mínimo, en modo código")
        << true << false << "borrar todo" << si << kVacio << "" << QList<bool>{false};
    QTest::newRow("volver a los bloques") << true << false << "modo" << si << ""
                                          << "Volver a los bloques" << QList<bool>{true};
    QTest::newRow("volver a los bloques, pero no") << true << false << "modo" << no << "<propio>"
                                                   << "Volver a los bloques" << QList<bool>{};
}

void PruebaPanelCodigo::modos()
{
    QFETCH(bool, conCodigo);
    QFETCH(bool, sinComentarios);
    QFETCH(QString, accion);
    QFETCH(int, respuesta);
    QFETCH(QString, queda);
    QFETCH(QString, pregunta);
    QFETCH(QList<bool>, cambios);

    const QString bloques = guionCardil(obra, personaje());
    QVERIFY(bloques.contains(QLatin1Char('#')));
    const int pilas = int(personaje().guion.size());
    QVERIFY(pilas > 0);
    if (conCodigo)
        personaje().codigo = kPropio;
    abrirConVista(sinComentarios);
    panel->mostrar(idPersonaje, true);
    QSignalSpy cambio(panel, &PanelCodigo::cambio);

    Respuesta r{QMessageBox::StandardButton(respuesta)};
    if (accion == QLatin1String("modo")) {
        QTest::mouseClick(botonModo(), Qt::LeftButton);
    } else {
        QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Delete);
        QCOMPARE(editor()->toPlainText(), QString());
    }
    QCOMPARE(r.titulo, pregunta);
    if (!pregunta.isEmpty())
        QVERIFY2(r.texto.contains(QStringLiteral("«%1»").arg(personaje().nombre)),
                 qPrintable(r.texto));

    const QString esperado = queda == QLatin1String("<bloques>") ? bloques
                             : queda == QLatin1String("<bloques sin comentarios>")
                                 ? tolvo::sinComentarios(bloques)
                             : queda == QLatin1String("<propio>") ? kPropio
                                                                  : queda;
    QCOMPARE(personaje().codigo, esperado);
    QList<bool> emitidos;
    for (const QList<QVariant> &c : std::as_const(cambio))
        emitidos << c.at(0).toBool();
    QCOMPARE(emitidos, cambios);
    // Los bloques no se tocan nunca.
    QCOMPARE(int(personaje().guion.size()), pilas);
    QCOMPARE(guionCardil(obra, personaje()), bloques);

    // Lo que muestra después, según el modo en que quedó.
    const QString nombre = personaje().nombre;
    if (personaje().codigo.isEmpty()) {
        QCOMPARE(ayuda()->text(),
                 QStringLiteral("Así es «%1» en Cardil: lo arman tus bloques.").arg(nombre));
        QCOMPARE(botonModo()->text(), QStringLiteral("Editar el código"));
        QVERIFY(editor()->isReadOnly());
        QCOMPARE(editor()->toPlainText(),
                 sinComentarios ? tolvo::sinComentarios(bloques) : bloques);
    } else {
        QCOMPARE(ayuda()->text(),
                 QStringLiteral("«%1» se programa con código: lo que escribas acá es lo que hace.")
                     .arg(nombre));
        QCOMPARE(botonModo()->text(), QStringLiteral("Volver a los bloques"));
        QCOMPARE(botonComentarios()->text(), QStringLiteral("Sacar comentarios"));
        QVERIFY(!editor()->isReadOnly());
        // Lo vacío se sigue viendo vacío hasta que se vuelva a mostrar.
        if (accion == QLatin1String("borrar todo"))
            QCOMPARE(editor()->toPlainText(), QString());
        else
            QCOMPARE(editor()->toPlainText(), esperado);
    }
}

// Con permiso o sin él, en cada modo: qué botones hay y si lo escrito llega.
void PruebaPanelCodigo::permiso_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("conCodigo");
    QTest::addColumn<bool>("hayBotonModo");
    QTest::addColumn<bool>("escribeLlega");

    QTest::newRow("con permiso, en bloques: se ofrece el código") << true << false << true << false;
    QTest::newRow("con permiso, en código: se escribe") << true << true << true << true;
    QTest::newRow("sin permiso, en bloques: ninguna entrada al código")
        << false << false << false << false;
    QTest::newRow("sin permiso, en código: solo leer, y se puede volver")
        << false << true << true << false;
}

void PruebaPanelCodigo::permiso()
{
    QFETCH(bool, editable);
    QFETCH(bool, conCodigo);
    QFETCH(bool, hayBotonModo);
    QFETCH(bool, escribeLlega);
    if (conCodigo)
        personaje().codigo = kPropio;
    const QString antes = personaje().codigo;
    panel->mostrar(idPersonaje, editable);
    QCOMPARE(!botonModo()->isHidden(), hayBotonModo);
    if (conCodigo)
        QCOMPARE(botonModo()->text(), QStringLiteral("Volver a los bloques"));
    QCOMPARE(editor()->isReadOnly(), !escribeLlega);

    QSignalSpy cambio(panel, &PanelCodigo::cambio);
    const QString escrito = escribirAlFinal(QStringLiteral("saltar()"));
    QCOMPARE(personaje().codigo, escribeLlega ? escrito : antes);
    QCOMPARE(cambio.size(), escribeLlega ? int(QStringLiteral("saltar()").size()) : 0);
}

void PruebaPanelCodigo::ocultarComentarios()
{
    QSettings guardados(QStringLiteral("Ulmar"), QStringLiteral("Tolvo"));
    panel->mostrar(idPersonaje, false);
    const QString bloques = guionCardil(obra, personaje());
    QCOMPARE(botonComentarios()->text(), QStringLiteral("Ocultar comentarios"));

    QTest::mouseClick(botonComentarios(), Qt::LeftButton);
    QCOMPARE(botonComentarios()->text(), QStringLiteral("Mostrar comentarios"));
    QCOMPARE(editor()->toPlainText(), sinComentarios(bloques));
    guardados.sync();
    QCOMPARE(guardados.value(kClave), QVariant(true));

    // Otra pestaña (otra vez el programa) lee lo guardado.
    PanelCodigo otro(&obra, &traductor);
    otro.mostrar(idPersonaje, false);
    QCOMPARE(editorDe(&otro)->toPlainText(), sinComentarios(bloques));

    // Un código propio que no se puede editar también se ve sin comentarios.
    personaje().codigo = kPropio;
    panel->mostrar(idPersonaje, false);
    QCOMPARE(editor()->toPlainText(), sinComentarios(kPropio));
    QCOMPARE(personaje().codigo, kPropio);

    QTest::mouseClick(botonComentarios(), Qt::LeftButton);
    QCOMPARE(editor()->toPlainText(), kPropio);
    guardados.sync();
    QCOMPARE(guardados.value(kClave), QVariant(false));
}

void PruebaPanelCodigo::sacarComentariosSeDeshace()
{
    QSettings guardados(QStringLiteral("Ulmar"), QStringLiteral("Tolvo"));
    personaje().codigo = kPropio;
    panel->mostrar(idPersonaje, true);
    QCOMPARE(botonComentarios()->text(), QStringLiteral("Sacar comentarios"));
    QSignalSpy cambio(panel, &PanelCodigo::cambio);

    {
        Respuesta no{QMessageBox::No};
        QTest::mouseClick(botonComentarios(), Qt::LeftButton);
        QCOMPARE(no.titulo, QStringLiteral("Sacar comentarios"));
    }
    QCOMPARE(personaje().codigo, kPropio);
    QCOMPARE(cambio.size(), 0);

    Respuesta si{QMessageBox::Yes};
    QTest::mouseClick(botonComentarios(), Qt::LeftButton);
    QCOMPARE(personaje().codigo, sinComentarios(kPropio));
    QCOMPARE(editor()->toPlainText(), sinComentarios(kPropio));
    QVERIFY(!cambio.isEmpty());
    QVERIFY(!guardados.contains(kClave));

    // Un Ctrl+Z los trae de vuelta, y eso también llega al código propio.
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor()->toPlainText(), kPropio);
    QCOMPARE(personaje().codigo, kPropio);

    // Sacarlos no cambió la vista: sin poder editar, el código se ve entero.
    panel->mostrar(idPersonaje, false);
    QCOMPARE(botonComentarios()->text(), QStringLiteral("Ocultar comentarios"));
    QCOMPARE(editor()->toPlainText(), kPropio);
}

void PruebaPanelCodigo::rearmarIgualNoTocaElEditor()
{
    personaje().codigo = kPropio;
    panel->mostrar(idPersonaje, true);
    const QString escrito = escribirAlFinal(QStringLiteral("x"));
    editor()->moveCursor(QTextCursor::Up);
    const int cursor = editor()->textCursor().position();
    panel->mostrar(idPersonaje, true);
    QCOMPARE(editor()->toPlainText(), escrito);
    QCOMPARE(editor()->textCursor().position(), cursor);
    QVERIFY(editor()->document()->isUndoAvailable());
    panel->refrescar(); // en modo código no hace nada
    QVERIFY(editor()->document()->isUndoAvailable());
}

// Dos piezas con el mismo código: lo que se deshace o rehace en una no
// aparece en la otra.
void PruebaPanelCodigo::deshacerNoCruzaDePieza()
{
    personaje().codigo = kVacio;
    obra.pieza(idMoneda)->codigo = kVacio;
    panel->mostrar(idPersonaje, true);
    escribirAlFinal(QStringLiteral("hola"));
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(personaje().codigo, kVacio);
    panel->mostrar(idMoneda, true);
    QTest::keyClick(editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(editor(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(obra.pieza(idMoneda)->codigo, kVacio);
    QCOMPARE(editor()->toPlainText(), kVacio);
}

// Cambiar la clase más abajo de la primera línea hace repintar todo el texto
// después; eso no es otra edición (durante un ensayo diría «Cambiaste el código»).
void PruebaPanelCodigo::repintarNoEsEditar()
{
    personaje().codigo = QStringLiteral("# mío\nbasado_en Area2D\n");
    panel->mostrar(idPersonaje, true);
    QSignalSpy cambio(panel, &PanelCodigo::cambio);
    editor()->moveCursor(QTextCursor::Down);
    editor()->moveCursor(QTextCursor::EndOfBlock);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(editor(), Qt::Key_Backspace);
    QTest::keyClicks(editor(), QStringLiteral("Personaje2D"));
    QCOMPARE(personaje().codigo, QStringLiteral("# mío\nbasado_en Personaje2D\n"));
    QCOMPARE(cambio.size(), 17);
    QSignalSpy repintado(editor()->document(), &QTextDocument::contentsChanged);
    QTRY_VERIFY(!repintado.isEmpty());
    QCOMPARE(cambio.size(), 17);
}

void PruebaPanelCodigo::desplazamientoEnBloques()
{
    // Bloques de sobra para que el texto no entre en la vista.
    Pieza &p = personaje();
    for (int i = 0; i < 6; ++i)
        p.guion << p.guion.first();
    panel->mostrar(idPersonaje, false);
    QScrollBar *barra = editor()->verticalScrollBar();
    QVERIFY(barra->maximum() > 10);
    barra->setValue(10);
    p.guion << p.guion.first();
    panel->refrescar();
    QCOMPARE(editor()->toPlainText(), guionCardil(obra, p));
    QCOMPARE(barra->value(), 10);
}

// La línea de un error del motor es del texto entero de la pieza.
void PruebaPanelCodigo::marcarError_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("sinComentarios");
    QTest::addColumn<QString>("pieza"); // la del error
    QTest::addColumn<int>("linea");
    QTest::addColumn<int>("marcada"); // 0: ninguna

    // kPropio sin comentarios: 1 basado_en, 2 vacía, 3 funcion, 4 posicion.
    QTest::newRow("vista entera") << false << false << "personaje" << 6 << 6;
    QTest::newRow("sin comentarios: la línea que se ve") << false << true << "personaje" << 6 << 4;
    QTest::newRow("sin comentarios, en un comentario: la siguiente que se ve")
        << false << true << "personaje" << 5 << 4;
    QTest::newRow("sin comentarios, la primera") << false << true << "personaje" << 1 << 1;
    QTest::newRow("editable: siempre el texto entero") << true << true << "personaje" << 6 << 6;
    QTest::newRow("más allá del final") << false << false << "personaje" << 9 << 0;
    QTest::newRow("sin línea") << false << false << "personaje" << 0 << 0;
    QTest::newRow("otra pieza") << false << false << "moneda" << 6 << 0;
}

void PruebaPanelCodigo::marcarError()
{
    QFETCH(bool, editable);
    QFETCH(bool, sinComentarios);
    QFETCH(QString, pieza);
    QFETCH(int, linea);
    QFETCH(int, marcada);
    personaje().codigo = kPropio;
    abrirConVista(sinComentarios);
    panel->mostrar(idPersonaje, editable);
    editor()->moveCursor(QTextCursor::End);
    const int cursor = editor()->textCursor().position();

    panel->marcarError(pieza == QLatin1String("moneda") ? idMoneda : idPersonaje, linea);
    const QList<QTextEdit::ExtraSelection> marcas = editor()->extraSelections();
    QCOMPARE(marcas.size(), marcada > 0 ? 1 : 0);
    if (marcada > 0) {
        QCOMPARE(marcas.first().cursor.blockNumber() + 1, marcada);
        QCOMPARE(editor()->textCursor().blockNumber() + 1, marcada);
    } else {
        QCOMPARE(editor()->textCursor().position(), cursor);
    }
    // Volver a mostrar la pieza saca la marca.
    panel->mostrar(idPersonaje, editable);
    QVERIFY(editor()->extraSelections().isEmpty());
}

// Lo escrito ya está en la pieza cuando se elige otra, y vuelve al volver.
void PruebaPanelCodigo::noSePierdeAlElegirOtraPieza()
{
    personaje().codigo = kPropio;
    panel->mostrar(idPersonaje, true);
    const QString escrito = escribirAlFinal(QStringLiteral("\tsaltar()"));
    panel->mostrar(idMoneda, true);
    QCOMPARE(personaje().codigo, escrito);
    QCOMPARE(editor()->toPlainText(), guionCardil(obra, *obra.pieza(idMoneda)));
    panel->mostrar(idPersonaje, true);
    QCOMPARE(editor()->toPlainText(), escrito);
}

// Un ensayo lee la obra: el proyecto lleva lo último que se escribió.
void PruebaPanelCodigo::noSePierdeAlEnsayar()
{
    personaje().codigo = kPropio;
    panel->mostrar(idPersonaje, true);
    editor()->setFocus();
    const QString escrito = escribirAlFinal(QStringLiteral("\tsaltar()"));
    const Proyecto proyecto = generarProyecto(obra, QString());
    QCOMPARE(proyecto.archivos.value(idPersonaje + QStringLiteral(".cdl")), escrito);
}

// El botón de modo pregunta antes de borrar: con un no, lo escrito queda en
// la pieza y en el editor, con su historia para deshacer.
void PruebaPanelCodigo::noSePierdeConElBotonDeModo()
{
    personaje().codigo = kPropio;
    panel->mostrar(idPersonaje, true);
    const QString escrito = escribirAlFinal(QStringLiteral("\tsaltar()"));
    QSignalSpy cambio(panel, &PanelCodigo::cambio);
    {
        Respuesta no{QMessageBox::No};
        QTest::mouseClick(botonModo(), Qt::LeftButton);
        QCOMPARE(no.titulo, QStringLiteral("Volver a los bloques"));
    }
    QCOMPARE(personaje().codigo, escrito);
    QCOMPARE(editor()->toPlainText(), escrito);
    QVERIFY(editor()->document()->isUndoAvailable());
    QVERIFY(cambio.isEmpty());
}

QTEST_MAIN(PruebaPanelCodigo)
#include "prueba_panel_codigo.moc"
