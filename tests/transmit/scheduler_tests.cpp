// The transmit scheduler over the simulated clock: the beacon handshake and the packets it
// sends, the decaying periods and their ceilings, forced transmissions, the object pass, the
// change test of the position, midnight, the GATE warning and what the TNC is left doing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "frame/keys.h"
#include "frame/main_loop.h"
#include "stations/tables.h"
#include "support/test_station.h"
#include "transmit/scheduler.h"
#include "transmit/transmit_test_support.h"

namespace zeko {
namespace {

// Drives the transmit scheduler with a simulated clock, a TNC that answers and a screen that can
// be read back. A typical test sets the due times and periods, runs one cycle, then compares the
// bytes sent and the new schedule. A due time behind the clock makes a kind of packet go out, and
// one far ahead keeps it out of the result. Within a cycle the beacon comes first, then the own
// position, then the objects. The last tests check the period rules as plain functions, without a
// station.
constexpr const char* OWN = "N0ZEK     141200 @141200/3858.50N/07629.50W#Default Posit";
// The stamp 141155 differs from the position's 141200, so the two packets can be told apart in the
// sent bytes.
constexpr const char* BEACON = "N0ZEK     141200 @141155/Net control tonight";

class SchedulerTest : public ::testing::Test {
 protected:
  // Entry 0 of both lists belongs to the station itself; objects added by the tests start at entry
  // 1.
  SchedulerTest() {
    t.PositList[0] = OWN;
    t.LatestList[0] = BEACON;
  }
  // Everything the station sent from here on.
  std::string sentSince(std::size_t from) { return station.tnc().sent().substr(from); }
  std::size_t sentSoFar() { return station.tnc().sent().size(); }
  // An object entered here, marked for uplink, as PositList entry 1.
  void addObject(const std::string& record) {
    // The new entry is made from the ten-character name field, then overwritten with the whole
    // record, marker and text included. Its schedule is the one the new entry got.
    addPosit(s, record.substr(0, 10));
    t.PositList[t.positIndex] = record;
  }
  // The main loop for `seconds` of simulated time.
  void runLoop(double seconds) {
    const double until = s.timer() + seconds;
    while (s.timer() < until) {
      mainLoopPass(s);
      station.pump.poll();
    }
  }
  // Every clock reading (whole seconds) at which `text` followed by a carriage return went
  // out, from the times the loop sees it appear.
  std::vector<double> sendTimes(const std::string& text, double seconds) {
    std::vector<double> times;
    const double until = s.timer() + seconds;
    std::size_t from = sentSoFar();
    while (s.timer() < until) {
      // The clock is read before the pass, because the handshake takes time and the packet shows
      // up only after it. The recorded time is thus the start of the sending pass.
      const double before = s.timer();
      mainLoopPass(s);
      station.pump.poll();
      const std::size_t at = station.tnc().sent().find(text + "\r", from);
      if (at != std::string::npos) {
        times.push_back(intPart(before));
        // The next search starts behind this packet, so it is not counted again on later passes.
        from = at + text.size();
      }
    }
    return times;
  }

