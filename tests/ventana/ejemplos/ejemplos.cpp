#include "ejemplos.h"

#include "app/archivo.h"
#include "app/bloques.h"
#include "app/obra.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTemporaryDir>

namespace tolvo::ejemplos {

namespace {

// Un bloque con los valores dados, o los de siempre, y lo que lleva adentro.
Bloque b(const char *id, const QStringList &valores = {}, const QList<Bloque> &cuerpo = {})
{
    // Starts from the model's own block, so a call with just an id keeps its default values.
    Bloque bloque = bloqueNuevo(QString::fromUtf8(id));
    // An empty list means "keep the defaults", not "no values". That is how b("si_enemigo", {},
    // {...}) can give a body without touching the values.
    if (!valores.isEmpty())
        bloque.valores = valores;
    bloque.cuerpo = cuerpo;
    return bloque;
}

Pila pila(double x, double y, const QList<Bloque> &bloques)
{
    return Pila{x, y, bloques};
}

// La referencia vale hasta que se agrega otra pieza.
Pieza &poner(Obra &obra, const char *modelo, double x, double y, const QString &nombre = {})
{
    // The pointer is dereferenced at once, so the model id must be one for which agregar returns a
    // piece.
    Pieza &p = *obra.agregar(QString::fromUtf8(modelo), QPointF(x, y));
    // Without a name the piece keeps the one it got from agregar.
    if (!nombre.isEmpty())
        p.nombre = nombre;
    return p;
}

// Los dibujos se hacen en memoria, se guardan en una carpeta de paso y se
// traen al juego como traería un chico un archivo de la compu.
struct Taller {
    // The members are filled by position in both games, so their order here must match those
    // braces.
    Obra &obra;
    QString recursos;
    // The folder and the PNG files in it are deleted when the Taller goes out of scope, at the end
    // of the function that builds the game.
    QTemporaryDir paso;
    QString *error;

    // Returns the name to put in an imagen field. On failure the text is empty and the caller
    // carries on; the reason waits in error until the test before saving.
    QString traer(const QImage &dibujo, const QString &nombre)
    {
        // The name serves twice, for the temporary file and for the imported resource, so each
        // drawing of a game needs its own. PNG keeps the transparent background.
        const QString origen = paso.filePath(nombre + QStringLiteral(".png"));
        if (!dibujo.save(origen, "PNG")) {
            *error = QStringLiteral("no se pudo dibujar ") + nombre;
            return QString();
        }
        return obra.traer(origen, Imagen, recursos, error, nombre);
    }
};

QImage lienzo(int ancho, int alto)
{
    // A new QImage holds whatever was in memory, so it must be filled before painting. The format
    // needs an alpha channel for the transparent parts.
    QImage imagen(ancho, alto, QImage::Format_ARGB32);
    imagen.fill(Qt::transparent);
    return imagen;
}

QImage dibujarLola()
{
    // Painted from back to front: the dress hides the top of the legs (they start at y 48, its hem
    // is at 52), and the face is smaller than the hair, which leaves a rim of hair around it.
    QImage imagen = lienzo(48, 64);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5D, 0x40, 0x37)); // piernas
    p.drawRect(QRectF(15, 48, 7, 14));
    p.drawRect(QRectF(26, 48, 7, 14));
    p.setBrush(QColor(0xE8, 0x59, 0x0C)); // vestido
    QPainterPath vestido;
    vestido.moveTo(24, 24);
    vestido.lineTo(40, 52);
    vestido.lineTo(8, 52);
    vestido.closeSubpath();
    p.drawPath(vestido);
    p.setBrush(QColor(0x4E, 0x2A, 0x1E)); // pelo
    p.drawEllipse(QRectF(9, 2, 30, 28));
    p.setBrush(QColor(0xF6, 0xC9, 0xA0)); // cara
    p.drawEllipse(QRectF(13, 7, 22, 20));
    p.setBrush(QColor(0x2C, 0x2C, 0x2C)); // ojos
    p.drawEllipse(QRectF(18, 14, 3, 4));
    p.drawEllipse(QRectF(27, 14, 3, 4));
    p.setPen(QPen(QColor(0xB0, 0x3A, 0x2E), 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. From 200
    // the arc runs 140 degrees to 340, passing through 270, the bottom of the ellipse.
    p.drawArc(QRectF(19, 16, 10, 7), 200 * 16, 140 * 16); // sonrisa
    return imagen;
}

QImage dibujarBicho()
{
    QImage imagen = lienzo(48, 48);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x4A, 0x14, 0x8C), 2));
    p.setBrush(QColor(0x7B, 0x2C, 0xBF));
    p.drawRoundedRect(QRectF(4, 10, 40, 34), 16, 16);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(11, 17, 11, 12));
    p.drawEllipse(QRectF(26, 17, 11, 12));
    p.setBrush(QColor(0x2C, 0x2C, 0x2C));
    p.drawEllipse(QRectF(15, 21, 5, 6));
    p.drawEllipse(QRectF(30, 21, 5, 6));
    // The purple pen set at the start is still active, so it draws these lines and also outlined
    // the eyes above.
    p.drawLine(QPointF(14, 10), QPointF(10, 2)); // antenas
    p.drawLine(QPointF(34, 10), QPointF(38, 2));
    return imagen;
}

