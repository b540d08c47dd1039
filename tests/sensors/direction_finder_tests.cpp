// Doppler bearings, typed beam headings and their three-hour life.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sensors/direction_finder.h"
#include "state/transmit_state.h"
#include "support/test_station.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

// Checks how single-character Doppler readings become a bearing with a hits and a quality digit,
// and how a bearing, measured or typed, gets into the station's own position record. The formula
// is tested alone first; the fixture tests then feed the sensor port or queue keys, call the
// sensor routines and compare the record from its symbol onward. A typed heading also switches
// weather reporting off, and a temporary one leaves a start time on which its later cancellation
// depends.
constexpr const char* OWN = "N0ZEK     141200 @141200/3858.50N/07629.50W#Default Posit";

class DirectionFinderTest : public ::testing::Test {
 protected:
  DirectionFinderTest() {
    s.tables.PositList[0] = OWN;
    s.settings.dfPort = ON;
    s.settings.sensorReadPeriod = 10;
  }
  // Index 43 is the symbol, after 10 characters of callsign, 7 of time, 8 of "@141200/" and 18 of
  // position. textFrom(44) counts from 1 and starts at the same character, but keeps trailing
  // blanks.
  std::string fromSymbol() { return s.tables.PositList[0].trimmedText().substr(43); }
  void type(const std::string& keys) {
    for (const char c : keys) station.keyboard.press(std::string(1, c));
  }

  TestStation station;
  State& s = station.s;
};

// After the slash come the hits digit, a 0 and the quality digit. Hits are readings per second,
// capped at 8: 20 in 4 seconds give 5, 100 in 10 give 8. Quality drops from 8 as the readings
// spread.
TEST(DopplerBearing, ReadingsGiveBearingHitsAndQuality) {
  struct Case {
    std::string data;
    double period;
    const char* result;
  } cases[] = {
      {std::string(10, 'D'), 10, "090/108"},
      // The other sense of rotation: "l" is 112 - 108 = 4 like "D"; "|" is no reading.
      {std::string(10, 'l'), 10, "090/108"},
      {std::string(10, '|'), 10, "none"},
      {"", 10, "none"},
      // Due north comes out a hair above 0 in single precision from "@", a hair below from
      // its twin "`".
      {std::string(30, '@'), 10, "000/308"},
      {std::string(30, '`'), 10, "359/308"},
      {std::string(20, 'H'), 4, "180/508"},
      {std::string(100, 'L'), 10, "269/808"},
      {"DDDDDEEEEE", 10, "101/107"},
      // Two opposite readings cancel: no quality.
      {"DL", 10, "180/000"},
      {"@DHL", 10, "134/000"},
      {"O@A", 10, "360/007"},
      {"\x01\xff !#{|}~ DDDD", 10, "090/008"},
  };
  for (const Case& c : cases) EXPECT_EQ(dopplerBearing(c.data, c.period), c.result) << c.data;
}

// Every spread of readings whose cosine sum is not 0 takes the one-argument arctangent, in
// single precision, as the unit always has: the bearing is the integer part of it.
TEST(DopplerBearing, EveryBearingFromTwoKindsOfReadingFollowsTheSinglePrecisionFormula) {
  for (int a = 0; a < 16; ++a) {
    for (int b = 0; b < 16; ++b) {
      const std::string data =
          std::string(3, static_cast<char>('@' + a)) + std::string(1, static_cast<char>('@' + b));
      float sines = 0, cosines = 0;
      for (char c : data) {
        const float angle = 1.5706806f - static_cast<float>(c - '@') * 0.39267015f;
        sines += std::sin(angle);
        cosines += std::cos(angle);
      }
      if (cosines == 0) continue;
      // The arctangent covers only half a circle, so the sign of the cosine sum picks the side.
      // For L the angle falls just short of minus pi, which gives about 269.99 and so 269, not
      // 270.
      double bearing =
          std::floor((cosines > 0 ? 90.0f : 270.0f) - std::atan(sines / cosines) * 57.3f);
      // 57.3 is slightly more than 180/pi, so near north the product can reach 90.007; the floor
      // is then -1, which becomes 359.
      if (bearing < 0) bearing += 360;
      const std::string result = dopplerBearing(data, 10);
      EXPECT_EQ(std::stoi(result.substr(0, 3)), bearing) << data;
    }
  }
}

