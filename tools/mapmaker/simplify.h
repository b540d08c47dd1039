// Making line data small enough for a map file: joining the pieces the data comes in and
// simplifying them, measured in nautical miles on the ground.
#pragma once

#include <vector>

#include "mapmaker/map_area.h"

namespace zeko::mapmaker {

// Lines that meet end to end become one line (reversing a piece where needed), so that a
// coastline cut into tiles by its data source costs one marker instead of one per tile.
std::vector<GeoLine> joinLines(std::vector<GeoLine> lines);

// Distances on the ground: `nmPerLonDegree` nautical miles per degree of longitude, 60 per
// degree of latitude.
struct GroundScale {
  double nmPerLonDegree = 60;
};

// The line with its smallest bends smoothed away: a point goes while the triangle it makes with
// its neighbours is smaller than half the square of `toleranceNm`, the smallest first. A
// narrow inlet or spit is a small triangle however long it is, so it goes before the broad
// bends of a coast, which keeps its shape instead of turning into a zig-zag. The two ends and
// the point farthest from the start always stay.
GeoLine simplifyLine(const GeoLine& line, double toleranceNm, GroundScale ground);

// The larger side of the line's bounding box.
double extentNm(const GeoLine& line, GroundScale ground);

}  // namespace zeko::mapmaker