QImage dibujarBosque()
{
    // This image isn't filled first, so the sky has to cover every pixel.
    QImage imagen(960, 540, QImage::Format_RGB32);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // El cielo en bandas, de arriba hacia el horizonte.
    const QColor cielo[] = {QColor(0x8E, 0xC9, 0xF0), QColor(0xA5, 0xD8, 0xFF),
                            QColor(0xBF, 0xE3, 0xFF), QColor(0xD6, 0xEE, 0xFF)};
    // Four bands of 100 rows reach y 400; the rectangle after the loop repeats the last colour
    // over the remaining 140, which completes the 540.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(0, i * 100, 960, 100), cielo[i]);
    p.fillRect(QRect(0, 400, 960, 140), cielo[3]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xD4, 0x3B));
    // This overload takes a centre and two radii, unlike the rectangle used in the other drawings.
    p.drawEllipse(QPointF(820, 90), 46, 46);
    p.setBrush(Qt::white);
    for (const QPointF &nube : {QPointF(160, 90), QPointF(520, 60)}) {
        p.drawEllipse(nube, 46, 22);
        p.drawEllipse(nube + QPointF(36, -10), 34, 22);
        p.drawEllipse(nube + QPointF(-34, 4), 28, 16);
    }
    // Lomas y árboles al fondo.
    p.setBrush(QColor(0x8C, 0xC8, 0x7A));
    // The centres are close to the bottom edge, so just the upper part of each hill shows. Both
    // tops are at y 370: 520 - 150 and 540 - 170.
    p.drawEllipse(QPointF(180, 520), 320, 150);
    p.drawEllipse(QPointF(760, 540), 360, 170);
    for (int i = 0; i < 7; ++i) {
        const double x = 60 + i * 140;
        // Odd trees stand 18 pixels higher. For i = 1, x is 200 and the base 452: the trunk goes
        // from 412 to 452 and the crown from 350 to 430, overlapping so that no gap shows.
        const double base = 470 - (i % 2) * 18;
        p.setBrush(QColor(0x79, 0x55, 0x48));
        p.drawRect(QRectF(x - 6, base - 40, 12, 40));
        p.setBrush(i % 2 ? QColor(0x2F, 0x9E, 0x44) : QColor(0x37, 0xB2, 0x4D));
        p.drawEllipse(QPointF(x, base - 62), 34, 40);
    }
    return imagen;
}

QImage dibujarMoneda()
{
    QImage imagen = lienzo(28, 28);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xB7, 0x79, 0x1F), 2));
    p.setBrush(QColor(0xF2, 0xC2, 0x30));
    // The 2-pixel outline spreads one pixel to each side of the shape, so the margin of 2 keeps it
    // inside the canvas.
    p.drawEllipse(QRectF(2, 2, 24, 24));
    p.setPen(QPen(QColor(0xFF, 0xE0, 0x66), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(7, 7, 14, 14));
    return imagen;
}

