// «Cómo es» dentro de la ventana principal, con el mouse y el teclado de
// verdad (X): lo que el chico cambia ahí llega a los títulos, a las fichas y al
// proyecto que se ensaya; «Sacar del escenario»; y traer imágenes, sonidos y
// músicas al juego con los diálogos contestados como los contesta un chico.

#include "casa.h"
#include "como_es_a_mano.h"
#include "pantalla_propia.h"
#include "partes_de_la_ventana.h"
#include "simbolos_vistos.h"

#include "app/archivo.h"
#include "app/cardil.h"
#include "app/obra.h"
#include "editores/editor_codigo.h"
#include "editores/panel_codigo.h"
#include "tests/comun/archivos_de_prueba.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"
#include "ventana/estilo.h"
#include "ventana/ventana.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardPaths>
#include <QTabBar>
#include <QTreeWidget>

using namespace tolvo;
using namespace a_mano;

Q_DECLARE_METATYPE(TipoRecurso)

namespace {

const QString kTraerImagen = QStringLiteral("📥  Traer una imagen…");

QString leido(const QString &ruta)
{
    QFile archivo(ruta);
    return archivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(archivo.readAll()) : QString();
}

// Lo que el chico contesta en el diálogo de archivos y en el del nombre.
struct Respuestas {
    Respuestas(const QString &a = QString(), const QString &n = QString()) : archivo(a), nombre(n)
    {}
    QString archivo; // vacío: cancela el diálogo de archivos
    QString nombre;
    // Lo que mostraron los diálogos.
    QString titulo;
    QString carpeta;
    QStringList filtros;
    QString etiqueta;
    QString sugerido;
};

void contestarArchivoYNombre(Respuestas *r)
{
    contestar<QFileDialog>([r](QFileDialog *d) {
        r->titulo = d->windowTitle();
        r->carpeta = d->directory().absolutePath();
        r->filtros = d->nameFilters();
        if (r->archivo.isEmpty()) {
            d->reject();
            return;
        }
        d->selectFile(r->archivo);
        static_cast<QDialog *>(d)->accept();
    });
    if (r->archivo.isEmpty())
        return;
    contestar<QInputDialog>([r](QInputDialog *d) {
        r->etiqueta = d->labelText();
        r->sugerido = d->textValue();
        d->setTextValue(r->nombre);
        d->accept();
    });
}

void elegirClase(const QString &simbolo)
{
    contestar<QDialog>([simbolo](QDialog *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Traer a mi juego"));
        for (QPushButton *b : d->findChildren<QPushButton *>()) {
            if (b->text().startsWith(simbolo))
                b->click();
        }
    });
}

} // namespace

class PruebaVentanaComoEs : public QObject {
    Q_OBJECT

    std::unique_ptr<Ventana> ventana;

    QString documentos() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    ComoEs &panel() const { return *partes::comoEs(*ventana); }
    Obra &obra() const { return ventana->taller().obra(); }
    QString tira() const { return partes::mensaje(*ventana)->text(); }

    // Un archivo para traer, fuera de la carpeta de los juegos.
    QString archivoParaTraer(const QString &nombre) const
    {
        const QString ruta = QDir(documentos()).filePath(QStringLiteral("fotos/") + nombre);
        QDir().mkpath(QFileInfo(ruta).path());
        if (nombre.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
            QImage imagen(8, 8, QImage::Format_ARGB32);
            imagen.fill(Qt::red);
            imagen.save(ruta, "PNG");
        } else {
            // Un WAV de verdad: «Traer» mira la cabecera, no sólo el nombre.
            QFile archivo(ruta);
            if (archivo.open(QIODevice::WriteOnly))
                archivo.write(wavDePrueba());
        }
        return ruta;
    }

