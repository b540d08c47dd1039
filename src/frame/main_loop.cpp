// The main loop's pass and the housekeeping step it runs on every whole-second reading.
#include "frame/main_loop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "commands/hooking.h"
#include "console/error_trap.h"
#include "console/utilities.h"
#include "core/text.h"
#include "frame/keys.h"
#include "link/tnc_link.h"
#include "map/panel.h"
#include "map/plot.h"
#include "road/fixes.h"
#include "road/heard_lines.h"
#include "sensors/direction_finder.h"
#include "sensors/nmea.h"
#include "sensors/satnav.h"
#include "sensors/sensor_port.h"
#include "sensors/weather.h"
#include "situation/situation.h"
#include "stations/tables.h"
#include "transmit/path_query.h"
#include "transmit/scheduler.h"
#include "transmit/tnc_control.h"

namespace zeko {

namespace {

constexpr int ALARM_BEEPS = 10;
constexpr double ALARM_HZ = 2000;

void soundAlarm(State& s) {
  if (!isOn(s.tables.alarmTriggered)) return;
  for (int beep = 0; beep < ALARM_BEEPS; ++beep) {
    s.platform.speaker.tone(ALARM_HZ, 1);
    delaySeconds(s, 0.1);
  }
  // An alarmed station that has since been deleted leaves no entry to show.
  if (isOn(s.tables.alarmTriggered) && s.tables.alarmIndex >= 0 &&
      s.tables.positIndex != s.tables.alarmIndex) {
    s.tables.positIndex = s.tables.alarmIndex;
    showStationOnMap(s);
  }
}

// The hour label of the current heard-count column is not the clock's hour.
bool hourChanged(State& s) {
  const Tables& t = s.tables;
  return s.frame.clockHour != t.HeardCounts.at(t.hourColumn, 0);
}

int bytesWaiting(SerialChannel* channel) {
  return channel ? channel->bytesWaiting() : 0;
}

// The own station's record after a sensor read: it becomes the entry worked on and is drawn.
void showOwnStation(State& s) {
  s.tables.positIndex = 0;
  plotStation(s, 0);
}

void readSensorChannel(State& s) {
  const Settings& set = s.settings;
  SerialChannel* sensor = s.channels.sensor.get();
  const double now = s.timer();
  if (isOn(set.satnavLink)) {
    if (bytesWaiting(sensor) > 32) {
      s.sensors.satnavLine = readSensorLine(s, *sensor);
      readSatnavLine(s);
      showOwnStation(s);
    }
  } else if (isOn(set.gpsPort)) {
    // A fix goes out with the housekeeping it runs at once.
    if (bytesWaiting(sensor) > 40 &&
        std::fabs(now - s.sensors.lastGpsRead) > set.sensorReadPeriod && readGps(s))
      housekeeping(s);
  } else if (isOn(set.wxPort) || isOn(set.dfPort)) {
    if (bytesWaiting(sensor) > 1 &&
        std::fabs(now - s.sensors.lastWxDfRead) > set.sensorReadPeriod) {
      s.sensors.lastWxDfRead = now;
      if (isOn(set.wxPort))
        readWeatherStation(s);
      else
        readDirectionFinder(s);
      showOwnStation(s);
    }
  }
}

// A recording or a replay of the session: what it has for the status line.
void showSessionMessage(State& s) {
  if (const std::string_view message = s.platform.sessionMessage();
      !message.empty() && statusLineFree(s)) {
    clearStatusLine(s);
    printStatus(s, 1, message);
  }
}

}  // namespace

void housekeeping(State& s) {
  refreshTimeStamps(s);
  if (hourChanged(s)) {
    rollHourColumn(s);
    cancelOldBeamHeading(s);
  }
  soundAlarm(s);
  showSessionMessage(s);
  drawTimersLine(s);
  runTransmitCycle(s);
  sendNetQuery(s);
  s.frame.hfFactor = isOn(s.settings.hfBand) ? 2 : 1;
}

void mainLoopPass(State& s) {
  // A test on the reading itself, not on elapsed time: it can hold on several passes within
  // one hundredth and miss a second whose readings never land on a whole number.
  const double now = s.timer();
  if (now == intPart(now)) underTrap(s, COMM_FILE_NAME, [&] { housekeeping(s); });
  if (s.sensors.nmeaFixPendingSince != 0 && s.timer() - s.sensors.nmeaFixPendingSince > 1)
    underTrap(s, COMM_FILE_NAME, [&] { commitPendingFix(s); });
  underTrap(s, COMM_FILE_NAME, [&] { initNewTnc(s); });
  underTrap(s, COMM_FILE_NAME, [&] {
    takeCutLine(s);
    if (isOn(s.settings.tncPresent) && tncBytesWaiting(s) > 9 && s.settings.linkKind == "TNC")
      readPackets(s);
  });
  underTrap(s, COMM_FILE_NAME, [&] { handleKey(s); });
  underTrap(s, COMM_FILE_NAME, [&] { readSensorChannel(s); });
}

double mainLoopNextDue(State& s) {
  // Lines left after a pass's share are the next pass's, without a sleep for them.
  if (s.intake.linesLeftWaiting) return s.timer();
  double due = intPart(s.timer()) + 1;
  // The fix is committed on the first reading more than a second after it came.
  if (s.sensors.nmeaFixPendingSince != 0) due = std::min(due, s.sensors.nmeaFixPendingSince + 1.01);
  // A change the viewer has not seen yet goes once the snapshot before it is old enough.
  const double situation = situationDue(s);
  if (situation > 0) due = std::min(due, situation);
  return due;
}

}  // namespace zeko
