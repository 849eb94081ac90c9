# cmake -DCOMPILADO=... -DDESTINO=... -DPROGRAMA=tolvo -DEJEMPLOS=... [-DMOTOR=...]
#       [-DAVRDUDE=...] -P instalado.cmake
# Instala lo compilado en COMPILADO en una carpeta nueva, mira que cada cosa
# quedó donde el programa la busca al lado de sí mismo y corre el programa
# instalado en una casa de mentira: tiene que copiar los juegos de ejemplo a
# Documentos › Tolvo.

function(fallar)
  message(FATAL_ERROR ${ARGN})
endfunction()

# Los mismos archivos, con el mismo contenido, en las dos carpetas.
function(misma_carpeta esperada vista)
  file(GLOB_RECURSE de_la_esperada RELATIVE "${esperada}" "${esperada}/*")
  file(GLOB_RECURSE de_la_vista RELATIVE "${vista}" "${vista}/*")
  list(SORT de_la_esperada)
  list(SORT de_la_vista)
  if(NOT de_la_esperada)
    fallar("${esperada} está vacía")
  endif()
  if(NOT de_la_esperada STREQUAL de_la_vista)
    fallar("${vista} tiene [${de_la_vista}] y se esperaba [${de_la_esperada}]")
  endif()
  foreach(archivo IN LISTS de_la_esperada)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
      "${esperada}/${archivo}" "${vista}/${archivo}" RESULT_VARIABLE distinto)
    if(distinto)
      fallar("${vista}/${archivo} no es igual a ${esperada}/${archivo}")
    endif()
  endforeach()
endfunction()

file(REMOVE_RECURSE "${DESTINO}")
set(carpeta "${DESTINO}/tolvo")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${COMPILADO}" --prefix "${carpeta}"
  RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(resultado)
  fallar("cmake --install falló (${resultado}):\n${salida}")
endif()

set(programa "${carpeta}/${PROGRAMA}")
if(NOT EXISTS "${programa}" OR IS_DIRECTORY "${programa}")
  fallar("no se instaló el programa en ${programa}")
endif()
misma_carpeta("${EJEMPLOS}" "${carpeta}/Ejemplos")

# El motor y avrdude van solo cuando se dijo de dónde sacarlos.
if(MOTOR)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files
    "${MOTOR}" "${carpeta}/motor/motor.exe" RESULT_VARIABLE distinto)
  if(distinto)
    fallar("motor/motor.exe no es ${MOTOR}")
  endif()
elseif(EXISTS "${carpeta}/motor")
  fallar("se instaló motor/ sin TOLVO_MOTOR_A_INSTALAR")
endif()
if(AVRDUDE)
  misma_carpeta("${AVRDUDE}" "${carpeta}/placas/avrdude")
elseif(EXISTS "${carpeta}/placas")
  fallar("se instaló placas/ sin TOLVO_AVRDUDE_A_INSTALAR")
endif()

# Una casa de mentira, así el programa no toca los juegos ni los ajustes de
# quien corre las pruebas. La foto sin espera hace que termine solo.
set(casa "${DESTINO}/casa")
file(MAKE_DIRECTORY "${casa}/config" "${casa}/tmp" "${casa}/run")
file(CHMOD "${casa}/run" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=TOLVO_MOTOR
    "HOME=${casa}" "XDG_CONFIG_HOME=${casa}/config" "XDG_RUNTIME_DIR=${casa}/run"
    "TMPDIR=${casa}/tmp"
    "${programa}" --captura "${casa}/foto.png" --espera 1
  WORKING_DIRECTORY "${casa}"
  RESULT_VARIABLE resultado OUTPUT_VARIABLE salida ERROR_VARIABLE salida
  TIMEOUT 300)
if(resultado)
  fallar("el programa instalado terminó con ${resultado}:\n${salida}")
endif()
misma_carpeta("${EJEMPLOS}" "${casa}/Documents/Tolvo")
message(STATUS "Instalado en ${carpeta}, con sus ejemplos")
