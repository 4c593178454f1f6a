#!/usr/bin/env bash
# Window test: under a private Xvfb display with openbox as window manager the
# driver's window "Figure 1" must exist while the driver waits, and a close
# request from outside (wmctrl -c, WM_DELETE_WINDOW) must end the driver with
# status 0. Set SCREENSHOT=file.png to keep a picture of the screen.
set -euo pipefail
driver=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
start_x_session

"$driver" --print "$work/figure.jpg" >"$work/stdout" 2>"$work/stderr" &
driver_pid=$!
pids+=("$driver_pid")

wait_for_window "Figure 1" || fail "no window \"Figure 1\": $(wmctrl -l)"
[ -s "$work/figure.jpg" ] || fail "no JPEG printed"

# The driver keeps waiting while the window is open.
sleep 0.5
kill -0 "$driver_pid" 2>/dev/null || fail "driver ended while its window was open"
if [ -n "${SCREENSHOT:-}" ] && command -v import >/dev/null; then
  import -window root "$SCREENSHOT"
fi

close_and_wait "Figure 1" "$driver_pid" || fail "driver still running after the close request"
status=0
wait "$driver_pid" || status=$?
[ "$status" -eq 0 ] || fail "driver ended with status $status: $(cat "$work/stderr")"
[ ! -s "$work/stdout" ] || fail "driver wrote to standard output: $(cat "$work/stdout")"
echo "window test passed"
