// El diálogo de preparar placas como lo usa un docente, con clics y teclas de
// verdad: los puertos enchufados, el modelo que se sugiere, los sensores con
// sus patas, lo que se guarda en los ajustes, los avisos, y que no se deje
// cerrar mientras avrdude escribe la placa.

#include "../ventana/casa.h"
#include "avrdude_de_mentira.h"
#include "puerto_de_mentira.h"

#include "conexion/preparar_placa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>

using namespace tolvo;

namespace {

constexpr int kPlazo = 30000;
// kUno and kMega share the first USB number and differ in the second, so the port list gives both
// the same «Arduino» label while puertos() expects a different suggested model for each.
const PuertoEncontrado kUno{QStringLiteral("/dev/ttyACM0"), QString(), 0x2341, 0x0043};
const PuertoEncontrado kMega{QStringLiteral("/dev/ttyACM1"), QString(), 0x2341, 0x0042};
const PuertoEncontrado kSinUsb{QStringLiteral("/dev/ttyS0"), QStringLiteral("serie"), 0, 0};

// The two names must match the ones the dialog uses. QSettings objects with the same names share
// their data inside one process, so a test sees what the dialog has just saved. QSettings cannot
// be copied; returning it works because it is built straight in the caller.
QSettings ajustes()
{
    return QSettings(QStringLiteral("Ulmar"), QStringLiteral("Tolvo"));
}

QStringList textosDe(const QComboBox *lista)
{
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i)
        textos << lista->itemText(i);
    return textos;
}

} // namespace

// One object serves every test, so its members carry over unless init() or dialogo() replaces
// them. Ports and saved settings have to be ready before dialogo() is called, because the dialog
// has already read both when it comes back.
class PruebaPrepararPlaca : public QObject {
    Q_OBJECT

    QList<PuertoEncontrado> enchufados;
    std::unique_ptr<CarpetaDeAvrdude> avrdude;
    std::shared_ptr<GuionDePuerto> puerto;

    // Un diálogo con los puertos de `enchufados`, el avrdude de mentira (o
    // ninguno) y una placa de mentira que contesta bien.
    std::unique_ptr<PrepararPlaca> dialogo(const QStringList &guion = {"0"}, bool conAvrdude = true)
    {
        avrdude = std::make_unique<CarpetaDeAvrdude>(guion);
        // Without avrdude, the path names an entry of the same folder that does not exist, which
        // is how sinAvrdude() gets a dialog with the program box switched off.
        const QString carpeta =
            conAvrdude ? avrdude->camino() : avrdude->ruta(QStringLiteral("no-hay"));
        // The lambda reads enchufados again at every call, so a test can change the list with the
        // dialog open and «Buscar de nuevo» will find the new ports.
        auto d = std::make_unique<PrepararPlaca>([this] { return enchufados; },
                                                 new Cargador(carpeta, fabricaDe(puerto)));
        d->cargador->esperaArranque = 10;
        d->show();
        // Clicks need a window that is really on screen. A nullptr tells the caller it never
        // appeared: QVERIFY cannot be used here because it returns without a value, so each test
        // checks the dialog before using it.
        if (!QTest::qWaitForWindowExposed(d.get()))
            return nullptr;
        return d;
    }
    const PrepararPlaca::Fila &fila(const PrepararPlaca &d, const QString &tipo)
    {
        for (const PrepararPlaca::Fila &f : d.filas) {
            if (f.tipo == tipo)
                return f;
        }
        static const PrepararPlaca::Fila ninguna;
        return ninguna;
    }
    void clic(QWidget *w)
    {
        // Sensor rows may lie outside the visible part of the scroll area, so the widget is
        // brought into view first. For a widget that is not inside the area, Qt ignores the call.
        if (auto *area = w->window()->findChild<QScrollArea *>())
            area->ensureWidgetVisible(w);
        // Una casilla se marca tocando el cuadradito o su texto, no el
        // espacio que sobra a la derecha.
        const bool casilla = qobject_cast<QCheckBox *>(w);
        QTest::mouseClick(w, Qt::LeftButton, {},
                          casilla ? QPoint(6, w->height() / 2) : w->rect().center());
    }
    // A click toggles, so calling this for a sensor that is already checked would uncheck it and
    // fail. The QVERIFY only leaves this helper: the test is recorded as failed but carries on
    // with its next line.
    void marcar(const PrepararPlaca &d, const QString &tipo)
    {
        clic(fila(d, tipo).marca);
        QVERIFY(fila(d, tipo).marca->isChecked());
    }
    // La pata que sigue en la lista, con la flecha del teclado.
    void siguientePata(QComboBox *pata)
    {
        // The key goes to the closed list and moves it by one entry: from 7 to 8, for instance. On
        // the last entry it would stay put.
        pata->setFocus();
        QTest::keyClick(pata, Qt::Key_Down);
    }

private slots:
    // Runs before each test and before each data row. Clearing the settings makes the dialog start
    // from its own suggestions, and a fresh GuionDePuerto forgets what an earlier test opened or
    // sent.
    void init()
    {
        ajustes().clear();
        enchufados = {kUno};
        puerto = std::make_shared<GuionDePuerto>();
        // The board's answer to a successful configuration. The name after soy: ends up in the
        // final message, and of the tiene: list only boton does, because led is not something the
        // board measures.
        puerto->despues = {"configurado:1\nsoy:Tolvo Uno/Nano\ntiene:boton,led\n"};
    }