  TestStation station;
  // Declared after the station it is built on, since members are initialised in the order of their
  // declaration. The references below depend on that order as well.
  AnsweringTnc tnc{station};
  State& s = station.s;
  Tables& t = s.tables;
  TransmitState& tx = s.transmit;
};

TEST_F(SchedulerTest, TheBeaconHandshakeSetsCallDisconnectsLoadsTheQueuedCommandAndSends) {
  tx.pendingTncCommand = "BT @141200/3858.50N/07629.50W/ZEKO off. TNC only";
  tx.bcnNextDue = s.timer() - 1;
  // Only the beacon is due, so the bytes below are the handshake and the beacon alone.
  tx.posNextDue = s.timer() + 100;
  runTransmitCycle(s);
  EXPECT_EQ(station.tnc().sent(),
            "\x03MYCALL N0ZEK\rD\rBT @141200/3858.50N/07629.50W/ZEKO off. TNC only\rconv\r"
            "@141155/Net control tonight\r");
  // The queued command goes out between the disconnect and the return to converse mode, and is
  // then cleared so that the next beacon does not repeat it.
  EXPECT_EQ(tx.pendingTncCommand, "");
  // Row 1 is drawn over before the cycle ends, so the notice is looked for among the texts seen
  // there during the cycle.
  EXPECT_TRUE(tnc.row1Seen.contains(" Sending to TNC"));
  // The ToGo box is drawn again at the end.
  EXPECT_EQ(mid(station.row(1), 60, 6), " ToGo:");
  // The sending notice's tone: 3000 Hz for one tick.
  ASSERT_FALSE(station.speaker.tones().empty());
  EXPECT_EQ(station.speaker.tones()[0].frequencyHz, 3000);
  EXPECT_EQ(station.speaker.tones()[0].ticks, 1);
}

TEST_F(SchedulerTest, ASilentTncIsReportedAndTheBeaconStillGoesOut) {
  tnc.answering = false;
  tx.bcnNextDue = s.timer() - 1;
  tx.posNextDue = s.timer() + 100;
  const double start = s.timer();
  runTransmitCycle(s);
  // The empty answer gets a carriage return and a second read.
  EXPECT_EQ(station.tnc().sent(), "\x03\rMYCALL N0ZEK\rD\rconv\r@141155/Net control tonight\r");
  EXPECT_TRUE(tnc.row1Seen.contains(" *TNC not respondng*"));
  // Four one-second read time-outs.
  EXPECT_GE(s.timer() - start, 4);
  EXPECT_LT(s.timer() - start, 5);
}

TEST_F(SchedulerTest, BeaconPeriodsGrowFromEightToTheCeiling) {
  tx.bcnPeriod = CHANGED_PERIOD;
  // Each period is twice the last plus 2: 8 gives 18, 18 gives 38, and so on to 638. The next
  // would be 1278 and is held at 900.
  const double periods[] = {18, 38, 78, 158, 318, 638, 900, 900};
  for (double period : periods) {
    tx.bcnNextDue = s.timer() - 1;
    tx.posNextDue = s.timer() + 10000;
    runTransmitCycle(s);
    EXPECT_EQ(tx.bcnPeriod, period);
    // The new due time counts from the clock at the end of the cycle, not from the old due time,
    // so a late beacon shifts those after it.
    EXPECT_DOUBLE_EQ(tx.bcnNextDue, s.timer() + period);
  }
}

// After a change at the first second the beacon goes out after 18, 38, 78 ... seconds, each
// interval the period and the part of a second the handshake took, and never more than 901.
TEST_F(SchedulerTest, AChangedBeaconGoesOutAtOnceAndThenOnTheGrowingPeriods) {
  s.settings.xmtOn = ON;
  // A day has 86400 seconds, so this due time is never reached and no position disturbs the
  // timing.
  tx.posNextDue = 90000;
  tx.bcnPeriod = CHANGED_PERIOD;
  tx.bcnNextDue = s.timer();
  const std::vector<double> times = sendTimes("@141155/Net control tonight", 4000);
  // These are running sums of the periods: 18, then 18 + 38 = 56, then 56 + 78 = 134. From 1248 on
  // the step is the ceiling of 900.
  const double expected[] = {0, 18, 56, 134, 292, 610, 1248, 2148, 3048};
  ASSERT_GE(times.size(), std::size(expected));
  // Intervals are compared instead of absolute times, because the fraction of a second spent in
  // each handshake adds up over the run.
  for (std::size_t i = 1; i < std::size(expected); ++i) {
    const double interval = times[i] - times[i - 1];
    const double period = expected[i] - expected[i - 1];
    EXPECT_GE(interval, period) << i;
    EXPECT_LE(interval, period + 1) << i;
  }
  // The clock starts at noon, 43200 seconds into the day, and the first beacon must leave within
  // the first second.
  EXPECT_LE(times[0] - 43200, 1);
}

TEST_F(SchedulerTest, PressingTTwiceSendsEverythingTwiceAndLeavesTheSchedule) {
  addObject("SHELTER   141200 +141130/3859.00N/07630.00WHRed Cross shelter");
  t.uplinkPeriod[1] = 23;
  t.uplinkNextDue[1] = s.timer() + 300;
  tx.bcnPeriod = 158;
  tx.bcnNextDue = s.timer() + 100;
  tx.posPeriod = 78;
  // This equals the own position, so the cycle finds no change; a change would set the position
  // period back to 8 even when forced.
  tx.lastPosText = "@141200/3858.50N/07629.50W#Default Posit";
  const double bcnDue = tx.bcnNextDue;
  double secondPress = 0;
  for (int press = 0; press < 2; ++press) {
    const std::size_t from = sentSoFar();
    s.frame.lastCommandKey = "T";
    secondPress = s.timer();
    runTransmitCycle(s);
    const std::string sent = sentSince(from);
    EXPECT_NE(sent.find("conv\r@141155/Net control tonight\r"), std::string::npos) << sent;
    EXPECT_NE(sent.find("@141200/3858.50N/07629.50W#Default Posit\r"), std::string::npos);
    // An object goes out as its nine-character name, an asterisk in place of the plus, and the
    // text from character 19. The day and time of the record are left out.
    EXPECT_NE(sent.find("SHELTER  *141130/3859.00N/07630.00WHRed Cross shelter\r"),
              std::string::npos);
    // The key is used up by the cycle; if it stayed, the next cycle would be forced again.
    EXPECT_EQ(s.frame.lastCommandKey, "");
  }
  EXPECT_EQ(tx.bcnPeriod, 158);
  EXPECT_EQ(tx.bcnNextDue, bcnDue);
  EXPECT_EQ(t.uplinkPeriod[1], 23);
  // This is the due time set at noon, before the forced sends, so they left the object's schedule
  // alone.
  EXPECT_EQ(t.uplinkNextDue[1], 43200 + 300);
  // The position keeps its period, but its due time starts again.
  EXPECT_EQ(tx.posPeriod, 78);
  // The position is handled between the beacon and the objects, so its 78 seconds start after the
  // press but before the cycle ends. That gives the two bounds.
  EXPECT_GT(tx.posNextDue, secondPress + 78);
  EXPECT_LT(tx.posNextDue, s.timer() + 78);
}

TEST_F(SchedulerTest, NothingGoesOutWithTransmitOffOrWithoutTheTncChannel) {
  tx.bcnNextDue = s.timer() - 1;
  tx.posNextDue = s.timer() - 1;
  s.settings.xmtOn = OFF;
  // The key is cleared even when nothing can be sent, so it cannot force a transmission later,
  // once transmit is on again.
  s.frame.lastCommandKey = "X";
  runTransmitCycle(s);
  EXPECT_EQ(station.tnc().sent(), "");
  EXPECT_EQ(s.frame.lastCommandKey, "");
  s.settings.xmtOn = ON;
  s.channels.tnc.reset();
  s.frame.lastCommandKey = "T";
  runTransmitCycle(s);
  EXPECT_EQ(tx.bcnPeriod, 60);
}

struct PositionCase {
  const char* what;
  const char* own;
  int gps, wx;
  // The text of the last position sent, against which the cycle decides whether the position
  // changed. The time stamp does not count: 141100 against 141200 is unchanged if the rest
  // matches.
  const char* lastPosText;
  double period;     // before the cycle
  const char* sent;  // the position packet, or "" when none
  double periodAfter;
  // Whether the cycle leaves a beacon text command for the TNC, to be loaded at the next beacon
  // handshake.
  bool btQueued;
};

TEST_F(SchedulerTest, ThePositionStep) {
  // Growth is double plus 2, so 30 gives 62, and 638 would give 1278 but stops at 750. A changed
  // position falls to 8, or to 300 seconds when it comes from the GPS. An empty last text counts
  // as a change. The zero coordinates of the last case stand for no position, so the packet is
  // held back.
  const PositionCase cases[] = {
      {"unchanged: the period grows", OWN, 0, 0, "@141100/3858.50N/07629.50W#Default Posit", 30,
       "@141200/3858.50N/07629.50W#Default Posit", 62, false},
      {"unchanged at the ceiling", OWN, 0, 0, "@141100/3858.50N/07629.50W#Default Posit", 638,
       "@141200/3858.50N/07629.50W#Default Posit", 750, false},
      {"moved: back to 8 and the TNC's beacon text queued", OWN, 0, 0,
       "@141100/3858.40N/07629.50W#Default Posit", 318, "@141200/3858.50N/07629.50W#Default Posit",
       8, true},
      {"a GPS position keeps its time and drops to the sensor period",
       "N0ZEK     141150 @141150/3858.50N/07629.50W>090/010GPS", -1, 0, "", 62,
       "@141150/3858.50N/07629.50W>090/010GPS", 300, true},
      {"a manual position keeps its time",
       "N0ZEK     141150 @141150/3858.50N/07629.50W_090/010 (manual)", 0, 0,
       "@141150/3858.50N/07629.50W_090/010 (manual)", 30,
       "@141150/3858.50N/07629.50W_090/010 (manual)", 62, false},
      {"a weather station reports at the sensor period, changed or not", OWN, 0, -1,
       "@141100/3858.50N/07629.50W#Default Posit", 30, "@141200/3858.50N/07629.50W#Default Posit",
       300, false},
      {"no position yet: nothing sent, the period still grows",
       "N0ZEK     141200 @141200/0000.00N/00000.00W/Default Posit", 0, 0,
       "@141100/0000.00N/00000.00W/Default Posit", 30, "", 62, false},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.what);
    t.PositList[0] = c.own;
    s.settings.gpsPort = c.gps;
    s.settings.wxPort = c.wx;
    tx.lastPosText = c.lastPosText;
    tx.posPeriod = c.period;
    // A command queued by an earlier case would still be there, since no beacon goes out in
    // between to load it.
    tx.pendingTncCommand.clear();
    // With the beacon far off, the queued command stays where the test can read it instead of
    // going out in a handshake.
    tx.bcnNextDue = s.timer() + 1000;
    tx.posNextDue = s.timer() - 1;
    const std::size_t from = sentSoFar();
    runTransmitCycle(s);
    EXPECT_EQ(sentSince(from), std::string(c.sent) + (*c.sent ? "\r" : ""));
    EXPECT_EQ(tx.posPeriod, c.periodAfter);
    EXPECT_DOUBLE_EQ(tx.posNextDue, s.timer() + c.periodAfter);
    // The first 26 characters are the stamp, the latitude and the longitude: 8 + 8 + 1 + 9. The
    // symbol and the comment after them are replaced by the fixed ending.
    if (c.btQueued)
      EXPECT_EQ(tx.pendingTncCommand, "BT " + left(c.sent, 26) + "/ZEKO off. TNC only");
    else
      EXPECT_EQ(tx.pendingTncCommand, "");
  }
}

TEST_F(SchedulerTest, TheOwnTimesAreRefreshedBeforeThePositionGoesOut) {
  // Both stamps are three hours old, and the new ones differ from each other by the leading z,
  // which shows that each goes into its own field.
  t.PositList[0] = "N0ZEK     140900 @140900/3858.50N/07629.50W#Default Posit";
  s.frame.dayTimeStamp = "141201";
  s.frame.entryTimeStamp = "z141201";
  tx.bcnNextDue = s.timer() + 1000;
  tx.posNextDue = s.timer() - 1;
  runTransmitCycle(s);
  EXPECT_EQ(t.PositList[0].trimmedText(),
            "N0ZEK     141201 z141201/3858.50N/07629.50W#Default Posit");
  EXPECT_EQ(station.tnc().sent(), "z141201/3858.50N/07629.50W#Default Posit\r");
}

struct ObjectCase {
  int uplinkOn, netconOn;
  char marker;
  bool sent;
};

TEST_F(SchedulerTest, ObjectsGoOutWhenUplinkIsOnAndTheyAreMarkedOrNetconIsOn) {
  // Uplink must be on in every case that sends. Given that, a plus is enough by itself, while
  // other markers also need netcon.
  const ObjectCase cases[] = {
      {ON, OFF, '+', true}, {ON, OFF, '*', false}, {ON, ON, '*', true},
      {ON, ON, '@', true},  {OFF, ON, '+', false}, {OFF, OFF, '+', false},
  };
  tx.bcnNextDue = tx.posNextDue = s.timer() + 10000;
  addObject("SHELTER   141200 +141130/3859.00N/07630.00WHRed Cross shelter");
  for (const ObjectCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.marker) + " uplink " + std::to_string(c.uplinkOn) + " netcon " +
                 std::to_string(c.netconOn));
    std::string record = t.PositList[1].text();
    // The marker is the 18th character, behind the ten of the name, the six of the day and time
    // and a blank, hence index 17.
    record[17] = c.marker;
    t.PositList[1] = record;
    s.settings.uplinkOn = c.uplinkOn;
    tx.netconOn = c.netconOn;
    // An earlier case may have sent the object and moved its due time ahead, so it is made due
    // again.
    t.uplinkNextDue[1] = s.timer() - 1;
    const std::size_t from = sentSoFar();
    runTransmitCycle(s);
    // A whole comparison, so a case that must not send passes when nothing went out. Whatever the
    // marker in the record, the packet carries an asterisk.
    EXPECT_EQ(sentSince(from) == "SHELTER  *141130/3859.00N/07630.00WHRed Cross shelter\r", c.sent);
    EXPECT_EQ(isOn(tx.anyUplinked), c.uplinkOn && (c.netconOn || c.marker == '+'));
  }
}

