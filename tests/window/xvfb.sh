# shellcheck shell=bash
# Sourced by the window tests: skips the test (exit 77) where Xvfb or xdotool is missing, and
# starts Xvfb on a display number it finds free itself (so window tests may run side by side),
# with DISPLAY exported and its process id in xvfb_pid; when the test ends, finish ends it and
# whatever the test left in zeko_pid and writer_pid.
# Usage: start_xvfb WORK_DIR
start_xvfb() {
  local work=$1 display=
  trap finish EXIT
  for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
  done
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    display=$(cat "$work/display")
    [ -n "$display" ] && [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$display"
}

# Kills what the test started and has not ended itself: a writer, the station, the Xvfb.
finish() {
  local pid
  for pid in "${writer_pid:-}" "${zeko_pid:-}" "${xvfb_pid:-}"; do
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  done
}

# Fails the test unless the station ended with status 0 and the screen it wrote on closing
# (WORK_DIR/closed.txt) holds TEXT. Usage: expect_closed STATUS WORK_DIR TEXT FAILURE
expect_closed() {
  local status=$1 work=$2 text=$3 failure=$4
  if [ "$status" -ne 0 ]; then
    cat "$work/zeko.log" 2>/dev/null || true
    echo "zeko ended with status $status on closing"
    exit 1
  fi
  if ! grep -qF "$text" "$work/closed.txt"; then
    cat "$work/closed.txt" 2>/dev/null || true
    echo "$failure"
    exit 1
  fi
}

# WORK_DIR/data made a copy of the maps and WORK_DIR/root empty, or holding CONFIG_FILE as the
# station's configuration. Usage: fresh_station WORK_DIR MAPS_DIR [CONFIG_FILE]
fresh_station() {
  local work=$1 maps=$2 config=${3:-}
  rm -rf "$work/data" "$work/root"
  mkdir -p "$work/data" "$work/root"
  cp -r "$maps"/. "$work/data/"
  if [ -n "$config" ]; then cp "$config" "$work/root/CFIG214.ZEK"; fi
}

# The station's window, in `window`, once it has appeared; the test fails, showing the FILEs,
# when it does not within 20 seconds. Usage: wait_for_window FILE...
wait_for_window() {
  window=$(timeout 20 xdotool search --sync --name '^ZEKO$' | head -1) || true
  if [ -z "$window" ]; then
    cat "$@" 2>/dev/null || true
    echo "the window did not appear"
    exit 1
  fi
}
