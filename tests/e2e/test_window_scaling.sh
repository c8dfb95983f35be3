# The window opens at 900 x 624 and scales with its size. F11 fills the
# screen with the console at a whole-number scale, centred on black, and F11
# again gives the window its size back; resized to 1800 x 1248 the window
# shows every cell at twice its size and twice its place.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
AT=64

window_size() { xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }

# wait_size SIZE: waits up to five seconds for the window to have SIZE.
wait_size() {
  for _ in $(seq 50); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is $(window_size), not $1"
}

start_xvfb 2048x1536
start_window_manager
# The pointer, which Xvfb draws into its framebuffer, kept off every place checked below.
xdotool mousemove 300 400
start_until_drawn "$APP_DIR/veskarod"
[ "$(window_size)" = 900x624 ] || fail "the window opened at $(window_size), not 900x624"

# 2048 x 1536 holds the console twice (1800 x 1248), not three times: 124
# pixels of black left and right of it, 144 above and below.
keys F11
wait_size 2048x1536
shows full glyph @ "$TILESET" 39 31 $AT 2 124 144 || fail "fullscreen: the @ is not drawn at 2x in the middle"
probe black-rect "$WORK/full.ppm" 0 0 124 1536 || fail "fullscreen: the left border is not black"
probe black-rect "$WORK/full.ppm" 1924 0 124 1536 || fail "fullscreen: the right border is not black"
probe black-rect "$WORK/full.ppm" 0 0 2048 144 || fail "fullscreen: the top border is not black"
probe black-rect "$WORK/full.ppm" 0 1392 2048 144 || fail "fullscreen: the bottom border is not black"

keys F11
wait_size 900x624
shows back glyph @ "$TILESET" 39 31 $AT || fail "back from fullscreen: the @ is not at its cell"

# In the top-left corner all of the larger window fits on the screen.
xdotool windowmove "$WINDOW" 0 0
xdotool windowsize "$WINDOW" 1800 1248
wait_size 1800x1248
shows double glyph @ "$TILESET" 39 31 $AT 2 0 0 || fail "at 1800 x 1248 the @ is not a 24 x 24 glyph at (936, 744)"
if probe glyph "$WORK/double.ppm" "$TILESET" 39 31 $AT >/dev/null; then
  fail "at 1800 x 1248 the @ is still drawn at 1x"
fi

close_and_expect_clean_exit
echo "PASS"
