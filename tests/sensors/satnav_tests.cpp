// Navigation-link fixes: LAT, LON and SPEED lines by column.
#include <gtest/gtest.h>

#include <string>

#include "console/utilities.h"
#include "sensors/satnav.h"
#include "support/test_station.h"

namespace zeko {
namespace {

class SatnavTest : public ::testing::Test {
 protected:
  SatnavTest() { s.tables.PositList[0] = "N0ZEK     141200 @141200/3858.50N/07629.50W#Home"; }
  void line(const std::string& text) {
    s.sensors.satnavLine = text;
    readSatnavLine(s);
  }
  std::string own() { return s.tables.PositList[0].trimmedText(); }

  TestStation station;
  State& s = station.s;
};

TEST_F(SatnavTest, ASpeedLineCompletesTheFixWithTheLastLatitudeAndLongitude) {
  line("\n    LAT    39 05.92 N");
  line("\n\n    LON    76 50.90 W");
  EXPECT_EQ(own(), "N0ZEK     141200 @141200/3858.50N/07629.50W#Home") << "nothing until SPEED";
  // Row 25 held a longer line before: none of it is left after the fix.
  printAt(s, 25, 1, std::string(79, 'x'));
  line("\n  SPEED 12.5   HDG 210");
  EXPECT_EQ(own(), "N0ZEK     141200 @141200/3905.92N/07650.90W/210/ 12/SATNAV Fix");
  EXPECT_EQ(station.row(25), "SATNAV POSIT: " + own());
  // A new latitude alone changes nothing visible; the next SPEED line takes it.
  line("    LAT    39 06.10 N");
  line("    LON   107 01.00 W");
  line("  SPEED  5.3");
  EXPECT_EQ(own(), "N0ZEK     141200 @141200/3906.10N/10701.00W/000/5.3/SATNAV Fix");
}

TEST_F(SatnavTest, AGarbledLineIsRefused) {
  line("\n    LAT    39 05.92 N");
  line("\n    LON    76 50.90 W");
  line("\n    LAT    39 0\x03.92 N");
  line("\n  SPEED 12.5   HDG 2\x0010");
  EXPECT_EQ(own(), "N0ZEK     141200 @141200/3858.50N/07629.50W#Home");
  line("\n  SPEED 12.5   HDG 210");
  EXPECT_EQ(own(), "N0ZEK     141200 @141200/3905.92N/07650.90W/210/ 12/SATNAV Fix");
}

// The record has three columns for speed. From ten on the first three of the field are kept ("
// 12.5" gives " 12"), below ten the last three ("  5.3" gives "5.3").
TEST_F(SatnavTest, SpeedTextsKeepWholeKnotsFromTenOn) {
  struct Case {
    const char* field;  // columns 8-12
    const char* speed;
  } cases[] = {{" 12.5", " 12"}, {"  5.3", "5.3"}, {"100.0", "100"},
               {"  0.0", "0.0"}, {"  9.9", "9.9"}, {"     ", "   "}};
  for (const Case& c : cases) {
    line(std::string("  SPEED") + c.field);
    EXPECT_EQ(s.tables.PositList[0].speedText(), c.speed) << c.field;
  }
}

// Until a position has come, zeros stand in for it. A cut LAT line then replaces those zeros with
// seven blanks and the N, the same width, so the fields after it stay in their columns.
TEST_F(SatnavTest, ASpeedLineBeforeAnyPositionGoesOutAsNoPosition) {
  line("  SPEED 12.5   HDG 210");
  EXPECT_EQ(own(), "N0ZEK     141200 @141200/0000.00N/00000.00W/210/ 12/SATNAV Fix");
  // Cut lines keep the record's columns.
  line("    LAT  3");
  line("  SPEED");
  EXPECT_EQ(own(), "N0ZEK     141200 @141200/       N/00000.00W/000/   /SATNAV Fix");
}

}  // namespace
}  // namespace zeko
