#!/usr/bin/env bash
# trellmon under a private X display: trellmon_window_test.sh TRELLMON CASE
#   normal      the JPEG is written, "Figure 1" stays open while trellmon
#               waits, and trellmon ends with status 0 only after the window
#               was closed from outside; nothing on standard output.
#   no-records  gaps.txt holds no record: the report is written, the window
#               stays open, and trellmon ends with status 1 after the close.
#   missing     gaps.txt is never written: the report is written, no window
#               opens and trellmon ends at once with status 1.
#   display-lost  the X server ends while the window is open: trellmon ends
#               with status 1 and says so in one line on standard error.
# A stand-in "dremkastor.exe" on PATH writes the case's gaps.txt. Set
# SCREENSHOT=file.png to keep a picture of the screen while the window is open.
set -euo pipefail
trellmon=$(realpath "$1")
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../graphics/x_session.sh"

run="$work/run"
mkdir -p "$run" "$work/bin"
case "$case_name" in
  normal|display-lost)
    {
      echo "1 120 0 0 40 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
      echo "2 121 0 0 0 25 0 0 0 0 0 0 0 0 0 0 0 0 0 0 60 0 0 0 0 0 0 0 0 0 0 0"
      echo "3 122 0 0 10 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
    } >"$work/bin/gaps.source" ;;
  no-records) : >"$work/bin/gaps.source" ;;
  missing) ;;
  *) fail "unknown case $case_name" ;;
esac
cat >"$work/bin/dremkastor.exe" <<'STANDIN'
#!/bin/sh
source="$(dirname "$0")/gaps.source"
if [ -e "$source" ]; then cp "$source" gaps.txt; fi
STANDIN
chmod +x "$work/bin/dremkastor.exe"

start_x_session

# The two report lines of an error with the given message.
check_report() {
  [ "$(wc -l <"$work/stdout")" -eq 2 ] || fail "report is not two lines: $(cat "$work/stdout")"
  head -n1 "$work/stdout" | grep -q '^Exception!  File: .*, Line: [0-9]*$' || fail "first report line: $(cat "$work/stdout")"
  [ "$(sed -n 2p "$work/stdout")" = "    $1" ] || fail "second report line: $(cat "$work/stdout")"
}

(cd "$run" && PATH="$work/bin:/usr/bin:/bin" exec "$trellmon") >"$work/stdout" 2>"$work/stderr" &
trellmon_pid=$!
pids+=("$trellmon_pid")

if [ "$case_name" = missing ]; then
  wait_for_exit "$trellmon_pid" || fail "trellmon still running without gaps.txt"
  status=0
  wait "$trellmon_pid" || status=$?
  [ "$status" -eq 1 ] || fail "status $status, expected 1"
  check_report "Invalid file identifier."
  ! wmctrl -l | grep -q "Figure" || fail "a figure window is open"
  echo "window test ($case_name) passed"
  exit 0
fi

wait_for_window "Figure 1" || fail "no window \"Figure 1\": $(wmctrl -l); $(cat "$work/stderr")"
# trellmon keeps waiting while the window is open.
sleep 0.5
kill -0 "$trellmon_pid" 2>/dev/null || fail "trellmon ended while its window was open"
if [ "$case_name" = display-lost ]; then
  kill "${pids[0]}"  # the X server
  wait_for_exit "$trellmon_pid" || fail "trellmon still running without its display"
  status=0
  wait "$trellmon_pid" || status=$?
  [ "$status" -eq 1 ] || fail "status $status, expected 1: $(cat "$work/stderr")"
  [ "$(grep -c 'display connection was lost' "$work/stderr")" -eq 1 ] || fail "standard error: $(cat "$work/stderr")"
  echo "window test ($case_name) passed"
  exit 0
fi
if [ "$case_name" = normal ]; then
  [ -s "$run/Gaps form 120 to 122.jpg" ] || fail "no JPEG: $(ls "$run")"
  [ ! -s "$work/stdout" ] || fail "output while waiting: $(cat "$work/stdout")"
  expected_status=0
else
  wait_for_lines "$work/stdout" 2 || fail "no report while the window is open: $(cat "$work/stdout")"
  check_report "Index exceeds matrix dimensions."  # written before the wait
  [ -z "$(ls "$run" | grep '\.jpg$' || true)" ] || fail "a JPEG was written"
  expected_status=1
fi
if [ -n "${SCREENSHOT:-}" ] && command -v import >/dev/null; then
  import -window root "$SCREENSHOT"
fi

close_and_wait "Figure 1" "$trellmon_pid" || fail "trellmon still running after the close request"
status=0
wait "$trellmon_pid" || status=$?
[ "$status" -eq "$expected_status" ] || fail "status $status, expected $expected_status: $(cat "$work/stderr")"
if [ "$case_name" = normal ]; then
  [ ! -s "$work/stdout" ] || fail "trellmon wrote to standard output: $(cat "$work/stdout")"
else
  check_report "Index exceeds matrix dimensions."
fi
echo "window test ($case_name) passed"
