// The area of a map, clipping to it and the map file's vector units.
#include "mapmaker/map_area.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/text.h"

namespace zeko::mapmaker {

namespace {

constexpr double DEGREES_PER_RADIAN = 57.29578;
// The largest vector unit written, a little inside the 16-bit range.
constexpr double MAX_UNITS = 32000;
// How far GMT's region reaches beyond the area, as a share of the area's spans.
constexpr double REGION_MARGIN = 0.05;

// Liang-Barsky: cuts the segment a-b to the box; false when nothing of it lies inside. An end
// inside the box is left exactly as it was, so pieces can be chained by comparing points.
bool clipSegment(GeoPoint& a, GeoPoint& b, const MapArea& area) {
  const double dLon = b.lon - a.lon, dLat = b.lat - a.lat;
  double enter = 0, leave = 1;
  const double p[4] = {-dLon, dLon, -dLat, dLat};
  const double q[4] = {a.lon - area.eastLon(), area.westLon() - a.lon, a.lat - area.south(),
                       area.north() - a.lat};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  const GeoPoint from = a;
  if (leave < 1) b = {from.lat + leave * dLat, from.lon + leave * dLon};
  if (enter > 0) a = {from.lat + enter * dLat, from.lon + enter * dLon};
  return true;
}

bool samePoint(GeoPoint a, GeoPoint b) {
  return a.lat == b.lat && a.lon == b.lon;
}

std::string degreesText(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

}  // namespace

double asWritten(double value) {
  return readNumber(numText(value));
}

MapArea::MapArea(double centreLat, double centreLon, double sizeNm)
    : centreLat_(asWritten(centreLat)),
      centreLon_(asWritten(centreLon)),
      sizeNm_(asWritten(sizeNm)) {
  const double latHalf = sizeNm_ / 60;
  const double lonHalf = std::min(180.0, latHalf / std::cos(centreLat_ / DEGREES_PER_RADIAN));
  south_ = std::max(-90.0, centreLat_ - latHalf);
  north_ = std::min(90.0, centreLat_ + latHalf);
  eastLon_ = centreLon_ - lonHalf;
  westLon_ = centreLon_ + lonHalf;
}

double MapArea::nmPerLonDegree() const {
  return 60 * std::cos(centreLat_ / DEGREES_PER_RADIAN);
}

double MapArea::wrapLon(double lon) const {
  return lon - 360 * std::floor((lon - centreLon_ + 180) / 360);
}

bool MapArea::contains(GeoPoint point) const {
  const double lon = wrapLon(point.lon);
  return point.lat >= south_ && point.lat <= north_ && lon >= eastLon_ && lon <= westLon_;
}

std::vector<GeoLine> MapArea::clip(const GeoLine& line) const {
  std::vector<GeoLine> pieces;
  GeoLine piece;
  const auto endPiece = [&] {
    if (piece.size() >= 2) pieces.push_back(std::move(piece));
    piece.clear();
  };
  for (std::size_t i = 1; i < line.size(); ++i) {
    GeoPoint a{line[i - 1].lat, wrapLon(line[i - 1].lon)};
    GeoPoint b{line[i].lat, wrapLon(line[i].lon)};
    if (std::fabs(b.lon - a.lon) > 180 || !clipSegment(a, b, *this)) {
      endPiece();
      continue;
    }
    if (piece.empty() || !samePoint(piece.back(), a)) {
      endPiece();
      piece.push_back(a);
    }
    piece.push_back(b);
  }
  endPiece();
  return pieces;
}

std::string MapArea::gmtRegion() const {
  // GMT closes the polygons it cuts at the region's edge along that edge, so the region
  // reaches a little beyond the box and the clipping here makes the cut instead.
  double west = westLon_, east = eastLon_;
  const double lonPad = (west - east) * REGION_MARGIN, latPad = (north_ - south_) * REGION_MARGIN;
  if (west - east < 360 - 2 * lonPad) west += lonPad, east -= lonPad;
  const double south = std::max(-90.0, south_ - latPad), north = std::min(90.0, north_ + latPad);
  return "-R" + degreesText(-west) + "/" + degreesText(-east) + "/" + degreesText(south) + "/" +
         degreesText(north);
}

MapProjection MapProjection::forArea(const MapArea& area) {
  MapProjection projection;
  projection.originLat = asWritten(area.south());
  projection.originLon = asWritten(area.eastLon());
  const double span = std::max(area.westLon() - area.eastLon(), area.north() - area.south());
  projection.scale = asWritten(std::max(1.0, std::floor(MAX_UNITS / span)));
  return projection;
}

MapPoint MapProjection::toUnits(GeoPoint point) const {
  const double x = scale * (originLon - point.lon);
  const double y = scale * (originLat - point.lat);
  MapPoint units{static_cast<std::int16_t>(std::lround(x)),
                 static_cast<std::int16_t>(std::lround(y))};
  if (units.x == 0) units.x = -1;
  return units;
}

}  // namespace zeko::mapmaker
