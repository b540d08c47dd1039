#!/usr/bin/env bash
# Installs what the station needs, builds it and runs the whole test suite twice: once as
# built for use (warnings are errors), then once more built with the address and
# undefined-behaviour sanitizers, where any memory fault, leak or undefined behaviour fails
# the test that caused it. The fuzz targets run only in the first pass: they have their own
# sanitizer build. It builds in build-test/ and build-test-asan/ (ZEKO_BUILD_DIR), apart from
# the run command's build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
BUILD=${ZEKO_BUILD_DIR:-build-test}
JOBS=${ZEKO_JOBS:-$(nproc)}
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_WERROR=ON >/dev/null
cmake --build "$BUILD" -j"$JOBS"
ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS" --timeout 600

# GCC's uninitialised-use analysis gives false reports inside the standard library when the
# sanitizers instrument it; the warnings count in the first build.
SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD-asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$SANITIZE -Wno-maybe-uninitialized" >/dev/null
cmake --build "$BUILD-asan" -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$BUILD-asan" --output-on-failure -j"$JOBS" --timeout 600 -LE fuzz
