#!/usr/bin/env bash
# Installs what the station needs, builds it and starts it: in a window when a display is
# available, otherwise a headless run that writes PNG snapshots of the screen.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${ZEKO_BUILD_DIR:-build}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target zeko
# With no arguments: the demo station (a headless tour of its screens without a display).
if [ $# -eq 0 ]; then set -- --demo; fi
exec "$BUILD/zeko" "$@"
