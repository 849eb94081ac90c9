/*
 * Reads and hands out piece ids of the form "pieza_N", with N from 1 to kTopeDePiezas.
 */
#include "app/ids.h"

#include "app/obra.h"

#include <QStringView>

#include <algorithm>

namespace tolvo {

qint64 numeroDePieza(const QString &id)
{
    static const QLatin1String prefijo("pieza_");
    if (!id.startsWith(prefijo, Qt::CaseInsensitive) || id.size() == prefijo.size())
        return -1;
    const QStringView cifras = QStringView(id).mid(prefijo.size());
    if (!std::all_of(cifras.cbegin(), cifras.cend(), [](QChar c) { return c.isDigit(); }))
        return -1;
    bool bien = false;
    const qint64 n = cifras.toLongLong(&bien);
    // Numbers too large to read also give kTopeDePiezas + 1, so -1 is kept for ids of another
    // form.
    return bien ? std::min(n, kTopeDePiezas + 1) : kTopeDePiezas + 1;
}

QString idNuevo(Obra &obra, const QSet<QString> &tomados)
{
    qint64 numero = obra.siguiente;
    const auto id = [](qint64 n) { return QStringLiteral("pieza_%1").arg(n); };
    for (;; ++numero) {
        // Past the top the search restarts at 1, so it needs some free number to end.
        if (numero < 1 || numero > kTopeDePiezas)
            numero = 1;
        if (!tomados.contains(id(numero)))
            break;
    }
    obra.siguiente = qint32(numero + 1);
    return id(numero);
}

} // namespace tolvo
