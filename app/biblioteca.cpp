/*
 * Holds the fixed table of piece models and answers questions about it: search by id, group names
 * and order, and the families a model belongs to. The table is built on the first call to
 * biblioteca() and then shared by reference, so the pointers given by modeloPorId stay good while
 * the program runs. Characters, areas and text pieces are each written twice, as a list and as an
 * es… function, and the two must name the same ids.
 */
#include "app/biblioteca.h"

namespace tolvo {

// These lists are built at program start, so the initialiser of a global in another source file
// must not count on them being ready.
const QStringList kPersonajes = {QStringLiteral("personaje"), QStringLiteral("enemigo")};
const QStringList kAreas = {QStringLiteral("moneda"), QStringLiteral("trampa"),
                            QStringLiteral("meta")};
const QStringList kCarteles = {QStringLiteral("cartel"), QStringLiteral("marcador"),
                               QStringLiteral("letrero")};
// Characters and areas plus the platform and the wall; the backdrop and the three text models stay
// out.
const QStringList kCuerpos = {QStringLiteral("personaje"), QStringLiteral("enemigo"),
                              QStringLiteral("moneda"),    QStringLiteral("trampa"),
                              QStringLiteral("meta"),      QStringLiteral("plataforma"),
                              QStringLiteral("pared")};
// The same ids as kCuerpos, with the backdrop added.
const QStringList kConAspecto = {QStringLiteral("personaje"), QStringLiteral("enemigo"),
                                 QStringLiteral("moneda"),    QStringLiteral("trampa"),
                                 QStringLiteral("meta"),      QStringLiteral("plataforma"),
                                 QStringLiteral("pared"),     QStringLiteral("telon")};

namespace {

// The symbol comes as one char32_t because most of them don't fit in a single QChar: U+1F642
// becomes two UTF-16 units, while U+2796 takes one. The texts are read as UTF-8 for their accents
// and « ».
Modelo modelo(const char *id, const char *nombre, const char *descripcion, Grupo grupo,
              char32_t simbolo, double ancho, double alto, const char *color)
{
    return Modelo{QString::fromUtf8(id),
                  QString::fromUtf8(nombre),
                  QString::fromUtf8(descripcion),
                  grupo,
                  QString::fromUcs4(&simbolo, 1),
                  QSizeF(ancho, alto),
                  QColor::fromString(QLatin1String(color))};
}

} // namespace

const QList<Modelo> &biblioteca()
{
    // clang-format off
    static const QList<Modelo> modelos = {
        modelo("personaje", "Personaje que camina", "Camina con las flechas y salta con la barra.",
               Personajes, U'\U0001F642', 48, 64, "#E8590C"),
        modelo("enemigo", "Enemigo que va y viene", "Camina de un lado al otro y da la vuelta al chocar.",
               Personajes, U'\U0001F47E', 48, 48, "#7B2CBF"),
        modelo("moneda", "Moneda", "Desaparece cuando la toca un personaje.",
               Utileria, U'\U0001F7E1', 28, 28, "#F2C230"),
        modelo("trampa", "Trampa", "Si la toca un personaje, el juego vuelve a empezar.",
               Utileria, U'\U0001F53A', 40, 24, "#C62828"),
        modelo("meta", "Meta", "Cuando llega un personaje, avisa «¡Ganaste!».",
               Utileria, U'\U0001F3C1', 40, 64, "#2F9E44"),
        modelo("plataforma", "Plataforma", "Una tabla en el aire para pararse.",
               PisosYPlataformas, U'\u2796', 180, 20, "#8D6E63"),
        modelo("pared", "Pared", "Algo fijo que no se puede atravesar.",
               Escenografia, U'\U0001F9F1', 40, 160, "#9E9E9E"),
        modelo("telon", "Telón", "Un fondo más: una imagen o un color detrás de todo.",
               Telon, U'\U0001F5BC', 480, 270, "#A5D8FF"),
        modelo("letrero", "Letrero", "Un texto en el fondo: los personajes pasan por delante.",
               Telon, U'\U0001F524', 360, 80, "#FFFFFF"),
        modelo("cartel", "Cartel", "Un texto adelante de todo (como los puntos).",
               Carteles, U'\U0001F4AC', 220, 40, "#2C2C2C"),
        modelo("marcador", "Cartel de puntos", "Muestra los puntos todo el tiempo.",
               Carteles, U'\U0001F522', 200, 40, "#2C2C2C"),
    };
    // clang-format on
    return modelos;
}

// Ids are compared exactly and the first match wins, so they must be unique. An unknown id gives
// null, which the caller has to check.
const Modelo *modeloPorId(const QString &id)
{
    for (const Modelo &m : biblioteca()) {
        if (m.id == id)
            return &m;
    }
    return nullptr;
}

QString nombreDeGrupo(Grupo grupo)
{
    // Without a default, compilers can warn when a new group has no case. The return below covers
    // numbers outside the enum.
    switch (grupo) {
    case Telon:
        return QStringLiteral("Telón");
    case PisosYPlataformas:
        return QStringLiteral("Pisos y plataformas");
    case Escenografia:
        return QStringLiteral("Escenografía");
    case Personajes:
        return QStringLiteral("Personajes");
    case Utileria:
        return QStringLiteral("Utilería");
    case Sonidos:
        return QStringLiteral("Sonidos");
    case Carteles:
        return QStringLiteral("Carteles");
    }
    return QString();
}

QList<Grupo> todosLosGrupos()
{
    // Follows the enum values from 0 to 6; a new group has to be added here by hand.
    return {Telon, PisosYPlataformas, Escenografia, Personajes, Utileria, Sonidos, Carteles};
}

bool esPersonaje(const QString &modelo)
{
    return modelo == QLatin1String("personaje") || modelo == QLatin1String("enemigo");
}

bool esArea(const QString &modelo)
{
    return modelo == QLatin1String("moneda") || modelo == QLatin1String("trampa") ||
           modelo == QLatin1String("meta");
}

bool esCartel(const QString &modelo)
{
    // "letrero" counts as text although its group in the table is Telon, so comparing the group
    // with Carteles would not give the same answer.
    return modelo == QLatin1String("cartel") || modelo == QLatin1String("marcador") ||
           modelo == QLatin1String("letrero");
}

bool esTelon(const QString &modelo)
{
    // Asks for the model, not the group: "letrero" is in the Telon group and gives false.
    return modelo == QLatin1String("telon");
}

} // namespace tolvo
