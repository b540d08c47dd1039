// The TNC line intake: what each monitor line leaves on row 25 and in the tables, the header
// checks, the destination filter and the heard count.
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
#include "support/hearing.h"
#include "support/table_invariants.h"
#include "support/test_station.h"
#include "transmit/scheduler.h"

namespace zeko {
namespace {

class IntakeTest : public HearingTest {};

// One monitor line and what it must leave. The line is a std::string because two cases build
// theirs at run time to hit a length exactly; the tag is written without its padding.
struct TagCase {
  const char* what;
  std::string line;
  const char* tag;
  int latestCount;  // stations in LatestList afterwards
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TagCase; without it a failing case would be printed as raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) {
  *os << c.what;
}

// Joins the fixture with the parameter interface, so one test body has both hear() and GetParam().
class IntakeTagTest : public IntakeTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(IntakeTagTest, LineLeavesItsTag) {
  const TagCase& c = GetParam();
  hear(c.line);
  // A tag such as "My:" has three characters, so the expected one is padded to the four columns a
  // tag takes.
  EXPECT_EQ(left(station.row(25), 4), padTo(c.tag, 4)) << c.what;
  EXPECT_EQ(s.tables.latestCount, c.latestCount) << c.what;
  // Compared with an empty list rather than counted, so a failure prints the texts of what is
  // wrong.
  EXPECT_EQ(tableInvariantFailures(s), std::vector<std::string>()) << c.what;
}

// Several limits sit between neighbouring cases. "N0ABC>BEACON:" has 13 characters, so 115 more
// make 128, which is taken, and 116 make 129, which is "Long". A source may have 3 to 9
// characters. A header end at position 22 is refused, while the next test gets through with its
// colon at 21. At least three characters must follow the header end: "ab" fails, "abc" passes.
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

// The header has 21 characters and the text 70, so the line of 91 is cut: four columns of tag and
// 75 of packet make 79.
TEST_F(IntakeTest, RowTwentyFiveShowsTheTagAndThePacketAsHeard) {
  const std::string line = "KB3ZQX>BEACON,RELAY*:" + std::string(70, 'b');
  hear(line);
  EXPECT_EQ(station.row(25), "New:" + left(line, 75));
}

TEST_F(IntakeTest, ShortLinesAreProcessedButNotShown) {
  hear("ABC>BE:hello");  // 12 characters
  // The record is laid out in columns: the callsign padded to 9, a blank, the time stamp in 6, a
  // blank, and the text from column 18.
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
    // The same station repeats the same text here, so the tag differs along the loop; what matters
    // is that the packet was not refused.
    EXPECT_NE(left(station.row(25), 4), "To?:") << to;
  }
  // With the filter off TEST is accepted too, but its new text is tagged "BCN:" and not "New:".
  // N0XYZ becomes entry 2 because the eight packets above share entry 1.
  s.settings.beaconsOnly = OFF;
  hear("N0XYZ>TEST:test 1 2 3");
  EXPECT_EQ(left(station.row(25), 4), "BCN:");
  EXPECT_EQ(latestText(2), "N0XYZ     141200 test 1 2 3");
}

// Without a colon there is no place to cut, so the header itself becomes part of the stored text;
// the source is still taken from in front of the ">".
TEST_F(IntakeTest, LineWithoutHeaderEndIsTakenWhole) {
  hear("N0ABC>BEACON Monitoring 146.52");
  EXPECT_EQ(latestText(1), "N0ABC     141200 N0ABC>BEACON Monitoring 146.52");
}

TEST_F(IntakeTest, EveryAcceptedPacketCountsForItsStationInTheCurrentHour) {
  // The first index of HeardCounts is the hour column, the second the station's place in
  // LatestList. N0ABC sends three packets, but the one to TEST is refused, so its count is 2.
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
  // With hourColumn left at 0, a count for entry 0 would land in this very cell and turn the 12
  // into 13.
  s.tables.HeardCounts.at(0, 0) = 12;  // row 0 holds the hour labels
  hear("N0ZEK>BEACON:Monitoring 146.52");
  EXPECT_EQ(s.tables.latestCount, 0);
  EXPECT_EQ(s.tables.HeardCounts.at(0, 0), 12);
}

TEST_F(IntakeTest, OwnPacketChangesNothing) {
  hear("N0ZEK>ZEKO,RELAY*:Status text of the own station");
  EXPECT_EQ(s.tables.latestCount, 0);
  EXPECT_EQ(s.tables.allCount, 0);
  // Entry 0 still holds the bare callsign: the status text heard back was not written into it.
  EXPECT_EQ(latestText(0), "N0ZEK");
}

// Reading lines from the bytes on channel 1.

// Whatever arrives from the air: every input of the fuzz corpus, written by hand or found by the
// fuzzer, leaves the tables sound.
TEST(AirInputTest, CorpusLeavesTheTablesSound) {
  const std::filesystem::path corpus =
      std::filesystem::path(ZEKO_SOURCE_DIR) / "tests/fuzz/corpus/intake";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    // Binary mode keeps the bytes as stored; text mode translates line ends on some platforms, and
    // the reader cuts lines by them.
    std::ifstream file(entry.path(), std::ios::binary);
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string input((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    // A new station for each input, so a failure belongs to the named file and not to what an
    // earlier one left in the tables.
    TestStation station;
    hearAirInput(station, input);
    EXPECT_EQ(tableInvariantFailures(station.s), std::vector<std::string>())
        << entry.path().filename();
    ++inputs;
  }
  // An empty corpus directory would otherwise pass without checking anything.
  EXPECT_GT(inputs, 10);
}

}  // namespace
}  // namespace zeko
