#!/usr/bin/env bash
# How long the colony's window takes to show a key with a crowd at a fast
# pace: starts it under Xvfb with N brothers, asks for 8x with + three times,
# then five times takes and puts away the wall tool with W, each time timing
# from the key sent to the first screenshot whose panel shows the change. The
# figure is an upper bound: it includes xdotool's start and the screenshots'
# own time, which the same run with no brothers shows. It ends with a screenshot of the
# panel in $OUT (default /tmp/key_response.png).
#
# Usage: scripts/measure_key_response.sh APP_DIR TOOLS_DIR [BROTHERS]
#        (APP_DIR build/, TOOLS_DIR build/tests/e2e, BROTHERS 10000)
WINDOW_NAME='^Veskarod Colony$'
BROTHERS=${3:-10000}
OUT=${OUT:-/tmp/key_response.png}
source "$(dirname "$0")/../tests/e2e/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
PANEL=76
TOOL_ROW=12

start_xvfb 1400x800
# The colony on two cores, as on the machine its goals are stated for; the
# screenshots on the others.
start_until_drawn taskset -c 0-1 "$APP_DIR/veskarod-colony" --brothers "$BROTHERS"
geometry=$(xwininfo -id "$WINDOW")
crop="$(awk '/Width:/ {print $2}' <<<"$geometry")x$(awk '/Height:/ {print $2}' <<<"$geometry")"
crop+="+$(awk '/Absolute upper-left X/ {print $4}' <<<"$geometry")+$(awk '/Absolute upper-left Y/ {print $4}' <<<"$geometry")"
# look: the window's picture as it is now, in $WORK/look.ppm, taken as
# quickly as the screen's file allows.
look() { convert "xwd:$WORK/fb/Xvfb_screen0" -crop "$crop" +repage "$WORK/look.ppm"; }
for _ in 1 2 3; do keys plus; sleep 0.3; done
sleep 5
# shown_after TEXT: milliseconds from now until the tool row reads TEXT.
shown_after() {
  local sent=$(now_ms)
  for _ in $(seq 1000); do
    look
    if probe text "$WORK/look.ppm" "$TILESET" $PANEL $TOOL_ROW "$1" >/dev/null; then
      echo $(($(now_ms) - sent))
      return 0
    fi
  done
  fail "the panel never read $1"
}
for trial in 1 2 3 4 5; do
  xdotool key --window "$WINDOW" w
  echo "trial $trial: W shown after $(shown_after "Tool: Build wall") ms"
  sleep 1
  xdotool key --window "$WINDOW" w
  echo "trial $trial: W again shown after $(shown_after "Tool: none") ms"
  sleep 1
done
screenshot final
cp "$WORK/final.png" "$OUT"
