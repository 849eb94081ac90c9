#!/usr/bin/env bash
# Instala lo que falta, compila Tolvo en build-tolvo/ y lo abre. Las pruebas
# usan otras carpetas (build/, build-san/), así una no recompila la otra.
set -euo pipefail
cd "$(dirname "$0")"
scripts/dependencias.sh
cmake -S . -B build-tolvo -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tolvo --parallel "$(nproc)"
if [ -x build-tolvo/ventana/tolvo ]; then
  exec build-tolvo/ventana/tolvo "$@"
fi
echo "tolvo: compilado; la ventana principal todavía no existe, así que no hay nada para abrir."
