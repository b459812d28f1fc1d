#!/usr/bin/env bash
# check_package.sh SOURCE BUILD WORK: builds the package of BUILD with
# scripts/package into WORK, unpacks it into WORK/root with dpkg-deb -x (the
# system's own folders stay untouched, so other tests may run meanwhile) and
# checks what it holds: every program, the shipped files, the menu entries, the
# icons, the metadata and the manual pages, each accepted by its checker; then
# starts the unpacked funds.
set -euo pipefail
source_dir=$1
build=$2
work=$3
fail() { echo "package: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/out"
TALLOWMERE_PACKAGE_DIR="$work/out" "$source_dir/scripts/package" "$build" >"$work/package.log" 2>&1 \
  || { cat "$work/package.log"; fail "scripts/package failed"; }
cat "$work/package.log"

version=$(sed -n 's/^project(Tallowmere VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
deb=$work/out/tallowmere_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb") in $work/out: $(ls "$work/out")"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the package is not version $version"

# The dependencies are those of the linked libraries, as dpkg-shlibdeps found them.
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6 libqt6serialport6 libqt6charts6 libqt6printsupport6 libcups2; do
  tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | grep -qxF "$library" || fail "Depends lacks $library: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
expected=(
  bin/funds bin/greeter bin/manual bin/iconbuilder bin/quotes bin/plots bin/statements
  lib/tallowmere/libtallowmere_printer.so
  share/tallowmere/funds.cfg share/tallowmere/manual_f.doc share/tallowmere/optional.act
  share/doc/tallowmere/tallowmere_help.html share/doc/tallowmere/copyright share/doc/tallowmere/changelog.gz
  share/applications/tallowmere-funds.desktop share/applications/tallowmere-quotes.desktop
  share/applications/tallowmere-plots.desktop share/applications/tallowmere-statements.desktop
  share/metainfo/invalid.tallowmere.funds.metainfo.xml
  share/icons/hicolor/scalable/apps/tallowmere-funds.svg
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/tallowmere-funds.png")
done
for program in funds greeter manual iconbuilder quotes plots statements; do
  expected+=("share/man/man1/$program.1.gz")
done
for file in "${expected[@]}"; do
  [ -f "$usr/$file" ] || fail "the package lacks /usr/$file"
done
unexpected=$(cd "$root" && find . -type f | grep -v '^\./usr/' || true)
[ -z "$unexpected" ] || fail "files outside /usr: $unexpected"

# The menu entries start the installed programs, and the desktop accepts them.
for entry in "$usr"/share/applications/*.desktop; do
  output=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate refuses $entry: $output"
  [ -z "$output" ] || fail "desktop-file-validate on $entry: $output"
  program=$(basename "$entry" .desktop)
  program=${program#tallowmere-}
  grep -qE "^Exec=/usr/bin/$program( |$)" "$entry" || fail "$entry does not start /usr/bin/$program"
done
grep -qx 'Exec=/usr/bin/funds my%%demo' "$usr/share/applications/tallowmere-funds.desktop" \
  || fail "the funds entry has no demonstration action"
grep -qx 'MimeType=text/csv;' "$usr/share/applications/tallowmere-quotes.desktop" \
  || fail "the quotes entry is not offered for price files"
grep -qx 'MimeType=application/x-ofx;application/vnd.intu.qfx;application/x-qw;' \
  "$usr/share/applications/tallowmere-statements.desktop" || fail "the statements entry is not offered for statements"

# Each icon has the size its folder names.
for png in "$usr"/share/icons/hicolor/*x*/apps/tallowmere-funds.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  file "$png" | grep -q "PNG image data, ${size/x/ x }," || fail "$png is not $size: $(file "$png")"
done

metainfo=$usr/share/metainfo/invalid.tallowmere.funds.metainfo.xml
output=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli refuses the metadata: $output"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata has no release $version"
screenshot=$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
[ -n "$screenshot" ] && [ -f "$source_dir/share/screenshots/$screenshot" ] \
  || fail "the metadata's screenshot '$screenshot' is not in share/screenshots"

for page in "$usr"/share/man/man1/*.1.gz; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man warns on $(basename "$page"): $warnings"
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^SYNOPSIS' || fail "$(basename "$page") has no synopsis"
done

# The unpacked programs run: funds from the temporary root seeds a fresh data
# home from the package's shipped files and opens portfolio 1 headless.
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen
[ "$("$usr/bin/funds" --version)" = "Tallowmere (ver $version)" ] || fail "funds --version: $("$usr/bin/funds" --version)"
printf 'date 1996-12-05 10:00:00\nmenu 910\nstate\n' >"$work/open.script"
output=$(env -u TALLOWMERE_HOME -u TEMP -u TMP "$usr/bin/funds" --script "$work/open.script" --home "$work/home" 2>&1) \
  || fail "the unpacked funds did not run the script: $output"
grep -q 'portfolioState=1' <<<"$output" || fail "the unpacked funds did not open portfolio 1: $output"
[ -f "$work/home/funds.cfg" ] || fail "the unpacked funds did not seed its data home"
echo "package: $(basename "$deb") holds ${#expected[@]} checked files and runs"
