// La cinta y los menús de la ventana, usados con el teclado y el mouse como
// los usa un chico, en una pantalla X propia (los atajos necesitan la ventana
// activa, y ninguna otra prueba se la saca).

#include "ensayo_que_queda.h"
#include "partes_de_la_ventana.h"
#include "ventana/ventana.h"

#include "app/archivo.h"
#include "app/textos.h"
#include "ayudas.h"
#include "casa.h"
#include "dialogos.h"
#include "editores/acciones.h"
#include "editores/cajas.h"
#include "editores/dibujo_bloques.h"
#include "editores/guion.h"
#include "editores/panel_codigo.h"
#include "filas.h"
#include "pantalla_propia.h"
#include "ventana/como_es.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

using namespace tolvo;

class PruebaTeclas : public QObject {
    Q_OBJECT

    std::unique_ptr<Ventana> ventana;

    // Documentos de la casa de mentira.
    QString juegos() const { return QDir::home().filePath("Documents/Tolvo"); }

    void abrirVentana(const QString &motor)
    {
        ventana = std::make_unique<Ventana>(motor);
        ventana->setNivelDeUso("principiantes", false);
        ventana->show();
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
    }

    QAction *accionDeLaCinta(const QString &texto) const
    {
        for (QAction *accion : ventana->findChild<QToolBar *>("cinta")->actions()) {
            if (accion->text() == texto)
                return accion;
        }
        qFatal("la cinta no tiene «%s»", qPrintable(texto));
    }

    // Control+N en ese widget, contestando «No» si pregunta; dice si preguntó.
    bool nuevoContestandoNo(QWidget *donde)
    {
        bool pregunto = false;
        QTimer *contesta = contestarDialogos(this, [&](QWidget *dialogo) {
            auto *caja = qobject_cast<QMessageBox *>(dialogo);
            pregunto = caja != nullptr;
            if (caja)
                QTest::mouseClick(caja->button(QMessageBox::No), Qt::LeftButton);
        });
        QTest::keyClick(donde, Qt::Key_N, Qt::ControlModifier);
        delete contesta;
        return pregunto;
    }

    // Un clic en la fila, como el chico: la lista toma el foco.
    void tocarFila(QTreeWidgetItem *fila) const
    {
        QTreeWidget *arbol = fila->treeWidget();
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                          arbol->visualItemRect(fila).center());
    }

    // Suprimir donde está el foco, como llega del teclado.
    static void suprimir()
    {
        QWidget *conFoco = QApplication::focusWidget();
        QVERIFY(conFoco);
        QTest::keyClick(conFoco, Qt::Key_Delete);
    }

    QAction *accionDelMenu(const QString &texto) const
    {
        for (QMenu *menu : ventana->menuBar()->findChildren<QMenu *>()) {
            for (QAction *accion : menu->actions()) {
                if (accion->text() == texto)
                    return accion;
            }
        }
        qFatal("ningún menú tiene «%s»", qPrintable(texto));
    }

    // La tecla va al menú que está abierto, y se espera que se abra el próximo.
    static void teclaEnElMenu(Qt::Key tecla)
    {
        QWidget *menu = QApplication::activePopupWidget();
        QVERIFY(menu);
        QTest::keyClick(menu, tecla);
    }

