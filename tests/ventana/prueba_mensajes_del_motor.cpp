// Un error del motor como lo lee el chico en la franja: grado × código propio
// × línea × guion de la pieza o del motor → el texto y la línea que se marca.
// De lo que escribe el juego: qué línea de un trozo se muestra y a qué ritmo.

#include "app/obra.h"
#include "godot/explicador.h"
#include "ventana/mensajes_del_motor.h"

#include <QtTest>

using namespace tolvo;

// Checks how an engine error and the game's output become what is shown. Qt Test runs a _data slot
// first and then calls its partner once per row, so the columns of a table and the QFETCH lines of
// its test have to agree in name and type. The rows go through avisoDelMotor, ultimaParaElChico
// and RitmoDeSalida without any state left over from the row before. Time is passed in as plain
// numbers, so no test waits on a clock.
class PruebaMensajesDelMotor : public QObject {
    Q_OBJECT

private slots:
    void aviso_data();
    void aviso();
    void ultimaLinea_data();
    void ultimaLinea();
    void ritmo_data();
    void ritmo();
};

void PruebaMensajesDelMotor::aviso_data()
{
    QTest::addColumn<int>("grado");
    QTest::addColumn<bool>("conCodigo");
    QTest::addColumn<int>("linea");
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("marca");

    // Has to stay the same as the text aviso() puts in the error: the rows that use it expect the
    // explanation back untouched, with no piece name in front.
    const QString explicado = "Esa cosa no existe.";
    QTest::newRow("código propio, línea 7, 5° grado")
        << 5 << true << 7 << "pieza_1.gd"
        << "Ñandú veloz"
        << "En «Ñandú veloz», línea 7: Esa cosa no existe." << 7;
    QTest::newRow("código propio, línea 7, 2° grado: el nombre como está")
        << 2 << true << 7 << "pieza_1.gd"
        << "Ñandú veloz"
        << "En «Ñandú veloz», línea 7: Esa cosa no existe." << 7;
    QTest::newRow("bloques, 2° grado: en mayúsculas")
        << 2 << false << 7 << "pieza_1.gd"
        << "Ñandú veloz"
        << "EN «ÑANDÚ VELOZ»: Esa cosa no existe." << 0;
    QTest::newRow("bloques, 3° grado") << 3 << false << 0 << "pieza_1.gd"
                                       << "Moneda"
                                       << "EN «MONEDA»: Esa cosa no existe." << 0;
    QTest::newRow("bloques, 4° grado") << 4 << false << 3 << "pieza_1.gd"
                                       << "Moneda"
                                       << "En «Moneda»: Esa cosa no existe." << 0;
    QTest::newRow("código propio sin línea: sin marca") << 6 << true << 0 << "pieza_1.gd"
                                                        << "Moneda"
                                                        << "En «Moneda»: Esa cosa no existe." << 0;
    QTest::newRow("código propio sin línea, 1° grado") << 1 << true << 0 << "pieza_1.gd"
                                                       << "Moneda"
                                                       << "EN «MONEDA»: Esa cosa no existe." << 0;
    QTest::newRow("un guion del motor") << 5 << true << 12 << "marcador.gd"
                                        << "Moneda" << explicado << 0;
    QTest::newRow("ningún archivo") << 2 << false << 0 << ""
                                    << "Moneda" << explicado << 0;
    QTest::newRow("un id parecido no es la pieza") << 5 << true << 4 << "Pieza_1.gd"
                                                   << "Moneda" << explicado << 0;
    // The name carries the place markers of QString::arg. With chained arg calls the 9 would land
    // on the %1 of the name, giving Nave %2 9, and the marker meant for the line would stay
    // unfilled.
    QTest::newRow("un %2 en el nombre no es la línea")
        << 6 << true << 9 << "pieza_1.gd"
        << "Nave %2 %1"
        << "En «Nave %2 %1», línea 9: Esa cosa no existe." << 9;
}

void PruebaMensajesDelMotor::aviso()
{
    QFETCH(int, grado);
    QFETCH(bool, conCodigo);
    QFETCH(int, linea);
    QFETCH(QString, archivo);
    QFETCH(QString, nombre);
    QFETCH(QString, texto);
    QFETCH(int, marca);

    Obra obra;
    Pieza *pieza = obra.agregar("moneda", QPointF(10, 10));
    // The table writes pieza_1.gd by hand, so the first piece of an empty Obra has to receive this
    // id. Checking it here tells a changed id apart from a wrong message.
    QCOMPARE(pieza->id, QStringLiteral("pieza_1"));
    pieza->nombre = nombre;
    if (conCodigo)
        pieza->codigo = "al_empezar:\n\tdecir(\"hola\")\n";
    ErrorExplicado error;
    error.archivo = archivo;
    error.linea = linea;
    error.texto = "Esa cosa no existe.";

    const AvisoDelMotor aviso = avisoDelMotor(obra, error, grado);
    QCOMPARE(aviso.texto, texto);
    QCOMPARE(aviso.linea, marca);
    // The piece is given only together with a marked line; with marca 0 it is empty even when the
    // text names the piece.
    QCOMPARE(aviso.pieza, marca > 0 ? QStringLiteral("pieza_1") : QString());
}