QImage dibujarBandera()
{
    QImage imagen = lienzo(40, 64);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5D, 0x40, 0x37));
    p.drawRect(QRectF(8, 4, 4, 60));
    p.setBrush(QColor(0x2F, 0x9E, 0x44));
    // The cloth starts at x 12, exactly where the pole ends (8 + 4).
    p.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(38, 16), QPointF(12, 28)}));
    p.setBrush(QColor(0xF2, 0xC2, 0x30));
    p.drawEllipse(QRectF(6, 0, 8, 8));
    return imagen;
}

QImage dibujarPinches()
{
    QImage imagen = lienzo(40, 24);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x61, 0x61, 0x61), 1.5));
    p.setBrush(QColor(0xBD, 0xBD, 0xBD));
    // Four triangles 10 wide fill the canvas of 40; the last one goes from x 30 to 40 with its tip
    // at 35.
    for (int i = 0; i < 4; ++i)
        p.drawPolygon(
            QPolygonF({QPointF(i * 10, 24), QPointF(i * 10 + 5, 2), QPointF(i * 10 + 10, 24)}));
    return imagen;
}

QImage dibujarPozo()
{
    QImage imagen = lienzo(40, 40);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8D, 0x7B, 0x60), 3));
    p.setBrush(QColor(0x3B, 0x2F, 0x25));
    p.drawEllipse(QRectF(3, 3, 34, 34));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1E, 0x17, 0x12));
    p.drawEllipse(QRectF(10, 10, 20, 20));
    return imagen;
}

QImage dibujarExplorador()
{
    QImage imagen = lienzo(40, 40);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // Visto desde arriba: los hombros, el sombrero y su ala.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2F, 0x6E, 0xB5));
    p.drawEllipse(QRectF(3, 12, 34, 20));
    p.setPen(QPen(QColor(0x5D, 0x40, 0x37), 2));
    p.setBrush(QColor(0xC8, 0x8A, 0x00));
    p.drawEllipse(QRectF(6, 5, 28, 28));
    p.setBrush(QColor(0xE0, 0xA8, 0x2E));
    p.drawEllipse(QRectF(12, 11, 16, 16));
    p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 3));
    // Uses the same rectangle as the crown of the hat, so the red band follows its edge. It runs
    // from 30 to 150 degrees, across the top.
    p.drawArc(QRectF(12, 11, 16, 16), 30 * 16, 120 * 16);
    return imagen;
}

QImage dibujarGema()
{
    QImage imagen = lienzo(28, 28);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath gema;
    gema.moveTo(14, 2);
    gema.lineTo(26, 11);
    gema.lineTo(14, 26);
    gema.lineTo(2, 11);
    gema.closeSubpath();
    p.setPen(QPen(QColor(0x0B, 0x5E, 0x55), 2));
    p.setBrush(QColor(0x20, 0xC9, 0x97));
    p.drawPath(gema);
    p.setPen(Qt::NoPen);
    // Alpha 170 of 255 lets a third of the green through, so the highlight looks like a
    // reflection.
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(20, 10), QPointF(14, 12)}));
    return imagen;
}

QImage dibujarFantasma()
{
    QImage imagen = lienzo(44, 44);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cuerpo;
    cuerpo.moveTo(4, 40);
    cuerpo.lineTo(4, 20);
    // A negative sweep goes clockwise: from the left side (4, 20), over the top, to (40, 20). The
    // line before ends right where the arc begins, so no extra segment appears.
    cuerpo.arcTo(QRectF(4, 2, 36, 36), 180, -180);
    cuerpo.lineTo(40, 40);
    // Four waves of 9 pixels go back from right to left across the 36 of the body. The last one, i
    // = 3, ends at 31 - 27 = 4, the starting point of the outline.
    for (int i = 0; i < 4; ++i)
        cuerpo.quadTo(QPointF(35.5 - i * 9, 34), QPointF(31 - i * 9, 40));
    cuerpo.closeSubpath();
    p.setPen(QPen(QColor(0x9E, 0x9E, 0xB8), 2));
    p.setBrush(QColor(0xF4, 0xF1, 0xFF));
    p.drawPath(cuerpo);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2C, 0x2C, 0x2C));
    p.drawEllipse(QRectF(13, 15, 6, 8));
    p.drawEllipse(QRectF(25, 15, 6, 8));
    return imagen;
}

