// Lo que «Traer» decide sin pantalla: los textos de cada clase de archivo, el
// filtro y la carpeta del diálogo, el nombre sugerido, la pregunta por una
// imagen nueva y dónde queda la imagen según su destino.

#include "ventana/clases_de_archivo.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvo;

Q_DECLARE_METATYPE(TipoRecurso)

namespace {

// Un juego nuevo con un cartel, un enemigo y dos escenas (la segunda elegida).
Obra juego()
{
    // The tests name pieces by literal id, so the order of these calls matters: a new game already
    // holds pieza_1 to pieza_4, and swapping the two additions would turn the enemy into pieza_5
    // and point the data rows at the wrong piece.
    Obra obra = Obra::nueva();
    obra.agregar(QStringLiteral("cartel"), QPointF(1, 1));  // pieza_5
    obra.agregar(QStringLiteral("enemigo"), QPointF(1, 1)); // pieza_6
    // The enemy starts with a picture and one costume, so that replacing the picture, adding a
    // costume and leaving both alone give three different results.
    obra.pieza(QStringLiteral("pieza_6"))->imagen = QStringLiteral("bicho");
    obra.pieza(QStringLiteral("pieza_6"))->masDisfraces = {QStringLiteral("bicho 2")};
    // The new scene becomes the chosen one and the first stays at index 0 without a picture, which
    // lets dondeQueda() tell the chosen scene's background from the other one.
    obra.idElegida = obra.agregarEscena();
    return obra;
}

} // namespace

// Checks the texts and rules behind bringing a file into a game by calling the free functions
// directly, with no window. The tests about pictures build their own game with juego(), so no row
// sees what another row changed. The destination strings link two of them: what preguntaDeImagen()
// returns («fondo» or a bare piece id) is a form that ponerImagen() accepts.
class PruebaTraerAJuego : public QObject {
    Q_OBJECT
private slots:
    void clases()
    {
        const QList<ClaseDeArchivo> &clases = clasesDeArchivo();
        // The size goes first because a failed QCOMPARE leaves the function, so the at() calls
        // below can't run past the end of a shorter list.
        QCOMPARE(clases.size(), 3);
        QCOMPARE(clases.at(0).tipo, Imagen);
        QCOMPARE(clases.at(0).boton,
                 QStringLiteral("🖼\nUna imagen\n(un dibujo para una pieza o el fondo)"));
        QCOMPARE(clases.at(0).lugar, QStringLiteral("en «Imagen», en «Cómo es»"));
        QCOMPARE(clases.at(1).tipo, Sonido);
        QCOMPARE(clases.at(1).boton, QStringLiteral("🔊\nUn sonido\n(para «Hacer sonar»)"));
        QCOMPARE(clases.at(2).tipo, Musica);
        QCOMPARE(claseDeArchivo(Musica).titulo, QStringLiteral("Elegí una música"));
        QCOMPARE(claseDeArchivo(Musica).lugar,
                 QStringLiteral("en la lista de «Reproducir la música»"));
    }

    void filtro()
    {
        // The title and the patterns in parentheses form one string, the form Qt's file dialogs
        // take as a name filter.
        QCOMPARE(filtroDeArchivos(Imagen),
                 QStringLiteral("Elegí una imagen (*.png *.jpg *.jpeg *.webp *.svg)"));
        QCOMPARE(filtroDeArchivos(Sonido), QStringLiteral("Elegí un sonido (*.wav *.ogg *.mp3)"));
    }

    // El diálogo arranca en Documentos, no en la carpeta personal.
    void arrancaEnDocumentos()
    {
        QTemporaryDir casa;
        const QByteArray antes = qgetenv("XDG_CONFIG_HOME");
        QDir(casa.path()).mkpath(QStringLiteral("config"));
        // On Linux, Qt reads the user's folders from this file under XDG_CONFIG_HOME. The test
        // writes the entry but doesn't create «Mis documentos», so the expected answer depends on
        // the entry and not on a folder found on disk.
        QFile carpetas(casa.filePath(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(carpetas.open(QIODevice::WriteOnly));
        carpetas.write("XDG_DOCUMENTS_DIR=\"" + casa.path().toUtf8() + "/Mis documentos\"\n");
        // Closing flushes the buffered text, which has to be on disk before carpetaParaTraer()
        // runs.
        carpetas.close();
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
        const QString carpeta = carpetaParaTraer();
        // The variable is put back before the comparison: a failed QCOMPARE returns at once and
        // would leave the remaining tests pointing at a temporary folder that is already deleted.
        qputenv("XDG_CONFIG_HOME", antes);
        QCOMPARE(carpeta, casa.filePath(QStringLiteral("Mis documentos")));
    }

    // QtTest calls the slot ending in _data first to fill the table, then runs its namesake once
    // per row.
    void nombreQueSeSugiere_data()
    {
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("nombre");
        QTest::newRow("con carpeta y mayúsculas") << "/home/ana/Fotos/Mi Gato.PNG"
                                                  << "mi gato";
        // Only «.ogg» is cut off; the dot left in «salto.final» becomes a space, as the underscore
        // does in the next row.
        QTest::newRow("sólo la última extensión") << "/tmp/salto.final.ogg"
                                                  << "salto final";
        QTest::newRow("sin extensión") << "/tmp/risa_fuerte"
                                       << "risa fuerte";
        // Once the extension is gone, no character is usable in a name, and the suggestion is
        // empty instead of an invented word.
        QTest::newRow("nada que sirva") << "/tmp/¡¡.png"
                                        << "";
    }
    void nombreQueSeSugiere()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, nombre);
        QCOMPARE(nombreSugerido(archivo), nombre);
    }

