#include "app/generador.h"

#include "app/acciones.h"
#include "app/archivos_de_piezas.h"
#include "app/aspecto.h"
#include "app/biblioteca.h"
#include "app/cardil.h"
#include "app/comillas.h"
#include "app/herencia.h"
#include "app/incluidos.h"
#include "app/obra.h"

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
    const QString &modelo = pieza.modelo;
    const bool cartel = esCartel(modelo);
    const bool conImagen = !cartel && aspectoConImagen(obra, pieza);

    QString look;
    if (conImagen) {
        const QStringList disfraces = archivosDeDisfraces(obra, pieza);
        QStringList citados;
        for (const QString &d : disfraces)
            citados << entreComillas(d);
        look = QStringLiteral("[node name=\"Aspecto\" type=\"Sprite2D\" parent=\".\"]\n"
                              "script = ExtResource(\"imagen\")\nimagen = %1\n"
                              "tamano = Vector2(%2, %3)\ndisfraces = PackedStringArray(%4)\n"
                              "color_base = %5\n\n")
                   .arg(entreComillas(disfraces.value(0)), numero(pieza.tamano.width()),
                        numero(pieza.tamano.height()), citados.join(QStringLiteral(", ")),
                        color(pieza.color));
    } else {
        look = aspecto(QStringLiteral("."), pieza.tamano, pieza.color);
    }

    QString tipo;
    QString recursos;
    QString hijos;
    bool llevaAspecto = true;
    const QString idForma = QStringLiteral("forma");
    if (esPersonaje(modelo)) {
        tipo = QStringLiteral("CharacterBody2D");
        recursos = subForma(idForma, pieza.tamano);
        hijos = forma(QStringLiteral("."), idForma, pieza.choca, false) + look;
    } else if (esArea(modelo)) {
        tipo = QStringLiteral("Area2D");
        recursos = subForma(idForma, pieza.tamano);
        hijos = forma(QStringLiteral("."), idForma, true, false) + look;
    } else if (modelo == QLatin1String("plataforma") || modelo == QLatin1String("pared")) {
        tipo = QStringLiteral("StaticBody2D");
        recursos = subForma(idForma, pieza.tamano);
        hijos = forma(QStringLiteral("."), idForma, pieza.choca,
                      modelo == QLatin1String("plataforma")) +
                look;
    } else if (cartel) {
        tipo = QStringLiteral("Label");
        llevaAspecto = false;
    } else if (esTelon(modelo)) {
        tipo = QStringLiteral("Node2D");
        hijos = look;
    } else {
        // Un modelo que no conocemos (viene de un archivo): la raíz tiene que
        // poder llevar el guion que se le arma, basado en el tipo de nodo.
        tipo = tipoDelMotor(tipoDeNodo(modelo));
        llevaAspecto = false;
    }
    const bool conSensor = !cartel && !esTelon(modelo);
    if (conSensor) {
        recursos += subForma(QStringLiteral("sensor"),
                             QSizeF(pieza.tamano.width() + 8, pieza.tamano.height() + 8));
        hijos += QLatin1String("[node name=\"Sensor\" type=\"Area2D\" parent=\".\"]\n\n"
                               "[node name=\"Forma\" type=\"CollisionShape2D\" "
                               "parent=\"Sensor\"]\nshape = SubResource(\"sensor\")\n\n");
    }
    const bool usaImagen = conImagen && llevaAspecto;

    const int pasos = 1 + (codigo->isEmpty() ? 0 : 1) + (usaImagen ? 1 : 0) +
                      (recursos.isEmpty() ? 0 : 1) + (conSensor ? 1 : 0);
    QString t = QStringLiteral("[gd_scene load_steps=%1 format=3]\n\n").arg(pasos);
    if (!codigo->isEmpty()) {
        t += QStringLiteral("[ext_resource type=\"Script\" path=\"res://%1\" id=\"guion\"]\n\n")
                 .arg(escapadoEntreComillas(archivoDePieza(pieza.id, ArchivoDePieza::Traducido)));
    }
    if (usaImagen)
        t += QLatin1String("[ext_resource type=\"Script\" path=\"res://imagen.gd\" "
                           "id=\"imagen\"]\n\n");
    t += recursos;
    t += QStringLiteral("[node name=\"%1\" type=\"%2\"]\n")
             .arg(escapadoEntreComillas(nombreDeNodo(pieza.nombre)), tipo);
    if (!codigo->isEmpty())
        t += QLatin1String("script = ExtResource(\"guion\")\n");
    if (cartel) {
        const double w = pieza.tamano.width();
        const double h = pieza.tamano.height();
        t += QStringLiteral("offset_left = %1\noffset_top = %2\noffset_right = %3\n"
                            "offset_bottom = %4\n")
                 .arg(numero(-w / 2), numero(-h / 2), numero(w / 2), numero(h / 2));
        t += QLatin1String("text = ") + entreComillas(pieza.texto) + QLatin1Char('\n');
        t += QLatin1String("horizontal_alignment = 1\nvertical_alignment = 1\n");
        t += QStringLiteral("theme_override_font_sizes/font_size = %1\n")
                 .arg(qBound(8, int(pieza.letra), 200));
        t += QLatin1String("theme_override_colors/font_color = ") + color(pieza.color) +
             QLatin1Char('\n');
    }
    t += QLatin1Char('\n');
    t += hijos;
    return t;
}

