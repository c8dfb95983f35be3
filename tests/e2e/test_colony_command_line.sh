# The colony's command line: --help prints the usage on standard output and
# --version the version, both with status 0; anything else it refuses with
# one line of usage on standard error and status 2, before it looks for a
# display or a file. --benchmark runs the colony without a window and ends
# its output with four lines of figures. Standard output that cannot be
# written (a full device, closed) is one line and status 1. A file missing stops it as it stops
# the game, window or benchmark: one line naming the file, status 1. Needs no
# X server.
source "$(dirname "$0")/lib.sh"

# run EXPECTED-STATUS ARGS...: runs the program with the arguments, no
# display, and checks its status.
run() {
  local expected=$1
  shift
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY "$COLONY" "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt"
  STATUS=$?
  set -e
  [ "$STATUS" -eq "$expected" ] || fail "$*: exit status $STATUS, expected $expected"
}
lines() { wc -l <"$1"; }

COLONY="$APP_DIR/veskarod-colony"
run 0 --help
[ "$(lines "$WORK/stdout.txt")" -eq 1 ] && grep -q '^usage: veskarod-colony .*--brothers N' "$WORK/stdout.txt" ||
  fail "--help: $(cat "$WORK/stdout.txt")"
[ ! -s "$WORK/stderr.txt" ] || fail "--help wrote to standard error"
run 0 --benchmark 5 --help
grep -q '^usage: veskarod-colony .*--benchmark TICKS' "$WORK/stdout.txt" ||
  fail "--benchmark with --help: $(cat "$WORK/stdout.txt")"

run 0 --version
grep -qx 'veskarod-colony [0-9][0-9.]*' "$WORK/stdout.txt" || fail "--version: $(cat "$WORK/stdout.txt")"

for refused in --bogus "--brothers 100001" "--brothers -3" "--brothers" "12" "--benchmark 0" \
  "--benchmark 1000001" "--benchmark" "--benchmark=ten"; do
  # shellcheck disable=SC2086 # the words are the arguments
  run 2 $refused
  [ "$(lines "$WORK/stderr.txt")" -eq 1 ] || fail "$refused: stderr is not one line: $(cat "$WORK/stderr.txt")"
  grep -q 'usage: veskarod-colony' "$WORK/stderr.txt" || fail "$refused: no usage: $(cat "$WORK/stderr.txt")"
  [ ! -s "$WORK/stdout.txt" ] || fail "$refused wrote to standard output"
done
# An argument with a line break in it still gives one line.
run 2 "$(printf 'two\nlines')"
[ "$(lines "$WORK/stderr.txt")" -eq 1 ] || fail "a line break in the argument split the line"

# The benchmark, with no display at all.
run 0 --benchmark 30 --brothers 5
[ ! -s "$WORK/stderr.txt" ] || fail "--benchmark wrote to standard error: $(cat "$WORK/stderr.txt")"
mapfile -t report < <(tail -n 4 "$WORK/stdout.txt")
figures=' mean=[0-9]+\.[0-9]{2} p95=[0-9]+\.[0-9]{2} max=[0-9]+\.[0-9]{2} ms'
[[ ${report[0]} =~ ^turns$figures$ && ${report[1]} =~ ^draw$figures$ &&
  ${report[2]} =~ ^frame$figures$ && ${report[3]} =~ ^brothers=5\ ticks=30\ completed_jobs=[0-9]+\ pace_reached=[0-9]+\.[0-9][0-9]$ ]] ||
  fail "--benchmark: the last four lines are not the figures: $(tail -n 4 "$WORK/stdout.txt")"

# Output that cannot be written is one line on standard error and status 1,
# whatever was asked: to a full device, or with standard output closed.
for arguments in "--benchmark 60" "--help" "--version"; do
  for output in full closed; do
    set +e
    if [ $output = full ]; then
      # shellcheck disable=SC2086 # the words are the arguments
      env -u DISPLAY -u WAYLAND_DISPLAY "$COLONY" $arguments >/dev/full 2>"$WORK/stderr.txt"
    else
      # shellcheck disable=SC2086 # the words are the arguments
      env -u DISPLAY -u WAYLAND_DISPLAY "$COLONY" $arguments >&- 2>"$WORK/stderr.txt"
    fi
    STATUS=$?
    set -e
    [ "$STATUS" -eq 1 ] || fail "$arguments, output $output: exit status $STATUS, expected 1"
    [ "$(lines "$WORK/stderr.txt")" -eq 1 ] &&
      grep -q '^veskarod-colony: cannot write standard output: ' "$WORK/stderr.txt" ||
      fail "$arguments, output $output: $(cat "$WORK/stderr.txt")"
  done
done

# A copy of the application directory with a poster missing.
mkdir -p "$WORK/app"
cp "$COLONY" "$APP_DIR/quorvel_12x12.png" "$WORK/app/"
cp -r "$APP_DIR/data" "$WORK/app/data"
rm "$WORK/app/data/clue3.xp"
COLONY="$WORK/app/veskarod-colony"
for arguments in "--brothers 10000" "--benchmark 10"; do
  # shellcheck disable=SC2086 # the words are the arguments
  run 1 $arguments
  [ "$(lines "$WORK/stderr.txt")" -eq 1 ] ||
    fail "$arguments, missing file: stderr is not one line: $(cat "$WORK/stderr.txt")"
  grep -q "^veskarod-colony: .*data/clue3.xp" "$WORK/stderr.txt" ||
    fail "$arguments, missing file: $(cat "$WORK/stderr.txt")"
done
echo "PASS"
