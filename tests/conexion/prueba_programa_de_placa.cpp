// El programa de la placa que va adentro de Tolvo: Intel HEX sin comprimir,
// que entra en la memoria de cada chip junto a su cargador.

#include <QResource>
#include <QTest>

class PruebaProgramaDePlaca : public QObject {
    Q_OBJECT
private slots:
    void programas_data()
    {
        QTest::addColumn<QString>("micro");
        QTest::addColumn<int>("lugar"); // la memoria menos el cargador más grande
        QTest::newRow("Uno y Nano") << "atmega328p" << 32768 - 2048;
        QTest::newRow("Mega") << "atmega2560" << 262144 - 8192;
    }
    void programas()
    {
        QFETCH(QString, micro);
        QFETCH(int, lugar);
        QResource recurso(QStringLiteral(":/placas/%1.hex").arg(micro));
        QVERIFY(recurso.isValid());
        QCOMPARE(recurso.compressionAlgorithm(), QResource::NoCompression);
        const QByteArray texto = recurso.uncompressedData();
        const QList<QByteArray> registros = texto.trimmed().split('\n');
        QVERIFY(registros.size() > 10);
        QCOMPARE(registros.last().trimmed(), QByteArray(":00000001FF"));
        int bytes = 0;
        for (const QByteArray &registro : registros) {
            const QByteArray r = registro.trimmed();
            QVERIFY(r.startsWith(':'));
            const QByteArray crudo = QByteArray::fromHex(r.mid(1));
            QCOMPARE(crudo.size(), 5 + int(quint8(crudo.at(0))));
            quint8 suma = 0;
            for (char c : crudo)
                suma = quint8(suma + quint8(c));
            QCOMPARE(suma, quint8(0));
            if (crudo.at(3) == 0)
                bytes += quint8(crudo.at(0));
        }
        QVERIFY(bytes > 1000);
        QVERIFY(bytes < lugar);
        // Empieza por la tabla de interrupciones, en la dirección 0.
        QVERIFY(registros.first().startsWith(":10000000"));
    }
};

QTEST_APPLESS_MAIN(PruebaProgramaDePlaca)
#include "prueba_programa_de_placa.moc"
