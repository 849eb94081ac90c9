#include "app/generador.h"

#include "app/archivos_de_piezas.h"
#include "app/aspecto.h"
#include "app/biblioteca.h"
#include "app/cardil.h"
#include "app/comillas.h"
#include "app/herencia.h"
#include "app/incluidos.h"
#include "app/mapa_de_entradas.h"
#include "app/obra.h"
#include "app/texto_de_escena.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace tolvo {

namespace {

// Punto fijo con un decimal. Un valor que no es un número rompería la escena
// entera, así que vale 0; y nunca se escribe "-0.0".
QString numero(double v)
{
    if (!std::isfinite(v))
        v = 0.0;
    return QString::number(v + 0.0, 'f', 1);
}

QString color(const QColor &c)
{
    return QStringLiteral("Color(%1, %2, %3, 1)")
        .arg(QString::number(c.redF(), 'f', 3), QString::number(c.greenF(), 'f', 3),
             QString::number(c.blueF(), 'f', 3));
}

QString aspecto(const QString &padre, const QSizeF &tamano, const QColor &c)
{
    return QStringLiteral("[node name=\"Aspecto\" type=\"ColorRect\" parent=\"%1\"]\n"
                          "offset_left = %2\noffset_top = %3\noffset_right = %4\n"
                          "offset_bottom = %5\nmouse_filter = 2\ncolor = %6\n\n")
        .arg(padre, numero(-tamano.width() / 2), numero(-tamano.height() / 2),
             numero(tamano.width() / 2), numero(tamano.height() / 2), color(c));
}

QString subForma(const QString &id, const QSizeF &tamano)
{
    return QStringLiteral("[sub_resource type=\"RectangleShape2D\" id=\"%1\"]\n"
                          "size = Vector2(%2, %3)\n\n")
        .arg(id, numero(tamano.width()), numero(tamano.height()));
}

QString forma(const QString &padre, const QString &id, bool activa, bool unaVia)
{
    QString t = QStringLiteral("[node name=\"Forma\" type=\"CollisionShape2D\" parent=\"%1\"]\n"
                               "shape = SubResource(\"%2\")\n")
                    .arg(padre, id);
    if (!activa)
        t += QLatin1String("disabled = true\n");
    if (unaVia)
        t += QLatin1String("one_way_collision = true\n");
    return t + QLatin1Char('\n');
}

// El tipo del motor de cada tipo de nodo Cardil en que se basa un guion.
QString tipoDelMotor(const QString &tipoCardil)
{
    static const QHash<QString, QString> tabla = {
        {QStringLiteral("Personaje2D"), QStringLiteral("CharacterBody2D")},
        {QStringLiteral("Area2D"), QStringLiteral("Area2D")},
        {QStringLiteral("Etiqueta"), QStringLiteral("Label")},
        {QStringLiteral("Nodo2D"), QStringLiteral("Node2D")},
        {QStringLiteral("ElementoFijo2D"), QStringLiteral("StaticBody2D")},
    };
    return tabla.value(tipoCardil, QStringLiteral("Node2D"));
}

QString leerRecurso(const QString &ruta, bool *pudo)
{
    QByteArray datos;
    *pudo = leerIncluido(ruta, &datos);
    return QString::fromUtf8(datos);
}

void agregarIncluido(Proyecto &p, const QString &archivo)
{
    bool pudo = false;
    const QString t = leerRecurso(QStringLiteral(":/motor/") + archivo, &pudo);
    if (pudo)
        p.archivos.insert(archivo, t);
}

// El archivo de la imagen del juego con ese nombre, o vacío.
QString archivoDeImagen(const Obra &obra, const QString &nombre)
{
    if (nombre.isEmpty())
        return QString();
    const Recurso *r = obra.recurso(nombre, Imagen);
    return r ? r->archivo : QString();
}

const QString kEscenario = QStringLiteral("extends Node2D\n"
                                          "\n"
                                          "# Al arrancar, la historia empieza por la primera "
                                          "escena (motor/escenas.gd).\n"
                                          "func _ready():\n"
                                          "\tEscenas.empezar(self)\n");

const QString kMarcador = QStringLiteral("extends Node\n"
                                         "\n"
                                         "var puntos = 0\n"
                                         "var vidas = 3\n"
                                         "var nivel = 1\n"
                                         "var segundos = 0.0\n"
                                         "\n"
                                         "func _process(delta):\n"
                                         "\tsegundos += delta\n");

// Lo que lleva la escena de una pieza según su modelo.
struct Raiz {
    QString tipo;          // el tipo de nodo del motor
    bool conForma = false; // la forma de choque "Forma"
    bool activa = true;    // la forma choca
    bool unaVia = false;   // se la atraviesa desde abajo
    bool conAspecto = false;
    bool conSensor = false; // el área "Sensor", para clics y toques
};

Raiz raizDe(const Pieza &pieza)
{
    const QString &modelo = pieza.modelo;
    const QString cuerpo = QStringLiteral("StaticBody2D");
    if (esPersonaje(modelo))
        return {QStringLiteral("CharacterBody2D"), true, pieza.choca, false, true, true};
    if (esArea(modelo))
        return {QStringLiteral("Area2D"), true, true, false, true, true};
    if (modelo == QLatin1String("plataforma"))
        return {cuerpo, true, pieza.choca, true, true, true};
    if (modelo == QLatin1String("pared"))
        return {cuerpo, true, pieza.choca, false, true, true};
    if (esCartel(modelo))
        return {QStringLiteral("Label"), false, true, false, false, false};
    if (esTelon(modelo))
        return {QStringLiteral("Node2D"), false, true, false, true, false};
    // Un modelo que no conocemos (viene de un archivo): la raíz tiene que
    // poder llevar el guion que se le arma, basado en el tipo de nodo.
    return {tipoDelMotor(tipoDeNodo(modelo)), false, true, false, false, true};
}

QString aspectoDeImagen(const Obra &obra, const Pieza &pieza)
{
    const QStringList disfraces = archivosDeDisfraces(obra, pieza);
    QStringList citados;
    for (const QString &d : disfraces)
        citados << entreComillas(d);
    return QStringLiteral("[node name=\"Aspecto\" type=\"Sprite2D\" parent=\".\"]\n"
                          "script = ExtResource(\"imagen\")\nimagen = %1\n"
                          "tamano = Vector2(%2, %3)\ndisfraces = PackedStringArray(%4)\n"
                          "color_base = %5\n\n")
        .arg(entreComillas(disfraces.value(0)), numero(pieza.tamano.width()),
             numero(pieza.tamano.height()), citados.join(QStringLiteral(", ")), color(pieza.color));
}

// Lo que muestra un cartel, que es la raíz misma de su escena.
QString propiedadesDeCartel(const Pieza &pieza)
{
    const double w = pieza.tamano.width();
    const double h = pieza.tamano.height();
    return QStringLiteral("offset_left = %1\noffset_top = %2\noffset_right = %3\n"
                          "offset_bottom = %4\n")
               .arg(numero(-w / 2), numero(-h / 2), numero(w / 2), numero(h / 2)) +
           QLatin1String("text = ") + entreComillas(pieza.texto) + QLatin1Char('\n') +
           QLatin1String("horizontal_alignment = 1\nvertical_alignment = 1\n") +
           QStringLiteral("theme_override_font_sizes/font_size = %1\n")
               .arg(qBound(8, int(pieza.letra), 200)) +
           QLatin1String("theme_override_colors/font_color = ") + color(pieza.color) +
           QLatin1Char('\n');
}

QString nodoRaiz(const Pieza &pieza, const QString &tipo, bool conGuion)
{
    QString t = QStringLiteral("[node name=\"%1\" type=\"%2\"]\n")
                    .arg(escapadoEntreComillas(nombreDeNodo(pieza.nombre)), tipo);
    if (conGuion)
        t += QLatin1String("script = ExtResource(\"guion\")\n");
    if (esCartel(pieza.modelo))
        t += propiedadesDeCartel(pieza);
    return t + QLatin1Char('\n');
}

// Las imágenes, sonidos y músicas traídos que están en la carpeta del juego.
void copiarTraidos(const Obra &obra, const QDir &carpeta, Proyecto &p)
{
    for (const Recurso &r : obra.recursos) {
        // Sin nombre de archivo el origen sería la carpeta misma, que no se
        // copia: fallaría cada ensayo.
        if (r.archivo.isEmpty())
            continue;
        const QString origen = carpeta.filePath(r.archivo);
        if (!QFileInfo(origen).isFile())
            continue;
        const QString destino =
            (r.tipo == Imagen ? QStringLiteral("imagenes/") : QStringLiteral("sonidos/")) +
            r.archivo;
        p.copias.insert(destino, origen);
    }
}

// Después de los traídos: un sonido incluido le gana a uno traído con el mismo archivo.
void copiarSonidosIncluidos(Proyecto &p)
{
    const QStringList incluidos =
        QDir(QStringLiteral(":/sonidos")).entryList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QString &f : incluidos)
        p.copias.insert(QStringLiteral("sonidos/") + f, QStringLiteral(":/sonidos/") + f);
}

