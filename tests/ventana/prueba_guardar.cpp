// Nuevo, abrir y guardar desde la ventana, contra una carpeta Documentos de
// prueba, y la pregunta antes de dejar un juego con cambios sin guardar.

#include "partes_de_la_ventana.h"
#include "ventana/ventana.h"

#include "app/archivo.h"
#include "dialogos.h"
#include "editores/dibujo_bloques.h"
#include "editores/guion.h"
#include "filas.h"
#include "tests/comun/archivos_de_prueba.h"
#include "tests/comun/disco_lleno.h"
#include "tests/comun/sin_permisos.h"
#include "ventana/en_escena.h"
#include "ventana/escenario_vista.h"
#include "ventana/estilo.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

using namespace tolvo;

namespace {

void escribir(const QString &archivo, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(archivo).path());
    QFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly) || salida.write(datos) != datos.size())
        qFatal("no se pudo escribir %s", qPrintable(archivo));
}

// Las piezas que tiene el juego guardado en la carpeta; -1 si no es un juego.
int piezasEn(const QString &carpeta)
{
    Obra leida;
    if (leerObra(QDir(carpeta).filePath("obra.json"), &leida) != Lectura::Bien)
        return -1;
    return int(leida.piezas.size());
}

// Copia la carpeta con todo lo que tiene adentro.
void copiarCarpeta(const QString &desde, const QString &hasta)
{
    QDir().mkpath(hasta);
    const QDir origen(desde);
    for (const QFileInfo &info :
         origen.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString destino = QDir(hasta).filePath(info.fileName());
        if (info.isDir())
            copiarCarpeta(info.filePath(), destino);
        else if (!QFile::copy(info.filePath(), destino))
            qFatal("no se pudo copiar %s", qPrintable(info.filePath()));
    }
}

void tocar(QWidget *donde, const QPoint &punto)
{
    QTest::mouseClick(donde, Qt::LeftButton, {}, punto);
}

// Lo que el chico contesta cuando aparece la pregunta.
enum Respuesta { SinPregunta, Si, No, Escape };

} // namespace

Q_DECLARE_METATYPE(Respuesta)

class PruebaGuardar : public QObject {
    Q_OBJECT

    // Documentos de prueba: HOME apunta a una carpeta nueva para cada caso.
    std::unique_ptr<QTemporaryDir> casa;
    std::unique_ptr<Ventana> ventana;

    QString juegos() const { return QDir(casa->path()).filePath("Documents/Tolvo"); }
    QString tira() const { return partes::mensaje(*ventana)->text(); }
    bool tiraDeFalla() const
    {
        return partes::mensaje(*ventana)->styleSheet().contains(estilo::kAlgoNoFunciona.name());
    }

    // Un juego guardado a mano en esa carpeta, con ese nombre y tantas monedas.
    static void juegoEn(const QString &carpeta, const QString &nombre, int monedas)
    {
        Obra obra;
        obra.nombre = nombre;
        for (int i = 0; i < monedas; ++i)
            obra.agregar("moneda", QPointF(10 * i, 10));
        QVERIFY(guardarObra(obra, QDir(carpeta).filePath("obra.json")));
    }

