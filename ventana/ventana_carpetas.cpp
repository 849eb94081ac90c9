// Las carpetas de los juegos: la de todos los juegos, la del juego abierto,
// empezar, guardar y abrir un juego, y la pregunta antes de dejar un juego
// con cambios sin guardar. También el cierre de la ventana, que es el del
// programa.

#include "ventana/ventana.h"

#include "app/textos.h"
#include "conexion/cargador.h"
#include "conexion/preparar_placa.h"
#include "ventana/estilo.h"
#include "ventana/juegos.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace tolvo {

namespace {

// El diálogo de preparar placas que está trabajando, o nulo. Los abren la
// ventana (--preparar-placa) y la ventana de los sensores, que es su hija.
PrepararPlaca *preparandoUnaPlaca(const QObject &ventana)
{
    const QList<PrepararPlaca *> dialogos = ventana.findChildren<PrepararPlaca *>();
    for (PrepararPlaca *dialogo : dialogos) {
        if (dialogo->cargador && dialogo->cargador->trabajando())
            return dialogo;
    }
    return nullptr;
}

} // namespace

QString Ventana::carpetaDeProyectos() const
{
    return carpetaDeLosJuegos();
}

QString Ventana::carpetaRecursos() const
{
    return elTaller.carpetaRecursos();
}

void Ventana::nuevo()
{
    if (!sePuedeDejarElJuego())
        return;
    elTaller.nuevo();
}

bool Ventana::guardar()
{
    asentarGuion();
    QString porque;
    if (!elTaller.guardar(&porque)) {
        decir(porque, Tono::AlgoNoFunciona);
        return false;
    }
    decir(QStringLiteral("Guardado en Documentos › Tolvo › %1.")
              .arg(QDir(elTaller.carpeta()).dirName()));
    return true;
}

void Ventana::abrir()
{
    if (!sePuedeDejarElJuego())
        return;
    const QString elegida = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Abrir un juego"), carpetaDeProyectos(), QFileDialog::ShowDirsOnly);
    if (!elegida.isEmpty())
        abrirCarpeta(elegida);
}

bool Ventana::sePuedeDejarElJuego()
{
    asentarGuion();
    // Antes de mostrarse la ventana nadie puede contestar, y un juego igual
    // al guardado no pierde nada.
    if (!isVisible() || !elTaller.hayCambios())
        return true;
    const QString pregunta =
        QStringLiteral("Tu juego tiene cambios sin guardar: si seguís, se pierden.\n"
                       "¿Seguimos igual? (Para no perderlos, tocá «No» y después «%1».)")
            .arg(textos::kGuardar);
    // «No», lo que se elige sin pensar y lo que da Escape, no pierde nada.
    return QMessageBox::question(this, QStringLiteral("Cambios sin guardar"), pregunta,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void Ventana::closeEvent(QCloseEvent *evento)
{
    // Como el diálogo, la ventana no se cierra mientras se prepara una placa:
    // el programa quedaría sin ventana, con el puerto tomado, hasta que
    // termine avrdude, y cortarlo deja la placa a medio cargar. El fin que
    // pide la compu con una señal no pasa por acá (fin_por_senal.h).
    if (PrepararPlaca *dialogo = preparandoUnaPlaca(*this)) {
        evento->ignore();
        decir(QStringLiteral("Esperá a que termine de prepararse la placa: si Tolvo se cierra "
                             "ahora, la placa puede quedar a medio cargar."),
              estilo::kCuidado);
        dialogo->show();
        dialogo->raise();
        dialogo->activateWindow();
        return;
    }
    if (sePuedeDejarElJuego())
        evento->accept();
    else
        evento->ignore();
}

bool Ventana::abrirCarpeta(const QString &texto)
{
    const QFileInfo dada(texto);
    const QString elegida = !texto.isEmpty() && dada.isDir()
                                ? dada.absoluteFilePath()
                                : QDir::cleanPath(QDir(carpetaDeProyectos()).filePath(texto));
    QString porque;
    if (!elTaller.abrir(elegida, &porque)) {
        decir(porque, Tono::Cuidado);
        return false;
    }
    return true;
}

} // namespace tolvo