TEST_F(SchedulerTest, ObjectPeriodsGrowByHalfToTheCeilingAndTheLastSentSetsTheToGoTime) {
  tx.bcnNextDue = tx.posNextDue = s.timer() + 100000;
  addObject("SHELTER   141200 +141130/3859.00N/07630.00WHRed Cross shelter");
  addObject("WATER     141200 +141130/3859.10N/07630.10W;Water point");
  t.uplinkNextDue[1] = t.uplinkNextDue[2] = s.timer() - 1;
  // Objects grow by half plus 2, starting from 8 for a new entry: 8 gives 14, 14 gives 23, 23
  // gives 36.5. From 457.3203125 the result would be 687.98 and is held at 600.
  const double periods[] = {14,        23,         36.5,        56.75, 87.125, 132.6875,
                            201.03125, 303.546875, 457.3203125, 600,   600};
  for (double period : periods) {
    runTransmitCycle(s);
    EXPECT_DOUBLE_EQ(t.uplinkPeriod[1], period);
    EXPECT_DOUBLE_EQ(t.uplinkPeriod[2], period);
    // Entry 2 went out last, after entry 1 and its pause.
    EXPECT_DOUBLE_EQ(tx.objNextDueAny, t.uplinkNextDue[2]);
    EXPECT_GT(t.uplinkNextDue[2], t.uplinkNextDue[1]);
    // Both entries were just put ahead by their new periods; without this the next round would
    // send nothing and the periods would stand still.
    t.uplinkNextDue[1] = t.uplinkNextDue[2] = s.timer() - 1;
  }
  // Nothing due: the soonest due time is the ToGo time.
  t.uplinkNextDue[1] = s.timer() + 50;
  t.uplinkNextDue[2] = s.timer() + 20;
  runTransmitCycle(s);
  // With both entries still to come, 20 seconds wins over 50, although entry 2 stands later in the
  // list.
  EXPECT_DOUBLE_EQ(tx.objNextDueAny, s.timer() + 20);
}

