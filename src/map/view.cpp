// The projection and the redraw of the map screen, in the order the operator sees it built: clear,
// map name, place names, vectors, scale bar and banners, cursor and read-out, stations, then the
// hints and overlays that belong over them.
#include "map/view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "console/utilities.h"
#include "core/text.h"
#include "map/catalogue.h"
#include "map/cursor.h"
#include "map/map_file.h"
#include "map/overlays.h"
#include "map/panel.h"
#include "map/plot.h"
#include "map/station_hook.h"

namespace zeko {

namespace {

// Offsets below this would put the map outside 16-bit pixel coordinates: no vectors then.
constexpr double OFFSET_LIMIT = -32000;
// A map whose scale s gives 160 / s at or above the range is too coarse to draw.
constexpr double COARSE_MAP_UNITS = 160;

// Cuts the segment to the square of +-PIXEL_LIMIT pixels; false when it lies wholly outside.
bool clipToLimit(ScreenPoint& a, ScreenPoint& b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return false;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  double t0 = 0;
  double t1 = 1;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    const double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
    return true;
  };
  if (!edge(-dx, a.x + PIXEL_LIMIT) || !edge(dx, PIXEL_LIMIT - a.x) ||
      !edge(-dy, a.y + PIXEL_LIMIT) || !edge(dy, PIXEL_LIMIT - a.y))
    return false;
  const ScreenPoint from = a;
  a = {from.x + t0 * dx, from.y + t0 * dy};
  b = {from.x + t1 * dx, from.y + t1 * dy};
  return true;
}

// The vector records of a slot: each marker starts a polyline in its colour, unless the feature
// switches hide that colour; the dim switch and the border display draw bright colours dark.
void drawMapVectors(State& s, const MapSlot& slot, double kx, double ky, double ox, double oy) {
  const Settings& set = s.settings;
  const bool dim = isOn(set.featureDim) || isOn(s.map.bordersOn);
  Screen& screen = s.platform.screen;
  // The place names printed so far become pixels now, so that the lines drawn over them need
  // not look for text cells one by one.
  screen.pixels();
  const int n = slot.slotPointCount;
  const auto project = [&](const MapPoint& point) {
    return ScreenPoint{point.x * kx + ox, point.y * ky + oy};
  };
  // The pixel of every record, worked out before any line is drawn (so that no point waits for
  // the line before it) and once for both lines that meet there; `near` when the point lies
  // within PIXEL_LIMIT, where the line needs no cutting.
  struct Pixel {
    int x, y;
    bool near;
  };
  std::array<Pixel, MAX_MAP_POINTS + 1> pixels;
  for (int i = 0; i <= n; ++i) {
    const ScreenPoint at = project(slot.points[static_cast<std::size_t>(i)]);
    pixels[static_cast<std::size_t>(i)] = {
        nearest(at.x), nearest(at.y),
        std::fabs(at.x) < PIXEL_LIMIT && std::fabs(at.y) < PIXEL_LIMIT};
  }
  // Each redraw starts with the pen up, so records before the first marker are not drawn.
  bool penDown = false;
  int colour = set.foregroundColour;
  for (int i = 0; i < n; ++i) {
    const std::size_t from = static_cast<std::size_t>(i);
    const MapPoint& next = slot.points[from + 1];
    if (next.x == 0) {
      ++i;
      colour = next.y;
      penDown = true;
      if (colour == 12 || colour == 4 || colour == 7) penDown = isOn(set.featureRoads);
      if (colour == 11) penDown = isOn(set.featureWater);
      if (colour == 6) penDown = isOn(set.featureBorders);
      if (colour > 8 && dim) colour -= 8;
      continue;
    }
    if (!penDown) continue;
    const Pixel& p = pixels[from];
    const Pixel& q = pixels[from + 1];
    if (p.near && q.near) {
      screen.line(p.x, p.y, q.x, q.y, colour);
    } else {
      drawLine(s, project(slot.points[from]), project(next), colour);
    }
  }
}

void showScaleBar(State& s) {
  const double rowScale = s.geometry.rowScale;
  printAt(s, 25, 16, "|<--" + numPrint(s.map.viewRange) + "Statute Mi -->");
  printAt(s, 25, 40, "|");
  s.platform.screen.box(120, nearest(348 * rowScale), 320, nearest(349 * rowScale), 14);
}

void showTrackMemory(State& s) {
  printAt(s, 25, 54, "Track Memory is" + numPrint(intPart(s.tables.trackCount / 2.0)) + "% full.");
}

// The first run's hint: where to put the own station and how to see the map borders.
void showQthHint(State& s) {
  Screen& screen = s.platform.screen;
  const int rowHeight = s.geometry.rowHeight;
  screen.locate(3, 51);
  screen.printLine("Move cursor to your  QTH with");
  screen.locate(4, 51);
  screen.printLine("(shift)arrows, NumLok off and");
  screen.locate(5, 51);
  screen.printLine("(ctrl) PgDn.  Then press INS.");
  screen.box(396, 2 * rowHeight, 639, 5 * rowHeight, 10);
  printAt(s, 20, 67, "ALT-M to show");
  printAt(s, 21, 67, "map  boarders");
  screen.box(524, 19 * rowHeight, 639, 21 * rowHeight, 15);
  printAt(s, 25, 1, "*****  Hit H for Help...                    ");
  screen.box(0, 24 * rowHeight, 200, 25 * rowHeight - 1, 14);
}

}  // namespace

