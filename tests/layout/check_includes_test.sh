#!/usr/bin/env bash
# The include check itself, on small trees of its own: it reports each window
# header outside the shell and the interface (however it is spelled), a
# library file that includes a program's folder, and a program that includes
# another program's; and it passes the same includes where they belong.
set -euo pipefail
check=$(dirname "$(realpath "$0")")/check_includes.sh
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

# refused NAME MESSAGE...: the check fails on the tree and reports each
# message.
refused() {
  local name=$1
  shift
  if bash "$check" "$tree/src" "$tree/apps" >/dev/null 2>"$tree/report.txt"; then
    echo "FAIL: $name passed" >&2
    exit 1
  fi
  for message in "$@"; do
    grep -qF "$message" "$tree/report.txt" ||
      { echo "FAIL: $name: \"$message\" was not reported; the report:" >&2; cat "$tree/report.txt" >&2; exit 1; }
  done
}

mkdir -p "$tree/src/world" "$tree/src/interface" "$tree/src/shell" "$tree/apps/game" "$tree/apps/other"

window_headers=('<SDL.h>' '<SDL2/SDL.h>' '<SDL_events.h>' '<SDL2/SDL_video.h>' '<libtcod.h>'
  '<libtcod.hpp>' '<libtcod/libtcod.hpp>' '<libtcod/context.h>' '<libtcod/context_init.h>')
for header in "${window_headers[@]}"; do
  echo "#include $header" >>"$tree/src/interface/window.h"
done
echo '#include <libtcod/console.h>' >"$tree/src/world/console_user.h"
# A program includes the layers, its own files (by name, or from a folder of
# its own) and the window headers.
mkdir -p "$tree/apps/game/panel"
echo '// the panel' >"$tree/apps/game/panel/panel.h"
echo '#include "panel/panel.h"' >"$tree/apps/game/overlay.h"
printf '%s\n' '#include <SDL.h>' '#include "shell/run_game.h"' '#include "world/console_user.h"' \
  '#include "overlay.h"' >"$tree/apps/game/main.cpp"
echo '#include "../overlay.h"' >"$tree/apps/game/panel/panel.cpp"
echo '#include "shell/run_game.h"' >"$tree/apps/other/main.cpp"
bash "$check" "$tree/src" "$tree/apps" >/dev/null 2>"$tree/report.txt" ||
  { echo "FAIL: the allowed includes were refused:" >&2; cat "$tree/report.txt" >&2; exit 1; }

cp "$tree/src/interface/window.h" "$tree/src/world/window.h"
messages=()
for header in "${window_headers[@]}"; do
  messages+=("world/window.h: includes the window header $header")
done
refused "window headers in world/" "${messages[@]}"
rm "$tree/src/world/window.h"

# The library never includes a program, by the include path or beside itself.
echo '#include "apps/game/overlay.h"' >"$tree/src/shell/by_path.cpp"
echo '#include "../../apps/game/overlay.h"' >"$tree/src/shell/by_relative_path.cpp"
refused "src/ including a program" \
  'shell/by_path.cpp: includes "apps/game/overlay.h", a program'"'"'s folder' \
  'shell/by_relative_path.cpp: includes "../../apps/game/overlay.h", a program'"'"'s folder'
rm "$tree/src/shell/by_path.cpp" "$tree/src/shell/by_relative_path.cpp"

# A program never includes another program's files, nor reaches into src/ by
# a relative path.
echo '#include "../game/overlay.h"' >"$tree/apps/other/relative.cpp"
echo '#include "apps/game/panel/panel.h"' >"$tree/apps/other/by_path.cpp"
echo '#include "../../src/world/console_user.h"' >"$tree/apps/other/into_src.cpp"
refused "a program including another's" \
  'apps/other/relative.cpp: includes "../game/overlay.h", which lies outside its own folder apps/other/' \
  'apps/other/by_path.cpp: includes "apps/game/panel/panel.h", another program'"'"'s folder' \
  'apps/other/into_src.cpp: includes "../../src/world/console_user.h", which lies outside its own folder apps/other/'
echo "PASS"
