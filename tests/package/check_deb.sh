# The Debian package as a player gets it: lintian finds no error and no
# warning in it; for each of its two programs, the game and the colony, the
# desktop entry is valid, the icons have the sizes their folders say, the
# manual page carries the package's version, and the AppStream metadata
# validates and names the program, its menu entry and the package's version;
# the colony refuses a number of brothers beyond the limit its manual page
# states and takes the limit itself; and each program, unpacked from the
# package into a scratch root (dpkg-deb -x) and started by its menu entry's
# command from an unrelated working folder, opens its window with the @ drawn
# and ends with status 0 on a close request.
#
# Not a ctest test: it needs the package, which cpack makes from a finished
# build; scripts/test.sh runs it after the plain build.
#
# Usage: bash tests/package/check_deb.sh PACKAGE.deb E2E_TOOLS_DIR
deb=$(realpath "${1:?usage: check_deb.sh PACKAGE.deb E2E_TOOLS_DIR}")
source_dir=$(realpath "$(dirname "$0")/../..")
# lib.sh takes an application directory first; the unpacked one replaces it below.
source "$(dirname "$0")/../e2e/lib.sh" "$(dirname "$deb")" "${2:?usage: check_deb.sh PACKAGE.deb E2E_TOOLS_DIR}"

lintian --fail-on error,warning --display-info "$deb" || fail "lintian: errors or warnings above"

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
metainfo_dir="$root/usr/share/metainfo"

# check_program PROGRAM COMPONENT_ID: the program's files in the package.
check_program() {
  local program=$1 id=$2 size icon metainfo="$metainfo_dir/$2.metainfo.xml"
  [ -x "$root/usr/games/$program" ] || fail "no /usr/games/$program"
  desktop-file-validate "$root/usr/share/applications/$program.desktop" ||
    fail "the desktop entry of $program is not valid"
  for size in 16 32 48 64 128 256; do
    icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$program.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon of $program"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
  done
  zcat "$root/usr/share/man/man6/$program.6.gz" | grep -q "^\.TH ${program^^} 6 .*\"veskarod $version\"" ||
    fail "the manual page of $program does not name version $version"
  appstreamcli validate --no-net --strict "$metainfo" || fail "$metainfo is not valid"
  grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo is not that of $id"
  grep -q "<launchable type=\"desktop-id\">$program.desktop</launchable>" "$metainfo" ||
    fail "$metainfo does not name the menu entry $program.desktop"
  grep -q "<binary>$program</binary>" "$metainfo" || fail "$metainfo does not name the program $program"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "$metainfo has no release $version"
}
check_program veskarod org.veskarod.veskarod
check_program veskarod-colony org.veskarod.colony
[ "$(find "$metainfo_dir" -type f | wc -l)" -eq 2 ] || fail "metadata beyond the two programs' in $metainfo_dir"
appstreamcli validate-tree --no-net "$root" || fail "the installed AppStream metadata is not valid as a tree"

# The screenshots are listed only where the project publishes docs/ (the
# build's VESKAROD_SCREENSHOT_URL, unset here), so they are checked on the
# metadata written with an address of the reserved .invalid domain: it
# validates with them, and each names a picture that docs/ has.
for template in "$source_dir"/packaging/*.metainfo.xml.in; do
  shots="$WORK/$(basename "$template" .in)"
  cmake -DTEMPLATE="$template" -DOUTPUT="$shots" -DCHANGELOG="$source_dir/packaging/changelog" \
    -DSCREENSHOT_URL=https://screenshots.invalid/docs -P "$source_dir/cmake/metainfo.cmake"
  appstreamcli validate --no-net --strict "$shots" || fail "$shots is not valid with screenshots"
  pictures=$(sed -n 's|.*<image type="source">https://screenshots.invalid/docs/\(.*\)</image>|\1|p' "$shots")
  [ -n "$pictures" ] || fail "$(basename "$template") lists no screenshot"
  for picture in $pictures; do
    [ -f "$source_dir/docs/$picture" ] || fail "$(basename "$template"): no docs/$picture"
  done
done

# The colony's limit on brothers as its manual page states it: the limit is
# taken (the program goes on to look for a display, finds none and stops with
# status 1), one more is a usage error (status 2).
limit=$(zcat "$root/usr/share/man/man6/veskarod-colony.6.gz" | sed -n 's/^is a whole number from 0 to \([0-9]*\)\.$/\1/p')
[ -n "$limit" ] || fail "the colony's manual page states no limit on brothers"
for case in "$limit 1" "$((limit + 1)) 2"; do
  read -r brothers expected <<<"$case"
  set +e
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
    "$root/usr/games/veskarod-colony" --brothers "$brothers" >/dev/null 2>"$WORK/limit.txt"
  status=$?
  set -e
  [ "$status" -eq "$expected" ] ||
    fail "veskarod-colony --brothers $brothers: status $status, not $expected: $(cat "$WORK/limit.txt")"
done
[ "$("$root/usr/games/veskarod-colony" --version)" = "veskarod-colony $version" ] ||
  fail "veskarod-colony --version does not print version $version"

# start_from_menu_entry PROGRAM WINDOW_NAME: starts the command of the
# program's menu entry, found on a PATH that leads to the unpacked games, and
# closes it. The glyph probe compares the window with the package's own
# tileset.
start_from_menu_entry() {
  local command
  read -ra command <<<"$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$1.desktop")"
  [ "$(PATH="$root/usr/games" command -v "${command[0]}")" = "$root/usr/games/$1" ] ||
    fail "the menu entry of $1 does not start /usr/games/$1"
  WINDOW_NAME=$2
  PATH="$root/usr/games:$PATH" start_until_drawn "${command[@]}"
  screenshot "packaged-$1"
  close_and_expect_clean_exit
}

APP_DIR="$root/usr/share/games/veskarod"
# A screen that holds the colony's window, the wider of the two.
start_xvfb 1280x1024
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
start_from_menu_entry veskarod '^Veskarod$'
start_from_menu_entry veskarod-colony '^Veskarod Colony$'
echo "PASS: $(basename "$deb")"
