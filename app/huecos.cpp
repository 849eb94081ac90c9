#include "app/huecos.h"

#include "app/obra.h"

namespace tolvo {

Elecciones opciones(TipoHueco)
{
    return {};
}

QString textoDeValor(TipoHueco, const QString &valor)
{
    return valor;
}

const Elecciones &sensoresConocidos()
{
    static const Elecciones lista;
    return lista;
}

Elecciones bibliotecaDe(TipoHueco)
{
    return {};
}

QString archivoParaEscuchar(TipoHueco, const QString &)
{
    return {};
}

QString valorEnCodigo(TipoHueco, const QString &valor, const Obra &)
{
    return valor;
}

QString numeroEnCodigo(const QString &)
{
    return QStringLiteral("0");
}

QString comillas(const QString &texto)
{
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

void recordarPiezas(const Obra &) {}

void recordarCarpetaRecursos(const QString &) {}

int tipoRecordado()
{
    return 0;
}

const QString &carpetaRecordada()
{
    static const QString carpeta;
    return carpeta;
}

const QHash<QString, QString> &archivosRecordados()
{
    static const QHash<QString, QString> archivos;
    return archivos;
}

const Elecciones &imagenesRecordadas()
{
    static const Elecciones lista;
    return lista;
}

const Elecciones &escenasRecordadas()
{
    static const Elecciones lista;
    return lista;
}

const Elecciones &piezasRecordadas()
{
    static const Elecciones lista;
    return lista;
}

} // namespace tolvo
