// Los guiones que corren dentro del motor no declaran nombres del
// vocabulario de Cardil: el escritor junta todos sus nombres y un guion de
// pieza que usara ese nombre en un objeto cualquiera quedaría sin traducir.

#include "app/generador.h"
#include "app/obra.h"
#include "godot/traductor.h"

#include <QRegularExpression>
#include <QtTest>

using namespace tolvo;

class PruebaGuionesDelMotor : public QObject {
    Q_OBJECT

private slots:
    void sinNombresDelVocabulario();
};

void PruebaGuionesDelMotor::sinNombresDelVocabulario()
{
    Traductor t;
    QVERIFY(t.cargarIncluida());
    QSet<QString> vocabulario;
    for (const QHash<QString, QString> *tabla :
         {&t.palabrasClave, &t.tipos, &t.clases, &t.virtuales, &t.funcionesGlobales, &t.acciones})
        for (auto it = tabla->cbegin(); it != tabla->cend(); ++it)
            vocabulario.insert(it.key());
    for (const QHash<QString, QStringList> *tabla : {&t.metodos, &t.propiedades, &t.avisos})
        for (auto it = tabla->cbegin(); it != tabla->cend(); ++it)
            vocabulario.insert(it.key());
    QVERIFY(vocabulario.contains(QStringLiteral("posicion")));

    // Lo que piden los bloques con ese nombre: Sensores.medida("luz").
    const QSet<QString> pedidos = {QStringLiteral("medida")};
    const QRegularExpression declarado(
        QStringLiteral("^\\s*(?:static\\s+)?(?:func|var|const|signal)\\s+(\\w+)"),
        QRegularExpression::MultilineOption);
    const Proyecto p = generarProyecto(Obra(), QString());
    int guiones = 0;
    for (auto it = p.archivos.cbegin(); it != p.archivos.cend(); ++it) {
        if (!it.key().endsWith(QLatin1String(".gd")))
            continue;
        ++guiones;
        QStringList chocan;
        auto m = declarado.globalMatch(it.value());
        while (m.hasNext()) {
            const QString nombre = m.next().captured(1);
            if (vocabulario.contains(nombre) && !pedidos.contains(nombre))
                chocan << nombre;
        }
        QVERIFY2(chocan.isEmpty(),
                 qPrintable(it.key() + QStringLiteral(": ") + chocan.join(QStringLiteral(", "))));
    }
    QCOMPARE(guiones, 7);
}

QTEST_GUILESS_MAIN(PruebaGuionesDelMotor)
#include "prueba_guiones_del_motor.moc"