TEST_F(SchedulerTest, PastMidnightEveryDueTimeBecomesItsPeriod) {
  addObject("SHELTER   141200 +141130/3859.00N/07630.00WHRed Cross shelter");
  station.clock.set({1996, 9, 14}, 8639000);  // 23:59:50
  tx.bcnPeriod = 900;
  // This due time is 87290, beyond the 86400 seconds of a day, so the clock would never reach it
  // after starting again from zero.
  tx.bcnNextDue = 86390 + 900;
  tx.posPeriod = 750;
  tx.posNextDue = 86390 + 700;
  t.uplinkPeriod[1] = 600;
  t.uplinkNextDue[1] = 86395 + 600;
  tx.msgPeriod[3] = 750;
  // This cycle, still before midnight, leaves its time behind; the next finds the clock lower than
  // that and so knows the day has changed.
  runTransmitCycle(s);
  station.clock.set({1996, 9, 15}, 50);  // 00:00:00.50
  tnc.answering = false;
  const std::size_t from = sentSoFar();
  runTransmitCycle(s);
  EXPECT_EQ(sentSince(from), "");
  // The due times are the bare periods, 900 and not 900.5: they count from midnight, not from the
  // moment the change is noticed.
  EXPECT_EQ(tx.bcnNextDue, 900);
  EXPECT_EQ(tx.posNextDue, 750);
  EXPECT_EQ(t.uplinkNextDue[1], 600);
  EXPECT_EQ(tx.msgNextDue[3], 750);
  EXPECT_DOUBLE_EQ(tx.lastSchedulerTime, 0.5);
}

