#!/usr/bin/env bash
# Instala lo que falta, compila Tolvo en build-tolvo/ y lo abre. Las pruebas
# usan otras carpetas (build/, build-san/), así una no recompila la otra.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
cmake -S . -B build-tolvo -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tolvo --parallel "$(nproc)"
exec build-tolvo/ventana/tolvo "$@"
