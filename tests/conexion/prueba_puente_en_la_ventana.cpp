// La ventana principal arma el puente: su argumento va al motor y el fin del
// juego le llega al puente aunque la ventana ya no escuche al motor.

#include "../ventana/casa.h"
#include "placas_de_prueba.h"

#include "conexion/puente.h"
#include "godot/motor.h"
#include "ventana/ventana.h"

using namespace tolvo;

class PruebaPuenteEnLaVentana : public QObject {
    Q_OBJECT
private slots:
    void armado()
    {
        Ventana ventana{QString()};
        auto *puente = ventana.findChild<Puente *>();
        auto *motor = ventana.findChild<Motor *>();
        QVERIFY(puente && motor);
        QCOMPARE(puente->parent(), &ventana);
        QCOMPARE(motor->argumentos.size(), 1);
        QCOMPARE(motor->argumentos, puente->argumentosDelJuego());
        QVERIFY(motor->argumentos.first().startsWith(QLatin1String("--tolvo=")));

        auto *placa = new PlacaAnotadora;
        puente->usar(placa);
        emit motor->termino();
        QCOMPARE(placa->ordenes, QStringList({QStringLiteral("parar:1")}));
        // Al cerrarse, la ventana se desconecta del motor antes de pararlo.
        disconnect(motor, nullptr, &ventana, nullptr);
        emit motor->termino();
        QCOMPARE(placa->ordenes.size(), 2);
    }
};

TOLVO_PRUEBA_EN_UNA_CASA(PruebaPuenteEnLaVentana)
#include "prueba_puente_en_la_ventana.moc"
