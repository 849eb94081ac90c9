/*
 * Exercises the serial port code without hardware. Tables of numbers and texts go through the chip
 * naming and the hardware id parsing, a hand-written device list goes through the port filter, and
 * a fake native port sits under the real reading code to check its size limit. Slots ending in
 * _data fill the rows, and QtTest then runs the slot of the same name once per row.
 */
#include "conexion/puerto.h"

#include <QTest>

using namespace tolvo;

namespace {

// Un puerto del sistema de mentira con bytes esperando.
class NativoFalso : public serie::Nativo {
public:
    // Keeps only the pointer, so the string must outlive the port; the reading test declares the
    // string first, which means it is destroyed last.
    explicit NativoFalso(std::string *bytes) : esperando(bytes) {}
    // The assignment is also the result: opening succeeds with whatever name and speed it gets,
    // and the error text stays untouched.
    bool abrir(const std::wstring &, int, std::wstring *) override { return abiertoYa = true; }
    void cerrar() override { abiertoYa = false; }
    bool abierto() const override { return abiertoYa; }
    std::string leer(bool &sirve, std::size_t maximo) override
    {
        sirve = abiertoYa;
        // substr stops at the end of the string, so a short remainder or an empty string is fine.
        // With 10000 bytes and a limit of 8192, the second call gets 1808.
        const std::string parte = esperando->substr(0, maximo);
        esperando->erase(0, parte.size());
        return parte;
    }
    bool escribir(const char *, std::size_t) override { return abiertoYa; }

    std::string *esperando;
    bool abiertoYa = false;
};

} // namespace

class PruebaPuerto : public QObject {
    Q_OBJECT
private slots:
    void chips_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<QString>("texto");
        QTest::newRow("FTDI") << 0x0403 << "placa con chip FTDI";
        QTest::newRow("CP210x") << 0x10C4 << "placa con chip CP210x";
        QTest::newRow("CH340") << 0x1A86 << "placa con chip CH340 (Arduino compatible)";
        QTest::newRow("Arduino") << 0x2341 << "Arduino";
        QTest::newRow("Arduino org") << 0x2A03 << "Arduino";
        QTest::newRow("Pico") << 0x2E8A << "Raspberry Pi Pico";
        QTest::newRow("ESP32") << 0x303A << "ESP32";
        QTest::newRow("cero") << 0 << "placa USB";
        QTest::newRow("otro") << 0x1234 << "placa USB";
    }
    void chips()
    {
        QFETCH(int, vid);
        QFETCH(QString, texto);
        QCOMPARE(queChipEs(static_cast<quint16>(vid)), texto);
    }

    void ids_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::newRow("Uno") << "USB\\VID_2341&PID_0043&REV_0001" << 0x2341 << 0x0043;
        QTest::newRow("cifras en minúscula") << "USB\\VID_1a86&PID_7523" << 0x1A86 << 0x7523;
        // Upper case matters in the VID_ and PID_ tags but not in the hex digits, as the row
        // before shows.
        QTest::newRow("vid en minúscula") << "USB\\vid_2341&pid_0043" << 0 << 0;
        QTest::newRow("FTDI con más") << "FTDIBUS\\COMPORT&VID_0403&PID_6001" << 0x0403 << 0x6001;
        QTest::newRow("sin ids") << "ACPI\\PNP0501" << 0 << 0;
        QTest::newRow("vacío") << "" << 0 << 0;
    }
    void ids()
    {
        QFETCH(QString, id);
        QFETCH(int, vid);
        QFETCH(int, pid);
        // Starting from 9 proves that a failed parse writes zeros instead of leaving the outputs
        // alone.
        quint16 v = 9, p = 9;
        QCOMPARE(idsDeHardware(id, &v, &p), vid != 0);
        QCOMPARE(int(v), vid);
        QCOMPARE(int(p), pid);
    }

    // Solo los COM quedan, en el orden del sistema, con sus números USB.
    void soloLosCom()
    {
        // COM3 comes before COM1 to show that nothing is sorted. The nameless device is dropped
        // despite its valid USB numbers, while COM1 stays with vid 0 because its id carries none.
        const std::vector<serie::Dispositivo> aparatos = {
            {L"COM3", L"Arduino Uno (COM3)", L"USB\\VID_2341&PID_0043&REV_0001"},
            {L"LPT1", L"Puerto de impresora", L""},
            {L"", L"Sin nombre", L"USB\\VID_0403&PID_6001"},
            {L"COM1", L"Puerto de comunicaciones (COM1)", L"ACPI\\PNP0501"},
        };
        const QList<PuertoEncontrado> puertos = puertosDe(aparatos);
        QCOMPARE(puertos.size(), 2);
        QCOMPARE(puertos.at(0).nombre, QStringLiteral("COM3"));
        QCOMPARE(puertos.at(0).descripcion, QStringLiteral("Arduino Uno (COM3)"));
        QCOMPARE(puertos.at(0).vid, quint16(0x2341));
        QCOMPARE(puertos.at(0).pid, quint16(0x0043));
        QCOMPARE(puertos.at(1).nombre, QStringLiteral("COM1"));
        QCOMPARE(puertos.at(1).vid, quint16(0));
    }

    // Con 10000 bytes esperando, una lectura trae 8192 y la siguiente el resto.
    void lecturaConTope()
    {
        std::string esperando(10000, 'x');
        auto puerto = puertoSobre(std::make_unique<NativoFalso>(&esperando));
        bool sirve = false;
        // The fake would hand out bytes even while closed, so this empty result, and the full
        // 10000 bytes read later, require that a read before opening loses nothing.
        QVERIFY(puerto->leer(sirve).isEmpty());
        QVERIFY(!sirve);
        QVERIFY(puerto->abrir(QStringLiteral("COM3"), kBaudiosPlaca));
        QCOMPARE(puerto->leer(sirve).size(), 8192);
        QVERIFY(sirve);
        QCOMPARE(puerto->leer(sirve).size(), 10000 - 8192);
        // An empty read with sirve true means that nothing is waiting; only sirve tells it apart
        // from the closed port above.
        QVERIFY(puerto->leer(sirve).isEmpty());
        QVERIFY(sirve);
    }
};

QTEST_APPLESS_MAIN(PruebaPuerto)
#include "prueba_puerto.moc"