private slots:
    void init()
    {
        QDir(juegos()).removeRecursively();
        abrirVentana(QString());
    }
    void cleanup() { ventana.reset(); }

    void guardarConControlS()
    {
        QTest::keyClick(ventana.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(partes::mensaje(*ventana)->text(),
                 QStringLiteral("Guardado en Documentos › Tolvo › Mi juego."));
        Obra leida;
        QCOMPARE(leerObra(QDir(juegos()).filePath("Mi juego/obra.json"), &leida), Lectura::Bien);
        QCOMPARE(leida.piezas.size(), 4);
    }

    // Lo que el chico está escribiendo en un hueco de un bloque, con el
    // renglón todavía abierto, ya es parte del juego: Ctrl+S lo guarda,
    // «Ensayar» y la presentación lo corren y Ctrl+N pregunta antes de perderlo.
    void loQueSeEstaEscribiendo_data()
    {
        QTest::addColumn<QString>("despues");
        QTest::newRow("Ctrl+S") << "guardar";
        QTest::newRow("Ensayar") << "ensayar";
        QTest::newRow("Presentación en vivo") << "presentar";
        QTest::newRow("Ctrl+N") << "nuevo";
    }
    void loQueSeEstaEscribiendo()
    {
        QFETCH(QString, despues);
        TemporalPropio temporal;
        QVERIFY(temporal.valido());
        Pieza &personaje = ventana->taller().obra().piezas.first();
        const QString id = personaje.id;
        personaje.guion = {
            Pila{40, 40, {Bloque{"al_empezar", {}, {}}, Bloque{"girar", {"15"}, {}}}}};
        QVERIFY(ventana->guardar());
        ventana->elegir(id);

        QList<Caja> cajas;
        medirLista(personaje.guion.first().bloques, QPointF(40, 40), 0, {}, cajas);
        const Caja &girar = cajas.at(1);
        const QRectF hueco =
            dibujo::huecos(*girar.def, girar.valores, girar.rect.topLeft()).first();
        QWidget *lienzo = partes::guion(*ventana)->widget();
        QTest::mouseClick(lienzo, Qt::LeftButton, {}, hueco.center().toPoint());
        auto *renglon = lienzo->findChild<QLineEdit *>();
        QVERIFY(renglon);
        QTRY_VERIFY(renglon->hasFocus());
        QTest::keyClicks(renglon, QStringLiteral("73"));

        if (despues == "guardar") {
            QTest::keyClick(renglon, Qt::Key_S, Qt::ControlModifier);
            Obra leida;
            QCOMPARE(leerObra(QDir(juegos()).filePath("Mi juego/obra.json"), &leida),
                     Lectura::Bien);
            QCOMPARE(leida.pieza(id)->guion.first().bloques.at(1).valores, QStringList{"73"});
        } else if (despues == "ensayar" || despues == "presentar") {
            const bool ensayo = despues == "ensayar";
            QToolBar *cinta = ventana->findChild<QToolBar *>("cinta");
            QTest::mouseClick(cinta->widgetForAction(ensayo ? partes::accionEnsayar(*ventana)
                                                            : partes::accionPresentar(*ventana)),
                              Qt::LeftButton);
            QTRY_VERIFY(!ventana->taller().ensayando());
            QFile guion(temporal.en(
                QStringLiteral("tolvo/%1/%2.gd").arg(ensayo ? "ensayo" : "presentacion", id)));
            QVERIFY(guion.open(QIODevice::ReadOnly));
            const QByteArray escrito = guion.readAll();
            QVERIFY2(escrito.contains("+= 73"), escrito.constData());
        } else {
            QVERIFY(nuevoContestandoNo(renglon));
            QCOMPARE(ventana->taller().obra().pieza(id)->guion.first().bloques.at(1).valores,
                     QStringList{"73"});
        }
    }

    // Control+N con cambios pregunta; «No» deja el juego como estaba.
    void nuevoConControlN()
    {
        ventana->taller().obra().agregar("trampa", QPointF(1, 1));
        QVERIFY(nuevoContestandoNo(ventana.get()));
        QCOMPARE(ventana->taller().obra().piezas.size(), 5);
    }

    // Suprimir con el foco en la lista saca la pieza elegida, pero no
    // durante un ensayo ni con el escenario elegido.
    void sacarConSuprimir()
    {
        // Con un motor que se queda andando, para ensayar en el medio.
        abrirVentana(motorQueQueda());
        auto *arbol = partes::enEscena(*ventana)->findChild<QTreeWidget *>();
        const QString moneda = ventana->taller().obra().piezas.at(2).id;
        tocarFila(arbol->topLevelItem(0));
        QVERIFY(arbol->hasFocus());
        suprimir();
        QCOMPARE(ventana->taller().obra().piezas.size(), 4);

        tocarFila(fila(arbol, QStringLiteral("🟡  Moneda")));
        QCOMPARE(ventana->taller().piezaElegida(), moneda);
        QVERIFY(empezarAEnsayar(*ventana));
        tocarFila(fila(arbol, QStringLiteral("🟡  Moneda")));
        suprimir();
        QVERIFY(ventana->taller().obra().pieza(moneda));

        QVERIFY(pararElEnsayo(*ventana));
        tocarFila(fila(arbol, QStringLiteral("🟡  Moneda")));
        suprimir();
        QVERIFY(!ventana->taller().obra().pieza(moneda));
        QVERIFY(ventana->taller().piezaElegida().isEmpty());
        QCOMPARE(filasVistas(arbol, "🟡  Moneda"), QList<QTreeWidgetItem *>());
    }

    // Un clic en la pieza del escenario y Suprimir la saca.
    void sacarDesdeElEscenario()
    {
        const Pieza moneda = ventana->taller().obra().piezas.at(2);
        auto *vista = partes::escenario(*ventana)->findChild<QGraphicsView *>();
        partes::escenario(*ventana)->ajustar();
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {},
                          vista->mapFromScene(moneda.posicion));
        QCOMPARE(ventana->taller().piezaElegida(), moneda.id);
        QVERIFY(vista->hasFocus());
        suprimir();
        QVERIFY(!ventana->taller().obra().pieza(moneda.id));
    }

    // Con la pieza elegida, un clic en el lienzo, la paleta, el código o
    // «Cómo es» les lleva el foco, y ahí Suprimir no saca la pieza; el menú
    // la sigue sacando.
    void suprimirFueraDeLaLista_data()
    {
        QTest::addColumn<QString>("donde");
        QTest::newRow("un bloque del lienzo") << "lienzo";
        QTest::newRow("un bloque de la paleta") << "paleta";
        QTest::newRow("el código") << "codigo";
        QTest::newRow("la forma de «Cómo es»") << "forma";
    }
    void suprimirFueraDeLaLista()
    {
        QFETCH(QString, donde);
        // En sexto grado se ven las fichas del código.
        ventana->setNivelDeUso("grado:6", false);
        auto *arbol = partes::enEscena(*ventana)->findChild<QTreeWidget *>();
        const Pieza &personaje = ventana->taller().obra().piezas.first();
        const QString id = personaje.id;
        tocarFila(fila(arbol, QStringLiteral("🙂  Personaje")));
        QCOMPARE(ventana->taller().piezaElegida(), id);

        QWidget *panel = nullptr;
        if (donde == "lienzo") {
            // Un clic en el borde izquierdo del primer bloque, fuera de sus huecos.
            const Pila &pila = personaje.guion.first();
            QList<Caja> cajas;
            medirLista(pila.bloques, QPointF(pila.x, pila.y), 0, {}, cajas);
            panel = partes::guion(*ventana);
            QTest::mouseClick(partes::guion(*ventana)->widget(), Qt::LeftButton, {},
                              cajas.first().rect.topLeft().toPoint() + QPoint(6, 12));
        } else if (donde == "paleta") {
            panel = partes::acciones(*ventana);
            // Al lado del primer bloque: apretar uno empieza a arrastrarlo.
            QWidget *lista = partes::acciones(*ventana)->findChild<QScrollArea *>()->widget();
            QTest::mouseClick(lista, Qt::LeftButton, {}, QPoint(4, 4));
        } else if (donde == "codigo") {
            QTest::mouseClick(partes::fichasGuion(*ventana), Qt::LeftButton, {},
                              partes::fichasGuion(*ventana)->tabRect(1).center());
            QCOMPARE(partes::paginasGuion(*ventana)->currentWidget(), partes::codigo(*ventana));
            panel = partes::codigo(*ventana);
            auto *editor = partes::codigo(*ventana)->findChild<QPlainTextEdit *>();
            QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(40, 20));
        } else {
            panel = partes::comoEs(*ventana);
            QTest::mouseClick(partes::comoEs(*ventana)->widget(), Qt::LeftButton, {},
                              QPoint(partes::comoEs(*ventana)->widget()->width() - 4, 4));
        }
        QWidget *conFoco = QApplication::focusWidget();
        QVERIFY2(conFoco && (conFoco == panel || panel->isAncestorOf(conFoco)),
                 conFoco ? conFoco->metaObject()->className() : "nadie");
        suprimir();
        QVERIFY(ventana->taller().obra().pieza(id));
        QCOMPARE(ventana->taller().piezaElegida(), id);
        QCOMPARE(ventana->taller().obra().pieza(id)->guion.size(), 1);

        // Desde el menú se saca igual.
        accionDelMenu(textos::kSacarDelEscenario)->trigger();
        QVERIFY(!ventana->taller().obra().pieza(id));
    }

    // En las fichas de las piezas, las flechas eligen y Suprimir saca la
    // pieza; las fichas rearmadas siguen con el teclado.
    void sacarDesdeLasFichas()
    {
        ventana->setNivelDeUso("grado:4", false);
        QTabBar *fichas = partes::fichas(*ventana);
        fichas->setFocus();
        QTRY_VERIFY(fichas->hasFocus());
        QTest::keyClick(fichas, Qt::Key_Right);
        QCOMPARE(ventana->taller().piezaElegida(), QStringLiteral("pieza_1"));
        QTest::keyClick(fichas, Qt::Key_Delete);
        QVERIFY(!ventana->taller().obra().pieza("pieza_1"));
        QCOMPARE(fichas->count(), 4);
        QCOMPARE(fichas->currentIndex(), 0);
        QVERIFY(fichas->isVisible());
        QVERIFY(fichas->hasFocus());
        QTest::keyClick(fichas, Qt::Key_Right);
        QCOMPARE(ventana->taller().piezaElegida(), QStringLiteral("pieza_2"));
    }

    // Fuera de un ensayo se puede ensayar y presentar, y «Parar» está apagado.
    void accionesSinEnsayo()
    {
        QVERIFY(partes::accionEnsayar(*ventana)->isEnabled());
        QVERIFY(partes::accionPresentar(*ventana)->isEnabled());
        QVERIFY(!partes::accionParar(*ventana)->isEnabled());
    }

    // Proyecto › Nivel › Primaria, por grado › 6° grado, todo con el teclado.
    void nivelConElTeclado()
    {
        QTest::keyClick(ventana.get(), Qt::Key_P, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        teclaEnElMenu(Qt::Key_Right); // abre «Nivel»
        QTRY_COMPARE(qobject_cast<QMenu *>(QApplication::activePopupWidget()),
                     partes::menuNivel(*ventana));
        for (Qt::Key tecla : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
            teclaEnElMenu(tecla); // hasta «Primaria, por grado», y la abre
        QTRY_COMPARE(qobject_cast<QMenu *>(QApplication::activePopupWidget())->title(),
                     QStringLiteral("Primaria, por grado"));
        for (int i = 0; i < 5; ++i)
            teclaEnElMenu(Qt::Key_Down);
        teclaEnElMenu(Qt::Key_Return);

        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(ventana->taller().permisos().grado(), 6);
        QCOMPARE(partes::menuNivel(*ventana)->title(), QStringLiteral("Nivel: 6° grado"));
        QCOMPARE(QSettings("Ulmar", "Tolvo").value("nivel").toString(), QStringLiteral("grado:6"));
        QVERIFY(partes::fichas(*ventana)->isVisible());
        QVERIFY(partes::fichasGuion(*ventana)->isVisible());
    }

    // Lo que muestra cada nivel del menú: las fichas de las piezas desde
    // cuarto grado, las de bloques y código desde quinto, y el permiso de
    // editar código sólo se puede tocar en quinto.
    void nivelesDelMenu_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("fichas");
        QTest::addColumn<bool>("fichasGuion");
        QTest::addColumn<bool>("dejarEditarSePuedeTocar");
        QTest::addColumn<bool>("dejarEditarMarcado");
        QTest::newRow("principiantes") << "principiantes" << false << false << false << false;
        QTest::newRow("avanzados") << "avanzados" << true << true << false << true;
        QTest::newRow("1° grado") << "grado:1" << false << false << false << false;
        QTest::newRow("3° grado") << "grado:3" << false << false << false << false;
        QTest::newRow("4° grado") << "grado:4" << true << false << false << false;
        QTest::newRow("5° grado") << "grado:5" << true << true << true << false;
        QTest::newRow("6° grado") << "grado:6" << true << true << false << true;
        QTest::newRow("1° año") << "anio:1" << true << true << false << true;
    }
    void nivelesDelMenu()
    {
        QFETCH(QString, clave);
        QFETCH(bool, fichas);
        QFETCH(bool, fichasGuion);
        QFETCH(bool, dejarEditarSePuedeTocar);
        QFETCH(bool, dejarEditarMarcado);
        // Primero el nivel más alto, así se ve que el elegido apaga lo que sobra.
        ventana->setNivelDeUso("grado:6", false);
        QAction *elegida = nullptr;
        for (QAction *accion : partes::accionesDeNivel(*ventana)) {
            if (accion->data().toString() == clave)
                elegida = accion;
        }
        QVERIFY(elegida);
        elegida->trigger();
        QVERIFY(elegida->isChecked());
        QCOMPARE(partes::fichas(*ventana)->isVisible(), fichas);
        QCOMPARE(partes::fichasGuion(*ventana)->isVisible(), fichasGuion);
        QCOMPARE(partes::fichasGuion(*ventana)->currentIndex() == 0, true);
        QCOMPARE(partes::accionDejarEditar(*ventana)->isEnabled(), dejarEditarSePuedeTocar);
        QCOMPARE(partes::accionDejarEditar(*ventana)->isChecked(), dejarEditarMarcado);
    }

    // Un toque en la lista elige la pieza en toda la ventana; el fondo elige
    // el escenario y la lista vuelve a la fila del juego.
    void elegirEnLaLista()
    {
        auto *arbol = partes::enEscena(*ventana)->findChild<QTreeWidget *>();
        const auto tocar = [arbol](const QString &texto) {
            QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {},
                              arbol->visualItemRect(fila(arbol, texto)).center());
        };
        tocar(QStringLiteral("🟡  Moneda"));
        QCOMPARE(ventana->taller().piezaElegida(), ventana->taller().obra().piezas.at(2).id);
        QCOMPARE(partes::tituloGuion(*ventana)->text(), QStringLiteral("Guion de «Moneda»"));
        tocar(QStringLiteral("🌄  Fondo"));
        QVERIFY(ventana->taller().piezaElegida().isEmpty());
        QCOMPARE(arbol->currentItem(), arbol->topLevelItem(0));
    }

    // «Agregar» de la cinta abre la biblioteca; el modelo elegido queda en
    // (480, 180), elegido en la ventana y en la lista.
    void agregarDesdeLaCinta()
    {
        QTimer *contesta = contestarDialogos(this, [](QWidget *dialogo) {
            for (QPushButton *boton : dialogo->findChildren<QPushButton *>()) {
                if (boton->text() == QStringLiteral("🏁\nMeta"))
                    QTest::mouseClick(boton, Qt::LeftButton);
            }
        });
        QToolBar *cinta = ventana->findChild<QToolBar *>("cinta");
        QTest::mouseClick(cinta->widgetForAction(accionDeLaCinta(QStringLiteral("➕  Agregar"))),
                          Qt::LeftButton);
        delete contesta;

        QCOMPARE(ventana->taller().obra().piezas.size(), 5);
        const Pieza &meta = ventana->taller().obra().piezas.last();
        QCOMPARE(meta.modelo, QStringLiteral("meta"));
        QCOMPARE(meta.posicion, QPointF(480, 180));
        QCOMPARE(ventana->taller().piezaElegida(), meta.id);
        const QTreeWidgetItem *fila =
            partes::enEscena(*ventana)->findChild<QTreeWidget *>()->currentItem();
        QCOMPARE(fila->data(0, Qt::UserRole).toString(), meta.id);
        QCOMPARE(filaVista(fila), QStringLiteral("🏁  Meta"));
    }
};

static PantallaPropia pantalla;
TOLVO_PRUEBA_EN_UNA_CASA(PruebaTeclas)

#include "prueba_teclas.moc"
