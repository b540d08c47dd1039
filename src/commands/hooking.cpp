// The commands on stations: + and -, letting go of the hook, deleting the hooked station, the
// LATEST and POSITS line commands and the weather stations.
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

constexpr int OFF_SCREEN_KEY_POLLS = 100000;

// The command letters of a list line on row 25, boxed, and the key the operator gives.
std::string askCommand(State& s, const char* commands) {
  printAt(s, 25, 1, commands);
  rowBox(s, 25, 11);
  return waitKey(s);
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
  s.tables.alarmTriggered = OFF;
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
      s.tables.alarmTriggered = OFF;
    } else {
      t.alarmIndex = index;
    }
  }
  clearStatusLine(s);
  showPosits(s);
}

void nextWeatherStation(State& s) {
  int& wx = s.sensors.wxStationIndex;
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

}  // namespace zeko
