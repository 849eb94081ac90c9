#pragma once

// Lo que Tolvo recuerda entre un arranque y otro: dónde se guarda y con qué
// claves. Lo usan la ventana (el nivel de uso), los editores (cómo se ve el
// código) y las placas (la conexión y la placa de turno), así todos escriben
// en el mismo lugar.

#include <QSettings>
#include <QString>

namespace tolvo::ajustes {

inline const QString kOrganizacion = QStringLiteral("Ulmar");
inline const QString kAplicacion = QStringLiteral("Tolvo");

// Lo guardado, recién abierto: cada lectura y cada escritura usa uno nuevo,
// así ve lo último que escribió cualquier otro.
inline QSettings guardados()
{
    return QSettings(kOrganizacion, kAplicacion);
}

// La clave del nivel de uso elegido.
inline const QString kNivel = QStringLiteral("nivel");
// Lo que guardaban las versiones anteriores: solo el número de grado.
inline const QString kGradoViejo = QStringLiteral("grado");

// Con qué se conectan los juegos: "usb", o los sensores de prueba.
inline const QString kConexion = QStringLiteral("sensores/con");
// La placa y los sensores de la última preparación que empezó.
inline const QString kModeloDePlaca = QStringLiteral("placa/modelo");
inline const QString kSensoresDePlaca = QStringLiteral("placa/sensores");
// La dirección del robot por Wi-Fi.
inline const QString kRobot = QStringLiteral("robot/direccion");

} // namespace tolvo::ajustes
