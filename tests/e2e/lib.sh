# Shared helpers for the end-to-end tests: run the real game in a real window
# under Xvfb and look at what it shows.
#
# Reading a libtcod window's pixels back through X gives black under Xvfb, so
# screenshots come from Xvfb's own framebuffer file (-fbdir), cropped to the
# window's place on the screen.
set -euo pipefail

APP_DIR=$(realpath "${1:?usage: test.sh APP_DIR TOOLS_DIR}")
TOOLS_DIR=$(realpath "${2:?usage: test.sh APP_DIR TOOLS_DIR}")
WORK=$(mktemp -d)
# The colony saves at its quit: into the test's own folder, never the home's.
export XDG_DATA_HOME="$WORK/data"
GAME_PID=
XVFB_PID=
# The title of the window looked for, as a pattern: the game's unless a test
# runs another program.
WINDOW_NAME=${WINDOW_NAME:-'^Veskarod$'}

cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for stream in stdout stderr; do
    if [ -s "$WORK/$stream.txt" ]; then
      echo "--- the game's $stream (last lines):" >&2
      tail -n 5 "$WORK/$stream.txt" >&2
    fi
  done
  exit 1
}

# start_xvfb [WIDTHxHEIGHT]: a screen of 1024x768 unless a size is given.
# Xvfb takes the first free display itself and writes its number once it
# accepts clients (-displayfd), so nothing connects to it to find out. With
# -noreset it keeps its state when its last client leaves: by default it
# resets then, and a client connecting meanwhile (the game, or xdotool
# polling for its window) is accepted and dropped before the setup reply,
# which leaves the game on SDL's offscreen driver.
start_xvfb() {
  mkdir -p "$WORK/fb"
  local size=${1:-1024x768} display=
  : >"$WORK/display.txt"
  Xvfb -displayfd 3 -noreset -screen 0 "${size}x24" -fbdir "$WORK/fb" -nolisten tcp \
    >"$WORK/xvfb.log" 2>&1 3>"$WORK/display.txt" &
  XVFB_PID=$!
  for _ in $(seq 600); do
    # read succeeds once the whole line, ended by its line break, is there.
    read -r display <"$WORK/display.txt" && [ -n "$display" ] && break
    display=
    kill -0 "$XVFB_PID" 2>/dev/null || fail "could not start Xvfb: $(tail -n 3 "$WORK/xvfb.log")"
    sleep 0.05
  done
  [ -n "$display" ] || fail "Xvfb wrote no display number within thirty seconds"
  export DISPLAY=":$display"
}

# start_window_manager: runs openbox on the Xvfb screen, as fullscreen and
# window sizes are the window manager's to carry out (bare Xvfb has none, and
# there SDL's fullscreen leaves the window as it is). It ends with the server.
# A loaded machine has been seen to take over five seconds to start it.
start_window_manager() {
  openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  fail "the window manager did not start"
}

# start_game BINARY [ARG...]: runs the game with stdout and stderr captured.
start_game() {
  "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" &
  GAME_PID=$!
}