    void armado()
    {
        auto d = dialogo();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Preparar una placa"));
        QCOMPARE(d->minimumWidth(), 460);
        // Entra en la pantalla de una netbook de la escuela.
        QVERIFY(d->height() <= 700);
        QVERIFY(d->width() <= 1366);
        QCOMPARE(textosDe(d->modelos),
                 QStringList({"Arduino Uno o Nano (y compatibles)", "Arduino Mega"}));
        QCOMPARE(d->filas.size(), 9);
        QCOMPARE(d->filas.first().marca->text(),
                 QStringLiteral("Temperatura y humedad del aire (DHT11, el azul)"));
        QCOMPARE(fila(*d, "luz").pata->currentText(), QStringLiteral("A0"));
        QCOMPARE(textosDe(fila(*d, "luz").pata), QStringList({"A0", "A1", "A2", "A3", "A4", "A5"}));
        // Twelve digital pins plus the six analogue ones, 18 in all. A button accepts both kinds,
        // while the light sensor above is offered only A0 to A5.
        QCOMPARE(fila(*d, "boton").pata->count(), 12 + 6);
        QCOMPARE(fila(*d, "distancia").pata->currentText(), QStringLiteral("7"));
        QCOMPARE(fila(*d, "distancia").pata2->currentText(), QStringLiteral("8"));
        QVERIFY(!fila(*d, "boton").pata2);
        QVERIFY(d->cargarPrograma->isChecked() && d->cargarPrograma->isEnabled());
        QVERIFY(d->progreso->isHidden());
        QVERIFY(d->estado->text().isEmpty());
        QCOMPARE(d->botonPreparar->objectName(), QStringLiteral("principal"));
        QCOMPARE(d->findChild<QLabel *>()->text(),
                 QStringLiteral("Se hace una vez por placa. Tolvo le carga su programa y le guarda "
                                "qué sensores tiene. No hay que instalar nada."));
        int titulos = 0;
        const QList<QLabel *> etiquetas = d->findChildren<QLabel *>();
        for (const QLabel *etiqueta : etiquetas) {
            // Nombres de placas y de puertos nunca se dibujan como HTML.
            QCOMPARE(etiqueta->textFormat(), Qt::PlainText);
            titulos += etiqueta->styleSheet() == "font-weight: bold; color: #6A1B76;";
        }
        QCOMPARE(titulos, 3);
    }

