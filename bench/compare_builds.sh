#!/usr/bin/env bash
# Runs two builds' programs on the bundled sample (as examples/run.sh does) and
# on a month of generated logs, and compares every bitmap and JPEG they write.
#
#   bench/compare_builds.sh BIN_A BIN_B [MONTH_DIR]
#
# BIN_A and BIN_B are build/bin directories. MONTH_DIR holds logs with
# downloaded.lst (bench_udre_run's monitored month); its logs are linked, not
# copied. The images go to a temporary directory; compare_images is taken
# from BIN_A.
set -uo pipefail
[ $# -ge 2 ] || { echo "usage: $0 BIN_A BIN_B [MONTH_DIR]" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
month=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run_build() {  # bin, out
  local bin=$1 out=$2
  mkdir -p "$out/udre" "$out/gapplot"
  cp "$top"/examples/udre/downloaded.lst "$top"/examples/udre/*.ems "$out/udre/"
  (cd "$out/udre" && "$bin/QX_UDRE" && "$bin/QX_UDRE2") >/dev/null || echo "sample UDRE run failed in $bin"
  (cd "$out/gapplot" && PATH="$top/examples/gapplot:$PATH" DISPLAY= "$bin/trellmon") >/dev/null ||
    echo "trellmon failed in $bin"
  if [ -n "$month" ]; then
    mkdir -p "$out/month"
    ln -s "$month"/*.ems "$out/month/" 2>/dev/null
    cp "$month/downloaded.lst" "$out/month/"
    (cd "$out/month" && "$bin/QX_UDRE") >/dev/null || echo "month run failed in $bin"
    find "$out/month" -type l -delete
  fi
}

run_build "$(cd "$1" && pwd)" "$work/a"
run_build "$(cd "$2" && pwd)" "$work/b"
"$1/compare_images" "$work/a" "$work/b"
