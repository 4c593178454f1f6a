# Sourced by window tests: a private Xvfb display with openbox as window
# manager, so that a window can be closed from outside the way a user closes
# it (wmctrl -c sends WM_DELETE_WINDOW). Gives the caller $work (a scratch
# directory) and the array pids (processes to end on exit).

fail() { echo "FAIL: $*" >&2; exit 1; }

# A scratch directory and the processes started in it, removed and ended
# when the test exits.
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

start_x_session() {
  # Xvfb picks a free display and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  export GDK_BACKEND=x11

  # A window manager that ends before it answers (seen on a loaded machine)
  # is started again, three times at most.
  for _ in 1 2 3; do
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    local wm=$!
    pids+=("$wm")
    for _ in $(seq 300); do
      wmctrl -m >/dev/null 2>&1 && return 0
      kill -0 "$wm" 2>/dev/null || break
      sleep 0.1
    done
  done
  fail "window manager did not start: $(tail -n 5 "$work/openbox.log") $(tail -n 5 "$work/xvfb.log")"
}

# The waits are generous: on a loaded machine (parallel tests, sanitizer
# builds) a GTK program can take many seconds to map its first window.

# wait_for_window TITLE: succeeds once a window of that exact title is mapped.
wait_for_window() {
  for _ in $(seq 600); do
    wmctrl -l | grep -q " $1\$" && return 0
    sleep 0.1
  done
  return 1
}

# wait_for_exit PID: succeeds once the process has ended (about 30 s at most).
wait_for_exit() {
  for _ in $(seq 300); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}

# close_and_wait TITLE PID: asks the window TITLE to close (WM_DELETE_WINDOW)
# and succeeds once PID has ended (about 30 s at most). The request is sent
# again every 2 s while PID runs: on a loaded machine one sent while the
# window manager is still taking the window on can be lost.
close_and_wait() {
  for _ in $(seq 15); do
    wmctrl -c "$1" 2>/dev/null || true
    for _ in $(seq 20); do
      kill -0 "$2" 2>/dev/null || return 0
      sleep 0.1
    done
  done
  return 1
}

# wait_for_lines FILE N: succeeds once FILE holds at least N lines (about 30 s at most).
wait_for_lines() {
  for _ in $(seq 300); do
    [ "$(wc -l <"$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
