// La descripción del protocolo en docs/protocolo.md dice las mismas claves
// que usa el código, y los mismos tipos de sensor que entiende el programa de
// la placa y que ofrece el diálogo de preparar placas.

#include "conexion/cargador.h"
#include "conexion/protocolo.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace tolvo;

namespace {

// The relative path is glued onto TOLVO_RAIZ. A file that can't be opened gives an empty string,
// not a failure here: it shows up later, as a missing table or a wrong count in the test that
// asked for it.
QString leer(const QString &relativo)
{
    QFile archivo(QStringLiteral(TOLVO_RAIZ "/") + relativo);
    if (!archivo.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(archivo.readAll());
}

// Las tablas de una sección ("## Título"): de cada fila, sus celdas.
using Tabla = QList<QStringList>;
// Walks the document once with two flags: inside the wanted section, and inside a table. Tables
// and rows keep the document's order, because callers pick tables by index and compare rows in
// sequence. An unknown title gives an empty list.
QList<Tabla> tablasDe(const QString &documento, const QString &titulo)
{
    QList<Tabla> tablas;
    bool adentro = false, enTabla = false;
    const QStringList lineas = documento.split(QLatin1Char('\n'));
    for (const QString &linea : lineas) {
        if (linea.startsWith(QLatin1String("## "))) {
            // A "### " line doesn't start with "## ", so a subsection stays inside its section and
            // merely ends the current table.
            adentro = linea.mid(3).trimmed() == titulo;
            enTabla = false;
            continue;
        }
        if (!adentro)
            continue;
        // A blank line or prose closes the table, so the next row with a bar opens another one.
        // Without this, two tables in a section would merge and the indices would shift.
        if (!linea.startsWith(QLatin1Char('|'))) {
            enTabla = false;
            continue;
        }
        QStringList celdas = linea.split(QLatin1Char('|'));
        // "| a | b |" splits into four pieces, the first and last empty; dropping both leaves "a"
        // and "b". A row without its closing bar would lose its last cell.
        celdas = celdas.mid(1, celdas.size() - 2);
        for (QString &celda : celdas)
            celda = celda.trimmed();
        if (!enTabla) {
            tablas.append(Tabla()); // la fila de los títulos
            enTabla = true;
            continue;
        }
        // Data rows are recognised by the backquote that opens their first cell, so a row whose
        // key isn't quoted is dropped too.
        if (!celdas.value(0).startsWith(QLatin1Char('`')))
            continue; // la fila de los guiones
        tablas.last().append(celdas);
    }
    return tablas;
}

// Las palabras entre comillas invertidas de una celda.
QStringList citadas(const QString &celda)
{
    QStringList halladas;
    static const QRegularExpression entreComillas(QStringLiteral("`([^`]*)`"));
    for (const QRegularExpressionMatch &m : entreComillas.globalMatch(celda))
        halladas << m.captured(1);
    return halladas;
}

// A cell may quote several keys: "`a`, `b`" adds two entries, in that order.
QStringList primeraColumna(const Tabla &tabla)
{
    QStringList lista;
    for (const QStringList &fila : tabla)
        lista << citadas(fila.value(0));
    return lista;
}

} // namespace

class PruebaDescripcion : public QObject {
    Q_OBJECT
private slots:
    void claves_data()
    {
        // The number is the table's position within its section, counted from 0, so inserting a
        // table before another means renumbering here.
        QTest::addColumn<QString>("seccion");
        QTest::addColumn<int>("tabla");
        QTest::addColumn<QStringList>("delCodigo");
        QTest::newRow("a la placa")
            << "De la computadora a la placa" << 0 << clavesDeLaComputadora();
        QTest::newRow("robot") << "De la computadora a la placa" << 1 << ordenesDelRobot();
        QTest::newRow("de la placa") << "De la placa a la computadora" << 0 << clavesDeLaPlaca();
        QTest::newRow("medidas") << "De la placa a la computadora" << 1 << clavesDeMedida();
        QTest::newRow("del juego") << "Del juego al puente" << 0 << clavesDelJuego();
        QTest::newRow("reservadas") << "Del juego al puente" << 1 << clavesReservadas();
        QTest::newRow("al juego") << "Del puente al juego" << 0 << clavesAlJuego();
    }
    void claves()
    {
        QFETCH(QString, seccion);
        QFETCH(int, tabla);
        QFETCH(QStringList, delCodigo);
        const QList<Tabla> tablas = tablasDe(leer(QStringLiteral("docs/protocolo.md")), seccion);
        // Checked before at(), which requires a valid index; the message names the section that
        // came up short.
        QVERIFY2(tabla < tablas.size(), qPrintable(seccion));
        // Order and duplicates count: a key moved in the code's list must move in the document as
        // well.
        QCOMPARE(primeraColumna(tablas.at(tabla)), delCodigo);
    }

