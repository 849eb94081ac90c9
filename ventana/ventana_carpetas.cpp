// Las carpetas de los juegos: la de todos los juegos, la del juego abierto y
// abrir un juego guardado.

#include "ventana/ventana.h"

#include "app/archivo.h"
#include "godot/motor.h"
#include "ventana/estilo.h"
#include "ventana/juegos.h"

#include <QDir>
#include <QFileInfo>

namespace tolvo {

QString Ventana::carpetaDeProyectos() const
{
    return carpetaDeLosJuegos();
}

QString Ventana::carpetaRecursos() const
{
    return carpeta.isEmpty() ? QString() : QDir(carpeta).filePath(QStringLiteral("recursos"));
}

void Ventana::nuevo() {}

bool Ventana::guardar()
{
    return false;
}

void Ventana::abrir() {}

bool Ventana::abrirCarpeta(const QString &texto)
{
    const QFileInfo dada(texto);
    const QString elegida = !texto.isEmpty() && dada.isDir()
                                ? dada.absoluteFilePath()
                                : QDir::cleanPath(QDir(carpetaDeProyectos()).filePath(texto));
    // Se lee todo antes de parar el juego que corre: si el archivo falta o
    // está dañado, el juego abierto, su carpeta y lo que corre quedan como
    // estaban, y el archivo no se toca.
    Obra leida;
    switch (leerObra(QDir(elegida).filePath(QStringLiteral("obra.json")), &leida)) {
    case Lectura::SinArchivo:
        decir(QStringLiteral("En esa carpeta no hay un juego de Tolvo."), estilo::kCuidado);
        return false;
    case Lectura::Danado:
        decir(QStringLiteral("Ese juego está dañado: no se puede abrir."), estilo::kCuidado);
        return false;
    case Lectura::Bien:
        break;
    }
    motor->detener();
    obra = std::move(leida);
    carpeta = elegida;
    elegir(QString());
    refrescar(true);
    return true;
}

} // namespace tolvo
