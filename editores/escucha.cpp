#include "editores/escucha.h"

#include "app/archivo_comun.h"
#include "app/huecos.h"

#include <QAction>
#include <QAudioOutput>
#include <QFileInfo>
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
        const QUrl fuente(direccion);
        // Lo que está en lugar de un archivo del juego y no es un archivo
        // común (una FIFO) dejaría al reproductor esperando para siempre: no
        // suena, como uno que falta.
        if (direccion.isEmpty() ||
            (fuente.isLocalFile() && QFileInfo::exists(fuente.toLocalFile()) &&
             !esArchivoComun(fuente.toLocalFile())))
            return;
        reproductor->setSource(fuente);
        reproductor->play();
    });
    // Cerrado el menú no sigue sonando, y el archivo queda libre.
    QObject::connect(&menu, &QMenu::aboutToHide, reproductor, [reproductor] {
        reproductor->stop();
        reproductor->setSource(QUrl());
    });
}

} // namespace tolvo
