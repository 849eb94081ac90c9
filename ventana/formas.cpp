/*
 * Decides what the «Cómo es» forms offer and does their sums, without touching a widget. The rows
 * come from a piece's model and image, and the option lists pair a visible text with the value to
 * store. Sizes go to a percentage and back, while typed text loses its half emojis before being
 * stored.
 */
#include "ventana/formas.h"

#include "app/biblioteca.h"
#include "app/obra.h"
#include "app/topes.h"

#include <QChar>

#include <algorithm>
#include <cmath>

namespace tolvo {

// The control character in front keeps this value apart from an image that is simply named
// "traer".
const QString kTraerImagen = QChar(0x0001) + QStringLiteral("traer");

namespace {

const QString kSimboloDeImagen = QStringLiteral("\U0001F5BC  ");

Opcion opcionDeTraer()
{
    return {QStringLiteral("📥  Traer una imagen…"), kTraerImagen};
}

} // namespace

QList<FilaDePieza> filasDePieza(const Pieza &pieza)
{
    using F = FilaDePieza;
    const QString &modelo = pieza.modelo;
    // A sign leaves here, so it gets neither image, size nor collision rows.
    if (esCartel(modelo))
        return {F::Nombre, F::QueDice, F::TamanoDeLetra, F::Color, F::Orden, F::Sacar};

    QList<F> filas = {F::Nombre, F::Color, F::Imagen};
    if (!pieza.imagen.isEmpty())
        filas << F::MasDisfraces;
    filas << F::Tamano;
    if (esPersonaje(modelo))
        filas << F::Velocidad;
    // For example, a "pared" without an image gets name, colour, image, size, collision, order and
    // remove, but no speed.
    if (esPersonaje(modelo) || modelo == QLatin1String("plataforma") ||
        modelo == QLatin1String("pared"))
        filas << F::Choca;
    filas << F::Orden << F::Sacar;
    return filas;
}

QSizeF baseDeTamano(const Pieza &pieza)
{
    const Modelo *modelo = modeloPorId(pieza.modelo);
    // Without a known model the piece is its own base, and so it starts at 100 percent.
    return modelo ? modelo->tamano : pieza.tamano;
}

int porcientoDeTamano(const QSizeF &tamano, const QSizeF &base)
{
    // Only the width counts: 66 over a base of 44 gives 150, whatever the height.
    const double porciento = 100.0 * (tamano.width() / base.width());
    // 0 ÷ 0 no es un número: la pieza queda en su tamaño, el cien por ciento.
    if (std::isnan(porciento))
        return 100;
    // Un tamaño que dejó el deslizador en 57 puede volver como 56,99999…: ese
    // resto de la cuenta no es un porciento menos.
    constexpr double kResto = 1e-9;
    // Limiting comes before converting, because an infinite result (a base of width 0) doesn't fit
    // in an int. The conversion cuts decimals: 57.6 gives 57.
    return int(std::clamp(porciento + kResto, double(kTamanoMinimo), double(kTamanoMaximo)));
}

bool tamanoConPorciento(const QSizeF &base, int porciento, QSizeF *tamano)
{
    // Primero por el porciento y después entre 100: con un lado entero la
    // cuenta da justo el número con sus decimales (13,2 y no 13,200000000000001),
    // que es lo que se guarda en el archivo.
    const QSizeF nuevo(base.width() * porciento / 100.0, base.height() * porciento / 100.0);
    // Both sides are checked before writing, so a failure leaves the caller's size whole.
    if (!std::isfinite(nuevo.width()) || !std::isfinite(nuevo.height()))
        return false;
    *tamano = nuevo;
    return true;
}

double altoConLetra(double alto, int letra)
{
    const double minimo = 1.5 * letra;
    // For letter 40 the minimum is 60: a height of 50 rises to 60 and one of 80 stays.
    return alto < minimo ? minimo : alto;
}

QString sinLetrasPartidas(const QString &texto)
{
    QString entero;
    entero.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A complete pair is copied whole and ++i skips its second half; a half on its own matches
        // neither branch and is dropped.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            entero += c;
            entero += texto.at(++i);
        } else if (!c.isSurrogate()) {
            entero += c;
        }
    }
    return entero;
}

QString nombreDeEscenaPedido(const QString &respuesta)
{
    // Cleaning goes last because left can cut through an emoji at the limit.
    return sinLetrasPartidas(respuesta.trimmed().left(kLargoDelNombreDeUnaEscena));
}

QList<Opcion> opcionesDeImagen(const Obra &obra, const QString &destino)
{
    QList<Opcion> opciones;
    opciones << Opcion{destino == QLatin1String("fondo") ? QStringLiteral("Solo el color")
                                                         : QStringLiteral("Figura de color"),
                       QString()};
    for (const Recurso &recurso : obra.recursos) {
        if (recurso.tipo == Imagen)
            opciones << Opcion{kSimboloDeImagen + recurso.nombre, recurso.nombre};
    }
    opciones << opcionDeTraer();
    return opciones;
}

QList<Opcion> opcionesDeDisfraz(const Obra &obra, const Pieza &pieza)
{
    QList<Opcion> opciones;
    opciones << Opcion{QStringLiteral("＋  Sumar un disfraz…"), QString()};
    const QStringList usados = pieza.disfraces();
    for (const Recurso &recurso : obra.recursos) {
        // Costumes already in use are left out, so the same one isn't offered twice.
        if (recurso.tipo == Imagen && !usados.contains(recurso.nombre))
            opciones << Opcion{kSimboloDeImagen + recurso.nombre, recurso.nombre};
    }
    opciones << opcionDeTraer();
    return opciones;
}

} // namespace tolvo
