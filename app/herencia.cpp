#include "app/herencia.h"

namespace tolvo {

QString tipoDeNodo(const QString &)
{
    return QString();
}

QStringList clasesDe(const QString &)
{
    return {};
}

const QList<Heredado> &heredados()
{
    static const QList<Heredado> lista;
    return lista;
}

QStringList nombresHeredados(const QString &)
{
    return {};
}

QStringList loHeredado(const QString &, const QStringList &)
{
    return {};
}

QString sinComentarios(const QString &texto, QList<int> *mapa)
{
    if (mapa)
        mapa->clear();
    return texto;
}

} // namespace tolvo
