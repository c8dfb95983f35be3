# What only the whole process shows of hostile files (the refusals themselves
# are checked in-process by the run_game tests): a tileset whose pixel data
# inflates to a gigabyte stops start-up with status 1, one line
# on standard error naming the file, no window, and under 50 MB at the peak;
# one whose pixel data fails its checksum stops the same way, its line naming
# that fault; one carrying a gigabyte of compressed text plays, the text never
# inflated.
source "$(dirname "$0")/lib.sh"

start_xvfb

# start_measured COPY: starts the game in COPY as start_game does, under
# /usr/bin/time, which writes its time and peak memory to $WORK/time.txt.
start_measured() {
  /usr/bin/time -f "%e %M" -o "$WORK/time.txt" "$1/veskarod" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" &
  GAME_PID=$!
}

# peak_kb: the peak resident memory of the last measured run, in kB.
peak_kb() { tail -n 1 "$WORK/time.txt" | cut -d' ' -f2; }

# refused COPY FILE: the game in COPY stops naming COPY/FILE, without a
# window. That it stops before inflating the file shows in its peak memory;
# the half minute only bounds a hang.
refused() {
  local copy=$1 file=$2
  start_measured "$copy"
  wait_exit 30
  [ "$STATUS" -eq 1 ] || fail "$file: exit status $STATUS, expected 1"
  [ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] || fail "$file: stderr is not one line: $(cat "$WORK/stderr.txt")"
  if xdotool search --name '^Veskarod$' >/dev/null 2>&1; then
    fail "$file: a window appeared"
  fi
}

copy="$WORK/pixel-bomb"
copy_app "$copy"
"$TOOLS_DIR/png_bomb" pixels "$copy/quorvel_12x12.png"
refused "$copy" "a tileset whose pixels inflate to a gigabyte"
grep -q "^veskarod: $copy/quorvel_12x12.png: bad PNG data: " "$WORK/stderr.txt" ||
  fail "the pixel bomb: not the expected line: $(cat "$WORK/stderr.txt")"
[ "$(peak_kb)" -lt 51200 ] || fail "the pixel bomb took $(peak_kb) kB at the peak"
echo "pixel bomb: $(stat -c %s "$copy/quorvel_12x12.png") bytes, refused in $(tail -n 1 "$WORK/time.txt" | cut -d' ' -f1) s, peak $(peak_kb) kB"

copy="$WORK/bad-checksum"
copy_app "$copy"
"$TOOLS_DIR/png_bomb" checksum "$copy/quorvel_12x12.png"
refused "$copy" "a tileset whose pixel data fails its checksum"
expected="veskarod: $copy/quorvel_12x12.png: bad PNG data: the pixel data fails its Adler-32 checksum"
[ "$(cat "$WORK/stderr.txt")" = "$expected" ] ||
  fail "the bad checksum: not the expected line: $(cat "$WORK/stderr.txt")"
echo "bad checksum: $(cat "$WORK/stderr.txt")"

# played COPY: the game in COPY shows its first frame and closes cleanly;
# sets DRAWN_MS, the time to that frame, and PEAK_KB, its peak memory.
played() {
  local started
  started=$(now_ms)
  start_measured "$1"
  wait_window
  wait_for_glyph 39 31 64
  DRAWN_MS=$(($(now_ms) - started))
  close_and_expect_clean_exit
  PEAK_KB=$(peak_kb)
}

# The text bomb plays; at its peak it needs no more than the shipped tileset
# does, give or take 64 MB. The game's own peak is one of two values some
# 21 MB apart from run to run, whatever the tileset (151 and 172 MB in
# eight runs here under Xvfb), so a closer bound fails at random; the text
# inflated would add 900 MB.
played "$APP_DIR"
plain="$DRAWN_MS ms, $PEAK_KB kB"
plain_kb=$PEAK_KB
copy="$WORK/text-bomb"
copy_app "$copy"
"$TOOLS_DIR/png_bomb" text "$APP_DIR/quorvel_12x12.png" "$copy/quorvel_12x12.png"
played "$copy"
[ "$PEAK_KB" -lt $((plain_kb + 65536)) ] ||
  fail "the text bomb took $PEAK_KB kB at the peak, the shipped tileset $plain_kb kB"
echo "text bomb: $(stat -c %s "$copy/quorvel_12x12.png") bytes, played (first frame seen after $DRAWN_MS ms), peak $PEAK_KB kB (the shipped tileset: $plain)"
echo "PASS"