Proyecto generarProyecto(const Obra &obra, const QString &carpetaRecursos)
{
    Proyecto p;

    if (!carpetaRecursos.isEmpty()) {
        const QDir carpeta(carpetaRecursos);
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

    agregarIncluido(p, QStringLiteral("imagen.gd"));
    p.nombre = obra.nombre;

    QString externos;
    QString delTelon;
    QString delFrente;
    // Los hermanos fijos de las piezas en el escenario: una pieza con el mismo
    // nombre le ganaría al buscarlos por nombre, y las escenas no cambiarían el telón.
    QSet<QString> dados = {QStringLiteral("Telon"), QStringLiteral("TelonImagen"),
                           QStringLiteral("Bordes"), QStringLiteral("Piso")};
    QHash<QString, qint64> ultimoNumero;
    int pasos = 1;
    const QList<const Pieza *> orden = obra.enOrden();
    for (const Pieza *pieza : orden) {
        QString codigo;
        const QString escena = escenaDePieza(obra, *pieza, &codigo);
        const QString archivo = archivoDePieza(pieza->id, ArchivoDePieza::Escena);
        p.archivos.insert(archivo, escena);
        if (!codigo.isEmpty())
            p.archivos.insert(archivoDePieza(pieza->id, ArchivoDePieza::Guion), codigo);
        const QString id = escapadoEntreComillas(pieza->id);
        externos += QStringLiteral("[ext_resource type=\"PackedScene\" path=\"res://%1\" "
                                   "id=\"%2\"]\n")
                        .arg(escapadoEntreComillas(archivo), id);
        ++pasos;

        const QString base = nombreDeNodo(pieza->nombre);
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

        QPointF lugar = pieza->posicion;
        if (esCartel(pieza->modelo))
            lugar -= QPointF(pieza->tamano.width() / 2, pieza->tamano.height() / 2);
        const QString instancia =
            QStringLiteral("[node name=\"%1\" parent=\".\" instance=ExtResource(\"%2\")]\n"
                           "position = Vector2(%3, %4)\n\n")
                .arg(escapadoEntreComillas(nombre), id, numero(lugar.x()), numero(lugar.y()));
        if (pieza->grupo() == Telon)
            delTelon += instancia;
        else
            delFrente += instancia;
    }

    p.acciones = accionesDeTeclas();
    p.autoloads.insert(QStringLiteral("Marcador"), QStringLiteral("marcador.gd"));
    agregarIncluido(p, QStringLiteral("sonidos.gd"));
    p.autoloads.insert(QStringLiteral("Sonidos"), QStringLiteral("sonidos.gd"));

    const QStringList incluidos =
        QDir(QStringLiteral(":/sonidos")).entryList({QStringLiteral("*.wav")}, QDir::Files);
    for (const QString &f : incluidos)
        p.copias.insert(QStringLiteral("sonidos/") + f, QStringLiteral(":/sonidos/") + f);

    agregarIncluido(p, QStringLiteral("globos.gd"));
    p.autoloads.insert(QStringLiteral("Globos"), QStringLiteral("globos.gd"));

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

    p.archivos.insert(QStringLiteral("escenario.gd"), kEscenario);
    agregarIncluido(p, QStringLiteral("sensores.gd"));
    p.autoloads.insert(QStringLiteral("Sensores"), QStringLiteral("sensores.gd"));
    p.archivos.insert(QStringLiteral("marcador.gd"), kMarcador);

    // El escenario principal.
    const Escena primera = obra.escenas.value(0);
    pasos += obra.piso ? 4 : 3;
    QString t = QStringLiteral("[gd_scene load_steps=%1 format=3]\n\n").arg(pasos);
    t += externos;
    t += QLatin1String("[ext_resource type=\"Script\" path=\"res://imagen.gd\" id=\"imagen\"]\n"
                       "[ext_resource type=\"Script\" path=\"res://escenario.gd\" "
                       "id=\"escenario\"]\n\n");
    t += QLatin1String("[sub_resource type=\"RectangleShape2D\" id=\"borde\"]\n"
                       "size = Vector2(40.0, 1620.0)\n\n");
    const QSizeF piso(960, obra.alturaPiso);
    if (obra.piso)
        t += subForma(QStringLiteral("piso"), piso);
    t += QLatin1String("[node name=\"Escenario\" type=\"Node2D\"]\n"
                       "script = ExtResource(\"escenario\")\n\n");
    t += QLatin1String("[node name=\"Telon\" type=\"ColorRect\" parent=\".\"]\n"
                       "offset_right = 960.0\noffset_bottom = 540.0\nmouse_filter = 2\ncolor = ") +
         color(primera.color) + QLatin1String("\n\n");
    t += QLatin1String("[node name=\"TelonImagen\" type=\"Sprite2D\" parent=\".\"]\n"
                       "script = ExtResource(\"imagen\")\nimagen = ") +
         entreComillas(archivoDeImagen(obra, primera.imagen)) +
         QLatin1String("\ntamano = Vector2(960.0, 540.0)\nes_fondo = true\n\n");
    t += QLatin1String("[node name=\"Bordes\" type=\"StaticBody2D\" parent=\".\"]\n\n"
                       "[node name=\"Izquierdo\" type=\"CollisionShape2D\" parent=\"Bordes\"]\n"
                       "position = Vector2(-20, 270.0)\nshape = SubResource(\"borde\")\n\n"
                       "[node name=\"Derecho\" type=\"CollisionShape2D\" parent=\"Bordes\"]\n"
                       "position = Vector2(980.0, 270.0)\nshape = SubResource(\"borde\")\n\n");
    t += delTelon;
    if (obra.piso) {
        t += QStringLiteral("[node name=\"Piso\" type=\"StaticBody2D\" parent=\".\"]\n"
                            "position = Vector2(480.0, %1)\n\n")
                 .arg(numero(540.0 - obra.alturaPiso / 2.0));
        t += forma(QStringLiteral("Piso"), QStringLiteral("piso"), true, false);
        t += aspecto(QStringLiteral("Piso"), piso, obra.colorPiso);
    }
    t += delFrente;
    p.archivos.insert(QStringLiteral("escenario.tscn"), t);
    return p;
}

} // namespace tolvo
