#include "app/herencia.h"

#include "app/biblioteca.h"

#include <QRegularExpression>
#include <QSet>

namespace tolvo {

namespace {

// La clase que lleva posición, giro y escala: "Nodo2D" en casi todas las
// cadenas, "Control" en la de los carteles.
const QString &marca2D()
{
    static const QString marca = QStringLiteral("2D");
    return marca;
}

QString claseDe(const Heredado &fila, const QString &tipo)
{
    if (fila.clase != marca2D())
        return fila.clase;
    return tipo == QLatin1String("Etiqueta") ? QStringLiteral("Control") : QStringLiteral("Nodo2D");
}

// Un nombre cuenta solo como palabra entera, y no detrás de un punto (es de
// otro objeto) ni de "$" (es un nodo hijo). Todos van en un solo patrón, que
// recorre el guion una vez: como cada nombre es una palabra entera, dos
// encuentros nunca se tocan y cada encuentro es de un nombre solo, así que
// se encuentran los mismos nombres que con un patrón para cada uno.
const QRegularExpression &patronDeNombres()
{
    static const QRegularExpression patron = [] {
        QStringList nombres;
        for (const Heredado &fila : heredados())
            nombres << QRegularExpression::escape(fila.nombre);
        return QRegularExpression(
            QStringLiteral("(?<![\\w.$])(?:%1)(?!\\w)").arg(nombres.join(QLatin1Char('|'))),
            QRegularExpression::UseUnicodePropertiesOption);
    }();
    return patron;
}

// Si en la línea hay algo con que "#.*$" podría no llegar hasta el final
// (lo que el motor de patrones toma por fin de línea) o que el motor no lee
// (UTF-16 roto): ahí se usan los patrones mismos.
bool paraLosPatrones(const QString &linea)
{
    for (const QChar c : linea) {
        switch (c.unicode()) {
        case 0x00:
        case 0x0A:
        case 0x0B:
        case 0x0C:
        case 0x0D:
        case 0x85:
        case 0x2028:
        case 0x2029:
            return true;
        default:
            break;
        }
    }
    return !QStringView(linea).isValidUtf16();
}

// La línea sin lo que va entre comillas dobles, como "\"[^\"]*\"": cada
// comilla con la que la sigue, de izquierda a derecha; una que queda sola, queda.
QString sinComillas(const QString &linea)
{
    QString resto;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype abre = linea.indexOf(QLatin1Char('"'), desde);
        const qsizetype cierra = abre < 0 ? -1 : linea.indexOf(QLatin1Char('"'), abre + 1);
        if (cierra < 0) {
            resto += QStringView(linea).mid(desde);
            return resto;
        }
        resto += QStringView(linea).mid(desde, abre - desde);
        desde = cierra + 1;
    }
}

// Las líneas sin textos entre comillas dobles ni comentarios, para que un
// nombre que solo aparece ahí no cuente como usado. Se recorre cada línea a
// mano (un guion de mil piezas se arma en cada ensayo); la que tiene algo
// raro pasa por los patrones.
QString codigoSinTextos(const QStringList &lineas)
{
    static const QRegularExpression comillas(QStringLiteral("\"[^\"]*\""));
    static const QRegularExpression comentario(QStringLiteral("#.*$"));
    QString todo;
    for (QString linea : lineas) {
        if (paraLosPatrones(linea)) {
            linea.remove(comillas);
            linea.remove(comentario);
        } else {
            if (linea.contains(QLatin1Char('"')))
                linea = sinComillas(linea);
            const qsizetype numeral = linea.indexOf(QLatin1Char('#'));
            if (numeral >= 0)
                linea.truncate(numeral);
        }
        todo += linea;
        todo += QLatin1Char('\n');
    }
    return todo;
}

// Dónde empieza el comentario de una línea, o -1 si no tiene: un "#" fuera de
// todo texto entre comillas.
qsizetype inicioDelComentario(const QString &linea)
{
    QChar abierta; // nulo mientras no hay un texto abierto
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea.at(i);
        if (abierta.isNull()) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                abierta = c;
            else if (c == QLatin1Char('#'))
                return i;
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == abierta) {
            abierta = QChar();
        }
    }
    return -1;
}

