// The cursor and its read-out.
#include "map/cursor.h"

#include <cmath>

#include "core/text.h"
#include "map/view.h"
#include "state/records.h"

namespace zeko {

namespace {

// Seconds since the last command; at exactly this value the read-out still waits.
constexpr double QUIET_SECONDS = 0.1;
constexpr double CURSOR_RADIUS = 4;

void printReadout(State& s, const std::string& lat, const std::string& lon) {
  Screen& screen = s.platform.screen;
  screen.locate(1, 2);
  screen.printLine("Rng" + right("  " + numText(s.map.viewRange), 4) + " Miles  ");
  screen.locate(2, 2);
  screen.printLine("Lat  " + left(lat, 2) + " " + right(lat, 6));
  screen.locate(3, 2);
  screen.printLine("Lon " + left(lon, 3) + " " + right(lon, 6));
  // Drawn after the text: the range line's 15 characters from column 2 reach past x = 126, and
  // their trailing blanks would otherwise overprint the right edge.
  screen.box(0, 0, 126, 3 * s.geometry.rowHeight, 12);
}

}  // namespace

void updateCursor(State& s) {
  MapState& m = s.map;
  Screen& screen = s.platform.screen;
  // Whatever lay under the old circle goes black with it, until the next redraw.
  screen.circle(m.cursorPixelX, m.cursorPixelY, CURSOR_RADIUS, 0);
  // The new pixel position is stored only after the old circle is blacked out, as the stored one
  // is the sole record of where that was.
  const ScreenPoint p = toScreen(s, m.cursorLat, m.cursorLon);
  m.cursorPixelX = p.x;
  m.cursorPixelY = p.y;
  screen.circle(p.x, p.y, CURSOR_RADIUS, 14);
  const LatLonText text = formatLatLon(m.cursorLat, m.cursorLon);
  m.cursorPositionText = "/" + text.latitude + "/" + text.longitude;
  // The absolute difference lets a clock that has jumped back, as at midnight, count as quiet
  // instead of holding the read-out.
  if (std::fabs(s.timer() - s.frame.lastCommandTime) > QUIET_SECONDS) {
    printReadout(s, text.latitude, text.longitude);
    m.readoutPending = 0;
  } else {
    m.readoutPending = ON;
  }
}

void moveCursor(State& s, double northDegrees, double westDegrees) {
  s.map.cursorLat += northDegrees;
  s.map.cursorLon += westDegrees;
  updateCursor(s);
}

}  // namespace zeko
