# Sourced by the window tests: skips the test (exit 77) where Xvfb or xdotool is missing, and
# starts Xvfb on a display number it finds free itself (so window tests may run side by side),
# with DISPLAY exported and its process id in xvfb_pid for the test's own clean-up.
# Usage: start_xvfb WORK_DIR
start_xvfb() {
  local work=$1 display=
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