void sacarBlancosDelFinal(QString &linea)
{
    qsizetype fin = linea.size();
    while (fin > 0 && linea.at(fin - 1).isSpace())
        --fin;
    linea.truncate(fin);
}

} // namespace

QString tipoDeNodo(const QString &modelo)
{
    if (esPersonaje(modelo))
        return QStringLiteral("Personaje2D");
    if (esArea(modelo))
        return QStringLiteral("Area2D");
    if (esCartel(modelo))
        return QStringLiteral("Etiqueta");
    if (esTelon(modelo))
        return QStringLiteral("Nodo2D");
    return QStringLiteral("ElementoFijo2D");
}

QStringList clasesDe(const QString &tipo)
{
    const QStringList comunes = {QStringLiteral("ElementoVisible"), QStringLiteral("NodoBase"),
                                 QStringLiteral("Objeto")};
    const QStringList conColision = {QStringLiteral("ObjetoConColision"), QStringLiteral("Nodo2D")};
    if (tipo == QLatin1String("Personaje2D") || tipo == QLatin1String("ElementoFijo2D"))
        return QStringList{tipo, QStringLiteral("CuerpoFisico2D")} + conColision + comunes;
    if (tipo == QLatin1String("Area2D"))
        return QStringList{tipo} + conColision + comunes;
    if (tipo == QLatin1String("Etiqueta"))
        return QStringList{tipo, QStringLiteral("Control")} + comunes;
    return QStringList{QStringLiteral("Nodo2D")} + comunes;
}

const QList<Heredado> &heredados()
{
    static const QList<Heredado> lista = {
        {QStringLiteral("velocidad"), QStringLiteral("Personaje2D"),
         QStringLiteral("velocidad: Par"),
         QStringLiteral("hacia dónde y qué tan rápido va (píxeles por segundo)")},
        {QStringLiteral("mover_y_deslizar"), QStringLiteral("Personaje2D"),
         QStringLiteral("mover_y_deslizar()"),
         QStringLiteral("avanza con su velocidad y frena contra lo que choca")},
        {QStringLiteral("esta_en_piso"), QStringLiteral("Personaje2D"),
         QStringLiteral("esta_en_piso() -> VerdaderoFalso"),
         QStringLiteral("si está parado sobre algo")},
        {QStringLiteral("esta_en_pared"), QStringLiteral("Personaje2D"),
         QStringLiteral("esta_en_pared() -> VerdaderoFalso"),
         QStringLiteral("si está contra una pared")},
        {QStringLiteral("cantidad_colisiones"), QStringLiteral("Personaje2D"),
         QStringLiteral("cantidad_colisiones() -> Entero"),
         QStringLiteral("con cuántas cosas chocó recién")},
        {QStringLiteral("obtener_colision"), QStringLiteral("Personaje2D"),
         QStringLiteral("obtener_colision(numero: Entero)"),
         QStringLiteral("uno de esos choques: con qué y dónde")},
        {QStringLiteral("cuerpo_entrando"), QStringLiteral("Area2D"),
         QStringLiteral("aviso cuerpo_entrando(cuerpo: Nodo2D)"),
         QStringLiteral("avisa cuando algo entra en la pieza")},
        {QStringLiteral("texto"), QStringLiteral("Etiqueta"), QStringLiteral("texto: Texto"),
         QStringLiteral("lo que dice el cartel")},
        {QStringLiteral("posicion"), marca2D(), QStringLiteral("posicion: Par"),
         QStringLiteral("dónde está (x, y)")},
        {QStringLiteral("posicion_global"), marca2D(), QStringLiteral("posicion_global: Par"),
         QStringLiteral("dónde está en todo el escenario")},
        {QStringLiteral("rotacion"), marca2D(), QStringLiteral("rotacion: Decimal"),
         QStringLiteral("cuánto está girada, en grados")},
        {QStringLiteral("escala"), marca2D(), QStringLiteral("escala: Par"),
         QStringLiteral("su tamaño (1 es el normal)")},
        {QStringLiteral("visible"), QStringLiteral("ElementoVisible"),
         QStringLiteral("visible: VerdaderoFalso"), QStringLiteral("si se ve o está escondida")},
        {QStringLiteral("agregar_a_grupo"), QStringLiteral("NodoBase"),
         QStringLiteral("agregar_a_grupo(grupo: Texto)"),
         QStringLiteral("la anota en un grupo para encontrarla")},
        {QStringLiteral("agregar_hijo"), QStringLiteral("NodoBase"),
         QStringLiteral("agregar_hijo(nodo: NodoBase)"),
         QStringLiteral("le pone otra cosa adentro")},
        {QStringLiteral("obtener_padre"), QStringLiteral("NodoBase"),
         QStringLiteral("obtener_padre() -> NodoBase"), QStringLiteral("dentro de qué está")},
        {QStringLiteral("obtener_arbol"), QStringLiteral("NodoBase"),
         QStringLiteral("obtener_arbol()"),
         QStringLiteral("el juego entero, con todas sus piezas")},
        {QStringLiteral("eliminar"), QStringLiteral("NodoBase"), QStringLiteral("eliminar()"),
         QStringLiteral("la saca del juego")},
        {QStringLiteral("ruta_escena"), QStringLiteral("NodoBase"),
         QStringLiteral("ruta_escena: Texto"),
         QStringLiteral("de qué archivo salió (para hacer copias)")},
        {QStringLiteral("tiene_marca"), QStringLiteral("Objeto"),
         QStringLiteral("tiene_marca(marca: Texto) -> VerdaderoFalso"),
         QStringLiteral("si tiene esa marca (las copias tienen «copia»)")},
    };
    return lista;
}

