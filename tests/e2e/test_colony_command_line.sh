# The colony's command line: --help prints the usage on standard output and
# --version the version, both with status 0; anything else it refuses with
# one line of usage on standard error and status 2, before it looks for a
# display or a file. A file missing stops it as it stops the game: one line
# naming the file, status 1. Needs no X server.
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

run 0 --version
grep -qx 'veskarod-colony [0-9][0-9.]*' "$WORK/stdout.txt" || fail "--version: $(cat "$WORK/stdout.txt")"

for refused in --bogus "--brothers 100001" "--brothers -3" "--brothers" "12"; do
  # shellcheck disable=SC2086 # the words are the arguments
  run 2 $refused
  [ "$(lines "$WORK/stderr.txt")" -eq 1 ] || fail "$refused: stderr is not one line: $(cat "$WORK/stderr.txt")"
  grep -q 'usage: veskarod-colony' "$WORK/stderr.txt" || fail "$refused: no usage: $(cat "$WORK/stderr.txt")"
  [ ! -s "$WORK/stdout.txt" ] || fail "$refused wrote to standard output"
done
# An argument with a line break in it still gives one line.
run 2 "$(printf 'two\nlines')"
[ "$(lines "$WORK/stderr.txt")" -eq 1 ] || fail "a line break in the argument split the line"

# A copy of the application directory with a poster missing.
mkdir -p "$WORK/app"
cp "$COLONY" "$APP_DIR/quorvel_12x12.png" "$WORK/app/"
cp -r "$APP_DIR/data" "$WORK/app/data"
rm "$WORK/app/data/clue3.xp"
COLONY="$WORK/app/veskarod-colony"
run 1 --brothers 10000
[ "$(lines "$WORK/stderr.txt")" -eq 1 ] || fail "missing file: stderr is not one line: $(cat "$WORK/stderr.txt")"
grep -q "^veskarod-colony: .*data/clue3.xp" "$WORK/stderr.txt" || fail "missing file: $(cat "$WORK/stderr.txt")"
echo "PASS"