    // La tabla de sensores del documento y la del programa de la placa.
    void sensores()
    {
        // Document, firmware source and dialog table are each reduced to lines such as "dht11 0 0
        // temperatura,humedad", which makes them comparable as plain lists.
        const QList<Tabla> tablas = tablasDe(leer(QStringLiteral("docs/protocolo.md")),
                                             QStringLiteral("Los sensores que entiende la placa"));
        QCOMPARE(tablas.size(), 1);
        QStringList delDocumento;
        for (const QStringList &fila : tablas.first()) {
            // Only an exact "sí" becomes 1; other text becomes 0.
            delDocumento << QStringList{citadas(fila.value(0)).join(QString()),
                                        QString::number(fila.value(1) == QStringLiteral("sí")),
                                        QString::number(fila.value(2) == QStringLiteral("sí")),
                                        citadas(fila.value(3)).join(QLatin1Char(','))}
                                .join(QLatin1Char(' '));
        }
        // {"dht11", 0, 0, {"temperatura", "humedad"}}
        static const QRegularExpression tipo(QString::fromLatin1(
            R"re(\{"([a-z0-9_]+)",\s*([01]),\s*([01]),\s*\{"([a-z_]+)",\s*(?:"([a-z_]+)"|0)\}\})re"));
        QStringList delPrograma;
        const QString programa = leer(QStringLiteral("conexion/placa/configuracion.c"));
        for (const QRegularExpressionMatch &m : tipo.globalMatch(programa)) {
            // The second measure is optional: a 0 in its place leaves capture 5 empty, and no
            // comma is added.
            QString mide = m.captured(4);
            if (!m.captured(5).isEmpty())
                mide += QLatin1Char(',') + m.captured(5);
            delPrograma << QStringList{m.captured(1), m.captured(2), m.captured(3), mide}.join(
                QLatin1Char(' '));
        }
        // The pattern skips entries written in another layout without complaint, so the count
        // catches those. A new sensor type means raising it.
        QCOMPARE(delPrograma.size(), 9);
        QCOMPARE(delDocumento, delPrograma);
        QStringList deLaTabla;
        for (const TipoDeSensor &t : tiposDeSensor())
            deLaTabla << QStringList{t.id, QString::number(t.analogico),
                                     QString::number(t.dosPatas), t.mide.join(QLatin1Char(','))}
                             .join(QLatin1Char(' '));
        QCOMPARE(deLaTabla, delPrograma);
        // Lo que miden los sensores son medidas conocidas.
        for (const QString &fila : std::as_const(delPrograma)) {
            // Takes everything from the fourth field on, so the dht11 line yields "temperatura"
            // and "humedad".
            const QStringList mide = fila.section(QLatin1Char(' '), 3).split(QLatin1Char(','));
            for (const QString &clave : mide)
                QVERIFY2(clavesDeMedida().contains(clave), qPrintable(clave));
        }
    }
};

QTEST_APPLESS_MAIN(PruebaDescripcion)
#include "prueba_descripcion.moc"