QImage dibujarCofre()
{
    QImage imagen = lienzo(48, 40);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x4E, 0x2A, 0x1E), 2));
    p.setBrush(QColor(0x8D, 0x5A, 0x3B));
    p.drawRoundedRect(QRectF(3, 14, 42, 24), 3, 3);
    p.setBrush(QColor(0xA8, 0x6E, 0x48));
    // The lid goes down to y 17 and covers the upper edge of the box, which starts at 14. The gold
    // strip drawn last hides the seam.
    p.drawRoundedRect(QRectF(3, 3, 42, 14), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xC2, 0x30));
    p.drawRect(QRectF(20, 12, 8, 10));
    p.drawRect(QRectF(3, 16, 42, 3));
    return imagen;
}

QImage dibujarCueva()
{
    QImage imagen(960, 540, QImage::Format_RGB32);
    imagen.fill(QColor(0xC9, 0xB8, 0x9B));
    QPainter p(&imagen);
    // Un piso de lajas: filas de piedras corridas a medias, en dos tonos.
    p.setPen(QPen(QColor(0xA8, 0x95, 0x76), 2));
    for (int fila = 0; fila < 9; ++fila) {
        const int corrido = (fila % 2) * 40;
        // Odd rows start at -40, outside the image, so their half stone at the left leaves no
        // hole.
        for (int x = -corrido; x < 960; x += 80) {
            // Adding the shift back turns x into a column number. In row 1, x = 120 gives 160 / 80
            // = 2, plus the row is 3, so it's dark. Without it, -40 and 40 would both divide to 0
            // and count as the same column.
            const bool oscura = ((x + corrido) / 80 + fila) % 3 == 0;
            p.setBrush(oscura ? QColor(0xBE, 0xAB, 0x8C) : QColor(0xCF, 0xBF, 0xA3));
            p.drawRect(QRect(x, fila * 60, 80, 60));
        }
    }
    return imagen;
}

// Un cartel escondido que aparece cuando llega el aviso y termina el juego.
QList<Pila> carteleDelFinal(const char *musica)
{
    // Two stacks because there are two starting events. The music is the one thing that varies
    // between the games.
    return {pila(16, 16,
                 {b("al_empezar"), b("esconder"), b("musica", {QString::fromUtf8(musica)}),
                  b("volumen", {"40"})}),
            pila(16, 150,
                 {b("al_recibir", {"¡Ganaste!"}), b("mostrar"), b("parar_musica"), b("detener")})};
}

