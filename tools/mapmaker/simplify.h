// Making line data small enough for a map file: joining the pieces the data comes in and
// Douglas-Peucker simplification, measured in nautical miles on the ground.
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

// Douglas-Peucker: the fewest points of the line, always its two ends, such that no dropped
// point lies farther than `toleranceNm` from the simplified line.
GeoLine simplifyLine(const GeoLine& line, double toleranceNm, GroundScale ground);

// The larger side of the line's bounding box.
double extentNm(const GeoLine& line, GroundScale ground);

}  // namespace zeko::mapmaker
