// Un error de verdad del motor Godot (su versión web, en un Chromium sin
// pantalla) en el código propio de una pieza, marcado en la pestaña del
// código: con los comentarios a la vista, la línea que nombra el mensaje;
// sin ellos, la que la muestra. En los dos casos, la línea del error.

#include "app/generador.h"
#include "app/herencia.h"
#include "app/obra.h"
#include "editores/editor_codigo.h"
#include "editores/panel_codigo.h"
#include "godot/explicador.h"
#include "godot/motor.h"
#include "godot/traductor.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

using namespace tolvo;

namespace {

// El traductor lo deja pasar (es un nombre cualquiera) y el motor no: nadie
// lo declaró. Los comentarios de arriba corren la línea en la vista sin ellos.
const QString kConError = QStringLiteral("basado_en Personaje2D\n"
                                         "# Mi personaje.\n"
                                         "# Cuando empieza, se pone en su lugar.\n"
                                         "\n"
                                         "funcion _al_iniciar():\n"
                                         "\t# el lugar de la meta\n"
                                         "\tposicion = lugar_de_la_meta\n");
const int kLineaDelError = 7;

} // namespace

class PruebaErrorEnElMotor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lineaMarcada_data();
    void lineaMarcada();

private:
    QTemporaryDir ajustes;
    Traductor traductor;
    Explicador explicador{&traductor};
    Obra obra;
    QString id;
    ErrorExplicado error;
};

void PruebaErrorEnElMotor::initTestCase()
{
    const QString herramienta = qEnvironmentVariable("TOLVO_GODOT_WEB");
    if (herramienta.isEmpty())
        QSKIP("TOLVO_GODOT_WEB no está puesta: no hay con qué correr el motor de verdad "
              "(la integración continua la apunta a run-project.sh)");
    QVERIFY(ajustes.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ajustes.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes.path());
    QVERIFY(traductor.cargarIncluida());
    QVERIFY(explicador.cargarIncluida());

    obra = Obra::nueva();
    Pieza &pieza = obra.piezas.first();
    pieza.codigo = kConError;
    id = pieza.id;

    // Como un ensayo: el proyecto escrito por preparar, y el motor que lo corre.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString carpeta = dir.filePath(QStringLiteral("proyecto"));
    Motor motor(QStringLiteral("godot"), &traductor, &explicador);
    QVERIFY(motor.preparar(generarProyecto(obra, QString()), carpeta));
    QProcess corrida;
    corrida.setProcessChannelMode(QProcess::MergedChannels);
    corrida.start(QStringLiteral("bash"), {herramienta, carpeta, QStringLiteral("3")});
    QVERIFY2(corrida.waitForFinished(180000), "la herramienta no terminó a tiempo");
    const QString salida = QString::fromUtf8(corrida.readAll());
    // 4: sin WebGL el motor igual corrió.
    QVERIFY2(corrida.exitCode() == 0 || corrida.exitCode() == 4, qPrintable(salida));

    const QList<ErrorExplicado> errores = explicador.explicar(salida, SegundoCiclo);
    for (const ErrorExplicado &e : errores) {
        if (e.archivo == id + QStringLiteral(".gd") && e.linea > 0) {
            error = e;
            break;
        }
    }
    QVERIFY2(error.linea > 0, qPrintable(salida));
    QCOMPARE(error.linea, kLineaDelError);
}

void PruebaErrorEnElMotor::lineaMarcada_data()
{
    QTest::addColumn<bool>("sinComentarios");
    QTest::newRow("con comentarios") << false;
    QTest::newRow("sin comentarios") << true;
}

void PruebaErrorEnElMotor::lineaMarcada()
{
    QFETCH(bool, sinComentarios);
    QSettings(QStringLiteral("Ulmar"), QStringLiteral("Tolvo"))
        .setValue(QStringLiteral("codigo/sin_comentarios"), sinComentarios);
    PanelCodigo panel(&obra, &traductor);
    panel.show();
    // Sin permiso de editar: así la vista sin comentarios vale también para el código propio.
    panel.mostrar(id, false);

    // La pieza que nombra el archivo del error.
    const QString deLaPieza = QFileInfo(error.archivo).completeBaseName();
    panel.marcarError(deLaPieza, error.linea);

    QList<int> mapa;
    tolvo::sinComentarios(kConError, &mapa);
    const int esperada = sinComentarios ? mapa.at(error.linea - 1) : error.linea;
    const QList<QTextEdit::ExtraSelection> marcas =
        panel.findChild<EditorCodigo *>()->extraSelections();
    QCOMPARE(marcas.size(), 1);
    QCOMPARE(marcas.first().cursor.blockNumber() + 1, esperada);
    QCOMPARE(marcas.first().cursor.block().text(), QStringLiteral("\tposicion = lugar_de_la_meta"));
}

QTEST_MAIN(PruebaErrorEnElMotor)
#include "prueba_error_en_el_motor.moc"
