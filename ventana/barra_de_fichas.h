#pragma once

// La barra de las fichas de las piezas (y la del guion): una QTabBar que, con
// cientos de fichas, no vuelve a medir ni a preparar las que no hacen falta.
// Cada vez que una ficha cambia, la barra vuelve a medirlas todas, y cada vez
// que se pinta prepara todas, también las que quedan fuera de la vista y no
// se dibujan: eso era lo que costaba una tecla con un juego grande. Se ve y
// se acomoda igual que una QTabBar.

#include <QHash>
#include <QSize>
#include <QString>
#include <QTabBar>

namespace tolvo {

class BarraDeFichas : public QTabBar {
    Q_OBJECT
public:
    explicit BarraDeFichas(QWidget *padre = nullptr);
    ~BarraDeFichas() override;

protected:
    // Lo que mide una ficha depende de su texto, su ícono y su estado (la
    // elegida va en negrita): se mide una vez por cada combinación.
    QSize tabSizeHint(int indice) const override;
    // Una ficha que no se va a dibujar (fuera de la vista) sólo necesita su
    // lugar y su estado; las demás, todo, como siempre.
    void initStyleOption(QStyleOptionTab *opcion, int indice) const override;
    void changeEvent(QEvent *evento) override;
    bool event(QEvent *evento) override;

public:
    // Todo lo que cambia la medida de una ficha.
    struct Clave {
        QString texto;
        qint64 icono = 0;
        qint64 estado = 0; // elegida, apagada, foco, lugar, vecinas, forma, tamaño del ícono
        QSize izquierdo;
        QSize derecho;
        bool operator==(const Clave &otra) const
        {
            return texto == otra.texto && icono == otra.icono && estado == otra.estado &&
                   izquierdo == otra.izquierdo && derecho == otra.derecho;
        }
    };

private:
    Clave claveDe(int indice) const;
    QSize tamanoDeIcono() const;

    mutable QHash<Clave, QSize> medidas;
    mutable QSize icono;
};

size_t qHash(const BarraDeFichas::Clave &clave, size_t semilla = 0);

} // namespace tolvo
