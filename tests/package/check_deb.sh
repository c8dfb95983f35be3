# The Debian package as a player gets it: lintian finds no error and no
# warning in it, its desktop entry is valid, its icons have the sizes their
# folders say, its manual page carries the package's version, and the game
# unpacked from it into a scratch root (dpkg-deb -x), started from an unrelated
# working folder, opens its window with the @ drawn and ends with status 0 on a
# close request.
#
# Not a ctest test: it needs the package, which cpack makes from a finished
# build; scripts/test.sh runs it after the plain build.
#
# Usage: bash tests/package/check_deb.sh PACKAGE.deb E2E_TOOLS_DIR
deb=$(realpath "${1:?usage: check_deb.sh PACKAGE.deb E2E_TOOLS_DIR}")
# lib.sh takes an application directory first; the unpacked one replaces it below.
source "$(dirname "$0")/../e2e/lib.sh" "$(dirname "$deb")" "${2:?usage: check_deb.sh PACKAGE.deb E2E_TOOLS_DIR}"

lintian --fail-on error,warning --display-info "$deb" || fail "lintian: errors or warnings above"

root="$WORK/root"
dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)

desktop-file-validate "$root/usr/share/applications/veskarod.desktop" ||
  fail "the desktop entry is not valid"
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/veskarod.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not ${size}x${size}"
done
zcat "$root/usr/share/man/man6/veskarod.6.gz" | grep -q "^\.TH VESKAROD 6 .*\"veskarod $version\"" ||
  fail "the manual page does not name version $version"

# The glyph probe compares the window with the package's own tileset.
APP_DIR="$root/usr/share/games/veskarod"
start_xvfb
mkdir "$WORK/elsewhere"
cd "$WORK/elsewhere"
start_until_drawn "$root/usr/games/veskarod"
screenshot packaged
close_and_expect_clean_exit
echo "PASS: $(basename "$deb")"
