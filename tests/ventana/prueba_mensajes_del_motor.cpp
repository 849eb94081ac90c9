// Un error del motor como lo lee el chico en la franja: grado × código propio
// × línea × guion de la pieza o del motor → el texto y la línea que se marca.

#include "app/obra.h"
#include "godot/explicador.h"
#include "ventana/mensajes_del_motor.h"

#include <QtTest>

using namespace tolvo;

class PruebaMensajesDelMotor : public QObject {
    Q_OBJECT

private slots:
    void aviso_data();
    void aviso();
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
    QCOMPARE(aviso.pieza, marca > 0 ? QStringLiteral("pieza_1") : QString());
}

QTEST_MAIN(PruebaMensajesDelMotor)
#include "prueba_mensajes_del_motor.moc"
