#include "godot/traductor.h"

namespace tolvo {

bool Traductor::cargar(const QByteArray &json)
{
    Q_UNUSED(json);
    return false;
}

bool Traductor::cargarIncluida()
{
    return false;
}

QSet<QString> Traductor::nombresDeclarados(const QString &guion) const
{
    Q_UNUSED(guion);
    return {};
}

QSet<QString> Traductor::nombresDelScript(const QString &guion) const
{
    Q_UNUSED(guion);
    return {};
}

Traductor::Traduccion Traductor::traducir(const QString &guion,
                                          const QSet<QString> &nombresDelProyecto) const
{
    Q_UNUSED(nombresDelProyecto);
    return {guion, {}};
}

QString Traductor::elegir(const QString &nombre, const QStringList &candidatos,
                          const QString &clase, int linea, QList<Aviso> *avisos) const
{
    Q_UNUSED(nombre);
    Q_UNUSED(clase);
    Q_UNUSED(linea);
    Q_UNUSED(avisos);
    return candidatos.value(0);
}

bool Traductor::tieneMiembro(const QString &clase, const QString &miembro) const
{
    Q_UNUSED(clase);
    Q_UNUSED(miembro);
    return false;
}

QString Traductor::constante(const QString &clase, const QString &nombre) const
{
    Q_UNUSED(clase);
    Q_UNUSED(nombre);
    return {};
}

QStringList Traductor::constantesDe(const QString &clase) const
{
    Q_UNUSED(clase);
    return {};
}

} // namespace tolvo
