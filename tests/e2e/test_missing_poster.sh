# A copy of the application directory without one poster image: the game
# stops within two seconds with status 1, names the file on standard error,
# and never opens a window. A full copy runs on the copy's own files.
source "$(dirname "$0")/lib.sh"

start_xvfb
COPY="$WORK/app"
copy_app "$COPY"
rm "$COPY/data/clue3.xp"

start=$SECONDS
start_game "$COPY/veskarod"
wait_exit 2
[ "$STATUS" -eq 1 ] || fail "exit status $STATUS, expected 1"
grep -q "$COPY/data/clue3.xp" "$WORK/stderr.txt" || fail "stderr does not name the file: $(cat "$WORK/stderr.txt")"
[ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] || fail "stderr has more than one line"
if xdotool search --name '^Veskarod$' >/dev/null 2>&1; then
  fail "a window appeared"
fi

# With the file back, the copy starts on its own files.
cp "$APP_DIR/data/clue3.xp" "$COPY/data/"
start_until_drawn "$COPY/veskarod"
close_and_expect_clean_exit
echo "PASS"
