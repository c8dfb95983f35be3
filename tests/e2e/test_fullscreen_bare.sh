# On an X server with no window manager, which would carry out SDL's
# fullscreen request, F11 lays the window over the whole screen itself: the
# console at twice its size in the middle, black around it, as under a window
# manager; F11 again puts the window back at 900 x 624.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
AT=64

window_size() { xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
window_place() {
  xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x "," y}'
}

# wait_size SIZE: waits up to five seconds for the window to have SIZE.
wait_size() {
  for _ in $(seq 50); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is $(window_size), not $1"
}

start_xvfb 2048x1536
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && fail "a window manager runs"
xdotool mousemove 300 400
start_until_drawn "$APP_DIR/veskarod"
[ "$(window_size)" = 900x624 ] || fail "the window opened at $(window_size), not 900x624"
screenshot bare-before
before_place=$(window_place)

keys F11
wait_size 2048x1536
[ "$(window_place)" = 0,0 ] || fail "fullscreen: the window is at $(window_place), not 0,0"
shows bare-full glyph @ "$TILESET" 39 31 $AT 2 124 144 || fail "fullscreen: the @ is not drawn at 2x in the middle"
probe black-rect "$WORK/bare-full.ppm" 0 0 124 1536 || fail "fullscreen: the left border is not black"
probe black-rect "$WORK/bare-full.ppm" 1924 0 124 1536 || fail "fullscreen: the right border is not black"
probe black-rect "$WORK/bare-full.ppm" 0 0 2048 144 || fail "fullscreen: the top border is not black"
probe black-rect "$WORK/bare-full.ppm" 0 1392 2048 144 || fail "fullscreen: the bottom border is not black"

keys F11
wait_size 900x624
[ "$(window_place)" = "$before_place" ] || fail "back: the window is at $(window_place), not $before_place"
shows bare-back glyph @ "$TILESET" 39 31 $AT || fail "back from fullscreen: the @ is not at its cell"

close_and_expect_clean_exit
echo "PASS"
