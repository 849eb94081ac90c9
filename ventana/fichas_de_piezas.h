#pragma once

// Las fichas de las piezas, arriba del escenario: la del escenario primero,
// después una por pieza, en el orden de la lista; el dato de cada ficha es el
// id de su pieza (vacío en la del escenario).

class QTabBar;

namespace tolvo {

struct Obra;

// Una barra de fichas (también la del guion), escondida hasta que el nivel
// de uso la muestra.
QTabBar *barraDeFichas();

// Pone las fichas al día con el juego, con la misma pieza elegida. Con las
// mismas piezas en el mismo orden y a lo sumo un nombre cambiado (una tecla
// en «Nombre») sólo esa ficha cambia; si no, se rearman todas, midiendo cada
// una una sola vez.
void mostrarFichas(QTabBar *barra, const Obra &obra);

} // namespace tolvo
