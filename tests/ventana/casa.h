#pragma once

// Las pruebas de la ventana corren en una casa de mentira: Documentos, los
// ajustes y la carpeta temporal quedan adentro de una carpeta que se borra al
// final, así ninguna prueba toca los juegos ni los ajustes de nadie.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#define TOLVO_PRUEBA_EN_UNA_CASA(Clase)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir casa;                                                                        \
        if (!casa.isValid())                                                                       \
            return 1;                                                                              \
        const QByteArray raiz = QFile::encodeName(casa.path());                                    \
        QDir().mkpath(casa.filePath(QStringLiteral("config")));                                    \
        QDir().mkpath(casa.filePath(QStringLiteral("tmp")));                                       \
        qputenv("HOME", raiz);                                                                     \
        qputenv("XDG_CONFIG_HOME", raiz + "/config");                                              \
        qputenv("TMPDIR", raiz + "/tmp");                                                          \
        QApplication aplicacion(argc, argv);                                                       \
        Clase prueba;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&prueba, argc, argv);                                                  \
    }
