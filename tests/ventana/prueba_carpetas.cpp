// Abrir la carpeta de un juego: por ruta, por nombre dentro de la carpeta de
// los juegos o desde la carpeta de trabajo; sin juego; y dañado, que no se
// abre ni se toca ni corta el juego que está andando.

#include "casa.h"

#include "app/archivo.h"
#include "godot/motor.h"
#include "ventana/estilo.h"
#include "ventana/ventana.h"

#include <QLabel>
#include <QTabBar>

using namespace tolvo;

namespace {

// Un juego guardado en la carpeta, con un nombre y una pieza de más.
bool guardarJuego(const QString &carpeta, const QString &nombre)
{
    Obra obra = Obra::nueva();
    obra.nombre = nombre;
    obra.agregar(QStringLiteral("enemigo"), QPointF(700, 300));
    return guardarObra(obra, carpeta + QStringLiteral("/obra.json"));
}

QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se pudo leer)");
}

} // namespace

class PruebaCarpetas : public QObject {
    Q_OBJECT

private slots:
    void carpetas();
    void abrir_data();
    void abrir();
    void sinJuego_data();
    void sinJuego();
    void danado_data();
    void danado();

private:
    QString juegos() const { return QDir::homePath() + QStringLiteral("/Documents/Tolvo"); }
};

void PruebaCarpetas::carpetas()
{
    Ventana v{QString()};
    QCOMPARE(v.carpetaDeProyectos(), juegos());
    QVERIFY(v.carpetaRecursos().isEmpty());
    v.carpeta = QStringLiteral("/algun/lado/Mi juego");
    QCOMPARE(v.carpetaRecursos(), QStringLiteral("/algun/lado/Mi juego/recursos"));
}

void PruebaCarpetas::abrir_data()
{
    QTest::addColumn<QString>("donde"); // "ruta", "nombre" o "relativa"
    QTest::newRow("una ruta") << "ruta";
    QTest::newRow("un nombre en la carpeta de los juegos") << "nombre";
    QTest::newRow("relativa a la carpeta de trabajo") << "relativa";
}

void PruebaCarpetas::abrir()
{
    QFETCH(QString, donde);
    QTemporaryDir afuera;
    QString carpeta;
    QString texto;
    if (donde == QLatin1String("nombre")) {
        carpeta = juegos() + QStringLiteral("/La cueva");
        texto = QStringLiteral("La cueva");
    } else {
        carpeta = afuera.filePath(QStringLiteral("La cueva"));
        texto = carpeta;
    }
    QVERIFY(guardarJuego(carpeta, QStringLiteral("La cueva")));
    const QString antes = QDir::currentPath();
    if (donde == QLatin1String("relativa")) {
        QVERIFY(QDir::setCurrent(afuera.path()));
        texto = QStringLiteral("La cueva");
    }

    Ventana v{QString()};
    v.setGrado(4);
    v.elegir(QStringLiteral("pieza_2"));
    const bool abrio = v.abrirCarpeta(texto);
    QDir::setCurrent(antes);
    QVERIFY(abrio);
    QCOMPARE(v.carpeta, carpeta);
    QCOMPARE(v.carpetaRecursos(), carpeta + QStringLiteral("/recursos"));
    QCOMPARE(v.obra.nombre, QStringLiteral("La cueva"));
    QCOMPARE(v.obra.piezas.size(), 5);
    QCOMPARE(v.windowTitle(), QStringLiteral("Tolvo — La cueva"));
    QVERIFY(v.piezaElegida.isEmpty());
    QCOMPARE(v.tituloComoEs->text(), QStringLiteral("Cómo es el escenario"));
    QCOMPARE(v.fichas->count(), 6);
    QDir(carpeta).removeRecursively();
}

void PruebaCarpetas::sinJuego_data()
{
    QTest::addColumn<bool>("existe");
    QTest::newRow("una carpeta sin obra.json") << true;
    QTest::newRow("un nombre que no está") << false;
}

void PruebaCarpetas::sinJuego()
{
    QFETCH(bool, existe);
    QTemporaryDir dir;
    const QString carpeta = existe ? dir.path() : QStringLiteral("No existe");
    Ventana v{QString()};
    v.obra.nombre = QStringLiteral("El de antes");
    v.carpeta = QStringLiteral("/donde/estaba");
    QVERIFY(!v.abrirCarpeta(carpeta));
    QCOMPARE(v.mensaje->text(), QStringLiteral("En esa carpeta no hay un juego de Tolvo."));
    QVERIFY(v.mensaje->styleSheet().contains(estilo::kCuidado.name()));
    QCOMPARE(v.obra.nombre, QStringLiteral("El de antes"));
    QCOMPARE(v.carpeta, QStringLiteral("/donde/estaba"));
}

void PruebaCarpetas::danado_data()
{
    QTest::addColumn<QByteArray>("contenido");
    QTest::newRow("no es JSON") << QByteArray("{\"nombre\": \"Mi juego\", \"piezas\": [");
    QTest::newRow("una lista") << QByteArray("[1, 2, 3]\n");
    QTest::newRow("vacío") << QByteArray();
    QTest::newRow("basura") << QByteArray("\x00\xff\xfe garabatos", 14);
}

// Un juego dañado no se abre como un juego vacío, que al guardarse borraría lo
// que quedaba: el abierto sigue, con su carpeta, y el que corre no se corta.
void PruebaCarpetas::danado()
{
    QFETCH(QByteArray, contenido);
    QTemporaryDir dir;
    const QString danado = dir.filePath(QStringLiteral("Roto"));
    QVERIFY(QDir().mkpath(danado));
    QFile archivo(danado + QStringLiteral("/obra.json"));
    QVERIFY(archivo.open(QIODevice::WriteOnly));
    QCOMPARE(archivo.write(contenido), contenido.size());
    archivo.close();
    const QString bueno = dir.filePath(QStringLiteral("Bueno"));
    QVERIFY(guardarJuego(bueno, QStringLiteral("Bueno")));

    Ventana v(motorQueDura(dir));
    QVERIFY(v.abrirCarpeta(bueno));
    v.obra.agregar(QStringLiteral("moneda"), QPointF(10, 10)); // sin guardar todavía
    QSignalSpy empezo(v.motor, &Motor::empezo);
    QSignalSpy termino(v.motor, &Motor::termino);
    v.motor->presentar(960, 540);
    QVERIFY(empezo.wait(20000));

    QVERIFY(!v.abrirCarpeta(danado));
    QCOMPARE(v.mensaje->text(), QStringLiteral("Ese juego está dañado: no se puede abrir."));
    QVERIFY(v.mensaje->styleSheet().contains(estilo::kCuidado.name()));
    QCOMPARE(v.obra.nombre, QStringLiteral("Bueno"));
    QCOMPARE(v.obra.piezas.size(), 6);
    QCOMPARE(v.carpeta, bueno);
    QCOMPARE(leer(danado + QStringLiteral("/obra.json")), contenido);
    QCOMPARE(QDir(danado).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("obra.json")});
    QCOMPARE(termino.size(), 0);

    // Abrir uno bueno sí para el juego que corre.
    QVERIFY(v.abrirCarpeta(bueno));
    QCOMPARE(termino.size(), 1);
    QCOMPARE(v.obra.piezas.size(), 5);
}

TOLVO_PRUEBA_EN_UNA_CASA(PruebaCarpetas)
#include "prueba_carpetas.moc"
