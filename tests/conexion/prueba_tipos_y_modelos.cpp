// Los tipos de sensor y los modelos de placa que conoce el programa de la
// placa, el texto de configuración de una elección, lo que tiene de malo y
// cuándo se puede empezar a preparar una placa.

#include "conexion/cargador.h"

#include <QTest>

using namespace tolvo;

namespace {

using Eleccion = QList<SensorElegido>;

// These names are expected twice, in the sensor table and inside the problem messages, so they
// have to match the program's texts character by character.
const QString kDht11 = QStringLiteral("Temperatura y humedad del aire (DHT11, el azul)");
const QString kDht22 = QStringLiteral("Temperatura y humedad del aire (DHT22, el blanco)");
const QString kDistancia = QStringLiteral("Distancia (ultrasonido HC-SR04)");

// "dht11@4 lm35@A2" a una elección.
Eleccion eleccion(const QString &texto)
{
    Eleccion elegidos;
    const QStringList piezas = texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Everything after the first @ is the pin text, so "distancia@7/8" gives "distancia" and
    // "7/8", and "boton@" gives an empty pin. An empty text yields no pieces and therefore an
    // empty choice.
    for (const QString &pieza : piezas)
        elegidos.append(
            {pieza.section(QLatin1Char('@'), 0, 0), pieza.section(QLatin1Char('@'), 1)});
    return elegidos;
}

} // namespace

// The slots share no state. Most tables write a choice of sensors in the short notation that
// eleccion() parses, which keeps each case on a line or two.
class PruebaTiposYModelos : public QObject {
    Q_OBJECT
private slots:
    void tipos_data()
    {
        QTest::addColumn<int>("lugar");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("analogico");
        QTest::addColumn<bool>("dosPatas");
        QTest::addColumn<QString>("pata");
        QTest::addColumn<QStringList>("mide");
        int lugar = 0;
        // Each call takes the next position, from 0 for dht11 to 8 for boton, so the order of
        // these calls is the expected order of the program's table. A row inserted in the middle
        // shifts all that follow.
        auto fila = [&lugar](const char *id, const QString &nombre, bool analogico, bool dosPatas,
                             const char *pata, const QStringList &mide) {
            QTest::newRow(id) << lugar++ << id << nombre << analogico << dosPatas << pata << mide;
        };
        fila("dht11", kDht11, false, false, "4", {"temperatura", "humedad"});
        fila("dht22", kDht22, false, false, "4", {"temperatura", "humedad"});
        fila("agua", "Temperatura del agua (DS18B20, sonda)", false, false, "5",
             {"temperatura_agua"});
        fila("luz", "Luz (fotorresistencia)", true, false, "A0", {"luz"});
        fila("sonido", "Sonido (micrófono)", true, false, "A1", {"sonido"});
        fila("lm35", "Temperatura (LM35)", true, false, "A2", {"temperatura"});
        fila("inclinacion", "Inclinación (potenciómetro)", true, false, "A3", {"inclinacion"});
        // The one sensor with two pins: they travel as a single text joined by a slash, the form
        // that the configuration and clash checks below also use.
        fila("distancia", kDistancia, false, true, "7/8", {"distancia"});
        fila("boton", "Botón", false, false, "2", {"boton"});
    }
    void tipos()
    {
        QFETCH(int, lugar);
        QFETCH(QString, id);
        const TipoDeSensor *t = tipoDeSensor(id);
        // A failed QVERIFY leaves the slot, so the pointer is not dereferenced below when the id
        // is unknown.
        QVERIFY(t);
        QCOMPARE(tiposDeSensor().size(), 9);
        // Compares addresses, not contents: the lookup has to return a pointer into the shared
        // table, and an equal copy would fail.
        QCOMPARE(&tiposDeSensor().at(lugar), t); // en el orden de la tabla, siempre el mismo
        QFETCH(QString, nombre);
        QFETCH(bool, analogico);
        QFETCH(bool, dosPatas);
        QFETCH(QString, pata);
        QFETCH(QStringList, mide);
        QCOMPARE(t->nombre, nombre);
        QCOMPARE(t->analogico, analogico);
        QCOMPARE(t->dosPatas, dosPatas);
        QCOMPARE(t->pataSugerida, pata);
        QCOMPARE(t->mide, mide);
    }

