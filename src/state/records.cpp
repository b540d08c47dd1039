// The coordinate texts of the position record.
#include "state/records.h"

namespace zeko {

namespace {

// A coordinate text as it is built: the degrees, minutes and hemisphere (room for a malformed
// value's longest minutes).
using CoordinateText = ShortText<24>;

// `text` cut and blank-padded to `width`.
void appendPadded(CoordinateText& out, std::string_view text, int width) {
  const auto n = static_cast<std::size_t>(width);
  out.append(text.substr(0, n));
  for (std::size_t i = text.size(); i < n; ++i) out.append(" ");
}

// Minutes 0 to 60 as five characters, the decimals truncated: 30.5 gives "30.5 ", 5.25 gives
// "05.25", .75 gives "00.75". The branch and the digits both come from the one single-precision
// value the minutes are held in, so a value just below 10 that prints as "10" takes the branch
// of 10 (never "010").
void appendMinutes(CoordinateText& out, float minutes) {
  const NumberText number = numberText(minutes);
  const std::string_view m = withoutLeadingBlank(number);
  if (minutes >= 10) return appendPadded(out, m, 5);
  if (minutes >= 1) return appendPadded(out, CoordinateText("0").append(m), 5);
  if (minutes >= 0.1F) return appendPadded(out, CoordinateText("00").append(m), 5);
  // Below a tenth the number's own text may take the exponent form; the hundredths digit
  // alone reads back within a hundredth.
  out.append("00.0").append(withoutLeadingBlank(numberText(intPart(minutes * 100))));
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
  CoordinateText text;
  const NumberText number = numberText(degrees);
  const std::string_view digits = withoutLeadingBlank(number);
  const auto width = static_cast<std::size_t>(degreeWidth);
  for (std::size_t i = digits.size(); i < width; ++i) text.append("0");
  text.append(digits.size() > width ? digits.substr(digits.size() - width) : digits);
  appendMinutes(text, heldValue(minutes));
  text.append(std::string_view(&hemisphere, 1));
  return std::string(text.view());
}

}  // namespace

LatLonText formatLatLon(double lat, double lon) {
  return {coordinateText(lat, 2, 'N', 'S'), coordinateText(lon, 3, 'W', 'E')};
}

}  // namespace zeko
