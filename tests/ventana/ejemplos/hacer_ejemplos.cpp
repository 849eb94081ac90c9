// Escribe los juegos de ejemplo en una carpeta, uno por subcarpeta. Se corre
// a mano cuando cambia un ejemplo:
//
//     tolvo_hacer_ejemplos Ejemplos

#include "ejemplos.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication aplicacion(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Tolvo: uso: %s CARPETA\n", argv[0]);
        return 2;
    }
    const QDir destino(QString::fromLocal8Bit(argv[1]));
    for (const tolvo::ejemplos::Ejemplo &e : tolvo::ejemplos::todos()) {
        const QString carpeta = destino.filePath(e.carpeta);
        // El ejemplo se escribe de cero: un dibujo que ya no se usa no queda.
        QDir(carpeta).removeRecursively();
        QString error;
        if (!e.armar(carpeta, &error)) {
            std::fprintf(stderr, "Tolvo: no se pudo armar «%s»: %s\n", qUtf8Printable(e.carpeta),
                         qUtf8Printable(error));
            return 1;
        }
        std::printf("%s\n", qUtf8Printable(carpeta));
    }
    return 0;
}