    // Corre hacer() contestando la pregunta como se pida y eligiendo la
    // carpeta elegida si aparece el diálogo de carpetas; dice si preguntó y
    // guarda dónde empezó el diálogo de carpetas.
    bool contestando(Respuesta respuesta, const std::function<void()> &hacer,
                     const QString &elegida = QString(), QString *empezo = nullptr)
    {
        bool pregunto = false;
        QTimer *contesta = contestarDialogos(this, [&](QWidget *dialogo) {
            if (auto *carpetas = qobject_cast<QFileDialog *>(dialogo)) {
                if (empezo)
                    *empezo = carpetas->directory().absolutePath();
                carpetas->setDirectory(elegida);
                QMetaObject::invokeMethod(carpetas, "accept");
                return;
            }
            auto *caja = qobject_cast<QMessageBox *>(dialogo);
            if (!caja) {
                dialogo->close();
                return;
            }
            pregunto = caja->text().contains("cambios sin guardar");
            if (respuesta == Escape)
                QTest::keyClick(caja, Qt::Key_Escape);
            else
                QTest::mouseClick(
                    caja->button(respuesta == Si ? QMessageBox::Yes : QMessageBox::No),
                    Qt::LeftButton);
        });
        hacer();
        delete contesta;
        return pregunto;
    }

private slots:
    void init()
    {
        casa = std::make_unique<QTemporaryDir>();
        QVERIFY(casa->isValid());
        qputenv("HOME", casa->path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        ventana = std::make_unique<Ventana>(QString());
        QCOMPARE(ventana->carpetaDeProyectos(), juegos());
    }
    void cleanup()
    {
        ventana.reset();
        casa.reset();
    }

    // El primer guardado de un juego nuevo: la carpeta sale del nombre y
    // nunca pisa otra que ya está.
    void primerGuardado_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QStringList>("yaEstan");
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("juego nuevo") << "Mi juego" << QStringList{} << "Mi juego";
        QTest::newRow("dos puntos y signo de pregunta")
            << "Mi juego: nivel 1?" << QStringList{} << "Mi juego nivel 1";
        QTest::newRow("barras") << "a/b\\c" << QStringList{} << "abc";
        QTest::newRow("sólo puntos") << "..." << QStringList{} << "Mi juego";
        QTest::newRow("sólo blancos") << "   " << QStringList{} << "Mi juego";
        QTest::newRow("dispositivo de Windows") << "con" << QStringList{} << "con 2";
        QTest::newRow("dispositivo con extensión") << "Nul.txt" << QStringList{} << "Nul 2.txt";
        QTest::newRow("el nombre de un ejemplo")
            << "Carrera" << QStringList{"Carrera"} << "Carrera 2";
        QTest::newRow("ya hay dos")
            << "Mi juego" << QStringList{"Mi juego", "Mi juego 2"} << "Mi juego 3";
    }
    void primerGuardado()
    {
        QFETCH(QString, nombre);
        QFETCH(QStringList, yaEstan);
        QFETCH(QString, carpeta);
        QMap<QString, QByteArray> antes;
        for (const QString &otra : yaEstan) {
            juegoEn(QDir(juegos()).filePath(otra), otra, 1);
            antes.insert(otra, contenidoDe(QDir(juegos()).filePath(otra + "/obra.json")));
        }
        ventana->taller().obra().nombre = nombre;

        QVERIFY(ventana->guardar());
        QCOMPARE(tira(), QStringLiteral("Guardado en Documentos › Tolvo › %1.").arg(carpeta));
        QCOMPARE(piezasEn(QDir(juegos()).filePath(carpeta)), 4);
        for (auto otra = antes.cbegin(); otra != antes.cend(); ++otra)
            QCOMPARE(contenidoDe(QDir(juegos()).filePath(otra.key() + "/obra.json")), otra.value());
    }

    // Dos juegos nuevos seguidos: el segundo va al lado y el primero queda
    // igual, byte por byte; después «Nuevo» el nombre decide la carpeta otra vez.
    void segundoJuegoNuevo()
    {
        ventana->taller().obra().agregar("moneda", QPointF(1, 1));
        QVERIFY(ventana->guardar());
        const QString primero = QDir(juegos()).filePath("Mi juego/obra.json");
        const QByteArray bytes = contenidoDe(primero);
        QVERIFY(!bytes.isEmpty());

        ventana->nuevo();
        QVERIFY(ventana->taller().carpeta().isEmpty());
        QVERIFY(ventana->guardar());
        QCOMPARE(tira(), QStringLiteral("Guardado en Documentos › Tolvo › Mi juego 2."));
        QCOMPARE(contenidoDe(primero), bytes);
        QCOMPARE(piezasEn(QDir(juegos()).filePath("Mi juego")), 5);
        QCOMPARE(piezasEn(QDir(juegos()).filePath("Mi juego 2")), 4);
    }

    // Cambiar el nombre después del primer guardado no cambia de carpeta.
    void renombrarDespues()
    {
        QVERIFY(ventana->guardar());
        ventana->taller().obra().nombre = "Otro nombre";
        QVERIFY(ventana->guardar());
        QCOMPARE(tira(), QStringLiteral("Guardado en Documentos › Tolvo › Mi juego."));
        QVERIFY(!QFileInfo::exists(QDir(juegos()).filePath("Otro nombre")));
        Obra leida;
        QCOMPARE(leerObra(QDir(juegos()).filePath("Mi juego/obra.json"), &leida), Lectura::Bien);
        QCOMPARE(leida.nombre, QStringLiteral("Otro nombre"));
    }

