// Clipping, simplifying and labelling one map: the tolerance search that makes a map fit.
#include "mapmaker/map_maker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/text.h"
#include "mapmaker/simplify.h"

namespace zeko::mapmaker {

namespace {

// A line whose extent is below this many tolerances is left out.
constexpr double SMALLEST_LINE_TOLERANCES = 2;

struct ClassLines {
  int colour = 0;
  double coarseness = 1;
  std::vector<GeoLine> pieces;
};

// Every class joined and clipped to the area, ready to be simplified at any tolerance.
std::vector<ClassLines> clippedClasses(const MapRequest& request) {
  std::vector<ClassLines> classes;
  for (const LineClass& lineClass : request.classes) {
    if (lineClass.colour < 1 || lineClass.colour > 15)
      throw std::invalid_argument("colour " + std::to_string(lineClass.colour) +
                                  " is not an EGA colour from 1 to 15");
    if (!(lineClass.coarseness >= 1))
      throw std::invalid_argument("a class's coarseness is 1 or more");
    ClassLines clipped{lineClass.colour, lineClass.coarseness, {}};
    for (const GeoLine& line : joinLines(lineClass.lines))
      for (GeoLine& piece : request.area.clip(line)) clipped.pieces.push_back(std::move(piece));
    classes.push_back(std::move(clipped));
  }
  return classes;
}

// One piece at the class's tolerance, on whole vector units; empty when less than a line is
// left of it.
Polyline polylineOf(const GeoLine& piece, int colour, double tolerance, GroundScale ground,
                    const MapProjection& projection) {
  Polyline polyline{colour, {}};
  for (GeoPoint point : simplifyLine(piece, tolerance, ground)) {
    const MapPoint units = projection.toUnits(point);
    if (polyline.points.empty() || units.x != polyline.points.back().x ||
        units.y != polyline.points.back().y)
      polyline.points.push_back(units);
  }
  if (polyline.points.size() < 2) polyline.points.clear();
  return polyline;
}

// The polylines at one tolerance. A line smaller than a few tolerances would show as a dot or
// a stub, so it goes altogether, unless `left` collects it for filling in the records to spare.
std::vector<Polyline> polylinesAt(const std::vector<ClassLines>& classes, const MapArea& area,
                                  const MapProjection& projection, double toleranceNm,
                                  std::vector<std::pair<const GeoLine*, int>>* left = nullptr) {
  const GroundScale ground{area.nmPerLonDegree()};
  std::vector<Polyline> polylines;
  for (std::size_t c = 0; c < classes.size(); ++c) {
    const ClassLines& lineClass = classes[c];
    const double classTolerance = toleranceNm * lineClass.coarseness;
    for (const GeoLine& piece : lineClass.pieces) {
      if (extentNm(piece, ground) < classTolerance * SMALLEST_LINE_TOLERANCES) {
        if (left) left->push_back({&piece, static_cast<int>(c)});
        continue;
      }
      Polyline polyline = polylineOf(piece, lineClass.colour, classTolerance, ground, projection);
      if (!polyline.points.empty()) polylines.push_back(std::move(polyline));
    }
  }
  return polylines;
}

// Many lines of one size vanish together at one tolerance, which can leave records unused:
// the largest of the lines left out go back in while they fit.
void fillSpareRecords(MapFile& map, const std::vector<ClassLines>& classes, int maxRecords) {
  std::vector<std::pair<const GeoLine*, int>> left;
  map.polylines = polylinesAt(classes, map.area, map.projection, map.toleranceNm, &left);
  const GroundScale ground{map.area.nmPerLonDegree()};
  std::stable_sort(left.begin(), left.end(), [&](const auto& a, const auto& b) {
    return extentNm(*a.first, ground) > extentNm(*b.first, ground);
  });
  int spare = maxRecords - recordCount(map.polylines);
  for (const auto& [piece, c] : left) {
    if (spare < 3) break;
    Polyline polyline = polylineOf(*piece, classes[c].colour,
                                   map.toleranceNm * classes[c].coarseness, ground, map.projection);
    const int cost = 1 + static_cast<int>(polyline.points.size());
    if (polyline.points.empty() || cost > spare) continue;
    spare -= cost;
    map.polylines.push_back(std::move(polyline));
  }
}

// The places inside the area, wrapped into its longitudes and cut to the label text; the ones
// with the largest ranges when there are too many, in the order of the list.
std::vector<MapLabel> labelsInArea(const std::vector<MapLabel>& places, const MapArea& area) {
  std::vector<std::size_t> inside;
  for (std::size_t i = 0; i < places.size(); ++i)
    if (area.contains({places[i].lat, places[i].lon})) inside.push_back(i);
  if (inside.size() > static_cast<std::size_t>(MAX_MAP_LABELS)) {
    std::stable_sort(inside.begin(), inside.end(), [&](std::size_t a, std::size_t b) {
      return places[a].maxRange > places[b].maxRange;
    });
    inside.resize(MAX_MAP_LABELS);
    std::sort(inside.begin(), inside.end());
  }
  std::vector<MapLabel> labels;
  for (std::size_t i : inside) {
    MapLabel label = places[i];
    std::erase(label.name, ',');
    label.name = rtrim(left(trim(label.name), MAP_LABEL_WIDTH));
    if (label.name.empty()) continue;
    label.lon = area.wrapLon(label.lon);
    labels.push_back(std::move(label));
  }
  return labels;
}

}  // namespace

int recordCount(const std::vector<Polyline>& polylines) {
  int count = 1;
  for (const Polyline& polyline : polylines) count += 1 + static_cast<int>(polyline.points.size());
  return count;
}

MapFile makeMap(const MapRequest& request) {
  if (request.maxRecords < 1 || request.maxRecords > MAX_MAP_POINTS)
    throw std::invalid_argument("a map holds 1 to " + std::to_string(MAX_MAP_POINTS) +
                                " vector records");
  MapFile map{request.title, request.area, MapProjection::forArea(request.area), {}, {}, 0};
  const std::vector<ClassLines> classes = clippedClasses(request);
  const auto fits = [&](double toleranceNm) {
    map.polylines = polylinesAt(classes, map.area, map.projection, toleranceNm);
    map.toleranceNm = toleranceNm;
    return recordCount(map.polylines) <= request.maxRecords;
  };
  double low = request.minToleranceNm > 0 ? request.minToleranceNm : map.area.sizeNm() / 2000;
  if (!fits(low)) {
    // Too much detail: double until it fits (no line at all fits in the end), then bisect on
    // the ratio for the finest tolerance that still fits.
    double high = low * 2;
    while (!fits(high)) low = high, high *= 2;
    for (int step = 0; step < 24 && high / low > 1.001; ++step) {
      const double middle = std::sqrt(low * high);
      if (fits(middle)) {
        high = middle;
      } else {
        low = middle;
      }
    }
    map.toleranceNm = high;
    fillSpareRecords(map, classes, request.maxRecords);
  }
  map.labels = labelsInArea(request.places, map.area);
  return map;
}

}  // namespace zeko::mapmaker
