// GMT multi-segment line data into lines of the map maker.
#include "mapmaker/gmt_lines.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

#include "mapmaker/text_lines.h"

namespace zeko::mapmaker {

namespace {

// Gathers points into a segment until a ">" line, a NaN record or the end of the text closes it.
// readGmtLines hands one position to readValue twice, so the latitude is sought where the
// longitude stopped. The first bad record ends the reading with an exception, and nothing gathered
// so far is returned.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// One number at `at`, skipping blanks and one comma before it.
bool readValue(std::string_view line, std::size_t& at, double& value) {
  while (at < line.size() && isBlank(line[at])) ++at;
  if (at < line.size() && line[at] == ',') ++at;
  while (at < line.size() && isBlank(line[at])) ++at;
  // from_chars takes no leading plus, so it is stepped over here. It does accept "nan", which is
  // how a gap record gets through to readGmtLines.
  if (at < line.size() && line[at] == '+') ++at;
  const auto result = std::from_chars(line.data() + at, line.data() + line.size(), value);
  if (result.ec != std::errc()) return false;
  at = static_cast<std::size_t>(result.ptr - line.data());
  return at == line.size() || isBlank(line[at]) || line[at] == ',';
}

}  // namespace

std::vector<GeoLine> readGmtLines(std::string_view text) {
  std::vector<GeoLine> lines;
  GeoLine current;
  const auto endSegment = [&] {
    if (!current.empty()) lines.push_back(std::move(current));
    current.clear();
  };
  int number = 0;
  for (std::string_view line : textLines(text)) {
    ++number;
    std::size_t first = 0;
    while (first < line.size() && isBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') continue;
    if (line[first] == '>') {
      endSegment();
      continue;
    }
    double lon = 0, lat = 0;
    std::size_t at = first;
    if (!readValue(line, at, lon) || !readValue(line, at, lat)) {
      throw std::runtime_error("line " + std::to_string(number) +
                               ": not a \"lon lat\" record: " + std::string(line));
    }
    // Tested before the range check, which would reject a NaN longitude as not finite instead of
    // ending the segment.
    if (std::isnan(lon) || std::isnan(lat)) {
      endSegment();
      continue;
    }
    if (std::fabs(lat) > 90 || !std::isfinite(lon)) {
      throw std::runtime_error("line " + std::to_string(number) +
                               ": latitude or longitude out of range: " + std::string(line));
    }
    // The record "-78.5 38" becomes latitude 38, longitude 78.5.
    current.push_back({lat, -lon});
  }
  endSegment();
  return lines;
}

}  // namespace zeko::mapmaker
