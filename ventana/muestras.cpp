// Las muestras de color y el elegidor de imagen que usan las dos formas de
// «Cómo es».

#include "ventana/como_es.h"

#include "app/obra.h"
#include "ventana/formas.h"
#include "ventana/rueda.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace tolvo {

namespace {

// Las de la primera fila son las de los modelos; "#6D4C41" y "#CDEBF7" son
// el piso y el fondo de un juego nuevo.
const QStringList kMuestras = {
    QStringLiteral("#E8590C"), QStringLiteral("#F2C230"), QStringLiteral("#2F9E44"),
    QStringLiteral("#1C7ED6"), QStringLiteral("#7B2CBF"), QStringLiteral("#C2255C"),
    QStringLiteral("#C62828"), QStringLiteral("#8D6E63"), QStringLiteral("#6D4C41"),
    QStringLiteral("#9E9E9E"), QStringLiteral("#2C2C2C"), QStringLiteral("#FFFFFF"),
    QStringLiteral("#CDEBF7"), QStringLiteral("#FFE8CC"), QStringLiteral("#D3F9D8"),
    QStringLiteral("#0B1E3F"),
};

constexpr int kPorFila = 6;

} // namespace

QWidget *ComoEs::colores(const QColor &actual, std::function<void(const QColor &)> alElegir)
{
    auto *muestras = new QWidget;
    auto *grilla = new QGridLayout(muestras);
    grilla->setContentsMargins(0, 0, 0, 0);
    grilla->setSpacing(4);
    for (int i = 0; i < kMuestras.size(); ++i) {
        const QColor color = QColor::fromString(kMuestras.at(i));
        auto *boton = new QPushButton;
        boton->setFixedSize(28, 28);
        boton->setToolTip(color.name());
        // Por el nombre se comparan rojo, verde y azul, sin la transparencia.
        const bool elegida = color.name() == actual.name();
        boton->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;border:%2;border-radius:14px;padding:0;}")
                .arg(color.name(), elegida ? QStringLiteral("3px solid #6A1B76")
                                           : QStringLiteral("1px solid #CFC4D2")));
        connect(boton, &QPushButton::clicked, boton, [alElegir, color] { alElegir(color); });
        grilla->addWidget(boton, i / kPorFila, i % kPorFila);
    }
    return muestras;
}

QComboBox *ComoEs::imagenes(const QString &actual, const QString &destino,
                            std::function<void(const QString &)> alElegir)
{
    auto *elegidor = new QComboBox;
    for (const Opcion &opcion : opcionesDeImagen(*obra, destino))
        elegidor->addItem(opcion.first, opcion.second);
    // Traer abre un diálogo: solo con un clic, nunca con la rueda.
    elegidor->setItemData(elegidor->findData(kTraerImagen), true, kFueraDeLaRueda);
    const int inicial = std::max(0, elegidor->findData(actual));
    elegidor->setCurrentIndex(inicial);
    connect(elegidor, &QComboBox::activated, elegidor,
            [this, elegidor, destino, alElegir, mostrada = inicial](int indice) mutable {
                const QString valor = elegidor->itemData(indice).toString();
                if (valor != kTraerImagen) {
                    mostrada = indice;
                    alElegir(valor);
                    return;
                }
                // Hasta que llegue la imagen (o si el chico no elige ninguna)
                // se ve la que tiene.
                elegidor->setCurrentIndex(mostrada);
                // La ventana contesta con mostrar, que borra este elegidor.
                pedirImagenDespues(destino);
            });
    return elegidor;
}

} // namespace tolvo
