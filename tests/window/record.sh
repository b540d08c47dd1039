#!/usr/bin/env bash
# A window session recorded and replayed in a window: under Xvfb a configured station hearing
# the built-in TNC with --record is closed after a few seconds and must leave a recording with
# its header and the lines heard; that recording replayed in the window at the real pace,
# made faster twice with F12 (to 60 times), is at its end two seconds later, and the screen
# written on closing shows the replay's progress at its end with the recording's last station
# on the map.
# Usage: record.sh ZEKO MAPS_DIR CONFIG_FILE WORK_DIR     (exit 77: no Xvfb or xdotool here)
set -euo pipefail
zeko=$1 maps=$2 config=$3 work=$4
source "$(dirname "$0")/xvfb.sh"

rm -rf "$work"
mkdir -p "$work"
fresh_station "$work" "$maps" "$config"
start_xvfb "$work"

SDL_AUDIODRIVER=dummy "$zeko" --data "$work/data" --root "$work/root" --com1 sim \
  --record "$work/rec.txt" >"$work/zeko.log" 2>&1 &
zeko_pid=$!
wait_for_window "$work/zeko.log"
sleep 8
kill -TERM "$zeko_pid"
status=0
wait "$zeko_pid" || status=$?
zeko_pid=
[ "$status" -eq 0 ] || { cat "$work/zeko.log"; echo "the recorded window ended with $status"; exit 1; }
if ! grep -q $'^recording\tZEKO 3.06\tN0ZEK\t' "$work/rec.txt" ||
  ! grep -q $'^[0-9.]*\t.*K3ZQN>ZEKO' "$work/rec.txt"; then
  cat "$work/rec.txt"
  echo "the window session left no recording of what it heard"
  exit 1
fi
echo "the window session left its recording"

fresh_station "$work" "$maps" "$config"
SDL_AUDIODRIVER=dummy "$zeko" --data "$work/data" --root "$work/root" \
  --com1 "replay:$work/rec.txt" --snapshot "$work/closed.txt" >"$work/zeko.log" 2>&1 &
zeko_pid=$!
wait_for_window "$work/zeko.log"
xdotool windowfocus --sync "$window"
xdotool key F12 F12
sleep 2
kill -TERM "$zeko_pid"
status=0
wait "$zeko_pid" || status=$?
zeko_pid=
expect_closed "$status" "$work" " end" "the replay made faster with F12 was not at its end"
expect_closed "$status" "$work" "K3ZQN" "the replay's stations are not on the map"
echo "the replay in the window went faster with F12 and kept its end on screen"
