# Sourced by window tests: a private Xvfb display with openbox as window
# manager, so that a window can be closed from outside the way a user closes
# it (wmctrl -c sends WM_DELETE_WINDOW). Needs $work (a scratch directory) and
# the array pids (processes to kill on exit) in the caller.

fail() { echo "FAIL: $*" >&2; exit 1; }

start_x_session() {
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
}

# wait_for_window TITLE: succeeds once a window of that exact title is mapped.
wait_for_window() {
  for _ in $(seq 150); do
    wmctrl -l | grep -q " $1\$" && return 0
    sleep 0.1
  done
  return 1
}

# wait_for_exit PID: succeeds once the process has ended (about 10 s at most).
wait_for_exit() {
  for _ in $(seq 100); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