    void modelos()
    {
        QCOMPARE(modelosDePlaca().size(), 2);
        const ModeloDePlaca *uno = modeloDePlaca(QStringLiteral("uno_nano"));
        const ModeloDePlaca *mega = modeloDePlaca(QStringLiteral("mega"));
        // Also guards the lines below: if a lookup returned null, the comparison would fail and
        // end the slot before uno or mega is dereferenced.
        QCOMPARE(&modelosDePlaca().at(0), uno);
        QCOMPARE(&modelosDePlaca().at(1), mega);
        QCOMPARE(uno->nombre, QStringLiteral("Arduino Uno o Nano (y compatibles)"));
        QCOMPARE(uno->micro, QStringLiteral("atmega328p"));
        QCOMPARE(uno->programador, QStringLiteral("arduino"));
        // List equality includes the order, so 115200 has to come before 57600.
        QCOMPARE(uno->baudios, QList<int>({115200, 57600}));
        QStringList doce;
        // Pins 0 and 1 are left out because these boards use them for the serial link; 2 to 13
        // makes twelve.
        for (int n = 2; n <= 13; ++n)
            doce << QString::number(n);
        QCOMPARE(uno->patasDigitales, doce);
        QCOMPARE(uno->patasAnalogicas, QStringList({"A0", "A1", "A2", "A3", "A4", "A5"}));
        QCOMPARE(mega->nombre, QStringLiteral("Arduino Mega"));
        QCOMPARE(mega->micro, QStringLiteral("atmega2560"));
        QCOMPARE(mega->programador, QStringLiteral("wiring"));
        QCOMPARE(mega->baudios, QList<int>({115200}));
        // 2 to 53 inclusive is 52 pins. Only the size and both ends are checked, not the ones
        // between.
        QCOMPARE(mega->patasDigitales.size(), 52);
        QCOMPARE(mega->patasDigitales.first(), QStringLiteral("2"));
        QCOMPARE(mega->patasDigitales.last(), QStringLiteral("53"));
        QCOMPARE(mega->patasAnalogicas.size(), 16);
        QCOMPARE(mega->patasAnalogicas.last(), QStringLiteral("A15"));
        // Los ids se comparan enteros, con mayúsculas y todo.
        QVERIFY(!modeloDePlaca(QStringLiteral("Mega")));
        QVERIFY(!tipoDeSensor(QString()));
        QVERIFY(!tipoDeSensor(QStringLiteral("DHT11")));
    }