void agregarAutoload(Proyecto &p, const QString &nombre, const QString &archivo)
{
    agregarIncluido(p, archivo);
    p.autoloads.insert(nombre, archivo);
}

void agregarListaDeEscenas(const Obra &obra, Proyecto &p)
{
    QStringList items;
    for (const Escena &e : obra.escenas) {
        items << QStringLiteral("{\"id\": %1, \"nombre\": %2, \"color\": %3, \"imagen\": %4}")
                     .arg(entreComillas(e.id), entreComillas(e.nombre), color(e.color),
                          entreComillas(archivoDeImagen(obra, e.imagen)));
    }
    bool pudo = false;
    QString escenas = leerRecurso(QStringLiteral(":/motor/escenas.gd"), &pudo);
    if (!pudo)
        escenas = QStringLiteral("extends Node\n");
    escenas.replace(QStringLiteral("const LISTA = [] # TOLVO_ESCENAS"),
                    QStringLiteral("const LISTA = [") + items.join(QStringLiteral(", ")) +
                        QLatin1Char(']'));
    p.archivos.insert(QStringLiteral("escenas.gd"), escenas);
    p.autoloads.insert(QStringLiteral("Escenas"), QStringLiteral("escenas.gd"));
}

// Los nombres de las piezas en el escenario, distintos entre sí y de los
// hermanos fijos: una pieza con el mismo nombre le ganaría al buscarlos por
// nombre, y las escenas no cambiarían el telón.
class NombresDeInstancias {
public:
    QString nombrar(const QString &base)
    {
        QString nombre = base;
        if (dados.contains(nombre)) {
            // Los nombres dados solo se suman: el número libre más chico de una
            // base nunca está antes del último que se le dio. Miles de piezas
            // con el mismo nombre no vuelven a contar desde 2 cada una.
            qint64 &n = ultimoNumero[base]; // 0 la primera vez: se empieza por 2
            n = std::max<qint64>(n, 1);
            do
                nombre = base + QString::number(++n);
            while (dados.contains(nombre));
        }
        dados.insert(nombre);
        return nombre;
    }

private:
    QSet<QString> dados = {QStringLiteral("Telon"), QStringLiteral("TelonImagen"),
                           QStringLiteral("Bordes"), QStringLiteral("Piso")};
    QHash<QString, qint64> ultimoNumero;
};