    void confirmaciones()
    {
        QCOMPARE(listoDeTraer(Sonido, QStringLiteral("risa")),
                 QStringLiteral("Listo: «risa» ya está en tus sonidos. Elegilo en los bloques de "
                                "Sonido."));
        QCOMPARE(listoDeTraer(Musica, QStringLiteral("fiesta")),
                 QStringLiteral("Listo: «fiesta» ya está en tus músicas. Elegilo en los bloques "
                                "de Música."));
        QCOMPARE(listoDeTraer(Imagen, QStringLiteral("sol")),
                 QStringLiteral("Listo: «sol» ya está en tus imágenes."));
    }

    // Desde «Traer»: con un personaje elegido se pregunta por él; con un cartel
    // o el escenario, por el fondo.
    void pregunta_data()
    {
        QTest::addColumn<QString>("elegida");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("destino");
        QTest::newRow("personaje") << "pieza_1"
                                   << "¿Le ponemos esta imagen a «Personaje»?"
                                   << "pieza_1";
        QTest::newRow("cartel") << "pieza_5"
                                << "¿La ponemos de fondo del escenario?"
                                << "fondo";
        QTest::newRow("marcador") << "pieza_4"
                                  << "¿La ponemos de fondo del escenario?"
                                  << "fondo";
        QTest::newRow("escenario") << ""
                                   << "¿La ponemos de fondo del escenario?"
                                   << "fondo";
        // An id that no piece has falls back to the background, just like the empty id of the
        // stage.
        QTest::newRow("pieza que se fue") << "pieza_99"
                                          << "¿La ponemos de fondo del escenario?"
                                          << "fondo";
    }
    void pregunta()
    {
        QFETCH(QString, elegida);
        QFETCH(QString, texto);
        QFETCH(QString, destino);
        const PreguntaDeImagen p = preguntaDeImagen(juego(), elegida);
        QCOMPARE(p.texto, texto);
        QCOMPARE(p.destino, destino);
    }

    // Dónde queda la imagen: sólo lo que el destino nombra cambia.
    void dondeQueda_data()
    {
        QTest::addColumn<QString>("destino");
        QTest::addColumn<QString>("fondo");         // de la escena elegida
        QTest::addColumn<QString>("imagen");        // de pieza_6
        QTest::addColumn<QStringList>("disfraces"); // de pieza_6
        const QStringList antes = {"bicho 2"};
        QTest::newRow("fondo") << "fondo"
                               << "nueva"
                               << "bicho" << antes;
        // The prefix sends the picture to the end of the costume list, after «bicho 2», and the
        // main picture stays «bicho».
        QTest::newRow("disfraz") << "disfraz:pieza_6"
                                 << ""
                                 << "bicho" << QStringList({"bicho 2", "nueva"});
        QTest::newRow("imagen") << "pieza_6"
                                << ""
                                << "nueva" << antes;
        QTest::newRow("ninguno") << ""
                                 << ""
                                 << "bicho" << antes;
        QTest::newRow("pieza que se fue") << "pieza_99"
                                          << ""
                                          << "bicho" << antes;
        QTest::newRow("disfraz de una que se fue") << "disfraz:pieza_99"
                                                   << ""
                                                   << "bicho" << antes;
        // The prefix is matched by case, so the whole string counts as an id; no piece has it and
        // nothing changes.
        QTest::newRow("Disfraz: con mayúscula es un id") << "Disfraz:pieza_6"
                                                         << ""
                                                         << "bicho" << antes;
    }
    void dondeQueda()
    {
        QFETCH(QString, destino);
        QFETCH(QString, fondo);
        QFETCH(QString, imagen);
        QFETCH(QStringList, disfraces);
        Obra obra = juego();
        ponerImagen(obra, destino, QStringLiteral("nueva"));
        QCOMPARE(obra.escenaElegida().imagen, fondo);
        // The scene that isn't chosen and, below, a piece that no row names must stay without a
        // picture whatever the destination is.
        QCOMPARE(obra.escenas.at(0).imagen, QString());
        QCOMPARE(obra.pieza(QStringLiteral("pieza_6"))->imagen, imagen);
        QCOMPARE(obra.pieza(QStringLiteral("pieza_6"))->masDisfraces, disfraces);
        QCOMPARE(obra.pieza(QStringLiteral("pieza_1"))->imagen, QString());
    }
};

// No application object is created, so tests added here can't use widgets.
QTEST_APPLESS_MAIN(PruebaTraerAJuego)
#include "prueba_traer_a_juego.moc"
