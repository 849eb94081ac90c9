#pragma once

// La carpeta del cargador de placas para las pruebas: el avrdude de mentira
// (tests/conexion/avrdude/) enlazado adentro con su guion, o el avrdude del
// sistema con su configuración.

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class CarpetaDeAvrdude {
public:
    // Con el de mentira, que en la llamada N hace la línea N del guion.
    explicit CarpetaDeAvrdude(const QStringList &guion)
    {
        QFile::link(QStringLiteral(TOLVO_AVRDUDE_DE_MENTIRA), ruta(QStringLiteral("avrdude")));
        escribir(QStringLiteral("guion"), guion.join(QLatin1Char('\n')).toUtf8() + '\n');
        escribir(QStringLiteral("avrdude.conf"), "# de mentira\n");
    }
    // Con el avrdude de Debian y su configuración.
    struct DelSistema {};
    explicit CarpetaDeAvrdude(DelSistema)
    {
        QFile::link(QStringLiteral("/usr/bin/avrdude"), ruta(QStringLiteral("avrdude")));
        QFile::link(QStringLiteral("/etc/avrdude.conf"), ruta(QStringLiteral("avrdude.conf")));
    }

    QString camino() const { return dir.path(); }
    QString ruta(const QString &nombre) const { return dir.filePath(nombre); }
    // Los argumentos de cada llamada.
    QList<QStringList> llamadas() const
    {
        QList<QStringList> todas;
        const QList<QByteArray> lineas = leer(QStringLiteral("llamadas")).split('\n');
        for (const QByteArray &linea : lineas) {
            if (!linea.isEmpty())
                todas << QString::fromUtf8(linea).split(QLatin1Char('\t'));
        }
        return todas;
    }
    // El programa que la llamada N tenía para cargar.
    QByteArray cargado(int n) const { return leer(QStringLiteral("cargado%1").arg(n)); }
    bool terminoSola(int n) const { return QFile::exists(ruta(QStringLiteral("fin%1").arg(n))); }
    // Las llamadas que esperan, siguen.
    void seguir() { escribir(QStringLiteral("sigue"), "\n"); }
    void escribir(const QString &nombre, const QByteArray &texto) const
    {
        QFile f(ruta(nombre));
        if (f.open(QIODevice::WriteOnly))
            f.write(texto);
    }

private:
    QByteArray leer(const QString &nombre) const
    {
        QFile f(ruta(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};
