// Map files and the four map slots. A map file is an eight-line header (origin latitude and
// longitude, vector units per degree), vector records (points, and x = 0 pen markers carrying a
// colour; m = -1 ends them) and place-name labels.
#include "map/map_file.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/error_trap.h"
#include "console/utilities.h"
#include "core/text.h"
#include "core/text_file.h"
#include "map/line_items.h"

namespace zeko {

namespace {

// Lines 1-3: origin latitude and longitude, vector units per degree.
constexpr int HEADER_ORIGIN_LINES = 3;
constexpr double END_OF_VECTORS = -1;
// The most a map file may hold: its header, every point and label a slot takes, at lines
// several times as long as the map maker writes.

std::string nextLine(TextFileReader& file) {
  return file.atEnd() ? std::string() : file.lineInput();
}

// The nearest 16-bit integer; a far-off value stops at the end of the range.
std::int16_t toInt16(double value) {
  if (!(value == value)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::floor(value + 0.5), -32768.0, 32767.0));
}

// The slot the next load fills: the next unused one, else the least used (the lowest number on
// equal counts), after which every count starts again from 1.
int chooseSlot(MapState& m) {
  if (m.nextLoadSlot <= MAP_SLOTS - 1) return m.nextLoadSlot;
  int least = 0;
  double leastCount = 9999;
  for (int k = 0; k < MAP_SLOTS; ++k) {
    if (m.slots[static_cast<std::size_t>(k)].slotUseCount < leastCount) {
      leastCount = m.slots[static_cast<std::size_t>(k)].slotUseCount;
      least = k;
    }
  }
  for (MapSlot& slot : m.slots) slot.slotUseCount = 1;
  return least;
}

void showLoadingBanner(State& s, const std::string& name) {
  const Geometry& g = s.geometry;
  printAt(s, 25, 1,
          left("   ******   LOADING  NEW  MAP  (" + name + ")  INTO  ON-LINE  MEMORY   ******   ",
               Screen::COLS));
  s.platform.screen.box(0, 24 * g.rowHeight, 639, 25 * g.rowHeight - 1, 11);
}

// The redraw goes on with slot 0, or with no map at all while slot 0 was never filled.
void fallBackToSlot0(State& s) {
  s.map.displaySlot = s.map.slots[0].slotMapName.empty() ? -1 : 0;
  delaySeconds(s, 1);
}

}  // namespace

int findSlot(const State& s, std::string_view name) {
  int found = -1;
  for (int k = 0; k < MAP_SLOTS; ++k)
    if (s.map.slots[static_cast<std::size_t>(k)].slotMapName == name) found = k;
  return found;
}

bool parseMapFile(std::string_view text, double yScale, MapSlot& slot, int* firstDamagedLine) {
  TextFileReader file{std::string(text)};
  int lineNumber = 0;
  int damagedAt = 0;
  const auto take = [&](LineItems& items) {
    if (items.damaged() && damagedAt == 0) damagedAt = lineNumber;
    return !items.damaged();
  };
  const auto headerNumber = [&] {
    ++lineNumber;
    LineItems items(nextLine(file));
    const double value = items.number();
    take(items);
    return value;
  };
  slot.slotOriginLat = headerNumber();
  slot.slotOriginLon = headerNumber();
  slot.slotScale = headerNumber();
  for (int line = 4; line <= HEADER_LINES; ++line, ++lineNumber) nextLine(file);

  // A damaged line is passed over: the lines around it are drawn.
  int i = 0;
  bool labelsFollow = false;
  while (!labelsFollow && !file.atEnd()) {
    const std::string line = file.lineInput();
    ++lineNumber;
    if (trim(line).empty()) continue;
    LineItems items(line);
    const double x = items.number();
    const double y = items.number();
    const double colour = toInt16(x) == 0 ? items.number() : 0;
    if (!take(items)) continue;
    if (i == MAX_MAP_POINTS) return false;
    MapPoint& point = slot.points[static_cast<std::size_t>(++i)];
    point.x = toInt16(x);
    if (point.x == 0) {
      point.y = toInt16(colour);
      labelsFollow = y == END_OF_VECTORS;
    } else {
      point.y = toInt16(y * yScale);
    }
  }
  slot.slotPointCount = i;

  // A file without the closing marker has no labels.
  int j = 0;
  while (labelsFollow && !file.atEnd()) {
    const std::string line = file.lineInput();
    ++lineNumber;
    if (trim(line).empty()) continue;
    LineItems items(line);
    const std::string name = items.text();
    const double lat = items.number();
    const double lon = items.number();
    const double maxRange = items.number();
    if (!take(items)) continue;
    if (j == MAX_MAP_LABELS) return false;
    MapLabel& label = slot.labels[static_cast<std::size_t>(++j)];
    label.name = padTo(name, MAP_LABEL_WIDTH);
    label.lat = lat;
    label.lon = lon;
    label.maxRange = maxRange;
  }
  slot.slotLabelCount = j;
  if (firstDamagedLine != nullptr) *firstDamagedLine = damagedAt;
  return true;
}

void reportDamagedLine(State& s, std::string_view name, int line, std::string_view consequence) {
  std::vector<std::string>& reported = s.map.damagedFilesReported;
  if (std::find(reported.begin(), reported.end(), name) != reported.end()) return;
  reported.emplace_back(name);
  const std::string text = std::string(name) + " line " + std::to_string(line) +
                           " could not be read: " + std::string(consequence);
  printAt(s, 24, 1, padTo(left(text, Screen::COLS), Screen::COLS));
  s.platform.deviceLog(text);
}

void reportMapError(State& s, std::string_view name, std::string_view suffix) {
  Screen& screen = s.platform.screen;
  screen.locate(1, 60);
  screen.print(std::string(name) + std::string(suffix));
  screen.printLine();
}

void loadMapIntoSlot(State& s) {
  MapState& m = s.map;
  const int slot = chooseSlot(m);
  const std::string name = m.catalogue[static_cast<std::size_t>(m.currentMapIndex)].mapName;
  showLoadingBanner(s, name);

  // A file that cannot be read is the error trap's to report, by this name.
  std::string text;
  if (!underTrap(s, name, [&] { text = s.platform.files.read(name, MAP_FILE_BYTES_MOST); })) {
    fallBackToSlot0(s);
    return;
  }

  // Parsed aside first, so that a map too big for a slot leaves the slot as it was.
  MapSlot parsed;
  int damagedLine = 0;
  if (!parseMapFile(text, s.geometry.yScale, parsed, &damagedLine)) {
    reportMapError(s, name, "-TooBig");
    fallBackToSlot0(s);
    return;
  }
  // Without its origin and scale nothing of the map can be placed.
  if (damagedLine >= 1 && damagedLine <= HEADER_ORIGIN_LINES) {
    reportDamagedLine(s, name, damagedLine, "the map is left out");
    fallBackToSlot0(s);
    return;
  }
  if (damagedLine > 0) reportDamagedLine(s, name, damagedLine, "the rest of the map is drawn");
  MapSlot& target = m.slots[static_cast<std::size_t>(slot)];
  parsed.slotMapName = name;
  parsed.slotUseCount = target.slotUseCount;
  target = std::move(parsed);
  m.displaySlot = slot;
  m.nextLoadSlot = slot + 1;
}

}  // namespace zeko
