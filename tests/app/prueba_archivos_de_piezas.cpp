// Los archivos de una pieza en el proyecto y la pieza de un archivo: el
// generador nombra, el que escribe la carpeta traduce y los mensajes del
// motor vuelven del archivo a la pieza, todos con la misma regla.

#include "app/archivos_de_piezas.h"
#include "app/generador.h"
#include "app/obra.h"

#include <QtTest>

using namespace tolvo;

class PruebaArchivosDePiezas : public QObject {
    Q_OBJECT

private slots:
    void nombres_data();
    void nombres();
    void idaYVuelta_data();
    void idaYVuelta();
    void piezaDelArchivo_data();
    void piezaDelArchivo();
    void noSonDePiezas_data();
    void noSonDePiezas();
    void guionTraducido_data();
    void guionTraducido();
    void elProyectoLosUsa();
};

void PruebaArchivosDePiezas::nombres_data()
{
    QTest::addColumn<int>("cual");
    QTest::addColumn<QString>("archivo");
    QTest::newRow("escena") << int(ArchivoDePieza::Escena) << "pieza_7.tscn";
    QTest::newRow("guion") << int(ArchivoDePieza::Guion) << "pieza_7.cdl";
    QTest::newRow("traducido") << int(ArchivoDePieza::Traducido) << "pieza_7.gd";
}

void PruebaArchivosDePiezas::nombres()
{
    QFETCH(int, cual);
    QFETCH(QString, archivo);
    QCOMPARE(archivoDePieza(QStringLiteral("pieza_7"), ArchivoDePieza(cual)), archivo);
}

void PruebaArchivosDePiezas::idaYVuelta_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("de siempre") << "pieza_1";
    QTest::newRow("número largo") << "pieza_123456";
    // Un id con un punto (de un archivo escrito a mano) sigue siendo el mismo.
    QTest::newRow("con un punto") << "mi.pieza";
    QTest::newRow("con blancos y acentos") << "la piña 2";
}

void PruebaArchivosDePiezas::idaYVuelta()
{
    QFETCH(QString, id);
    for (ArchivoDePieza cual :
         {ArchivoDePieza::Escena, ArchivoDePieza::Guion, ArchivoDePieza::Traducido})
        QCOMPARE(tolvo::piezaDelArchivo(archivoDePieza(id, cual)), id);
    // El guion traducido es el que nombran los errores del motor.
    const QString traducido = tolvo::guionTraducido(archivoDePieza(id, ArchivoDePieza::Guion));
    QCOMPARE(traducido, archivoDePieza(id, ArchivoDePieza::Traducido));
    QCOMPARE(tolvo::piezaDelArchivo(traducido), id);
}

void PruebaArchivosDePiezas::piezaDelArchivo_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("id");
    QTest::newRow("guion de una pieza") << "pieza_12.gd"
                                        << "pieza_12";
    QTest::newRow("en una carpeta") << "guiones/pieza_3.gd"
                                    << "pieza_3";
    QTest::newRow("sólo la última extensión") << "pieza_3.cdl.gd"
                                              << "pieza_3.cdl";
    QTest::newRow("nada") << ""
                          << "";
}

void PruebaArchivosDePiezas::piezaDelArchivo()
{
    QFETCH(QString, archivo);
    QFETCH(QString, id);
    QCOMPARE(tolvo::piezaDelArchivo(archivo), id);
}

// Los demás archivos del proyecto dan ids que ninguna pieza tiene.
void PruebaArchivosDePiezas::noSonDePiezas_data()
{
    QTest::addColumn<QString>("archivo");
    const Proyecto p = generarProyecto(Obra::nueva(), QString());
    for (const char *archivo : {"escenas.gd", "sensores.gd", "globos.gd", "sonidos.gd", "imagen.gd",
                                "marcador.gd", "escenario.gd", "escenario.tscn"}) {
        QVERIFY2(p.archivos.contains(QLatin1String(archivo)), archivo);
        QTest::newRow(archivo) << QString::fromLatin1(archivo);
    }
}

void PruebaArchivosDePiezas::noSonDePiezas()
{
    QFETCH(QString, archivo);
    const Obra obra = Obra::nueva();
    QVERIFY(!tolvo::piezaDelArchivo(archivo).isEmpty());
    QVERIFY(!obra.pieza(tolvo::piezaDelArchivo(archivo)));
}

void PruebaArchivosDePiezas::guionTraducido_data()
{
    QTest::addColumn<QString>("archivo");
    QTest::addColumn<QString>("traducido");
    QTest::newRow("de una pieza") << "pieza_2.cdl"
                                  << "pieza_2.gd";
    QTest::newRow("en una carpeta se queda en ella") << "guiones/otro.cdl"
                                                     << "guiones/otro.gd";
    QTest::newRow("sólo la última extensión") << "a.cdl.cdl"
                                              << "a.cdl.gd";
    QTest::newRow("ya es GDScript") << "escenas.gd"
                                    << "";
    QTest::newRow("una escena") << "pieza_2.tscn"
                                << "";
    // Las extensiones se comparan tal cual, como las claves del proyecto.
    QTest::newRow("en mayúsculas no es Cardil") << "pieza_2.CDL"
                                                << "";
}

void PruebaArchivosDePiezas::guionTraducido()
{
    QFETCH(QString, archivo);
    QFETCH(QString, traducido);
    QCOMPARE(tolvo::guionTraducido(archivo), traducido);
}

// Cada pieza del juego nuevo tiene su escena y su guion con estos nombres, y
// su escena nombra el guion traducido.
void PruebaArchivosDePiezas::elProyectoLosUsa()
{
    const Obra obra = Obra::nueva();
    const Proyecto p = generarProyecto(obra, QString());
    for (const Pieza &pieza : obra.piezas) {
        const QString escena = archivoDePieza(pieza.id, ArchivoDePieza::Escena);
        QVERIFY2(p.archivos.contains(escena), qPrintable(escena));
        QVERIFY(p.archivos.contains(archivoDePieza(pieza.id, ArchivoDePieza::Guion)));
        const QString ruta =
            QStringLiteral("res://") + archivoDePieza(pieza.id, ArchivoDePieza::Traducido);
        QVERIFY2(p.archivos.value(escena).contains(ruta), qPrintable(ruta));
        QCOMPARE(obra.pieza(tolvo::piezaDelArchivo(ruta)), &pieza);
    }
}

QTEST_MAIN(PruebaArchivosDePiezas)
#include "prueba_archivos_de_piezas.moc"
