// The weather station: its lines read into the own position report, the report typed by the
// operator, and the weather line on row 1 for any station that reports weather. The weather
// rides in the own record from the symbol column on, where course, speed and comment go.
#include "sensors/weather.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "console/utilities.h"
#include "core/text.h"
#include "sensors/sensor_port.h"

namespace zeko {

namespace {

constexpr int STATION_LINE_LENGTH = 15;
// Lines are read while more than this many bytes wait; the last one read is decoded.
constexpr int READ_ABOVE_BYTES = 19;
constexpr double DEGREES_PER_STEP = 22.5;
constexpr double FAHRENHEIT_OFFSET = 56;
constexpr char DEGREE_SIGN = static_cast<char>(248);

// A hexadecimal digit "0"-"9" or "A"-"F"; anything else counts as 0.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Characters `from` to `to` of the line (1-based) as one hexadecimal number.
int hexValue(std::string_view line, int from, int to) {
  int value = 0;
  for (int i = from; i <= to; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    value = value * 16 + (at < line.size() ? hexDigit(line[at]) : 0);
  }
  return value;
}

// The rightmost three characters of "000" and the text: 5 is 005, 1.5 is 1.5, 12.3 is 2.3.
std::string threeCharacters(std::string_view text) {
  return right("000" + std::string(text), 3);
}

std::string threeDigits(double value) {
  return threeCharacters(numTextTrim(std::fabs(value)));
}

// A temperature below zero keeps two digits after its minus: -5 is -05.
std::string temperatureText(double fahrenheit) {
  if (fahrenheit >= 0) return threeDigits(fahrenheit);
  return "-" + right("00" + numTextTrim(std::fabs(fahrenheit)), 2);
}

// The box around the station's line on row 1.
void boxRow1(State& s, int colour) {
  s.platform.screen.box(132, 0, 402, nearest(14 * s.geometry.rowScale), colour);
}

std::string askThreeCharacters(State& s, const std::string& question) {
  openPrompt(s);
  Screen& screen = s.platform.screen;
  screen.print(question);
  screen.locate(screen.cursorRow(), screen.cursorCol() + 1);
  return threeCharacters(trim(inputLine(s)));
}

// A line the station decodes: 15 characters, no control byte among the 13 that carry values
// (the first is the line feed of the line before). A line garbled on the wire is refused, not
// read as zeros.
bool isStationLine(std::string_view line) {
  return static_cast<int>(line.size()) == STATION_LINE_LENGTH &&
         std::none_of(line.begin() + 2, line.end(), isControlByte);
}

}  // namespace

std::string weatherReport(std::string_view line, bool rainGauge) {
  const double direction = intPart(hexValue(line, 3, 3) * DEGREES_PER_STEP);
  const double speed = hexValue(line, 4, 5);
  const double temperature = hexValue(line, 6, 7) - FAHRENHEIT_OFFSET;
  const double rain = heldValue(hexValue(line, 12, 15) / 10.0);
  return "_" + threeDigits(direction) + "/" + threeDigits(speed) + "/T" +
         temperatureText(temperature) + (rainGauge ? "/R" + threeDigits(rain) : "/None") +
         "/WXstn(auto)";
}

void readWeatherStation(State& s) {
  SerialChannel& port = *s.channels.sensor;
  printAt(s, 1, 17, "     Getting WX station data      ");
  std::string line;
  while (port.bytesWaiting() > READ_ABOVE_BYTES) line = readSensorLine(s, port);
  if (isStationLine(line)) {
    s.tables.PositList[0].setSensorReport(weatherReport(line, isOn(s.settings.rainGauge)));
    showWxLine(s, 0);
  } else if (!line.empty()) {
    // Anything else the station sent is shown as it came, in a magenta box, within row 1.
    printAt(s, 1, 17, markedControls(line));
    boxRow1(s, 13);
  }
}

void showWxLine(State& s, int index) {
  const StationRecord& entry = s.tables.PositList[static_cast<std::size_t>(index)];
  const std::string w = entry.textFrom(44);
  const std::string rain = mid(w, 15, 4) == "None" ? spaces(7) : mid(w, 16, 3) + " in";
  printAt(s, 1, 17,
          " " + entry.callsign() + mid(w, 2, 3) + ":" + mid(w, 6, 3) + " MPH " + mid(w, 11, 3) +
              DEGREE_SIGN + "F " + rain);
  boxRow1(s, 9);
}

void enterWxManually(State& s) {
  const std::string direction = askThreeCharacters(s, "Enter Wind direction");
  const std::string speed = askThreeCharacters(s, "Enter Wind speed");
  const std::string temperature = askThreeCharacters(s, "Enter Temperature");
  const std::string rain = askThreeCharacters(s, "Enter Rainfall in the last hour");
  s.tables.PositList[0].setSensorReport("_" + direction + "/" + speed + "/T" + temperature + "/R" +
                                        rain + "WXstn(manual)");
  closePrompt(s);
}

}  // namespace zeko
