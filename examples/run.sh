#!/usr/bin/env bash
# Runs the three programs on the bundled sample data in out/ (the samples stay
# untouched): the UDRE charts of both builds from examples/udre, then the gap
# plotter on examples/gapplot with its stand-in for dremkastor.exe on PATH.
# With a display, trellmon shows its chart window and ends when it is closed.
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin="$top/build/bin"
out="$top/out"

rm -rf "$out" && mkdir -p "$out/udre" "$out/gapplot"
cp "$top"/examples/udre/downloaded.lst "$top"/examples/udre/*.ems "$out/udre/"

status=0
cd "$out/udre" || exit 1
"$bin/QX_UDRE" || status=1
"$bin/QX_UDRE2" || status=1
echo "UDRE charts: $(ls img | wc -l) bitmaps in $out/udre/img"

cd "$out/gapplot" || exit 1
PATH="$top/examples/gapplot:$PATH" "$bin/trellmon" || status=1
echo "Gap chart: $(ls "$out"/gapplot/*.jpg 2>/dev/null)"
exit $status