// Images reach recursos/ while the game is being built and obra.json is written at the end, so a
// failure can leave pictures without a game file.
bool armarBosque(const QString &carpeta, QString *error)
{
    Obra obra;
    obra.nombre = QStringLiteral("Saltos en el bosque");
    Taller taller{obra, QDir(carpeta).filePath(QStringLiteral("recursos")), {}, error};
    // Relies on a new Obra already having its first scene.
    obra.escenas[0].color = QColor(0xA5, 0xD8, 0xFF);
    obra.escenas[0].imagen = taller.traer(dibujarBosque(), QStringLiteral("bosque"));
    obra.colorPiso = QColor(0x6D, 0x4C, 0x41);

    // Lola camina con las flechas y salta con la barra (sus bloques de siempre).
    Pieza &lola = poner(obra, "personaje", 70, 448, QStringLiteral("Lola"));
    // Last use of this reference: the planks below add pieces and would leave it dangling.
    lola.imagen = taller.traer(dibujarLola(), QStringLiteral("lola"));

    // Una escalera de tablas hasta la bandera.
    const struct {
        double x, y, ancho;
    } tablas[] = {
        {260, 400, 180}, {480, 320, 160}, {700, 240, 160}, {470, 160, 140}, {870, 150, 160}};
    for (const auto &t : tablas) {
        Pieza &tabla = poner(obra, "plataforma", t.x, t.y);
        // Just the width changes; the height stays as the model gives it.
        tabla.tamano.setWidth(t.ancho);
    }
    // Imported once and shared by name among all the coins.
    const QString moneda = taller.traer(dibujarMoneda(), QStringLiteral("monedita"));
    // The first two hang over the first plank (x 260, 40 to each side), the next three directly
    // over the following planks, all 40 higher than the plank. The sixth isn't over any, and the
    // last plank is left for the flag.
    const QPointF monedas[] = {{220, 360}, {300, 360}, {480, 280},
                               {700, 200}, {470, 120}, {560, 455}};
    for (const QPointF &m : monedas)
        poner(obra, "moneda", m.x(), m.y()).imagen = moneda;

    Pieza &bicho = poner(obra, "enemigo", 760, 456, QStringLiteral("Bicho"));
    bicho.imagen = taller.traer(dibujarBicho(), QStringLiteral("bicho"));
    bicho.velocidad = 110;
    // In an assignment C++ evaluates the right side first, so the picture is imported before the
    // piece exists and the reference is used as soon as it is returned.
    poner(obra, "trampa", 380, 468, QStringLiteral("Pinches")).imagen =
        taller.traer(dibujarPinches(), QStringLiteral("pinches"));
    poner(obra, "meta", 900, 108, QStringLiteral("Bandera")).imagen =
        taller.traer(dibujarBandera(), QStringLiteral("bandera"));

    poner(obra, "marcador", 110, 34);
    Pieza &consejo = poner(obra, "letrero", 600, 34, QStringLiteral("Consejo"));
    consejo.texto = QStringLiteral("Juntá las monedas y llegá a la bandera. ¡Ojo con el bicho!");
    consejo.letra = 20;
    consejo.tamano = QSizeF(620, 40);
    consejo.color = QColor(0x2C, 0x2C, 0x2C);
    Pieza &fin = poner(obra, "cartel", 480, 250, QStringLiteral("Final"));
    fin.texto = QStringLiteral("¡Ganaste! Lola llegó a la bandera.");
    fin.tamano = QSizeF(560, 70);
    fin.letra = 34;
    fin.color = QColor(0x6A, 0x1B, 0x76);
    // Assigning guion replaces whatever stacks the piece had, instead of adding to them.
    fin.guion = carteleDelFinal("alegre");

    // The one place where a failed import is noticed; it comes before saving so that a game with
    // missing pictures gets no obra.json.
    if (!error->isEmpty())
        return false;
    return guardarObra(obra, QDir(carpeta).filePath(QStringLiteral("obra.json")));
}

