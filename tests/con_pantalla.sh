#!/usr/bin/env bash
# Corre una orden en un servidor X propio: tests/con_pantalla.sh 1600x1000x24 orden…
# Xvfb elige él mismo una pantalla libre y dice cuál cuando ya atiende; así
# varias pruebas a la vez nunca se pisan el número (xvfb-run -a lo adivina
# mirando /tmp, y dos que arrancan juntas pueden tomar el mismo).
set -euo pipefail
tamano=$1
shift
carpeta=$(mktemp -d)
servidor=
terminar() {
  if [ -n "$servidor" ]; then
    kill "$servidor" 2>/dev/null || true
    wait "$servidor" 2>/dev/null || true
  fi
  rm -rf "$carpeta"
}
trap terminar EXIT
trap "exit 143" TERM INT
mkfifo "$carpeta/pantalla"
Xvfb -displayfd 3 -screen 0 "$tamano" -nolisten tcp 3>"$carpeta/pantalla" >/dev/null 2>&1 &
servidor=$!
numero=
read -r numero <"$carpeta/pantalla" || true
if [ -z "$numero" ]; then
  echo "con_pantalla: Xvfb no arrancó" >&2
  exit 1
fi
rc=0
DISPLAY=":$numero" "$@" || rc=$?
exit "$rc"
