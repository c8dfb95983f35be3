# A FIFO in place of a required file, the tileset or a poster image: the game
# does not wait for a writer but stops within a second with status 1, one
# line on standard error naming the file, and no window. A path holding a line
# break is named on one line all the same.
source "$(dirname "$0")/lib.sh"

start_xvfb

# refused COPY FILE: the game in COPY stops at once naming COPY/FILE.
refused() {
  local copy=$1 file=$2
  start_game "$copy/veskarod"
  wait_exit_ms 1000
  [ "$STATUS" -eq 1 ] || fail "$file: exit status $STATUS, expected 1"
  [ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] || fail "$file: stderr is not one line: $(cat "$WORK/stderr.txt")"
  if xdotool search --name '^Veskarod$' >/dev/null 2>&1; then
    fail "$file: a window appeared"
  fi
}

for file in data/clue1.xp quorvel_12x12.png; do
  copy="$WORK/app-${file//\//-}"
  copy_app "$copy"
  rm "$copy/$file"
  mkfifo "$copy/$file"
  refused "$copy" "$file"
  grep -qxF "veskarod: $copy/$file: is a FIFO, not a regular file" "$WORK/stderr.txt" ||
    fail "$file: not the expected line: $(cat "$WORK/stderr.txt")"
done

copy="$WORK/two"$'\n'"lines"
copy_app "$copy"
rm "$copy/data/clue2.xp"
refused "$copy" "data/clue2.xp in a path with a line break"
grep -qF "veskarod: $WORK/two\\nlines/data/clue2.xp: cannot open" "$WORK/stderr.txt" ||
  fail "the line break is not shown escaped: $(cat "$WORK/stderr.txt")"
echo "PASS"