    void puertos_data()
    {
        QTest::addColumn<QList<PuertoEncontrado>>("presentes");
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<bool>("puedePreparar");
        QTest::newRow("ninguno") << QList<PuertoEncontrado>{}
                                 << QStringList{"No hay ninguna placa enchufada"}
                                 << "Arduino Uno o Nano (y compatibles)" << false;
        QTest::newRow("solo uno sin USB")
            << QList<PuertoEncontrado>{kSinUsb} << QStringList{"No hay ninguna placa enchufada"}
            << "Arduino Uno o Nano (y compatibles)" << false;
        QTest::newRow("un Mega primero")
            << QList<PuertoEncontrado>{kSinUsb, kMega, kUno}
            << QStringList{"/dev/ttyACM1 — Arduino", "/dev/ttyACM0 — Arduino"} << "Arduino Mega"
            << true;
        QTest::newRow("el Mega segundo no cuenta")
            << QList<PuertoEncontrado>{kUno, kMega}
            << QStringList{"/dev/ttyACM0 — Arduino", "/dev/ttyACM1 — Arduino"}
            << "Arduino Uno o Nano (y compatibles)" << true;
    }
    void puertos()
    {
        QFETCH(QList<PuertoEncontrado>, presentes);
        QFETCH(QStringList, lista);
        QFETCH(QString, modelo);
        QFETCH(bool, puedePreparar);
        enchufados = presentes;
        auto d = dialogo();
        QVERIFY(d);
        QCOMPARE(textosDe(d->puertos), lista);
        QCOMPARE(d->modelos->currentText(), modelo);
        QCOMPARE(d->botonPreparar->isEnabled(), puedePreparar);
        // Con el Mega, las filas son de sus patas.
        QCOMPARE(fila(*d, "boton").pata->count(),
                 modelo == QLatin1String("Arduino Mega") ? 52 + 16 : 12 + 6);
        // «Buscar de nuevo» vuelve a mirar.
        enchufados = {kUno};
        // The first button found is «Buscar de nuevo». The new search replaces the entries, so one
        // remains even after the rows that began with two.
        clic(d->findChild<QPushButton *>());
        QCOMPARE(textosDe(d->puertos), QStringList{"/dev/ttyACM0 — Arduino"});
        QVERIFY(d->botonPreparar->isEnabled());
    }

    // Marcar sensores y patas y tocar «Preparar la placa»: se guarda la
    // elección, se suelta el puerto antes de abrirlo y la placa queda lista.
    void prepararConClics()
    {
        auto d = dialogo();
        QVERIFY(d);
        QSignalSpy lista(d.get(), &PrepararPlaca::lista);
        QStringList soltado; // qué había cuando pidió el puerto
        // The signal runs this on the spot, in the middle of the click, so it records that moment:
        // no port opened yet and the choice already saved. Comparing the whole list later also
        // proves that the signal came once.
        connect(d.get(), &PrepararPlaca::soltarPuerto, this, [&] {
            soltado << puerto->abierto << ajustes().value("placa/sensores").toString();
        });
        marcar(*d, "distancia");
        // The distance sensor starts at 7 and 8: one step takes the first pin to 8 and two take
        // the second to 10. The button goes from 2 to 3. Hence distancia@8/10,boton@3.
        siguientePata(fila(*d, "distancia").pata);
        siguientePata(fila(*d, "distancia").pata2);
        siguientePata(fila(*d, "distancia").pata2);
        marcar(*d, "boton");
        siguientePata(fila(*d, "boton").pata);
        clic(d->cargarPrograma); // ya tiene el programa
        clic(d->botonPreparar);
        QCOMPARE(soltado, QStringList({"", "distancia@8/10,boton@3"}));
        QCOMPARE(ajustes().value("placa/modelo").toString(), QStringLiteral("uno_nano"));
        QVERIFY(lista.wait(kPlazo));
        QCOMPARE(puerto->escrito, QByteArray("configurar:distancia@8/10,boton@3\n"));
        QCOMPARE(d->estado->text(),
                 QStringLiteral("¡Lista! «Tolvo Uno/Nano» ya está preparada (mide: botón). Desde "
                                "ahora se usa sola, sin instalar nada."));
        QCOMPARE(d->estado->styleSheet(), QStringLiteral("color: #2B8A3E; font-weight: bold;"));
        QVERIFY(d->progreso->isHidden());
        QVERIFY(d->botonPreparar->isEnabled());
        QVERIFY(!d->cargarPrograma->isChecked());
        QVERIFY(avrdude->llamadas().isEmpty());
    }

