// The map file's text, and the place list whose lines are written like the file's labels.
#include <charconv>
#include <stdexcept>

#include "core/text.h"
#include "mapmaker/map_maker.h"
#include "mapmaker/text_lines.h"

namespace zeko::mapmaker {

namespace {

// Lays out a finished map as text and, separately, parses place lists into labels. In mapFileText
// the order of the appends is the file's format: seven number lines, the title, the polylines, a
// closing marker, then the labels. readPlaces expects the same four fields that a label line
// carries and stops at the first bad line with its number.
std::string pointLine(int x, int y) {
  return numTextTrim(x) + "," + numTextTrim(y) + "\n";
}

// A field that is a number and nothing else (blanks around it allowed).
bool parseField(std::string_view field, double& value) {
  const std::string clean = trim(field);
  if (clean.empty()) return false;
  const char* first = clean.data() + (clean[0] == '+' ? 1 : 0);
  const auto result = std::from_chars(first, clean.data() + clean.size(), value);
  return result.ec == std::errc() && result.ptr == clean.data() + clean.size();
}

}  // namespace

std::string mapFileText(const MapFile& map) {
  std::string title = map.title.empty() ? "Map made by zeko-mapmaker" : map.title;
  // The title must stay on one line, as a break inside it would push the vector records down.
  std::erase(title, '\n');
  std::erase(title, '\r');
  std::string text;
  text += numberLine(map.projection.originLat, "origin latitude (south edge)");
  text += numberLine(map.projection.originLon, "origin longitude, west positive (east edge)");
  text += numberLine(map.projection.scale, "vector units per degree");
  text += numberLine(map.area.centreLat(), "centre latitude");
  text += numberLine(map.area.centreLon(), "centre longitude");
  text += numberLine(map.area.sizeNm(), "half-size in nautical miles");
  text += numberLine(map.toleranceNm, "bends smaller than this many nautical miles smoothed away");
  text += title + "\n";
  for (const Polyline& polyline : map.polylines) {
    // The x of 0 marks this as a header, since toUnits gives no point an x of 0. A polyline of 5
    // points thus takes 6 records, as recordCount reckons.
    text += "0,0," + numTextTrim(polyline.colour) + "\n";
    for (const MapPoint& point : polyline.points) text += pointLine(point.x, point.y);
  }
  text += "0,-1,15\n";
  for (const MapLabel& label : map.labels) {
    text += label.name + "," + numTextTrim(label.lat) + "," + numTextTrim(label.lon) + "," +
            numTextTrim(label.maxRange) + "\n";
  }
  return text;
}

std::vector<MapLabel> readPlaces(std::string_view text) {
  std::vector<MapLabel> places;
  int number = 0;
  for (std::string_view line : textLines(text)) {
    ++number;
    const std::string content = trim(line);
    if (content.empty() || content[0] == '#') continue;
    std::vector<std::string> fields;
    // Empty fields are kept, so "a,,5" gives three fields and fails the count below.
    for (std::size_t from = 0;;) {
      const auto comma = content.find(',', from);
      fields.push_back(content.substr(from, comma == std::string::npos ? comma : comma - from));
      if (comma == std::string::npos) break;
      from = comma + 1;
    }
    MapLabel place;
    // The count is tested first because the later tests index up to field 3. Longitude has no
    // limit here; labelsInArea wraps it into the map's window.
    if (fields.size() != 4 || trim(fields[0]).empty() || !parseField(fields[1], place.lat) ||
        !parseField(fields[2], place.lon) || !parseField(fields[3], place.maxRange) ||
        place.lat < -90 || place.lat > 90 || place.maxRange <= 0) {
      throw std::runtime_error(
          "place list line " + std::to_string(number) +
          ": not \"name,latitude,longitude,maximum range\": " + std::string(line));
    }
    place.name = trim(fields[0]);
    places.push_back(std::move(place));
  }
  return places;
}

}  // namespace zeko::mapmaker
