// El programa tolvo: todo el arranque está en la biblioteca de la ventana.

#include "ventana/arranque.h"

int main(int argc, char *argv[])
{
    return tolvo::qMain(argc, argv);
}
