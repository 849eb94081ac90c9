#include "app/bloques.h"

namespace tolvo {

namespace {

QColor color(const char *texto)
{
    return QColor::fromString(QLatin1String(texto));
}

} // namespace

const DefBloque *defBloque(const QString &id)
{
    for (const DefBloque &def : catalogo()) {
        if (def.id == id)
            return &def;
    }
    return nullptr;
}

bool sirveEn(const DefBloque &def, const QString &modelo)
{
    return def.sirveEn.isEmpty() || def.sirveEn.contains(modelo, Qt::CaseSensitive);
}

Bloque bloqueNuevo(const QString &id)
{
    Bloque bloque;
    bloque.id = id;
    if (const DefBloque *def = defBloque(id)) {
        bloque.valores.reserve(def->huecos.size());
        for (const Hueco &hueco : def->huecos)
            bloque.valores << hueco.defecto;
    }
    return bloque;
}

QString primerValor(const Bloque &bloque)
{
    return bloque.valores.isEmpty() ? QString() : bloque.valores.constFirst();
}

bool seEligeDeUnaLista(TipoHueco tipo)
{
    // Un valor fuera de la tabla también se elige de una lista: sólo los
    // números y los textos se escriben a mano.
    return static_cast<unsigned>(tipo) > 1;
}

const QList<Categoria> &categorias()
{
    static const QList<Categoria> lista = {
        {QStringLiteral("Eventos"), color("#C88A00")},
        {QStringLiteral("Movimiento"), color("#3D7EDB")},
        {QStringLiteral("Apariencia"), color("#8E5BD9")},
        {QStringLiteral("Sonido"), color("#B83FB8")},
        {QStringLiteral("Música"), color("#13897C")},
        {QStringLiteral("Control"), color("#E0762B")},
        {QStringLiteral("Variables"), color("#D6336C")},
        {QStringLiteral("Sensores"), color("#2891BD")},
    };
    return lista;
}

QColor colorDeCategoria(const QString &nombre)
{
    for (const Categoria &categoria : categorias()) {
        if (categoria.nombre == nombre)
            return categoria.color;
    }
    // Los bloques del robot ("Robot") no tienen categoría en la paleta.
    return color("#888888");
}

} // namespace tolvo