    // Un juego abierto de afuera de Documentos › Tolvo se guarda donde estaba.
    void abiertoDeAfuera()
    {
        const QString afuera = QDir(casa->path()).filePath("pendrive/La carrera");
        juegoEn(afuera, "La carrera", 2);
        QVERIFY(ventana->abrirCarpeta(afuera));
        ventana->taller().obra().agregar("trampa", QPointF(5, 5));
        QVERIFY(ventana->guardar());
        QCOMPARE(tira(), QStringLiteral("Guardado en Documentos › Tolvo › La carrera."));
        QCOMPARE(piezasEn(afuera), 3);
        QVERIFY(!QFileInfo::exists(juegos()));
    }

    // Un archivo dañado no se abre, y guardar después escribe el juego que
    // quedó abierto en su carpeta: el dañado queda como estaba.
    void danadoAbiertoYGuardado()
    {
        const QString danado = QDir(juegos()).filePath("Roto/obra.json");
        const QByteArray roto = "{\"nombre\": \"Roto\", \"piezas\": [";
        escribir(danado, roto);
        QVERIFY(ventana->guardar());
        QVERIFY(!ventana->abrirCarpeta("Roto"));
        QCOMPARE(tira(), QStringLiteral("Ese juego está dañado: no se puede abrir."));
        QVERIFY(ventana->guardar());
        QCOMPARE(tira(), QStringLiteral("Guardado en Documentos › Tolvo › Mi juego."));
        QCOMPARE(contenidoDe(danado), roto);
    }

    // Con el disco lleno el guardado falla, lo dice y el archivo de antes
    // queda entero. Corre en un proceso hijo con tope de tamaño de archivo.
    void discoLleno()
    {
        QVERIFY(ventana->guardar());
        const QString archivo = QDir(juegos()).filePath("Mi juego/obra.json");
        const QByteArray antes = contenidoDe(archivo);
        for (int i = 0; i < 300; ++i)
            ventana->taller().obra().agregar("moneda", QPointF(i, i));
        const int resultado = conDiscoDe(antes.size() + 1000, [this] {
            return !ventana->guardar() &&
                   tira() == QStringLiteral("No se pudo guardar: el disco está lleno.") &&
                   tiraDeFalla();
        });
        QCOMPARE(resultado, 1);
        QCOMPARE(contenidoDe(archivo), antes);
    }

