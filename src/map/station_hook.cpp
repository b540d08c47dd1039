// The hook on the map: the station at the cursor, its information box and hook circle, and the
// map kept ahead of a tracked station as it moves.
#include "map/station_hook.h"

#include <cmath>
#include <string>

#include "console/utilities.h"
#include "core/text.h"
#include "map/cursor.h"
#include "map/view.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr int HOOK_RADIUS = 20;
// The longest text row 22 shows before a station's name.
constexpr int ROW22_TEXT_WIDTH = 18;
constexpr double HOOK_REACH = 0.0008;  // degrees per mile of range

int hookColour(const State& s, const StationFields& r) {
  if (isOn(s.tables.hooked)) return 14;
  return r.recSymbol == '_' ? 9 : 10;
}

void eraseHookCircle(State& s) {
  MapState& m = s.map;
  if (!m.hookCircleShown) return;
  s.platform.screen.circle(m.hookCircleX, m.hookCircleY, HOOK_RADIUS, 0);
  m.hookCircleShown = false;
}

void drawHookCircle(State& s, int colour) {
  eraseHookCircle(s);
  const ScreenPoint at = toScreen(s, s.map.cursorLat, s.map.cursorLon);
  MapState& m = s.map;
  m.hookCircleX = at.x;
  m.hookCircleY = at.y;
  m.hookCircleShown = true;
  s.platform.screen.circle(at.x, at.y, HOOK_RADIUS, colour);
}

// The small box around the name on row 22.
void nameBox(State& s, int colour) {
  const int rowHeight = s.geometry.rowHeight;
  s.platform.screen.box(0, 21 * rowHeight, 127, 22 * rowHeight, colour);
}

}  // namespace

void rowBox(State& s, int row, int colour) {
  const int rowHeight = s.geometry.rowHeight;
  s.platform.screen.box(0, (row - 1) * rowHeight, 639, row * rowHeight - 1, colour);
}

// The unhook drawing: the name box in green, no hook, no circle, row 25 blank.
void releaseHook(State& s) {
  nameBox(s, 10);
  s.tables.hooked = OFF;
  eraseHookCircle(s);
  clearStatusLine(s);
}

void showStationInfo(State& s) {
  Tables& t = s.tables;
  const StationFields r = unpackStationRecord(t, t.positIndex);
  if (r.stationLat != 0 || r.stationLon != 0) {
    s.map.cursorLat = r.stationLat;
    s.map.cursorLon = r.stationLon;
  } else {
    s.map.cursorLat = s.map.mapCentreLat;
    s.map.cursorLon = s.map.mapCentreLon;
  }
  updateCursor(s);
  const int colour = hookColour(s, r);
  drawHookCircle(s, colour);

  const StationRecord& record = t.PositList[t.positIndex];
  // Padded over the longest text row 22 shows ("Redo from start..."), so none of it is left.
  printAt(s, 22, 1,
          padTo(std::string(isOn(t.hooked) ? "Hooked " : "Cursr@ ") + record.callsign(),
                ROW22_TEXT_WIDTH));
  nameBox(s, colour);
  printAt(s, 23, 1, "Pos:" + left(record.reportText(), 76));
  // The station's beacon line becomes the entry worked on. An object has none: then the entry
  // the caller works on stays, since a report being decoded can lead here through tracking and
  // still writes its LATEST entry.
  const int beacon = findLatest(t, record.key());
  if (beacon >= 0) {
    t.latestIndex = beacon;
    printAt(s, 24, 1, "Bcn:" + left(t.LatestList[beacon].beaconText(), 75));
  }
  const int rowHeight = s.geometry.rowHeight;
  s.platform.screen.box(0, 22 * rowHeight, 639, 24 * rowHeight - 1, colour);
  if (isOn(t.hooked)) {
    printAt(s, 25, 1,
            "*****|  Move cursor then INS key to re-position   |   DEL key to delete  |*****");
    rowBox(s, 25, 14);
  }
}

void viewStation(State& s, int index) {
  s.tables.positIndex = index;
  s.tables.hooked = OFF;
  s.tables.hookedIndex = -1;
  showStationInfo(s);
}

void hookStation(State& s, int index) {
  s.tables.positIndex = index;
  s.tables.hooked = ON;
  s.tables.hookedIndex = index;
  showStationInfo(s);
}

void showStationOnMap(State& s) {
  const StationFields r = unpackStationRecord(s.tables, s.tables.positIndex);
  if (r.stationLat != 0 && r.stationLon != 0) {
    s.map.mapCentreLat = r.stationLat;
    s.map.mapCentreLon = r.stationLon;
  }
  selectMapAndRedraw(s);
  viewStation(s, s.tables.positIndex);
}

void hookAtCursor(State& s) {
  Tables& t = s.tables;
  const double reach = s.map.viewRange * HOOK_REACH;
  t.positIndex = -1;
  for (int i = 0; i <= t.positCount; ++i) {
    const StationFields r = unpackStationRecord(t, i);
    if (std::fabs(r.stationLat - s.map.cursorLat) < reach &&
        std::fabs(r.stationLon - s.map.cursorLon) < reach) {
      hookStation(s, i);
      return;
    }
  }
  t.positIndex = 0;
  printAt(s, 22, 1, "Nothing found...");
  releaseHook(s);
}

void followTrackedStation(State& s, int index) {
  const StationFields r = unpackStationRecord(s.tables, index);
  MapState& map = s.map;
  double offsetLat = map.mapCentreLat - r.stationLat;
  double offsetLon = map.mapCentreLon - r.stationLon;
  const double limitLon = map.viewRange / (map.cosCentreLat * 75);
  const double limitLat = map.viewRange / 150;
  if (std::fabs(offsetLon) > limitLon) {
    offsetLat = 0;
    offsetLon = std::copysign(0.8 * limitLon, offsetLon);
  } else if (std::fabs(offsetLat) > limitLat) {
    offsetLon = 0;
    offsetLat = std::copysign(0.8 * limitLat, offsetLat);
  } else {
    return;
  }
  map.mapCentreLat = r.stationLat - offsetLat;
  map.mapCentreLon = r.stationLon - offsetLon;
  selectMapAndRedraw(s);
  viewStation(s, index);
}

}  // namespace zeko
