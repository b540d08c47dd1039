// The projection and the redraw: known points on both displays, the scale bar and the banners
// of row 25, the range limits, the rule that leaves too coarse a map undrawn, the pen markers
// with the feature and dim filters, and the view keys.
#include <gtest/gtest.h>

#include "map/map_file.h"
#include "map/view.h"
#include "map_test_support.h"

namespace zeko {
namespace {

TEST(Projection, KnownPointsOnBothDisplays) {
  TestStation t;
  setView(t, 39, 76, 64);
  // 10000 / 64 pixels per degree; a degree of longitude at 39 N is 166.53 pixels.
  struct Case {
    double lat, lon, x, y;
  };
  for (const Case& c : {Case{39, 76, 320, 200}, Case{40, 76, 320, 43.75},
                        Case{39, 77, 153.468, 200}, Case{38.5, 75.5, 403.266, 278.125}}) {
    const ScreenPoint p = toScreen(t.s, c.lat, c.lon);
    EXPECT_NEAR(p.x, c.x, 0.01) << c.lat << " " << c.lon;
    EXPECT_NEAR(p.y, c.y, 0.01) << c.lat << " " << c.lon;
  }
  t.s.geometry.yScale = 0.5;
  t.s.geometry.mapCentreY = 100;
  EXPECT_NEAR(toScreen(t.s, 40, 76).y, 21.875, 0.01);
  EXPECT_NEAR(toScreen(t.s, 39, 77).x, 153.468, 0.01);  // x is the same on both
}

// A catalogue of the world and one test map at 39 N 76 W whose records are the test's.
class Redraw : public ::testing::Test {
 protected:
  // The page keys: the range times the factor, the map centred on the cursor.
  void zoom(double factor) {
    t.s.map.viewRange *= factor;
    recentreOnCursor(t.s);
  }
  Redraw() {
    t.s.map.catalogue[1] = {"WORLD.map", 0, 0, 10800};
    t.s.map.catalogue[2] = {"TEST.map", 39, 76, 3000};
    t.s.map.mapCount = 2;
    t.s.map.mapCentreLat = 39;
    t.s.map.mapCentreLon = 76;
    t.s.map.viewRange = 64;
  }
  void testMap(double scale, const std::vector<std::string>& records, double originLat = 39) {
    t.files.write("TEST.map", mapFileText(originLat, 76, scale, records));
  }
  // The screen pixel of a point in map units of the test map.
  int pixelAt(double x, double y, double scale, double originLat = 39) {
    const ScreenPoint p = toScreen(t.s, originLat - y / scale, 76 - x / scale);
    return t.screen.point(nearest(p.x), nearest(p.y));
  }
  TestStation t;
};

TEST_F(Redraw, ScaleBarTrackMemoryAndUseCount) {
  testMap(100, {"0,0,9", "10,10", "20,20"});
  t.s.tables.trackCount = 11;
  selectMapAndRedraw(t.s);
  EXPECT_EQ(t.s.frame.currentScreen, ScreenKind::Map);
  const std::string row25 = t.screen.rowText(25);
  EXPECT_EQ(row25.substr(15, 22), "|<-- 64 Statute Mi -->");
  EXPECT_EQ(row25.substr(39, 1), "|");
  EXPECT_EQ(row25.substr(53, 25), "Track Memory is 5 % full.");
  EXPECT_EQ(t.screen.point(220, 348), 14);  // the 200-pixel bar under the text
  EXPECT_EQ(t.s.map.slots[0].slotUseCount, 1);
  EXPECT_EQ(t.s.map.cursorLat, 39);
  selectMapAndRedraw(t.s);
  EXPECT_EQ(t.s.map.slots[0].slotUseCount, 2);
}

TEST_F(Redraw, TheRangeStaysWithinItsLimits) {
  testMap(100, {"0,0,9", "10,10", "20,20"});
  struct Case {
    double range, factor, after;
    const char* bar;
  };
  for (const Case& c : {Case{8192, 2, 8192, "|<-- 8192 Statute Mi -->"},
                        Case{0.125, 0.5, 0.125, "|<-- .125 Statute Mi -->"},
                        Case{64, 0.125, 8, "|<-- 8 Statute Mi -->"}}) {
    t.s.map.viewRange = c.range;
    zoom(c.factor);
    EXPECT_EQ(t.s.map.viewRange, c.after);
    EXPECT_EQ(t.screen.rowText(25).substr(15, std::string(c.bar).size()), c.bar);
  }
}

TEST_F(Redraw, ZoomingRecentresOnTheCursor) {
  testMap(100, {"0,0,9", "10,10", "20,20"});
  selectMapAndRedraw(t.s);
  t.s.map.cursorLat = 39.5;
  t.s.map.cursorLon = 76.25;
  zoom(0.5);
  EXPECT_EQ(t.s.map.mapCentreLat, 39.5);
  EXPECT_EQ(t.s.map.mapCentreLon, 76.25);
  EXPECT_EQ(t.s.map.viewRange, 32);
  EXPECT_EQ(t.s.map.cursorLat, 39.5);
}

TEST_F(Redraw, AMapTooCoarseForTheRangeOrTooFarOffIsLeftUndrawn) {
  struct Case {
    double scale, range, originLat;
    bool drawn;
  };
  for (const Case& c : {Case{200, 1, 39, true}, Case{200, 0.8, 39, false},
                        Case{200, 0.5, 39, false}, Case{200, 1, 44, false}}) {
    // A line one unit south of the centre, two units either side; from an origin 5 degrees
    // north it still lies on screen, but its offset is beyond the 16-bit pixel range.
    const int y = static_cast<int>((c.originLat - 39) * c.scale) + 1;
    testMap(c.scale, {"0,0,9", "-2," + std::to_string(y), "2," + std::to_string(y)}, c.originLat);
    t.s.map.slots = {};
    t.s.map.nextLoadSlot = 0;
    t.s.map.viewRange = c.range;
    selectMapAndRedraw(t.s);
    EXPECT_EQ(countColour(t.screen, 9) > 0, c.drawn) << c.scale << " " << c.range;
  }
}

TEST_F(Redraw, MarkersStartPolylinesThatTheFeatureAndDimSwitchesFilter) {
  const int colours[] = {12, 4, 7, 11, 6, 14, 13};
  std::vector<std::string> records;
  for (int i = 0; i < 7; ++i) {
    const std::string y = std::to_string(-64 + 16 * i);
    records.push_back("0,0," + std::to_string(colours[i]));
    records.push_back("100," + y);
    records.push_back("200," + y);
  }
  testMap(100, records);
  struct Case {
    const char* name;
    int Settings::*feature;
    int onOff;
    int bordersOn;
    int shown[7];
  };
  const Case cases[] = {
      {"all on", nullptr, 0, 0, {12, 4, 7, 11, 6, 14, 13}},
      {"roads off", &Settings::featureRoads, OFF, 0, {0, 0, 0, 11, 6, 14, 13}},
      {"water off", &Settings::featureWater, OFF, 0, {12, 4, 7, 0, 6, 14, 13}},
      {"borders off", &Settings::featureBorders, OFF, 0, {12, 4, 7, 11, 0, 14, 13}},
      {"dim", &Settings::featureDim, ON, 0, {4, 4, 7, 3, 6, 6, 5}},
      {"map borders shown", nullptr, 0, ON, {4, 4, 7, 3, 6, 6, 5}},
  };
  for (const Case& c : cases) {
    t.s.settings = Settings{};
    if (c.feature) t.s.settings.*c.feature = c.onOff;
    t.s.map.bordersOn = c.bordersOn;
    selectMapAndRedraw(t.s);
    for (int i = 0; i < 7; ++i)
      EXPECT_EQ(pixelAt(150, -64 + 16 * i, 100), c.shown[i]) << c.name << " colour " << colours[i];
    // The segment from one polyline's end to the next marker's polyline is never drawn.
    EXPECT_EQ(pixelAt(150, -56, 100), 0) << c.name;
  }
}

TEST_F(Redraw, AMissingMapDrawsWhatSlotZeroHolds) {
  t.s.map.catalogue[3] = {"GONE.map", 39, 76, 200};
  t.s.map.mapCount = 3;
  testMap(100, {"0,0,9", "100,10", "200,10"});
  t.s.map.viewRange = 512;  // the test map, not the missing one, holds this view
  selectMapAndRedraw(t.s);
  ASSERT_EQ(t.s.map.currentMapIndex, 2);
  t.s.map.viewRange = 64;
  selectMapAndRedraw(t.s);
  EXPECT_EQ(t.s.map.currentMapIndex, 3);
  EXPECT_EQ(t.s.map.displaySlot, 0);
  EXPECT_EQ(pixelAt(150, 10, 100), 9);
}

TEST_F(Redraw, ShiftHomeSwapsToThePreviousMapAndBack) {
  testMap(100, {"0,0,9", "10,10", "20,20"});
  t.files.write("WORLD.map", mapFileText(0, 0, 1, {"0,0,1", "5,5", "6,6"}));
  selectMapAndRedraw(t.s);
  t.s.settings.showAllStations = OFF;
  showOtherMap(t.s);
  EXPECT_EQ(t.s.map.currentMapIndex, 1);
  EXPECT_TRUE(isOn(t.s.settings.showAllStations));
  showOtherMap(t.s);
  EXPECT_EQ(t.s.map.currentMapIndex, 2);
}

TEST_F(Redraw, EndAndShiftEndRestoreTheirViews) {
  testMap(100, {"0,0,9", "10,10", "20,20"});
  t.s.map.defaultLat = 39.25;
  t.s.map.defaultLon = 76.5;
  t.s.map.defaultRange = 50;
  t.s.map.homeLat = 39;
  t.s.map.homeLon = 76;
  t.s.map.homeRange = 64;
  zoom(4);
  showHomeView(t.s);
  EXPECT_EQ(t.s.map.viewRange, 64);
  showDefaultView(t.s);
  EXPECT_EQ(t.s.map.mapCentreLat, 39.25);
  EXPECT_EQ(t.s.map.viewRange, 50);  // as written, not a power of two
  EXPECT_EQ(t.screen.rowText(25).substr(15, 22), "|<-- 50 Statute Mi -->");
}

TEST_F(Redraw, TheFirstRunShowsWhereToPutTheOwnStation) {
  testMap(100, {"0,0,9", "10,10", "20,20"});
  t.s.tables.ownPositionUnset = ON;
  selectMapAndRedraw(t.s);
  EXPECT_EQ(t.row(3).substr(50), "Move cursor to your  QTH with");
  EXPECT_EQ(t.row(4).substr(50), "(shift)arrows, NumLok off and");
  EXPECT_EQ(t.row(5).substr(50), "(ctrl) PgDn.  Then press INS.");
  EXPECT_EQ(t.row(20).substr(66), "ALT-M to show");
  EXPECT_EQ(t.row(21).substr(66), "map  boarders");
  EXPECT_EQ(t.screen.rowText(25).substr(0, 44), "*****  Hit H for Help...                    ");
}

TEST(DrawLine, FarOffEndsKeepTheVisiblePartOnItsLine) {
  TestStation t;
  drawLine(t.s, {-4e12, 100}, {4e12, 100}, 9);
  EXPECT_EQ(t.screen.point(0, 100), 9);
  EXPECT_EQ(t.screen.point(639, 100), 9);
  drawLine(t.s, {320, -1e13}, {320, 1e13}, 10);
  EXPECT_EQ(t.screen.point(320, 349), 10);
}

}  // namespace
}  // namespace zeko
