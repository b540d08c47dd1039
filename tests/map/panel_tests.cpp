// The control panel and the timers line: texts, columns and widths, and the time stamps.
#include <gtest/gtest.h>

#include <functional>

#include "map/panel.h"
#include "support/test_station.h"

namespace zeko {
namespace {

TEST(TimeToGo, TwoCharactersForSecondsMinutesAndLonger) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Seconds are shown up to 98; from 99 on whole minutes are, cut and not rounded, so 99 gives
  // "1m" and 150 gives "2m". From 600 the text stays at ">9", as 10m would need three characters.
  // A time already past shows without its sign: -3 gives "3".
  for (const Case& c : {Case{5, "5"}, Case{45, "45"}, Case{-3, "3"}, Case{98, "98"}, Case{99, "1m"},
                        Case{150, "2m"}, Case{599, "9m"}, Case{600, ">9"}, Case{5000, ">9"}})
    EXPECT_EQ(formatTimeToGo(c.seconds), c.text) << c.seconds;
}

class Timers : public ::testing::Test {
 protected:
  Timers() {
    // Due times are set from the station's own timer, so the line must show exactly 45 seconds and
    // 3 minutes to go.
    const double now = t.s.timer();
    t.s.transmit.posNextDue = now + 45;
    t.s.transmit.bcnNextDue = now + 180;
  }
  TestStation t;
};

TEST_F(Timers, WithATncTheTimesToGoAndTheClock) {
  drawTimersLine(t.s);
  const std::string row = t.screen.rowText(1);
  EXPECT_EQ(row.substr(51, 8), "At 1200 ");
  EXPECT_EQ(row.substr(59, 21), " ToGo:B3m P45        ");
  // Column 52, where the clock begins, starts at pixel 408; this pixel, at 404, is in the column
  // before it.
  EXPECT_EQ(t.screen.point(52 * 8 - 12, 5), 12);
  EXPECT_EQ(t.screen.cursorRow(), 1);
  // The cursor is left at the start of the time-to-go field, not behind it.
  EXPECT_EQ(t.screen.cursorCol(), 60);
}

TEST_F(Timers, ObjectsAndMessagesShowWhileTheyArePending) {
  TransmitState& tx = t.s.transmit;
  tx.anyUplinked = ON;
  tx.objNextDueAny = t.s.timer() + 700;
  tx.anyMsgPending = ON;
  tx.msgNextDueAny = t.s.timer() + 8;
  drawTimersLine(t.s);
  // The pending flag alone is not enough: the M field stays blank until the queue count is above
  // zero as well.
  EXPECT_EQ(t.screen.rowText(1).substr(65, 15), "B3m P45 O>9    ");  // no messages queued
  tx.outMsgCount = 1;
  t.s.settings.clockIsZulu = ON;
  drawTimersLine(t.s);
  EXPECT_EQ(t.screen.rowText(1).substr(65, 15), "B3m P45 O>9 M8 ");
  // The zulu mark takes the place of the blank after the time, so the field keeps its 8
  // characters.
  EXPECT_EQ(t.screen.rowText(1).substr(51, 8), "At 1200z");
}

TEST_F(Timers, WithoutATncOnlyTheClockAtColumn72) {
  t.s.settings.tncPresent = 0;
  drawTimersLine(t.s);
  EXPECT_EQ(t.row(1), std::string(71, ' ') + "At 1200");
}

TEST_F(Timers, TrackingIsAnnounced) {
  t.s.tables.trackedIndex = 3;
  drawTimersLine(t.s);
  EXPECT_EQ(t.screen.rowText(1).substr(22, 23), " AUTO-TRACK MODE IS ON ");
}

TEST(ControlPanel, EveryFieldKeepsItsWidthOnOrOff) {
  struct Case {
    const char* what;
    std::function<void(State&)> set;
    const char* panel;
  };
  // Capitals mean on and small letters off, with the same width either way, so the bars do not
  // move.
  const Case cases[] = {
      {"start values", [](State&) {},
       "     | TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
      {"everything flipped",
       [](State& s) {
         Settings& set = s.settings;
         s.frame.autoDisplayOn = ON;
         set.gpsPort = ON;
         set.xmtOn = set.uplinkOn = set.drOn = set.fileSavingOn = set.dfLinesOn = OFF;
         set.beaconsOnly = OFF;
         s.transmit.cwIdOn = ON;
         set.hfBand = ON;
         // The path is cut to 21 characters. Behind the fixed fields, which take 58 columns, it
         // ends exactly at column 79.
         set.viaPath = "WIDE2-2,WIDE1-1,RELAY,WIDE";
       },
       " ATO | GPS | xmt | up | dr | log | df | othr | CW | HF  | WIDE2-2,WIDE1-1,RELAY"},
      {"no TNC: nothing is sent", [](State& s) { s.settings.tncPresent = 0; },
       "     | TNC | xmt | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
      {"weather station", [](State& s) { s.settings.wxPort = ON; },
       "     | WX  | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
      {"direction finder in SPM mode",
       [](State& s) {
         s.settings.dfPort = ON;
         s.sensors.spmOn = ON;
       },
       "     | SPM | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
  };
  for (const Case& c : cases) {
    TestStation t;
    c.set(t.s);
    t.s.frame.panelDirty = ON;
    drawStatusBox(t.s);
    const std::string row = t.screen.rowText(24);
    EXPECT_EQ(rtrim(row), c.panel) << c.what;
    EXPECT_EQ(row.find_last_not_of(' ') < 79, true) << c.what;  // never past column 79
    // Drawing clears the flag that asked for it.
    EXPECT_EQ(t.s.frame.panelDirty, 0);
  }
  TestStation t;
  t.s.settings.tncPresent = 0;
  drawStatusBox(t.s);
  // Without a TNC the transmit setting itself is switched off, not only its text in the panel.
  EXPECT_EQ(t.s.settings.xmtOn, 0);
  EXPECT_EQ(t.screen.point(300, 23 * 14), 14);  // the yellow frame
}

TEST(TimeStamps, DayHourAndMinuteOfTheClock) {
  TestStation t;
  // The clock takes hundredths of a second since midnight. At 00:07:30 the leading zeros of day,
  // hour and minute must all survive, and the seconds are dropped.
  t.clock.set({1996, 9, 5}, (0 * 3600 + 7 * 60 + 30) * 100);
  refreshTimeStamps(t.s);
  EXPECT_EQ(t.s.frame.dayTimeStamp, "050007");
  EXPECT_EQ(t.s.frame.dayTimeStampSp, "050007 ");
  EXPECT_EQ(t.s.frame.entryTimeStamp, "@050007");
  EXPECT_EQ(t.s.frame.clockHour, 0);
  EXPECT_EQ(t.s.frame.clockMinute, 7);
  // The last hundredth of a second of the day must not round up to the next minute.
  t.clock.set({1996, 9, 30}, (23 * 3600 + 59 * 60 + 59) * 100 + 99);
  t.s.settings.clockIsZulu = ON;
  refreshTimeStamps(t.s);
  EXPECT_EQ(t.s.frame.entryTimeStamp, "z302359");
  EXPECT_EQ(t.s.frame.clockDay, 30);
}

}  // namespace
}  // namespace zeko
