# The window opens at 900 x 624 and scales with its size. F11 fills the
# screen with the console at a whole-number scale, centred on black, and F11
# again gives the window its size back; resized to 1800 x 1248 the window
# shows every cell at twice its size and twice its place. F11 held down for
# 2.5 s, its press repeated by the server all the while, changes the window's
# size exactly once; the window cannot be made smaller than 900 x 624, its
# console at one pixel a pixel. All of that under a window manager; then, on
# an X server with none, which would carry out SDL's fullscreen request, F11
# lays the window over the whole screen itself, the picture as under a window
# manager, and F11 again puts the window back.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
AT=64

window_size() { xwininfo -id "$WINDOW" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }
window_place() {
  xwininfo -id "$WINDOW" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4} END {print x "," y}'
}

# wait_size SIZE: waits for the window to have SIZE, for up to half a minute,
# which only bounds a hang.
wait_size() {
  for _ in $(seq 300); do
    [ "$(window_size)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "the window is $(window_size), not $1"
}

# shows_whole_screen NAME WHAT: the 2048 x 1536 screenshot NAME shows the
# console twice (1800 x 1248), not three times: 124 pixels of black left and
# right of it, 144 above and below.
shows_whole_screen() {
  shows "$1" glyph @ "$TILESET" 39 31 $AT 2 124 144 || fail "$2: the @ is not drawn at 2x in the middle"
  probe black-rect "$WORK/$1.ppm" 0 0 124 1536 || fail "$2: the left border is not black"
  probe black-rect "$WORK/$1.ppm" 1924 0 124 1536 || fail "$2: the right border is not black"
  probe black-rect "$WORK/$1.ppm" 0 0 2048 144 || fail "$2: the top border is not black"
  probe black-rect "$WORK/$1.ppm" 0 1392 2048 144 || fail "$2: the bottom border is not black"
}

start_xvfb 2048x1536
start_window_manager
# The pointer, which Xvfb draws into its framebuffer, kept off every place checked below.
xdotool mousemove 300 400
start_until_drawn "$APP_DIR/veskarod"
[ "$(window_size)" = 900x624 ] || fail "the window opened at $(window_size), not 900x624"

keys F11
wait_size 2048x1536
shows_whole_screen full fullscreen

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

# Back at 900 x 624 for what follows.
xdotool windowsize "$WINDOW" 900 624
wait_size 900x624
# Every change of the window's size, as the X server reports it.
xev -id "$WINDOW" -event structure >"$WORK/xev.txt" 2>&1 &
XEV_PID=$!
# xev_sizes: the sizes xev has reported, one a line, each change once.
xev_sizes() { (echo "900x624"; sed -n 's/.*width \([0-9]*\), height \([0-9]*\).*/\1x\2/p' "$WORK/xev.txt") | uniq; }
# xev listens once it reports a move of the window; the window is moved to
# and fro until it does.
for step in $(seq 300); do
  xdotool windowmove "$WINDOW" $((step % 2)) 0
  grep -q ConfigureNotify "$WORK/xev.txt" && break
  sleep 0.1
done
grep -q ConfigureNotify "$WORK/xev.txt" || fail "xev reported nothing of the window"
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
xdotool keydown F11
sleep 2.5
xdotool keyup F11
wait_size 2048x1536
# One more press, after every repeat of the held key: once xev has seen its
# change, it has seen every change the held key made before it.
keys F11
wait_size 900x624
for _ in $(seq 300); do
  [ "$(xev_sizes | tail -n 1)" = 900x624 ] && [ "$(xev_sizes | wc -l)" -ge 3 ] && break
  sleep 0.1
done
kill "$XEV_PID"
wait "$XEV_PID" 2>/dev/null || true
sizes=$(xev_sizes)
changes=$(($(wc -l <<<"$sizes") - 2))
echo "F11 held for 2.5 s: $changes change(s) of size: $(tr '\n' ' ' <<<"$sizes")"
[ "$changes" -eq 1 ] || fail "F11 held for 2.5 s changed the window's size $changes times"
xdotool windowmove "$WINDOW" 0 0

# Asked to be smaller, the window keeps at least 900 x 624.
xdotool windowsize "$WINDOW" 600 400
sleep 1
[ "$(window_size)" = 900x624 ] || fail "asked for 600 x 400 the window became $(window_size)"
xdotool windowsize "$WINDOW" 1200 500
wait_size 1200x624
xdotool windowsize "$WINDOW" 1000 700
wait_size 1000x700
shows resized glyph @ "$TILESET" 39 31 $AT 1 50 38 ||
  fail "at 1000 x 700 the @ is not at its cell, centred"

close_and_expect_clean_exit

# A fresh X server, without the window manager, which ends with the old one.
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
start_xvfb 2048x1536
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && fail "a window manager runs"
xdotool mousemove 300 400
start_until_drawn "$APP_DIR/veskarod"
[ "$(window_size)" = 900x624 ] || fail "the window opened at $(window_size), not 900x624"
before_place=$(window_place)

keys F11
wait_size 2048x1536
[ "$(window_place)" = 0,0 ] || fail "fullscreen: the window is at $(window_place), not 0,0"
shows_whole_screen bare-full "fullscreen without a window manager"

keys F11
wait_size 900x624
[ "$(window_place)" = "$before_place" ] || fail "back: the window is at $(window_place), not $before_place"
shows bare-back glyph @ "$TILESET" 39 31 $AT || fail "back from fullscreen: the @ is not at its cell"

close_and_expect_clean_exit
echo "PASS"

