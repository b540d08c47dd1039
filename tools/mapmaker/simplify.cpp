// Joining and Douglas-Peucker simplification of lines.
#include "mapmaker/simplify.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace zeko::mapmaker {

namespace {

using PointKey = std::pair<double, double>;
PointKey keyOf(GeoPoint point) {
  return {point.lat, point.lon};
}

// Distance in nautical miles from p to the segment a-b.
double distanceToSegment(GeoPoint p, GeoPoint a, GeoPoint b, GroundScale ground) {
  const double bx = (b.lon - a.lon) * ground.nmPerLonDegree, by = (b.lat - a.lat) * 60;
  const double px = (p.lon - a.lon) * ground.nmPerLonDegree, py = (p.lat - a.lat) * 60;
  const double lengthSquared = bx * bx + by * by;
  double t = lengthSquared > 0 ? (px * bx + py * by) / lengthSquared : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - t * bx, py - t * by);
}

}  // namespace

std::vector<GeoLine> joinLines(std::vector<GeoLine> lines) {
  std::multimap<PointKey, std::size_t> ends;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() < 2) continue;
    ends.emplace(keyOf(lines[i].front()), i);
    ends.emplace(keyOf(lines[i].back()), i);
  }
  std::vector<bool> used(lines.size(), false);
  // An unused line other than `self` with an end at the point, or none.
  const auto partnerAt = [&](GeoPoint point, std::size_t self) -> std::ptrdiff_t {
    const auto [from, to] = ends.equal_range(keyOf(point));
    for (auto it = from; it != to; ++it)
      if (it->second != self && !used[it->second]) return static_cast<std::ptrdiff_t>(it->second);
    return -1;
  };
  std::vector<GeoLine> joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (used[i] || lines[i].size() < 2) continue;
    used[i] = true;
    GeoLine line = std::move(lines[i]);
    for (int direction = 0; direction < 2; ++direction) {
      for (auto next = partnerAt(line.back(), i); next >= 0; next = partnerAt(line.back(), i)) {
        GeoLine& piece = lines[static_cast<std::size_t>(next)];
        used[static_cast<std::size_t>(next)] = true;
        if (keyOf(piece.front()) != keyOf(line.back())) std::reverse(piece.begin(), piece.end());
        line.insert(line.end(), piece.begin() + 1, piece.end());
      }
      std::reverse(line.begin(), line.end());
    }
    joined.push_back(std::move(line));
  }
  return joined;
}

GeoLine simplifyLine(const GeoLine& line, double toleranceNm, GroundScale ground) {
  if (line.size() <= 2) return line;
  std::vector<bool> keep(line.size(), false);
  keep.front() = keep.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> spans{{0, line.size() - 1}};
  while (!spans.empty()) {
    const auto [first, last] = spans.back();
    spans.pop_back();
    double farthest = 0;
    std::size_t at = first;
    for (std::size_t i = first + 1; i < last; ++i) {
      const double distance = distanceToSegment(line[i], line[first], line[last], ground);
      if (distance > farthest) farthest = distance, at = i;
    }
    if (farthest > toleranceNm) {
      keep[at] = true;
      spans.push_back({first, at});
      spans.push_back({at, last});
    }
  }
  GeoLine simplified;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (keep[i]) simplified.push_back(line[i]);
  return simplified;
}

double extentNm(const GeoLine& line, GroundScale ground) {
  if (line.empty()) return 0;
  auto [south, north] = std::make_pair(line.front().lat, line.front().lat);
  auto [east, west] = std::make_pair(line.front().lon, line.front().lon);
  for (const GeoPoint& p : line) {
    south = std::min(south, p.lat), north = std::max(north, p.lat);
    east = std::min(east, p.lon), west = std::max(west, p.lon);
  }
  return std::max((north - south) * 60, (west - east) * ground.nmPerLonDegree);
}

}  // namespace zeko::mapmaker
