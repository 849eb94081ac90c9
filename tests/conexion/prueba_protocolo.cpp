/*
 * Checks the line protocol in both directions: how received bytes become clave and valor pairs,
 * and how a pair becomes bytes again. leerMensajes() removes from the buffer what it consumes, so
 * the reading cases check the messages and also what remains for the next arrival. The writing
 * cases pass their result back through the reader, and the fixed key lists are held to the key
 * rule.
 */
#include "conexion/protocolo.h"

#include <QTest>

using namespace tolvo;

namespace {
// Los mensajes leídos, "clave=valor" separados por "|", para comparar tablas.
QString comoTexto(const QList<Mensaje> &mensajes)
{
    // No messages give an empty text, while a message with an empty value still shows as "luz=",
    // so the tables can tell the two apart.
    QStringList partes;
    for (const Mensaje &m : mensajes)
        partes << m.clave + QLatin1Char('=') + m.valor;
    return partes.join(QLatin1Char('|'));
}
} // namespace

class PruebaProtocolo : public QObject {
    Q_OBJECT
private slots:
    void leer_data()
    {
        QTest::addColumn<QByteArray>("entrada");
        QTest::addColumn<QString>("leido");
        QTest::addColumn<QByteArray>("queda");
        QTest::newRow("CR LF") << QByteArray("luz:50\r\n") << "luz=50" << QByteArray();
        QTest::newRow("espacios") << QByteArray("  luz : 50 \n") << "luz=50" << QByteArray();
        QTest::newRow("valor vacío") << QByteArray("luz:\n") << "luz=" << QByteArray();
        QTest::newRow("dos puntos en el valor") << QByteArray("a:b:c\n") << "a=b:c" << QByteArray();
        QTest::newRow("empieza con dos puntos")
            << QByteArray(":50\nluz:1\n") << "luz=1" << QByteArray();
        QTest::newRow("sin dos puntos") << QByteArray("luz50\n") << "" << QByteArray();
        QTest::newRow("mayúscula") << QByteArray("Luz:1\n") << "" << QByteArray();
        QTest::newRow("cifra primero") << QByteArray("1luz:1\n") << "" << QByteArray();
        QTest::newRow("guion") << QByteArray("la-luz:1\n") << "" << QByteArray();
        // The longest key allowed has 32 characters: one a and 31 b pass in the next row, and one
        // more b drops the line. A rejected line is still consumed, so nothing is left in the
        // buffer.
        QTest::newRow("clave de 33")
            << QByteArray("a" + QByteArray(32, 'b') + ":1\n") << "" << QByteArray();
        QTest::newRow("clave de 32") << QByteArray("a" + QByteArray(31, 'b') + ":1\n")
                                     << "a" + QString(31, QLatin1Char('b')) + "=1" << QByteArray();
        QTest::newRow("vacías en el medio")
            << QByteArray("\n   \nluz:1\n\t\nsonido:2\n") << "luz=1|sonido=2" << QByteArray();
        QTest::newRow("línea a medias") << QByteArray("luz:1\nson") << "luz=1" << QByteArray("son");
        // An unfinished line may wait with up to 4096 bytes; one byte more and the buffer is
        // emptied. The limit does not touch a finished line, as the row with 5000 bytes of value
        // shows.
        QTest::newRow("4096 sin terminar") << QByteArray(4096, 'x') << "" << QByteArray(4096, 'x');
        QTest::newRow("4097 sin terminar") << QByteArray(4097, 'x') << "" << QByteArray();
        QTest::newRow("terminada y larga")
            << QByteArray("k:" + QByteArray(5000, 'v') + "\n")
            << "k=" + QString(5000, QLatin1Char('v')) << QByteArray();
        QTest::newRow("UTF-8 roto")
            << QByteArray("k:a\xff\n") << QString::fromUtf8("k=a\xef\xbf\xbd") << QByteArray();
        // The literal is split because \xa01 would be read as a single hexadecimal escape. The two
        // bytes are a no-break space in UTF-8, trimmed here like an ordinary one.
        QTest::newRow("espacio duro") << QByteArray("k:\xc2\xa0"
                                                    "1\xc2\xa0\n")
                                      << "k=1" << QByteArray();
    }
    void leer()
    {
        QFETCH(QByteArray, entrada);
        QFETCH(QString, leido);
        QFETCH(QByteArray, queda);
        // This has to come before the next check, since the call is what shortens entrada down to
        // the expected remainder.
        QCOMPARE(comoTexto(leerMensajes(entrada)), leido);
        QCOMPARE(entrada, queda);
    }

    // Lo que sobró de una línea cortada por el tope llega después como una
    // línea propia, leída con las mismas reglas.
    void restoDeUnaLineaCortada()
    {
        // The reader does not remember that it dropped the start of a line: the 4097 bytes go, and
        // the tail "x:1" then counts as a message with key x.
        QByteArray recibido(4097, 'x');
        QVERIFY(leerMensajes(recibido).isEmpty());
        recibido += "x:1\nluz:2\n";
        QCOMPARE(comoTexto(leerMensajes(recibido)), QStringLiteral("x=1|luz=2"));
    }

    void escribir_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QByteArray>("linea");
        QTest::newRow("saltos") << "k"
                                << "a\nb\rc" << QByteArray("k:a b c\n");
        QTest::newRow("coma y dos puntos")
            << "mover"
            << "adelante,50:x" << QByteArray("mover:adelante,50:x\n");
        QTest::newRow("acentos") << "soy"
                                 << "Ñandú"
                                 << QByteArray("soy:\xc3\x91"
                                               "and\xc3\xba\n");
        QTest::newRow("vacío") << "listo"
                               << "" << QByteArray("listo:\n");
    }
    void escribir()
    {
        QFETCH(QString, clave);
        QFETCH(QString, valor);
        QFETCH(QByteArray, linea);
        QByteArray escrito = escribirMensaje(clave, valor);
        QCOMPARE(escrito, linea);
        // Y se lee de vuelta igual, salvo los saltos que se volvieron espacios.
        const QList<Mensaje> leidos = leerMensajes(escrito);
        QCOMPARE(leidos.size(), 1);
        QCOMPARE(leidos.first().clave, clave);
        // replace() changes valor itself, which is fine only because this is its last use.
        // "a\nb\rc" becomes "a b c"; trimmed() is there because the reader trims values too.
        QCOMPARE(leidos.first().valor, valor.replace(QLatin1Char('\n'), QLatin1Char(' '))
                                           .replace(QLatin1Char('\r'), QLatin1Char(' '))
                                           .trimmed());
    }

    // Las claves fijas de cada enlace pasan la regla.
    void clavesFijas()
    {
        const QStringList todas = clavesDeMedida() + clavesDeLaComputadora() + clavesDeLaPlaca() +
                                  ordenesDelRobot() + clavesDelJuego() + clavesAlJuego();
        for (const QString &clave : todas)
            QVERIFY2(claveValida(clave), qPrintable(clave));
    }
};

QTEST_APPLESS_MAIN(PruebaProtocolo)
#include "prueba_protocolo.moc"