    // Un juego guardado en la carpeta de los juegos, abierto en la ventana.
    QString abrirJuegoGuardado()
    {
        Obra guardada = Obra::nueva();
        guardada.nombre = QStringLiteral("Prueba");
        const QString carpeta =
            QDir(ventana->carpetaDeProyectos()).filePath(QStringLiteral("Prueba"));
        if (!guardarObra(guardada, QDir(carpeta).filePath(QStringLiteral("obra.json"))) ||
            !ventana->abrirCarpeta(carpeta))
            qFatal("no se pudo abrir el juego de prueba");
        return carpeta;
    }

    // Si el archivo del juego ya nombra al recurso: el guardado anduvo.
    bool guardadoCon(const QString &recurso, TipoRecurso tipo) const
    {
        Obra leida;
        const QString archivo =
            QDir(ventana->taller().carpeta()).filePath(QStringLiteral("obra.json"));
        return leerObra(archivo, &leida) == Lectura::Bien && leida.recurso(recurso, tipo);
    }

private slots:
    void initTestCase()
    {
        // Los diálogos de Qt, no los del escritorio: la prueba los contesta.
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(QDir().mkpath(documentos()));
    }

    void init()
    {
        // Cada prueba arranca sin juegos guardados (ni un archivo en su lugar).
        const QString juegos = QDir(documentos()).filePath(QStringLiteral("Tolvo"));
        QDir(juegos).removeRecursively();
        QFile::remove(juegos);
        ventana = std::make_unique<Ventana>(QStringLiteral("/no/hay/motor"));
        ventana->show();
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
    }

    void cleanup() { ventana.reset(); }

    void elPanelSigueALaSeleccion()
    {
        QVERIFY(panel().parentWidget());
        QCOMPARE(titulos(panel()).value(0), QStringLiteral("Nombre del juego"));
        QCOMPARE(partes::tituloComoEs(*ventana)->text(), QStringLiteral("Cómo es el escenario"));
        ventana->elegir(QStringLiteral("pieza_1"));
        QCOMPARE(titulos(panel()).value(0), QStringLiteral("Nombre"));
        QCOMPARE(partes::tituloComoEs(*ventana)->text(), QStringLiteral("Cómo es «Personaje»"));
        ventana->elegir(QString());
        QCOMPARE(titulos(panel()).value(0), QStringLiteral("Nombre del juego"));
    }

    void nombreYTamanoConElMouseYElTeclado()
    {
        const QString id = QStringLiteral("pieza_1");
        ventana->elegir(id);
        auto *nombre = bajo<QLineEdit>(panel(), QStringLiteral("Nombre"));
        QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
        QTRY_VERIFY(nombre->hasFocus());
        QTest::keyClick(nombre, Qt::Key_End);
        QTest::keyClicks(nombre, QStringLiteral(" Zorrox"));
        // La tecla Supr borra en el campo, no saca la pieza del escenario.
        QTest::keyClick(nombre, Qt::Key_Backspace);
        QTest::keyClick(nombre, Qt::Key_Home);
        QTest::keyClick(nombre, Qt::Key_Delete);
        QVERIFY(obra().pieza(id));
        QCOMPARE(obra().pieza(id)->nombre, QStringLiteral("ersonaje Zorro"));
        QCOMPARE(partes::tituloComoEs(*ventana)->text(),
                 QStringLiteral("Cómo es «ersonaje Zorro»"));
        QCOMPARE(partes::tituloGuion(*ventana)->text(),
                 QStringLiteral("Guion de «ersonaje Zorro»"));
        QCOMPARE(fichaVista(partes::fichas(*ventana), 1), QStringLiteral("🙂 ersonaje Zorro"));
        // La lista «En escena» muestra el nombre nuevo.
        auto *lista = partes::enEscena(*ventana)->findChild<QTreeWidget *>();
        QCOMPARE(lista
                     ->findItems(QStringLiteral("ersonaje Zorro"),
                                 Qt::MatchContains | Qt::MatchRecursive)
                     .size(),
                 1);

        auto *tamano = bajo<QSlider>(panel(), QStringLiteral("Tamaño"));
        arrastrar(tamano, tamano->width() - 1);
        QCOMPARE(obra().pieza(id)->tamano, QSizeF(144, 192));
        // El escenario la dibuja con el tamaño nuevo.
        QGraphicsRectItem *dibujada = nullptr;
        const QList<QGraphicsItem *> items =
            partes::escenario(*ventana)->findChild<QGraphicsView *>()->scene()->items();
        for (QGraphicsItem *item : items) {
            if (item->data(0).toString() == id)
                dibujada = qgraphicsitem_cast<QGraphicsRectItem *>(item);
        }
        QVERIFY(dibujada);
        QCOMPARE(dibujada->rect().size(), QSizeF(144, 192));

        // «Ensayar» escribe el proyecto con los dos cambios (sin motor, el
        // ensayo termina enseguida; lo escrito queda).
        ventana->ensayar();
        QTRY_VERIFY(!ventana->taller().ensayando());
        const QDir ensayo(QDir(QDir::tempPath()).filePath(QStringLiteral("tolvo/ensayo")));
        QVERIFY(leido(ensayo.filePath(QStringLiteral("escenario.tscn")))
                    .contains(QStringLiteral("[node name=\"ersonaje Zorro\"")));
        QVERIFY(leido(ensayo.filePath(id + QStringLiteral(".tscn")))
                    .contains(QStringLiteral("size = Vector2(144.0, 192.0)")));
    }

