// The path editor with the TNC's answers to "UN", the ping and the queries, and the beacon
// text editor.
#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "frame/main_loop.h"
#include "stations/tables.h"
#include "support/test_station.h"
#include "transmit/beacon_text.h"
#include "transmit/path_query.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

// Runs the path editor, the ping, the queries and the beacon editor against a simulated station,
// and checks the bytes sent to the TNC, the state and the screen. Keys are queued before the call
// under test, because it reads them while it runs. TNC answers come from a hook on the station's
// poll, which looks for the next query in the sent bytes and feeds one prepared line back. The
// beacon tests reuse the same fixture with fixed time stamps and a known schedule.
class PathTest : public ::testing::Test {
 protected:
  // The TNC answers each "UN " with the next of `answers`.
  void answerUnproto(std::vector<std::string> list) {
    // Only the list is replaced here; the search position stays, so a second call in one test
    // carries on behind the queries already answered.
    answers = std::move(list);
    station.pump.onPoll = [this] {
      const std::string& sent = station.tnc().sent();
      // The search starts behind the last answered query and then steps over its four characters,
      // so one query gets one answer. With the list empty, a query stays unanswered.
      const std::size_t at = sent.find("UN \r", seen);
      if (at == std::string::npos || answers.empty()) return;
      seen = at + 4;
      station.tnc().feed(answers.front() + "\r");
      answers.erase(answers.begin());
    };
  }
  void type(const std::string& text) {
    for (const char c : text) station.keyboard.press(std::string(1, c));
  }

  TestStation station;
  State& s = station.s;
  std::vector<std::string> answers;
  std::size_t seen = 0;
};

TEST_F(PathTest, WithTransmitOffCtrlVOnlyShowsTheAdvice) {
  s.settings.xmtOn = OFF;
  changeViaPath(s);
  EXPECT_EQ(station.tnc().sent(), "");
  EXPECT_EQ(station.row(1), " VIA DIGIPEATER CONSIDERATIONS:");
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Via);
  EXPECT_EQ(station.row(24).substr(0, 11), "     | TNC ");
}

TEST_F(PathTest, AnEmptyAnswerKeepsThePathAndTheTncIsBackInConverseMode) {
  answerUnproto({"UNPROTO ZEKO VIA RELAY,WIDE"});
  type("\r");
  changeViaPath(s);
  EXPECT_EQ(station.tnc().sent(), "\x03UN \rconv\r");
  EXPECT_EQ(s.settings.viaPath, "RELAY,WIDE");
  EXPECT_EQ(station.row(21), "Your current path is via RELAY,WIDE");
  EXPECT_EQ(station.row(23), "Enter new path DIGI1,DIGI2,ETC (or CR for no change)?");
}

TEST_F(PathTest, ANewPathIsSetWithTheTncsOwnCommandWordsAndReadBack) {
  answerUnproto({"UNPROTO ZEKO VIA RELAY", "UNPROTO ZEKO VIA WIDE,WIDE"});
  type("WIDE,WIDE\r");
  changeViaPath(s);
  // The first answer up to and including VIA becomes the start of the set command. The second UN
  // reads the path back, and its answer is what ends up in the settings.
  EXPECT_EQ(station.tnc().sent(), "\x03UN \rUNPROTO ZEKO VIA WIDE,WIDE\rUN \rconv\r");
  EXPECT_EQ(s.settings.viaPath, "WIDE,WIDE");
  EXPECT_NE(station.row(24).find("| WIDE,WIDE"), std::string::npos);
}

TEST_F(PathTest, AnAnswerWithoutViaGivesThePathFromItsFourthCharacter) {
  answerUnproto({"?EH", "XYZ"});
  type("RELAY\r");
  changeViaPath(s);
  // With no VIA to split at, all of ?EH is put before the typed path. The answer XYZ has no fourth
  // character, so the stored path is empty.
  EXPECT_EQ(station.tnc().sent(), "\x03UN \r?EHRELAY\rUN \rconv\r");
  EXPECT_EQ(s.settings.viaPath, "");
  // The literal is split after \x03 because C is a hex digit and would otherwise be read as part
  // of the escape.
  answerUnproto(
      {"unproto ZEKO via GATE\x03"
       "CONV"});
  seen = station.tnc().sent().size();
  // VIA is found in lower case too, and the returned words keep the TNC's own spelling.
  EXPECT_EQ(readUnprotoPath(s), "unproto ZEKO via ");
  EXPECT_EQ(s.settings.viaPath,
            "GATE\x03"
            "CONV");
  // What the TNC said goes back to it without its control characters.
  sendPing(s);
  EXPECT_TRUE(station.tnc().sent().ends_with("Ping! (test pkt via GATECONV)\r"));
}

