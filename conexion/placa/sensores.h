// Los sensores configurados: cada uno se mide a su ritmo y sus valores salen
// como líneas del protocolo ("luz:40", "temperatura:22.5").
#pragma once

#include "configuracion.h"

#include <stdint.h>

void sensoresEmpezar(const Configuracion *configuracion);
// Deja las patas de los sensores como entradas sueltas.
void sensoresSoltar(void);
// Mide los que les toca; se llama en cada vuelta del programa.
void sensoresMedir(uint32_t ahora);
// Manda una línea por cada valor medido.
void sensoresMandar(void);
// Manda "tiene" con las medidas de los sensores configurados y "led".
void sensoresTiene(uint8_t conLed);
