// The cursor: the circle follows at once, the read-out waits for a tenth of a second of quiet,
// and its texts for the range and both hemispheres.
#include <gtest/gtest.h>

#include "map/cursor.h"
#include "map_test_support.h"

namespace zeko {
namespace {

class Cursor : public ::testing::Test {
 protected:
  Cursor() { setView(t, 39, 76, 16); }
  void at(double lat, double lon) {
    t.s.map.cursorLat = lat;
    t.s.map.cursorLon = lon;
  }
  TestStation t;
};

TEST_F(Cursor, ReadOutTexts) {
  struct Case {
    double range, lat, lon;
    const char *rng, *latRow, *lonRow, *position;
  };
  const Case cases[] = {
      {16, 39.2625, 76.5125, " Rng  16 Miles", " Lat  39 15.75N", " Lon 076 30.75W",
       "/3915.75N/07630.75W"},
      {8192, 39.2625, 76.5125, " Rng8192 Miles", " Lat  39 15.75N", " Lon 076 30.75W",
       "/3915.75N/07630.75W"},
      {0.125, -33.2625, -18.5125, " Rng.125 Miles", " Lat  33 15.75S", " Lon 018 30.75E",
       "/3315.75S/01830.75E"},
  };
  for (const Case& c : cases) {
    t.s.map.viewRange = c.range;
    computeProjection(t.s);
    at(c.lat, c.lon);
    updateCursor(t.s);
    EXPECT_EQ(t.row(1), c.rng);
    EXPECT_EQ(t.row(2), c.latRow);
    EXPECT_EQ(t.row(3), c.lonRow);
    EXPECT_EQ(t.s.map.cursorPositionText, c.position);
    EXPECT_EQ(t.s.map.readoutPending, 0);
  }
  EXPECT_EQ(t.screen.point(126, 20), 12);  // the light red frame around the three rows
}

TEST_F(Cursor, TheCircleFollowsAtOnceButTheReadOutWaitsForQuiet) {
  at(39, 76);
  updateCursor(t.s);
  EXPECT_EQ(t.screen.point(324, 200), 14);
  t.s.frame.lastCommandTime = t.s.timer();        // a key was just handled
  moveCursor(t.s, 0, -20 / t.s.map.cursorScale);  // Shift-Right: 20 pixels' worth east
  EXPECT_EQ(t.s.map.readoutPending, ON);
  EXPECT_EQ(t.row(3), " Lon 076 00.00W");  // unchanged
  EXPECT_EQ(t.screen.point(324, 200), 0);  // the old circle erased
  const int x = nearest(t.s.map.cursorPixelX);
  EXPECT_NEAR(t.s.map.cursorPixelX, 320 + 20 * t.s.map.lonFactor, 1e-9);
  EXPECT_EQ(t.screen.point(x + 4, 200), 14);
  t.runFor(0.11);
  updateCursor(t.s);
  EXPECT_EQ(t.s.map.readoutPending, 0);
  EXPECT_NE(t.row(3), " Lon 076 00.00W");
}

TEST_F(Cursor, ACursorStepIsFivePixelsUpOrDownOnEitherDisplay) {
  for (double yScale : {1.0, 0.5}) {
    t.s.geometry.yScale = yScale;
    t.s.geometry.mapCentreY = yScale == 1 ? 200 : 100;
    computeProjection(t.s);
    at(39, 76);
    updateCursor(t.s);
    const double before = t.s.map.cursorPixelY;
    moveCursor(t.s, 5 / t.s.map.cursorScale, 0);
    EXPECT_NEAR(t.s.map.cursorPixelY, before - 5, 1e-9) << yScale;
  }
}

}  // namespace
}  // namespace zeko
