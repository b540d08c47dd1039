// Joining and simplification of lines.
#include "mapmaker/simplify.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <queue>
#include <utility>

namespace zeko::mapmaker {

namespace {

using PointKey = std::pair<double, double>;
// Doubles are compared exactly, so two ends join only when their coordinates are equal; ends that
// differ by a rounding error stay apart.
PointKey keyOf(GeoPoint point) {
  return {point.lat, point.lon};
}

}  // namespace

// Each line is grown greedily from its back through an index of all line ends, then turned round
// and grown the same way. Lines of fewer than two points have no part in this and are left out of
// the result.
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
    // Growth happens only at the back, so the reversal after the first pass exposes the original
    // front; the second reversal restores the original direction.
    for (int direction = 0; direction < 2; ++direction) {
      for (auto next = partnerAt(line.back(), i); next >= 0; next = partnerAt(line.back(), i)) {
        GeoLine& piece = lines[static_cast<std::size_t>(next)];
        used[static_cast<std::size_t>(next)] = true;
        // The index holds only ends, so a piece whose front does not match must match at its back.
        // With A-B and C-B, the second becomes B-C and the result is A-B-C, the shared B being
        // skipped.
        if (keyOf(piece.front()) != keyOf(line.back())) std::reverse(piece.begin(), piece.end());
        line.insert(line.end(), piece.begin() + 1, piece.end());
      }
      std::reverse(line.begin(), line.end());
    }
    joined.push_back(std::move(line));
  }
  return joined;
}

namespace {

// Visvalingam-Whyatt: the point whose triangle with its neighbours is the smallest goes first,
// again and again, while that triangle is smaller than the limit.
GeoLine dropSmallestBends(const GeoLine& line, double toleranceNm, GroundScale ground) {
  const std::size_t n = line.size();
  if (n <= 2) return line;
  std::vector<double> x(n), y(n);
  for (std::size_t i = 0; i < n; ++i)
    x[i] = line[i].lon * ground.nmPerLonDegree, y[i] = line[i].lat * 60;
  std::vector<std::size_t> prev(n), next(n);
  // prev[0] wraps round and next[n - 1] is out of range, but neither is read, because the two ends
  // are never measured or dropped.
  for (std::size_t i = 0; i < n; ++i) prev[i] = i - 1, next[i] = i + 1;
  std::vector<double> area(n, 0);
  std::vector<bool> kept(n, true);
  const auto triangle = [&](std::size_t i) {
    const std::size_t a = prev[i], b = next[i];
    return std::fabs((x[b] - x[a]) * (y[i] - y[a]) - (x[i] - x[a]) * (y[b] - y[a])) / 2;
  };
  using Entry = std::pair<double, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> smallest;
  for (std::size_t i = 1; i + 1 < n; ++i) smallest.push({area[i] = triangle(i), i});
  // A tolerance of 2 nm gives a limit of 2 square nm. At tolerance 0 the limit is 0 and nothing
  // goes, not even a point on a straight line.
  const double limit = toleranceNm * toleranceNm / 2;
  double floor = 0;
  while (!smallest.empty()) {
    const auto [size, i] = smallest.top();
    smallest.pop();
    // The queue cannot update an entry, so a changed area is pushed again and the outdated entry
    // is recognised here by its differing size.
    if (!kept[i] || size != area[i]) continue;
    if (size >= limit) break;
    floor = std::max(floor, size);
    kept[i] = false;
    // The neighbours must be linked to each other first, since triangle() reads these links when
    // their areas are recomputed below.
    next[prev[i]] = next[i];
    prev[next[i]] = prev[i];
    for (std::size_t j : {prev[i], next[i]}) {
      if (j == 0 || j + 1 == n) continue;
      // A point's area never falls below that of a point dropped before it.
      smallest.push({area[j] = std::max(triangle(j), floor), j});
    }
  }
  GeoLine simplified;
  for (std::size_t i = 0; i < n; ++i)
    if (kept[i]) simplified.push_back(line[i]);
  return simplified;
}

}  // namespace

GeoLine simplifyLine(const GeoLine& line, double toleranceNm, GroundScale ground) {
  if (line.size() <= 2) return line;
  // The point farthest from the start stays too, so that a closed line (an island, a lake, a
  // state's outline), whose two ends are one point, keeps its size.
  const auto distanceFromStart = [&](const GeoPoint& p) {
    return std::hypot((p.lon - line.front().lon) * ground.nmPerLonDegree,
                      (p.lat - line.front().lat) * 60);
  };
  std::size_t far = 0;
  for (std::size_t i = 1; i < line.size(); ++i)
    if (distanceFromStart(line[i]) > distanceFromStart(line[far])) far = i;
  // Index 0 means every point coincides with the start; the last index is an end that stays
  // anyway. Neither needs a split.
  if (far == 0 || far + 1 == line.size()) return dropSmallestBends(line, toleranceNm, ground);
  // Both halves include the farthest point as an end, which protects it; its second copy is
  // skipped when they are put together.
  GeoLine simplified =
      dropSmallestBends(GeoLine(line.begin(), line.begin() + far + 1), toleranceNm, ground);
  const GeoLine rest =
      dropSmallestBends(GeoLine(line.begin() + far, line.end()), toleranceNm, ground);
  simplified.insert(simplified.end(), rest.begin() + 1, rest.end());
  return simplified;
}

double extentNm(const GeoLine& line, GroundScale ground) {
  if (line.empty()) return 0;
  auto [south, north] = std::make_pair(line.front().lat, line.front().lat);
  auto [east, west] = std::make_pair(line.front().lon, line.front().lon);
  for (const GeoPoint& p : line) {
    south = std::min(south, p.lat), north = std::max(north, p.lat);
    // Longitude is west positive, so the eastern edge is the minimum.
    east = std::min(east, p.lon), west = std::max(west, p.lon);
  }
  return std::max((north - south) * 60, (west - east) * ground.nmPerLonDegree);
}

}  // namespace zeko::mapmaker
