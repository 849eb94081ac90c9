#pragma once

// Los pseudoterminales de las pruebas de la placa USB: el chip simulado que
// corre el programa de la placa, y un par de socat para los casos de falla,
// con la otra punta abierta a mano.

#include "conexion/placausb.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// El chip simulado (tests/conexion/chip/chip_simulado.cpp), un ATmega328P si
// no se dice otro; con un cargador de arranque, espera a avrdude.
class ChipSimulado {
public:
    explicit ChipSimulado(const QString &programa = QStringLiteral(TOLVO_PROGRAMA_ATMEGA328P),
                          const QString &micro = QStringLiteral("atmega328p"),
                          const QString &cargador = QString())
    {
        proceso.setProgram(QStringLiteral(TOLVO_CHIP_SIMULADO));
        proceso.setArguments(cargador.isEmpty() ? QStringList{programa, micro}
                                                : QStringList{programa, micro, cargador});
        proceso.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proceso.start();
        const QByteArray primera = linea();
        if (primera.startsWith("pty "))
            ruta = QString::fromUtf8(primera.mid(4).trimmed());
    }
    ~ChipSimulado()
    {
        proceso.closeWriteChannel();
        if (!proceso.waitForFinished(5000))
            proceso.kill();
        proceso.waitForFinished(5000);
    }
    // Manda una orden y espera su "ok".
    bool orden(const QString &texto) { return pedir(texto).startsWith("ok"); }
    // Manda una orden y devuelve lo que contestó, sin el salto de línea.
    QByteArray pedir(const QString &texto)
    {
        proceso.write(texto.toUtf8() + '\n');
        return linea().trimmed();
    }

    QProcess proceso;
    QString ruta;

private:
    QByteArray linea()
    {
        QDeadlineTimer plazo(30000);
        while (!proceso.canReadLine() && !plazo.hasExpired() &&
               proceso.state() != QProcess::NotRunning)
            proceso.waitForReadyRead(100);
        return proceso.readLine();
    }
};

// Dos pseudoterminales unidos por socat: lo que se escribe en uno sale por el otro.
class ParDeSocat {
public:
    ParDeSocat()
    {
        uno = carpeta.filePath(QStringLiteral("uno"));
        otro = carpeta.filePath(QStringLiteral("otro"));
        proceso.start(QStringLiteral(TOLVO_SOCAT), {QStringLiteral("pty,raw,echo=0,link=") + uno,
                                                    QStringLiteral("pty,raw,echo=0,link=") + otro});
        QDeadlineTimer plazo(10000);
        while (!(QFileInfo::exists(uno) && QFileInfo::exists(otro)) && !plazo.hasExpired())
            QTest::qWait(20);
    }
    ~ParDeSocat() { terminar(); }
    void terminar()
    {
        proceso.terminate();
        if (!proceso.waitForFinished(5000))
            proceso.kill();
        proceso.waitForFinished(5000);
    }

    QTemporaryDir carpeta;
    QProcess proceso;
    QString uno, otro;
};

// La otra punta de un par, abierta sin Qt: un QSerialPort leería solo, en el
// lazo de eventos, y acá la placa de mentira lee cuando la prueba quiere.
inline int otraPunta(const QString &ruta, int modo)
{
    return ::open(QFile::encodeName(ruta).constData(), modo | O_NOCTTY);
}

// Lo que ya llegó a una punta abierta con O_NONBLOCK.
inline QByteArray loQueHay(int fd)
{
    QByteArray todo;
    char parte[4096];
    ssize_t leidos = 0;
    while ((leidos = ::read(fd, parte, sizeof(parte))) > 0)
        todo.append(parte, leidos);
    return todo;
}

// Una placa USB que ve solo un puerto, con el vendedor de un Arduino.
inline std::unique_ptr<tolvo::PlacaUsb> placaEn(const QString &ruta)
{
    return std::make_unique<tolvo::PlacaUsb>(
        [ruta] {
            return QList<tolvo::PuertoEncontrado>{{ruta, QString(), 0x2341, 0x0043}};
        },
        tolvo::puertoDeVerdad);
}
