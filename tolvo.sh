#!/usr/bin/env bash
# Instala lo que falta, compila Tolvo en build/ y lo abre.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)"
exec build/ventana/tolvo "$@"