    // El código de la pieza nombra a la pieza y su alto: la pestaña del código
    // sigue a lo que se cambia en «Cómo es».
    void elCodigoSigueAlCambio()
    {
        const QString id = QStringLiteral("pieza_1");
        obra().pieza(id)->guion.append(Pila{0, 0, {bloqueNuevo(QStringLiteral("decir"))}});
        ventana->elegir(id);
        partes::fichasGuion(*ventana)->setCurrentIndex(1);
        auto *editor = partes::codigo(*ventana)->findChild<EditorCodigo *>();
        QCOMPARE(editor->toPlainText(), guionCardil(obra(), *obra().pieza(id)));
        auto *nombre = bajo<QLineEdit>(panel(), QStringLiteral("Nombre"));
        QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
        QTest::keyClick(nombre, Qt::Key_End);
        QTest::keyClicks(nombre, QStringLiteral("Zorro"));
        arrastrar(bajo<QSlider>(panel(), QStringLiteral("Tamaño")), 0);
        QCOMPARE(obra().pieza(id)->tamano, QSizeF(24, 32));
        QVERIFY(editor->toPlainText().contains(QStringLiteral("PersonajeZorro")));
        QCOMPARE(editor->toPlainText(), guionCardil(obra(), *obra().pieza(id)));
    }

    // Comillas, barras y emoji llegan enteros a la lista y al archivo.
    void textosRarosEnLaListaYElArchivo()
    {
        const QString id = QStringLiteral("pieza_1");
        const QString raro = QStringLiteral("Ana \"la\" \\ 😀");
        ventana->elegir(id);
        auto *nombre = bajo<QLineEdit>(panel(), QStringLiteral("Nombre"));
        QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
        nombre->selectAll();
        escribir(nombre, raro);
        QCOMPARE(obra().pieza(id)->nombre, raro);
        auto *lista = partes::enEscena(*ventana)->findChild<QTreeWidget *>();
        QCOMPARE(lista->findItems(raro, Qt::MatchContains | Qt::MatchRecursive).size(), 1);
        QVERIFY(ventana->guardar());
        Obra leida;
        QCOMPARE(leerObra(QDir(ventana->taller().carpeta()).filePath(QStringLiteral("obra.json")),
                          &leida),
                 Lectura::Bien);
        QCOMPARE(leida.pieza(id)->nombre, raro);
    }