TEST_F(SchedulerTest, GateInAVhfPathShowsTheWarningWithEveryTransmission) {
  station.loadFonts();
  s.settings.viaPath = "WIDE,GATE";
  for (int hf : {OFF, ON}) {
    SCOPED_TRACE(hf ? "HF" : "VHF");
    // Without clearing, the warning drawn in the VHF round would still be on the screen in the HF
    // round and be taken for a new one.
    station.screen.cls();
    s.settings.hfBand = hf;
    // The tones pile up over both rounds, so only the difference from here is compared.
    const std::size_t tones = station.speaker.tones().size();
    showSending(s);
    const bool warned = !hf;
    EXPECT_EQ(station.screen.point(121, 119) == 12, warned);
    EXPECT_EQ(station.row(10) == spaces(16) + " You have GATE included in your VHF path!  Every",
              warned);
    EXPECT_EQ(mid(station.row(17), 17) == " onto VHF.  The net will choke if VHFers use it.",
              warned);
    // The tone, and a beep before and after the warning.
    EXPECT_EQ(station.speaker.tones().size() - tones, warned ? 3u : 1u);
  }
}

TEST_F(SchedulerTest, ControlCharactersInTheBeaconAndInANetconObjectNeverReachTheTnc) {
  t.LatestList[0] = "N0ZEK     141200 @141155/Net\x03 control\r\x7f tonight\x1b";
  // A Ctrl-C takes the TNC to command mode, so with its control characters this text would change
  // the station's call and disconnect. With them removed it stays part of one ordinary packet.
  addObject("EVIL      141200 *141130/3859.00N/07630.00WHheard \x03MYCALL EVIL\rD\x7f");
  // The object carries an asterisk, not a plus, so it goes out only while netcon is on.
  tx.netconOn = ON;
  t.uplinkNextDue[1] = s.timer() - 1;
  tx.bcnNextDue = s.timer() - 1;
  tx.posNextDue = s.timer() - 1;
  runTransmitCycle(s);
  const std::string sent = station.tnc().sent();
  // The handshake itself rightly holds a Ctrl-C and several carriage returns, so only the part
  // after the five characters of its last command is compared.
  const std::size_t converse = sent.find("conv\r");
  ASSERT_NE(converse, std::string::npos);
  EXPECT_EQ(sent.substr(converse + 5),
            "@141155/Net control tonight\r"
            "@141200/3858.50N/07629.50W#Default Posit\r"
            "EVIL     *141130/3859.00N/07630.00WHheard MYCALL EVILD\r");
}

