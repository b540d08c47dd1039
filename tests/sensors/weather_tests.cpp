// The weather station's lines, the report typed with Alt-E and the weather line on row 1.
#include <gtest/gtest.h>

#include <string>

#include "frame/main_loop.h"
#include "sensors/weather.h"
#include "support/test_station.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

// Follows weather readings from serial lines or typed answers into the own record and on to the
// weather line on row 1. The decoder is checked alone first; the other tests feed the sensor port
// or the keyboard, run the read directly or through the main loop, and compare the record. A line
// that is garbled or not 15 characters long must leave the record as it was. Reading stops once 19
// bytes or fewer wait, so tests that want one line read feed two.
constexpr const char* OWN = "N0ZEK     141200 @141200/3858.50N/07629.50W#Default Posit";

class WeatherTest : public ::testing::Test {
 protected:
  WeatherTest() {
    s.tables.PositList[0] = OWN;
    s.settings.wxPort = ON;
    s.settings.rainGauge = ON;
  }
  std::string fromSymbol() { return s.tables.PositList[0].textFrom(44); }
  void type(const std::string& keys) {
    for (const char c : keys) station.keyboard.press(std::string(1, c));
  }

  TestStation station;
  State& s = station.s;
};

// In 00C133A0000002D, C is 12 steps of 22.5 degrees, 270; 13 is 19 mph; 3A is 58, less 56 gives 2;
// 002D is 45 tenths, 4.5 inches. Direction drops its fraction (F is 337.5, shown as 337) and rain
// keeps its last three characters: FFFF is 6553.5, shown as 3.5. In lower case 3a counts as 30,
// hence 48 - 56 = -8.
TEST(WeatherReport, StationLinesDecodeByTheirHexadecimalFields) {
  struct Case {
    const char* line;
    bool rainGauge;
    const char* report;
  } cases[] = {
      {"00C133A0000002D", true, "_270/019/T002/R4.5/WXstn(auto)"},
      {"00C133A0000002D", false, "_270/019/T002/None/WXstn(auto)"},
      // Raw temperature 1E is 30, less 56.
      {"000001E00000000", true, "_000/000/T-26/R000/WXstn(auto)"},
      {"000003300000000", true, "_000/000/T-05/R000/WXstn(auto)"},
      {"00FFFFF0000FFFF", true, "_337/255/T199/R3.5/WXstn(auto)"},
      // Anything but 0-9 and A-F counts as 0.
      {"zzCxyzz!!!!zzzz", true, "_270/000/T-56/R000/WXstn(auto)"},
      {"00c133a0000002d", true, "_000/019/T-08/R3.2/WXstn(auto)"},
  };
  for (const Case& c : cases) {
    const std::string report = weatherReport(c.line, c.rainGauge);
    EXPECT_EQ(report, c.report) << c.line;
    // "None" fills the same four columns as "R4.5", so the length holds with or without a gauge.
    EXPECT_EQ(report.size(), 30u);
  }
}

TEST_F(WeatherTest, TheLastLineReadIsDecodedIntoTheOwnRecordAndShownOnRow1) {
  // Each line is 16 bytes with its carriage return: 48 wait, then 32, then 16. Two are read, and
  // the second replaces the zeros of the first.
  station.sensor().feed("000000000000000\r00C133A0000002D\r0000000000000FF\r");
  s.channels.sensor->bytesWaiting();
  readWeatherStation(s);
  // Lines are read while more than 19 bytes wait: the third stays for the next read.
  EXPECT_EQ(fromSymbol().substr(0, 30), "_270/019/T002/R4.5/WXstn(auto)");
  EXPECT_EQ(s.tables.PositList[0].trimmedText(),
            "N0ZEK     141200 @141200/3858.50N/07629.50W_270/019/T002/R4.5/WXstn(auto)");
  // The literal is split after \xF8, the degree sign of the PC character set, because the F that
  // follows is a hexadecimal digit and would join the escape.
  EXPECT_EQ(station.row(1).substr(16),
            " N0ZEK    270:019 MPH 002\xF8"
            "F 4.5 in");
  EXPECT_EQ(station.sensor().bytesWaiting(), 16);
}