    void sugerido_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("modelo");
        QTest::newRow("Mega 2560") << 0x2341 << 0x0042 << "mega";
        QTest::newRow("Mega viejo") << 0x2341 << 0x0010 << "mega";
        QTest::newRow("Mega R3") << 0x2341 << 0x0242 << "mega";
        QTest::newRow("Mega de arduino.org") << 0x2A03 << 0x0042 << "mega";
        QTest::newRow("Mega viejo de arduino.org") << 0x2A03 << 0x0010 << "mega";
        QTest::newRow("Uno") << 0x2341 << 0x0043 << "uno_nano";
        QTest::newRow("CH340") << 0x1A86 << 0x7523 << "uno_nano";
        // The product number alone does not decide: 0x0042 means a Mega only together with one of
        // the two vendors above.
        QTest::newRow("pid de Mega con otro fabricante") << 0x1A86 << 0x0042 << "uno_nano";
        // Without any USB numbers there is still a suggestion, so the caller gets a usable model
        // id.
        QTest::newRow("nada") << 0 << 0 << "uno_nano";
    }
    void sugerido()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(QString, modelo);
        QCOMPARE(modeloSugerido(quint16(vid), quint16(pid)), modelo);
    }

    void configuracion_data()
    {
        QTest::addColumn<QString>("elegidos");
        QTest::addColumn<QString>("texto");
        QTest::newRow("nada") << ""
                              << "";
        QTest::newRow("dos") << "dht11@4 distancia@7/8"
                             << "dht11@4,distancia@7/8";
        QTest::newRow("en su orden") << "boton@A0 luz@A1 agua@5"
                                     << "boton@A0,luz@A1,agua@5";
        // The unknown sensor disappears together with its comma, leaving no gap in the text.
        QTest::newRow("un tipo desconocido no va") << "radar@3 boton@2"
                                                   << "boton@2";
        // A half-written pin pair is copied verbatim: building the text does not validate it.
        QTest::newRow("la pata como está") << "distancia@7/"
                                           << "distancia@7/";
    }
    void configuracion()
    {
        QFETCH(QString, elegidos);
        QFETCH(QString, texto);
        QCOMPARE(configuracionDePlaca(eleccion(elegidos)), texto);
    }

    void problema_data()
    {
        QTest::addColumn<QString>("elegidos");
        QTest::addColumn<QString>("problema");
        const QString muchos = QStringLiteral("Son muchos sensores: la placa maneja hasta 8.");
        auto misma = [](const QString &a, const QString &b, const QString &pata) {
            return QStringLiteral("«%1» y «%2» están en la misma pata (%3).").arg(a, b, pata);
        };
        auto igual = [](const QString &a, const QString &b) {
            return QStringLiteral("«%1» y «%2» miden lo mismo: dejá uno solo.").arg(a, b);
        };
        QTest::newRow("nada") << ""
                              << "";
        // These nine buttons also measure the same thing, so the expected message shows that the
        // count is judged before repeated measures.
        QTest::newRow("nueve, cada uno en su pata")
            << "boton@2 boton@3 boton@4 boton@5 boton@6 boton@7 boton@8 boton@9 boton@10" << muchos;
        // Unknown types count towards the limit: seven known sensors plus two radars make nine.
        QTest::newRow("nueve con uno desconocido")
            << "agua@5 luz@A0 sonido@A1 inclinacion@A3 distancia@7/8 boton@2 dht11@4 radar@9 "
               "radar@10"
            << muchos;
        // Seven known sensors plus one radar make eight, which is still allowed.
        QTest::newRow("ocho que andan")
            << "agua@5 luz@A0 sonido@A1 inclinacion@A3 distancia@7/8 boton@2 dht11@4 radar@9"
            << "";
        QTest::newRow("ocho se juzgan por lo demás")
            << "boton@2 boton@3 agua@5 luz@A0 sonido@A1 inclinacion@A3 distancia@7/8 dht11@4"
            << igual("Botón", "Botón");
        QTest::newRow("los dos DHT en el 4") << "dht11@4 dht22@4" << misma(kDht11, kDht22, "4");
        // With the pins apart, the shared measures come to light; in the row above the same pair
        // gets the pin message instead.
        QTest::newRow("los dos DHT en patas distintas")
            << "dht11@4 dht22@6" << igual(kDht11, kDht22);
        // One measure in common is enough: both give temperatura, although only the DHT11 gives
        // humedad.
        QTest::newRow("DHT11 y LM35")
            << "dht11@4 lm35@A2" << igual(kDht11, QStringLiteral("Temperatura (LM35)"));
        // A two-pin sensor can clash with itself, and then its name fills both places in the
        // message.
        QTest::newRow("ultrasonido con las dos en 7")
            << "distancia@7/7" << misma(kDistancia, kDistancia, "7");
        QTest::newRow("luz y botón en A0")
            << "luz@A0 boton@A0" << misma("Luz (fotorresistencia)", "Botón", "A0");
        // Each half of "7/8" is compared separately, so the button on 8 meets the second one. The
        // message names the earlier sensor first and only the shared pin.
        QTest::newRow("el eco en la pata de otro")
            << "boton@8 distancia@7/8" << misma("Botón", kDistancia, "8");
        // An empty pin is compared like any other, so two of them clash and the message ends in
        // empty parentheses.
        QTest::newRow("pata vacía dos veces")
            << "boton@ agua@" << misma("Botón", "Temperatura del agua (DS18B20, sonda)", "");
        // An unknown type counts towards the limit but takes no part in pin clashes.
        QTest::newRow("un desconocido no choca") << "radar@2 boton@2"
                                                 << "";
        // This pair shares both pin 4 and temperatura, and only the pin is reported.
        QTest::newRow("la pata antes que la medida")
            << "dht11@4 lm35@4" << misma(kDht11, "Temperatura (LM35)", "4");
    }
    void problema()
    {
        QFETCH(QString, elegidos);
        QFETCH(QString, problema);
        QCOMPARE(problemaDeConfiguracion(eleccion(elegidos)), problema);
        // Lo mismo, con la razón donde se la encuentra.
        QString porque;
        // The yes or no answer has to agree with the text: possible exactly when there is no
        // problem to tell.
        QCOMPARE(configuracionPosible(eleccion(elegidos), &porque), problema.isEmpty());
        QCOMPARE(porque, problema);
    }

    // Lo que se le dice al docente que no deja empezar, en su orden: primero
    // lo que tiene de malo la elección, después que esté vacía, y por último
    // que falte la placa.
    void sePuedePreparar_data()
    {
        QTest::addColumn<QString>("elegidos");
        QTest::addColumn<QString>("puerto");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("porque");
        const QString enchufa = QStringLiteral("Enchufá la placa y tocá «Buscar de nuevo».");
        const QString marca = QStringLiteral("Marcá al menos un sensor.");
        QTest::newRow("todo bien") << "boton@2"
                                   << "COM3"
                                   << "uno_nano"
                                   << "";
        QTest::newRow("sin puerto") << "boton@2"
                                    << ""
                                    << "uno_nano" << enchufa;
        // No model has the id "otro", so the lookup passes a null pointer, which has to be
        // answered with the same message as a missing port.
        QTest::newRow("sin modelo") << "boton@2"
                                    << "COM3"
                                    << "otro" << enchufa;
        QTest::newRow("nada marcado, sin puerto") << ""
                                                  << ""
                                                  << "uno_nano" << marca;
        // All but the empty choice fail at once here: pin clash, no port and no model. Only the
        // clash is told.
        QTest::newRow("un problema antes que la falta de placa")
            << "dht11@4 dht22@4"
            << ""
            << "otro"
            << QStringLiteral("«%1» y «%2» están en la misma pata (4).").arg(kDht11, kDht22);
    }
    void sePuedePreparar()
    {
        QFETCH(QString, elegidos);
        QFETCH(QString, puerto);
        QFETCH(QString, modelo);
        QFETCH(QString, porque);
        QString dicho;
        // The tolvo:: prefix is needed because this slot has the same name and would hide the free
        // function inside the class.
        QCOMPARE(tolvo::sePuedePreparar(eleccion(elegidos), puerto, modeloDePlaca(modelo), &dicho),
                 porque.isEmpty());
        QCOMPARE(dicho, porque);
    }
};

QTEST_APPLESS_MAIN(PruebaTiposYModelos)
#include "prueba_tipos_y_modelos.moc"