TEST_F(SchedulerTest, OnQuittingTheTncBeaconsTheLastPositionOnItsOwn) {
  // The TNC will go on beaconing with no operator, and with GATE in the path it is given RELAY,
  // not the operator's own path.
  s.settings.viaPath = "WIDE,GATE";
  // Enter alone takes the offered interval. The TNC counts in units of ten seconds, so 120 is 1200
  // seconds, the 20 minutes of the message.
  station.keyboard.press("\r");
  tncShutdown(s);
  EXPECT_EQ(station.tnc().sent(),
            "\x03"
            "B E 120\rEcho on\rFlow on\rBK on\rAUTO ON\rUN ZEKO VIA RELAY\r");
  EXPECT_EQ(station.row(10),
            "  ZEKO has enabled your TNC BEACON (with your position) every 20 "
            "mins (B E 120)");
  EXPECT_EQ(station.row(16), "   ZEKO may have modified a few of your TNC parameters as follows:");
  EXPECT_EQ(station.row(19), "   MRPt off    MCOM off     BKonDel  off    AUTOlf off    SCRn 0");
}

TEST_F(SchedulerTest, OnQuittingTheOperatorCanSilenceTheTncBeaconAndTransmitOffLeavesItAlone) {
  for (const char c : std::string("0\r")) station.keyboard.press(std::string(1, c));
  tncShutdown(s);
  EXPECT_EQ(station.tnc().sent(),
            "\x03"
            "B E 0\rEcho on\rFlow on\rBK on\rAUTO ON\r");
  const std::size_t from = sentSoFar();
  // No key is queued for this second call: with transmission off, nothing is sent to the TNC at
  // all.
  s.settings.xmtOn = OFF;
  tncShutdown(s);
  EXPECT_EQ(sentSince(from), "");
}

TEST_F(SchedulerTest, TheSwitchKeysAndTheNetconCaution) {
  const auto press = [&](const std::string& key) {
    // The key is queued first and then taken by the handler, one key for one call.
    station.keyboard.press(key);
    handleKey(s);
  };
  press("\x18");  // ctrl-X
  EXPECT_FALSE(isOn(s.settings.xmtOn));
  // A switch that is off shows in small letters on the status row.
  EXPECT_EQ(mid(station.row(24), 12, 6), "| xmt ");
  press("\x15");  // ctrl-U
  EXPECT_FALSE(isOn(s.settings.uplinkOn));
  EXPECT_EQ(mid(station.row(24), 18, 5), "| up ");
  // NETCON: the caution after every command until ctrl-N again blanks the row (79 columns of
  // it: the caution's last asterisk stays).
  press("\x0e");
  // Any command will do here; the point is that the caution is on row 24 after it has been carried
  // out.
  press("c");
  EXPECT_EQ(station.row(24),
            "***  CAUTION !  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***");
  press("\x0e");
  EXPECT_EQ(station.row(24), spaces(79) + "*");
  // Without a TNC link ctrl-U does nothing.
  s.settings.linkKind = "NAV";
  press("\x15");
  // Uplink was already switched off above, so a working ctrl-U would have turned it on here.
  EXPECT_FALSE(isOn(s.settings.uplinkOn));
}

