// The main loop's pass and housekeeping, and the shared prompt, status-line, key-wait and pause
// utilities, on a station with a simulated clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/utilities.h"
#include "frame/main_loop.h"
#include "frame/startup.h"
#include "support/test_station.h"

namespace zeko {
namespace {

constexpr std::int64_t NOON = 12 * 3600 * 100;

class MainLoop : public ::testing::Test {
 protected:
  void at(std::int64_t hundredths) { t.clock.set({1996, 9, 14}, hundredths); }
  TestStation t;
};

TEST_F(MainLoop, PacketsAreReadOnlyWhenMoreThanNineBytesWait) {
  at(NOON + 50);
  t.tnc().feed("K9ABC>ID:");  // 9 bytes: left for a later pass
  mainLoopPass(t.s);
  EXPECT_EQ(t.tnc().bytesWaiting(), 9);
  t.tnc().feed("x");
  mainLoopPass(t.s);
  EXPECT_EQ(t.tnc().bytesWaiting(), 0);
}

// A flood on the TNC line (4 MB/s, the line giving as fast as the station takes): each pass
// takes a bounded number of lines, so a key (a list, a ping) is answered in the pass it was
// pressed in and the schedule keeps its seconds; what cannot be taken is dropped, and that is said
// once.
TEST_F(MainLoop, AFloodLeavesTheKeysAndTheScheduleTheirTurn) {
  std::vector<std::string> logged;
  t.platform.deviceLog = [&](std::string_view text) { logged.emplace_back(text); };
  std::string burst;  // a hundredth of a second at 4 MB/s
  for (int i = 0; burst.size() < 40000; ++i)
    burst += "F" + std::to_string(i) + "Z>BEACON:Flood beacon number " + std::to_string(i) + "\r";
  // Held back beyond what the socket buffers hold, as a sender waits on a receiver that does
  // not keep up.
  constexpr std::size_t HELD = 256 * 1024;
  const auto pour = [&] {
    while (t.tnc().unread() < HELD) t.tnc().feed(burst);
  };
  t.pump.onPoll = pour;
  at(NOON + 50);
  pour();
  t.keyboard.press("L");
  mainLoopPass(t.s);
  EXPECT_EQ(t.s.frame.currentScreen, ScreenKind::Latest) << "the key waits for no flood";
  EXPECT_GT(t.tnc().unread(), 0u);
  // The lines left are the next pass's at once: the loop does not sleep on them.
  EXPECT_EQ(mainLoopNextDue(t.s), t.s.timer());
  // Ctrl-P: the ping goes out in the same pass.
  t.keyboard.press("\x10");
  mainLoopPass(t.s);
  EXPECT_NE(t.tnc().sent().find("Ping! (test pkt via"), std::string::npos);

  const double beaconDue = t.s.transmit.bcnNextDue;
  const double positionDue = t.s.transmit.posNextDue;
  const std::int64_t end = t.clock.absoluteHundredths() + 3500;
  while (t.clock.absoluteHundredths() < end) {
    t.clock.advance(1);
    pour();
    mainLoopPass(t.s);
  }
  EXPECT_GT(t.s.transmit.bcnNextDue, beaconDue) << "the beacon went out";
  EXPECT_GT(t.s.transmit.posNextDue, positionDue) << "the position went out";
  EXPECT_NE(t.tnc().sent().find("MYCALL N0ZEK"), std::string::npos);
  EXPECT_EQ(logged, std::vector<std::string>{"TNC: more lines arrive than the station can take; "
                                             "those it cannot are dropped"});
}

TEST_F(MainLoop, HousekeepingRunsOnEveryPassWhoseReadingIsAWholeSecond) {
  t.s.settings.hfBand = ON;
  at(NOON + 50);
  mainLoopPass(t.s);
  EXPECT_EQ(t.s.frame.hfFactor, 1);
  // Two passes within the same whole-second reading both run it.
  at(NOON + 100);
  mainLoopPass(t.s);
  EXPECT_EQ(t.s.frame.hfFactor, 2);
  t.s.settings.hfBand = OFF;
  mainLoopPass(t.s);
  EXPECT_EQ(t.s.frame.hfFactor, 1);
  EXPECT_EQ(t.s.frame.dayTimeStamp, "141200");
}

TEST_F(MainLoop, QueriesGoOutOnlyWithTransmitOnAndHfDoublesTheFactor) {
  t.s.transmit.startupQueriesLeft = 2;
  t.s.settings.xmtOn = OFF;
  t.s.settings.hfBand = ON;
  at(NOON + 100);
  housekeeping(t.s);
  EXPECT_EQ(t.tnc().sent(), "");
  EXPECT_EQ(t.s.transmit.startupQueriesLeft, 2);
  EXPECT_EQ(t.s.frame.hfFactor, 2);
}

TEST_F(MainLoop, TheAlarmBeepsTenTimesOnEachRun) {
  t.s.tables.alarmTriggered = ON;
  t.s.settings.xmtOn = OFF;  // no sending tone among the beeps
  at(NOON + 100);
  housekeeping(t.s);
  ASSERT_EQ(t.speaker.tones().size(), 10u);
  EXPECT_EQ(t.speaker.tones()[0].frequencyHz, 2000);
  EXPECT_EQ(t.speaker.tones()[0].ticks, 1);
  // Each beep is followed by a pause of a tenth of a second.
  EXPECT_GE(t.clock.hundredths(), NOON + 200);
}

TEST_F(MainLoop, SensorPeriodIsAnAbsoluteDifferenceThatSurvivesMidnight) {
  t.s.settings.wxPort = ON;
  t.s.settings.sensorReadPeriod = 20;
  t.s.sensors.lastWxDfRead = 86390;
  at(5 * 100 + 50);  // 00:00:05.50, so the difference is 86385 s
  t.sensor().feed("ab");
  mainLoopPass(t.s);
  EXPECT_DOUBLE_EQ(t.s.sensors.lastWxDfRead, 5.5);
  // Within the period nothing is read again.
  at(10 * 100 + 50);
  mainLoopPass(t.s);
  EXPECT_DOUBLE_EQ(t.s.sensors.lastWxDfRead, 5.5);
}

TEST_F(MainLoop, OnlyTheFirstConfiguredSensorBranchRuns) {
  struct Case {
    int satnav, gps, wx;
    int bytes;
    const char* satnavLine;
    bool weatherRead;
  } cases[] = {
      // The navigation link needs more than 32 bytes, then reads one line.
      {ON, ON, ON, 32, "", false},
      {ON, ON, ON, 33, "$NAV,fix", false},
      // A GPS shadows the weather station.
      {OFF, ON, ON, 41, "", false},
      {OFF, OFF, ON, 41, "", true},
  };
  for (const auto& c : cases) {
    TestStation station;
    State& s = station.s;
    s.settings.satnavLink = c.satnav;
    s.settings.gpsPort = c.gps;
    s.settings.wxPort = c.wx;
    station.clock.set({1996, 9, 14}, NOON + 50);
    const std::string line = "$NAV,fix\r";
    station.sensor().feed(line + std::string(static_cast<std::size_t>(c.bytes) - line.size(), 'x'));
    mainLoopPass(s);
    EXPECT_EQ(s.sensors.satnavLine, c.satnavLine) << c.satnav << c.gps << c.wx << c.bytes;
    EXPECT_EQ(s.sensors.lastWxDfRead != 0, c.weatherRead) << c.satnav << c.gps << c.wx;
  }
}

TEST_F(MainLoop, OneByteIsNotEnoughForTheWeatherStation) {
  t.s.settings.wxPort = ON;
  at(NOON + 50);
  t.sensor().feed("a");
  mainLoopPass(t.s);
  EXPECT_DOUBLE_EQ(t.s.sensors.lastWxDfRead, 0);
}

TEST_F(MainLoop, WaitKeyUpperCasesAndGivesNothingForEnterOrAfterFifteenSeconds) {
  at(NOON);
  t.keyboard.press("q");
  EXPECT_EQ(waitKey(t.s), "Q");
  t.keyboard.press("\r");
  EXPECT_EQ(waitKey(t.s), "");
  EXPECT_EQ(waitKey(t.s), "");
  EXPECT_GT(t.clock.hundredths(), NOON + 1500);
  EXPECT_LT(t.clock.hundredths(), NOON + 1600);
}

TEST_F(MainLoop, WaitKeyPastMidnightWaitsForAKey) {
  at(86399 * 100);
  int polls = 0;
  t.pump.onPoll = [&] {
    if (++polls == 3000) t.keyboard.press("y");
  };
  EXPECT_EQ(waitKey(t.s), "Y");
}

TEST_F(MainLoop, DelayRestartsWhenTheClockPassesMidnight) {
  at(86399 * 100 + 50);
  delaySeconds(t.s, 1);
  // Half a second to midnight, then a whole second from 00:00:00.
  EXPECT_EQ(t.clock.hundredths(), 100);
}

TEST_F(MainLoop, ShowStatusBlanksRowTwentyFiveExceptForTheTag) {
  showStatus(t.s, 5, "K9ABC>BEACON:hello there");
  showStatus(t.s, 1, "Hrd:");
  EXPECT_EQ(t.row(25), "Hrd:K9ABC>BEACON:hello there");
  showStatus(t.s, 1, "Pos:");
  EXPECT_EQ(t.row(25), "Pos:K9ABC>BEACON:hello there");
  showStatus(t.s, 5, std::string(100, 'x'));
  EXPECT_EQ(t.row(25), "    " + std::string(75, 'x'));
  t.s.intake.viewOn = ON;
  showStatus(t.s, 5, "not while the packet view is on");
  EXPECT_EQ(t.row(25), "    " + std::string(75, 'x'));
}

TEST_F(MainLoop, PromptBoxEnclosesRowTwentyThreeAndClosingErasesIt) {
  openPrompt(t.s);
  EXPECT_EQ(t.screen.point(320, 22 * 14 - 1), 11);
  EXPECT_EQ(t.screen.point(320, 23 * 14), 11);
  EXPECT_EQ(t.screen.cursorRow(), 23);
  EXPECT_EQ(t.screen.cursorCol(), 2);
  closePrompt(t.s);
  EXPECT_EQ(t.screen.point(320, 22 * 14 - 1), 0);
}

TEST_F(MainLoop, AnUnderlineShowsWhereTheAnswerGoesAndLeavesNothingBehind) {
  openPrompt(t.s);
  t.screen.print("Callsign? ");
  // The cell after the question: column 12 of row 23, pixels 88-95 by 308-321.
  const auto underlined = [&](int col) {
    const int x = (col - 1) * 8;
    return t.screen.point(x, 320) == 15 && t.screen.point(x + 7, 321) == 15;
  };
  const std::string before = t.row(23);
  std::vector<int> seen;
  t.pump.onPoll = [&] {
    seen.push_back(underlined(12) ? 12 : underlined(13) ? 13 : 0);
    if (seen.size() == 1) t.keyboard.press("k");
    if (seen.size() == 2) t.keyboard.press("\b");
    if (seen.size() == 3) t.keyboard.press("\r");
  };
  EXPECT_EQ(inputLine(t.s), "");
  // Waiting at column 12, after the "k" at 13, after the backspace at 12 again.
  EXPECT_EQ(seen, (std::vector<int>{12, 13, 12}));
  // Once answered the row is as it was: no underline, and the text grid never held one.
  EXPECT_FALSE(underlined(12));
  EXPECT_EQ(t.screen.point(88, 320), 0);
  EXPECT_EQ(t.row(23), before);
}

}  // namespace
}  // namespace zeko
