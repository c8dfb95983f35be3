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
  if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null && command -v gdb >/dev/null; then
    echo "--- the game's threads:" >&2
    gdb -p "$GAME_PID" -batch -ex 'thread apply all bt' 2>/dev/null | grep -E '^(#|Thread)' >&2 || true
  fi
  lib_fail "start $n of $count: $*"
}

# A copy, so that a rebuild meanwhile changes nothing under the soak.
copy_app "$WORK/app"
start_xvfb
started=$(now_ms)
trap 'echo "starts begun: $n of $count" >&2; cleanup' EXIT
for n in $(seq "$count"); do
  start_until_drawn "$WORK/app/veskarod"
  close_and_expect_clean_exit
  # The server drops the ended game's window in its own time; the next start
  # must not find it.
  for _ in $(seq 50); do
    xdotool search --name '^Veskarod$' >/dev/null 2>&1 || break
    sleep 0.1
  done
  ! xdotool search --name '^Veskarod$' >/dev/null 2>&1 || fail "the ended game's window stayed"
done
echo "PASS: $count starts, each drawn and closed with status 0, in $(($(now_ms) - started)) ms"
