// The map view and projection, the map catalogue, the four maps held in memory, the overlay
// switches and the cursor: everything the map screen keeps from one redraw to the next.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/tables_state.h"

namespace zeko {

constexpr int MAX_CATALOGUE_INDEX = 99;
constexpr int MAP_SLOTS = 4;
constexpr int MAX_MAP_POINTS = 1000;
constexpr int MAX_MAP_LABELS = 99;
constexpr int MAP_LABEL_WIDTH = 12;

constexpr double RANGE_MIN = 0.125;
constexpr double RANGE_MAX = 8192;
// 200 horizontal pixels span `viewRange` statute miles.
constexpr double RANGE_PIXELS = 10000;
// The pixel aspect of the 640x350 screen (48/35).
constexpr double ASPECT_X = 1.3714286;
constexpr int MAP_CENTRE_X = 320;

// One map named by MAPLIST.map: its file and the area it covers, `mapSize` nautical miles
// either side of its centre.
struct CatalogueEntry {
  std::string mapName;
  double mapLat = 0;
  double mapLon = 0;
  double mapSize = 0;
};

// A vector record: a point in map units, or a pen marker (x = 0) whose y is the colour.
struct MapPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// A place name printed while the view range is at or below its maximum range.
struct MapLabel {
  std::string name = std::string(MAP_LABEL_WIDTH, ' ');
  double lat = 0;
  double lon = 0;
  double maxRange = 0;
};

// One parsed map file. Records and labels count from 1.
struct MapSlot {
  std::string slotMapName;  // empty while the slot was never filled
  double slotOriginLat = 0;
  double slotOriginLon = 0;
  double slotScale = 0;  // vector units per degree
  double slotUseCount = 0;
  int slotPointCount = 0;
  int slotLabelCount = 0;
  std::array<MapPoint, MAX_MAP_POINTS + 1> points{};
  std::array<MapLabel, MAX_MAP_LABELS + 1> labels{};
};

// A point on the screen in pixels (reals; drawing takes the nearest whole pixel).
struct ScreenPoint {
  double x = 0;
  double y = 0;
};

// A point on the earth in degrees, north and west positive.
struct GeoPoint {
  double lat = 0;
  double lon = 0;
};

// A PositList entry as it was last plotted: the record and mark it was read from, its fields and
// the hours of its two time stamps. The fields are a function of the record and the mark alone,
// so they stand for as long as both read the same; whatever wrote the entry, a change shows.
struct PlottedEntry {
  bool read = false;
  StationRecord record;
  double marked = 0;
  StationFields fields;
  double receivedHours = 0;  // RECVED
  double enteredHours = 0;   // ENTERED, before any zulu offset
};

struct MapState {
  // The map files and catalogue whose damaged lines were reported, each reported once.
  std::vector<std::string> damagedFilesReported;
  // The view.
  double mapCentreLat = 0;
  double mapCentreLon = 0;
  double viewRange = 0;  // statute miles across 200 horizontal pixels
  double cursorLat = 0;
  double cursorLon = 0;
  double homeLat = 0, homeLon = 0, homeRange = 0;

  // The projection, derived at every redraw.
  double cosCentreLat = 1;
  double pixelsPerDegree = 40;
  double lonFactor = ASPECT_X;
  double cursorScale = 1;

  // The catalogue, read once at start-up; entries 1..mapCount.
  std::string catalogueFileName = "MAPLIST.map";
  std::string defaultPositionsName = "Default Positions";
  std::array<CatalogueEntry, MAX_CATALOGUE_INDEX + 1> catalogue{};
  int mapCount = 0;
  double defaultLat = 0, defaultLon = 0, defaultRange = 0;
  double zuluOffsetHours = 0;
  int currentMapIndex = 1;
  int previousMapIndex = 1;

  // The maps in memory.
  std::array<MapSlot, MAP_SLOTS> slots{};
  int nextLoadSlot = 0;  // 4: all four have been used
  int displaySlot = 0;   // -1: no map to draw

  // Station plotting.
  std::string justSymbol;
  std::uint16_t courseLineStyle = 0xFFFF;  // the style of the last course line drawn
  std::array<PlottedEntry, POSIT_CAPACITY + 2> plotted{};

  // Overlays.
  int bordersOn = 0;
  double borderMinSize = 256;

  // The cursor.
  double cursorPixelX = 0;
  double cursorPixelY = 0;
  std::string cursorPositionText;
  int readoutPending = 0;

  // The hook: the entry + and - reached, and where the hook circle was last drawn, so it can be
  // erased.
  int cycleIndex = 0;
  double hookCircleX = 0, hookCircleY = 0;
  bool hookCircleShown = false;
};

}  // namespace zeko
