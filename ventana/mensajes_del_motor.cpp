#include "ventana/mensajes_del_motor.h"

#include "app/archivos_de_piezas.h"
#include "app/obra.h"
#include "app/permisos.h"

#include "godot/explicador.h"

#include <algorithm>
#include <limits>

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
    } else if (pieza) {
        delante = enMayusculas(QStringLiteral("En «%1»: ").arg(pieza->nombre), Permisos(grado));
    }
    aviso.texto = delante + error.texto;
    return aviso;
}

QString ultimaParaElChico(const QString &texto,
                          const std::function<QString(const QString &)> &paraElChico,
                          QString *resto)
{
    const qsizetype fin = texto.lastIndexOf(QLatin1Char('\n'));
    *resto = texto.mid(fin + 1);
    // De la última línea entera hacia atrás, hasta una que se muestre.
    qsizetype hasta = fin; // el fin de línea de la que se lee
    while (hasta >= 0) {
        const qsizetype desde = hasta > 0 ? texto.lastIndexOf(QLatin1Char('\n'), hasta - 1) + 1 : 0;
        const QString linea = paraElChico(texto.mid(desde, hasta - desde));
        if (!linea.isEmpty())
            return linea;
        hasta = desde - 1;
    }
    return QString();
}

RitmoDeSalida::RitmoDeSalida(int tanda, qint64 suPaso)
    : tolerancia(std::max(0, tanda - 1) * suPaso), paso(suPaso),
      turno(std::numeric_limits<qint64>::min() / 2)
{}

bool RitmoDeSalida::puede(qint64 ahora)
{
    if (turno - ahora > tolerancia)
        return false;
    turno = std::max(turno, ahora) + paso;
    return true;
}

qint64 RitmoDeSalida::falta(qint64 ahora) const
{
    return std::max<qint64>(0, turno - tolerancia - ahora);
}

} // namespace tolvo
