#include "godot/corte.h"

#include <algorithm>

namespace tolvo::corte {

namespace {

bool esLetraAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool esDigitoAscii(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool esDigito(char16_t c)
{
    return esDigitoAscii(c) || (c > 127 && QChar(c).isDigit());
}

bool empiezaNombre(char16_t c)
{
    return esLetraAscii(c) || c == u'_' || (c > 127 && QChar(c).isLetter());
}

bool sigueNombre(char16_t c)
{
    return esLetraAscii(c) || esDigitoAscii(c) || c == u'_' ||
           (c > 127 && QChar(c).isLetterOrNumber());
}

bool esBlanco(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Dónde termina la cadena que abre la comilla en la posición s. Una cadena
// sin cerrar termina en el fin de su línea, para no tragarse el resto.
int finDeCadena(const QString &texto, int s)
{
    const int n = texto.size();
    const QChar q = texto.at(s);
    if (s + 2 < n && texto.at(s + 1) == q && texto.at(s + 2) == q) {
        const int cierre = texto.indexOf(QString(3, q), s + 3);
        return cierre < 0 ? n : cierre + 3;
    }
    int i = s + 1;
    while (i < n) {
        const QChar c = texto.at(i);
        if (c == u'\\')
            i += 2;
        else if (c == q)
            return i + 1;
        else if (c == u'\n')
            return i;
        else
            ++i;
    }
    return n;
}

int finDeRuta(const QString &texto, int i)
{
    const int n = texto.size();
    if (i + 1 >= n)
        return i + 1;
    if (esComilla(texto.at(i + 1).unicode()))
        return finDeCadena(texto, i + 1);
    int j = i + 1;
    while (j < n && (sigueNombre(texto.at(j).unicode()) || texto.at(j) == u'/'))
        ++j;
    return j;
}

// Si un "%" puede empezar un valor después del último trozo significativo:
// después de un valor es el operador de resto.
bool puedeEmpezarValor(const QString &texto, const QList<Trozo> &trozos, int ultima,
                       const QHash<QString, QString> &palabrasClave)
{
    if (ultima < 0)
        return true;
    const Trozo &p = trozos.at(ultima);
    switch (p.tipo) {
    case Tipo::Numero:
    case Tipo::Ruta:
    case Tipo::Cadena:
        return false;
    case Tipo::Signo: {
        const QChar c = texto.at(p.desde);
        return c != u')' && c != u']';
    }
    case Tipo::Nombre:
        return palabrasClave.contains(texto.mid(p.desde, p.hasta - p.desde));
    default:
        return true;
    }
}

// Hasta dónde sigue, desde "desde", la racha de unidades que cumplen con la condición.
int mientras(const QString &texto, int desde, bool (*sigue)(char16_t))
{
    int fin = desde;
    while (fin < texto.size() && sigue(texto.at(fin).unicode()))
        ++fin;
    return fin;
}

// Un número sigue con letras y dígitos (0x1F, 2veces) y con un punto solo si
// lo sigue un dígito: "1.x" es el número 1, un punto y un nombre.
int finDeNumero(const QString &texto, int desde)
{
    const int n = texto.size();
    int fin = desde;
    while (fin < n) {
        const char16_t d = texto.at(fin).unicode();
        if (sigueNombre(d))
            ++fin;
        else if (d == u'.' && fin + 1 < n && esDigito(texto.at(fin + 1).unicode()))
            ++fin;
        else
            break;
    }
    return fin;
}

// El tipo del trozo que empieza en i, y en fin dónde termina. Un "%" delante
// de un nombre empieza una ruta solo donde puede empezar un valor.
Tipo trozoEn(const QString &texto, int i, bool porcentajeEmpiezaValor, int *fin)
{
    const char16_t c = texto.at(i).unicode();
    const char16_t sig = i + 1 < texto.size() ? texto.at(i + 1).unicode() : 0;
    if (esBlanco(c)) {
        *fin = mientras(texto, i + 1, esBlanco);
        return Tipo::Blanco;
    }
    if (esComilla(c)) {
        *fin = finDeCadena(texto, i);
        return Tipo::Cadena;
    }
    if (c == u'#') {
        const int salto = texto.indexOf(u'\n', i);
        *fin = salto < 0 ? texto.size() : salto;
        return Tipo::Comentario;
    }
    if (c == u'r' && esComilla(sig)) {
        *fin = finDeCadena(texto, i + 1);
        return Tipo::Cadena;
    }
    if (esDigito(c)) {
        *fin = finDeNumero(texto, i + 1);
        return Tipo::Numero;
    }
    if (empiezaNombre(c) || c == u'@') {
        *fin = mientras(texto, i + 1, sigueNombre);
        return c == u'@' ? Tipo::Anotacion : Tipo::Nombre;
    }
    if (c == u'$' ||
        (c == u'%' && i + 1 < texto.size() && empiezaNombre(sig) && porcentajeEmpiezaValor)) {
        *fin = finDeRuta(texto, i);
        return Tipo::Ruta;
    }
    return Tipo::Signo;
}

int saltosDeLinea(const QString &texto, int desde, int hasta)
{
    int saltos = 0;
    for (int k = desde; k < hasta; ++k) {
        if (texto.at(k) == u'\n')
            ++saltos;
    }
    return saltos;
}

} // namespace

bool esSignificativo(const Trozo &trozo)
{
    return trozo.tipo != Tipo::Comentario && trozo.tipo != Tipo::Blanco;
}

QList<Trozo> separar(const QString &texto, const QHash<QString, QString> &palabrasClave)
{
    QList<Trozo> trozos;
    int linea = 1;
    int ultima = -1; // el último trozo significativo
    int i = 0;
    while (i < texto.size()) {
        const bool conValor =
            texto.at(i) == u'%' && puedeEmpezarValor(texto, trozos, ultima, palabrasClave);
        int fin = i + 1;
        const Tipo tipo = trozoEn(texto, i, conValor, &fin);
        fin = std::min(std::max(fin, i + 1), int(texto.size()));
        const Trozo trozo{tipo, i, fin, linea};
        trozos.append(trozo);
        if (esSignificativo(trozo))
            ultima = trozos.size() - 1;
        linea += saltosDeLinea(texto, i, fin);
        i = fin;
    }
    return trozos;
}

Significativos::Significativos(const QString &texto, const QList<Trozo> &trozos)
{
    for (int i = 0; i < trozos.size(); ++i) {
        if (esSignificativo(trozos.at(i))) {
            indices.append(i);
            textos.append(texto.mid(trozos.at(i).desde, trozos.at(i).hasta - trozos.at(i).desde));
        }
    }
}

} // namespace tolvo::corte