QStringList nombresHeredados(const QString &tipo)
{
    // El resaltador lo llama por cada bloque de texto: solo comparaciones de
    // textos, sin armar patrones.
    const QStringList cadena = clasesDe(tipo);
    const bool con2D =
        cadena.contains(QLatin1String("Nodo2D")) || cadena.contains(QLatin1String("Control"));
    QStringList nombres;
    for (const Heredado &fila : heredados()) {
        if (cadena.contains(fila.clase) || (fila.clase == marca2D() && con2D))
            nombres << fila.nombre;
    }
    return nombres;
}

QStringList loHeredado(const QString &tipo, const QStringList &lineas)
{
    const QString codigo = codigoSinTextos(lineas);
    const QStringList cadena = clasesDe(tipo);
    const QList<Heredado> &filas = heredados();
    QSet<QString> usados;
    QRegularExpressionMatchIterator encuentros = patronDeNombres().globalMatch(codigo);
    while (encuentros.hasNext())
        usados.insert(encuentros.next().captured());

    QStringList cuerpo;
    for (const QString &clase : cadena) {
        QStringList deEsta;
        for (qsizetype i = 0; i < filas.size(); ++i) {
            if (claseDe(filas.at(i), tipo) == clase && usados.contains(filas.at(i).nombre))
                deEsta << QStringLiteral("#   %1 — %2")
                              .arg(filas.at(i).firma, filas.at(i).descripcion);
        }
        if (!deEsta.isEmpty())
            cuerpo << QStringLiteral("# Heredado de %1:").arg(clase) << deEsta;
    }
    if (cuerpo.isEmpty())
        return {};
    return QStringList{
               QStringLiteral("# %1 hereda de %2.")
                   .arg(tipo, cadena.mid(1).join(QStringLiteral(" → "))),
               QStringLiteral("# Lo que trae de cada una ya viene hecho: se usa sin declararlo.")} +
           cuerpo;
}

QString sinComentarios(const QString &texto, QList<int> *mapa)
{
    QStringList salida;
    QList<int> numeros;
    bool ultimaEnBlanco = true; // el principio cuenta como después de una línea en blanco
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    for (const QString &original : lineas) {
        const qsizetype comentario = inicioDelComentario(original);
        QString linea = comentario < 0 ? original : original.left(comentario);
        sacarBlancosDelFinal(linea);
        const bool enBlanco = linea.isEmpty();
        if (!enBlanco || (comentario < 0 && !ultimaEnBlanco)) {
            salida << linea;
            ultimaEnBlanco = enBlanco;
            numeros << int(salida.size());
        } else {
            numeros << int(salida.size()) + 1;
        }
    }
    while (!salida.isEmpty() && salida.constLast().isEmpty())
        salida.removeLast();
    if (mapa) {
        const int tope = qMax(1, int(salida.size()));
        for (int &n : numeros)
            n = qBound(1, n, tope);
        *mapa = numeros;
    }
    return salida.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace tolvo
