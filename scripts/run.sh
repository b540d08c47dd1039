#!/usr/bin/env bash
# Installs what the station needs to build and run (not the test tool chain), builds it with
# the tools `cmake --install` puts beside it, and starts it: in a window when a display is
# available, otherwise a headless run that writes PNG snapshots of the screen. It builds in
# build/ (ZEKO_BUILD_DIR), apart from the test command's build, so neither rebuilds the other.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
BUILD=${ZEKO_BUILD_DIR:-build}
JOBS=${ZEKO_JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_TESTS=OFF -DZEKO_BENCH=OFF \
  >/dev/null
cmake --build "$BUILD" -j"$JOBS" --target zeko zeko-export zeko-mapmaker
# With no arguments: the demo station (a headless tour of its screens without a display).
if [ $# -eq 0 ]; then set -- --demo; fi
exec "$BUILD/zeko" "$@"
