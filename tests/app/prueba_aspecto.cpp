/*
 * Checks which image files a piece can show and whether it counts as drawn with an image. Each
 * data row describes one piece by its image, its extra costumes, its block stacks and its own
 * code; the test puts that piece beside a fixed game of two images and two sounds and compares
 * both answers with the row. The list and the yes/no answer are expected separately, because a
 * piece can count as having an image while its list is empty.
 */
#include "app/aspecto.h"
#include "app/obra.h"
#include "tests/comun/bloques.h"

#include <QTest>

using namespace tolvo;

namespace {

// Un juego con dos imágenes y un sonido que se llama como una de ellas.
Obra obraConRecursos()
{
    Obra obra;
    // The image "gato" and the sound "Gato" differ in case and in kind, so a lookup that ignored
    // either could give the wrong file.
    obra.recursos = {{"gato", Imagen, "gato.png"},
                     {"perro", Imagen, "perro 2.jpg"},
                     {"maullido", Sonido, "maullido.ogg"},
                     {"Gato", Sonido, "gato.wav"}};
    return obra;
}

} // namespace

class PruebaAspecto : public QObject {
    Q_OBJECT
private slots:
    void aspecto_data()
    {
        QTest::addColumn<QString>("imagen");
        QTest::addColumn<QStringList>("masDisfraces");
        QTest::addColumn<QList<Pila>>("guion");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QStringList>("archivos");
        QTest::addColumn<bool>("conImagen");

        const QList<Pila> sinBloques;
        const QList<Pila> conCambio = {
            Pila{0, 0, {nuevo("al_empezar"), nuevo("cambiar_disfraz")}},
        };
        // The costume block sits in the second stack, inside two nested bodies: a search that
        // stopped at the first stack or at the top level would miss it.
        const QList<Pila> hondo = {
            Pila{0, 0, {nuevo("al_empezar"), nuevo("mover")}},
            Pila{0,
                 0,
                 {nuevo("todo_el_tiempo"),
                  nuevo("si_tecla", {}, {nuevo("si_piso", {}, {nuevo("siguiente_disfraz")})})}},
        };
        Bloque parecido = nuevo("cambiar_disfraz");
        parecido.id = "Cambiar_disfraz";
        Bloque conBlanco = nuevo("cambiar_disfraz");
        conBlanco.id = "cambiar_disfraz ";
        const QList<Pila> parecidos = {Pila{0, 0, {nuevo("al_empezar"), parecido, conBlanco}}};

        QTest::newRow("sin imagen ni bloques")
            << "" << QStringList{} << sinBloques << "" << QStringList{} << false;
        QTest::newRow("imagen del juego")
            << "gato" << QStringList{} << sinBloques << "" << QStringList{"gato.png"} << true;
        // The own image goes first and the extras follow in order: "perro", then "gato"; the empty
        // name and the repeated "perro" and "gato" add nothing, which leaves two files.
        QTest::newRow("imagen y más disfraces, sin repetidos")
            << "perro" << QStringList{"gato", "", "perro", "gato"} << sinBloques << ""
            << QStringList{"perro 2.jpg", "gato.png"} << true;
        QTest::newRow("solo más disfraces")
            << "" << QStringList{"gato"} << sinBloques << "" << QStringList{"gato.png"} << true;
        QTest::newRow("imagen que se sacó del juego")
            << "loro" << QStringList{"tigre"} << sinBloques << "" << QStringList{} << false;
        QTest::newRow("nombre de un sonido, no de una imagen")
            << "maullido" << QStringList{"Gato"} << sinBloques << "" << QStringList{} << false;
        // The same missing image gives false without blocks. Here the costume block alone turns
        // the answer to true, and the file list stays empty.
        QTest::newRow("imagen sacada, pero cambia de disfraz")
            << "loro" << QStringList{} << conCambio << "" << QStringList{} << true;
        QTest::newRow("bloque de disfraz dos niveles adentro")
            << "" << QStringList{} << hondo << "" << QStringList{} << true;
        QTest::newRow("ids que solo se parecen")
            << "" << QStringList{} << parecidos << "" << QStringList{} << false;
        QTest::newRow("el código propio no cuenta")
            << "" << QStringList{} << sinBloques << "$Aspecto.poner_imagen(\"gato\")"
            << QStringList{} << false;
    }
    void aspecto()
    {
        QFETCH(QString, imagen);
        QFETCH(QStringList, masDisfraces);
        QFETCH(QList<Pila>, guion);
        QFETCH(QString, codigo);
        QFETCH(QStringList, archivos);
        QFETCH(bool, conImagen);

        const Obra obra = obraConRecursos();
        Pieza pieza;
        pieza.id = "pieza_1";
        pieza.modelo = "personaje";
        pieza.imagen = imagen;
        pieza.masDisfraces = masDisfraces;
        pieza.guion = guion;
        pieza.codigo = codigo;
        QCOMPARE(archivosDeDisfraces(obra, pieza), archivos);
        QCOMPARE(aspectoConImagen(obra, pieza), conImagen);
    }
};

QTEST_APPLESS_MAIN(PruebaAspecto)
#include "prueba_aspecto.moc"