// El escenario principal mientras se arma: las escenas de las piezas son sus
// primeros recursos, y sus instancias esperan a los nodos fijos, las del
// telón detrás del piso y las demás delante.
struct Escenario {
    TextoDeEscena texto;
    QString delTelon;
    QString delFrente;
    NombresDeInstancias nombres;
};

QString instancia(const Pieza &pieza, const QString &nombre)
{
    // La raíz de un cartel es una etiqueta, que se ubica por su esquina.
    QPointF lugar = pieza.posicion;
    if (esCartel(pieza.modelo))
        lugar -= QPointF(pieza.tamano.width() / 2, pieza.tamano.height() / 2);
    return QStringLiteral("[node name=\"%1\" parent=\".\" instance=ExtResource(\"%2\")]\n"
                          "position = Vector2(%3, %4)\n\n")
        .arg(escapadoEntreComillas(nombre), escapadoEntreComillas(pieza.id), numero(lugar.x()),
             numero(lugar.y()));
}

void agregarPieza(const Obra &obra, const Pieza &pieza, Proyecto &p, Escenario &e)
{
    QString codigo;
    const QString archivo = archivoDePieza(pieza.id, ArchivoDePieza::Escena);
    p.archivos.insert(archivo, escenaDePieza(obra, pieza, &codigo));
    if (!codigo.isEmpty())
        p.archivos.insert(archivoDePieza(pieza.id, ArchivoDePieza::Guion), codigo);
    e.texto.recurso(
        QStringLiteral("[ext_resource type=\"PackedScene\" path=\"res://%1\" id=\"%2\"]\n")
            .arg(escapadoEntreComillas(archivo), escapadoEntreComillas(pieza.id)));
    const QString nodo = instancia(pieza, e.nombres.nombrar(nombreDeNodo(pieza.nombre)));
    (pieza.grupo() == Telon ? e.delTelon : e.delFrente) += nodo;
}

