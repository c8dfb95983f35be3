# Minimised, the game waits for its window's events instead of drawing; put
# back, it draws and takes keys again at once, and a close request still ends
# it with status 0. Under a window manager, which carries out the minimising.
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"

start_xvfb
start_window_manager
start_until_drawn "$APP_DIR/veskarod"

xdotool windowminimize --sync "$WINDOW"
xprop -id "$WINDOW" WM_STATE | grep -q Iconic || fail "the window was not minimised"
sleep 1
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while minimised"

xdotool windowactivate --sync "$WINDOW" 2>/dev/null
keys Right
shows moved glyph @ "$TILESET" 40 31 64 || fail "put back, the game did not take the key"

close_and_expect_clean_exit
echo "PASS"
