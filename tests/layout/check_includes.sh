#!/usr/bin/env bash
# Checks the include rules that README.md's layout section writes down: the
# folders of src/ are layers, and a file includes only its own layer and those
# below it; src/ never includes a program's folder under apps/, and a program
# includes the layers of src/ and its own folder, never another program's.
# Prints every breach and fails if there is one.
set -euo pipefail
usage="usage: check_includes.sh SRC_DIR [APPS_DIR]"
src=$(realpath "${1:?$usage}")
apps=
if [ -n "${2:-}" ]; then
  apps=$(realpath "$2")
fi

# The layers, bottom first.
layers=(platform world images actions landscape colony interface shell)

# Folders that take what they need of the engine as values at its
# construction, and so never include its header.
engine_free_layers=(platform images landscape)

# The places where a lower layer calls up, each on purpose and only from a
# source file:
#   a dig that makes a find performs the find,
#   a touch that shows a poster performs the show,
#   an actor's copy clones its worker behaviour,
#   a schedule's copy clones its jobs,
#   a poster draws the widgets it carries.
allowed_up_calls=(
  "world/game_map.cpp actions/actions.h"
  "world/on_touch.cpp actions/actions.h"
  "world/entity.cpp colony/ai.h"
  "world/schedule.cpp colony/jobs.h"
  "images/poster.cpp interface/ui.h"
)

# The window and its events belong to the shell and the interface alone:
# SDL's headers, as <SDL.h> or <SDL2/SDL.h>, Xlib's, and the libtcod headers
# that bring SDL in (the whole library's, C or C++, and the context's).
window_headers='^((SDL2/)?SDL[A-Za-z0-9_]*\.h|X11/[A-Za-z0-9_]*\.h|(libtcod/)?libtcod\.h(pp)?|libtcod/context[A-Za-z_]*\.h(pp)?)$'

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

breaches=0
breach() {
  echo "$1: $2" >&2
  breaches=$((breaches + 1))
}

# program_of PATH: sets program to the program folder under apps/ that PATH
# lies in, or to nothing.
program_of() {
  program=
  if [ -n "$apps" ] && [[ $1 == "$apps"/*/* ]]; then
    program=${1#"$apps"/}
    program=${program%%/*}
  fi
}

# beside FILE TARGET: sets found to the quoted include TARGET of FILE as the
# compiler finds it first, beside FILE, where such a file exists; otherwise
# to nothing (it is then looked for under src/).
beside() {
  found=
  if [ -e "${1%/*}/$2" ]; then
    found=$(realpath "${1%/*}/$2")
  fi
}

while IFS= read -r file; do
  rel=${file#"$src"/}
  folder=${rel%%/*}
  rank=$(rank_of "$folder")
  if [ "$rank" -lt 0 ]; then
    breach "$rel" "lies in no layer folder"
    continue
  fi
  while IFS= read -r line; do
    if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      target=${BASH_REMATCH[1]}
      target_rank=$(rank_of "${target%%/*}")
      beside "$file" "$target"
      program_of "$found"
      if [[ $target == apps/* ]] || [ -n "$program" ]; then
        breach "$rel" "includes \"$target\", a program's folder; the library never includes a program"
      elif [ "$target" = "shell/engine.h" ] && [[ " ${engine_free_layers[*]} " == *" $folder "* ]]; then
        breach "$rel" "includes \"$target\"; $folder/ takes what it needs of the engine as values"
      elif [[ $target != */* ]] || [ "$target_rank" -lt 0 ]; then
        breach "$rel" "includes \"$target\", which names no layer folder"
      elif [ "$target_rank" -gt "$rank" ]; then
        if [[ $rel == *.cpp ]] && [ "$target" = "shell/engine.h" ]; then
          continue # sources reach the engine, the design's back reference
        fi
        allowed=false
        for pair in "${allowed_up_calls[@]}"; do
          [ "$pair" = "$rel $target" ] && allowed=true
        done
        $allowed || breach "$rel" "includes \"$target\" from a layer above its own"
      fi
    elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      target=${BASH_REMATCH[1]}
      if [[ $target =~ $window_headers ]] && [ "$folder" != shell ] && [ "$folder" != interface ]; then
        breach "$rel" "includes the window header <$target> outside the shell and the interface"
      fi
    fi
  done <"$file"
done < <(find "$src" -name '*.h' -o -name '*.cpp' | sort)

# The programs: each includes the layers of src/ (by their folder, as above)
# and the files of its own folder, never another program's. Programs sit above
# the shell, so the window headers are theirs to include as well.
if [ -n "$apps" ]; then
  while IFS= read -r file; do
    rel=apps/${file#"$apps"/}
    program_of "$file"
    own=$program
    if [ -z "$own" ]; then
      breach "$rel" "lies in no program's folder"
      continue
    fi
    while IFS= read -r line; do
      [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
      target=${BASH_REMATCH[1]}
      beside "$file" "$target"
      if [ -n "$found" ]; then
        program_of "$found"
        if [ "$program" != "$own" ]; then
          breach "$rel" "includes \"$target\", which lies outside its own folder apps/$own/"
        fi
      elif [[ $target == apps/* ]]; then
        target_program=${target#apps/}
        target_program=${target_program%%/*}
        [ "$target_program" = "$own" ] ||
          breach "$rel" "includes \"$target\", another program's folder"
      elif [[ $target != */* ]] || [ "$(rank_of "${target%%/*}")" -lt 0 ]; then
        breach "$rel" "includes \"$target\", which names no layer folder nor a file of its own"
      fi
    done <"$file"
  done < <(find "$apps" -name '*.h' -o -name '*.cpp' | sort)
fi

if [ "$breaches" -gt 0 ]; then
  echo "$breaches include rule breaches" >&2
  exit 1
fi
echo "include rules kept"