// El fondo del color y la imagen de la primera escena, y las paredes de los costados.
QString nodosFijos(const Obra &obra)
{
    const Escena primera = obra.escenas.value(0);
    return QLatin1String(
               "[node name=\"Escenario\" type=\"Node2D\"]\n"
               "script = ExtResource(\"escenario\")\n\n"
               "[node name=\"Telon\" type=\"ColorRect\" parent=\".\"]\n"
               "offset_right = 960.0\noffset_bottom = 540.0\nmouse_filter = 2\ncolor = ") +
           color(primera.color) +
           QLatin1String("\n\n[node name=\"TelonImagen\" type=\"Sprite2D\" parent=\".\"]\n"
                         "script = ExtResource(\"imagen\")\nimagen = ") +
           entreComillas(archivoDeImagen(obra, primera.imagen)) +
           QLatin1String("\ntamano = Vector2(960.0, 540.0)\nes_fondo = true\n\n"
                         "[node name=\"Bordes\" type=\"StaticBody2D\" parent=\".\"]\n\n"
                         "[node name=\"Izquierdo\" type=\"CollisionShape2D\" parent=\"Bordes\"]\n"
                         "position = Vector2(-20, 270.0)\nshape = SubResource(\"borde\")\n\n"
                         "[node name=\"Derecho\" type=\"CollisionShape2D\" parent=\"Bordes\"]\n"
                         "position = Vector2(980.0, 270.0)\nshape = SubResource(\"borde\")\n\n");
}

QString nodosDelPiso(const Obra &obra, const QSizeF &piso)
{
    return QStringLiteral("[node name=\"Piso\" type=\"StaticBody2D\" parent=\".\"]\n"
                          "position = Vector2(480.0, %1)\n\n")
               .arg(numero(540.0 - obra.alturaPiso / 2.0)) +
           forma(QStringLiteral("Piso"), QStringLiteral("piso"), true, false) +
           aspecto(QStringLiteral("Piso"), piso, obra.colorPiso);
}

QString textoDelEscenario(const Obra &obra, Escenario &e)
{
    const QSizeF piso(960, obra.alturaPiso);
    e.texto.recurso(
        QStringLiteral("[ext_resource type=\"Script\" path=\"res://imagen.gd\" id=\"imagen\"]\n"));
    e.texto.recurso(QStringLiteral(
        "[ext_resource type=\"Script\" path=\"res://escenario.gd\" id=\"escenario\"]\n\n"));
    e.texto.recurso(QStringLiteral("[sub_resource type=\"RectangleShape2D\" id=\"borde\"]\n"
                                   "size = Vector2(40.0, 1620.0)\n\n"));
    if (obra.piso)
        e.texto.recurso(subForma(QStringLiteral("piso"), piso));
    e.texto.nodo(nodosFijos(obra));
    e.texto.nodo(e.delTelon);
    if (obra.piso)
        e.texto.nodo(nodosDelPiso(obra, piso));
    e.texto.nodo(e.delFrente);
    return e.texto.texto();
}

} // namespace

