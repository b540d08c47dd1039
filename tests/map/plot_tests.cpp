// Station plotting: the colour rules in their order, report ages, the symbol filter, dead
// reckoning and its cap, heading vectors, bearing-line styles and callsign labels.
#include <gtest/gtest.h>

#include <cmath>

#include "map/plot.h"
#include "map_test_support.h"

namespace zeko {
namespace {

// Checks how a station record becomes pixels and text on the map, by plotting onto a test screen
// and reading back colours and rows. Most cases unpack a hand-built record and draw it directly;
// the later ones go through the station tables, the full redraw or the tracking of a moved
// station. Longitude counts positive to the west, so a place east of the centre has a smaller
// value than LON. The loops share one station and screen, so they clear the screen between cases,
// and settings changed in one step stay in force for the next.
constexpr double LAT = 39, LON = 76;

class Plot : public ::testing::Test {
 protected:
  Plot() { setView(t, LAT, LON, 16); }
  // Goes straight from record to drawing without touching PositList, so the table's count, order
  // and marks play no part; the mark is passed in by hand.
  void plot(const StationRecord& record, double marked = 0) {
    plotStationFields(t.s, unpackFields(record, marked));
  }
  // The pixel at an offset from where a place lands on the screen.
  int pixelNear(double lat, double lon, int dx, int dy) {
    const ScreenPoint p = toScreen(t.s, lat, lon);
    return t.screen.point(nearest(p.x) + dx, nearest(p.y) + dy);
  }
  // The longitude that puts a station at screen x on the centre's row.
  double lonAtX(double x) {
    // The inverse of the projection along x: pixels right of the centre are divided by pixels per
    // degree and the longitude factor, then subtracted because east lowers the longitude.
    return LON - (x - MAP_CENTRE_X) / (t.s.map.pixelsPerDegree * t.s.map.lonFactor);
  }
  int yellowOnRow(int y, int fromX, int toX) {
    int count = 0;
    // Both ends are included, so x + 20 to x + 179 covers 160 pixels.
    for (int x = fromX; x <= toX; ++x) count += t.screen.point(x, y) == 14;
    return count;
  }
  TestStation t;
};

TEST_F(Plot, ColourRulesLaterOverrideEarlier) {
  struct Case {
    const char* what;
    std::string record;
    int colour;
  };
  // Gives plain text rather than a record, so that a case can still be overwritten in place. The
  // marker is the first character of the report time; the received time is separate and is what
  // ages a fixed site.
  auto rec = [](char marker, char symbol, const std::string& received) {
    return stationRecord("W3ABC", LAT, LON, symbol, 0, 0, std::string(1, marker) + "141200",
                         received)
        .text();
  };
  std::string wide = rec('!', '[', "141200");
  // Writes over the course digits and the slash after them, just behind the symbol. Otherwise the
  // record is a fixed site received just now, so colour 10 can only come from these four letters.
  setMid(wide, 45, "WIDE");
  const Case cases[] = {
      {"another kind of report", rec('$', '[', "141200"), 12},
      {"time-stamped report", rec('@', '[', "141200"), 15},
      {"zulu report", rec('z', '[', "141200"), 15},
      {"fixed site received 2 hours ago", rec('!', '[', "141000"), 15},
      {"fixed site received 3 hours ago", rec('!', '[', "140900"), 7},
      {"object of another station", rec('*', '[', "141200"), 13},
      {"weather station", rec('@', '_', "141200"), 9},
      {"wide-area digipeater", wide, 10},
      {"own uplinked object, days old", rec('+', '[', "101200"), 14},
  };
  for (const Case& c : cases) {
    t.screen.cls();
    plot(StationRecord(c.record));
    // Four pixels right and down of the station's place is a pixel that its symbol paints, so its
    // colour tells which rule won.
    EXPECT_EQ(pixelNear(LAT, LON, 4, 4), c.colour) << c.what;
  }
}

TEST_F(Plot, AStationAtZeroZeroIsNeverDrawn) {
  // The view is centred on 0,0 so that the station would land mid-screen; a blank screen then
  // cannot be put down to clipping.
  setView(t, 0, 0, 16);
  plot(stationRecord("W3ABC", 0, 0, '['));
  EXPECT_EQ(countColour(t.screen, 0), Screen::WIDTH * t.screen.height());
}

TEST_F(Plot, ReportAges) {
  // Zulu stamps are shifted by this offset before they are compared: Z141500 is 10:00 local, two
  // hours before 12:00.
  t.s.map.zuluOffsetHours = -5;  // dayTimeStamp is 141200
  struct Case {
    const char* stamp;
    double hours;
  };
  for (const Case& c : {Case{"@141200", 0}, Case{"@141000", 2}, Case{"@141130", 0.5},
                        Case{"@141202", 2.0 / 60},  // two minutes ahead: two minutes old
                        Case{"@150900", 48},        // a later day: last month's, capped
                        Case{"@121200", 48}, Case{"@111200", 48}, Case{"z141700", 0},
                        Case{"Z141500", 2}, Case{"@******", 48}})
    EXPECT_NEAR(reportAgeHours(t.s, c.stamp), c.hours, 1e-9) << c.stamp;
}

TEST_F(Plot, OnlyMarkedStationsAndTheChosenSymbolPassTheFilter) {
  t.s.settings.showAllStations = OFF;
  t.s.map.justSymbol = ">";
  struct Case {
    char symbol;
    double marked;
    bool drawn;
  };
  // The three cases are neither marked nor chosen, marked only, and chosen only: either one alone
  // is enough to be drawn.
  for (const Case& c : {Case{'[', 0, false}, Case{'[', ON, true}, Case{'>', 0, true}}) {
    t.screen.cls();
    plot(stationRecord("W3ABC", LAT, LON, c.symbol), c.marked);
    EXPECT_EQ(countColour(t.screen, 15) > 0, c.drawn) << c.symbol << c.marked;
  }
}

TEST_F(Plot, DeadReckoningRunsAtMostFourRangesAhead) {
  struct Case {
    const char* entered;
    double range, miles;
  };
  // At 10 knots the age cap of 48 hours gives 480 miles. Range 16 cuts that to 4 * 16 = 64, while
  // range 256 would allow 1024, so 480 stands. Two hours give 20 miles, under both limits.
  for (const Case& c :
       {Case{"@121200", 16, 64}, Case{"@141000", 16, 20}, Case{"@121200", 256, 480}}) {
    setView(t, LAT, LON, c.range);
    const StationFields r =
        unpackFields(stationRecord("W3ABC", LAT, LON, '>', 90, 10, c.entered), 0);
    const GeoPoint end =
        drawCourseLine(t.s, r, r.recSpeed * reportAgeHours(t.s, r.recEntered), 7, Screen::SOLID);
    EXPECT_NEAR(end.lat, LAT, 1e-9) << c.entered << " " << c.range;
    // A degree of longitude is 60 miles times the cosine of the latitude, and 57.296 turns degrees
    // into radians. The course is due east, so the latitude must not change.
    EXPECT_NEAR(end.lon, LON - c.miles / (60 * std::cos(LAT / 57.296)), 1e-6)
        << c.entered << " " << c.range;
  }
}

TEST_F(Plot, AMovingStationIsDrawnDeadReckonedButAWeatherStationIsNot) {
  // Two hours at 10 knots: 20 nautical miles east.
  const double drLon = LON - 20 / (60 * std::cos(LAT / 57.296));
  plot(stationRecord("W3ABC", LAT, LON, '[', 90, 10, "@141000"));
  EXPECT_EQ(pixelNear(LAT, LON, 100, 0), 7);   // the grey course line
  EXPECT_EQ(pixelNear(LAT, LON, 4, 4), 0);     // no symbol where it was reported
  EXPECT_EQ(pixelNear(LAT, drLon, 4, 4), 11);  // but where it should be by now
  t.screen.cls();
  // The same course, speed and age as before, yet the symbol stays at the reported place and no
  // course line is drawn.
  plot(stationRecord("WX3ABC", LAT, LON, '_', 90, 10, "@141000"));
  EXPECT_EQ(pixelNear(LAT, LON, 4, 4), 9);
  EXPECT_EQ(pixelNear(LAT, LON, 100, 0), 0);
  t.screen.cls();
  t.s.settings.drOn = OFF;
  plot(stationRecord("W3ABC", LAT, LON, '[', 90, 10, "@141000"));
  EXPECT_EQ(pixelNear(LAT, LON, 4, 4), 15);
}

TEST_F(Plot, TheHeadingVectorGrowsWithTheLogarithmOfTheSpeed) {
  struct Case {
    int course, speed, dx, dy, beyondX, beyondY;
  };
  // 9 ln 2 is about 6 pixels, 9 ln 22 about 28; across, divided by cos 39 degrees: 8.
  for (const Case& c :
       {Case{360, 0, 0, -6, 0, -8}, Case{360, 20, 0, -27, 0, -30}, Case{90, 0, 8, 0, 10, 0}}) {
    t.screen.cls();
    plot(stationRecord("W3ABC", LAT, LON, 'A', c.course, c.speed, "@141200"));
    EXPECT_EQ(pixelNear(LAT, LON, c.dx, c.dy), 15) << c.course << "/" << c.speed;
    EXPECT_EQ(pixelNear(LAT, LON, c.beyondX, c.beyondY), 0) << c.course << "/" << c.speed;
  }
  t.screen.cls();
  t.s.settings.featureHeadings = OFF;
  plot(stationRecord("W3ABC", LAT, LON, 'A', 360, 0, "@141200"));
  // Four pixels up lies inside the 6-pixel vector that speed 0 draws when headings are on.
  EXPECT_EQ(pixelNear(LAT, LON, 0, -4), 0);
}

TEST_F(Plot, BearingLineStylesFollowTheLastDigitsOfTheSpeedField) {
  const ScreenPoint at = toScreen(t.s, LAT, LON);
  const int x = nearest(at.x), y = nearest(at.y);
  struct Case {
    int speed, yellow;  // of 160 pixels along the line
  };
  // 508 solid; 503 the pattern 63 (6 pixels in 16); 501 the pattern 3; 509 keeps the last.
  for (const Case& c : {Case{508, 160}, Case{503, 60}, Case{501, 20}, Case{509, 20}}) {
    t.screen.cls();
    plot(stationRecord("DF3ABC", LAT, LON, '\\', 90, c.speed, "@141200"));
    // Starts 20 pixels out to keep the station's own symbol out of the count.
    EXPECT_EQ(yellowOnRow(y, x + 20, x + 179), c.yellow) << c.speed;
  }
  t.screen.cls();
  t.s.settings.dfLinesOn = OFF;
  plot(stationRecord("DF3ABC", LAT, LON, '\\', 90, 508, "@141200"));
  EXPECT_EQ(yellowOnRow(y, x + 20, x + 179), 0);
}

TEST_F(Plot, CallsignLabelsStopShortOfTheRightEdge) {
  struct Case {
    double x;
    int column;
    const char* label;
  };
  // The label is cut so that it ends by column 79: from column 78 two letters fit, from 79 one,
  // and at x 616 none. Column 0 stands for no label, which also holds close to the left edge.
  for (const Case& c : {Case{304, 41, "W3ABCDEFG"}, Case{600, 78, "W3"}, Case{610, 79, "W"},
                        Case{616, 0, ""}, Case{6, 0, ""}}) {
    t.screen.cls();
    plot(stationRecord("W3ABCDEFG", LAT, lonAtX(c.x), 'A'));
    const std::string row = t.row(14);
    if (c.column == 0) {
      EXPECT_EQ(row, "") << c.x;
    } else {
      EXPECT_EQ(row.substr(static_cast<std::size_t>(c.column - 1)), c.label) << c.x;
    }
  }
}

TEST_F(Plot, GridSquareStationsAreLabelledOnlyAtWideRanges) {
  struct Case {
    char symbol;
    double range;
    bool labelled;
  };
  // Each pair of ranges is neighbouring powers of two, so it pins the range at which labels begin:
  // 8 for one symbol, 128 for the other.
  for (const Case& c :
       {Case{'?', 4, false}, Case{'?', 8, true}, Case{'G', 64, false}, Case{'G', 128, true}}) {
    setView(t, LAT, LON, c.range);
    plot(stationRecord("W3ABC", LAT, LON, c.symbol));
    EXPECT_EQ(t.row(14).find("W3ABC") != std::string::npos, c.labelled)
        << c.symbol << " " << c.range;
  }
}

TEST_F(Plot, TheOwnStationIsDrawnLastOnTop) {
  t.s.tables.PositList[1] = stationRecord("W3ABC", LAT, LON, '[');
  t.s.tables.positCount = 1;
  // Entry 0 is the own station and is not part of positCount. Both stations share one place, so
  // the colour there shows which was drawn last.
  t.s.tables.PositList[0] = stationRecord(TestStation::CALLSIGN, LAT, LON, '[', 0, 0, "+141200");
  plotAllStations(t.s);
  EXPECT_EQ(pixelNear(LAT, LON, 4, 4), 14);
}

// A redraw reads an entry again only when it changed; whatever wrote the entry in between, the
// station is drawn as the entry reads now.
TEST_F(Plot, AnEntryChangedSinceTheLastPlotIsDrawnAsItNowReads) {
  const double east = LON - 0.2;
  struct Case {
    const char* what;
    StationRecord now;
    double marked;
    int atCentre, atEast;  // colour 4 pixels below and right of each place
  };
  const Case cases[] = {
      {"unchanged", stationRecord("W3ABC", LAT, LON, '['), 0, 15, 0},
      {"moved", stationRecord("W3ABC", LAT, east, '['), 0, 0, 15},
      {"another report kind", stationRecord("W3ABC", LAT, LON, '[', 0, 0, "*141200"), 0, 13, 0},
      {"received long ago", stationRecord("W3ABC", LAT, LON, '[', 0, 0, "@141200", "140900"), 0, 7,
       0},
      {"only marked shown, not marked", stationRecord("W3ABC", LAT, LON, '['), 0, 0, 0},
      {"only marked shown, marked", stationRecord("W3ABC", LAT, LON, '['), ON, 15, 0},
  };
  for (const Case& c : cases) {
    t.s.settings.showAllStations = ON;
    // The last case leaves the mark on, so it is cleared before the first plot of each round.
    t.s.tables.positMarked[1] = 0;
    t.s.tables.PositList[1] = stationRecord("W3ABC", LAT, LON, '[');
    t.s.tables.positCount = 1;
    // This first plot lets the entry be read once; only then does the change below test that
    // nothing old is drawn.
    plotStation(t.s, 1);
    t.screen.cls();
    // The wording of the case decides the setting: a case whose text begins with "only marked"
    // runs with the filter on, so renaming one changes what it tests.
    t.s.settings.showAllStations = std::string(c.what).starts_with("only marked") ? OFF : ON;
    t.s.tables.PositList[1] = c.now;
    t.s.tables.positMarked[1] = c.marked;
    plotStation(t.s, 1);
    EXPECT_EQ(pixelNear(LAT, LON, 4, 4), c.atCentre) << c.what;
    EXPECT_EQ(pixelNear(LAT, east, 4, 4), c.atEast) << c.what;
  }
}

TEST_F(Plot, AMovedStationIsDrawnOnTheMapScreenOnlyAndATrackedOneKeepsTheMapAhead) {
  t.s.tables.PositList[1] = stationRecord("W3ABC", LAT, LON, '[');
  t.s.tables.positCount = 1;
  const int wholeScreen = Screen::WIDTH * t.screen.height();
  t.s.frame.currentScreen = ScreenKind::Latest;
  showMovedStation(t.s, 1);
  // On another screen nothing may be painted, so every pixel is still background.
  EXPECT_EQ(countColour(t.screen, 0), wholeScreen);
  t.s.frame.currentScreen = ScreenKind::Map;
  showMovedStation(t.s, 1);
  EXPECT_LT(countColour(t.screen, 0), wholeScreen);
  // An untracked station is drawn without moving the map.
  EXPECT_DOUBLE_EQ(t.s.map.mapCentreLon, LON);

  // A degree east of the centre is past the edge: the map moves east and the station is viewed.
  t.s.tables.PositList[1] = stationRecord("W3ABC", LAT, LON - 1, '[');
  t.s.tables.trackedIndex = 1;
  showMovedStation(t.s, 1);
  EXPECT_LT(t.s.map.mapCentreLon, LON - 0.5);
  EXPECT_EQ(t.s.tables.positIndex, 1);
  EXPECT_EQ(t.row(22), "Cursr@ W3ABC");
}

TEST_F(Plot, JustOneSymbolRedrawsWithTheBannerAndItsSymbol) {
  t.s.tables.PositList[1] = stationRecord("W3ABC", LAT, LON + 0.2, '[');
  t.s.tables.PositList[2] = stationRecord("W3XYZ", LAT, LON - 0.2, '>');
  t.s.tables.positCount = 2;
  t.s.map.mapCentreLat = LAT;
  t.s.map.mapCentreLon = LON;
  showJustSymbol(t.s, ">");
  EXPECT_EQ(t.screen.rowText(1).substr(17, 27), "Displaying Just     Symbols");
  // Columns are 8 pixels wide, so the blank columns 33 to 37 of the banner span x 256 to 295, with
  // the symbol placed around 276 in their middle.
  EXPECT_EQ(t.screen.point(276 - 7, 8 + 1), 15);  // the vehicle in the gap
  EXPECT_EQ(t.screen.point(132, 5), 14);
  EXPECT_EQ(t.row(14).find("W3ABC"), std::string::npos);
  EXPECT_NE(t.row(14).find("W3XYZ"), std::string::npos);
  showJustSymbol(t.s, "");  // no answer: every station again, no banner
  EXPECT_TRUE(isOn(t.s.settings.showAllStations));
  EXPECT_EQ(t.screen.rowText(1).find("Displaying Just"), std::string::npos);
  EXPECT_NE(t.row(14).find("W3ABC"), std::string::npos);
}

}  // namespace
}  // namespace zeko
