// Reading MAPLIST.map and choosing the map for the view.
#include "map/catalogue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/utilities.h"
#include "core/text.h"
#include "core/text_file.h"
#include "map/line_items.h"
#include "map/map_file.h"

namespace zeko {

namespace {

constexpr const char* BEGIN_LINE = "* BEGIN *";
// At this many entries the operator is warned, though up to 99 are kept.
constexpr int CROWDED_INDEX = 98;
// The most a catalogue may hold: 99 maps and many left out or explained, a few kB each way.
constexpr std::size_t CATALOGUE_BYTES_MOST = 256 * 1024;

std::string nextLine(TextFileReader& file) {
  return file.atEnd() ? std::string() : file.lineInput();
}

// A map file's name as a catalogue gives it: printable, with no control or binary bytes.
bool isPlainMapName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) >= ' ' && static_cast<unsigned char>(c) < 0x7F;
  });
}

void warnTooManyMaps(State& s) {
  s.platform.screen.cls();
  printAt(s, 12, 25, "Too many MAPS in MAPLIST.map file");
  printAt(s, 14, 16, "Remove mapnames for maps you dont need from the file.");
  delaySeconds(s, 5);
}

}  // namespace

double powerOfTwoRange(double range) {
  if (!(range > 0)) return RANGE_MIN;
  return std::pow(2.0, intPart(std::log(range) / std::log(2.0)));
}

void loadMapCatalogue(State& s) {
  MapState& m = s.map;
  // A missing catalogue is the caller's error trap's to report, by the catalogue's name; the
  // station cannot go on without it.
  TextFileReader file(s.platform.files.read(m.catalogueFileName, CATALOGUE_BYTES_MOST));
  int lineNumber = 0;
  int damagedAt = 0;
  const auto headerNumber = [&] {
    ++lineNumber;
    LineItems items(nextLine(file));
    const double value = items.number();
    if (items.damaged() && damagedAt == 0) damagedAt = lineNumber;
    return value;
  };
  m.defaultLat = headerNumber();
  m.defaultLon = headerNumber();
  m.defaultRange = headerNumber();
  m.zuluOffsetHours = headerNumber();
  m.mapCentreLat = m.defaultLat;
  m.mapCentreLon = m.defaultLon;
  m.viewRange = powerOfTwoRange(m.defaultRange);
  m.cursorLat = m.mapCentreLat;
  m.cursorLon = m.mapCentreLon;

  bool begun = false;
  while (!begun && !file.atEnd()) {
    ++lineNumber;
    begun = file.lineInput() == BEGIN_LINE;
  }
  if (!begun) {
    reportMapError(s, m.catalogueFileName, "-NoBEGIN");
    return;
  }

  // A damaged entry is left out: the maps that can be read are used.
  int i = 1;
  while (!file.atEnd() && i <= MAX_CATALOGUE_INDEX) {
    const std::string line = file.lineInput();
    ++lineNumber;
    if (trim(line).empty()) continue;
    LineItems items(line);
    CatalogueEntry entry;
    entry.mapName = items.text();
    entry.mapLat = items.number();
    entry.mapLon = items.number();
    entry.mapSize = items.number();
    // A "*" before the name disables the map; the next entry takes its number.
    if (left(entry.mapName, 1) == "*") continue;
    if (items.damaged() || !isPlainMapName(entry.mapName)) {
      if (damagedAt == 0) damagedAt = lineNumber;
      continue;
    }
    m.catalogue[static_cast<std::size_t>(i)] = entry;
    m.mapCount = i;
    ++i;
  }
  if (damagedAt > 0)
    reportDamagedLine(s, m.catalogueFileName, damagedAt, "the maps that can be read are used");
  if (i >= CROWDED_INDEX) warnTooManyMaps(s);
}

void selectMap(State& s) {
  MapState& m = s.map;
  m.currentMapIndex = 1;
  m.cosCentreLat = std::cos(m.mapCentreLat / 57.296);
  // The range in statute miles is compared directly with the size in nautical miles.
  for (int i = 1; i <= m.mapCount; ++i) {
    const CatalogueEntry& e = m.catalogue[static_cast<std::size_t>(i)];
    if (std::fabs(m.mapCentreLon - e.mapLon) * 60 * m.cosCentreLat + m.viewRange < e.mapSize &&
        std::fabs(m.mapCentreLat - e.mapLat) * 60 + m.viewRange < e.mapSize) {
      m.previousMapIndex = m.currentMapIndex;
      m.currentMapIndex = i;
    }
  }
}

}  // namespace zeko