    void nombreDelJuegoEnElTitulo()
    {
        auto *nombre = bajo<QLineEdit>(panel(), QStringLiteral("Nombre del juego"));
        QTest::mouseClick(nombre, Qt::LeftButton, {}, nombre->rect().center());
        nombre->selectAll();
        QTest::keyClicks(nombre, QStringLiteral("Selva"));
        QCOMPARE(ventana->windowTitle(), QStringLiteral("Tolvo — Selva"));
    }

    // La ventana contesta a «Sacar del escenario» mostrando el escenario en
    // «Cómo es»: el botón no muere adentro de su clic.
    void sacarDelEscenario()
    {
        ventana->elegir(QStringLiteral("pieza_3"));
        QPointer<QAbstractButton> boton = conTexto(panel(), QStringLiteral("Sacar del escenario"));
        tocar(boton);
        QVERIFY(!obra().pieza(QStringLiteral("pieza_3")));
        QCOMPARE(ventana->taller().piezaElegida(), QString());
        QCOMPARE(titulos(panel()).value(0), QStringLiteral("Nombre del juego"));
        QCOMPARE(partes::tituloComoEs(*ventana)->text(), QStringLiteral("Cómo es el escenario"));
        QCOMPARE(partes::fichas(*ventana)->count(), 4);
        QTRY_VERIFY(!boton);
    }

    void imagenDesdeElElegidorDeLaPieza()
    {
        const QString carpeta = abrirJuegoGuardado();
        ventana->elegir(QStringLiteral("pieza_1"));
        Respuestas r(archivoParaTraer(QStringLiteral("Mi Gato.PNG")), QStringLiteral("mi gato"));
        contestarArchivoYNombre(&r);
        auto *imagen = bajo<QComboBox>(panel(), QStringLiteral("Imagen"));
        elegirEn(imagen, imagen->findText(kTraerImagen));
        QTRY_COMPARE(obra().pieza(QStringLiteral("pieza_1"))->imagen, QStringLiteral("mi gato"));
        QCOMPARE(r.titulo, QStringLiteral("Elegí una imagen"));
        QCOMPARE(r.carpeta, documentos());
        QCOMPARE(r.filtros, QStringList{"Elegí una imagen (*.png *.jpg *.jpeg *.webp *.svg)"});
        QCOMPARE(r.etiqueta, QStringLiteral("Así va a aparecer en «Imagen», en «Cómo es»:"));
        QCOMPARE(r.sugerido, QStringLiteral("mi gato"));
        QVERIFY(QFile::exists(QDir(carpeta).filePath(QStringLiteral("recursos/mi_gato.png"))));
        // La forma se rearmó con la imagen nueva.
        QCOMPARE(bajo<QComboBox>(panel(), QStringLiteral("Imagen"))->currentText(),
                 QStringLiteral("🖼  mi gato"));
        QVERIFY(titulos(panel()).contains(QStringLiteral("Más disfraces")));
        // El juego quedó guardado con la imagen, y entonces sí: "Listo".
        QVERIFY(guardadoCon(QStringLiteral("mi gato"), Imagen));
        QCOMPARE(tira(), QStringLiteral("Listo: «mi gato» ya está en tus imágenes."));
    }

    void disfrazDesdeElElegidorDeDisfraces()
    {
        abrirJuegoGuardado();
        obra().recursos << Recurso{QStringLiteral("sol"), Imagen, QStringLiteral("sol.png")};
        obra().pieza(QStringLiteral("pieza_1"))->imagen = QStringLiteral("sol");
        ventana->elegir(QStringLiteral("pieza_1"));
        Respuestas r(archivoParaTraer(QStringLiteral("capa.png")), QString());
        contestarArchivoYNombre(&r);
        auto *disfraces = bajo<QComboBox>(panel(), QStringLiteral("Más disfraces"));
        elegirEn(disfraces, disfraces->findText(kTraerImagen));
        QTRY_COMPARE(obra().pieza(QStringLiteral("pieza_1"))->masDisfraces, QStringList{"capa"});
        QCOMPARE(obra().pieza(QStringLiteral("pieza_1"))->imagen, QStringLiteral("sol"));
        QCOMPARE(bajo<QLabel>(panel(), QStringLiteral("Más disfraces"))->text(),
                 QStringLiteral("🖼  capa"));
    }

