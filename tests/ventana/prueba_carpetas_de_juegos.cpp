/*
 * Checks the two functions that turn a game's title into a folder: nombreDeCarpeta cleans the text
 * into a usable name, and carpetaParaGuardar yields a path under a parent folder, adding a number
 * when the name is taken or reserved. Both are table driven, so Qt Test runs each body once per
 * row of its _data slot. The saving tests work on real temporary folders, filled before the call
 * and removed when the test ends.
 */
#include "ventana/carpetas_de_juegos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tolvo;

class PruebaCarpetasDeJuegos : public QObject {
    Q_OBJECT
private slots:
    void nombreDeCarpeta_data()
    {
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("signos que Windows no deja") << "Mi juego: nivel 1?"
                                                    << "Mi juego nivel 1";
        QTest::newRow("barras y comillas") << "a/b\\c\"d<e>f|g*h"
                                           << "abcdefgh";
        // When cleaning leaves nothing, the name falls back to "Mi juego"; titles made only of
        // blanks or dots end the same way.
        QTest::newRow("sólo signos") << "?:*/"
                                     << "Mi juego";
        QTest::newRow("sólo blancos") << "   "
                                      << "Mi juego";
        QTest::newRow("sólo puntos") << "..."
                                     << "Mi juego";
        QTest::newRow("punto solo") << "."
                                    << "Mi juego";
        // Dots and blanks alternate at the end, so stripping each kind once is not enough; the
        // leading blanks go too.
        QTest::newRow("puntos y blancos al final") << "  Carrera . . "
                                                   << "Carrera";
        QTest::newRow("puntos adentro quedan") << "v1.2 final"
                                               << "v1.2 final";
        // Control characters are dropped, not turned into blanks, and that includes U+009F, which
        // lies above ASCII.
        QTest::newRow("caracteres de control")
            << QStringLiteral("Uno\tDos\nTres\u0007\u009f") << "UnoDosTres";
        QTest::newRow("acentos y emoji") << "Ñandú 🐦"
                                         << "Ñandú 🐦";
        QTest::newRow("muy largo")
            << QString(100, QLatin1Char('a')) << QString(60, QLatin1Char('a'));
        // The limit is 60 UTF-16 units and each emoji takes two. After 59 letters the first emoji
        // would fill units 60 and 61, so a plain cut would keep half a surrogate pair; the whole
        // emoji goes instead.
        QTest::newRow("largo sin cortar un emoji")
            << QString(59, QLatin1Char('b')) + QStringLiteral("🐦🐦")
            << QString(59, QLatin1Char('b'));
    }
    void nombreDeCarpeta()
    {
        QFETCH(QString, juego);
        QFETCH(QString, carpeta);
        QCOMPARE(tolvo::nombreDeCarpeta(juego), carpeta);
    }

    // El primer guardado nunca cae en una carpeta que ya existe ni en un
    // nombre que Windows reserva.
    void carpetaParaGuardar_data()
    {
        QTest::addColumn<QStringList>("yaEstan"); // carpetas (o, con "archivo:", archivos)
        QTest::addColumn<QString>("juego");
        QTest::addColumn<QString>("carpeta");
        QTest::newRow("libre") << QStringList{} << "Mi juego"
                               << "Mi juego";
        QTest::newRow("ya existe") << QStringList{"Mi juego"} << "Mi juego"
                                   << "Mi juego 2";
        // The lowest free number from 2 up wins, so the gap at 3 is used even though 4 exists.
        QTest::newRow("el primer número libre")
            << QStringList{"Mi juego", "Mi juego 2", "Mi juego 4"} << "Mi juego"
            << "Mi juego 3";
        QTest::newRow("un archivo también ocupa") << QStringList{"archivo:Carrera"} << "Carrera"
                                                  << "Carrera 2";
        QTest::newRow("sólo puntos, con Mi juego ocupado") << QStringList{"Mi juego"} << ".."
                                                           << "Mi juego 2";
        QTest::newRow("dispositivo") << QStringList{} << "con"
                                     << "con 2";
        QTest::newRow("dispositivo en mayúsculas") << QStringList{} << "NUL"
                                                   << "NUL 2";
        QTest::newRow("dispositivo con blanco al final") << QStringList{} << "Com1 "
                                                         << "Com1 2";
        // Windows reserves a device name whatever its extension, so the number has to go before
        // the dot.
        QTest::newRow("dispositivo con extensión") << QStringList{} << "lpt9.juego"
                                                   << "lpt9 2.juego";
        QTest::newRow("dispositivo ocupado") << QStringList{"aux 2"} << "aux"
                                             << "aux 3";
        QTest::newRow("parecido a un dispositivo") << QStringList{} << "consola"
                                                   << "consola";
    }
    void carpetaParaGuardar()
    {
        QFETCH(QStringList, yaEstan);
        QFETCH(QString, juego);
        QFETCH(QString, carpeta);
        QTemporaryDir juegos;
        QVERIFY(juegos.isValid());
        for (const QString &nombre : yaEstan) {
            if (nombre.startsWith("archivo:")) {
                // mid(8) skips the eight characters of "archivo:", and opening for writing is
                // enough to create the file.
                QFile archivo(juegos.filePath(nombre.mid(8)));
                QVERIFY(archivo.open(QIODevice::WriteOnly));
            } else {
                QVERIFY(QDir(juegos.path()).mkdir(nombre));
            }
        }
        QCOMPARE(tolvo::carpetaParaGuardar(juegos.path(), juego), juegos.filePath(carpeta));
    }

    void enlaceRotoOcupa()
    {
        QTemporaryDir juegos;
        // The target does not exist, so an existence check that follows links would call this name
        // free.
        QVERIFY(QFile::link(juegos.filePath("no-existe"), juegos.filePath("Mi juego")));
        QCOMPARE(tolvo::carpetaParaGuardar(juegos.path(), "Mi juego"),
                 juegos.filePath("Mi juego 2"));
    }
};

QTEST_GUILESS_MAIN(PruebaCarpetasDeJuegos)
#include "prueba_carpetas_de_juegos.moc"
