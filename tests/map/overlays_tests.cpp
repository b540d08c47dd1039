// The overlays: the feature menu and its answers, the banner of features off, place names and
// their ranges, the outlines of the catalogue maps, the grid squares and the range rings.
#include <gtest/gtest.h>

#include "map/overlays.h"
#include "map/plot.h"
#include "map_test_support.h"

namespace zeko {
namespace {

// Longitudes are positive to the west throughout, so 76 is 76 degrees west and a place further
// east has a smaller number.
constexpr double LAT = 39, LON = 76;

int pixelOf(TestStation& t, double lat, double lon, int dx = 0, int dy = 0) {
  const ScreenPoint p = toScreen(t.s, lat, lon);
  return t.screen.point(nearest(p.x) + dx, nearest(p.y) + dy);
}

TEST(GridLocator, SixCharactersOfTheMaidenheadSystem) {
  struct Case {
    double lat, lonWest;
    const char* locator;
  };
  // For 39.3 north, 76.2 west the position is counted from the south pole and from 180 degrees
  // west: 129.3 and 103.8. Fields of 20 by 10 degrees give F and M, squares of 2 by 1 degrees give
  // 1 and 9, and the remaining 1.8 and 0.3 degrees give subsquares 21 and 7, "v" and "h". Negative
  // values are east and south.
  for (const Case& c :
       {Case{47.6, 122.3, "CN87uo"}, Case{-33.92, -18.42, "JF96fb"}, Case{39.3, 76.2, "FM19vh"},
        Case{-0.5, -0.5, "JI09gm"}, Case{47.6, 122, "CN97ao"}})  // on an even degree: subsquare "a"
    EXPECT_EQ(gridLocator(c.lat, c.lonWest), c.locator) << c.lat << " " << c.lonWest;
}

// The locator worked out in whole hundredths of a minute, west longitude positive.
std::string expectedLocator(long latHundredths, long lonHundredths) {
  // A degree is 6000 hundredths of a minute, so a field is 120000 by 60000, a square 12000 by 6000
  // and a subsquare 500 by 250. Whole numbers put every edge exactly where it belongs. For 39
  // degrees 10' and 76 degrees 10', y is 775000 and x is 623000, which gives FM19we.
  const long y = latHundredths + 90L * 6000, x = 180L * 6000 - lonHundredths;
  return {static_cast<char>('A' + x / 120000),         static_cast<char>('A' + y / 60000),
          static_cast<char>('0' + x % 120000 / 12000), static_cast<char>('0' + y % 60000 / 6000),
          static_cast<char>('a' + x % 12000 / 500),    static_cast<char>('a' + y % 6000 / 250)};
}

TEST(GridLocator, SubsquareEdgesBelongToTheSubsquareTheyOpen) {
  // Both coordinates lie on a subsquare edge, and 10/60 of a degree has no exact binary value, so
  // a plain truncation could fall into the neighbouring subsquare.
  EXPECT_EQ(gridLocator(39 + 10.0 / 60, 76 + 10.0 / 60), "FM19we");
  // Every subsquare edge of a square and the hundredths of a minute either side of it.
  for (long edge = 0; edge <= 6000; edge += 250) {
    // A hundredth more latitude stays inside the subsquare just opened, while a hundredth more
    // west longitude already lies in the one to the west.
    for (long step : {-1L, 0L, 1L}) {
      const long lat = 39 * 6000 + edge + step;
      // Subsquares are twice as wide in longitude as in latitude, 5 minutes against 2.5, so the
      // longitude edge advances by 500 when the latitude edge advances by 250.
      const long lon = 76 * 6000 + 2 * edge + step;
      ASSERT_EQ(gridLocator(lat / 6000.0, lon / 6000.0), expectedLocator(lat, lon))
          << lat << " " << lon;
    }
  }
}

TEST(GridSquare, SquaresBelowRange600AndFieldsFromIt) {
  struct Case {
    double range;
    std::vector<double> lonLines, lonGaps, latLines, latGaps;
  };
  // At range 256 lines are due every 2 degrees of longitude and every degree of latitude; at 1024
  // every 20 and every 10 degrees. The gaps are places where a finer grid would have drawn a line.
  const Case cases[] = {{256, {76, 78, 74}, {77, 75}, {39, 40, 38}, {39.5}},
                        {1024, {80, 60, 100}, {78, 70}, {40, 30, 50}, {39, 35}}};
  for (const Case& c : cases) {
    TestStation t;
    setView(t, LAT, LON, c.range);
    // The cursor is far from the centre of the view, so the locator shown must come from the
    // cursor while the lines follow the view.
    t.s.map.cursorLat = 47.6;
    t.s.map.cursorLon = 122.3;
    showGridSquare(t.s);
    EXPECT_EQ(t.row(4), " Grid-SQ CN87uo");
    // Latitude 37.5 lies between two latitude lines in both cases, so a lit pixel can only belong
    // to a longitude line. Longitude 79.5 does the same for the latitude lines below.
    for (double lon : c.lonLines) EXPECT_EQ(pixelOf(t, 37.5, lon), 1) << c.range << " " << lon;
    for (double lon : c.lonGaps) EXPECT_EQ(pixelOf(t, 37.5, lon), 0) << c.range << " " << lon;
    for (double lat : c.latLines) EXPECT_EQ(pixelOf(t, lat, 79.5), 1) << c.range << " " << lat;
    for (double lat : c.latGaps) EXPECT_EQ(pixelOf(t, lat, 79.5), 0) << c.range << " " << lat;
  }
}

TEST(GridSquare, NearThePoleTheLinesStopAfterATurnOfTheGlobe) {
  TestStation t;
  setView(t, 90, 0, 8192);  // the longitude lines hardly spread: the walk must still end
  showGridSquare(t.s);
  // Returning at all is the point here, so only the fixed start of the text is compared.
  EXPECT_EQ(t.row(4).substr(0, 9), " Grid-SQ ");
}

TEST(RangeRings, RadiiOf196And98PixelsAtEveryRange) {
  for (double range : {8.0, 64.0}) {
    TestStation t;
    setView(t, LAT, LON, range);
    drawRangeRings(t.s);
    // The centre is at (320, 200): 516 and 124 are 196 pixels to its right and left, 418 is 98 to
    // its right, and 470 lies between the two rings. The same pixels hold at both ranges.
    EXPECT_EQ(t.screen.point(516, 200), 7) << range;
    EXPECT_EQ(t.screen.point(418, 200), 7) << range;
    EXPECT_EQ(t.screen.point(124, 200), 7) << range;
    EXPECT_EQ(t.screen.point(470, 200), 0) << range;
  }
}

class Features : public ::testing::Test {
 protected:
  // An empty key presses nothing, so the menu runs into its time-out.
  int menu(const std::string& key) {
    if (!key.empty()) t.keyboard.press(key);
    return featuresMenu(t.s);
  }
  TestStation t;
};

TEST_F(Features, SwitchingOnWhatOnlyAddsToThePictureDrawsJustThat) {
  Settings& set = t.s.settings;
  struct Case {
    const char* key;
    // A pointer to a member lets one loop set and read whichever switch the row names.
    int Settings::*feature;
    int before;
    int answer;
  };
  // Switching a feature off always asks for a full redraw, since what is already drawn has to go.
  // Switching on calls or headings needs only the stations again, and labels only the labels;
  // water, dimming and messages need a full redraw even when switched on. The first row also shows
  // that small letters are accepted.
  const Case cases[] = {
      {"c", &Settings::featureCalls, OFF, FEATURES_REPLOT},
      {"C", &Settings::featureCalls, ON, FEATURES_REDRAW},
      {"H", &Settings::featureHeadings, OFF, FEATURES_REPLOT},
      {"H", &Settings::featureHeadings, ON, FEATURES_REDRAW},
      {"L", &Settings::featureLabels, OFF, FEATURES_LABELS},
      {"L", &Settings::featureLabels, ON, FEATURES_REDRAW},
      {"R", &Settings::featureRoads, ON, FEATURES_REDRAW},
      {"W", &Settings::featureWater, OFF, FEATURES_REDRAW},
      {"B", &Settings::featureBorders, ON, FEATURES_REDRAW},
      {"D", &Settings::featureDim, OFF, FEATURES_REDRAW},
      {"M", &Settings::featureMsgs, OFF, FEATURES_REDRAW},
  };
  for (const Case& c : cases) {
    // Rows share one station, so the switch is set afresh instead of relying on what an earlier
    // row left.
    set.*c.feature = c.before;
    EXPECT_EQ(menu(c.key), c.answer) << c.key;
    EXPECT_EQ(set.*c.feature, c.before == ON ? OFF : ON) << c.key;
  }
  EXPECT_EQ(menu("Q"), FEATURES_REDRAW);  // any other key is an answer too
  EXPECT_EQ(menu("\r"), FEATURES_NOTHING);
  EXPECT_EQ(menu(""), FEATURES_NOTHING);  // the 15-second time-out
  EXPECT_EQ(t.row(23), "");
}

TEST_F(Features, TintSwapsTheColourPair) {
  menu("T");
  EXPECT_TRUE(isOn(t.s.settings.featureTint));
  EXPECT_EQ(t.s.settings.foregroundColour, 8);
  EXPECT_EQ(t.s.settings.backgroundColour, 15);
  // The new pair must reach the screen as well as the settings, or text would go on in the old
  // colours.
  EXPECT_EQ(t.screen.foreground(), 8);
  EXPECT_EQ(t.screen.background(), 15);
  menu("T");
  EXPECT_EQ(t.screen.foreground(), 15);
  EXPECT_EQ(t.screen.background(), 0);
}

TEST_F(Features, CallsOnReplotsTheStationsOverThePictureAndOffRedrawsWithoutThem) {
  // A size of 10800 miles, at 60 to a degree, reaches 180 degrees from the map's centre, so this
  // one map covers the view and can be selected.
  t.s.map.catalogue[1] = {"WORLD.map", 0, 0, 10800};
  t.s.map.mapCount = 1;
  t.files.write("WORLD.map", mapFileText(0, 0, 1, {"0,0,1", "5,5", "6,6"}));
  t.s.map.mapCentreLat = LAT;
  t.s.map.mapCentreLon = LON;
  t.s.map.viewRange = 64;
  t.s.tables.PositList[1] = stationRecord("W3ABC", 38.8, 75.5, '>');
  t.s.tables.positCount = 1;
  t.s.settings.featureCalls = OFF;
  selectMapAndRedraw(t.s);
  // This lone pixel is the witness: plotting stations over the picture leaves it, while a full
  // redraw clears it to 0.
  t.screen.pset(600, 300, 9);
  t.keyboard.press("C");
  runFeaturesMenu(t.s);
  EXPECT_EQ(t.screen.point(600, 300), 9);  // not redrawn
  // Text rows are 14 pixels high, which turns the station's y into the row of its callsign.
  const int row = nearest(toScreen(t.s, 38.8, 75.5).y / 14);
  EXPECT_NE(t.row(row).find("W3ABC"), std::string::npos);
  t.keyboard.press("C");
  runFeaturesMenu(t.s);
  EXPECT_EQ(t.screen.point(600, 300), 0);
  EXPECT_EQ(t.row(row).find("W3ABC"), std::string::npos);
}

TEST(FeaturesOff, TheBannerListsTheSwitchesThatAreOff) {
  struct Case {
    std::vector<int Settings::*> off;
    const char* banner;
  };
  // The last row lists the switches in a mixed order, but the banner keeps its own: L H B R C W.
  const Case cases[] = {
      {{}, ""},
      {{&Settings::featureRoads, &Settings::featureWater}, " Features OFF = R W"},
      {{&Settings::featureWater, &Settings::featureCalls, &Settings::featureRoads,
        &Settings::featureBorders, &Settings::featureHeadings, &Settings::featureLabels},
       " Features OFF = L H B R C W"},
  };
  for (const Case& c : cases) {
    TestStation t;
    // These three are set on so that only the switches named by the case are off.
    t.s.settings.featureDim = t.s.settings.featureMsgs = t.s.settings.featureTint = ON;
    for (auto feature : c.off) t.s.settings.*feature = OFF;
    showFeaturesOff(t.s);
    // The banner starts at column 18. With nothing off the row may be shorter than that, and
    // substr throws when it starts beyond the end, hence the min.
    EXPECT_EQ(t.row(1).substr(std::min<std::size_t>(17, t.row(1).size())), c.banner);
  }
}

TEST(CityLabels, APlaceNameShowsUpToItsRangeAndEndsLeftOfThePlace) {
  for (auto [range, shown] : {std::pair{16.0, true}, {32.0, false}}) {
    TestStation t;
    setView(t, LAT, LON, range);
    MapSlot& slot = t.s.map.slots[0];
    // The 16 is the widest range at which the name still shows: it appears at range 16 and is gone
    // at 32.
    slot.labels[1] = {padTo("Annapolis", MAP_LABEL_WIDTH), 38.9, 75.8, 16};
    slot.slotLabelCount = 1;
    t.s.map.displaySlot = 0;
    drawCityLabels(t.s);
    const ScreenPoint p = toScreen(t.s, 38.9, 75.8);
    const std::string row = t.row(nearest(p.y / 14));
    if (shown) {
      // Characters are 8 pixels wide. A place at x 400 would give column 41, and the nine letters
      // would then fill columns 41 to 49, pixels 320 to 391, just left of the place.
      const int column = nearest(p.x / 8 - 9);
      EXPECT_EQ(row.substr(static_cast<std::size_t>(column - 1)), "Annapolis");
    } else {
      EXPECT_EQ(row, "");
    }
  }
  TestStation t;
  t.s.settings.featureLabels = OFF;
  drawCityLabels(t.s);
  // With labels off, a note on row 24 says so.
  EXPECT_EQ(t.row(24), "[CtysON off]");
}

TEST(MapBorders, F3AtRange64OutlinesTheMapsOver32Miles) {
  TestStation t;
  setView(t, LAT, LON, 64);
  t.s.map.catalogue[1] = {"B20.map", LAT, LON, 20};
  t.s.map.catalogue[2] = {"B40.map", LAT, LON, 40};
  t.s.map.catalogue[3] = {"B70.map", LAT, LON, 70};
  t.s.map.mapCount = 3;
  smallerMapBorders(t.s);
  // The first F3 starts from half the view range, 64 / 2.
  EXPECT_EQ(t.s.map.borderMinSize, 32);
  // Half-heights of 40 and 70 nautical miles at 156.25 pixels per degree: 104 and 182.
  EXPECT_EQ(t.screen.point(320, 96), 14);
  EXPECT_EQ(t.screen.point(320, 18), 12);
  // Twenty miles would be 52 pixels above the centre, at y 148. The map is below the limit of 32,
  // so that pixel stays dark.
  EXPECT_EQ(t.screen.point(320, 148), 0);  // 20 miles: no outline
  EXPECT_EQ(t.row(22).substr(48, 7), "B40.map");
  EXPECT_EQ(t.row(24),
            " Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater than 32");
  EXPECT_EQ(t.row(25),
            " Use SPACE BAR to cancel.  Use F3 to see smaller maps and F4 to see larger maps.");
}

TEST(MapBorders, EachF3ShowsItsLimitWithNothingLeftOfTheOneBefore) {
  TestStation t;
  setView(t, LAT, LON, 64);
  t.s.map.catalogue[1] = {"B70.map", LAT, LON, 70};
  t.s.map.mapCount = 1;
  const char* const limits[] = {"32", "16", "8", "4"};
  // Each press halves the limit. Going from "16" to "8" the text gets shorter, and comparing the
  // whole row would show a digit left behind.
  for (const char* limit : limits) {
    smallerMapBorders(t.s);
    EXPECT_EQ(t.row(24),
              std::string(" Showing BORDERS of all MAPS in  MAPLIST.MAP file with ranges greater "
                          "than ") +
                  limit);
  }
}

}  // namespace
}  // namespace zeko
