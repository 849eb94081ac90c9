#include "ventana/mensajes_del_motor.h"

#include "app/archivos_de_piezas.h"
#include "app/obra.h"

#include "godot/explicador.h"

namespace tolvo {

AvisoDelMotor avisoDelMotor(const Obra &obra, const ErrorExplicado &error, int grado)
{
    AvisoDelMotor aviso;
    const Pieza *pieza = obra.pieza(piezaDelArchivo(error.archivo));
    QString delante;
    if (pieza && !pieza->codigo.isEmpty() && error.linea > 0) {
        // El número de línea lo busca el chico en su propio código: el nombre
        // va como lo escribió, en todos los grados.
        // De una sola pasada: un "%2" en el nombre no es la línea.
        delante =
            QStringLiteral("En «%1», línea %2: ").arg(pieza->nombre, QString::number(error.linea));
        aviso.pieza = pieza->id;
        aviso.linea = error.linea;
    } else if (pieza && grado < 4) {
        delante = QStringLiteral("EN «%1»: ").arg(pieza->nombre.toUpper());
    } else if (pieza) {
        delante = QStringLiteral("En «%1»: ").arg(pieza->nombre);
    }
    aviso.texto = delante + error.texto;
    return aviso;
}

} // namespace tolvo