void PruebaMensajesDelMotor::ultimaLinea_data()
{
    QTest::addColumn<QString>("trozo");
    QTest::addColumn<QString>("linea");
    QTest::addColumn<QString>("resto");
    QTest::addColumn<QStringList>("leidas");
    // paraElChico de mentira: lo del motor empieza con "motor", y se borra.
    QTest::newRow("la última de tres") << "uno\ndos\ntres\n"
                                       << "TRES"
                                       << "" << QStringList{"tres"};
    QTest::newRow("la última es del motor") << "uno\ndos\nmotor: algo\n"
                                            << "DOS"
                                            << "" << QStringList{"motor: algo", "dos"};
    QTest::newRow("con una línea sin terminar") << "uno\ndos\ntr"
                                                << "DOS"
                                                << "tr" << QStringList{"dos"};
    QTest::newRow("sólo una línea sin terminar") << "hola"
                                                 << ""
                                                 << "hola" << QStringList{};
    QTest::newRow("todas del motor") << "motor 1\nmotor 2\n"
                                     << ""
                                     << "" << QStringList{"motor 2", "motor 1"};
    // The three line ends close uno and two empty lines. Both empty ones are read, give nothing to
    // show, and the search goes on back to uno.
    QTest::newRow("líneas vacías") << "uno\n\n\n"
                                   << "UNO"
                                   << "" << QStringList{"", "", "uno"};
    QTest::newRow("la primera, sin nada antes") << "\nuno\n"
                                                << "UNO"
                                                << "" << QStringList{"uno"};
    QTest::newRow("sólo un fin de línea") << "\n"
                                          << ""
                                          << "" << QStringList{""};
    QTest::newRow("nada") << ""
                          << ""
                          << "" << QStringList{};
}

// De un trozo se lee desde la última línea entera hacia atrás, hasta una que
// se muestre: las de antes no se leen.
void PruebaMensajesDelMotor::ultimaLinea()
{
    QFETCH(QString, trozo);
    QFETCH(QString, linea);
    QFETCH(QString, resto);
    QFETCH(QStringList, leidas);
    QStringList leyo;
    // A starting value that no row expects: the rest has to be written even when it is empty, or
    // the comparison fails.
    QString quedo = QStringLiteral("(sin tocar)");
    const QString vista = ultimaParaElChico(
        trozo,
        [&leyo](const QString &l) {
            leyo << l;
            return l.startsWith(QLatin1String("motor")) ? QString() : l.toUpper();
        },
        &quedo);
    QCOMPARE(vista, linea);
    QCOMPARE(quedo, resto);
    QCOMPARE(leyo, leidas);
}

void PruebaMensajesDelMotor::ritmo_data()
{
    QTest::addColumn<QList<qint64>>("llegadas");
    QTest::addColumn<QList<bool>>("seMuestran");
    // Compared only where seMuestran is false; the zeros at the other positions are not looked at.
    QTest::addColumn<QList<qint64>>("faltan");
    // Una tanda de 4, después una cada 50 ms.
    QTest::newRow("una tanda y después a ritmo")
        << QList<qint64>{0, 1, 2, 3, 4, 30, 50, 60, 100}
        << QList<bool>{true, true, true, true, false, false, true, false, true}
        << QList<qint64>{0, 0, 0, 0, 46, 20, 0, 40, 0};
    QTest::newRow("espaciadas, siempre en el acto")
        << QList<qint64>{0, 60, 200, 1000} << QList<bool>{true, true, true, true}
        << QList<qint64>{0, 0, 0, 0};
    // Places do not pile up beyond four: 1000 ms hold twenty steps of 50, yet the fifth arrival at
    // 1000 is refused and has a full 50 ms to wait.
    QTest::newRow("después de una pausa, otra tanda entera")
        << QList<qint64>{0, 0, 0, 0, 0, 1000, 1000, 1000, 1000, 1000}
        << QList<bool>{true, true, true, true, false, true, true, true, true, false}
        << QList<qint64>{0, 0, 0, 0, 50, 0, 0, 0, 0, 50};
}

void PruebaMensajesDelMotor::ritmo()
{
    QFETCH(QList<qint64>, llegadas);
    QFETCH(QList<bool>, seMuestran);
    QFETCH(QList<qint64>, faltan);
    // Four may pass at once, and one more place comes back every 50 ms. In the first row, 0 to 3
    // use up the four; 4 is refused with 46 ms to go and 30 with 20, both pointing to 50. A
    // refusal does not push that moment back: 50 passes, 60 has 40 to wait and 100 passes.
    RitmoDeSalida ritmo(4, 50);
    for (int i = 0; i < llegadas.size(); ++i) {
        const bool puede = ritmo.puede(llegadas.at(i));
        QVERIFY2(puede == seMuestran.at(i), qPrintable(QString::number(i)));
        // Lo que falta, mirado después de mostrar o no esa.
        if (!puede)
            QCOMPARE(ritmo.falta(llegadas.at(i)), faltan.at(i));
    }
}

QTEST_MAIN(PruebaMensajesDelMotor)
#include "prueba_mensajes_del_motor.moc"
