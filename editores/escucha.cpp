#include "editores/escucha.h"

#include "app/huecos.h"

#include <QAction>
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QMenu>
#include <QUrl>

namespace tolvo {

void escucharAlPasar(QMenu &menu, TipoHueco tipo)
{
    auto *reproductor = new QMediaPlayer(&menu);
    auto *salida = new QAudioOutput(&menu);
    salida->setVolume(0.6f);
    reproductor->setAudioOutput(salida);
    QObject::connect(&menu, &QMenu::hovered, reproductor, [reproductor, tipo](QAction *accion) {
        reproductor->stop();
        const QString direccion = archivoParaEscuchar(tipo, accion->data().toString());
        if (direccion.isEmpty())
            return;
        reproductor->setSource(QUrl(direccion));
        reproductor->play();
    });
    // Cerrado el menú no sigue sonando, y el archivo queda libre.
    QObject::connect(&menu, &QMenu::aboutToHide, reproductor, [reproductor] {
        reproductor->stop();
        reproductor->setSource(QUrl());
    });
}

} // namespace tolvo
