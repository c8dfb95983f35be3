# The installed game (binary in PREFIX/bin, tileset and images in
# PREFIX/share/veskarod) finds its files from its own location, run from
# anywhere.
source "$(dirname "$0")/lib.sh"

start_xvfb
cmake --install "$APP_DIR" --prefix "$WORK/prefix" >/dev/null
[ -x "$WORK/prefix/bin/veskarod" ] || fail "no installed binary"
[ -f "$WORK/prefix/share/veskarod/quorvel_12x12.png" ] || fail "no installed tileset"
[ -f "$WORK/prefix/share/veskarod/data/clue1.xp" ] || fail "no installed images"

cd /
start_game "$WORK/prefix/bin/veskarod"
wait_window
wait_for_glyph 39 31 64
close_window
wait_exit 2
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after the close request"
echo "PASS"
