# Under a window manager: F11 held down for 2.5 s, its press repeated by the
# server all the while, changes the window's size exactly once, to the whole
# screen; and the window cannot be made smaller than 900 x 624, its console
# at one pixel a pixel.
source "$(dirname "$0")/lib.sh"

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
xdotool mousemove 300 400
start_until_drawn "$APP_DIR/veskarod"
[ "$(window_size)" = 900x624 ] || fail "the window opened at $(window_size), not 900x624"

# Every change of the window's size, as the X server reports it.
xev -id "$WINDOW" -event structure >"$WORK/xev.txt" 2>&1 &
XEV_PID=$!
sleep 0.5
xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
xdotool keydown F11
sleep 2.5
xdotool keyup F11
sleep 1.5
kill "$XEV_PID"
wait "$XEV_PID" 2>/dev/null || true
sizes=$( (echo "900x624"; sed -n 's/.*width \([0-9]*\), height \([0-9]*\).*/\1x\2/p' "$WORK/xev.txt") | uniq)
changes=$(($(wc -l <<<"$sizes") - 1))
echo "F11 held for 2.5 s: $changes change(s) of size: $(tr '\n' ' ' <<<"$sizes")"
[ "$changes" -eq 1 ] || fail "F11 held for 2.5 s changed the window's size $changes times"
[ "$(window_size)" = 2048x1536 ] || fail "after F11 held the window is $(window_size)"

keys F11
wait_size 900x624

# Asked to be smaller, the window keeps at least 900 x 624.
xdotool windowsize "$WINDOW" 600 400
sleep 1
[ "$(window_size)" = 900x624 ] || fail "asked for 600 x 400 the window became $(window_size)"
xdotool windowsize "$WINDOW" 1200 500
wait_size 1200x624
xdotool windowsize "$WINDOW" 1000 700
wait_size 1000x700
shows resized glyph @ "$APP_DIR/quorvel_12x12.png" 39 31 64 1 50 38 ||
  fail "at 1000 x 700 the @ is not at its cell, centred"

close_and_expect_clean_exit
echo "PASS"