bool armarLaberinto(const QString &carpeta, QString *error)
{
    Obra obra;
    obra.nombre = QStringLiteral("El tesoro del laberinto");
    obra.cambiarTipo(DesdeArriba);
    Taller taller{obra, QDir(carpeta).filePath(QStringLiteral("recursos")), {}, error};
    obra.escenas[0].color = QColor(0xC9, 0xB8, 0x9B);
    obra.escenas[0].imagen = taller.traer(dibujarCueva(), QStringLiteral("cueva"));

    // Visto desde arriba se camina para todos lados; chocar un fantasma es volver a empezar.
    Pieza &explorador = poner(obra, "personaje", 60, 490, QStringLiteral("Tomi"));
    explorador.imagen = taller.traer(dibujarExplorador(), QStringLiteral("explorador"));
    // Same measure as the canvas in dibujarExplorador. The ghosts, pits and chest below follow
    // this rule too, so change both together.
    explorador.tamano = QSizeF(40, 40);
    explorador.velocidad = 220;
    const QString tomi = explorador.id; // la referencia no sobrevive a las piezas que siguen
    // Replaces the whole script, so walking and the reaction to enemies must both be listed. The
    // inner blocks go in the body of si_enemigo.
    explorador.guion = {pila(16, 16,
                             {b("todo_el_tiempo"), b("caminar_flechas", {"todos"}),
                              b("si_enemigo", {}, {b("sonar", {"golpe"}), b("de_nuevo")})})};

    // Las paredes hacen un camino en zigzag de izquierda a derecha.
    const QPointF paredes[] = {{200, 400}, {400, 140}, {600, 400}, {800, 140}};
    for (const QPointF &lugar : paredes) {
        Pieza &pared = poner(obra, "pared", lugar.x(), lugar.y());
        pared.tamano = QSizeF(40, 280);
        pared.color = QColor(0x6D, 0x4C, 0x41);
    }

    const QString gema = taller.traer(dibujarGema(), QStringLiteral("gema"));
    const QPointF gemas[] = {{100, 120}, {300, 480}, {300, 200}, {500, 70}, {700, 470}, {900, 320}};
    for (const QPointF &lugar : gemas) {
        // The position in the array, taken by subtracting addresses. It works because lugar is a
        // reference to the element; a copy would have an unrelated address. The first gem is
        // "Gema" and the second, with index 1, "Gema 2".
        const qsizetype antes = &lugar - gemas;
        Pieza &g = poner(obra, "moneda", lugar.x(), lugar.y(),
                         antes ? QStringLiteral("Gema %1").arg(antes + 1) : QStringLiteral("Gema"));
        g.imagen = gema;
    }

    const QString fantasma = taller.traer(dibujarFantasma(), QStringLiteral("fantasma"));
    // Uno ronda por el pasillo de arriba; el otro, lento, sigue a Tomi.
    Pieza &vaiviene = poner(obra, "enemigo", 200, 190, QStringLiteral("Fantasma"));
    vaiviene.imagen = fantasma;
    vaiviene.tamano = QSizeF(44, 44);
    vaiviene.velocidad = 110;
    vaiviene.guion = {pila(16, 16, {b("todo_el_tiempo"), b("ir_y_venir")})};
    Pieza &persigue = poner(obra, "enemigo", 900, 60, QStringLiteral("Fantasma lento"));
    persigue.imagen = fantasma;
    persigue.tamano = QSizeF(44, 44);
    // About a fifth of Tomi's 220, so he can outrun it.
    persigue.velocidad = 45;
    // Takes the id saved earlier, not the visible name.
    persigue.guion = {pila(16, 16, {b("todo_el_tiempo"), b("seguir", {tomi})})};

    const QString pozo = taller.traer(dibujarPozo(), QStringLiteral("pozo"));
    for (const QPointF &lugar : {QPointF(300, 330), QPointF(700, 200)}) {
        Pieza &trampa = poner(obra, "trampa", lugar.x(), lugar.y());
        // The name depends on the side of the scene: x 300 gives "Pozo" and 700 "Pozo 2". A third
        // pit would repeat one of them.
        trampa.nombre = lugar.x() < 500 ? QStringLiteral("Pozo") : QStringLiteral("Pozo 2");
        trampa.tamano = QSizeF(40, 40);
        trampa.imagen = pozo;
    }
    Pieza &cofre = poner(obra, "meta", 900, 490, QStringLiteral("Tesoro"));
    cofre.imagen = taller.traer(dibujarCofre(), QStringLiteral("cofre"));
    cofre.tamano = QSizeF(48, 40);

    poner(obra, "marcador", 110, 24);
    Pieza &fin = poner(obra, "cartel", 480, 270, QStringLiteral("Final"));
    fin.texto = QStringLiteral("¡Encontraste el tesoro!");
    fin.tamano = QSizeF(520, 70);
    fin.letra = 36;
    fin.color = QColor(0x6A, 0x1B, 0x76);
    fin.guion = carteleDelFinal("misterio");

    if (!error->isEmpty())
        return false;
    return guardarObra(obra, QDir(carpeta).filePath(QStringLiteral("obra.json")));
}

} // namespace

const QList<Ejemplo> &todos()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each text becomes the folder name and repeats by hand the obra.nombre set in its
    // function.
    static const QList<Ejemplo> lista = {
        {QStringLiteral("Saltos en el bosque"), armarBosque},
        {QStringLiteral("El tesoro del laberinto"), armarLaberinto},
    };
    return lista;
}

} // namespace tolvo::ejemplos