    // Una carpeta que no deja escribir: la tira dice por qué, no sólo que
    // falló. Corre en un proceso hijo que no es root (a root los permisos
    // no lo frenan).
    void carpetaDeSoloLectura()
    {
        QVERIFY(ventana->guardar());
        const QString carpeta = QDir(juegos()).filePath("Mi juego");
        const QByteArray antes = contenidoDe(carpeta + "/obra.json");
        ventana->taller().obra().nombre = QStringLiteral("Cambiado");
        QVERIFY(abrirCamino(carpeta));
        QVERIFY(QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
        const int resultado = comoOtroUsuario([this] {
            return !ventana->guardar() &&
                   tira() == QStringLiteral("No se pudo guardar: la carpeta no deja escribir.") &&
                   tiraDeFalla() && ventana->taller().hayCambios();
        });
        QVERIFY(
            QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QCOMPARE(resultado, 1);
        QCOMPARE(contenidoDe(carpeta + "/obra.json"), antes);
    }

    // Donde iría la carpeta de los juegos hay un archivo: nada se puede crear.
    void carpetaImposible()
    {
        escribir(juegos(), "no soy una carpeta");
        QVERIFY(!ventana->guardar());
        QCOMPARE(tira(),
                 QStringLiteral("No se pudo guardar: la carpeta del juego no se pudo crear."));
        QVERIFY(tiraDeFalla());
        QCOMPARE(contenidoDe(juegos()), QByteArray("no soy una carpeta"));
        // El juego se queda con la carpeta que eligió.
        QCOMPARE(ventana->taller().carpeta(), QDir(juegos()).filePath("Mi juego"));
    }

    // Antes de «Nuevo», «Abrir» y de cerrar, con cambios sin guardar, se
    // pregunta; «No» (también Escape) no pierde nada.
    void preguntaAntesDePerder_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<bool>("cambiado");
        QTest::addColumn<Respuesta>("respuesta");
        QTest::addColumn<bool>("dejado"); // el juego (o la ventana) se fue
        QTest::newRow("nuevo sin cambios") << "nuevo" << false << SinPregunta << true;
        QTest::newRow("nuevo con cambios, no") << "nuevo" << true << No << false;
        QTest::newRow("nuevo con cambios, escape") << "nuevo" << true << Escape << false;
        QTest::newRow("nuevo con cambios, sí") << "nuevo" << true << Si << true;
        QTest::newRow("abrir con cambios, no") << "abrir" << true << No << false;
        QTest::newRow("abrir con cambios, sí") << "abrir" << true << Si << true;
        QTest::newRow("abrir sin cambios") << "abrir" << false << SinPregunta << true;
        QTest::newRow("cerrar sin cambios") << "cerrar" << false << SinPregunta << true;
        QTest::newRow("cerrar con cambios, no") << "cerrar" << true << No << false;
        QTest::newRow("cerrar con cambios, escape") << "cerrar" << true << Escape << false;
        QTest::newRow("cerrar con cambios, sí") << "cerrar" << true << Si << true;
    }
    void preguntaAntesDePerder()
    {
        QFETCH(QString, accion);
        QFETCH(bool, cambiado);
        QFETCH(Respuesta, respuesta);
        QFETCH(bool, dejado);
        const QString base = QDir(juegos()).filePath("Base");
        const QString otro = QDir(juegos()).filePath("Otro");
        juegoEn(base, "Base", 1);
        juegoEn(otro, "Otro", 2);
        QVERIFY(ventana->abrirCarpeta(base));
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        if (cambiado)
            ventana->taller().obra().agregar("trampa", QPointF(3, 3));

        QString empezo;
        const bool pregunto = contestando(
            respuesta,
            [&] {
                if (accion == "nuevo")
                    ventana->nuevo();
                else if (accion == "abrir")
                    ventana->abrir();
                else
                    ventana->close();
            },
            otro, &empezo);

        QCOMPARE(pregunto, respuesta != SinPregunta);
        if (accion == "nuevo")
            QCOMPARE(ventana->taller().carpeta().isEmpty(), dejado);
        else if (accion == "abrir")
            QCOMPARE(ventana->taller().carpeta() == otro, dejado);
        else
            QCOMPARE(!ventana->isVisible(), dejado);
        // El diálogo de carpetas, cuando se llega a él, empieza en los juegos.
        QCOMPARE(empezo, accion == "abrir" && dejado ? juegos() : QString());
        if (!dejado) {
            QCOMPARE(ventana->taller().carpeta(), base);
            QCOMPARE(ventana->taller().obra().piezas.size(), 2);
        }
    }

    // Mirar no es cambiar: en un ejemplo recién abierto, tocar cada fila de
    // «En escena», cada pieza del escenario, las fichas de las piezas y del
    // guion, con y sin fichas, no deja nada sin guardar.
    void mirarNoCambiaElJuego_data()
    {
        QTest::addColumn<QString>("ejemplo");
        for (const QString &ejemplo :
             QDir(TOLVO_RAIZ "/Ejemplos").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QTest::newRow(qPrintable(ejemplo)) << ejemplo;
    }
    void mirarNoCambiaElJuego()
    {
        QFETCH(QString, ejemplo);
        const QString carpeta = QDir(juegos()).filePath(ejemplo);
        copiarCarpeta(QStringLiteral(TOLVO_RAIZ "/Ejemplos/") + ejemplo, carpeta);
        QVERIFY(ventana->abrirCarpeta(carpeta));
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));

        auto *arbol = partes::enEscena(*ventana)->findChild<QTreeWidget *>();
        auto *vista = partes::escenario(*ventana)->findChild<QGraphicsView *>();
        QStringList filas;
        for (QTreeWidgetItemIterator f(arbol); *f; ++f)
            filas << filaVista(*f);
        QVERIFY(filas.size() > 10);
        const auto nivel = [this](const QString &clave) {
            for (QAction *accion : partes::accionesDeNivel(*ventana)) {
                if (accion->data().toString() == clave)
                    accion->trigger();
            }
        };
        // En sexto se ve todo: las fichas de las piezas y la del código.
        nivel("grado:6");
        for (const QString &texto : std::as_const(filas)) {
            QTreeWidgetItem *f = filasVistas(arbol, texto).value(0);
            QVERIFY2(f, qPrintable(texto));
            arbol->scrollToItem(f);
            tocar(arbol->viewport(), arbol->visualItemRect(f).center());
            const QString id = f->data(0, Qt::UserRole).toString();
            if (!id.isEmpty())
                QCOMPARE(ventana->taller().piezaElegida(), id);
            tocar(partes::fichasGuion(*ventana),
                  partes::fichasGuion(*ventana)->tabRect(1).center());
            tocar(partes::fichasGuion(*ventana),
                  partes::fichasGuion(*ventana)->tabRect(0).center());
        }
        for (const Pieza &p : std::as_const(ventana->taller().obra().piezas)) {
            ventana->elegir(QString());
            tocar(vista->viewport(), vista->mapFromScene(p.posicion));
            QVERIFY(!ventana->taller().piezaElegida().isEmpty());
        }
        for (int i = partes::fichas(*ventana)->count() - 1; i >= 0; --i)
            tocar(partes::fichas(*ventana), partes::fichas(*ventana)->tabRect(i).center());
        nivel("grado:4");
        nivel("principiantes");
        QVERIFY(!ventana->taller().hayCambios());
        QVERIFY(!contestando(Si, [&] { ventana->nuevo(); }));
        QVERIFY(ventana->taller().carpeta().isEmpty());
    }

