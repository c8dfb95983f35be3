#!/usr/bin/env bash
# The include check itself: on a small tree it reports each window header
# outside the shell and the interface, however it is spelled, and passes the
# same includes where they belong.
set -euo pipefail
check=$(dirname "$(realpath "$0")")/check_includes.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/world" "$tree/interface"

window_headers=('<SDL.h>' '<SDL2/SDL.h>' '<SDL_events.h>' '<SDL2/SDL_video.h>' '<libtcod.h>'
  '<libtcod.hpp>' '<libtcod/libtcod.hpp>' '<libtcod/context.h>' '<libtcod/context_init.h>')
for header in "${window_headers[@]}"; do
  echo "#include $header" >>"$tree/interface/window.h"
done
echo '#include <libtcod/console.h>' >"$tree/world/console_user.h"
bash "$check" "$tree" >/dev/null || { echo "FAIL: the allowed includes were refused" >&2; exit 1; }

cp "$tree/interface/window.h" "$tree/world/window.h"
if bash "$check" "$tree" >/dev/null 2>"$tree/report.txt"; then
  echo "FAIL: window headers in world/ passed" >&2
  exit 1
fi
for header in "${window_headers[@]}"; do
  grep -qF "world/window.h: includes the window header $header" "$tree/report.txt" ||
    { echo "FAIL: $header in world/ was not reported" >&2; exit 1; }
done
echo "PASS"
