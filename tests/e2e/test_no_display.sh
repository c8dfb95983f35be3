# Without a display to show its window on, the game says so and stops: no
# DISPLAY at all, and a DISPLAY naming no server, each give status 1 and one
# line on standard error, instead of a game running unseen on SDL's offscreen
# driver; the colony's program likewise. A video driver asked for by name that
# cannot start stops it the same way, with SDL's own reason for that driver.
# SDL's dummy driver, asked for by name, still runs the game as before. Needs
# no X server.
source "$(dirname "$0")/lib.sh"

# refused PROGRAM LINE ENV-ARGS...: runs the program under env with the
# arguments and expects status 1 and the one line on standard error, starting
# with the program's name and LINE. Without XDG_RUNTIME_DIR, as outside a
# login session, libwayland prints a complaint of its own when SDL looks for
# Wayland; the program's one line must stay alone. Five seconds is far more
# than a refusal takes, even on a loaded machine, and far less than a program
# running unseen would last.
refused() {
  local program=$1
  local line="$1: $2"
  shift 2
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR "$@" "$APP_DIR/$program" \
    >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" &
  GAME_PID=$!
  wait_exit 30
  [ "$STATUS" -eq 1 ] || fail "$program $*: exit status $STATUS, expected 1"
  [ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] || fail "$program $*: stderr is not one line: $(cat "$WORK/stderr.txt")"
  grep -qF "$line" "$WORK/stderr.txt" && [ "$(head -c ${#line} "$WORK/stderr.txt")" = "$line" ] ||
    fail "$program $*: not the expected line: $(cat "$WORK/stderr.txt")"
  ! grep -qF '\n' "$WORK/stderr.txt" || fail "$program $*: the line carries an escaped line break"
}

[ ! -e /tmp/.X11-unix/X999 ] || fail "display :999 exists here; this test needs one that does not"
for program in veskarod veskarod-colony; do
  refused $program "cannot open the window: no display" -u DISPLAY
  refused $program "cannot open the window: no display" DISPLAY=:999
  for driver in x11 wayland kmsdrm no-such-driver; do
    refused $program "cannot open the window: SDL's video driver \"$driver\" does not start ($driver " \
      -u DISPLAY SDL_VIDEODRIVER="$driver"
  done
done

# A driver asked for by name is taken as it is, even one that shows nothing.
env -u DISPLAY SDL_VIDEODRIVER=dummy "$APP_DIR/veskarod" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" &
GAME_PID=$!
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || { wait_exit 1; fail "on the dummy driver the game ended with $STATUS"; }
kill "$GAME_PID"
wait "$GAME_PID" || true
GAME_PID=
echo "PASS"
