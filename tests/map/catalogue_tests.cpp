// MAPLIST.map: the default view and its power-of-two range, the disabled entries, the warning
// of a crowded catalogue, and the choice of the map for a view.
#include <gtest/gtest.h>

#include "map/catalogue.h"
#include "map/map_file.h"
#include "map_test_support.h"

namespace zeko {
namespace {

TEST(MapCatalogue, ReadsTheDefaultViewAndSkipsDisabledEntries) {
  TestStation t;
  t.files.write("MAPLIST.map", catalogueText(39.25, 76.5, 50,
                                             {"WORLD.map,0,0,10800", "*OFF.map,39,76,100",
                                              "BAY.map , 39.5, 76, 170", "",
                                              "TOWN.map,38.9,76.5,50 rest of the line"}));
  loadMapCatalogue(t.s);
  const MapState& m = t.s.map;
  EXPECT_EQ(m.defaultLat, 39.25);
  EXPECT_EQ(m.defaultLon, 76.5);
  EXPECT_EQ(m.defaultRange, 50);  // kept as written
  EXPECT_EQ(m.viewRange, 32);     // the power of two below
  EXPECT_EQ(m.zuluOffsetHours, -5);
  EXPECT_EQ(m.cursorLat, 39.25);
  EXPECT_EQ(m.cursorLon, 76.5);
  ASSERT_EQ(m.mapCount, 3);
  EXPECT_EQ(m.catalogue[2].mapName, "BAY.map");  // the "*" entry gave up its number
  EXPECT_EQ(m.catalogue[2].mapSize, 170);
  EXPECT_EQ(m.catalogue[3].mapName, "TOWN.map");
  EXPECT_EQ(m.catalogue[3].mapLat, 38.9);
  EXPECT_EQ(m.catalogue[3].mapSize, 50);
}

// A damaged entry is left out and the first one named on row 24 and stderr; the rest are used.
TEST(MapCatalogue, ADamagedEntryIsLeftOutAndNamedByItsLine) {
  TestStation t;
  std::vector<std::string> logged;
  t.platform.deviceLog = [&](std::string_view text) { logged.emplace_back(text); };
  t.files.write("MAPLIST.map", catalogueText(39.25, 76.5, 50,
                                             {"WORLD.map,0,0,10800", "BAY.map,north,76,170",
                                              "\x01\x02\xff,1,2,3", "TOWN.map,38.9,76.5,50"}));
  loadMapCatalogue(t.s);
  ASSERT_EQ(t.s.map.mapCount, 2);
  EXPECT_EQ(t.s.map.catalogue[2].mapName, "TOWN.map");
  EXPECT_EQ(t.row(24), "MAPLIST.map line 8 could not be read: the maps that can be read are used");
  EXPECT_EQ(logged, std::vector<std::string>{t.row(24)});
}

TEST(MapCatalogue, StartRangeIsThePowerOfTwoAtOrBelow) {
  for (auto [range, expected] :
       {std::pair{50.0, 32.0}, {100.0, 64.0}, {64.0, 64.0}, {0.3, 0.25}, {9000.0, 8192.0}})
    EXPECT_EQ(powerOfTwoRange(range), expected) << range;
}

TEST(MapCatalogue, WithoutTheBeginLineNoMapIsKeptAndRowOneSaysSo) {
  TestStation t;
  t.files.write("MAPLIST.map", " 39\r\n 76\r\n 64\r\n-5\r\nWORLD.map,0,0,10800\r\n");
  loadMapCatalogue(t.s);
  EXPECT_EQ(t.s.map.mapCount, 0);
  EXPECT_EQ(t.row(1).substr(59), "MAPLIST.map-NoBEGIN");
}

TEST(MapCatalogue, NinetySevenEntriesBringTheWarningAndNoMoreThan99AreKept) {
  for (auto [entries, kept, warned] :
       {std::tuple{96, 96, false}, {97, 97, true}, {120, 99, true}}) {
    TestStation t;
    std::vector<std::string> lines;
    for (int i = 1; i <= entries; ++i) lines.push_back("M" + std::to_string(i) + ".map,39,76,50");
    t.files.write("MAPLIST.map", catalogueText(39, 76, 64, lines));
    loadMapCatalogue(t.s);
    EXPECT_EQ(t.s.map.mapCount, kept) << entries;
    EXPECT_EQ(t.row(12).find("Too many MAPS in MAPLIST.map file") == 24, warned) << entries;
    if (warned) {
      EXPECT_EQ(t.row(14).substr(15), "Remove mapnames for maps you dont need from the file.");
    }
  }
}

// The catalogue of the selection cases: the world, then two areas around 39.5 N 76 W.
class MapSelection : public ::testing::Test {
 protected:
  void entries(const std::vector<CatalogueEntry>& list) {
    int i = 0;
    for (const CatalogueEntry& e : list) t.s.map.catalogue[static_cast<std::size_t>(++i)] = e;
    t.s.map.mapCount = i;
  }
  int select(double lat, double lon, double range) {
    t.s.map.mapCentreLat = lat;
    t.s.map.mapCentreLon = lon;
    t.s.map.viewRange = range;
    selectMap(t.s);
    return t.s.map.currentMapIndex;
  }
  TestStation t;
};

TEST_F(MapSelection, TheLastEnclosingEntryWins) {
  entries({{"WORLD.map", 0, 0, 10800}, {"REGION.map", 39.5, 76, 600}, {"BAY.map", 39.5, 76, 100}});
  EXPECT_EQ(select(39.5, 76, 32), 3);
  EXPECT_EQ(t.s.map.previousMapIndex, 2);
  EXPECT_EQ(select(39.5, 76, 128), 2);  // the range does not fit the bay map
  EXPECT_EQ(select(10, 10, 8), 1);      // nothing else holds the view
}

TEST_F(MapSelection, ALaterLargerEntryIsStillChosen) {
  entries({{"WORLD.map", 0, 0, 10800}, {"BAY.map", 39.5, 76, 100}, {"REGION.map", 39.5, 76, 600}});
  EXPECT_EQ(select(39.5, 76, 32), 3);
}

TEST_F(MapSelection, TheExactEdgeMarginDoesNotSelect) {
  entries({{"WORLD.map", 0, 0, 10800}, {"EDGE.map", 39.5, 76, 64}});
  EXPECT_EQ(select(38.5, 76, 4), 1);  // 60 + 4 is not below 64
  EXPECT_EQ(select(38.5, 76, 2), 2);
  t.s.map.catalogue[2].mapSize = 64.01;
  EXPECT_EQ(select(38.5, 76, 4), 2);
}

TEST_F(MapSelection, LongitudeDistanceShrinksWithTheCosineOfTheCentre) {
  entries({{"WORLD.map", 0, 0, 10800}, {"NORTH.map", 60, 76, 40}});
  // One degree of longitude at 60 N is 30 nautical miles: inside a 40-mile map at range 8.
  EXPECT_EQ(select(60, 77, 8), 2);
  EXPECT_EQ(select(60, 77, 12), 1);
}

}  // namespace
}  // namespace zeko
