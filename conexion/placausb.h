#pragma once

// La placa enchufada por USB. Nadie le dice qué puerto usar: busca cada dos
// segundos los puertos de un aparato USB, abre el primero que puede, saluda y
// se queda con él cuando la placa contesta su nombre. Después lo lee cada
// 30 ms y lo suelta si la placa se desenchufa o se calla, para volver a
// buscar. Un puerto que falló se deja tranquilo diez segundos, así se prueban
// por turno varios aparatos enchufados.
//
// Nunca traba la ventana: si la placa deja de leer, las órdenes esperan (de
// cada clave, la última) en lugar de amontonarse; si manda más de lo que se
// alcanza a leer, se tira lo más viejo, así los valores están siempre al día.

#include "conexion/ordenes_retenidas.h"
#include "conexion/placa.h"
#include "conexion/puerto.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <functional>
#include <memory>

class QTimer;

namespace tolvo {

class PlacaUsb : public Placa {
    Q_OBJECT

public:
    using Lista = std::function<QList<PuertoEncontrado>()>;
    using Fabrica = std::function<std::unique_ptr<PuertoSerie>()>;
    // La hora en ms desde la época, la que lee el descanso de los puertos que
    // fallaron y de la salida trabada.
    using Reloj = std::function<qint64()>;

    // Con los puertos de verdad.
    explicit PlacaUsb(QObject *padre = nullptr);
    // Con cualquier lista de puertos y cualquier fábrica de puertos.
    PlacaUsb(Lista lista, Fabrica fabrica, QObject *padre = nullptr);
    // Y con otra hora: las pruebas ponen la suya.
    PlacaUsb(Lista lista, Fabrica fabrica, Reloj hora, QObject *padre = nullptr);
    ~PlacaUsb() override;

    void conectar() override;
    void desconectar() override;
    void mandar(const QString &clave, const QString &valor) override;

    // Los intervalos del saludo, de la espera de la respuesta y de la búsqueda.
    void setTiempos(int saludoMs, int esperaMs, int buscadorMs);
    // Las órdenes que esperan a que la placa vuelva a leer.
    const OrdenesRetenidas &ordenesRetenidas() const { return retenidas; }

    // Se ven de afuera, pero los cambia solo la placa. `identificada` vale
    // solo mientras hay un puerto; el lector, el saludo, la espera y el vigía
    // andan solo con un puerto, y el buscador, solo mientras `buscando`.
    Lista listarPuertos;
    Fabrica crearPuerto;
    std::unique_ptr<PuertoSerie> puerto;
    QString nombrePuerto;
    QString chip;
    QTimer *buscador = nullptr;
    QTimer *lector = nullptr;
    QTimer *saludo = nullptr;
    QTimer *espera = nullptr;
    QTimer *vigia = nullptr;
    // Cuándo falló cada puerto, en ms desde la época.
    QHash<QString, qint64> fallos;
    QByteArray recibido;
    bool buscando = false;
    bool identificada = false;

    void buscar();
    void leer();
    void soltar(const QString &texto);

private:
    void saludar();
    void sinRespuesta();
    void atender(const Mensaje &mensaje);
    bool salidaLibre() const;
    void escribirOrden(const QString &clave, const QString &valor);
    void retener(const QString &clave, const QString &valor);
    void soltarRetenidas();
    void leerTodo(bool &sirve);
    void tirarLoViejo();
    // A quien desarrolla, por qué falló un puerto.
    void contarFalla(const QString &delPuerto, const QString &texto);

    Reloj reloj;
    // Las órdenes que esperan, y hasta cuándo se deja tranquila la salida
    // después de una escritura que no salió. Las dos son de la conexión con
    // el puerto de turno: al soltarlo se olvidan.
    OrdenesRetenidas retenidas;
    qint64 salidaTrabadaHasta = 0;
    // Ya se tiró algo de lo que llegó en esta racha (se avisa una sola vez).
    bool atrasada = false;
    // Lo último que se le contó a quien desarrolla de cada puerto que falló,
    // hasta que en ese puerto contesta una placa.
    QHash<QString, QString> fallasContadas;
};

} // namespace tolvo