ScreenPoint toScreen(const State& s, double lat, double lon) {
  const MapState& m = s.map;
  return {(m.mapCentreLon - lon) * m.pixelsPerDegree * m.lonFactor + MAP_CENTRE_X,
          (m.mapCentreLat - lat) * m.pixelsPerDegree * s.geometry.yScale + s.geometry.mapCentreY};
}

void drawLine(State& s, ScreenPoint a, ScreenPoint b, int colour, std::uint16_t style) {
  if (!clipToLimit(a, b)) return;
  s.platform.screen.line(nearest(a.x), nearest(a.y), nearest(b.x), nearest(b.y), colour, style);
}

double clampRange(double range) {
  return std::clamp(range, RANGE_MIN, RANGE_MAX);
}

void computeProjection(State& s) {
  MapState& m = s.map;
  m.pixelsPerDegree = RANGE_PIXELS / m.viewRange;
  m.lonFactor = ASPECT_X * m.cosCentreLat;
  m.cursorScale = m.pixelsPerDegree * s.geometry.yScale;
}

void selectMapAndRedraw(State& s) {
  s.frame.currentScreen = ScreenKind::Map;
  selectMap(s);
  showMap(s);
}

void recentreOnCursor(State& s) {
  s.map.mapCentreLat = s.map.cursorLat;
  s.map.mapCentreLon = s.map.cursorLon;
  selectMapAndRedraw(s);
}

void showMap(State& s) {
  MapState& m = s.map;
  if (m.mapCount >= 1) {
    m.displaySlot = findSlot(s, m.catalogue[static_cast<std::size_t>(m.currentMapIndex)].mapName);
    if (m.displaySlot == -1) loadMapIntoSlot(s);
  } else {
    m.displaySlot = -1;
  }
  m.viewRange = clampRange(m.viewRange);
  redrawMapScreen(s);
  m.cursorLat = m.mapCentreLat;
  m.cursorLon = m.mapCentreLon;
  updateCursor(s);
  plotAllStations(s);
  if (isOn(s.tables.hooked)) hookAtCursor(s);
  if (isOn(s.tables.ownPositionUnset)) showQthHint(s);
  if (!isOn(s.settings.showAllStations)) showJustBanner(s);
  if (isOn(m.bordersOn)) showMapBorders(s);
  s.frame.msgWindowShown = 0;
}

void redrawMapScreen(State& s) {
  MapState& m = s.map;
  Screen& screen = s.platform.screen;
  screen.cls();
  computeProjection(s);
  screen.printLine(" ReDrawing ");
  if (m.mapCount >= 1)
    screen.print(" " + m.catalogue[static_cast<std::size_t>(m.currentMapIndex)].mapName);
  drawCityLabels(s);
  refreshTimeStamps(s);
  if (m.displaySlot >= 0) {
    MapSlot& slot = m.slots[static_cast<std::size_t>(m.displaySlot)];
    const double scale = slot.slotScale;
    if (scale > 0) {
      const double ky = m.pixelsPerDegree / scale;
      const double kx = ky * m.lonFactor;
      const double ox =
          m.lonFactor * (m.pixelsPerDegree * (m.mapCentreLon - slot.slotOriginLon)) + MAP_CENTRE_X;
      const double oy =
          s.geometry.yScale * (m.pixelsPerDegree * (m.mapCentreLat - slot.slotOriginLat)) +
          s.geometry.mapCentreY;
      if (COARSE_MAP_UNITS / scale < m.viewRange && ox > OFFSET_LIMIT && oy > OFFSET_LIMIT)
        drawMapVectors(s, slot, kx, ky, ox, oy);
    }
    slot.slotUseCount += 1;
  }
  showScaleBar(s);
  showFeaturesOff(s);
  showTrackMemory(s);
}

void showOtherMap(State& s) {
  s.settings.showAllStations = ON;
  std::swap(s.map.currentMapIndex, s.map.previousMapIndex);
  showMap(s);
}

void showHomeView(State& s) {
  s.map.mapCentreLat = s.map.homeLat;
  s.map.mapCentreLon = s.map.homeLon;
  s.map.viewRange = s.map.homeRange;
  selectMapAndRedraw(s);
}

void showDefaultView(State& s) {
  s.map.mapCentreLat = s.map.defaultLat;
  s.map.mapCentreLon = s.map.defaultLon;
  s.map.viewRange = s.map.defaultRange;
  selectMapAndRedraw(s);
}

void showWholeMap(State& s) {
  s.settings.showAllStations = ON;
  s.map.bordersOn = 0;
  selectMapAndRedraw(s);
}

}  // namespace zeko
