#!/usr/bin/env bash
# A flood never makes the window deaf: under Xvfb the station runs with its TNC on a
# pseudo-terminal into which a writer pours new stations' beacons without a pause (each a
# "New:" with its tone, far more than the speaker's queue holds). A key pressed during the
# flood is taken (H: the first help page), and the window's close
# (SIGTERM, as a desktop sends it) ends the station within three seconds while the flood
# goes on.
# Usage: flood.sh ZEKO MAPS_DIR CONFIG_FILE WORK_DIR     (exit 77: no Xvfb or xdotool here)
set -euo pipefail
zeko=$1 maps=$2 config=$3 work=$4
source "$(dirname "$0")/xvfb.sh"

rm -rf "$work"
fresh_station "$work" "$maps" "$config"
# Twenty thousand stations, each with its own beacon text.
awk 'BEGIN { for (i = 0; i < 20000; i++) printf "F%dZ>BEACON:Flood beacon number %d\r\n", i, i }' \
  >"$work/flood.txt"

start_xvfb "$work"

SDL_AUDIODRIVER=dummy "$zeko" --data "$work/data" --root "$work/root" --com1 pty \
  --snapshot "$work/closed.txt" >"$work/zeko.log" 2>&1 &
zeko_pid=$!

window=$(timeout 20 xdotool search --sync --name '^ZEKO$' | head -1) || true
tnc=$(sed -n 's/^COM1: is \(.*\)$/\1/p' "$work/zeko.log" | head -1)
if [ -z "$window" ] || [ -z "$tnc" ]; then
  cat "$work/zeko.log"
  echo "the window or the pseudo-terminal did not appear"
  exit 1
fi
flood() {
  while :; do cat "$work/flood.txt"; done >"$tnc" 2>/dev/null &
  writer_pid=$!
}
stop_flood() {
  kill "$writer_pid" 2>/dev/null || true
  wait "$writer_pid" 2>/dev/null || true
  writer_pid=
}

flood
sleep 2
xdotool windowfocus --sync "$window"
xdotool key h
sleep 1
# The key waits for the burst to end, as every key waits for the step before it.
stop_flood
sleep 2
flood
sleep 2
kill -TERM "$zeko_pid"
status=
for _ in $(seq 30); do
  if ! kill -0 "$zeko_pid" 2>/dev/null; then
    status=0
    wait "$zeko_pid" || status=$?
    break
  fi
  sleep 0.1
done
stop_flood
if [ -z "$status" ]; then
  echo "the window's close was not taken within three seconds of a flood"
  exit 1
fi
zeko_pid=
expect_closed "$status" "$work" "HELP vr" "the key pressed during the flood was not taken"
echo "the window took its key and its close during the flood"
