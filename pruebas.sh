#!/usr/bin/env bash
# Compila y corre todas las pruebas en build/ (Debug). Con --sanitizar compila
# en build-san/ con AddressSanitizer y UndefinedBehaviorSanitizer. Lo que venga
# después (o en lugar) de --sanitizar va a ctest: ./pruebas.sh -LE lento
# deja afuera las pruebas lentas.
set -euo pipefail
cd "$(dirname "$0")"
carpeta=build
opciones=(-DCMAKE_BUILD_TYPE=Debug)
if [ "${1:-}" = "--sanitizar" ]; then
  carpeta=build-san
  opciones+=(-DTOLVO_SANITIZAR=ON)
  shift
fi
[ -n "${TOLVO_SIN_INSTALAR:-}" ] || scripts/dependencias.sh
# El motor de verdad (Godot en un navegador), cuando está al lado del
# repositorio como en la integración continua; sin él, sus pruebas se saltean.
herramienta="$(pwd)/../shared/tools/godot-web/run-project.sh"
if [ -z "${TOLVO_GODOT_WEB:-}" ] && [ -f "$herramienta" ]; then
  export TOLVO_GODOT_WEB="$herramienta"
fi
cmake -S . -B "$carpeta" "${opciones[@]}"
cmake --build "$carpeta" --parallel "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
correr=(ctest --test-dir "$carpeta" --output-on-failure --parallel "$(nproc)" "$@")
# Las pruebas de la ventana del motor necesitan un servidor X de verdad.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "${correr[@]}"
fi
exec "${correr[@]}"
