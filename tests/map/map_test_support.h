// Small builders for the map tests: map files and catalogues as text, station records, a view
// set up without a redraw, and pixel counts.
#pragma once

#include <string>
#include <vector>

#include "console/utilities.h"
#include "core/text.h"
#include "decode/grid.h"
#include "map/catalogue.h"
#include "map/view.h"
#include "stations/tables.h"
#include "support/test_station.h"

namespace zeko {

// A map file: the eight header lines, the vector records as written, the closing marker and
// the labels.
inline std::string mapFileText(double originLat, double originLon, double scale,
                               const std::vector<std::string>& records,
                               const std::vector<std::string>& labels = {}) {
  std::string text = numText(originLat) + " origin latitude\r\n" + numText(originLon) +
                     " origin longitude\r\n" + numText(scale) + " units per degree\r\n";
  for (int i = 4; i <= 7; ++i) text += " 0\r\n";
  text += "Test map\r\n";
  for (const std::string& record : records) text += record + "\r\n";
  text += "0,-1,0\r\n";
  for (const std::string& label : labels) text += label + "\r\n";
  return text;
}

// MAPLIST.map with the default view and the entries given ("NAME,lat,lon,size").
inline std::string catalogueText(double lat, double lon, double range,
                                 const std::vector<std::string>& entries, double zuluOffset = -5) {
  std::string text = numText(lat) + " default latitude\r\n" + numText(lon) +
                     " default longitude\r\n" + numText(range) + " default range\r\n" +
                     numText(zuluOffset) + " zulu offset\r\nFree commentary\r\n* BEGIN *\r\n";
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text;
}

// The view centred on a place at a range, its projection computed, the screen cleared.
inline void setView(TestStation& t, double lat, double lon, double range) {
  t.s.map.mapCentreLat = lat;
  t.s.map.mapCentreLon = lon;
  t.s.map.viewRange = range;
  t.s.map.mapCount = 0;
  selectMap(t.s);
  computeProjection(t.s);
  t.screen.cls();
}

// A position record: "@" reports carry their report time in `entered` (marker and DDHHMM).
inline StationRecord stationRecord(const std::string& call, double lat, double lon, char symbol,
                                   int course = 0, int speed = 0,
                                   const std::string& entered = "@141200",
                                   const std::string& received = "141200",
                                   const std::string& comment = "") {
  const LatLonText text = formatLatLon(lat, lon);
  auto three = [](int v) { return right("00" + numTextTrim(v), 3); };
  return StationRecord(padTo(call, 9) + " " + received + " " + entered + "/" + text.latitude + "/" +
                       text.longitude + std::string(1, symbol) + three(course) + "/" +
                       three(speed) + " " + comment);
}

inline int countColour(const Screen& screen, int colour) {
  int count = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < Screen::WIDTH; ++x) count += screen.point(x, y) == colour;
  return count;
}

}  // namespace zeko