    // Lo guardado vuelve la próxima vez; un cambio de modelo conserva lo marcado.
    void loGuardadoVuelve()
    {
        // radar has no row and is skipped; pin 45 is valid because the Mega is saved too. With no
        // port plugged in, nothing suggests another model.
        ajustes().setValue("placa/modelo", "mega");
        ajustes().setValue("placa/sensores", "distancia@7/8,boton@45,radar@3,luz");
        enchufados = {};
        auto d = dialogo();
        QVERIFY(d);
        QCOMPARE(d->modelos->currentText(), QStringLiteral("Arduino Mega"));
        QVERIFY(fila(*d, "distancia").marca->isChecked());
        QCOMPARE(fila(*d, "distancia").pata->currentText(), QStringLiteral("7"));
        QCOMPARE(fila(*d, "distancia").pata2->currentText(), QStringLiteral("8"));
        QCOMPARE(fila(*d, "boton").pata->currentText(), QStringLiteral("45"));
        // "luz" sin pata: marcada, en la primera que ofrece.
        QVERIFY(fila(*d, "luz").marca->isChecked());
        QCOMPARE(fila(*d, "luz").pata->currentText(), QStringLiteral("A0"));
        QVERIFY(!fila(*d, "agua").marca->isChecked());
        siguientePata(fila(*d, "agua").pata); // sin marcar: vuelve a la sugerida

        d->modelos->setFocus();
        // Up moves from the Mega to the Uno. Pin 45 does not exist there, so the button falls back
        // to 2 and stays checked; 7 and 8 exist on both and are kept; agua was unchecked, so its
        // moved pin returns to 5.
        QTest::keyClick(d->modelos, Qt::Key_Up);
        QCOMPARE(d->modelos->currentText(), QStringLiteral("Arduino Uno o Nano (y compatibles)"));
        QVERIFY(fila(*d, "boton").marca->isChecked());
        QCOMPARE(fila(*d, "boton").pata->currentText(), QStringLiteral("2"));
        QCOMPARE(fila(*d, "boton").pata->count(), 18);
        QVERIFY(fila(*d, "distancia").marca->isChecked());
        QCOMPARE(fila(*d, "distancia").pata2->currentText(), QStringLiteral("8"));
        QCOMPARE(fila(*d, "agua").pata->currentText(), QStringLiteral("5"));
    }

    void rechazos_data()
    {
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<bool>("conPuerto");
        QTest::addColumn<QString>("aviso");
        // All nine sensors. They include pairs that measure the same, such as dht11 and lm35, so
        // the expected text also shows that the limit of 8 is checked before repeated measures.
        const QStringList nueve = {"dht11",       "agua",      "luz",   "sonido", "lm35",
                                   "inclinacion", "distancia", "boton", "dht22"};
        QTest::newRow("nada marcado") << QStringList{} << true << "Marcá al menos un sensor.";
        QTest::newRow("nueve") << nueve << true << "Son muchos sensores: la placa maneja hasta 8.";
        QTest::newRow("el problema antes que el puerto")
            << nueve << false << "Son muchos sensores: la placa maneja hasta 8.";
        QTest::newRow("lo mismo dos veces")
            << QStringList{"dht11", "lm35"} << true
            << "«Temperatura y humedad del aire (DHT11, el azul)» y «Temperatura (LM35)» miden lo "
               "mismo: dejá uno solo.";
        QTest::newRow("sin puerto")
            << QStringList{"boton"} << false << "Enchufá la placa y tocá «Buscar de nuevo».";
    }
    void rechazos()
    {
        QFETCH(QStringList, marcados);
        QFETCH(bool, conPuerto);
        QFETCH(QString, aviso);
        if (!conPuerto)
            enchufados = {};
        auto d = dialogo();
        QVERIFY(d);
        QSignalSpy soltar(d.get(), &PrepararPlaca::soltarPuerto);
        for (const QString &tipo : marcados)
            marcar(*d, tipo);
        // A click on a disabled button does nothing, so the direct call is what reaches the port
        // check inside empezar().
        if (conPuerto)
            clic(d->botonPreparar);
        else
            d->empezar(); // el botón está apagado
        QCOMPARE(d->estado->text(), aviso);
        QCOMPARE(d->estado->styleSheet(), QStringLiteral("color: #B35C00;"));
        // A refusal must leave no trace: nobody is asked to free the port, nothing is saved and
        // nothing is opened. The settings check relies on init() having cleared them.
        QVERIFY(soltar.isEmpty());
        QVERIFY(!ajustes().contains("placa/sensores"));
        QVERIFY(d->progreso->isHidden());
        QVERIFY(puerto->abierto.isEmpty());
    }

