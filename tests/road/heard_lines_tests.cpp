// The packet road for lines heard: the view mode, the connect notice, the own GPS on the TNC
// and the network queries that reschedule every transmission.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.h"
#include "link/tnc_link.h"
#include "road/heard_lines.h"
#include "support/hearing.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

class HeardLinesTest : public HearingTest {};

TEST_F(HeardLinesTest, ViewModeShowsEveryLineOnRowTwentyFourAndLeavesRowTwentyFive) {
  s.intake.viewOn = ON;
  hear("N0ABC>TEST:test 1 2 3");
  EXPECT_EQ(station.row(24), "N0ABC>TEST:test 1 2 3");
  EXPECT_EQ(station.row(25), "");
}

TEST_F(HeardLinesTest, ConnectNoticeSoundsThreeRoundsOfThreeTones) {
  hear("*** CONNECTED to K3ZQN");
  std::vector<double> heard;
  for (const ToneRecord& tone : station.speaker.tones()) {
    // Collected in the order played, since the sequence of the tones matters and not just their
    // number.
    heard.push_back(tone.frequencyHz);
    EXPECT_EQ(tone.ticks, 3);
  }
  EXPECT_EQ(heard, (std::vector<double>{200, 700, 1500, 200, 700, 1500, 200, 700, 1500}));
}

TEST_F(HeardLinesTest, ObjectNamedLikeTheConnectNoticeIsNoConnect) {
  // The text of the notice comes after a packet header here, whereas the real notice starts the
  // line.
  hear("N0ABC>ZEKO:*** CONNX*141130/3905.92N/07650.90W>Fake");
  // ASSERT, because the next check reads the first tone and must not run on an empty list.
  ASSERT_EQ(station.speaker.tones().size(), 1u);
  EXPECT_EQ(station.speaker.tones()[0].frequencyHz, 1200);  // only the new-text tone
}

TEST_F(HeardLinesTest, SentencesFromTheTncAreTheOwnGpsInSpmMode) {
  s.sensors.spmOn = ON;
  hear("$GPGGA,230011,3910.2859,N,07639.6915,W,1,07,1.1,03001,M,-34.0,M,,*6D");
  EXPECT_EQ(left(station.row(25), 4), "SPM:");
}

// Network queries reschedule every transmission.

class QueryTest : public HearingTest {
 protected:
  void SetUp() override {
    // Two positions and one outgoing message give the due times checked below entries to belong
    // to; the entries count from 1.
    s.tables.positCount = 2;
    s.transmit.outMsgCount = 1;
  }
  void expectAllDue(double due) {
    EXPECT_DOUBLE_EQ(s.transmit.bcnNextDue, due);
    EXPECT_DOUBLE_EQ(s.transmit.posNextDue, due);
    EXPECT_DOUBLE_EQ(s.tables.uplinkNextDue[1], due);
    EXPECT_DOUBLE_EQ(s.tables.uplinkNextDue[2], due);
    EXPECT_DOUBLE_EQ(s.transmit.msgNextDue[1], due);
  }
};

// The expected values fit 10 plus the whole part of the random number times 120: 0.999 gives 10 +
// 119, and 0 gives 10. The second query, heard separately, brings the times forward again from 129
// to 10.
TEST_F(QueryTest, GeneralQueryWaitsTenTo129SecondsOnVhf) {
  station.random.set(0.999f);
  hear("N0ABC>ZEKO:?ZEKO?");
  expectAllDue(s.timer() + 129);
  station.random.set(0.0f);
  hear("N0ABC>ZEKO:?ZEKO?");
  expectAllDue(s.timer() + 10);
}

TEST_F(QueryTest, HfDoublesTheSpread) {
  s.frame.hfFactor = 2;
  station.random.set(0.5f);
  hear("N0ABC>ZEKO:?ZEKO?");
  // The factor doubles 120 to 240, half of which is 120, plus the fixed 10.
  expectAllDue(s.timer() + 130);
}

TEST_F(QueryTest, QueryInsideAMessageWaitsTenSeconds) {
  station.random.set(0.9f);
  // A random part would show at once: with 0.9 the VHF spread would give 118.
  queryReply(s, 0);
  expectAllDue(s.timer() + 10);
}

TEST_F(QueryTest, LaterOfTwoQueriesInOneBurstWins) {
  station.tnc().setCapacity(20);
  // One number is queued for two queries; 0.75 of 120 is the 90 expected below. The burst of 36
  // characters is longer than the capacity of 20 set above.
  station.random.push(0.75f);
  hear("N0ABC>ZEKO:?ZEKO?\r\nN0XYZ>ZEKO:?ZEKO?");
  expectAllDue(s.timer() + 90 + 10);
}

TEST_F(QueryTest, WeatherQueryBringsTheOwnPositionWithinTenSeconds) {
  s.transmit.bcnNextDue = 500;
  station.random.set(0.25f);
  hear("N0ABC>ZEKO:?WX?");
  // A quarter of ten seconds, not cut to whole seconds. The beacon time of 500 must survive, as
  // this query moves only the position.
  EXPECT_DOUBLE_EQ(s.transmit.posNextDue, s.timer() + 2.5);
  EXPECT_EQ(s.transmit.bcnNextDue, 500);
}

}  // namespace
}  // namespace zeko
