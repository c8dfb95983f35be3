#!/usr/bin/env bash
# Installs the Debian packages that are missing: those of scripts/packages.txt
# (building and playing), and with the argument "test" also those of
# scripts/packages-test.txt (the tests).
#
# Usage: scripts/setup.sh [test]
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(scripts/packages.txt)
case "${1:-}" in
  "") ;;
  test) lists+=(scripts/packages-test.txt) ;;
  *) echo "usage: scripts/setup.sh [test]" >&2; exit 2 ;;
esac

mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | sed '/^\s*$/d')
missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
