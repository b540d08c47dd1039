// The overlays of the map screen. Each is drawn in place over the picture and stays until the next
// redraw; the feature switches also decide what the next redraw draws.
#include "map/overlays.h"

#include "console/utilities.h"
#include "core/text.h"
#include "map/plot.h"
#include "map/station_hook.h"
#include "map/view.h"

namespace zeko {

namespace {

// Grid lines step outwards until they leave the screen far behind (and never more than a turn of
// the globe, which ends the walk where the longitude lines cannot spread, near the poles).
constexpr double GRID_LIMIT = 9999;
constexpr double GRID_TURN = 360;
// From this range on the grid shows the 10 x 20 degree fields instead of the squares.
constexpr double FIELD_RANGE = 600;

void setTint(State& s, bool on) {
  Settings& set = s.settings;
  set.featureTint = on ? ON : OFF;
  set.foregroundColour = on ? 8 : 15;
  set.backgroundColour = on ? 15 : 0;
  s.platform.screen.colour(set.foregroundColour, set.backgroundColour);
}

// Outline colours by map size in nautical miles: the largest threshold passed wins.
int borderColour(double size) {
  int colour = 15;
  if (size > 8) colour = 9;
  if (size > 16) colour = 10;
  if (size > 32) colour = 14;
  if (size > 64) colour = 12;
  if (size > 128) colour = 11;
  if (size > 256) colour = 13;
  return colour;
}

void gridLines(State& s, double lonStep, double latStep) {
  const MapState& m = s.map;
  const double bottom = 350 * s.geometry.yScale;
  const double east0 = lonStep * intPart(m.mapCentreLon / lonStep);
  for (double k = 0;; ++k) {
    const double eastX = toScreen(s, m.mapCentreLat, east0 - k * lonStep).x;
    const double westX = toScreen(s, m.mapCentreLat, east0 + lonStep + k * lonStep).x;
    drawLine(s, {eastX, 0}, {eastX, bottom}, 1);
    drawLine(s, {westX, 0}, {westX, bottom}, 1);
    if (eastX >= GRID_LIMIT || k * lonStep >= GRID_TURN) break;
  }
  const double south0 = latStep * intPart(m.mapCentreLat / latStep);
  for (double k = 0;; ++k) {
    const double southY = toScreen(s, south0 - k * latStep, m.mapCentreLon).y;
    const double northY = toScreen(s, south0 + latStep + k * latStep, m.mapCentreLon).y;
    drawLine(s, {0, southY}, {640, southY}, 1);
    drawLine(s, {0, northY}, {640, northY}, 1);
    if (southY >= GRID_LIMIT * s.geometry.yScale || k * latStep >= GRID_TURN) break;
  }
}

}  // namespace

int featuresMenu(State& s) {
  openPrompt(s);
  s.platform.screen.print(
      "Features: Boarders, Calls, Dim, Headings, Labels, "
      "Msgs, Roads, Water, Tint ? _");
  const std::string key = waitKey(s);
  printAt(s, 1, 18, spaces(32));
  closePrompt(s);
  int answer = key.empty() ? FEATURES_NOTHING : FEATURES_REDRAW;
  Settings& set = s.settings;
  // Switching on what only adds to the picture draws just that; all else redraws the map.
  if (key == "B") flipSwitch(set.featureBorders);
  if (key == "D") flipSwitch(set.featureDim);
  if (key == "M") flipSwitch(set.featureMsgs);
  if (key == "R") flipSwitch(set.featureRoads);
  if (key == "W") flipSwitch(set.featureWater);
  if (key == "C") {
    flipSwitch(set.featureCalls);
    if (isOn(set.featureCalls)) answer = FEATURES_REPLOT;
  }
  if (key == "H") {
    flipSwitch(set.featureHeadings);
    if (isOn(set.featureHeadings)) answer = FEATURES_REPLOT;
  }
  if (key == "L") {
    flipSwitch(set.featureLabels);
    if (isOn(set.featureLabels)) answer = FEATURES_LABELS;
  }
  if (key == "T") setTint(s, !isOn(set.featureTint));
  return answer;
}

void runFeaturesMenu(State& s) {
  switch (featuresMenu(s)) {
    case FEATURES_REDRAW:
      selectMapAndRedraw(s);
      break;
    case FEATURES_REPLOT:
      plotAllStations(s);
      break;
    case FEATURES_LABELS:
      drawCityLabels(s);
      break;
    default:
      break;
  }
}

void showFeaturesOff(State& s) {
  const Settings& set = s.settings;
  std::string off;
  if (!isOn(set.featureLabels)) off += "L ";
  if (!isOn(set.featureHeadings)) off += "H ";
  if (!isOn(set.featureBorders)) off += "B ";
  if (!isOn(set.featureRoads)) off += "R ";
  if (!isOn(set.featureCalls)) off += "C ";
  if (!isOn(set.featureWater)) off += "W ";
  if (off.empty()) return;
  printAt(s, 1, 18, " Features OFF = " + off);
  s.platform.screen.box(136, 0, 384, nearest(14 * s.geometry.rowScale - 1), 14);
}

void drawCityLabels(State& s) {
  const MapState& m = s.map;
  const bool labelsOn = isOn(s.settings.featureLabels);
  if (!labelsOn) printAt(s, 24, 1, "[CtysON off]");
  if (!labelsOn || m.displaySlot < 0) return;
  const MapSlot& slot = m.slots[static_cast<std::size_t>(m.displaySlot)];
  const double rowPixels = 14 * s.geometry.yScale;
  for (int j = 1; j <= slot.slotLabelCount; ++j) {
    const MapLabel& label = slot.labels[static_cast<std::size_t>(j)];
    const ScreenPoint p = toScreen(s, label.lat, label.lon);
    const std::string name = rtrim(label.name);
    const double length = static_cast<double>(name.size());
    // The name ends just left of the place.
    if (m.viewRange <= label.maxRange && p.y > rowPixels && p.y < 350 * s.geometry.yScale &&
        p.x < 632 && p.x > 8 * length + 8)
      printAt(s, nearest(p.y / rowPixels), nearest(p.x / 8 - length), name);
  }
}

void showMapBorders(State& s) {
  MapState& m = s.map;
  Screen& screen = s.platform.screen;
  const double yScale = s.geometry.yScale;
  for (int i = 1; i <= m.mapCount; ++i) {
    if (m.borderMinSize > m.viewRange / 2) m.borderMinSize = m.viewRange / 2;
    const CatalogueEntry& e = m.catalogue[static_cast<std::size_t>(i)];
    const ScreenPoint p = toScreen(s, e.mapLat, e.mapLon);
    const double h = e.mapSize * m.pixelsPerDegree * yScale / 60;
    const double w = h / (yScale * 400) * 640 * m.cosCentreLat;
    if (e.mapSize <= m.borderMinSize) continue;
    screen.box(nearest(p.x - w), nearest(p.y - h), nearest(p.x + w), nearest(p.y + h),
               borderColour(e.mapSize));
    // The name goes inside the lower right corner of its box.
    const double length = static_cast<double>(e.mapName.size());
    if (p.y + h > 14 * yScale && p.y + h < 350 * yScale && p.x + w > 8 * length + 8 &&
        p.x + w < 632) {
      screen.locate(nearest((p.y + h) / (14 * yScale)), nearest((p.x + w) / 8 - length));
      if (e.mapSize > m.viewRange / 4) screen.print(e.mapName);
    }
  }
  // The number's trailing blank wipes the last digit of a longer limit shown before.
  printAt(s, 24, 1,
          left(" Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges "
               "greater than" +
                   numPrint(m.borderMinSize),
               Screen::COLS));
  printAt(s, 25, 1,
          " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see "
          "larger maps.");
  const int rowHeight = s.geometry.rowHeight;
  screen.box(0, 23 * rowHeight, 639, 25 * rowHeight - 1, 14);
}

void toggleMapBorders(State& s) {
  flipSwitch(s.map.bordersOn);
  selectMapAndRedraw(s);
}

void smallerMapBorders(State& s) {
  s.map.borderMinSize /= 2;
  showMapBorders(s);
}

void largerMapBorders(State& s) {
  s.map.borderMinSize *= 2;
  selectMapAndRedraw(s);
}

std::string gridLocator(double la, double lo) {
  const double fromDateLine = 180 - lo;
  const double field = intPart(fromDateLine / 20);
  const double halfLon = lo / 2;
  // The minutes within the square are held in single precision before they are counted, so a
  // station on a subsquare edge lands in the subsquare it opens.
  double subsquare = intPart(heldValue(60 + (intPart(halfLon) - halfLon) * 60) / 2.5);
  // On an even degree of longitude the formula counts a whole square: that is subsquare "a".
  if (subsquare >= 24) subsquare -= 24;
  auto from = [](char first, double offset) {
    return static_cast<char>(first + static_cast<int>(offset));
  };
  return {from('A', field),
          from('A', intPart((la + 90) / 10)),
          from('0', intPart((fromDateLine - 20 * field) / 2)),
          from('0', intPart(la - 10 * intPart(la / 10))),
          from('a', subsquare),
          from('a', intPart(heldValue((la - intPart(la)) * 60) / 2.5))};
}

void showGridSquare(State& s) {
  // A tracked station is shown first, so the grid is drawn around it.
  if (s.tables.trackedIndex >= 0) {
    s.tables.positIndex = s.tables.trackedIndex;
    showStationOnMap(s);
  }
  const bool fields = s.map.viewRange >= FIELD_RANGE;
  gridLines(s, fields ? 20 : 2, fields ? 10 : 1);
  printAt(s, 4, 1, " Grid-SQ " + gridLocator(s.map.cursorLat, s.map.cursorLon));
  s.platform.screen.box(0, 0, 126, nearest(56 * s.geometry.rowScale), 10);
}

void drawRangeRings(State& s) {
  const MapState& m = s.map;
  Screen& screen = s.platform.screen;
  const double y = 200 * s.geometry.yScale;
  screen.circle(MAP_CENTRE_X, y, m.pixelsPerDegree * m.viewRange / 51, 7);
  screen.circle(MAP_CENTRE_X, y, m.pixelsPerDegree * m.viewRange / 102, 7);
}

}  // namespace zeko
