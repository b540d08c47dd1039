#!/usr/bin/env bash
# Smoke test of the window: under Xvfb, start zeko with empty configuration, answer its first
# question (the callsign) with xdotool, end it as a desktop does (SIGTERM, which the window
# takes as a close), and check from the screen it wrote on closing that the answer was taken
# and the next question asked. Then a configured station hearing the built-in TNC, ended the
# same way, must leave its situation in BACKUP.BK. It runs as on a machine without sound or a runtime directory:
# whatever it prints on stderr is its own one-line messages, none of the libraries' noise.
# Usage: smoke.sh ZEKO MAPS_DIR CONFIG WORK_DIR   (exit 77: no Xvfb or xdotool here, skipped)
set -euo pipefail
zeko=$1 maps=$2 config=$3 work=$4

source "$(dirname "$0")/xvfb.sh"
rm -rf "$work"
fresh_station "$work" "$maps"

start_xvfb "$work"

env -u SDL_AUDIODRIVER -u XDG_RUNTIME_DIR "$zeko" --data "$work/data" --root "$work/root" \
  --snapshot "$work/closed.txt" >"$work/zeko.log" 2>"$work/zeko.err" &
zeko_pid=$!

wait_for_window "$work/zeko.log" "$work/zeko.err"
xdotool windowfocus --sync "$window"
xdotool type --delay 20 "n0call"
xdotool key Return
sleep 2

kill -TERM "$zeko_pid"
status=0
wait "$zeko_pid" || status=$?
zeko_pid=
cat "$work/zeko.log" "$work/zeko.err"
if grep -v '^zeko: ' "$work/zeko.err"; then
  echo "the lines above on stderr are not the station's own"
  exit 1
fi
expect_closed "$status" "$work" "COM(1), COM(2), or (N)one for TNC (1)?" \
  "the window did not take the typed callsign"
echo "the window took the keys and closed cleanly"

fresh_station "$work" "$maps" "$config"
env -u SDL_AUDIODRIVER -u XDG_RUNTIME_DIR "$zeko" --data "$work/data" --root "$work/root" \
  --com1 sim >"$work/zeko.log" 2>"$work/zeko.err" &
zeko_pid=$!
timeout 20 xdotool search --sync --name '^ZEKO$' >/dev/null || true
# Long enough for the built-in TNC's first stations to be heard.
sleep 6
kill -TERM "$zeko_pid"
status=0
wait "$zeko_pid" || status=$?
zeko_pid=
# Line 1 of the backup starts with the number of stations heard.
if [ "$status" -ne 0 ] || ! awk 'NR == 1 { exit !($1 > 0) }' "$work/data/BACKUP.BK" 2>/dev/null; then
  cat "$work/zeko.log" "$work/zeko.err" "$work/data/BACKUP.BK" 2>/dev/null || true
  echo "the station ended by SIGTERM (status $status) left no situation in BACKUP.BK"
  exit 1
fi
echo "the station ended by SIGTERM saved its situation to BACKUP.BK"
