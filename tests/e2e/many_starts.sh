# Starts the game COUNT times in a row on one bare Xvfb (no window manager):
# each start must show the drawn window (the @ at its start cell) and end
# with status 0 on a close request. Stops at the first start that does not,
# showing the game's threads' stacks (by gdb, where installed). Not a ctest
# test: a soak of a few minutes, run by hand.
#
# Usage: bash tests/e2e/many_starts.sh APP_DIR TOOLS_DIR [COUNT]
source "$(dirname "$0")/lib.sh"
count=${3:-100}
n=0

# lib.sh's fail, with the start's number and the game's stacks first.
eval "$(declare -f fail | sed '1s/^fail/lib_fail/')"
fail() {
  if [ -n "$GAME_PID" ] && command -v gdb >/dev/null; then
    echo "--- the game's threads:" >&2
    gdb -p "$GAME_PID" -batch -ex 'thread apply all bt' 2>/dev/null | grep -E '^(#|Thread)' >&2 || true
  fi
  lib_fail "start $n of $count: $*"
}

start_xvfb
started=$(now_ms)
for n in $(seq "$count"); do
  start_until_drawn "$APP_DIR/veskarod"
  close_and_expect_clean_exit
done
echo "PASS: $count starts, each drawn and closed with status 0, in $(($(now_ms) - started)) ms"
