// The control panel, the timers line and the time stamps.
#include "map/panel.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/utilities.h"
#include "core/text.h"
#include "map/view.h"

namespace zeko {

namespace {

constexpr int TIMERS_COLUMN = 60;
constexpr int TIMES_COLUMN = 66;
constexpr int CLOCK_COLUMN_WITH_TNC = 52;
constexpr int CLOCK_COLUMN_ALONE = 72;
constexpr int VIA_PATH_WIDTH = 21;
// The back end's note on the session in place of the times to go, with and without a TNC.
constexpr int NOTE_WIDTH = 20;
constexpr int NOTE_WIDTH_ALONE = 10;

const char* onOff(int value, const char* on, const char* off) {
  return isOn(value) ? on : off;
}

// The device on the sensor port, the last that applies.
const char* sensorField(const State& s) {
  // Each alternative is six characters long, so the fields after it stay in place.
  const char* field = "| TNC ";
  if (isOn(s.settings.wxPort)) field = "| WX  ";
  if (isOn(s.settings.dfPort)) field = "| DF  ";
  if (isOn(s.sensors.spmOn)) field = "| SPM ";
  if (isOn(s.settings.gpsPort)) field = "| GPS ";
  return field;
}

std::string twoDigits(int value) {
  // The added zero survives only for one digit: 7 gives "07", 12 gives "012" and then "12".
  return right("0" + numTextTrim(value), 2);
}

}  // namespace

void drawStatusBox(State& s) {
  Settings& set = s.settings;
  s.frame.panelDirty = 0;
  // Without a TNC nothing can be sent, whatever the switch said.
  if (!isOn(set.tncPresent)) set.xmtOn = 0;
  std::string panel = onOff(s.frame.autoDisplayOn, " ATO ", "     ");
  panel += sensorField(s);
  panel += onOff(set.xmtOn, "| XMT ", "| xmt ");
  panel += onOff(set.uplinkOn, "| UP ", "| up ");
  panel += onOff(set.drOn, "| DR ", "| dr ");
  panel += onOff(set.fileSavingOn, "| LOG ", "| log ");
  panel += onOff(set.dfLinesOn, "| DF ", "| df ");
  panel += onOff(set.beaconsOnly, "| BCNS ", "| othr ");
  panel += onOff(s.transmit.cwIdOn, "| CW ", "| cw ");
  panel += onOff(set.hfBand, "| HF  ", "| VHF ");
  // The fields before the path take 58 characters whether on or off, so with 21 more the row ends
  // at column 79.
  panel += "| " + padTo(set.viaPath, VIA_PATH_WIDTH);
  printAt(s, 24, 1, panel);
  const int rowHeight = s.geometry.rowHeight;
  s.platform.screen.box(0, 23 * rowHeight, 639, 24 * rowHeight - 1, 14);
}

std::string formatTimeToGo(double seconds) {
  if (seconds < 99) return mid(numText(seconds), 2, 2);
  if (seconds >= 600) return ">9";
  // Only 99 to 599 seconds get here, so the minutes are one digit: 99 gives "1m", 599 gives "9m".
  return numTextTrim(intPart(seconds / 60)) + "m";
}

void drawTimersLine(State& s) {
  const TransmitState& tx = s.transmit;
  const double now = s.timer();
  auto toGo = [&](double due) { return formatTimeToGo(intPart(due - now)); };
  int clockColumn = CLOCK_COLUMN_ALONE;
  // During a replay, where nothing sent reaches a radio, the times to go give way to its
  // progress; a recording that stopped says so there too.
  if (const std::string_view note = s.platform.sessionNote(); !note.empty()) {
    const bool tnc = isOn(s.settings.tncPresent);
    const std::size_t width = tnc ? NOTE_WIDTH : NOTE_WIDTH_ALONE;
    // Printed in place, blanks and all: this runs every second of a replay at any speed.
    constexpr std::string_view BLANKS = "                     ";
    printAt(s, 1, TIMERS_COLUMN, BLANKS.substr(0, width + 1));
    printAt(s, 1, TIMERS_COLUMN + 1, note.substr(0, width));
    if (tnc) clockColumn = CLOCK_COLUMN_WITH_TNC;
  } else if (isOn(s.settings.tncPresent)) {
    // Put together in place: this runs every second of the station's life.
    printAt(s, 1, TIMERS_COLUMN, " ToGo:               ");
    std::array<char, 32> times{};
    std::size_t used = 0;
    const auto put = [&](std::string_view part) {
      part = part.substr(0, times.size() - used);
      std::copy(part.begin(), part.end(), times.begin() + static_cast<std::ptrdiff_t>(used));
      used += part.size();
    };
    const auto putTimer = [&](std::string_view letter, double due) {
      put(letter);
      put(toGo(due));
    };
    putTimer("B", tx.bcnNextDue);
    putTimer(" P", tx.posNextDue);
    if (isOn(tx.anyUplinked)) {
      putTimer(" O", tx.objNextDueAny);
    } else {
      put("    ");
    }
    if (tx.outMsgCount > 0 && isOn(tx.anyMsgPending)) {
      putTimer(" M", tx.msgNextDueAny);
    } else {
      put("    ");
    }
    printAt(s, 1, TIMES_COLUMN, std::string_view(times.data(), used));
    clockColumn = CLOCK_COLUMN_WITH_TNC;
  }
  printAt(s, 1, clockColumn,
          "At " + mid(s.frame.dayTimeStamp, 3, 4) + (isOn(s.settings.clockIsZulu) ? "z" : " "));
  Screen& screen = s.platform.screen;
  screen.box(clockColumn * 8 - 12, 0, 639, s.geometry.rowHeight, 12);
  if (s.tables.trackedIndex >= 0) {
    printAt(s, 1, 23, " AUTO-TRACK MODE IS ON ");
    screen.box(180, 0, 354, nearest(14 * s.geometry.rowScale), 14);
  }
  screen.locate(1, TIMERS_COLUMN);
}

void refreshTimeStamps(State& s) {
  FrameState& f = s.frame;
  // One reading serves both hour and minute, so they cannot straddle a change of hour.
  const double now = s.timer();
  f.clockDay = s.platform.clock.date().day;
  f.clockHour = static_cast<int>(intPart(now / 3600));
  f.clockMinute = static_cast<int>(intPart((now - f.clockHour * 3600.0) / 60));
  // Fixed widths matter, as plot.cpp reads the stamp by position. Day 7 at 49530 seconds gives
  // hour 13, minute 45 and "071345".
  f.dayTimeStamp = twoDigits(f.clockDay) + twoDigits(f.clockHour) + twoDigits(f.clockMinute);
  f.dayTimeStampSp = f.dayTimeStamp + " ";
  // The leading "z" is what makes reportAgeHours add the zulu offset.
  f.entryTimeStamp = (isOn(s.settings.clockIsZulu) ? "z" : "@") + f.dayTimeStamp;
}

}  // namespace zeko
