#!/usr/bin/env bash
# Compila y corre todas las pruebas. Con --sanitizar compila en build-san/
# con AddressSanitizer y UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
carpeta=build
opciones=(-DCMAKE_BUILD_TYPE=Debug)
if [ "${1:-}" = "--sanitizar" ]; then
  carpeta=build-san
  opciones+=(-DTOLVO_SANITIZAR=ON)
fi
[ -n "${TOLVO_SIN_INSTALAR:-}" ] || scripts/dependencias.sh
cmake -S . -B "$carpeta" "${opciones[@]}"
cmake --build "$carpeta" --parallel "$(nproc)"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
correr=(ctest --test-dir "$carpeta" --output-on-failure --parallel "$(nproc)")
# Las pruebas de la ventana del motor necesitan un servidor X de verdad.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "${correr[@]}"
fi
exec "${correr[@]}"
