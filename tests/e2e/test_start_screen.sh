# The game opens its 900 x 624 window on the grounds with the player at
# console cell (39, 31) inside the one-cell frame, and a close request ends it
# with status 0.
source "$(dirname "$0")/lib.sh"

start_xvfb
start_until_drawn "$APP_DIR/veskarod"
screenshot start
[ "$(probe size "$WORK/start.ppm")" = "900x624" ] || fail "client area is $(probe size "$WORK/start.ppm")"
probe frame "$WORK/start.ppm" || fail "the frame around the viewport is wrong"
probe glyph "$WORK/start.ppm" "$APP_DIR/quorvel_12x12.png" 39 31 64 || fail "no @ at (39, 31)"

close_and_expect_clean_exit
echo "PASS"
