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
echo "tolvo: instalando ${faltan[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${faltan[@]}"
