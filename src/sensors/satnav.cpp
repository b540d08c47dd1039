// Fixes from a satellite-navigation receiver on a slow link: latitude, longitude and
// speed/heading arrive as separate lines in fixed columns; the hemispheres are always north
// and west.
#include "sensors/satnav.h"

#include <algorithm>
#include <string>

#include "console/utilities.h"
#include "core/text.h"

namespace zeko {

namespace {

// Columns `start` to `start + width - 1` of the line, blank-padded where the line is short,
// so that a cut line cannot shift the columns of the record built from it.
std::string columns(const std::string& line, int start, int width) {
  return padTo(mid(line, start, width), width);
}

// A speed of 10 or more keeps its whole knots, a smaller one its tenth.
std::string speedText(std::string speed) {
  if (readNumber(speed) > 9.9) speed = left(speed, 3);
  if (readNumber(speed) < 10) speed = right(speed, 3);
  return speed;
}

void storeFix(State& s, const std::string& line) {
  SensorState& n = s.sensors;
  const std::string speed = speedText(columns(line, 8, 5));
  const std::string heading = columns(line, 16, 3) == "HDG" ? columns(line, 20, 3) : "000";
  StationRecord& own = s.tables.PositList[0];
  const std::string fix = own.key() + s.frame.dayTimeStampSp + s.frame.entryTimeStamp +
                          n.satnavLatText + n.satnavLonText;
  own = left(fix, 43) + "/" + heading + "/" + speed + "/SATNAV Fix";
  // Padded over the whole status line, so nothing of a longer line before is left after it.
  showStatus(s, 1, padTo("SATNAV POSIT: " + own.trimmedText(), 79));
}

}  // namespace

void readSatnavLine(State& s) {
  SensorState& n = s.sensors;
  const std::string& raw = s.sensors.satnavLine;
  const std::string line = raw.substr(std::min(raw.find_first_not_of('\n'), raw.size()));
  // A line garbled on the wire is refused: its columns would become the own position.
  if (std::any_of(line.begin(), line.end(), isControlByte)) return;
  if (mid(line, 5, 3) == "LAT")
    n.satnavLatText = "/" + columns(line, 12, 2) + columns(line, 15, 5) + "N";
  if (mid(line, 5, 3) == "LON") {
    // A blank hundreds column is a longitude below 100 degrees.
    const std::string hundreds = columns(line, 11, 1) == " " ? "0" : columns(line, 11, 1);
    n.satnavLonText = "/" + hundreds + columns(line, 12, 2) + columns(line, 15, 5) + "W";
  }
  if (mid(line, 3, 5) == "SPEED") storeFix(s, line);
}

}  // namespace zeko
