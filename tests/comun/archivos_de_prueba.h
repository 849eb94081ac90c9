#pragma once

// Archivos de verdad para traer a un juego: una imagen que Qt lee con el
// formato de su extensión, un sonido con la cabecera de la suya. Con un
// tamaño se completan con ceros al final, que las imágenes y los sonidos
// no leen. Y leer o escribir un archivo entero de una vez.

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QtEndian>

// Todo lo que tiene el archivo; vacío si no se puede leer.
inline QByteArray contenidoDe(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Escribe el archivo entero, con las carpetas que le falten.
inline bool escribirArchivo(const QString &ruta, const QByteArray &datos)
{
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(datos) == datos.size();
}

inline QByteArray imagenDePrueba(const char *formato)
{
    QImage imagen(4, 4, QImage::Format_ARGB32);
    imagen.fill(Qt::red);
    QBuffer salida;
    salida.open(QIODevice::WriteOnly);
    imagen.save(&salida, formato);
    return salida.data();
}

// Un WAV de un canal, 8000 muestras por segundo, 8 bits, de tantas muestras en silencio.
inline QByteArray wavDePrueba(quint32 muestras = 16)
{
    QByteArray wav("RIFF");
    const auto numero = [&wav](auto n) {
        const auto chico = qToLittleEndian(n);
        wav.append(reinterpret_cast<const char *>(&chico), sizeof(chico));
    };
    numero(quint32(36 + muestras));
    wav.append("WAVEfmt ");
    numero(quint32(16));
    numero(quint16(1)); // PCM
    numero(quint16(1));
    numero(quint32(8000));
    numero(quint32(8000));
    numero(quint16(1));
    numero(quint16(8));
    wav.append("data");
    numero(muestras);
    wav.append(QByteArray(int(muestras), char(0x80)));
    return wav;
}

inline QByteArray contenidoDePrueba(const QString &nombre, qint64 tamano = 0)
{
    const QString extension = QFileInfo(nombre).suffix().toLower();
    QByteArray datos;
    if (extension == QLatin1String("png"))
        datos = imagenDePrueba("PNG");
    else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        datos = imagenDePrueba("JPEG");
    else if (extension == QLatin1String("webp"))
        datos = imagenDePrueba("WEBP");
    else if (extension == QLatin1String("svg"))
        datos = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                "<rect width=\"4\" height=\"4\" fill=\"red\"/></svg>\n";
    else if (extension == QLatin1String("wav"))
        datos = wavDePrueba();
    else if (extension == QLatin1String("ogg"))
        datos = QByteArray("OggS\0\x02", 6);
    else if (extension == QLatin1String("mp3"))
        datos = QByteArray("ID3\x04\0\0\0\0\0\0", 10);
    // Después del final de un SVG sólo puede haber blancos.
    if (datos.size() < tamano)
        datos.append(
            QByteArray(tamano - datos.size(), extension == QLatin1String("svg") ? ' ' : '\0'));
    return datos;
}
