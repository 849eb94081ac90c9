#pragma once

// Lo que Tolvo recuerda entre un arranque y otro: dónde se guarda y con qué
// claves. Lo usan la ventana (el nivel de uso), los editores (cómo se ve el
// código) y las placas (la conexión y la placa de turno), así todos escriben
// en el mismo lugar.

#include <QString>

namespace tolvo::ajustes {

// QSettings(kOrganizacion, kAplicacion).
inline const QString kOrganizacion = QStringLiteral("Ulmar");
inline const QString kAplicacion = QStringLiteral("Tolvo");

// La clave del nivel de uso elegido.
inline const QString kNivel = QStringLiteral("nivel");
// Lo que guardaban las versiones anteriores: solo el número de grado.
inline const QString kGradoViejo = QStringLiteral("grado");

} // namespace tolvo::ajustes
