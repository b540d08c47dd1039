#!/usr/bin/env bash
# Regenerates the bundled maps in data/maps, replacing every .map file there: the world, North
# America and ever closer maps of the Chesapeake Bay and Delaware Valley, from GMT's
# coastlines, rivers and borders (Debian's gmt, gmt-gshhg-low, gmt-gshhg-high and gmt-dcw),
# made with zeko-mapmaker. The station itself needs no GMT: the generated files are committed.
set -euo pipefail
cd "$(dirname "$0")/.."

GMT_PACKAGES=(gmt gmt-gshhg-low gmt-gshhg-high gmt-dcw)
installed=$(dpkg-query -W -f='${db:Status-Abbrev}\n' "${GMT_PACKAGES[@]}" 2>/dev/null | grep -c '^ii' || true)
if [ "$installed" -ne ${#GMT_PACKAGES[@]} ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "zeko: installing ${GMT_PACKAGES[*]}"
  $SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q \
    --no-install-recommends "${GMT_PACKAGES[@]}" </dev/null
fi

# ZEKO_MAPMAKER names a map maker already built; otherwise it is built here.
MAKER=${ZEKO_MAPMAKER:-}
if [ -z "$MAKER" ]; then
  scripts/install-deps.sh run
  BUILD=${ZEKO_BUILD_DIR:-build}
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEKO_TESTS=OFF -DZEKO_BENCH=OFF \
    >/dev/null
  cmake --build "$BUILD" --target zeko-mapmaker -j4 >/dev/null
  MAKER=$(pwd)/$BUILD/tools/mapmaker/zeko-mapmaker
fi

OUT=$(pwd)/data/maps
PLACES=$OUT/places.txt
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
rm -f "$OUT"/*.map

# The view the station starts with (latitude, west longitude, range in statute miles) and the
# hours from a zulu time stamp to the PC clock (eastern standard time).
DEFAULT_VIEW=39.3,76.2,64
ZULU_OFFSET=-5

# Rivers and borders are simplified more than the coastline, which gets most of the records.
RIVER_COARSENESS=2
BORDER_COARSENESS=1.5

# GMT writes its history file in the directory it runs in: keep that out of the tree.
coast() { (cd "$WORK" && gmt coast "$@" -M); }

# map FILE LAT LON SIZE RESOLUTION COAST_AREA RIVERS BORDERS TITLE
#   RESOLUTION: GMT's c, l, i or h; COAST_AREA: smallest island or lake kept, km²;
#   RIVERS and BORDERS: GMT's -I and -N options ("" for none).
map() {
  local file=$1 lat=$2 lon=$3 size=$4 resolution=$5 area=$6 rivers=$7 borders=$8 title=$9
  local region lines=()
  region=$("$MAKER" --centre "$lat,$lon" --size "$size" --gmt-region)
  coast "$region" -D"$resolution" -A"$area" -W >"$WORK/coast.gmt"
  lines+=(--lines 11 "$WORK/coast.gmt")
  if [ -n "$rivers" ]; then
    # shellcheck disable=SC2086
    coast "$region" -D"$resolution" $rivers >"$WORK/rivers.gmt"
    lines+=(--lines 11 "$WORK/rivers.gmt" --coarser "$RIVER_COARSENESS")
  fi
  if [ -n "$borders" ]; then
    # shellcheck disable=SC2086
    coast "$region" -D"$resolution" $borders >"$WORK/borders.gmt"
    lines+=(--lines 6 "$WORK/borders.gmt" --coarser "$BORDER_COARSENESS")
  fi
  "$MAKER" --centre "$lat,$lon" --size "$size" "${lines[@]}" --places "$PLACES" \
    --title "$title" --output "$OUT/$file" --catalogue "$OUT/MAPLIST.map" \
    --default-view "$DEFAULT_VIEW" --zulu-offset "$ZULU_OFFSET"
}

# Large areas first: the station shows the last map in the catalogue that holds the view, and
# the first is its fallback. Over the demo area, every view centred between 38 and 41 degrees
# north and 74 and 78 west finds a map meant for its range: the world at 8192 and 4096, then
# 2048, 1024, 512, 256 and 128, 64, 32, and 16 and 8.
map WORLD.map 0 0 10800 l 20000 "" "-N1" "The world"
map NAMERICA.map 45 95 3300 l 20000 "" "-N1 -N2" "North America"
map EASTUS.map 39.5 76 1200 i 500 "-I1" "-N1 -N2" "Eastern United States"
map MIDATL.map 39.5 76 640 i 50 "-I1 -I2" "-N1 -N2" "Mid-Atlantic states"
map CHESDEL.map 39.5 76 360 h 10 "-I1 -I2 -I3" "-N2" "Chesapeake Bay and Delaware Valley"
map BAYAREA.map 39.5 76 170 h 10 "-I1 -I2 -I3" "-N2" "Chesapeake Bay and Delaware Bay"
# Tiles named for their centres: four for range 32, nine for ranges 16 and 8.
tiles() {
  local size=$1 lats=$2 lons=$3 lat lon
  for lat in $lats; do
    for lon in $lons; do
      map "N${lat/./}W${lon/./}.map" "$lat" "$lon" "$size" h 0 "-Ir" "-N2" \
        "Chesapeake Bay and Delaware Valley at ${lat}N ${lon}W"
    done
  done
}
tiles 100 "38.8 40.2" "75.0 77.0"
tiles 50 "38.5 39.5 40.5" "74.7 76.0 77.3"
du -ch "$OUT"/*.map | tail -1
echo "Look at the maps around the demo home: ctest --test-dir build -R mapmaker.views draws them"
echo "in build/tests/mapmaker-views; copy the pictures to tests/mapmaker/views once they are right."
