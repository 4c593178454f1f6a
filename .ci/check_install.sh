#!/usr/bin/env bash
# Installs the build tree given as $1 into a temporary prefix and runs the
# installed programs on copies of the bundled samples while the build tree is
# renamed, so that nothing can come from it. Checks what is installed, that the
# programs name no path of the source or build tree, their console lines (exact
# bytes), exit codes and the files they write.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: check_install.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
prefix="$work/prefix"
away="$build.away-$$"
restore() {
  if [ -d "$away" ]; then mv "$away" "$build"; fi
  rm -rf "$work"
}
trap restore EXIT
fail() {
  echo "check_install: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

# Only the three programs and the documents are installed.
expected_files="bin/QX_UDRE
bin/QX_UDRE2
bin/trellmon
share/doc/sbas_analysis/README.md
share/doc/sbas_analysis/examples/udre/NOTICE.md"
installed_files=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed_files" = "$expected_files" ] || fail "installed files: $installed_files"

# No run path, and no path of the source or build tree in the programs' own data.
for program in "$prefix"/bin/*; do
  if readelf -d "$program" | grep -q 'RPATH\|RUNPATH'; then fail "$program has a run path"; fi
  objcopy --strip-debug "$program" "$work/stripped"
  if grep -qaF -e "$top/" -e "$build/" "$work/stripped"; then fail "$program names a path of the tree"; fi
done

# Copies of the samples; the stand-in extractor leaves the gap table of its own folder.
mkdir "$work/udre" "$work/gapplot" "$work/extractor"
cp "$top"/examples/udre/downloaded.lst "$top"/examples/udre/*.ems "$work/udre/"
cp "$top"/examples/gapplot/dremkastor.exe "$top"/examples/gapplot/gaps.txt "$work/extractor/"

mv "$build" "$away"

# The UDRE programs: console lines, exit code, one 875 x 647 24-bit bitmap per charted PRN.
charted_prns="5 8 10 12 13 15 18 22 23 24 25 27 29 32"
expected_console=$' \r\nQX_UDRE: Reading input file(s)...\r\n'
for n in 1 2 3 4; do expected_console+="QX_UDRE: Reading file $n / 4"$'\r\n'; done
expected_console+=$'QX_UDRE: Processing data...\r\n'
for prn in $charted_prns; do expected_console+="QX_UDRE: PRN $prn OK"$'\r\n'; done
expected_console+=$'QX_UDRE: Processing finished\r\n'
printf '%s' "$expected_console" >"$work/expected_console"

check_bitmap() {
  local file=$1
  [ "$(head -c 2 "$file")" = BM ] || fail "$file: not a bitmap"
  [ "$(stat -c %s "$file")" -eq 1700370 ] || fail "$file: size $(stat -c %s "$file")"
  [ "$(od -An -tu4 -j18 -N8 "$file" | tr -s ' ')" = " 875 647" ] || fail "$file: not 875 x 647"
  [ "$(od -An -tu2 -j28 -N2 "$file" | tr -d ' ')" = 24 ] || fail "$file: not 24 bits a pixel"
}

run_udre() {
  local program=$1 suffix=$2 status=0
  "$prefix/bin/$program" >"$work/console" 2>"$work/errors" || status=$?
  [ $status -eq 0 ] || fail "$program ended with status $status"
  cmp -s "$work/console" "$work/expected_console" || fail "$program console lines differ"
  [ ! -s "$work/errors" ] || fail "$program wrote to standard error: $(cat "$work/errors")"
  for prn in $charted_prns; do check_bitmap "$(printf 'img/QX_UDRE_PRN%03d_%d.bmp' "$prn" "$suffix")"; done
}

cd "$work/udre"
run_udre QX_UDRE 1
run_udre QX_UDRE2 2
[ "$(ls img | wc -l)" -eq $((2 * $(wc -w <<<"$charted_prns"))) ] || fail "unexpected bitmaps: $(ls img)"

# trellmon without a display: no console line, one warning, status 0, the 1200 x 900 chart as a JPEG.
cd "$work/gapplot"
status=0
env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/extractor:$PATH" \
  timeout 120 "$prefix/bin/trellmon" >"$work/console" 2>"$work/errors" || status=$?
[ $status -eq 0 ] || fail "trellmon ended with status $status"
[ ! -s "$work/console" ] || fail "trellmon printed: $(cat "$work/console")"
[ "$(grep -c display "$work/errors")" -eq 1 ] || fail "trellmon did not warn once: $(cat "$work/errors")"
chart="Gaps form 61 to 63.75.jpg"
[ "$(LC_ALL=C ls)" = "$chart"$'\n'gaps.txt ] || fail "unexpected files from trellmon: $(ls)"
jpeg_bytes=$(od -An -tx1 -v "$chart" | tr -s ' \n' ' ')
[[ $jpeg_bytes == " ff d8 ff "* && $jpeg_bytes == *" ff d9 " ]] || fail "$chart: not a whole JPEG"
# Frame header: 8-bit samples, 900 lines (03 84) of 1200 pixels (04 b0), three components.
[[ $jpeg_bytes == *" ff c0 00 11 08 03 84 04 b0 03 "* ]] || fail "$chart: not 1200 x 900 in colour"

echo "check_install: installed programs OK"
