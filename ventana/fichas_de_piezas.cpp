#include "ventana/fichas_de_piezas.h"

#include "app/obra.h"
#include "app/textos.h"
#include "ventana/barra_de_fichas.h"
#include "ventana/simbolos.h"

namespace tolvo {

namespace {

// Esconde las fichas de las piezas, la elegida al final: si no, la barra
// elegiría otra cada vez. La del escenario queda: con la primera a la vista,
// cada ficha que entra se acomoda sin recorrer todas las escondidas.
void esconderFichas(QTabBar *barra)
{
    const int elegida = barra->currentIndex();
    for (int i = barra->count() - 1; i > 0; --i) {
        if (i != elegida)
            barra->setTabVisible(i, false);
    }
    if (elegida > 0)
        barra->setTabVisible(elegida, false);
}

// Pone la ficha número i (como mucho, la que sigue a la última) con ese
// símbolo, ese texto y ese dato: reusa la que ya está ahí o agrega una
// escondida. Un texto o un ícono igual no se vuelve a poner: la barra
// mediría de nuevo todas las fichas.
void ponerFicha(QTabBar *barra, int i, const QString &simbolo, const QString &texto,
                const QString &dato)
{
    const QIcon icono = iconoDeSimbolo(simbolo);
    if (i >= barra->count()) {
        barra->setTabVisible(barra->addTab(icono, texto), false);
    } else {
        if (barra->tabText(i) != texto)
            barra->setTabText(i, texto);
        if (barra->tabIcon(i).cacheKey() != icono.cacheKey())
            barra->setTabIcon(i, icono);
    }
    barra->setTabData(i, dato);
    // El que lee la pantalla en voz alta lee el símbolo y el nombre, como se
    // escribían (sin el "&&" del atajo).
    QString nombre = texto;
    nombre.replace(QLatin1String("&&"), QLatin1String("&"));
    const QString enVozAlta = simbolo + QLatin1Char(' ') + nombre;
    if (barra->accessibleTabName(i) != enVozAlta)
        barra->setAccessibleTabName(i, enVozAlta);
}

// La ficha de una pieza: su nombre tal cual, también con un "&" (que la
// barra tomaría como la letra de un atajo, y no lo mostraría); el símbolo va
// en el ícono.
QString textoDeFicha(const Pieza &p)
{
    QString nombre = p.nombre;
    return nombre.replace(QLatin1Char('&'), QLatin1String("&&"));
}

const QString kSimboloDelEscenario = QStringLiteral("🎭");

// Lo que muestra la ficha número i: la del escenario primero, después una por
// pieza, en el orden de la lista.
struct Ficha {
    QString simbolo;
    QString texto;
    QString dato;
};

Ficha fichaDe(const Obra &obra, int i)
{
    if (i == 0)
        return {kSimboloDelEscenario, textos::kEscenario, QString()};
    const Pieza &p = obra.piezas.at(i - 1);
    return {p.simbolo(), textoDeFicha(p), p.id};
}

// Cuántas fichas cambian para mostrar el juego, o -1 si las fichas no son
// las de sus piezas, en su orden (entonces se rearman todas).
int fichasQueCambian(const QTabBar *barra, const Obra &obra)
{
    if (barra->count() != obra.piezas.size() + 1)
        return -1;
    int cambian = 0;
    for (int i = 0; i < barra->count(); ++i) {
        const Ficha ficha = fichaDe(obra, i);
        if (barra->tabData(i).toString() != ficha.dato)
            return -1;
        if (barra->tabText(i) != ficha.texto ||
            barra->tabIcon(i).cacheKey() != iconoDeSimbolo(ficha.simbolo).cacheKey())
            ++cambian;
    }
    return cambian;
}

} // namespace

QTabBar *barraDeFichas()
{
    auto *barra = new BarraDeFichas;
    barra->setExpanding(false);
    barra->setDrawBase(false);
    barra->hide();
    return barra;
}

void mostrarFichas(QTabBar *fichas, const Obra &obra)
{
    const QString antes =
        fichas->count() > 0 ? fichas->tabData(fichas->currentIndex()).toString() : QString();
    // Las mismas piezas en el mismo orden, con a lo sumo un nombre cambiado
    // (una tecla en «Nombre»): esa ficha se pone al día en su lugar, y la
    // barra se vuelve a acomodar una sola vez.
    const int cambian = fichasQueCambian(fichas, obra);
    if (cambian == 0 || cambian == 1) {
        for (int i = 0; i < fichas->count(); ++i) {
            const Ficha ficha = fichaDe(obra, i);
            ponerFicha(fichas, i, ficha.simbolo, ficha.texto, ficha.dato);
        }
        return;
    }
    // La barra mide otra vez todas las fichas que se ven cada vez que entra,
    // sale o cambia una: con miles de piezas, rearmarla ficha por ficha
    // llevaba segundos. Mientras se rearma, la barra y sus fichas están
    // escondidas; las que ya están se reusan (entran o salen solo las que
    // sobran o faltan), y al final se muestran todas juntas: cada ficha se
    // mide una sola vez.
    const bool aLaVista = !fichas->isHidden();
    const bool conFoco = fichas->hasFocus();
    fichas->hide();
    esconderFichas(fichas);
    while (fichas->count() > obra.piezas.size() + 1)
        fichas->removeTab(fichas->count() - 1);
    int actual = 0;
    for (int i = 0; i <= obra.piezas.size(); ++i) {
        const Ficha ficha = fichaDe(obra, i);
        ponerFicha(fichas, i, ficha.simbolo, ficha.texto, ficha.dato);
        if (i > 0 && ficha.dato == antes)
            actual = i;
    }
    for (int i = 0; i < fichas->count(); ++i)
        fichas->setTabVisible(i, true);
    fichas->setCurrentIndex(actual);
    if (aLaVista) {
        fichas->show();
        if (conFoco)
            fichas->setFocus();
    }
}

} // namespace tolvo
