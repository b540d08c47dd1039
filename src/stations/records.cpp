// The coordinate texts of the position record.
#include "stations/records.h"

namespace zeko {

namespace {

// Minutes 0 to 60 as five characters, the decimals truncated: 30.5 gives "30.5 ", 5.25 gives
// "05.25", .75 gives "00.75". The branch and the digits both come from the one single-precision
// value the minutes are held in, so a value just below 10 that prints as "10" takes the branch
// of 10 (never "010").
std::string minutesText(float minutes) {
  const std::string m = numTextTrim(minutes);
  if (minutes >= 10) return padTo(m, 5);
  if (minutes >= 1) return padTo("0" + m, 5);
  if (minutes >= 0.1F) return padTo("00" + m, 5);
  // Below a tenth the number's own text may take the exponent form; the hundredths digit
  // alone reads back within a hundredth.
  return "00.0" + numTextTrim(intPart(minutes * 100));
}

// One coordinate as degrees, minutes and hemisphere. A degree count too big for its columns
// (only a malformed locator gives one) keeps its low digits, so the record's columns stay put.
std::string coordinateText(double value, int degreeWidth, char positive, char negative) {
  const double d = intPart(value);
  double degrees = d;
  double minutes = (value - d) * 60;
  char hemisphere = positive;
  if (d < 0) {
    degrees = -(d + 1);
    minutes = 60 * (d + 1 - value);
    hemisphere = negative;
  }
  return right(std::string(static_cast<std::size_t>(degreeWidth), '0') + numTextTrim(degrees),
               degreeWidth) +
         minutesText(heldValue(minutes)) + hemisphere;
}

}  // namespace

LatLonText formatLatLon(double lat, double lon) {
  return {coordinateText(lat, 2, 'N', 'S'), coordinateText(lon, 3, 'W', 'E')};
}

}  // namespace zeko
