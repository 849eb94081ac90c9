// El mapa de teclas de todo proyecto: las acciones, sus eventos y su orden.

#include "app/mapa_de_entradas.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

// Los eventos de una acción, como "físico/unicode" o "botón N".
QStringList eventosDe(const QString &mapa, const QString &accion)
{
    // The leading newline pins the match to the start of a line, so an action whose name merely
    // ends in the searched one is not mistaken for it.
    const QString abre = QLatin1Char('\n') + accion + QStringLiteral("={\n");
    const int desde = mapa.indexOf(abre);
    if (desde < 0)
        return {QStringLiteral("(no está)")};
    // The entry closes at the first "}" standing alone on its line, so braces inside the event
    // text do not cut it short.
    const int hasta = mapa.indexOf(QStringLiteral("\n}\n"), desde);
    const QString entrada = mapa.mid(desde + abre.size(), hasta - desde - abre.size());
    static const QRegularExpression tecla(
        QStringLiteral("\"physical_keycode\":(\\d+),\"key_label\":0,\"unicode\":(\\d+)"));
    static const QRegularExpression boton(QStringLiteral("\"button_index\":(\\d+)"));
    QStringList eventos;
    const QStringList partes = entrada.split(QStringLiteral(", Object("));
    // A match reports just the first hit in its text, so splitting the entry is what lets both
    // events of "key_5" be listed. A part that fits neither pattern adds nothing, which keeps an
    // action without events (an empty list) distinct from an absent one.
    for (const QString &parte : partes) {
        const auto t = tecla.match(parte);
        const auto b = boton.match(parte);
        if (t.hasMatch())
            eventos << t.captured(1) + QLatin1Char('/') + t.captured(2);
        else if (b.hasMatch())
            eventos << QStringLiteral("botón ") + b.captured(1);
    }
    return eventos;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration.
// The slot ending in _data fills the table first, and its namesake then runs once per row.
class PruebaMapaDeEntradas : public QObject {
    Q_OBJECT

private slots:
    void forma();
    void eventos_data();
    void eventos();
    void ordenYCantidad();
};

// The newline total is 198: one before "[input]", one after it, and four for each of the 49
// actions, which are 26 letters, 10 digits, 9 special keys and 4 mouse inputs.
void PruebaMapaDeEntradas::forma()
{
    const QString mapa = tolvo::accionesDeTeclas();
    QVERIFY(
        mapa.startsWith(QStringLiteral("\n[input]\nkey_a={\n\"deadzone\": 0.2,\n\"events\": [")));
    QVERIFY(mapa.endsWith(QStringLiteral("\"double_click\":false,\"script\":null)]\n}\n")));
    // A second call must give the same text, so the result cannot depend on earlier calls.
    QCOMPARE(tolvo::accionesDeTeclas(), mapa);
    // Cada acción es exactamente de cuatro líneas.
    QCOMPARE(mapa.count(QLatin1Char('\n')), 2 + 49 * 4);
    QVERIFY(!mapa.contains(QStringLiteral("ui_")));
    // The opening quote matters: without it the search would also hit "physical_keycode", whose
    // values for the special keys do begin with 4.
    QVERIFY(!mapa.contains(QStringLiteral("\"keycode\":4")));
}

void PruebaMapaDeEntradas::eventos_data()
{
    QTest::addColumn<QString>("accion");
    QTest::addColumn<QStringList>("esperados");
    // The pair reads physical code, then character: 65 is "A" and 97 is "a".
    QTest::newRow("letra a") << "key_a" << QStringList{"65/97"};
    QTest::newRow("letra z") << "key_z" << QStringList{"90/122"};
    // Lists are compared in order, so the main key has to come before the one on the numeric
    // keypad.
    QTest::newRow("cinco y el del teclado numérico")
        << "key_5" << QStringList{"53/53", "4194443/0"};
    QTest::newRow("cero") << "key_0" << QStringList{"48/48", "4194438/0"};
    QTest::newRow("espacio") << "key_space" << QStringList{"32/32"};
    QTest::newRow("intro antes que el numérico")
        << "key_enter" << QStringList{"4194309/0", "4194310/0"};
    QTest::newRow("escape") << "key_escape" << QStringList{"4194305/0"};
    QTest::newRow("tabulador") << "key_tab" << QStringList{"4194306/0"};
    QTest::newRow("borrar") << "key_backspace" << QStringList{"4194308/0"};
    QTest::newRow("suprimir") << "key_delete" << QStringList{"4194312/0"};
    QTest::newRow("mayúscula") << "key_shift" << QStringList{"4194325/0"};
    QTest::newRow("control") << "key_ctrl" << QStringList{"4194326/0"};
    QTest::newRow("alt") << "key_alt" << QStringList{"4194328/0"};
    QTest::newRow("clic izquierdo") << "mouse_left" << QStringList{"botón 1"};
    QTest::newRow("clic derecho") << "mouse_right" << QStringList{"botón 2"};
    QTest::newRow("rueda arriba") << "mouse_wheel_up" << QStringList{"botón 4"};
    QTest::newRow("rueda abajo") << "mouse_wheel_down" << QStringList{"botón 5"};
    // The last two rows expect the marker for an absent action, so adding either action to the map
    // fails here.
    QTest::newRow("sin flechas") << "key_up" << QStringList{"(no está)"};
    QTest::newRow("sin botón del medio") << "mouse_middle" << QStringList{"(no está)"};
}

void PruebaMapaDeEntradas::eventos()
{
    QFETCH(QString, accion);
    QFETCH(QStringList, esperados);
    QCOMPARE(eventosDe(tolvo::accionesDeTeclas(), accion), esperados);
}

void PruebaMapaDeEntradas::ordenYCantidad()
{
    QStringList esperado;
    for (char c = 'a'; c <= 'z'; ++c)
        esperado << QStringLiteral("key_") + QLatin1Char(c);
    for (int d = 0; d <= 9; ++d)
        esperado << QStringLiteral("key_%1").arg(d);
    esperado << "key_space"
             << "key_enter"
             << "key_escape"
             << "key_tab"
             << "key_backspace"
             << "key_delete"
             << "key_shift"
             << "key_ctrl"
             << "key_alt"
             << "mouse_left"
             << "mouse_right"
             << "mouse_wheel_up"
             << "mouse_wheel_down";
    QStringList nombres;
    // Multiline mode lets ^ and $ match at each line. The "deadzone" and "events" lines begin with
    // a quote and "[input]" with a bracket, so just the action headers are captured.
    static const QRegularExpression cabeza(QStringLiteral("^(\\w+)=\\{$"),
                                           QRegularExpression::MultilineOption);
    auto it = cabeza.globalMatch(tolvo::accionesDeTeclas());
    while (it.hasNext())
        nombres << it.next().captured(1);
    // Comparing whole lists catches a missing, extra, repeated or misplaced action at once.
    QCOMPARE(nombres, esperado);
}

QTEST_APPLESS_MAIN(PruebaMapaDeEntradas)
#include "prueba_mapa_de_entradas.moc"
