#include "ventana/fin_por_senal.h"

#include "app/diagnostico.h"
#include "ventana/senales.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace tolvo {

FinPorSenal::FinPorSenal(QObject *padre) : QObject(padre)
{
    const int descriptor = senales::escuchar();
    if (descriptor < 0)
        return;
    aviso = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(aviso, &QSocketNotifier::activated, this, &FinPorSenal::llego);
}

FinPorSenal::~FinPorSenal()
{
    senales::soltar();
}

void FinPorSenal::llego()
{
    const int senal = senales::leer();
    if (senal == 0 || recibida != 0)
        return;
    recibida = senal;
    // Una segunda señal ya no espera nada: termina el programa en el acto, y
    // el motor muere con él igual (godot/hijos.h).
    senales::soltar();
    diagnostico(QStringLiteral("termina por la señal %1").arg(senal));
    // Termina todos los bucles que andan, también el de una pregunta o un
    // diálogo abierto; el fin del de la aplicación destruye la ventana, que
    // para el motor.
    QCoreApplication::exit(codigo());
}

} // namespace tolvo
