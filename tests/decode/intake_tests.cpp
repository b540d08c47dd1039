// The TNC line intake: what each monitor line leaves on row 25 and in the tables, how lines are
// cut from the bytes on channel 1, the destination filter, the heard count and query replies.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/text.h"
#include "link/tnc_link.h"
#include "road/heard_lines.h"
#include "support/air_input.h"
#include "support/table_invariants.h"
#include "support/test_station.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

class IntakeTest : public ::testing::Test {
 protected:
  // The line arrives with the TNC's line end and is read the way the main loop reads it.
  void hear(const std::string& line) {
    station.tnc().feed(line + "\r\n");
    readPackets(s);
  }
  std::string latestText(int i) const { return s.tables.LatestList[i].trimmedText(); }

  TestStation station;
  State& s = station.s;
};

struct TagCase {
  const char* what;
  std::string line;
  const char* tag;
  int latestCount;  // stations in LatestList afterwards
};
void PrintTo(const TagCase& c, std::ostream* os) {
  *os << c.what;
}

class IntakeTagTest : public IntakeTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(IntakeTagTest, LineLeavesItsTag) {
  const TagCase& c = GetParam();
  hear(c.line);
  EXPECT_EQ(left(station.row(25), 4), padTo(c.tag, 4)) << c.what;
  EXPECT_EQ(s.tables.latestCount, c.latestCount) << c.what;
  EXPECT_EQ(tableInvariantFailures(s), std::vector<std::string>()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    MonitorLines, IntakeTagTest,
    ::testing::Values(
        TagCase{"status text from a new station", "N0ABC>BEACON,RELAY*:Monitoring 146.52",
                "New:", 1},
        TagCase{"source of 3 characters", "W3Z>BEACON:Monitoring 146.52", "New:", 1},
        TagCase{"source of 9 characters", "KB3QZD-15>BEACON:Monitoring 146.52", "New:", 1},
        TagCase{"source of 2 characters", "W3>BEACON:Monitoring 146.52", "No>:", 0},
        TagCase{"source of 10 characters", "KB3QZDX-15>BEACON:Monitoring", "No>:", 0},
        TagCase{"no header at all", "Monitoring 146.52 without a header", "No>:", 0},
        TagCase{"own packet heard through a digipeater",
                "N0ZEK>ZEKO,RELAY*:@141200/3900.00N/07630.00W-Home", "My:", 0},
        TagCase{"destination outside the list", "N0ABC>TEST:test 1 2 3", "To?:", 0},
        TagCase{"header end at position 22", "N0ABC>BEACON,RELAY,WI:hello there", "Hdr?", 0},
        TagCase{"header end within the last 3 characters", "N0ABC>BEACON:ab", "Hdr?", 0},
        TagCase{"3 characters after the header end", "N0ABC>BEACON:abc", "New:", 1},
        TagCase{"line longer than 128 characters", "N0ABC>BEACON:" + std::string(116, 'x'), "Long",
                0},
        TagCase{"line of 128 characters", "N0ABC>BEACON:" + std::string(115, 'x'), "New:", 1},
        TagCase{"TNC prompt glued to the line", "cmd:N0ABC>BEACON:Monitoring 146.52", "New:", 1},
        TagCase{"mailbox prompt glued to the line", "pms:N0ABC>BEACON:Monitoring 146.52",
                "New:", 1},
        TagCase{"ping", "N0ABC>BEACON:Ping! are you there", "ZEK:", 1},
        TagCase{"message", "N0ABC>ZEKO:N0ZEK    :Hello there{1", "Msg:", 1},
        TagCase{"general query", "N0ABC>ZEKO:?ZEKO?", "ZEK:", 1},
        TagCase{"general query in small letters", "N0ABC>ZEKO:?zeko? anyone", "ZEK:", 1},
        TagCase{"weather query", "N0ABC>ZEKO:?WX? please", "ZEK:", 1},
        TagCase{"GPS sentence in a packet",
                "K2ZQT-9>ZEKO:$GPRMC,230042,A,4013.6169,N,07444.2559,W,055.3,021.7,140996,,*0A",
                "RMC:", 1},
        TagCase{"body of a GGA sentence without its name",
                "N3ZQY-7>ZEKO:230011,3910.2859,N,07639.6915,W,1,07,1.1,03001,M", "GGA:", 1},
        TagCase{"course and speed from the TNC's GPS", "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48",
                "LN2:", 0},
        TagCase{"position report from a new station",
                "K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95",
                "New:", 1},
        TagCase{"identification from a new station", "W3ZQG>ID:W3ZQG/R RELAY/D W3ZQG-1/B",
                "New:", 1}));

TEST_F(IntakeTest, RowTwentyFiveShowsTheTagAndThePacketAsHeard) {
  const std::string line = "KB3ZQX>BEACON,RELAY*:" + std::string(70, 'b');
  hear(line);
  EXPECT_EQ(station.row(25), "New:" + left(line, 75));
}

TEST_F(IntakeTest, ShortLinesAreProcessedButNotShown) {
  hear("ABC>BE:hello");  // 12 characters
  EXPECT_EQ(latestText(1), "ABC       141200 hello");
  EXPECT_EQ(station.row(25), "");
}

TEST_F(IntakeTest, LongLineShowsOnlyItsTag) {
  hear("N0ABC>BEACON:" + std::string(200, 'x'));
  EXPECT_EQ(station.row(25), "Long");
}

TEST_F(IntakeTest, BeaconsOnlyAcceptsTheEightDestinations) {
  for (const char* to : {"ZEKO", "BEACON", "ID", "MAIL", "CQ", "DF", "SKYWRN", "QST"}) {
    hear(std::string("N0ABC>") + to + ":Monitoring 146.52");
    EXPECT_NE(left(station.row(25), 4), "To?:") << to;
  }
  s.settings.beaconsOnly = OFF;
  hear("N0XYZ>TEST:test 1 2 3");
  EXPECT_EQ(left(station.row(25), 4), "BCN:");
  EXPECT_EQ(latestText(2), "N0XYZ     141200 test 1 2 3");
}

TEST_F(IntakeTest, LineWithoutHeaderEndIsTakenWhole) {
  hear("N0ABC>BEACON Monitoring 146.52");
  EXPECT_EQ(latestText(1), "N0ABC     141200 N0ABC>BEACON Monitoring 146.52");
}

TEST_F(IntakeTest, EveryAcceptedPacketCountsForItsStationInTheCurrentHour) {
  s.tables.hourColumn = 5;
  hear("N0ABC>BEACON:Monitoring 146.52");
  hear("N0XYZ>BEACON:Monitoring 147.03");
  hear("N0ABC>ZEKO:@141130/3905.92N/07650.90W>Bel Air");
  hear("N0ABC>TEST:not for us");
  EXPECT_EQ(s.tables.HeardCounts.at(5, 1), 2);
  EXPECT_EQ(s.tables.HeardCounts.at(5, 2), 1);
  EXPECT_EQ(s.tables.HeardCounts.at(4, 1), 0);
}

TEST_F(IntakeTest, OwnEntryIsNotCounted) {
  // The own callsign with another SSID passes the "My:" test and finds entry 0.
  s.settings.myCall = "N0ZEK-1";
  s.tables.HeardCounts.at(0, 0) = 12;  // row 0 holds the hour labels
  hear("N0ZEK>BEACON:Monitoring 146.52");
  EXPECT_EQ(s.tables.latestCount, 0);
  EXPECT_EQ(s.tables.HeardCounts.at(0, 0), 12);
}

TEST_F(IntakeTest, OwnPacketChangesNothing) {
  hear("N0ZEK>ZEKO,RELAY*:Status text of the own station");
  EXPECT_EQ(s.tables.latestCount, 0);
  EXPECT_EQ(s.tables.allCount, 0);
  EXPECT_EQ(latestText(0), "N0ZEK");
}

// Reading lines from the bytes on channel 1.

TEST_F(IntakeTest, LeadingControlCharactersAreDropped) {
  station.tnc().feed(std::string("\n\x01\0\x1f", 4) + "N0ABC>BEACON:Monitoring 146.52\r");
  readPackets(s);
  EXPECT_EQ(s.tables.LatestList[1].callsign(), "N0ABC    ");
}

TEST_F(IntakeTest, CharactersAbovePlainTextAreNotControlCharacters) {
  hear("\xB0\xB1\xB2>BEACON:Monitoring 146.52");
  EXPECT_EQ(s.tables.LatestList[1].callsign(), "\xB0\xB1\xB2      ");
}

TEST_F(IntakeTest, LineWithoutCarriageReturnIsDeliveredAfterOneSecond) {
  station.tnc().feed("N0ABC>BEACON:no line end");
  const double start = s.timer();
  readPackets(s);
  EXPECT_NEAR(s.timer() - start, 1.0, 0.011);
  EXPECT_EQ(latestText(1), "N0ABC     141200 no line end");
  EXPECT_EQ(s.intake.tncBuffer, "");
}

TEST_F(IntakeTest, PartialLineIsCompletedWhenTheRestArrives) {
  station.tnc().feed("N0ABC>BEACON:Monit");
  bool arrived = false;
  station.pump.onPoll = [&] {
    if (!arrived) station.tnc().feed("oring 146.52\r");
    arrived = true;
  };
  readPackets(s);
  EXPECT_EQ(latestText(1), "N0ABC     141200 Monitoring 146.52");
}

TEST_F(IntakeTest, BurstGoesOnWhileTheBufferHoldsACompleteLine) {
  // Two lines and the start of a third in one read: both lines are taken at once, without
  // waiting for the next packet; the unfinished one waits for its end.
  station.tnc().feed("N0ABC>BEACON:first line\rN0XYZ>BEACON:second line\rK3ZQN>BEA");
  const double start = s.timer();
  readPackets(s);
  EXPECT_LT(s.timer() - start, 0.5);
  EXPECT_EQ(s.tables.latestCount, 2);
  EXPECT_EQ(latestText(2), "N0XYZ     141200 second line");
  EXPECT_EQ(s.intake.tncBuffer, "K3ZQN>BEA");

  hear("CON:third line");
  EXPECT_EQ(latestText(3), "K3ZQN     141200 third line");
}

TEST_F(IntakeTest, BurstGoesOnWhileBytesWait) {
  // A small receive buffer: the second line moves in while the first is processed.
  station.tnc().setCapacity(20);
  station.tnc().feed("N0ABC>BEACON:first line\r\nN0XYZ>BEACON:second line\r\n");
  readPackets(s);
  EXPECT_EQ(s.tables.latestCount, 2);
}

TEST_F(IntakeTest, FlushDropsBufferAndWaitingBytes) {
  s.intake.tncBuffer = "N0ABC>BEA";
  station.tnc().feed("CON:old news\r");
  flushTnc(s);
  EXPECT_EQ(s.intake.tncBuffer, "");
  EXPECT_EQ(station.tnc().bytesWaiting(), 0);
}

TEST_F(IntakeTest, ViewModeShowsEveryLineOnRowTwentyFourAndLeavesRowTwentyFive) {
  s.intake.viewOn = ON;
  hear("N0ABC>TEST:test 1 2 3");
  EXPECT_EQ(station.row(24), "N0ABC>TEST:test 1 2 3");
  EXPECT_EQ(station.row(25), "");
}

TEST_F(IntakeTest, ConnectNoticeSoundsThreeRoundsOfThreeTones) {
  hear("*** CONNECTED to K3ZQN");
  std::vector<double> heard;
  for (const ToneRecord& tone : station.speaker.tones()) {
    heard.push_back(tone.frequencyHz);
    EXPECT_EQ(tone.ticks, 3);
  }
  EXPECT_EQ(heard, (std::vector<double>{200, 700, 1500, 200, 700, 1500, 200, 700, 1500}));
}

TEST_F(IntakeTest, ObjectNamedLikeTheConnectNoticeIsNoConnect) {
  hear("N0ABC>ZEKO:*** CONNX*141130/3905.92N/07650.90W>Fake");
  ASSERT_EQ(station.speaker.tones().size(), 1u);
  EXPECT_EQ(station.speaker.tones()[0].frequencyHz, 1200);  // only the new-text tone
}

TEST_F(IntakeTest, SentencesFromTheTncAreTheOwnGpsInSpmMode) {
  s.sensors.spmOn = ON;
  hear("$GPGGA,230011,3910.2859,N,07639.6915,W,1,07,1.1,03001,M,-34.0,M,,*6D");
  EXPECT_EQ(left(station.row(25), 4), "SPM:");
}

// Network queries reschedule every transmission.

class QueryTest : public IntakeTest {
 protected:
  void SetUp() override {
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
  expectAllDue(s.timer() + 130);
}

TEST_F(QueryTest, QueryInsideAMessageWaitsTenSeconds) {
  station.random.set(0.9f);
  queryReply(s, 0);
  expectAllDue(s.timer() + 10);
}

TEST_F(QueryTest, LaterOfTwoQueriesInOneBurstWins) {
  station.tnc().setCapacity(20);
  station.random.push(0.75f);
  hear("N0ABC>ZEKO:?ZEKO?\r\nN0XYZ>ZEKO:?ZEKO?");
  expectAllDue(s.timer() + 90 + 10);
}

TEST_F(QueryTest, WeatherQueryBringsTheOwnPositionWithinTenSeconds) {
  s.transmit.bcnNextDue = 500;
  station.random.set(0.25f);
  hear("N0ABC>ZEKO:?WX?");
  EXPECT_DOUBLE_EQ(s.transmit.posNextDue, s.timer() + 2.5);
  EXPECT_EQ(s.transmit.bcnNextDue, 500);
}

// Whatever arrives from the air: every input of the fuzz corpus, written by hand or found by the
// fuzzer, leaves the tables sound.
TEST(AirInputTest, CorpusLeavesTheTablesSound) {
  const std::filesystem::path corpus =
      std::filesystem::path(ZEKO_SOURCE_DIR) / "tests/fuzz/corpus/intake";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    TestStation station;
    hearAirInput(station, input);
    EXPECT_EQ(tableInvariantFailures(station.s), std::vector<std::string>())
        << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 10);
}

// A stream that never ends its lines (a TNC talking to itself, noise on the line) keeps more
// bytes waiting than the read ever empties: past the TNC's receive buffer the run is taken as a
// line, which is too long to be a packet, so the buffer stays bounded.
TEST_F(IntakeTest, RunWithoutLineEndsIsTakenInLongLinesOfAtMostTwoBuffers) {
  station.tnc().feed(std::string(100000, 'x'));
  readPackets(s);
  EXPECT_EQ(left(station.row(25), 4), "Long");
  EXPECT_LE(s.intake.tncLine.size(), static_cast<std::size_t>(2 * TNC_BUFFER_BYTES));
  EXPECT_LE(s.intake.tncBuffer.size(), static_cast<std::size_t>(TNC_BUFFER_BYTES));
  hear("K9ABC>BEACON:Monitoring 146.52");
  EXPECT_EQ(left(station.row(25), 4), "New:");
}

}  // namespace
}  // namespace zeko
