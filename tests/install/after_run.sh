#!/usr/bin/env bash
# The README's way in, from the source tree: the run command (scripts/run.sh, here asked only
# for the version instead of the demo) builds in a build directory of its own, and
# `cmake --install` of that build then installs a working station: every program it puts in
# bin/ is there and runs, zeko-export among them, the installed station starts headless.
# Usage: after_run.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work/cwd"
ZEKO_BUILD_DIR=$work/build ZEKO_JOBS=${ZEKO_JOBS:-4} "$source/scripts/run.sh" --version \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; echo "scripts/run.sh failed"; exit 1; }
if ! cmake --install "$work/build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "cmake --install after scripts/run.sh failed"
  exit 1
fi
for program in zeko zeko-export zeko-mapmaker; do
  [ -x "$work/prefix/bin/$program" ] || { echo "no bin/$program installed"; exit 1; }
done
"$work/prefix/bin/zeko-export" --help >"$work/export.txt" 2>&1 || true
grep -qi "usage" "$work/export.txt" || { cat "$work/export.txt"; echo "zeko-export does not run"; exit 1; }
(cd "$work/cwd" && env -u DISPLAY XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/config" \
  XDG_STATE_HOME="$work/state" "$work/prefix/bin/zeko" --headless --snapshot screen.txt \
  >"$work/zeko.log" 2>&1) || { cat "$work/zeko.log"; echo "the installed station did not start"; exit 1; }
if [ ! -s "$work/cwd/screen.txt" ] || grep -q "MAPLIST.map-NotFound" "$work/cwd/screen.txt"; then
  cat "$work/zeko.log" "$work/cwd/screen.txt" 2>/dev/null || true
  echo "the installed station found no maps"
  exit 1
fi
echo "scripts/run.sh, then cmake --install: a working station with zeko-export"
