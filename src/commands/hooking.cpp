// Hooking a station and the commands on it. The hook is the map cursor's: it moves the cursor,
// draws the circle and redraws the map, so it sits above the tables it selects from.
#include "commands/hooking.h"

#include <cmath>
#include <string>

#include "commands/object_editor.h"
#include "console/utilities.h"
#include "core/text.h"
#include "map/cursor.h"
#include "map/view.h"
#include "sensors/weather.h"
#include "stations/lists.h"
#include "stations/tables.h"

namespace zeko {

namespace {

constexpr int HOOK_RADIUS = 20;
constexpr double HOOK_REACH = 0.0008;  // degrees per mile of range
constexpr int OFF_SCREEN_KEY_POLLS = 100000;
constexpr int ROW22_TEXT_WIDTH = 18;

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

void rowBox(State& s, int row, int colour) {
  const int rowHeight = s.geometry.rowHeight;
  s.platform.screen.box(0, (row - 1) * rowHeight, 639, row * rowHeight - 1, colour);
}

// The command letters of a list line on row 25, boxed, and the key the operator gives.
std::string askCommand(State& s, const char* commands) {
  printAt(s, 25, 1, commands);
  rowBox(s, 25, 11);
  return waitKey(s);
}

// The unhook drawing: the name box in green, no hook, no circle, row 25 blank.
void releaseHook(State& s) {
  nameBox(s, 10);
  s.tables.hooked = OFF;
  eraseHookCircle(s);
  clearStatusLine(s);
}

bool offScreen(const State& s, double lat, double lon) {
  return std::fabs(s.map.mapCentreLon - lon) > s.map.viewRange / 38 ||
         std::fabs(s.map.mapCentreLat - lat) > s.map.viewRange / 55;
}

// The off-screen question: a key, or none after as many keyboard polls as the old machine
// managed in a few seconds.
std::string offScreenAnswer(State& s) {
  for (int poll = 0; poll < OFF_SCREEN_KEY_POLLS; ++poll) {
    const std::string key = s.platform.keyboard.inkey();
    if (!key.empty()) return upper(key);
    if (poll % 100 == 0) pollPlatform(s);
  }
  return {};
}

}  // namespace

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

void cycleStation(State& s, int step) {
  Tables& t = s.tables;
  int& cycle = s.map.cycleIndex;
  cycle += step;
  if (cycle > t.positCount) cycle = 0;
  if (cycle < 0) cycle = t.positCount;
  t.positIndex = cycle;
  const StationFields r = unpackStationRecord(t, t.positIndex);
  if (r.stationLat == 0 || r.stationLon == 0) {
    printAt(s, 25, 1,
            " *** Next station, " + t.PositList[t.positIndex].callsign() +
                "has invalid position report.   *** ");
    return;
  }
  const double lat = r.stationLat;
  const double lon = r.stationLon;
  viewStation(s, t.positIndex);
  if (!offScreen(s, lat, lon)) return;
  printAt(s, 25, 1,
          "*****|  THIS STATION " + t.PositList[t.positIndex].callsign() +
              "IS OFF SCREEN.  REDRAW MAP (CR=N or Y)?  |*****");
  rowBox(s, 25, 11);
  if (offScreenAnswer(s) == "Y")
    showStationOnMap(s);
  else
    clearStatusLine(s);
}

void unhook(State& s) {
  printAt(s, 22, 1, "Cursr@");
  s.frame.alarmTriggered = OFF;
  releaseHook(s);
}

// The hooked entry goes, not whichever station was heard last: a report arriving while a
// station is hooked moves positIndex to the sender.
void deleteHookedStation(State& s) {
  Tables& t = s.tables;
  if (!isOn(t.hooked) || t.hookedIndex <= 0 || t.hookedIndex > t.positCount) return;
  t.positIndex = t.hookedIndex;
  deletePosit(s, t.positIndex);
  selectMapAndRedraw(s);
}

void latestCommands(State& s, int line) {
  Tables& t = s.tables;
  if (line < 1 || line > t.latestCount) return;
  t.latestIndex = line;
  const std::string key = askCommand(
      s, "*****|   HOOKED COMMANDS:   Show,  All beacons,  Create posit,  Delete   |*****");
  if (key == "D") {
    deleteLatest(s, t.latestIndex);
    showLatest(s);
    return;
  }
  t.positIndex = findPosit(t, t.LatestList[t.latestIndex].key());
  const bool hasPosit = t.positIndex >= 0;
  if ((key == "S" || key == "C") && hasPosit) {
    showStationOnMap(s);
  } else if (key == "A") {
    showOnlyFrom(s);
  } else if (key == "C") {
    addPosit(s, t.LatestList[t.latestIndex].key());
    selectMapAndRedraw(s);
    hookStation(s, t.positIndex);
  } else {
    clearStatusLine(s);
  }
}

void positCommands(State& s, int line) {
  Tables& t = s.tables;
  if (line < 0 || line > t.positCount) return;
  t.positIndex = line;
  const std::string key = askCommand(
      s, "| COMMANDS: Show, Change, Move, Delete, Uplink, QuitXmit, Track, Alarm, #Mark  |");
  const int index = t.positIndex;
  if (key == "U") {
    markForUplink(s, index);
    showPosits(s);
    return;
  }
  if (key == "C") {
    changeStation(s);
    return;
  }
  if (key == "S") {
    showStationOnMap(s);
    return;
  }
  if (key == "Q" && t.PositList[index].marker() == '+') {
    setPositMarker(t, index, '*');
    showPosits(s);
    return;
  }
  if (key.empty()) {
    clearStatusLine(s);
    return;
  }
  if (key == "D" && index > 0) {
    deletePosit(s, index);
  } else if (key == "#") {
    flipPositMark(t, index);
  } else if (key == "M") {
    selectMapAndRedraw(s);
    hookStation(s, index);
    return;
  } else if (key == "T") {
    t.trackedIndex = t.trackedIndex == index ? -1 : index;
  } else if (key == "A") {
    if (t.alarmIndex == index) {
      t.alarmIndex = -1;
      s.frame.alarmTriggered = OFF;
    } else {
      t.alarmIndex = index;
    }
  }
  clearStatusLine(s);
  showPosits(s);
}

void nextWeatherStation(State& s) {
  int& wx = s.frame.wxStationIndex;
  Tables& t = s.tables;
  int found = -1;
  for (int i = wx + 1; i <= t.positCount; ++i) {
    if (t.PositList[i].symbol() == '_') {
      found = i;
      break;
    }
  }
  if (found >= 0) {
    wx = found;
    showWxLine(s, found);
    viewStation(s, found);
  } else {
    printAt(s, 1, 17, spaces(34));
    wx = -1;
  }
  clearStatusLine(s);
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