    void fondoDesdeLaFormaDelEscenario()
    {
        abrirJuegoGuardado();
        Respuestas r(archivoParaTraer(QStringLiteral("cielo.png")), QStringLiteral("Cielo"));
        contestarArchivoYNombre(&r);
        auto *fondo = bajo<QComboBox>(panel(), QStringLiteral("Imagen del fondo de «Escena 1»"));
        elegirEn(fondo, fondo->findText(kTraerImagen));
        QTRY_COMPARE(obra().escenaElegida().imagen, QStringLiteral("cielo"));
        QCOMPARE(bajo<QComboBox>(panel(), QStringLiteral("Imagen del fondo de «Escena 1»"))
                     ->currentText(),
                 QStringLiteral("🖼  cielo"));
    }

    // Desde «Traer» la imagen se ofrece a la pieza elegida, o al fondo si es
    // un cartel o el escenario; con "No" queda en el juego sin usarse.
    void imagenDesdeTraer_data()
    {
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<bool>("si");
        QTest::addColumn<QString>("pregunta");
        QTest::addColumn<QString>("imagenDelPersonaje");
        QTest::addColumn<QString>("fondo");
        const QString aPersonaje = QStringLiteral("¿Le ponemos esta imagen a «Personaje»?");
        const QString alFondo = QStringLiteral("¿La ponemos de fondo del escenario?");
        QTest::newRow("personaje, sí") << "pieza_1" << true << aPersonaje << "nube"
                                       << "";
        QTest::newRow("personaje, no") << "pieza_1" << false << aPersonaje << ""
                                       << "";
        QTest::newRow("cartel de puntos, sí") << "pieza_4" << true << alFondo << ""
                                              << "nube";
        QTest::newRow("escenario, sí") << "" << true << alFondo << ""
                                       << "nube";
    }
    void imagenDesdeTraer()
    {
        QFETCH(QString, elegida);
        QFETCH(bool, si);
        QFETCH(QString, pregunta);
        QFETCH(QString, imagenDelPersonaje);
        QFETCH(QString, fondo);
        abrirJuegoGuardado();
        ventana->elegir(elegida);
        elegirClase(QStringLiteral("🖼"));
        Respuestas r(archivoParaTraer(QStringLiteral("nube.png")), QStringLiteral("nube"));
        contestarArchivoYNombre(&r);
        QString titulo, texto;
        contestar<QMessageBox>([&](QMessageBox *caja) {
            titulo = caja->windowTitle();
            texto = caja->text();
            caja->button(si ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        ventana->traer();
        QCOMPARE(titulo, QStringLiteral("Tu imagen"));
        QCOMPARE(texto, pregunta);
        QVERIFY(obra().recurso(QStringLiteral("nube"), Imagen));
        QCOMPARE(obra().pieza(QStringLiteral("pieza_1"))->imagen, imagenDelPersonaje);
        QCOMPARE(obra().escenaElegida().imagen, fondo);
        // También después de "No" se confirma.
        QVERIFY(guardadoCon(QStringLiteral("nube"), Imagen));
        QCOMPARE(tira(), QStringLiteral("Listo: «nube» ya está en tus imágenes."));
    }

    void sonidoYMusicaDesdeTraer_data()
    {
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<TipoRecurso>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("listo");
        QTest::newRow("sonido") << "🔊" << Sonido << "Elegí un sonido"
                                << "Así va a aparecer en la lista de «Hacer sonar»:"
                                << "Listo: «risa» ya está en tus sonidos. Elegilo en los bloques "
                                   "de Sonido.";
        QTest::newRow("música") << "🎵" << Musica << "Elegí una música"
                                << "Así va a aparecer en la lista de «Reproducir la música»:"
                                << "Listo: «risa» ya está en tus músicas. Elegilo en los bloques "
                                   "de Música.";
    }
    void sonidoYMusicaDesdeTraer()
    {
        QFETCH(QString, simbolo);
        QFETCH(TipoRecurso, tipo);
        QFETCH(QString, titulo);
        QFETCH(QString, etiqueta);
        QFETCH(QString, listo);
        const QString carpeta = abrirJuegoGuardado();
        elegirClase(simbolo);
        Respuestas r(archivoParaTraer(QStringLiteral("Risa.WAV")), QStringLiteral("  Risa!! "));
        contestarArchivoYNombre(&r);
        ventana->traer();
        QCOMPARE(r.titulo, titulo);
        QCOMPARE(r.filtros.value(0), titulo + QStringLiteral(" (*.wav *.ogg *.mp3)"));
        QCOMPARE(r.etiqueta, etiqueta);
        QCOMPARE(r.sugerido, QStringLiteral("risa"));
        QVERIFY(obra().recurso(QStringLiteral("risa"), tipo));
        QVERIFY(QFile::exists(QDir(carpeta).filePath(QStringLiteral("recursos/risa.wav"))));
        QVERIFY(guardadoCon(QStringLiteral("risa"), tipo));
        QCOMPARE(tira(), listo);
    }

    void archivoQueNoSirve()
    {
        abrirJuegoGuardado();
        elegirClase(QStringLiteral("🖼"));
        Respuestas r(archivoParaTraer(QStringLiteral("dibujo.bmp")), QStringLiteral("dibujo"));
        contestarArchivoYNombre(&r);
        const int antes = int(obra().recursos.size());
        ventana->traer();
        QCOMPARE(tira(),
                 QStringLiteral("Ese archivo no sirve: tiene que ser PNG, JPG, JPEG, WEBP, SVG."));
        QVERIFY(partes::mensaje(*ventana)->styleSheet().contains(estilo::kCuidado.name()));
        QCOMPARE(obra().recursos.size(), antes);
    }

    // Un texto llamado dibujo.png no es una imagen: el chico lo sabe, y no
    // queda ni en el juego ni en su carpeta.
    void archivoQueNoEsLoQueDice()
    {
        const QString carpeta = abrirJuegoGuardado();
        const QString origen = QDir(documentos()).filePath(QStringLiteral("fotos/dibujo.png"));
        QDir().mkpath(QFileInfo(origen).path());
        QFile texto(origen);
        QVERIFY(texto.open(QIODevice::WriteOnly) && texto.write("hola, soy un texto\n") > 0);
        texto.close();
        elegirClase(QStringLiteral("🖼"));
        Respuestas r(origen, QStringLiteral("dibujo"));
        contestarArchivoYNombre(&r);
        const int antes = int(obra().recursos.size());
        ventana->traer();
        QCOMPARE(
            tira(),
            QStringLiteral("Ese archivo no es una imagen que Tolvo pueda abrir. Probá con otra."));
        QVERIFY(partes::mensaje(*ventana)->styleSheet().contains(estilo::kCuidado.name()));
        QCOMPARE(obra().recursos.size(), antes);
        QCOMPARE(QDir(QDir(carpeta).filePath(QStringLiteral("recursos"))).entryList(QDir::Files),
                 QStringList());
    }

    void cancelarNoHaceNada()
    {
        abrirJuegoGuardado();
        ventana->decir(QStringLiteral("antes"));
        const QJsonObject antes = obra().aJson();
        elegirClase(QStringLiteral("🔊"));
        Respuestas r;
        contestarArchivoYNombre(&r);
        ventana->traer();
        QCOMPARE(r.titulo, QStringLiteral("Elegí un sonido"));
        QCOMPARE(obra().aJson(), antes);
        QCOMPARE(tira(), QStringLiteral("antes"));
    }

    // Un guardado que falla después de traer no queda tapado por "Listo".
    void guardadoQueFallaQuedaEnLaTira()
    {
        const QString carpeta = abrirJuegoGuardado();
        // Un obra.json que es una carpeta: no se puede escribir encima.
        const QString archivo = QDir(carpeta).filePath(QStringLiteral("obra.json"));
        QVERIFY(QFile::remove(archivo));
        QVERIFY(QDir().mkpath(archivo));
        ventana->elegir(QStringLiteral("pieza_1"));
        ventana->decir(QStringLiteral("antes"));
        Respuestas r(archivoParaTraer(QStringLiteral("gato.png")), QStringLiteral("gato"));
        contestarArchivoYNombre(&r);
        auto *imagen = bajo<QComboBox>(panel(), QStringLiteral("Imagen"));
        elegirEn(imagen, imagen->findText(kTraerImagen));
        QTRY_COMPARE(obra().pieza(QStringLiteral("pieza_1"))->imagen, QStringLiteral("gato"));
        QCOMPARE(tira(), QStringLiteral(
                             "No se pudo guardar: donde va el archivo del juego hay una carpeta."));
        QVERIFY(partes::mensaje(*ventana)->styleSheet().contains(estilo::kAlgoNoFunciona.name()));
        QVERIFY(QFileInfo(archivo).isDir());
        // Lo mismo desde «Traer» con un sonido.
        elegirClase(QStringLiteral("🔊"));
        Respuestas sonido(archivoParaTraer(QStringLiteral("risa.wav")), QStringLiteral("risa"));
        contestarArchivoYNombre(&sonido);
        ventana->traer();
        QVERIFY(obra().recurso(QStringLiteral("risa"), Sonido));
        QCOMPARE(tira(), QStringLiteral(
                             "No se pudo guardar: donde va el archivo del juego hay una carpeta."));
    }

    // Un juego que nunca se guardó se guarda primero en su carpeta de la
    // carpeta de los juegos, y el archivo se copia ahí.
    void juegoQueNuncaSeGuardo()
    {
        QCOMPARE(ventana->taller().carpeta(), QString());
        elegirClase(QStringLiteral("🔊"));
        Respuestas r(archivoParaTraer(QStringLiteral("risa.wav")), QStringLiteral("risa"));
        contestarArchivoYNombre(&r);
        ventana->traer();
        QCOMPARE(ventana->taller().carpeta(),
                 QDir(ventana->carpetaDeProyectos()).filePath(QStringLiteral("Mi juego")));
        QVERIFY(
            QFile::exists(QDir(ventana->carpetaRecursos()).filePath(QStringLiteral("risa.wav"))));
        QVERIFY(guardadoCon(QStringLiteral("risa"), Sonido));
    }

    // Si ese primer guardado no se puede hacer, no se copia nada y la tira
    // dice por qué.
    void juegoQueNoSePuedeGuardar()
    {
        // La carpeta de los juegos es un archivo: ahí no se puede guardar.
        QFile estorbo(ventana->carpetaDeProyectos());
        QVERIFY(estorbo.open(QIODevice::WriteOnly));
        estorbo.close();
        elegirClase(QStringLiteral("🔊"));
        Respuestas r(archivoParaTraer(QStringLiteral("risa.wav")), QStringLiteral("risa"));
        contestarArchivoYNombre(&r);
        ventana->traer();
        QVERIFY(!obra().recurso(QStringLiteral("risa"), Sonido));
        QCOMPARE(tira(),
                 QStringLiteral("No se pudo guardar: la carpeta del juego no se pudo crear."));
    }
};

// Un servidor X propio, antes que la aplicación: el foco del teclado no se lo
// lleva la ventana de otra prueba que corre a la par.
static PantallaPropia pantalla;
TOLVO_PRUEBA_EN_UNA_CASA(PruebaVentanaComoEs)
#include "prueba_ventana_como_es.moc"
