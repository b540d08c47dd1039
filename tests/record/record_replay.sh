#!/usr/bin/env bash
# A headless session recorded and replayed: the replay at max and at 60 times the real pace
# ends on the live session's LATEST, POSITS and ALL screens (the slower one taking at least
# its sixtieth of the time); a headless replay leaves its end as a snapshot; a recording cut
# by kill -9 (and a last line cut in the middle) replays to its last whole line; a file that
# is no recording is refused naming it; an unreadable line and times going backwards are
# said once each; a full disk leaves the station running with its note; zeko-export gives the
# tracks of the stations heard in a recording, more points than the track memory holds.
# Usage: record_replay.sh ZEKO ZEKO_EXPORT MAPS_DIR CONFIG TESTS_DIR WORK_DIR
set -euo pipefail
zeko=$1 export=$2 maps=$3 config=$4 tests=$5 work=$6

rm -rf "$work"
mkdir -p "$work/data" "$work/root" "$work/live" "$work/max" "$work/x60"
cp -r "$maps"/. "$work/data/"
cp "$config" "$work/root/CFIG214.ZEK"
station=(--data "$work/data" --root "$work/root")
fail() {
  echo "$@"
  exit 1
}

(cd "$work/live" && "$zeko" --script "$tests/live.zs" "${station[@]}" --record "$work/rec.txt")
grep -q $'^recording\tZEKO 3.06\tN0ZEK\t' "$work/rec.txt" || fail "no header in the recording"
grep -q $'\tN3QZP>ZEKO,RELAY\\*:\\\\e\\[2J status with an escape \\\\z' "$work/rec.txt" ||
  fail "the escape and the ctrl-Z are not written escaped"

same_screens() {
  local dir=$1
  for screen in latest posits all; do
    diff "$work/live/$screen.txt" "$work/$dir/$screen.txt" ||
      fail "the replay at $dir ends on another $screen screen than the live session"
  done
}
(cd "$work/max" && "$zeko" --script "$tests/view.zs" "${station[@]}" --com1 "replay:$work/rec.txt@max")
same_screens max
start=$(date +%s%N)
(cd "$work/x60" && "$zeko" --script "$tests/view.zs" "${station[@]}" --com1 "replay:$work/rec.txt@60")
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
same_screens x60
echo "the replay at 60 times took $elapsed_ms ms"
# The last line is heard 54 s into the recording: at 60 times that is 0.9 s.
[ "$elapsed_ms" -ge 850 ] || fail "the replay at 60 times took $elapsed_ms ms, less than its pace allows"

"$zeko" --headless "${station[@]}" --com1 "replay:$work/rec.txt@max" --snapshot "$work/end.txt" >/dev/null
grep -q "At 1200  0:00:54/0:00:54 end" "$work/end.txt" || {
  cat "$work/end.txt"
  fail "the headless replay's snapshot does not show its end"
}

# kill -9 in the middle of a long session on the built-in TNC.
"$zeko" --script "$tests/long.zs" "${station[@]}" --com1 sim --record "$work/killed.txt" \
  >/dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  [ "$(cat "$work/killed.txt" 2>/dev/null | grep -c $'^[0-9]' || true)" -ge 5 ] && break
  sleep 0.1
done
kill -9 "$pid"
wait "$pid" 2>/dev/null || true
# Should the kill have come between two lines, the power goes in the middle of one.
printf '999.00\tN0CUT>BEACON:the power went in the mid' >>"$work/killed.txt"
# The time of the last whole entry, of whatever kind.
last=$(head -n -1 "$work/killed.txt" | awk -F '\t' '
  $1 ~ /^[0-9]/ { t = $1 } $1 ~ /^(cut|sent|sensor|sent2)$/ { t = $2 } END { print t }')
[ -n "$last" ] || fail "the killed session left no whole entry"
err=$("$zeko" --headless "${station[@]}" --com1 "replay:$work/killed.txt@max" \
  --snapshot "$work/killed-end.txt" 2>&1 >"$work/killed-end.log")
lines=$(wc -l <"$work/killed.txt")
[ "$err" = "zeko: $work/killed.txt:$((lines + 1)): cut off before its end; skipped" ] ||
  fail "the cut last line is not said once: $err"
seconds=${last%.*}
length=$(printf '%d:%02d:%02d' $((seconds / 3600)) $((seconds / 60 % 60)) $((seconds % 60)))
grep -qF "zeko: $work/killed.txt ($length) replayed" "$work/killed-end.log" || {
  cat "$work/killed-end.log"
  fail "the killed recording does not replay to its last whole line at $length"
}

# Not a recording at all: refused before anything starts, naming it.
for file in "$zeko" "$tests/live.zs"; do
  if err=$("$zeko" --headless "${station[@]}" --com1 "replay:$file@max" --snapshot "$work/no.png" 2>&1); then
    fail "$file was replayed"
  fi
  [ "$err" = "zeko: $file is not a recording or a traffic file" ] || fail "refused with: $err"
  [ ! -e "$work/no.png" ] || fail "the station started on $file"
done

# A line that cannot be read, and times that go backwards: each said once, the rest played.
awk '{ print } /Beacon number 2/ { print "54.50\tK9BAD>BEACON:bad \\q escape"; print "1.00\tK9OLD>BEACON:late" }' \
  "$work/rec.txt" >"$work/bad.txt"
err=$("$zeko" --headless "${station[@]}" --com1 "replay:$work/bad.txt@max" \
  --snapshot "$work/bad-end.txt" 2>&1 >/dev/null)
bad=$(grep -n 'K9BAD' "$work/bad.txt" | cut -d: -f1)
expected="zeko: $work/bad.txt:$bad: an escape that is not one of \\r \\n \\e \\z \\t \\\\ \\xHH; skipped
zeko: $work/bad.txt:$((bad + 1)): the times go backwards from here; played in file order"
[ "$err" = "$expected" ] || fail "the bad lines are said as: $err"

# The GPX tracks of the stations heard: those of the live session's POSITS list, and on a
# long session more points than the station's track memory holds at once.
tracks=$("$export" --maps "$maps" "$work/rec.txt" | grep -o '<trk><name>[^<]*' | cut -d'>' -f3 | tr '\n' ' ')
[ "$tracks" = "K3ZQN RACEBOAT W3ZQG W3ZQU " ] || fail "the recording's tracks are: $tracks"
printf 'boot\nrun 900\n' >"$work/run900.zs"
"$zeko" --script "$work/run900.zs" "${station[@]}" --com1 sim --record "$work/long.txt" >/dev/null
points=$("$export" --maps "$maps" "$work/long.txt" | grep -c '<trkpt')
[ "$points" -gt 198 ] || fail "a long recording gives only $points track points"

# A full disk: the station goes on and says why the recording stopped.
(cd "$work" && "$zeko" --script "$tests/full_disk.zs" "${station[@]}" --record /dev/full)
echo "recorded, replayed at max and 60 times, cut by kill -9, refused, exported, and recorded to a full disk"
