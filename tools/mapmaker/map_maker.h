// The map maker's work: line classes and place names for an area in, the contents of one map
// file out, simplified to fit the station's table of 1000 vector records and 99 labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mapmaker/map_area.h"

namespace zeko::mapmaker {

// One class of lines drawn in one EGA colour: water 11, borders 6 and roads 12, 4 or 7 are the
// colours the station's feature switches act on.
// A coarseness above 1 simplifies the class that many times more than the others, leaving
// its share of the records to the rest (rivers and borders beside a detailed coastline).
struct LineClass {
  int colour = 11;
  std::vector<GeoLine> lines;
  double coarseness = 1;
};

struct MapRequest {
  std::string title;
  MapArea area{0, 0, 60};
  std::vector<LineClass> classes;
  std::vector<MapLabel> places;
  int maxRecords = MAX_MAP_POINTS;
  // Detail finer than this is dropped even when the records would allow it; 0 chooses a
  // two-thousandth of the area's half-size.
  double minToleranceNm = 0;
};

// One polyline of the file: the marker that starts it in its colour, then its points.
struct Polyline {
  int colour = 0;
  std::vector<MapPoint> points;
};

struct MapFile {
  std::string title;
  MapArea area{0, 0, 60};
  MapProjection projection;
  std::vector<Polyline> polylines;
  std::vector<MapLabel> labels;
  double toleranceNm = 0;
};

// Clips, joins and simplifies every class with the smallest tolerance (never below the
// request's minimum) whose records fit, and picks the places inside the area (the ones with
// the largest ranges when there are more than the labels the station holds).
MapFile makeMap(const MapRequest& request);

// Vector records of the file: a marker per polyline, its points and the closing marker.
int recordCount(const std::vector<Polyline>& polylines);

// The file's text: the eight header lines, the records, the m = -1 marker and the labels.
std::string mapFileText(const MapFile& map);

// Place names are the station's map labels, printed while the view range (statute miles) is
// at or below their maximum range. The place list: one "name,latitude,longitude,maximum range" line
// per place (degrees north and west positive, range in statute miles), "#" comments and blank lines
// skipped. A line that is not a place stops the reading with std::runtime_error naming it.
std::vector<MapLabel> readPlaces(std::string_view text);

}  // namespace zeko::mapmaker
