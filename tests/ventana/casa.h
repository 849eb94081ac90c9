#pragma once

// Las pruebas de la ventana corren en una casa de mentira: Documentos, los
// ajustes y la carpeta temporal quedan adentro de una carpeta que se borra al
// final, así ninguna prueba toca los juegos ni los ajustes de nadie. Los
// bancos de la ventana corren en una igual.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QtTest>

// Un motor de mentira que no hace nada más que durar; si se da pid, anota
// ahí el número de su proceso.
inline QString motorQueDura(const QTemporaryDir &dir, const QString &pid = QString())
{
    const QString ruta = dir.filePath(QStringLiteral("motor.sh"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("#!/bin/sh\n");
    if (!pid.isEmpty())
        f.write("echo $$ > '" + QFile::encodeName(pid) + "'\n");
    f.write("exec sleep 60\n");
    f.close();
    f.setPermissions(f.permissions() | QFile::ExeOwner);
    return ruta;
}

// Se muda a la casa: HOME, los ajustes y la carpeta temporal quedan en ella.
// Va antes de armar la aplicación, que lee el entorno al arrancar.
inline bool mudarseA(const QTemporaryDir &casa)
{
    if (!casa.isValid())
        return false;
    const QByteArray raiz = QFile::encodeName(casa.path());
    QDir().mkpath(casa.filePath(QStringLiteral("config")));
    QDir().mkpath(casa.filePath(QStringLiteral("tmp")));
    qputenv("HOME", raiz);
    qputenv("XDG_CONFIG_HOME", raiz + "/config");
    qputenv("TMPDIR", raiz + "/tmp");
    return true;
}

// La letra de la ventana de verdad (arrancar la pone igual), para los bancos
// que arman la ventana sin arrancar el programa.
inline void letraDeLaVentana(QApplication &aplicacion)
{
    QFont letra = aplicacion.font();
    letra.setPointSize(10);
    aplicacion.setFont(letra);
}

#define TOLVO_PRUEBA_EN_UNA_CASA(Clase)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTemporaryDir casa;                                                                        \
        if (!mudarseA(casa))                                                                       \
            return 1;                                                                              \
        QApplication aplicacion(argc, argv);                                                       \
        Clase prueba;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&prueba, argc, argv);                                                  \
    }
