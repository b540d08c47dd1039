// Direction finding: bearings from a Doppler unit on channel 2 and beam headings typed by the
// operator ride in the own position report from the symbol column on ("\" the DF symbol, the
// bearing in the course columns, hits and quality in the speed columns).
#include "sensors/direction_finder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/utilities.h"
#include "core/text.h"

namespace zeko {

namespace {

// The unit's figures, in single precision as it has always computed them.
constexpr float STEP_RADIANS = 0.39267015f;  // 22.5 degrees per reading
constexpr float QUARTER_TURN = 1.5706806f;
constexpr float DEGREES_PER_RADIAN = 57.3f;
constexpr double BEAM_HEADING_LIFETIME = 10800;
// While this many bytes wait, old readings are dropped in pieces.
constexpr int DRAIN_FROM_BYTES = 254;
constexpr int DRAIN_PIECE_BYTES = 80;
constexpr int MOST_HITS = 8;
constexpr int BEST_QUALITY = 8;
constexpr double PI = 3.14159265358979323846;

// The reading of one character in sixteenths of a circle, or -1: "@" to "O" turn one way,
// "`" to "o" the other ("`" is 16, the same bearing as "@").
int readingOf(char c) {
  const int code = static_cast<unsigned char>(c);
  if (code >= 64 && code <= 79) return code - 64;
  if (code >= 96 && code <= 111) return 112 - code;
  return -1;
}

// The compass bearing of the summed readings, whole degrees.
double bearingOf(float sines, float cosines) {
  if (cosines != 0)
    return intPart((cosines > 0 ? 90.0f : 270.0f) -
                   std::atan(sines / cosines) * DEGREES_PER_RADIAN);
  // Along the north-south axis the arctangent of the two sums decides: 0 north, 180 south
  // (and 90 when the readings cancel out altogether).
  const double degrees = 90 - std::atan2(sines, cosines) * 180 / PI;
  return intPart(degrees < 0 ? degrees + 360 : degrees);
}

std::string firstDigit(double value) {
  return left(numTextTrim(value), 1);
}

void writeDfReport(State& s, const std::string& text) {
  s.tables.PositList[0].setSensorReport(text);
}

std::string askLine(State& s, const std::string& question) {
  openPrompt(s);
  s.platform.screen.print(question);
  return inputLine(s);
}

std::string askKey(State& s, const std::string& question) {
  openPrompt(s);
  s.platform.screen.print(question);
  return waitKey(s);
}

// Heading and weather share the record's columns: a heading ends weather reporting.
void stopWeatherReporting(State& s) {
  if (!isOn(s.settings.wxPort)) return;
  s.settings.wxPort = OFF;
  s.platform.speaker.beep();
  openPrompt(s);
  s.platform.screen.print(
      "Your WX reporting is NOW OFF.  You must ReSTART ZEKO to resume WX reporting...");
  s.platform.speaker.beep();
}

}  // namespace

std::string dopplerBearing(std::string_view data, double readPeriodSeconds) {
  float sines = 0;
  float cosines = 0;
  int readings = 0;
  for (char c : data) {
    const int k = readingOf(c);
    if (k < 0) continue;
    const float angle = QUARTER_TURN - static_cast<float>(k) * STEP_RADIANS;
    sines += std::sin(angle);
    cosines += std::cos(angle);
    ++readings;
  }
  if (readings == 0) return "none";
  double bearing = bearingOf(sines, cosines);
  // A bearing a hair west of north comes out below 0: it is 359, not "-1".
  if (bearing < 0) bearing += 360;
  const double hits = std::min<double>(intPart(heldValue(readings / readPeriodSeconds)), MOST_HITS);
  const float n = static_cast<float>(readings);
  const double quality =
      std::min<double>(intPart((sines * sines + cosines * cosines) / (n * n) * 8.0f), BEST_QUALITY);
  return right("000" + numTextTrim(bearing), 3) + "/" + firstDigit(hits) + "0" +
         firstDigit(quality);
}

void readDirectionFinder(State& s) {
  SerialChannel& port = *s.channels.sensor;
  while (port.bytesWaiting() >= DRAIN_FROM_BYTES) port.read(DRAIN_PIECE_BYTES);
  const std::string result =
      dopplerBearing(port.read(port.bytesWaiting()), s.settings.sensorReadPeriod);
  if (result == "none") return;
  writeDfReport(s, "\\" + result + "/Doppler DF Bearing/Quality ");
  s.platform.screen.locate(1, 17);
  s.platform.screen.printLine(" DF Bearing/Hits-Quality = " + result);
  s.platform.screen.box(132, 0, 402, nearest(14 * s.geometry.rowScale), 13);
}

bool enterBeamHeading(State& s) {
  bool entered = false;
  const std::string heading = right("000" + trim(askLine(s, "Beam Heading")), 3);
  if (heading != "000") {
    std::string key = askKey(s, "Enter 1 to 8 Quality (8)? _");
    if (key.empty()) key = "8";
    const double value = readNumber(key);
    const std::string quality = key.size() == 1 && value > 0 && value < 9 ? "90" + key : "000";
    writeDfReport(s, "\\" + heading + "/" + quality + "/DF Bearing & Quality       ");
    const std::string lasting =
        askKey(s, "(P)ermanent  or  (T)emporary (canceled after 3 hrs)(T)? _");
    s.sensors.beamSetTime = lasting == "P" ? 0 : s.timer();
    entered = true;
    closePrompt(s);
  }
  stopWeatherReporting(s);
  return entered;
}

void cancelOldBeamHeading(State& s) {
  SensorState& n = s.sensors;
  if (n.beamSetTime == 0 || std::fabs(s.timer() - n.beamSetTime) <= BEAM_HEADING_LIFETIME) return;
  s.tables.PositList[0].setFromCourse("Beam heading canceled after 3 hours");
  n.beamSetTime = 0;
}

}  // namespace zeko