QString nombreDeNodo(const QString &nombre)
{
    QString limpio;
    limpio.reserve(nombre.size());
    for (const QChar c : nombre) {
        // Los seis que el motor no acepta en un nombre, y los que romperían
        // las comillas o la línea del archivo de escena.
        switch (c.unicode()) {
        case '.':
        case ':':
        case '@':
        case '/':
        case '"':
        case '%':
        case '\\':
            continue;
        default:
            break;
        }
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            continue;
        limpio += c;
    }
    limpio = limpio.trimmed();
    return limpio.isEmpty() ? QStringLiteral("Pieza") : limpio;
}

QString escenaDePieza(const Obra &obra, const Pieza &pieza, QString *codigo)
{
    *codigo = pieza.codigo.isEmpty() ? guionCardil(obra, pieza) : pieza.codigo;
    const Raiz raiz = raizDe(pieza);
    const bool conImagen = raiz.conAspecto && aspectoConImagen(obra, pieza);
    const QString idForma = QStringLiteral("forma");
    TextoDeEscena escena;
    if (!codigo->isEmpty())
        escena.recurso(
            QStringLiteral("[ext_resource type=\"Script\" path=\"res://%1\" id=\"guion\"]\n\n")
                .arg(escapadoEntreComillas(archivoDePieza(pieza.id, ArchivoDePieza::Traducido))));
    if (conImagen)
        escena.recurso(QStringLiteral("[ext_resource type=\"Script\" path=\"res://imagen.gd\" "
                                      "id=\"imagen\"]\n\n"));
    if (raiz.conForma)
        escena.recurso(subForma(idForma, pieza.tamano));
    if (raiz.conSensor)
        escena.recurso(subForma(QStringLiteral("sensor"),
                                QSizeF(pieza.tamano.width() + 8, pieza.tamano.height() + 8)));
    // Sin forma de choque, el sensor cuenta un paso de más: es el número que
    // siempre llevaron estas escenas, y al motor solo le sirve para mostrar
    // cuánto falta cargar.
    if (raiz.conSensor && !raiz.conForma)
        escena.sumarPaso();

    escena.nodo(nodoRaiz(pieza, raiz.tipo, !codigo->isEmpty()));
    if (raiz.conForma)
        escena.nodo(forma(QStringLiteral("."), idForma, raiz.activa, raiz.unaVia));
    if (raiz.conAspecto)
        escena.nodo(conImagen ? aspectoDeImagen(obra, pieza)
                              : aspecto(QStringLiteral("."), pieza.tamano, pieza.color));
    if (raiz.conSensor)
        escena.nodo(QStringLiteral("[node name=\"Sensor\" type=\"Area2D\" parent=\".\"]\n\n"
                                   "[node name=\"Forma\" type=\"CollisionShape2D\" "
                                   "parent=\"Sensor\"]\nshape = SubResource(\"sensor\")\n\n"));
    return escena.texto();
}

Proyecto generarProyecto(const Obra &obra, const QString &carpetaRecursos)
{
    Proyecto p;
    if (!carpetaRecursos.isEmpty())
        copiarTraidos(obra, QDir(carpetaRecursos), p);
    agregarIncluido(p, QStringLiteral("imagen.gd"));
    p.nombre = obra.nombre;

    Escenario escenario;
    for (const Pieza *pieza : obra.enOrden())
        agregarPieza(obra, *pieza, p, escenario);

    p.acciones = accionesDeTeclas();
    p.autoloads.insert(QStringLiteral("Marcador"), QStringLiteral("marcador.gd"));
    agregarAutoload(p, QStringLiteral("Sonidos"), QStringLiteral("sonidos.gd"));
    copiarSonidosIncluidos(p);
    agregarAutoload(p, QStringLiteral("Globos"), QStringLiteral("globos.gd"));
    agregarListaDeEscenas(obra, p);
    p.archivos.insert(QStringLiteral("escenario.gd"), kEscenario);
    agregarAutoload(p, QStringLiteral("Sensores"), QStringLiteral("sensores.gd"));
    p.archivos.insert(QStringLiteral("marcador.gd"), kMarcador);
    // El último: una pieza con id "escenario" no le pisa la escena principal.
    p.archivos.insert(QStringLiteral("escenario.tscn"), textoDelEscenario(obra, escenario));
    return p;
}

} // namespace tolvo