TEST_F(PathTest, PingAndQueries) {
  sendPing(s);
  sendWxQuery(s);
  EXPECT_EQ(station.tnc().sent(), "Ping! (test pkt via RELAY)\r?WX?\r");
  // With transmission off the ping stays home; the weather query still goes.
  s.settings.xmtOn = OFF;
  const std::size_t from = station.tnc().sent().size();
  sendPing(s);
  sendWxQuery(s);
  EXPECT_EQ(station.tnc().sent().substr(from), "?WX?\r");
}

TEST_F(PathTest, TheNetQueryGoesOutOnTwoPassesAndWaitsWhileTransmitIsOff) {
  queryNet(s);
  s.settings.xmtOn = OFF;
  // The passes made with transmission off must not use up the two sends, or nothing would go out
  // after it is switched on.
  for (int pass = 0; pass < 3; ++pass) sendNetQuery(s);
  EXPECT_EQ(station.tnc().sent(), "");
  s.settings.xmtOn = ON;
  for (int pass = 0; pass < 3; ++pass) sendNetQuery(s);
  EXPECT_EQ(station.tnc().sent(), "?ZEKO?\r?ZEKO?\r");
}

class BeaconTextTest : public PathTest {
 protected:
  void SetUp() override {
    // The stamps give the new record its times. Period 318 with 300 seconds to go differs clearly
    // from what an edit leaves behind, so a touched schedule shows.
    s.frame.dayTimeStamp = "211530";
    s.frame.entryTimeStamp = "@211530";
    s.transmit.bcnPeriod = 318;
    s.transmit.bcnNextDue = s.timer() + 300;
  }
};

TEST_F(BeaconTextTest, ANewTextGoesOutAtTheNextCycleAndThenEighteenSecondsLater) {
  type("Net control tonight\r");
  editBeaconText(s);
  // The call is padded to ten characters, the day and time follow, and the beacon text starts at
  // character 18 with the entry stamp.
  EXPECT_EQ(s.tables.LatestList[0].trimmedText(), "N0ZEK     211530 @211530/Net control tonight");
  EXPECT_EQ(s.tables.AllBeaconList[s.tables.allCount], s.tables.LatestList[0]);
  EXPECT_EQ(station.row(24), " Beacon Text is: @211530/Net control tonight");
  EXPECT_EQ(s.transmit.bcnPeriod, 8);
  // The position is put far ahead so that only the beacon is due, and the clock then moves on by
  // one second, 100 hundredths.
  s.transmit.posNextDue = s.timer() + 1000;
  station.clock.set({1996, 9, 14}, station.clock.hundredths() + 100);
  runTransmitCycle(s);
  EXPECT_TRUE(station.tnc().sent().ends_with("conv\r@211530/Net control tonight\r"));
  // The edit leaves period 8, and sending doubles it and adds 2, which gives 18.
  EXPECT_EQ(s.transmit.bcnPeriod, 18);
}

TEST_F(BeaconTextTest, EnterAloneKeepsTheTextAndItsSchedule) {
  const BeaconRecord before = s.tables.LatestList[0];
  const double due = s.transmit.bcnNextDue;
  type("\r");
  editBeaconText(s);
  EXPECT_EQ(s.tables.LatestList[0], before);
  EXPECT_EQ(s.transmit.bcnNextDue, due);
  EXPECT_EQ(s.transmit.bcnPeriod, 318);
  // Enter alone adds no entry to the list of all beacons either.
  EXPECT_EQ(s.tables.allCount, 0);
}

TEST_F(BeaconTextTest, ALongTextIsCutToTheRecordAndItsEndShowsOnRowTwentyFive) {
  std::string text;
  for (int i = 10; i < 21; ++i) text += "chunk " + std::to_string(i) + "..";
  // Each of the eleven chunks has ten characters. With the 25 characters before the text the
  // record would reach 135, so the last seven are lost at 128.
  ASSERT_EQ(text.size(), 110u);
  type(text + "\r");
  editBeaconText(s);
  const std::string record = s.tables.LatestList[0].text();
  EXPECT_EQ(record, left("N0ZEK     211530 @211530/" + text, 128));
  // Row 25 holds characters 81 to 126 of the record, without trailing blanks.
  EXPECT_EQ(station.row(25), rtrim(mid(record, 81, 46)));
}

TEST_F(BeaconTextTest, ControlCharactersCannotBeTypedIntoTheText) {
  type("Net\x03 control\x7f tonight\x02\r");
  editBeaconText(s);
  EXPECT_EQ(s.tables.LatestList[0].trimmedText(), "N0ZEK     211530 @211530/Net control tonight");
}

}  // namespace
}  // namespace zeko
