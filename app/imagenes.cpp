#include "app/imagenes.h"

#include "app/archivo_comun.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QXmlStreamReader>

namespace tolvo {

namespace {

// Un SVG dentro de otro dentro de otro…: más hondo no lo hace ningún dibujo.
constexpr int kSvgsAdentro = 4;
// Un SVG que pide dibujarse más grande que esto se achica: ninguna pieza lo
// necesita (el escenario mide 960 × 540), y la memoria sí se acaba.
constexpr int kLadoDeSvg = 4096;

QByteArray formatoDe(const QString &extension)
{
    const QString e = extension.toLower();
    if (e == QLatin1String("png") || e == QLatin1String("webp") || e == QLatin1String("svg"))
        return e.toLatin1();
    if (e == QLatin1String("jpg") || e == QLatin1String("jpeg"))
        return QByteArrayLiteral("jpeg");
    return {};
}

bool svgSinAfueraHasta(const QByteArray &svg, int hondura);

// "data:[tipo][;base64],datos": vale, salvo un SVG adentro que nombra algo de afuera.
bool datosPropios(QStringView uri, int hondura)
{
    const qsizetype coma = uri.indexOf(QLatin1Char(','));
    if (coma < 0)
        return true; // sin datos no se dibuja nada
    const QString tipo = uri.mid(5, coma - 5).toString().toLower();
    if (!tipo.contains(QLatin1String("svg")))
        return true;
    const QByteArray datos = uri.mid(coma + 1).toUtf8();
    const QByteArray adentro = tipo.endsWith(QLatin1String(";base64"))
                                   ? QByteArray::fromBase64(datos)
                                   : QByteArray::fromPercentEncoding(datos);
    return svgSinAfueraHasta(adentro, hondura + 1);
}

// Una referencia a una parte del mismo dibujo o a datos que lleva adentro.
bool referenciaPropia(QStringView referencia, int hondura)
{
    const QStringView r = referencia.trimmed();
    if (r.isEmpty() || r.startsWith(QLatin1Char('#')))
        return true;
    return r.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) && datosPropios(r, hondura);
}

// Cada url(…) del texto (un atributo o una hoja de estilo) es propia.
bool urlsPropias(QStringView texto, int hondura)
{
    for (qsizetype desde = texto.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); desde >= 0;
         desde = texto.indexOf(QLatin1String("url("), desde + 1, Qt::CaseInsensitive)) {
        const qsizetype abre = desde + 4;
        const qsizetype cierra = texto.indexOf(QLatin1Char(')'), abre);
        QStringView adentro = texto.mid(abre, cierra < 0 ? -1 : cierra - abre).trimmed();
        if (adentro.size() >= 2 &&
            (adentro.front() == QLatin1Char('"') || adentro.front() == QLatin1Char('\'')))
            adentro = adentro.mid(1, adentro.size() - 2);
        if (!referenciaPropia(adentro, hondura))
            return false;
    }
    return true;
}

bool elementoPropio(const QXmlStreamReader &lector, int hondura)
{
    for (const QXmlStreamAttribute &atributo : lector.attributes()) {
        if (atributo.name() == QLatin1String("href") &&
            !referenciaPropia(atributo.value(), hondura))
            return false;
        if (!urlsPropias(atributo.value(), hondura))
            return false;
    }
    return true;
}

bool svgSinAfueraHasta(const QByteArray &svg, int hondura)
{
    // Comprimido, Qt lo abre igual, pero acá no se puede revisar.
    if (hondura > kSvgsAdentro || svg.startsWith("\x1f\x8b"))
        return false;
    QXmlStreamReader lector(svg);
    int enEstilo = 0;
    while (!lector.atEnd()) {
        switch (lector.readNext()) {
        case QXmlStreamReader::DTD:
            // Una entidad de afuera ("SYSTEM" o "PUBLIC") es otro archivo;
            // las de adentro ya vienen reemplazadas en lo que se lee.
            for (const QXmlStreamEntityDeclaration &entidad : lector.entityDeclarations()) {
                if (!entidad.systemId().isEmpty() || !entidad.publicId().isEmpty())
                    return false;
            }
            break;
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction: // <?xml-stylesheet href=…?>
            return false;
        case QXmlStreamReader::StartElement:
            if (!elementoPropio(lector, hondura))
                return false;
            if (lector.name() == QLatin1String("style"))
                ++enEstilo;
            break;
        case QXmlStreamReader::EndElement:
            if (lector.name() == QLatin1String("style"))
                --enEstilo;
            break;
        case QXmlStreamReader::Characters:
            if (enEstilo > 0 &&
                (lector.text().contains(QLatin1String("@import"), Qt::CaseInsensitive) ||
                 !urlsPropias(lector.text(), hondura)))
                return false;
            break;
        default:
            break;
        }
    }
    return !lector.hasError();
}

} // namespace

bool svgSinAfuera(const QByteArray &svg)
{
    return svgSinAfueraHasta(svg, 0);
}

QImage imagenDeDatos(const QByteArray &datos, const QString &extension)
{
    const QByteArray formato = formatoDe(extension);
    if (formato.isEmpty() || (formato == "svg" && !svgSinAfuera(datos)))
        return {};
    QBuffer entrada;
    entrada.setData(datos);
    entrada.open(QIODevice::ReadOnly);
    QImageReader lector(&entrada, formato);
    // Sólo el formato de la extensión: un texto llamado dibujo.png no es
    // una imagen, ni un PNG llamado foto.jpg una que el motor pueda abrir.
    lector.setAutoDetectImageFormat(false);
    if (formato == "svg") {
        const QSize lado = lector.size();
        if (lado.width() > kLadoDeSvg || lado.height() > kLadoDeSvg)
            lector.setScaledSize(lado.scaled(kLadoDeSvg, kLadoDeSvg, Qt::KeepAspectRatio));
    }
    return lector.read();
}

QImage imagenDeArchivo(const QString &ruta)
{
    QByteArray datos;
    if (leerArchivoComun(ruta, kTopeDeImagenDeJuego, &datos) != Leido::Bien)
        return {};
    return imagenDeDatos(datos, QFileInfo(ruta).suffix());
}

} // namespace tolvo