// The schedules' rules on their own: each kind's growth and ceiling, the position's period
// after its step, and the soonest due time of the ToGo box.
TEST(ScheduleRules, EachKindGrowsByItsRuleUpToItsCeiling) {
  // Beacons and positions double and add 2, with ceilings of 900 and 750. Objects and messages
  // grow by half and add 2, with ceilings of 600 and 750. So 457.3203125 gives 687.98046875 for a
  // message, while an object is already held at 600.
  struct Case {
    Schedule kind;
    double period, grown;
  } cases[] = {
      {Schedule::BCN, 8, 18},
      {Schedule::BCN, 318, 638},
      {Schedule::BCN, 638, 900},
      {Schedule::BCN, 900, 900},
      {Schedule::POS, 8, 18},
      {Schedule::POS, 318, 638},
      {Schedule::POS, 638, 750},
      {Schedule::POS, 750, 750},
      {Schedule::OBJ, 8, 14},
      {Schedule::OBJ, 36.5, 56.75},
      {Schedule::OBJ, 457.3203125, 600},
      {Schedule::OBJ, 600, 600},
      {Schedule::MSG, 8, 14},
      {Schedule::MSG, 457.3203125, 687.98046875},
      {Schedule::MSG, 687.98046875, 750},
      {Schedule::MSG, 750, 750},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(grownPeriod(c.kind, c.period), c.grown)
        << static_cast<int>(c.kind) << " from " << c.period;
}

TEST(ScheduleRules, ThePositionPeriodAfterItsStep) {
  struct Case {
    const char* what;
    double period;
    // The values stand for: changed, forced, position from a sensor, weather station or direction
    // finder present, and the sensor period in seconds.
    PositionPass pass;
    // A weather station or direction finder decides first and gives the sensor period. Next comes
    // a change, giving that period for a sensor position and 8 otherwise. Only an unchanged
    // position grows, or stays as it is when forced, and only there does the ceiling of 750 apply,
    // so a sensor period of 1200 stands.
    double next;
  } cases[] = {
      {"unchanged: it grows", 30, {false, false, false, false, 300}, 62},
      {"unchanged: up to the ceiling", 638, {false, false, true, false, 300}, 750},
      {"unchanged and forced: it stays", 30, {false, true, false, false, 300}, 30},
      {"forced, yet never above the ceiling", 900, {false, true, false, false, 300}, 750},
      {"changed: back to 8", 318, {true, false, false, false, 300}, 8},
      {"changed and forced: back to 8 too", 318, {true, true, false, false, 300}, 8},
      {"changed from a sensor: the sensor period", 62, {true, false, true, false, 300}, 300},
      {"the sensor period has no ceiling", 62, {true, false, true, false, 1200}, 1200},
      {"with a weather station, unchanged", 30, {false, false, false, true, 720}, 720},
      {"with a direction finder, changed", 30, {true, false, false, true, 20}, 20},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(nextPositionPeriod(c.period, c.pass), c.next) << c.what;
}

TEST(ScheduleRules, OnlyAnEntryStillToComeMakesTheToGoTimeSooner) {
  struct Case {
    // The due time replaces the soonest one only if it lies after now and before the soonest so
    // far. At 1000, a due time of 1100 beats 1600, but 1000 itself is no longer to come and is
    // passed over.
    double soonest, due, now, result;
  } cases[] = {
      {1600, 1100, 1000, 1100}, {1600, 1700, 1000, 1600}, {1600, 1600, 1000, 1600},
      {1600, 1000, 1000, 1600}, {1600, 900, 1000, 1600},  {1100, 1050, 1000, 1050},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(soonerDue(c.soonest, c.due, c.now), c.result)
        << c.soonest << " " << c.due << " at " << c.now;
}

}  // namespace
}  // namespace zeko
