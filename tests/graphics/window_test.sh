#!/usr/bin/env bash
# Window test: under a private Xvfb display with openbox as window manager the
# driver's window "Figure 1" must exist while the driver waits, and a close
# request from outside (wmctrl -c, WM_DELETE_WINDOW) must end the driver with
# status 0. Set SCREENSHOT=file.png to keep a picture of the screen.
set -euo pipefail
driver=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Xvfb picks a free display and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY
export GDK_BACKEND=x11

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
wmctrl -m >/dev/null 2>&1 || fail "window manager did not start"

"$driver" --print "$work/figure.jpg" >"$work/stdout" 2>"$work/stderr" &
driver_pid=$!
pids+=("$driver_pid")

for _ in $(seq 100); do wmctrl -l | grep -q " Figure 1$" && break; sleep 0.1; done
wmctrl -l | grep -q " Figure 1$" || fail "no window \"Figure 1\": $(wmctrl -l)"
[ -s "$work/figure.jpg" ] || fail "no JPEG printed"

# The driver keeps waiting while the window is open.
sleep 0.5
kill -0 "$driver_pid" 2>/dev/null || fail "driver ended while its window was open"
if [ -n "${SCREENSHOT:-}" ] && command -v import >/dev/null; then
  import -window root "$SCREENSHOT"
fi

wmctrl -c "Figure 1"
for _ in $(seq 100); do kill -0 "$driver_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$driver_pid" 2>/dev/null && fail "driver still running after the close request"
status=0
wait "$driver_pid" || status=$?
[ "$status" -eq 0 ] || fail "driver ended with status $status: $(cat "$work/stderr")"
[ ! -s "$work/stdout" ] || fail "driver wrote to standard output: $(cat "$work/stdout")"
echo "window test passed"
