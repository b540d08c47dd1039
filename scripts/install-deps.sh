#!/usr/bin/env bash
# Installs the Debian packages the station needs: `run` what building and running it takes
# (scripts/run.sh) and the situation page's npm libraries, `test` that and the test tool chain
# (scripts/test.sh; the default).
# Packages already installed are left alone; apt says what it installs.
#   scripts/install-deps.sh [run|test]
set -euo pipefail
SET=${1:-test}
RUN_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  console-setup-linux
  libmicrohttpd-dev nlohmann-json3-dev nodejs
)
TEST_PACKAGES=(
  clang clang-format
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool xauth
  gpsd gpsd-clients
  gpsbabel
  chromium
)
# The fuzzer runtime of the default clang: one name on every current release, or the one of
# clang's own version where there is no such name yet. The first the archive has is taken.
FUZZER_RUNTIME=(libclang-rt-dev "libclang-rt-\$CLANG-dev")

case $SET in
  run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  test) PACKAGES=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
updated=false
apt_install() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  if ! $updated; then
    echo "zeko: updating the package lists"
    $SUDO apt-get update -q
    updated=true
  fi
  echo "zeko: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends \
    "${missing[@]}" </dev/null
}
# The first of the names the archive knows.
available() {
  local name
  for name in "$@"; do
    if apt-cache show --no-all-versions "$name" >/dev/null 2>&1; then
      echo "$name"
      return 0
    fi
  done
  return 1
}

apt_install "${PACKAGES[@]}"
if [ "$SET" = test ]; then
  CLANG=$(clang -dumpversion | cut -d. -f1)
  names=()
  for name in "${FUZZER_RUNTIME[@]}"; do names+=("${name//\$CLANG/$CLANG}"); done
  runtime=$(available "${names[@]}") || {
    echo "zeko: the archive has none of ${names[*]} (the fuzzer runtime)" >&2
    exit 1
  }
  apt_install "$runtime"
fi

# npm comes with some builds of nodejs and as a package of its own with Debian's.
command -v npm >/dev/null || apt_install npm
# The situation page's libraries (and its browser tests' driver), as web/package-lock.json pins
# them.
# Installed once for each lock: a second run (the run command inside the test suite) leaves the
# installed tree alone while other tests use it.
WEB="$(dirname "$0")/../web"
if ! cmp -s "$WEB/package-lock.json" "$WEB/node_modules/.installed-lock.json"; then
  echo "zeko: installing the situation page's libraries"
  (cd "$WEB" && npm ci --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock.json)
fi
