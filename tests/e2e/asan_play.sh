# The AddressSanitizer build of the real game played end to end: start, walk
# to a clue giver and bump it, dig, quit with Escape while its poster is up.
# Any report of AddressSanitizer, UndefinedBehaviorSanitizer or (on exit)
# LeakSanitizer fails the run. Run by scripts/test.sh on build-asan:
#   bash tests/e2e/asan_play.sh build-asan build-asan/tests/e2e
source "$(dirname "$0")/lib.sh"
TILESET="$APP_DIR/quorvel_12x12.png"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23
export LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Under Xvfb, Mesa's software driver is loaded when the window opens and
# unloaded when it closes; blocks it still points to from its own data then
# look leaked, from code that is no longer there to name. Loaded from the
# start, the driver stays mapped to the end and those blocks stay reachable.
game="$APP_DIR/veskarod"
for driver in /usr/lib/*/dri/swrast_dri.so; do
  if [ -e "$driver" ]; then
    game="$WORK/veskarod-with-driver"
    printf '#!/usr/bin/env bash\nLD_PRELOAD=%q ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0" exec %q\n' \
      "$driver" "$APP_DIR/veskarod" >"$game"
    chmod +x "$game"
  fi
done

start_xvfb
start_until_drawn "$game"
walk_to_church_door
keys Up
shows shown glyph @ "$TILESET" 18 20 9556 || fail "the clue poster did not appear"
keys d Right d
keys Escape
wait_exit 60
if grep -E "Sanitizer|runtime error" "$WORK/stderr.txt" >&2; then
  fail "a sanitizer reported"
fi
[ "$STATUS" -eq 0 ] || fail "exit status $STATUS after Escape"
echo "PASS"
