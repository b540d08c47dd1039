// Grid squares and coordinate texts: locators to positions with their notes, degrees to the
// record's DDMM.mm texts (truncated, reading back within a hundredth of a minute), and the GGA
// body given its sentence name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/text.h"
#include "decode/grid.h"
#include "road/heard_lines.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// Degrees from a DDMM.mm / DDDMM.mm text with its hemisphere letter.
double readBack(const std::string& text, int degreeWidth) {
  const double value =
      readNumber(left(text, degreeWidth)) + readNumber(mid(text, degreeWidth + 1, 5)) / 60;
  const char hemisphere = text.back();
  return hemisphere == 'S' || hemisphere == 'E' ? -value : value;
}

TEST(FormatLatLon, TruncatedMinutesInTheirNumberForms) {
  struct Case {
    double lat, lon;
    const char* latText;
    const char* lonText;
  } cases[] = {
      {38.5, 76.25, "3830   N", "07615   W"},  // whole minutes print without a point
      {-12.5, -76.25, "1230   S", "07615   E"},
      {38.0125, 176.0875, "3800.75N", "17605.25W"},
      {38.123456, 76.508333, "3807.40N", "07630.49W"},  // 7.40736 and 30.49998, not rounded
      {5.1, 0.175, "0506   N", "00010.5 W"},
      {-0.5, -0.001, "0030   S", "00000.06E"},
      {38 + 0.05 / 60, 76 + 0.004 / 60, "3800.05N", "07600.00W"},  // below a tenth of a minute
      {0, 0, "0000.00N", "00000.00W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
    const LatLonText text = formatLatLon(c.lat, c.lon);
    EXPECT_EQ(text.latitude, c.latText);
    EXPECT_EQ(text.longitude, c.lonText);
  }
}

TEST(FormatLatLon, EveryTextHasItsWidthAndReadsBackWithinAHundredthOfAMinute) {
  for (double lat = -89.99; lat < 90; lat += 0.0731) {
    const double lon = lat * 1.99 + 0.0017;
    const LatLonText text = formatLatLon(lat, lon);
    ASSERT_EQ(text.latitude.size(), 8u) << lat;
    ASSERT_EQ(text.longitude.size(), 9u) << lon;
    EXPECT_LT(std::fabs(readBack(text.latitude, 2) - lat) * 60, 0.0101) << text.latitude;
    EXPECT_LT(std::fabs(readBack(text.longitude, 3) - lon) * 60, 0.0101) << text.longitude;
  }
  // A whole negative degree may print as 60 minutes of the degree before.
  for (double value : {-12.0, -1.0, -45.0})
    EXPECT_NEAR(readBack(formatLatLon(value, value).latitude, 2), value, 1e-9);
}

// The minutes text of a whole number of hundredths of a minute, worked out from the integer:
// the shortest decimal form, cut to five characters behind its leading zeros.
std::string expectedMinutes(int hundredths) {
  if (hundredths < 10) return "00.0" + std::to_string(hundredths);
  std::string m = hundredths >= 100 ? std::to_string(hundredths / 100) : "";
  std::string decimals = std::to_string(100 + hundredths % 100).substr(1);
  while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
  if (!decimals.empty()) m += "." + decimals;
  if (hundredths < 100)
    m = "00" + m;
  else if (hundredths < 1000)
    m = "0" + m;
  return padTo(m, 5);
}

std::string zeroPadded(int value, int width) {
  const std::string digits = std::to_string(value);
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

TEST(FormatLatLon, EveryHundredthOfAMinuteInBothHemispheres) {
  for (int degrees : {0, 1, 9, 38, 39, 89, 122, 179}) {
    for (int hundredths = 0; hundredths < 6000; ++hundredths) {
      const double value = degrees + hundredths / 6000.0;
      for (double sign : {1.0, -1.0}) {
        // A whole negative degree prints as 60 minutes of the degree before (tested above).
        if (sign < 0 && hundredths == 0) continue;
        const bool negative = sign < 0 && value != 0;
        const LatLonText text = formatLatLon(sign * value, sign * value);
        const std::string minutes = expectedMinutes(hundredths);
        if (degrees < 90) {
          ASSERT_EQ(text.latitude, zeroPadded(degrees, 2) + minutes + (negative ? "S" : "N"))
              << sign * value;
        }
        ASSERT_EQ(text.longitude, zeroPadded(degrees, 3) + minutes + (negative ? "E" : "W"))
            << sign * value;
      }
    }
  }
}

TEST(GridToPosition, SquaresAndSubsquaresWithTheirNotes) {
  struct Case {
    const char* info;
    const char* call9;
    const char* latLon;
    const char* note;
    int hideBelow;
  } cases[] = {
      // FM19: 78-80 W, 39-40 N; spread by W, 3, A and the blank ending a short callsign.
      {"[FM19]", "W3ABC    ", "/3917   N/07728   W", "Grid SQ rept (not shown below 128 mi)", 128},
      {"[FM19la]", "W3ABC    ", "/3901.3 N/07704.4 W", "?Grid SQ rept (not shown below 8 mi)", 8},
      // K and 3 spread the latitude by exactly ten minutes.
      {"[FM19]", "K3EEE    ", "/3910   N/07720   W", "Grid SQ rept (not shown below 128 mi)", 128},
      {"[FM19]", "N0ZEK    ", "/3910   N/07641   W", "Grid SQ rept (not shown below 128 mi)", 128},
  };
  RememberedGridPositions remembered;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    const std::string line = std::string("W3ABC>ZEKO:") + c.info + " comment";
    const GridPosition grid = gridToPosition(remembered, line, 11, c.call9);
    EXPECT_EQ(grid.latLonText, c.latLon);
    EXPECT_EQ(grid.note, c.note);
    EXPECT_EQ(grid.hideBelowRange, c.hideBelow);
  }
}

TEST(GridToPosition, StationsInOneSubsquareAreSpreadByTheirCallsigns) {
  const std::string line = "X>ZEKO:[FM19la]";
  RememberedGridPositions remembered;
  const GridPosition a = gridToPosition(remembered, line, 7, "W3ABC    ");
  const GridPosition b = gridToPosition(remembered, line, 7, "K3XYZ-12 ");
  EXPECT_NE(a.latLonText, b.latLonText);
  const double dLat = readBack(mid(a.latLonText, 2, 8), 2) - readBack(mid(b.latLonText, 2, 8), 2);
  const double dLon = readBack(mid(a.latLonText, 11, 9), 3) - readBack(mid(b.latLonText, 11, 9), 3);
  EXPECT_LT(std::fabs(dLat), 0.02);
  EXPECT_LT(std::fabs(dLon), 0.03);
}

TEST(GridToPosition, AnyLocatorKeepsTheRecordColumns) {
  RememberedGridPositions remembered;
  for (const char* info :
       {"[~~~~]", "[\x01\x01\x01\x01]", "[zz99zz]", "[\xff\xff\xff\xff\xff\xff]"}) {
    const GridPosition grid =
        gridToPosition(remembered, std::string("X>ZEKO:") + info, 7, "X        ");
    ASSERT_EQ(grid.latLonText.size(), 19u) << info;
    EXPECT_EQ(grid.latLonText[0], '/');
    EXPECT_EQ(grid.latLonText[9], '/');
    EXPECT_NE(std::string("NS").find(grid.latLonText[8]), std::string::npos) << grid.latLonText;
    EXPECT_NE(std::string("WE").find(grid.latLonText[18]), std::string::npos) << grid.latLonText;
  }
}

// Locators right and wrong (any character, cut short, no closing bracket), after headers that
// end anywhere, from callsigns of any length: taken from the station's memory of positions or
// worked out afresh, the same. More different reports come than the memory holds, many of them
// one locator from different callsigns, and each comes back.
TEST(GridToPosition, RememberedPositionsAreTheOnesWorkedOutAfresh) {
  std::mt19937 random(19);
  const auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
  const auto someLocator = [&] {
    std::string locator = "[";
    locator += pick("ABCDEFGHIJKLMNOPQRfm~\x01\xc8");
    locator += pick("ABCDEFGHIJKLMNOPQRfm~\xff");
    locator += pick("0123456789/ ");
    locator += pick("0123456789]\x80");
    if (random() % 2) {
      locator += pick("abcdefghijklmnopqrstuvwxAXz ");
      locator += pick("abcdefghijklmnopqrstuvwxAXz]");
    }
    if (random() % 8) locator += "]";
    return locator;
  };
  std::vector<std::string> sharedLocators;
  for (int i = 0; i < 40; ++i) sharedLocators.push_back(someLocator());
  const auto someReport = [&] {
    const std::string header = "K" + std::to_string(random() % 1000) + ">ZEKO:";
    const std::string locator =
        random() % 4 ? sharedLocators[random() % sharedLocators.size()] : someLocator();
    const std::string line = header + locator + (random() % 2 ? " comment" : "");
    const int headerEnds[] = {static_cast<int>(header.size()), static_cast<int>(line.size()), -1, 0,
                              static_cast<int>(random() % (line.size() + 4))};
    std::string call9 = "W" + std::to_string(random() % 100) + pick("ABCXYZ");
    call9.resize(random() % 12, pick(" -9"));
    return std::tuple{line, headerEnds[random() % 8 < 5 ? 0 : random() % 5], call9};
  };
  std::vector<std::tuple<std::string, int, std::string>> reports;
  for (int i = 0; i < 3000; ++i) reports.push_back(someReport());
  RememberedGridPositions remembered;
  for (int round = 0; round < 60000; ++round) {
    const auto& [line, headerEnd, call9] = reports[random() % reports.size()];
    const GridPosition fast = gridToPosition(remembered, line, headerEnd, call9);
    const GridPosition fresh = reference::gridToPosition(line, headerEnd, call9);
    ASSERT_EQ(fast.latLonText.view(), fresh.latLonText.view()) << line << " " << headerEnd;
    ASSERT_EQ(fast.note, fresh.note) << line;
    ASSERT_EQ(fast.hideBelowRange, fresh.hideBelowRange) << line;
  }
}

// Two stations in one program each keep their own memory: the second starts with none of what
// the first worked out, and what it works out itself is its own.
TEST(GridToPosition, EachStationRemembersOnlyItsOwnPositions) {
  const auto usedEntries = [](const State& s) {
    const auto& entries = s.intake.gridPositions.entries;
    return std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.used; });
  };
  TestStation first;
  first.tnc().feed("N2ZQA>ZEKO:[FM29] Home\r\nN2ZQB>ZEKO:[FM29lx] Portable\r\n");
  readPackets(first.s);
  ASSERT_EQ(first.s.tables.positCount, 2);
  EXPECT_EQ(usedEntries(first.s), 2);

  TestStation second;
  EXPECT_EQ(usedEntries(second.s), 0);
  second.tnc().feed("N2ZQA>ZEKO:[FM19] Moved\r\n");
  readPackets(second.s);
  EXPECT_EQ(usedEntries(second.s), 1);
  EXPECT_EQ(usedEntries(first.s), 2);
  EXPECT_EQ(second.s.tables.PositList[1].view().substr(24, 19), "/3911   N/07641   W");
}

TEST(RestoreGgaName, OnlyAGgaBodyGainsTheName) {
  struct Case {
    const char* info;
    bool restored;
  } cases[] = {
      {"123456,3830.12,N,07615.25,W,1,05,2.1,30,M", true},
      {"123456,3830.12,S,17615.25,E,1,05", true},
      {"123456,3830.12,X,07615.25,W,1,05", false},             // no N or S
      {"123456,3830.12,N,07615.25,Q,1,05", false},             // no W or E
      {"123456,3830.123456,N,07615.25,W,1,05", false},         // latitude field too long
      {"123456,3830.12,N,07615.2512345678901,W,1,05", false},  // longitude field too long
      {"123456,3830.12,N,07615.25", false},                    // no comma after the longitude
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    const std::string heard = std::string("W3ABC>ZEKO:") + c.info;
    std::string line = heard;
    EXPECT_EQ(restoreGgaName(line, 11), c.restored);
    EXPECT_EQ(line, c.restored ? "W3ABC>ZEKO:$GPGGA," + std::string(c.info) : heard);
  }
}

}  // namespace
}  // namespace zeko
