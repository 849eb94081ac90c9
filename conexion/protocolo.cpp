/*
 * Builds and parses the text lines of the protocol and holds the key lists that describe each
 * link. Parsing peels finished lines off the caller's buffer, splits each at its colon and keeps
 * those whose key passes claveValida. Writing does not check the key, so a bad one is dropped only
 * when the line is read back.
 */
#include "conexion/protocolo.h"

#include <QRegularExpression>

namespace tolvo {

QStringList clavesDeMedida()
{
    return {QStringLiteral("luz"),         QStringLiteral("distancia"),
            QStringLiteral("sonido"),      QStringLiteral("temperatura"),
            QStringLiteral("humedad"),     QStringLiteral("temperatura_agua"),
            QStringLiteral("inclinacion"), QStringLiteral("boton")};
}

QStringList clavesDeLaComputadora()
{
    return {QStringLiteral("hola"), QStringLiteral("latido"), QStringLiteral("parar"),
            QStringLiteral("configurar")};
}

QStringList clavesDeLaPlaca()
{
    return {QStringLiteral("soy"), QStringLiteral("tiene"), QStringLiteral("configurado"),
            QStringLiteral("latido")};
}

QStringList ordenesDelRobot()
{
    return {QStringLiteral("mover"), QStringLiteral("parar"), QStringLiteral("led"),
            QStringLiteral("pitar")};
}

QStringList clavesDelJuego()
{
    return {QStringLiteral("hola")};
}

QStringList clavesAlJuego()
{
    return {QStringLiteral("listo")};
}

QStringList clavesReservadas()
{
    return {QStringLiteral("configurar"), QStringLiteral("hola"), QStringLiteral("soy"),
            QStringLiteral("tiene"), QStringLiteral("configurado")};
}

bool claveValida(const QString &clave)
{
    // Static, so the pattern is compiled on the first call only. One letter plus up to 31 more
    // characters gives the limit of 32.
    static const QRegularExpression regla(QStringLiteral("^[a-z][a-z0-9_]{0,31}$"));
    return regla.match(clave).hasMatch();
}

QByteArray escribirMensaje(const QString &clave, const QString &valor)
{
    QString limpio = valor;
    // A raw line feed would end the message early: "luz" with "4\n2" goes out as "luz:4 2\n".
    limpio.replace(QLatin1Char('\n'), QLatin1Char(' '));
    limpio.replace(QLatin1Char('\r'), QLatin1Char(' '));
    QByteArray linea = clave.toUtf8();
    linea += ':';
    linea += limpio.toUtf8();
    linea += '\n';
    return linea;
}

QList<Mensaje> leerMensajes(QByteArray &recibido)
{
    QList<Mensaje> mensajes;
    while (!recibido.isEmpty()) {
        const qsizetype fin = recibido.indexOf('\n');
        if (fin < 0) {
            // Una línea que nunca termina no puede llenar la memoria.
            if (recibido.size() > kMaximoSinTerminar)
                recibido.clear();
            break;
        }
        // The text is copied out before the buffer shifts; trimming also drops the '\r' of a CRLF
        // ending.
        const QString linea = QString::fromUtf8(recibido.constData(), fin).trimmed();
        recibido.remove(0, fin + 1);
        const qsizetype dosPuntos = linea.indexOf(QLatin1Char(':'));
        // Covers no colon (-1) and an empty key (0). Only the first colon splits, so "a:b:c" gives
        // "a" and "b:c".
        if (dosPuntos <= 0)
            continue;
        const QString clave = linea.left(dosPuntos).trimmed();
        if (!claveValida(clave))
            continue;
        mensajes.append({clave, linea.mid(dosPuntos + 1).trimmed()});
    }
    return mensajes;
}

} // namespace tolvo