TEST_F(WeatherTest, WithoutARainGaugeTheLineShowsNoRain) {
  s.settings.rainGauge = OFF;
  station.sensor().feed("00C133A0000002D\r00C133A0000002D\r");
  readWeatherStation(s);
  EXPECT_EQ(fromSymbol().substr(0, 30), "_270/019/T002/None/WXstn(auto)");
  EXPECT_EQ(station.screen.rowText(1).substr(16, 35),
            " N0ZEK    270:019 MPH 002\xF8"
            "F        ");
}

TEST_F(WeatherTest, LinesOfAnotherLengthAreShownRawAndChangeNothing) {
  for (const std::string line : {"00C133A0000002", "00C133A0000002DD"}) {
    station.sensor().feed(line + "\r" + line + "\r");
    readWeatherStation(s);
    EXPECT_EQ(s.tables.PositList[0].trimmedText(), OWN) << line;
    EXPECT_EQ(station.row(1).substr(16, line.size()), line);
    // Each read leaves the second copy waiting; undrained, it would be the first line read in the
    // next round.
    station.sensor().read(station.sensor().bytesWaiting());
  }
}

// A line garbled on the wire is refused, not read as zeros into the report that goes on the air;
// what it held is shown marked and within row 1, however long it is.
TEST_F(WeatherTest, GarbledOrLongLinesChangeNothingAndStayOnRow1) {
  // The two control bytes keep the length at 15, so the refusal comes from the bytes themselves
  // and not from the length check.
  const std::string garbled = std::string("00C1\x03\x03") + "A0000002D";
  station.sensor().feed(garbled + "\r" + garbled + "\r");
  readWeatherStation(s);
  EXPECT_EQ(s.tables.PositList[0].trimmedText(), OWN);
  EXPECT_EQ(station.row(1).substr(16, 15), "00C1~~A0000002D");
  station.sensor().read(station.sensor().bytesWaiting());

  s.platform.screen.locate(24, 1);
  station.sensor().feed(std::string(3000, '7') + "\r" + std::string(3000, '7') + "\r");
  readWeatherStation(s);
  EXPECT_EQ(station.row(1).substr(16), std::string(64, '7'));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(station.row(row), "") << row;
}

TEST_F(WeatherTest, TheMainLoopReadsTheStationOncePerReadPeriod) {
  s.settings.sensorReadPeriod = 20;
  s.sensors.lastWxDfRead = s.timer();
  station.sensor().feed("00C133A0000002D\r00C133A0000002D\r");
  const auto runLoop = [&](double seconds) {
    const double until = s.timer() + seconds;
    while (s.timer() < until) {
      mainLoopPass(s);
      station.pump.poll();
    }
  };
  // Position and beacon reports are put far off so that neither falls due during the 20.5 seconds
  // of the run.
  s.transmit.posNextDue = s.timer() + 1000;
  s.transmit.bcnNextDue = s.timer() + 1000;
  runLoop(19.5);
  EXPECT_EQ(s.tables.PositList[0].trimmedText(), OWN);
  runLoop(1);
  EXPECT_EQ(fromSymbol().substr(0, 30), "_270/019/T002/R4.5/WXstn(auto)");
}

TEST_F(WeatherTest, AManualReportKeepsThreeCharactersOfEachAnswer) {
  type("5\r10\r72\r\r");
  enterWxManually(s);
  EXPECT_EQ(fromSymbol().substr(0, 31), "_005/010/T072/R000WXstn(manual)");
  // Answers are filled with zeros on the left to three characters and cut to their last three:
  // 1234 becomes 234, -5 becomes 0-5 and 12.3 becomes 2.3.
  type("1234\r1.5\r-5\r12.3\r");
  enterWxManually(s);
  EXPECT_EQ(fromSymbol().substr(0, 31), "_234/1.5/T0-5/R2.3WXstn(manual)");
  showWxLine(s, 0);
  EXPECT_EQ(station.row(1).substr(16),
            " N0ZEK    234:1.5 MPH 0-5\xF8"
            "F 2.3 in");
}

}  // namespace
}  // namespace zeko
