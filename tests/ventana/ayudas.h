#pragma once

// Lo que comparten las pruebas de la ventana: una carpeta temporal propia para
// cada prueba y un juego con una pieza de cada modelo.

#include "app/obra.h"

#include <QByteArray>
#include <QTemporaryDir>

// Mientras vive, la carpeta temporal del sistema (TMPDIR) es una carpeta
// nueva: las pruebas que corren a la vez no se borran los proyectos del
// ensayo entre ellas.
class TemporalPropio {
public:
    TemporalPropio() : antes(qgetenv("TMPDIR"))
    {
        if (carpeta.isValid())
            qputenv("TMPDIR", carpeta.path().toUtf8());
    }
    ~TemporalPropio() { qputenv("TMPDIR", antes); }

    bool valido() const { return carpeta.isValid(); }
    QString ruta() const { return carpeta.path(); }
    QString en(const QString &nombre) const { return carpeta.filePath(nombre); }

private:
    QByteArray antes;
    QTemporaryDir carpeta;
};

// Una pieza de cada modelo, sin encimarse salvo donde se quiere ver quién tapa
// a quién: el telón baja hasta el piso, la plataforma está encima del telón.
// El telón es la octava pieza y la plataforma la sexta.
inline tolvo::Obra juegoConTodos()
{
    tolvo::Obra obra;
    const QList<QPair<QString, QPointF>> lugares = {
        {QStringLiteral("personaje"), {60, 150}}, {QStringLiteral("enemigo"), {140, 150}},
        {QStringLiteral("moneda"), {220, 150}},   {QStringLiteral("trampa"), {300, 150}},
        {QStringLiteral("meta"), {380, 150}},     {QStringLiteral("plataforma"), {480, 330}},
        {QStringLiteral("pared"), {880, 200}},    {QStringLiteral("telon"), {480, 420}},
        {QStringLiteral("letrero"), {480, 60}},   {QStringLiteral("cartel"), {140, 300}},
        {QStringLiteral("marcador"), {800, 480}},
    };
    for (const auto &[modelo, lugar] : lugares)
        obra.agregar(modelo, lugar);
    return obra;
}