TEST_F(DirectionFinderTest, AReadWritesTheBearingIntoTheOwnRecordAndShowsIt) {
  station.sensor().feed(std::string(10, 'D'));
  readDirectionFinder(s);
  EXPECT_EQ(fromSymbol(), "\\090/108/Doppler DF Bearing/Quality");
  EXPECT_EQ(station.row(1).substr(16), " DF Bearing/Hits-Quality = 090/108");
  EXPECT_EQ(station.sensor().bytesWaiting(), 0);
  // A read without readings leaves the record alone.
  station.sensor().feed("xyz|}~");
  readDirectionFinder(s);
  EXPECT_EQ(fromSymbol(), "\\090/108/Doppler DF Bearing/Quality");
}

TEST_F(DirectionFinderTest, AFullBufferIsDrainedSoOnlyRecentReadingsCount) {
  // L and D are opposite, so the mix shows in the quality digit: 220 L and 20 D remain after the
  // drop, which gives 5.
  station.sensor().feed(std::string(300, 'L') + std::string(20, 'D'));
  readDirectionFinder(s);
  // 320 bytes: 80 dropped (240 left, below 254), then all read.
  EXPECT_EQ(fromSymbol().substr(0, 8), "\\269/805") << "806 with the oldest readings";
}

TEST_F(DirectionFinderTest, ATypedHeadingWithItsQualityGoesOutWithTheNextCycle) {
  // Enter ends the heading, 5 is the quality and T makes the heading temporary, which is what sets
  // beamSetTime. With P it stays 0.
  type("45\r5t");
  EXPECT_TRUE(enterBeamHeading(s));
  restartPositionReports(s, BEAM_POS_PERIOD);
  EXPECT_EQ(s.tables.PositList[0].textFrom(44).substr(0, 36),
            "\\045/905/DF Bearing & Quality       ");
  EXPECT_EQ(s.sensors.beamSetTime, s.timer());
  EXPECT_EQ(s.transmit.posNextDue, s.timer());
  EXPECT_EQ(s.transmit.posPeriod, 5);
}

// Enter alone counts as quality 8. Any other key outside 1 to 8 zeroes the whole second field, its
// leading 9 included.
TEST_F(DirectionFinderTest, QualityKeysOutsideOneToEightWriteNoQuality) {
  struct Case {
    const char* keys;
    const char* written;
  } cases[] = {{"270\r\rp", "\\270/908"},
               {"270\r9p", "\\270/000"},
               {"270\r0p", "\\270/000"},
               {"270\rxp", "\\270/000"},
               {"7\r1p", "\\007/901"}};
  for (const Case& c : cases) {
    type(c.keys);
    enterBeamHeading(s);
    EXPECT_EQ(s.tables.PositList[0].textFrom(44).substr(0, 8), c.written) << c.keys;
    EXPECT_EQ(s.sensors.beamSetTime, 0) << "P keeps the heading";
  }
}

TEST_F(DirectionFinderTest, ATemporaryHeadingIsCancelledAtTheFirstHourChangeAfterThreeHours) {
  type("090\r8\r");
  enterBeamHeading(s);
  // Exactly three hours is still within the limit; the heading goes one second later.
  station.runFor(10800);
  cancelOldBeamHeading(s);
  EXPECT_EQ(fromSymbol().substr(0, 4), "\\090");
  station.runFor(1);
  cancelOldBeamHeading(s);
  EXPECT_EQ(fromSymbol(), "\\Beam heading canceled after 3 hours");
  EXPECT_EQ(s.sensors.beamSetTime, 0);
}

TEST_F(DirectionFinderTest, AHeadingTurnsWeatherReportingOffEvenWhenNoneWasTyped) {
  s.settings.wxPort = ON;
  type("\r");
  enterBeamHeading(s);
  EXPECT_EQ(s.settings.wxPort, OFF);
  EXPECT_EQ(s.tables.PositList[0].trimmedText(), OWN) << "000 writes no heading";
  EXPECT_EQ(station.row(23).substr(1),
            "Your WX reporting is NOW OFF.  You must ReSTART ZEKO to resume WX reporting...");
  EXPECT_EQ(station.speaker.tones().size(), 2u) << "a beep before the warning and one after";
}

}  // namespace
}  // namespace zeko
