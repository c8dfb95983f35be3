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
start_until_drawn "$WORK/prefix/bin/veskarod"
close_and_expect_clean_exit
echo "PASS"