# wait_window: sets WINDOW to the game window's id. Start-up is given a
# generous time, as a loaded machine renders slowly in software.
wait_window() {
  for _ in $(seq 300); do
    WINDOW=$(xdotool search --onlyvisible --name "$WINDOW_NAME" 2>/dev/null | head -n 1 || true)
    [ -n "$WINDOW" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window opened"
    sleep 0.1
  done
  # What the game was doing, for the report: its threads' wait channels and
  # the windows the server had.
  echo "--- the game's threads were waiting in:" >&2
  cat /proc/"$GAME_PID"/task/*/wchan 2>/dev/null | sort | uniq -c >&2 || true
  echo >&2
  echo "--- the windows named $WINDOW_NAME, mapped or not: $(xdotool search --name "$WINDOW_NAME" 2>&1 | tr '\n' ' ')" >&2
  fail "no game window appeared"
}

# screenshot NAME: writes $WORK/NAME.ppm and $WORK/NAME.png of the window's
# client area; fails when the window is gone.
screenshot() {
  local geometry x y w h
  geometry=$(xwininfo -id "$WINDOW" 2>&1) || { echo "$geometry" >&2; return 1; }
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")
  w=$(awk '/Width:/ {print $2}' <<<"$geometry")
  h=$(awk '/Height:/ {print $2}' <<<"$geometry")
  convert "xwd:$WORK/fb/Xvfb_screen0" -crop "${w}x${h}+${x}+${y}" +repage "$WORK/$1.ppm"
  convert "$WORK/$1.ppm" "$WORK/$1.png"
  if [ -n "${E2E_KEEP_SHOTS:-}" ]; then
    mkdir -p "$E2E_KEEP_SHOTS" && cp "$WORK/$1.png" "$E2E_KEEP_SHOTS/"
  fi
}

probe() { "$TOOLS_DIR/screen_probe" "$@"; }

# wait_for_glyph CX CY CODE: waits until the cell shows the glyph (first
# frames). A window that goes before showing it is looked for again: the one
# found may be a window on its way out, such as that of a game just ended,
# which the server drops in its own time.
wait_for_glyph() {
  for _ in $(seq 300); do
    if ! screenshot wait 2>/dev/null; then
      wait_window
      continue
    fi
    probe glyph "$WORK/wait.ppm" "$APP_DIR/quorvel_12x12.png" "$1" "$2" "$3" >/dev/null && return 0
    sleep 0.1
  done
  fail "cell ($1, $2) never showed glyph $3"
}

# shows NAME PROBE-ARGS...: polls (up to 5 s) until the probe holds on a fresh
# screenshot NAME; the probe's file argument is written as @.
shows() {
  local name=$1
  shift
  for _ in $(seq 100); do
    screenshot "$name"
    probe "${@//@/$WORK/$name.ppm}" >/dev/null && return 0
    sleep 0.1
  done
  probe "${@//@/$WORK/$name.ppm}"
  return 1
}

# keys KEY...: types keys into the focused game window, one frame or more apart.
keys() {
  xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
  xdotool key --delay 80 "$@"
}

close_window() { "$TOOLS_DIR/e2e_close_window" "$WINDOW"; }

# start_until_drawn BINARY [ARG...]: starts the game and waits for its first
# frame (the player's @ at its start cell).
start_until_drawn() {
  start_game "$@"
  wait_window
  wait_for_glyph 39 31 64
}

# close_and_expect_clean_exit: the close request ends the game with status 0.
# The half minute only bounds a hang: a loaded machine has been seen to take
# over two seconds to end a game under the sanitizers.
close_and_expect_clean_exit() {
  close_window
  wait_exit 30
  [ "$STATUS" -eq 0 ] || fail "exit status $STATUS after the close request"
}

now_ms() { date +%s%3N; }

# wait_exit_ms MS: waits up to MS milliseconds for the game to end; sets STATUS.
wait_exit_ms() {
  local deadline=$(($(now_ms) + $1))
  while kill -0 "$GAME_PID" 2>/dev/null; do
    [ "$(now_ms)" -ge "$deadline" ] && fail "the game did not end within $1 ms"
    sleep 0.02
  done
  set +e
  wait "$GAME_PID"
  STATUS=$?
  set -e
  GAME_PID=
}

# wait_exit SECONDS: waits for the game to end; sets STATUS.
wait_exit() { wait_exit_ms $(($1 * 1000)); }

# walk_to_church_door: walks the player from the start, in the garth, up to
# the cloister's north walk, west along it, then north to the church's south
# door, where the sacristan stands at (40, 20) one cell further up. The view
# scrolls up on the way, so the player ends at console cell (31, 22); that
# picture is left in $WORK/before.ppm.
walk_to_church_door() {
  keys Up Up Up Up Up Up Up Up Up Up Up Up Left Left Left Left Left Left Left Left Up Up
  shows before glyph @ "$APP_DIR/quorvel_12x12.png" 31 22 64 || fail "the player did not reach the church door"
}

# copy_app DIR: a copy of the application directory at DIR.
copy_app() {
  mkdir -p "$1"
  cp "$APP_DIR/veskarod" "$APP_DIR/quorvel_12x12.png" "$1/"
  cp -r "$APP_DIR/data" "$1/data"
}

# at CX CY: the window pixel at the middle of console cell (CX, CY).
at() { echo $(($1 * 12 + 6)) $(($2 * 12 + 6)); }

# drag_down CX TOP BOTTOM: a left press on console cell (CX, TOP) dragged
# down one cell a step, as a hand would make it, to (CX, BOTTOM), released.
drag_down() {
  xdotool mousemove --window "$WINDOW" $(at "$1" "$2")
  sleep 0.2
  xdotool mousedown 1
  for row in $(seq $(($2 + 1)) "$3"); do
    sleep 0.05
    xdotool mousemove --window "$WINDOW" $(at "$1" "$row")
  done
  sleep 0.2
  xdotool mouseup 1
}

# wait_walls_built COUNT: waits, for up to a minute, until the program has
# told COUNT walls built on its standard output; fails unless exactly COUNT.
wait_walls_built() {
  local built=0
  for _ in $(seq 600); do
    built=$(grep -c '^Completed job + Build Wall$' "$WORK/stdout.txt" || true)
    [ "$built" -ge "$1" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the program ended while the wall was being built"
    sleep 0.1
  done
  [ "$built" -eq "$1" ] || fail "$built of $1 walls built within a minute"
}