    // Un número escrito en un bloque, sin Enter ni un clic en otro lado: al
    // guardar ya está en el juego, y cerrar pregunta antes de perderlo.
    void loEscritoEnUnHueco_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::newRow("guardar") << "guardar";
        QTest::newRow("cerrar") << "cerrar";
    }
    void loEscritoEnUnHueco()
    {
        QFETCH(QString, accion);
        Pieza &personaje = ventana->taller().obra().piezas.first();
        personaje.guion = {Pila{20, 20, {bloqueNuevo("girar")}}};
        ventana->elegir(personaje.id);
        QVERIFY(ventana->guardar());
        ventana->show();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        QWidget *lienzo = partes::guion(*ventana)->widget();
        const QRectF hueco = dibujo::huecos(*defBloque("girar"), {"15"}, QPointF(20, 20)).first();
        QTest::mouseClick(lienzo, Qt::LeftButton, {}, hueco.center().toPoint());
        QLineEdit *linea = lienzo->findChild<QLineEdit *>();
        QVERIFY(linea && linea->hasFocus());
        QTest::keyClicks(linea, "90");

        if (accion == "guardar") {
            QVERIFY(ventana->guardar());
            Obra leida;
            QCOMPARE(leerObra(QDir(juegos()).filePath("Mi juego/obra.json"), &leida),
                     Lectura::Bien);
            QCOMPARE(leida.piezas.first().guion.first().bloques.first().valores, QStringList{"90"});
        } else {
            QVERIFY(contestando(No, [&] { ventana->close(); }));
            QVERIFY(ventana->isVisible());
        }
        QCOMPARE(ventana->taller().obra().piezas.first().guion.first().bloques.first().valores,
                 QStringList{"90"});
    }

    // Lo guardado, o lo recién abierto, no tiene cambios; y antes de que la
    // ventana se muestre (al arrancar) no se pregunta nada.
    void sinPreguntaCuandoNoHaceFalta()
    {
        ventana->taller().obra().agregar("trampa", QPointF(3, 3));
        QVERIFY(!contestando(Si, [&] { ventana->nuevo(); }));
        QCOMPARE(ventana->taller().obra().piezas.size(), 4);

        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        ventana->taller().obra().agregar("trampa", QPointF(3, 3));
        QVERIFY(ventana->guardar());
        QVERIFY(!contestando(Si, [&] { ventana->nuevo(); }));

        juegoEn(QDir(juegos()).filePath("Otro"), "Otro", 1);
        QVERIFY(ventana->abrirCarpeta("Otro"));
        QVERIFY(!contestando(Si, [&] { ventana->close(); }));
        QVERIFY(!ventana->isVisible());
    }
};

QTEST_MAIN(PruebaGuardar)
#include "prueba_guardar.moc"
