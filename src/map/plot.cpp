// Station plotting: the colour rules, the symbol filter, dead reckoning, heading vectors, bearing
// lines and callsign labels.
#include "map/plot.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "console/utilities.h"
#include "core/text.h"
#include "map/station_hook.h"
#include "map/symbols.h"
#include "map/view.h"
#include "stations/tables.h"

namespace zeko {

namespace {

// Radians per degree as the program has always reckoned course angles.
constexpr double DEGREES_PER_RADIAN = 57.3;
// A report older than this (since it was received) is drawn grey.
constexpr double STALE_HOURS = 2;
constexpr double MAX_AGE_HOURS = 48;
constexpr double MONTH_HOURS = 744;
constexpr double DF_SOLID_FIGURE = 8;
// The right edge that a callsign label stops short of.
constexpr double LABEL_EDGE = 616;

// Hours since the start of the month of a DDHHMM stamp.
double stampHours(std::string_view ddhhmm) {
  return readNumber(midView(ddhhmm, 1, 2)) * 24 + readNumber(midView(ddhhmm, 3, 2)) +
         readNumber(midView(ddhhmm, 5, 2)) / 60;
}

// The hours of a marker and DDHHMM, before any zulu offset.
double markedStampHours(std::string_view stamp) {
  return stampHours(midView(stamp, 2, 6));
}

// The hours from `then` to `now`, both as stampHours counts them: a day of the month after
// today is last month's, a stamp up to 0.1 hours ahead counts as that old, 48 at most.
double hoursBetween(double then, double now) {
  double age = now - then;
  if (age < -0.1) age += MONTH_HOURS;
  if (age > -0.1 && age < 0) age = std::fabs(age);
  return std::min(age, MAX_AGE_HOURS);
}

double zuluStampHours(const State& s, std::string_view stamp, double hours) {
  if (stamp.starts_with('z') || stamp.starts_with('Z')) hours += s.map.zuluOffsetHours;
  return hours;
}

// A station's fields with the hours of its time stamps, read with them.
struct PlotInput {
  const StationFields& r;
  double receivedHours;
  double enteredHours;
};

// What kind of report and how old, each later rule overriding the earlier ones.
int stationColour(const PlotInput& in, double now) {
  const StationFields& r = in.r;
  int colour = 12;
  if (r.recMarker == '@' || r.recMarker == '!' || r.recMarker == 'z') colour = 15;
  if (r.recMarker == '*') colour = 13;
  if (r.recSymbol == '_') colour = 9;
  if (isOn(r.recIsWide)) colour = 10;
  if (hoursBetween(in.receivedHours, now) > STALE_HOURS) colour = 7;
  if (r.recMarker == '+') colour = 14;
  return colour;
}

bool passesFilter(const State& s, const StationFields& r) {
  return isOn(s.settings.showAllStations) || isOn(r.recMarkedValue) ||
         std::string(1, r.recSymbol) == s.map.justSymbol;
}

// Screen angle of a course: 0 to the right, counter-clockwise.
double screenAngle(double course) {
  return (90 - course) / DEGREES_PER_RADIAN;
}

void drawHeadingVector(State& s, const StationFields& r, ScreenPoint at) {
  const double length = 9 * std::log(r.recSpeed + 2);
  const double t = screenAngle(r.recCourse);
  const ScreenPoint end{at.x + std::cos(t) * length / s.map.cosCentreLat,
                        at.y - std::sin(t) * length * s.geometry.yScale};
  drawLine(s, at, end, 15);
}

// The last two digits of a direction-finding report's speed field say how sure the bearing is: 8
// solid, below 8 ever sparser dashes; 9 and up keep the style of the last course line.
void drawBearingLine(State& s, const StationFields& r) {
  const double q = r.recSpeed - 100 * intPart(r.recSpeed / 100);
  std::uint16_t style = s.map.courseLineStyle;
  if (q == DF_SOLID_FIGURE) style = Screen::SOLID;
  if (q < DF_SOLID_FIGURE) style = static_cast<std::uint16_t>(std::pow(4.0, q) - 1);
  drawCourseLine(s, r, 4 * s.map.viewRange, 14, style);
}

// Grid-square positions are only approximate: their names wait for a wide enough view.
bool labelHidden(const State& s, char symbol) {
  return (symbol == '?' && s.map.viewRange < 8) || (symbol == 'G' && s.map.viewRange < 128);
}

void drawCallLabel(State& s, const StationFields& r, ScreenPoint at) {
  const double rowPixels = 14 * s.geometry.yScale;
  if (!(at.y > rowPixels && at.y < 349 * s.geometry.yScale && at.x > 8 && at.x < LABEL_EDGE &&
        isOn(s.settings.featureCalls)))
    return;
  Screen& screen = s.platform.screen;
  screen.locate(nearest(at.y / rowPixels), nearest(at.x / 8 + 3));
  if (labelHidden(s, r.recSymbol)) return;
  screen.print(left(rtrim(r.recCall), nearest((LABEL_EDGE - at.x) / 8)));
  // The label becomes pixels at once, so that the strokes of the stations after it need not
  // look for text cells one by one.
  screen.pixels();
}

void plotInput(State& s, const PlotInput& in, double now) {
  const StationFields& r = in.r;
  if (r.stationLat == 0 && r.stationLon == 0) return;
  int colour = stationColour(in, now);
  const double age = hoursBetween(zuluStampHours(s, r.recEntered, in.enteredHours), now);
  if (!passesFilter(s, r)) return;

  GeoPoint place{r.stationLat, r.stationLon};
  if (r.recSpeed != 0 && r.recCourse != 0 && isOn(s.settings.drOn) && r.recSymbol != '_' &&
      r.recSymbol != '\\') {
    place = drawCourseLine(s, r, r.recSpeed * age, 7, Screen::SOLID);
    colour = 11;
  }
  const ScreenPoint at = toScreen(s, place.lat, place.lon);
  drawSymbol(s, r.recSymbol, at.x, at.y, colour);

  if (r.recSymbol != '\\') {
    if (r.recCourse != 0 && r.recSpeed >= 0 && isOn(s.settings.featureHeadings))
      drawHeadingVector(s, r, at);
  } else if (r.recCourse > 0 && r.recSpeed >= 1 && isOn(s.settings.dfLinesOn)) {
    // A direction-finding report's course field is its bearing.
    drawBearingLine(s, r);
  }
  drawCallLabel(s, r, at);
}

// PositList entry `index` read again only when its record or mark changed since it was last
// plotted.
void plotEntry(State& s, int index, double now) {
  if (index < 0 || index > POSIT_CAPACITY + 1) return;
  const std::size_t i = static_cast<std::size_t>(index);
  const StationRecord& record = s.tables.PositList[i];
  const double marked = s.tables.positMarked[i];
  PlottedEntry& entry = s.map.plotted[i];
  if (!entry.read ||
      std::bit_cast<std::uint64_t>(entry.marked) != std::bit_cast<std::uint64_t>(marked) ||
      !(entry.record == record)) {
    unpackFieldsInto(entry.fields, record, marked);
    entry.record = record;
    entry.marked = marked;
    entry.receivedHours = stampHours(entry.fields.recReceived);
    entry.enteredHours = markedStampHours(entry.fields.recEntered);
    entry.read = true;
  }
  plotInput(s, {entry.fields, entry.receivedHours, entry.enteredHours}, now);
}

double nowHours(const State& s) {
  return stampHours(s.frame.dayTimeStamp);
}

}  // namespace

void plotAllStations(State& s) {
  const double now = nowHours(s);
  for (int i = s.tables.positCount; i >= 0; --i) plotEntry(s, i, now);
}

void plotStation(State& s, int index) {
  plotEntry(s, index, nowHours(s));
}

void showMovedStation(State& s, int index) {
  if (s.frame.currentScreen != ScreenKind::Map) return;
  if (index == s.tables.trackedIndex) followTrackedStation(s, index);
  plotStation(s, index);
}

void plotStationFields(State& s, const StationFields& r) {
  plotInput(s, {r, stampHours(r.recReceived), markedStampHours(r.recEntered)}, nowHours(s));
}

GeoPoint drawCourseLine(State& s, const StationFields& r, double distance, int colour,
                        std::uint16_t style) {
  const double d = std::min(distance, 4 * s.map.viewRange);
  const double t = screenAngle(r.recCourse);
  // Nautical miles are minutes of arc; the longitude step uses the cosine of the centre's latitude,
  // not the station's.
  const GeoPoint end{std::sin(t) * d / 60 + r.stationLat,
                     r.stationLon - std::cos(t) / (s.map.cosCentreLat * 60) * d};
  const ScreenPoint from = toScreen(s, r.stationLat, r.stationLon);
  drawLine(s, from, toScreen(s, end.lat, end.lon), colour, style);
  s.platform.screen.circle(from.x, from.y, 3, colour);
  s.map.courseLineStyle = style;
  return end;
}

int stationColourNow(const State& s, const StationFields& r) {
  return stationColour({r, stampHours(r.recReceived), markedStampHours(r.recEntered)}, nowHours(s));
}

double reportAgeHours(const State& s, std::string_view stamp) {
  return hoursBetween(zuluStampHours(s, stamp, markedStampHours(stamp)), nowHours(s));
}

void showJustBanner(State& s) {
  printAt(s, 1, 18, "Displaying Just     Symbols");
  drawSymbol(s, s.map.justSymbol.empty() ? ' ' : s.map.justSymbol[0], 276, 8, 15);
  s.platform.screen.box(132, 0, 356, nearest(14 * s.geometry.rowScale), 14);
}

void showJustSymbol(State& s, const std::string& symbol) {
  s.settings.showAllStations = ON;
  if (!symbol.empty()) {
    s.settings.showAllStations = OFF;
    s.map.justSymbol = symbol;
  }
  // The redraw shows the banner while the filter is on.
  selectMapAndRedraw(s);
}

void showMarkedOnly(State& s) {
  s.settings.showAllStations = OFF;
  selectMapAndRedraw(s);
}

// Turning a switch off shows at the next redraw; lines already drawn stay.
void toggleDeadReckoning(State& s) {
  flipSwitch(s.settings.drOn);
  if (s.frame.currentScreen == ScreenKind::Map) plotAllStations(s);
  s.frame.panelDirty = ON;
}

void toggleDfLines(State& s) {
  flipSwitch(s.settings.dfLinesOn);
  if (isOn(s.settings.dfLinesOn) && s.frame.currentScreen == ScreenKind::Map) plotAllStations(s);
  s.frame.panelDirty = ON;
}

}  // namespace zeko