    void sinAvrdude()
    {
        auto d = dialogo({"0"}, false);
        QVERIFY(d);
        QVERIFY(!d->cargarPrograma->isChecked());
        QVERIFY(!d->cargarPrograma->isEnabled());
        QCOMPARE(d->estado->text(),
                 QStringLiteral("Falta el cargador de placas al lado de Tolvo: solo se pueden "
                                "cambiar los sensores de una placa que ya tiene el programa."));
        QVERIFY(d->estado->styleSheet().isEmpty());
        QSignalSpy lista(d.get(), &PrepararPlaca::lista);
        marcar(*d, "boton");
        clic(d->botonPreparar);
        QVERIFY(lista.wait(kPlazo));
        QCOMPARE(puerto->escrito, QByteArray("configurar:boton@2\n"));
    }

    void unaFallaNoAvisa()
    {
        auto d = dialogo({"1 not in sync"});
        QVERIFY(d);
        QSignalSpy lista(d.get(), &PrepararPlaca::lista);
        // lista must not be emitted here, so the end is awaited on termino; checking lista earlier
        // would pass just because nothing had finished yet.
        QSignalSpy termino(d->cargador, &Cargador::termino);
        marcar(*d, "luz");
        clic(d->botonPreparar);
        QVERIFY(!d->botonPreparar->isEnabled());
        QVERIFY(d->progreso->isVisible());
        QVERIFY(termino.wait(kPlazo));
        QCOMPARE(d->estado->text(),
                 QStringLiteral("No se pudo cargar el programa en /dev/ttyACM0. Revisá que sea la "
                                "placa correcta y que esté bien enchufada."));
        QCOMPARE(d->estado->styleSheet(), QStringLiteral("color: #B35C00;"));
        QVERIFY(d->cargarPrograma->isChecked());
        QVERIFY(d->botonPreparar->isEnabled());
        QVERIFY(d->progreso->isHidden());
        QVERIFY(lista.isEmpty());
        // Lo elegido quedó guardado igual.
        QCOMPARE(ajustes().value("placa/sensores").toString(), QStringLiteral("luz@A0"));
    }

    // Ni Escape ni la cruz cortan avrdude en el medio: el diálogo pide
    // esperar y sigue ahí; cuando termina, se cierra como siempre.
    void noSeCierraMientrasCarga()
    {
        puerto->despues = {"configurado:1\nsoy:<b>Negrita</b>\ntiene:luz\n"};
        std::unique_ptr<PrepararPlaca> propio = dialogo({"espera 0"});
        QVERIFY(propio);
        // With WA_DeleteOnClose the dialog deletes itself, so the unique_ptr has to let go or it
        // would be deleted twice. QPointer turns null when that happens, which is how the test
        // notices.
        QPointer<PrepararPlaca> d = propio.release();
        d->setAttribute(Qt::WA_DeleteOnClose); // como lo abre la ventana de los sensores
        QSignalSpy lista(d.data(), &PrepararPlaca::lista);
        marcar(*d, "luz");
        clic(d->botonPreparar);
        // The attempts to close must come while avrdude is running, so the test waits until its
        // one call has begun. The «espera 0» script holds it there until seguir().
        QTRY_COMPARE_WITH_TIMEOUT(avrdude->llamadas().size(), 1, kPlazo);
        // «Buscar de nuevo» en el medio no vuelve a prender «Preparar la placa».
        clic(d->findChild<QPushButton *>());
        QVERIFY(!d->botonPreparar->isEnabled());
        // Two separate ways out: Escape goes through reject() and close() through closeEvent(),
        // and the dialog has to stop both.
        QTest::keyClick(d.data(), Qt::Key_Escape);
        QVERIFY(!d->close());
        // WA_DeleteOnClose deletes with deleteLater(). Running the pending deletions now means
        // that an accepted close would show in the next check and not go unnoticed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->estado->text(), QStringLiteral("Esperá a que termine: si se corta ahora, la "
                                                   "placa puede quedar a medio cargar."));
        avrdude->seguir();
        QVERIFY(lista.wait(kPlazo));
        QVERIFY(avrdude->terminoSola(0));
        QCOMPARE(d->estado->text(),
                 QStringLiteral("¡Lista! «<b>Negrita</b>» ya está preparada (mide: luz). Desde "
                                "ahora se usa sola, sin instalar nada."));
        QCOMPARE(d->estado->textFormat(), Qt::PlainText);
        QTest::keyClick(d.data(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(d.isNull(), kPlazo);
    }
};

TOLVO_PRUEBA_EN_UNA_CASA(PruebaPrepararPlaca)
#include "prueba_preparar_placa.moc"
