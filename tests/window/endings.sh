#!/usr/bin/env bash
# Every way the demo station in its window can be ended from outside ends it as closing the
# window does: its display going away (the X server killed), SIGHUP (its terminal closing),
# SIGINT and SIGTERM. Each time the demo runs a few seconds under its own Xvfb, with its scratch
# copy under WORK_DIR/tmp and its kept situation under WORK_DIR/state; after the ending it must
# have exited 0, said on stderr how it ended, kept a BACKUP.BK with the stations it heard, and
# left no scratch copy behind.
# Usage: endings.sh ZEKO WORK_DIR     (exit 77: no Xvfb or xdotool here, skipped)
set -euo pipefail
zeko=$1 work=$2
source "$(dirname "$0")/xvfb.sh"

rm -rf "$work"
for ending in display HUP INT TERM; do
  run=$work/$ending
  mkdir -p "$run/tmp" "$run/state"
  start_xvfb "$run"
  XDG_STATE_HOME=$run/state TMPDIR=$run/tmp SDL_AUDIODRIVER=dummy "$zeko" --demo \
    >"$run/zeko.log" 2>"$run/zeko.err" &
  zeko_pid=$!
  wait_for_window "$run/zeko.log" "$run/zeko.err"
  # Long enough for the built-in TNC's first stations to be heard.
  sleep 6
  if [ "$ending" = display ]; then
    kill "$xvfb_pid"
    said="the display $DISPLAY went away"
  else
    kill "-$ending" "$zeko_pid"
    said="SIG$ending came"
  fi
  status=0
  wait "$zeko_pid" || status=$?
  zeko_pid=
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
  backup=$run/state/zeko/demo/BACKUP.BK
  fail() {
    cat "$run/zeko.log" "$run/zeko.err"
    ls -R "$run/tmp" "$run/state"
    echo "ended by $ending: $1"
    exit 1
  }
  [ "$status" -eq 0 ] || fail "the station exited with status $status"
  grep -qF "$said" "$run/zeko.err" || fail "stderr does not say \"$said\""
  # Line 1 of the backup starts with the number of stations heard.
  awk 'NR == 1 { exit !($1 > 0) }' "$backup" 2>/dev/null || fail "no situation in $backup"
  [ -z "$(ls -A "$run/tmp")" ] || fail "the scratch copy was left behind"
  echo "ended by $ending: BACKUP.BK kept, the scratch copy removed"
done
