#!/usr/bin/env bash
# Instala con apt los paquetes de Debian 12 que Tolvo necesita y faltan.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
faltan=()
while read -r paquete; do
  [ -n "$paquete" ] || continue
  dpkg-query -W -f='${Status}' "$paquete" 2>/dev/null | grep -q 'install ok installed' \
    || faltan+=("$paquete")
done < "$aqui/paquetes.txt"
[ ${#faltan[@]} -eq 0 ] && exit 0
echo "tolvo: faltan ${faltan[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "tolvo: para instalarlos hace falta ser root, y aquí no hay sudo. Como root, corré:" >&2
    echo "    apt-get update && apt-get install -y ${faltan[*]}" >&2
    echo "tolvo: y después volvé a correr lo que estabas corriendo." >&2
    exit 1
  fi
  sudo=(sudo)
fi
echo "tolvo: instalando ${faltan[*]}"
"${sudo[@]}" apt-get update
# sudo borra las variables del entorno: DEBIAN_FRONTEND va por env.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${faltan[@]}"
