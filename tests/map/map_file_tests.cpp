// Map files and the four slots: points, markers and labels as read, the rounding of map y on
// the 640x200 display, the limits of a slot, the least-used replacement and a missing file.
#include <gtest/gtest.h>

#include "map/map_file.h"
#include "map_test_support.h"

namespace zeko {
namespace {

// The records cover the awkward spellings a map file may hold: blanks around a comma, text after
// the last number, an empty line and large negative coordinates. mapFileText adds the closing
// marker after them, so the labels that follow are read as labels.
const std::string SMALL_MAP = mapFileText(
    39, 77, 100, {"0,0,11", "100,50", "200 , -30", "0,1,6 borders", "7,7", "", "-31990,-21581"},
    {"Annapolis,38.97,76.49,16", "A very long place name,39,76,8"});

TEST(MapFile, ReadsHeaderPointsMarkersAndLabels) {
  MapSlot slot;
  ASSERT_TRUE(parseMapFile(SMALL_MAP, 1, slot));
  EXPECT_EQ(slot.slotOriginLat, 39);
  EXPECT_EQ(slot.slotOriginLon, 77);
  EXPECT_EQ(slot.slotScale, 100);
  // Seven records are written, one of them blank, which leaves six, and the closing marker makes
  // seven.
  ASSERT_EQ(slot.slotPointCount, 7);  // the closing marker included, the blank line not
  // A record whose first number is 0 is a marker: x stays 0 and the third number, the colour, goes
  // into y. So "0,1,6 borders" is read as (0, 6) and the closing "0,-1,0" as (0, 0).
  const std::vector<std::pair<int, int>> expected = {{0, 11}, {100, 50},        {200, -30}, {0, 6},
                                                     {7, 7},  {-31990, -21581}, {0, 0}};
  // Points in a slot count from 1, the expected list from 0.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(slot.points[i].x, expected[i - 1].first) << i;
    EXPECT_EQ(slot.points[i].y, expected[i - 1].second) << i;
  }
  ASSERT_EQ(slot.slotLabelCount, 2);
  // Names are stored 12 characters wide: "Annapolis" gains three blanks, and the longer name below
  // is cut after its third blank.
  EXPECT_EQ(slot.labels[1].name, "Annapolis   ");
  EXPECT_EQ(slot.labels[1].lat, 38.97);
  EXPECT_EQ(slot.labels[1].lon, 76.49);
  EXPECT_EQ(slot.labels[1].maxRange, 16);
  EXPECT_EQ(slot.labels[2].name, "A very long ");
}

TEST(MapFile, OnTheLowDisplayMapYIsHalvedToTheNearestWhole) {
  MapSlot slot;
  // The second argument multiplies the y of ordinary points, so 50 becomes 25 and -30 becomes -15.
  ASSERT_TRUE(parseMapFile(SMALL_MAP, 0.5, slot));
  EXPECT_EQ(slot.points[2].y, 25);
  EXPECT_EQ(slot.points[3].y, -15);
  EXPECT_EQ(slot.points[5].y, 4);   // 3.5
  EXPECT_EQ(slot.points[1].y, 11);  // a marker's colour is not scaled
}

TEST(MapFile, ASlotTakesAThousandRecordsAndNinetyNineLabels) {
  auto file = [](int points, int labels) {
    // The opening marker is already one of the `points` records, so the loop below adds only
    // points - 1 more.
    std::vector<std::string> records{"0,0,14"}, names;
    for (int i = 1; i < points; ++i) records.push_back(std::to_string(i) + ",5");
    for (int j = 1; j <= labels; ++j) names.push_back("P" + std::to_string(j) + ",39,76,8");
    return mapFileText(39, 77, 100, records, names);
  };
  MapSlot slot;
  EXPECT_TRUE(parseMapFile(file(999, 99), 1, slot));  // with the closing marker, 1000
  EXPECT_EQ(slot.slotPointCount, 1000);
  EXPECT_EQ(slot.slotLabelCount, 99);
  // A thousand written records and the closing marker make 1001, one more than a slot takes; the
  // next call is one label over.
  EXPECT_FALSE(parseMapFile(file(1000, 0), 1, slot));
  EXPECT_FALSE(parseMapFile(file(10, 100), 1, slot));
}

TEST(MapFile, WithoutTheClosingMarkerThereAreNoLabels) {
  MapSlot slot;
  slot.slotLabelCount = 5;
  int damagedLine = 0;
  ASSERT_TRUE(parseMapFile("39\n77\n100\n0\n0\n0\n0\ntitle\n0,0,11\n5,5\nLabel,39,76,8\n", 1, slot,
                           &damagedLine));
  EXPECT_EQ(slot.slotLabelCount, 0);
  // The label, read where points stand, is text in place of numbers: passed over, and named.
  EXPECT_EQ(slot.slotPointCount, 2);
  EXPECT_EQ(damagedLine, 11);
}

class MapSlots : public ::testing::Test {
 protected:
  // Each small map gets its own scale, 100 times its number, so a slot's scale tells which file
  // filled it. Entry 7 names a file that is never written.
  MapSlots() {
    const char* names[] = {"A.map", "B.map", "C.map", "D.map", "E.map", "F.map"};
    for (int i = 1; i <= 6; ++i) {
      t.s.map.catalogue[i] = {names[i - 1], 39, 76, 100};
      t.files.write(names[i - 1], mapFileText(39, 76, 100 * i, {"0,0,11", "10,10"}));
    }
    t.s.map.catalogue[7] = {"GONE.map", 39, 76, 100};
    t.s.map.catalogue[8] = {"HUGE.map", 39, 76, 100};
    // With the closing marker this makes 1201 records, past the 1000 of a slot.
    std::vector<std::string> many(1200, "3,3");
    t.files.write("HUGE.map", mapFileText(39, 76, 1, many));
    t.s.map.mapCount = 8;
  }
  void load(int index) {
    t.s.map.currentMapIndex = index;
    loadMapIntoSlot(t.s);
  }
  TestStation t;
};

TEST_F(MapSlots, FourMapsFillTheSlotsInOrderAndAreFoundByName) {
  for (int i = 1; i <= 4; ++i) {
    load(i);
    EXPECT_EQ(t.s.map.displaySlot, i - 1);
  }
  // The slots are numbered 0 to 3, so 4 means that every slot has been filled.
  EXPECT_EQ(t.s.map.nextLoadSlot, 4);
  EXPECT_EQ(t.s.map.slots[2].slotMapName, "C.map");
  EXPECT_EQ(t.s.map.slots[2].slotScale, 300);
  EXPECT_EQ(findSlot(t.s, "C.map"), 2);
  EXPECT_EQ(findSlot(t.s, "c.map"), -1);  // names compare exactly
  EXPECT_EQ(findSlot(t.s, "E.map"), -1);
  EXPECT_NE(t.row(25).find("LOADING  NEW  MAP  (D.map)  INTO  ON-LINE  MEMORY"), std::string::npos);
}

TEST_F(MapSlots, AFifthMapReplacesTheLeastUsedAndTheNextGoesToTheSlotAfterIt) {
  for (int i = 1; i <= 4; ++i) load(i);
  // Slots 1 and 2 share the lowest count; the lower number is replaced.
  const double counts[] = {3, 1, 1, 2};
  for (int k = 0; k < 4; ++k) t.s.map.slots[k].slotUseCount = counts[k];
  load(5);
  EXPECT_EQ(t.s.map.displaySlot, 1);
  EXPECT_EQ(t.s.map.slots[1].slotMapName, "E.map");
  // The replacement brings all counts back to 1, so an old favourite keeps no lead over the new
  // map.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t.s.map.slots[k].slotUseCount, 1) << k;
  load(6);
  // All counts are equal now, yet slot 0 is not taken: the choice goes on from the slot filled
  // last.
  EXPECT_EQ(t.s.map.displaySlot, 2);
  EXPECT_EQ(t.s.map.slots[2].slotMapName, "F.map");
}

TEST_F(MapSlots, AMissingFileIsReportedAndTheRedrawFallsBackOnSlotZero) {
  load(1);
  load(7);
  EXPECT_EQ(t.row(1).substr(59), "GONE.map-NotFound");
  EXPECT_EQ(t.s.map.displaySlot, 0);
  EXPECT_EQ(t.s.map.nextLoadSlot, 1);  // the next load tries that slot again
  EXPECT_EQ(findSlot(t.s, "GONE.map"), -1);
  EXPECT_EQ(t.s.map.slots[0].slotMapName, "A.map");
}

TEST_F(MapSlots, WhileSlotZeroWasNeverFilledAMissingMapLeavesNoMapToDraw) {
  load(7);
  // -1 stands for no slot at all; falling back on slot 0 needs a map in it.
  EXPECT_EQ(t.s.map.displaySlot, -1);
}

TEST_F(MapSlots, AMapTooBigForASlotIsReportedAndLeavesTheSlotAsItWas) {
  load(1);
  load(8);
  EXPECT_EQ(t.row(1).substr(59), "HUGE.map-TooBig");
  EXPECT_EQ(t.s.map.displaySlot, 0);
  // A refused file must leave neither its name nor some of its points behind, or the slot could
  // pass for a loaded map.
  EXPECT_EQ(t.s.map.slots[1].slotMapName, "");
  EXPECT_EQ(t.s.map.slots[1].slotPointCount, 0);
}

// A damaged map says which file and line, once, on row 24 and stderr: a damaged point is
// passed over and the rest drawn; without its origin nothing can be placed, so the map is left
// out. Too large a file is refused with its size.
TEST_F(MapSlots, ADamagedOrOversizeMapIsReportedOnceByFileAndLine) {
  std::vector<std::string> logged;
  t.platform.deviceLog = [&](std::string_view text) { logged.emplace_back(text); };
  t.s.map.catalogue[2].mapName = "BAD.map";
  t.files.write("BAD.map",
                mapFileText(39, 76, 100, {"0,0,11", "10,10", "\x01\x7f\xfe,3", "20,20"}));
  load(1);
  load(2);
  load(2);
  EXPECT_EQ(t.row(24), "BAD.map line 11 could not be read: the rest of the map is drawn");
  EXPECT_EQ(logged, std::vector<std::string>{t.row(24)});
  EXPECT_EQ(t.s.map.slots[1].slotPointCount, 4);  // the closing marker is the fourth
  EXPECT_EQ(t.s.map.slots[1].points[3].x, 20);

  std::string noOrigin = mapFileText(39, 76, 100, {"10,10"});
  noOrigin.replace(0, noOrigin.find('\r'), "garbage");
  t.s.map.catalogue[3].mapName = "NOORIGIN.map";
  t.files.write("NOORIGIN.map", noOrigin);
  load(3);
  EXPECT_EQ(t.row(24), "NOORIGIN.map line 1 could not be read: the map is left out");
  EXPECT_EQ(findSlot(t.s, "NOORIGIN.map"), -1);
  EXPECT_EQ(t.s.map.displaySlot, 0);

  t.files.write("BIG.map", std::string(2 << 20, '1'));
  t.s.map.catalogue[4].mapName = "BIG.map";
  load(4);
  EXPECT_EQ(t.row(24).substr(0, 24), "BIG.map is 2097152 bytes");
  EXPECT_EQ(findSlot(t.s, "BIG.map"), -1);
  EXPECT_EQ(t.s.map.displaySlot, 0);
}

}  // namespace
}  // namespace zeko
