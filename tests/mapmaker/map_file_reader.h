// Reads a map file back the way the station does (items end at a comma, a blank or the end of
// the line; numbers are read the forgiving way), keeping enough to check what was written.
#pragma once

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "mapmaker/text_lines.h"

namespace zeko::mapmaker::testing {

struct ReadRecord {
  bool marker = false;
  double x = 0, y = 0;  // a marker's y is its m
  double colour = 0;
  int items = 0;  // items on the line: 2 for a point, 3 or more for a marker
};

struct ReadLabel {
  std::string name;  // exactly 12 characters, as the station keeps it
  double lat = 0, lon = 0, maxRange = 0;
};

struct ReadMap {
  double originLat = 0, originLon = 0, scale = 0;
  std::vector<ReadRecord> records;  // the closing m = -1 marker included
  bool closed = false;
  std::vector<ReadLabel> labels;
  std::vector<std::string> faults;  // lines that break the format
};

inline std::vector<std::string> lineItems(std::string_view line) {
  std::vector<std::string> items;
  for (std::size_t from = 0;;) {
    const auto comma = line.find(',', from);
    items.push_back(
        ltrim(line.substr(from, comma == std::string_view::npos ? comma : comma - from)));
    if (comma == std::string_view::npos) return items;
    from = comma + 1;
  }
}

// True when the item is one number and nothing else.
inline bool isNumberItem(const std::string& item) {
  const std::string text = rtrim(item);
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

inline ReadMap readMapFile(std::string_view text) {
  const std::vector<std::string_view> views = textLines(text);
  const std::vector<std::string> lines(views.begin(), views.end());
  ReadMap map;
  if (lines.size() < 8) {
    map.faults.push_back("short header");
    return map;
  }
  map.originLat = readNumber(lines[0]);
  map.originLon = readNumber(lines[1]);
  map.scale = readNumber(lines[2]);
  std::size_t i = 8;
  for (; i < lines.size() && !map.closed; ++i) {
    const auto items = lineItems(lines[i]);
    ReadRecord record;
    record.items = static_cast<int>(items.size());
    record.x = readNumber(items[0]);
    record.y = items.size() > 1 ? readNumber(items[1]) : 0;
    record.marker = record.x == 0;
    if (record.marker) {
      if (items.size() < 3) map.faults.push_back("marker without a colour: " + lines[i]);
      record.colour = items.size() > 2 ? readNumber(items[2]) : 0;
      map.closed = record.y == -1;
    } else if (items.size() != 2 || !isNumberItem(items[0]) || !isNumberItem(items[1])) {
      map.faults.push_back("point with more than x and y: " + lines[i]);
    }
    map.records.push_back(record);
  }
  for (; i < lines.size(); ++i) {
    const auto items = lineItems(lines[i]);
    if (items.size() != 4) {
      map.faults.push_back("label without four items: " + lines[i]);
      continue;
    }
    map.labels.push_back(
        {padTo(items[0], 12), readNumber(items[1]), readNumber(items[2]), readNumber(items[3])});
  }
  return map;
}

}  // namespace zeko::mapmaker::testing
