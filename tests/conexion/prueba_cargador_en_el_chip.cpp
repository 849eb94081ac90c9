// El trabajo que prepara una placa contra el programa de la placa de verdad,
// corriendo en un chip simulado con su línea serie en un pseudoterminal: la
// configuración que el programa guarda y con la que arranca de nuevo, y la
// carga de verdad, con el avrdude del sistema hablándole al cargador de
// arranque del Uno, que escribe el programa en la memoria del chip.

#include "avrdude_de_mentira.h"
#include "pseudoterminales.h"

#include "conexion/cargador.h"

#include <QSignalSpy>

using namespace tolvo;

namespace {

constexpr int kPlazo = 60000; // el chip simulado puede ir lento en una máquina cargada

QString lista(const QString &placa, const QString &mide)
{
    return QStringLiteral("¡Lista! «%1» ya está preparada (mide: %2). Desde ahora se usa sola, sin "
                          "instalar nada.")
        .arg(placa, mide);
}

struct Final {
    QStringList pasos;
    bool bien = false;
    QString texto;
};

Final preparar(Cargador &cargador, const QString &puerto, const QString &modelo,
               const QString &configuracion)
{
    QSignalSpy pasos(&cargador, &Cargador::paso);
    QSignalSpy termino(&cargador, &Cargador::termino);
    cargador.preparar(puerto, *modeloDePlaca(modelo), configuracion, true);
    Final f;
    if (!termino.isEmpty() || termino.wait(kPlazo)) {
        f.bien = termino.first().at(0).toBool();
        f.texto = termino.first().at(1).toString();
    }
    for (const QList<QVariant> &paso : std::as_const(pasos))
        f.pasos << paso.first().toString();
    return f;
}

const QStringList kPasos = {
    QStringLiteral("Cargando el programa en la placa (%1)… no la desenchufes."),
    QStringLiteral("Programa cargado. Ahora, los sensores…"),
    QStringLiteral("Guardando en la placa qué sensores tiene…"),
};

QStringList pasosEn(const QString &puerto)
{
    QStringList pasos = kPasos;
    pasos.first() = pasos.first().arg(puerto);
    return pasos;
}

} // namespace

class PruebaCargadorEnElChip : public QObject {
    Q_OBJECT
private slots:
    // El programa guarda la configuración, contesta "configurado", arranca
    // de nuevo y la saluda; después cualquiera que la salude la ve.
    void configurar_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("micro");
        QTest::addColumn<QString>("modelo");
        QTest::addColumn<QString>("configuracion");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QStringList>("tiene");
        QTest::newRow("Uno") << TOLVO_PROGRAMA_ATMEGA328P << "atmega328p"
                             << "uno_nano"
                             << "luz@A0,inclinacion@A3"
                             << lista("Tolvo Uno/Nano", "luz, inclinación")
                             << QStringList{"luz", "inclinacion", "led"};
        QTest::newRow("Mega, en sus últimas patas")
            << TOLVO_PROGRAMA_ATMEGA2560 << "atmega2560"
            << "mega"
            << "boton@53,luz@A15,distancia@22/23" << lista("Tolvo Mega", "botón, luz, distancia")
            << QStringList{"boton", "luz", "distancia", "led"};
    }
    void configurar()
    {
        QFETCH(QString, programa);
        QFETCH(QString, micro);
        QFETCH(QString, modelo);
        QFETCH(QString, configuracion);
        QFETCH(QString, final);
        QFETCH(QStringList, tiene);
        ChipSimulado chip(programa, micro);
        QVERIFY(!chip.ruta.isEmpty());
        CarpetaDeAvrdude avrdude({QStringLiteral("0")});
        Cargador cargador(avrdude.camino(), puertoDeVerdad);
        cargador.esperaArranque = 500;
        cargador.esperaRespuesta = kPlazo;
        const Final f = preparar(cargador, chip.ruta, modelo, configuracion);
        QCOMPARE(f.texto, final);
        QVERIFY(f.bien);
        QCOMPARE(f.pasos, pasosEn(chip.ruta));

        // El saludo de siempre muestra lo nuevo, también después de apagarla.
        QVERIFY(chip.orden(QStringLiteral("apagar")));
        auto placa = placaEn(chip.ruta);
        placa->setTiempos(300, 10000, 300);
        placa->conectar();
        QTRY_COMPARE_WITH_TIMEOUT(placa->tiene, tiene, kPlazo);
    }

    // avrdude de verdad carga el programa por el cargador de arranque del
    // Uno, y el programa recién cargado se configura.
    void cargaDeVerdad()
    {
#ifndef TOLVO_OPTIBOOT
        QSKIP("falta el optiboot.c de arduino-core-avr");
#else
        if (!QFile::exists(QStringLiteral("/usr/bin/avrdude")))
            QSKIP("falta el avrdude del sistema");
        // La memoria empieza borrada: solo está el cargador de arranque.
        ChipSimulado chip(QStringLiteral("-"), QStringLiteral("atmega328p"),
                          QStringLiteral(TOLVO_OPTIBOOT));
        QVERIFY(!chip.ruta.isEmpty());
        CarpetaDeAvrdude avrdude{CarpetaDeAvrdude::DelSistema{}};
        Cargador cargador(avrdude.camino(), puertoDeVerdad);
        cargador.esperaArranque = 500;
        cargador.esperaRespuesta = kPlazo;
        const Final f = preparar(cargador, chip.ruta, QStringLiteral("uno_nano"),
                                 QStringLiteral("boton@2,agua@5"));
        QCOMPARE(f.texto, lista(QStringLiteral("Tolvo Uno/Nano"),
                                QStringLiteral("botón, temperatura del agua")));
        QVERIFY(f.bien);
        QCOMPARE(f.pasos, pasosEn(chip.ruta));
#endif
    }
};

QTEST_GUILESS_MAIN(PruebaCargadorEnElChip)
#include "prueba_cargador_en_el_chip.moc"
