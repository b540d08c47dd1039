#!/usr/bin/env bash
# An idle window sleeps until its display has something for it, and a key wakes it at once:
# under Xvfb a configured station with nothing attached idles on its map for a few seconds,
# then H is pressed just after a whole second, when nothing else is due for most of one, and
# the window is closed (SIGTERM) 0.4 s later. The screen it wrote on closing must be the help
# page: a key left waiting for the next whole second would still be unread when the close came.
# Usage: idle_key.sh ZEKO MAPS_DIR CONFIG_FILE WORK_DIR     (exit 77: no Xvfb or xdotool here)
set -euo pipefail
zeko=$1 maps=$2 config=$3 work=$4
source "$(dirname "$0")/xvfb.sh"

rm -rf "$work"
fresh_station "$work" "$maps" "$config"

start_xvfb "$work"

SDL_AUDIODRIVER=dummy "$zeko" --data "$work/data" --root "$work/root" --com1 none \
  --snapshot "$work/closed.txt" >"$work/zeko.log" 2>&1 &
zeko_pid=$!

wait_for_window "$work/zeko.log"
xdotool windowfocus --sync "$window"
sleep 4
# Just past a whole second of the wall clock, which the station's clock line follows.
while :; do
  fraction=$(date +%N)
  [ "${fraction:0:1}" = 0 ] && [ "${fraction:1:1}" -ge 5 ] && break
  sleep 0.01
done
xdotool key h
sleep 0.4
kill -TERM "$zeko_pid"
status=0
wait "$zeko_pid" || status=$?
zeko_pid=
expect_closed "$status" "$work" "HELP vr" "the key pressed while the window idled was not taken"
echo "the idle window took its key at once"
