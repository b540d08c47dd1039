// The report decoders: which information fields become PositList records and in what columns,
// objects under their own names, and status texts in LatestList with their log, tone and
// display.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/utilities.h"
#include "core/text.h"
#include "decode/reports.h"
#include "road/fixes.h"
#include "road/heard_lines.h"
#include "stations/tables.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// Sends report and status packets through the whole intake path and checks the records they
// produce. A position goes to PositList and a plain text to LatestList; a new station's position
// report goes to both, and an object is filed under its own name while the count goes to its
// sender. Entry 0 of both lists is the own station, and heard ones start at 1. Several tests call
// knownStation first, because a sender's first packet is handled as new, which changes both the
// tag and what LatestList holds.
class ReportsTest : public ::testing::Test {
 protected:
  void hear(const std::string& line) {
    station.tnc().feed(line + "\r\n");
    readPackets(s);
  }
  std::string positText(int i) const { return s.tables.PositList[i].trimmedText(); }
  std::string latestText(int i) const { return s.tables.LatestList[i].trimmedText(); }
  // Row 25 starts with the four-character tag of the packet heard last.
  std::string tag() const { return left(station.row(25), 4); }
  // The station has been heard with a status text, so its LATEST line no longer reads "NEW".
  void knownStation(const std::string& call) { hear(call + ">BEACON:Monitoring 146.52"); }

  TestStation station;
  State& s = station.s;
};

// One information field and the record it must become. The comment column follows from the record
// layout: the symbol sits in column 44, so a comment starts at 45, or at 53 when seven characters
// of course and speed and a separator come first.
struct PositionCase {
  const char* what;
  const char* field;
  const char* record;  // PositList entry 1, trailing blanks removed
  int commentColumn;
};
// Names the case in a failure message, which would otherwise show the bytes of the struct, mostly
// pointers.
void PrintTo(const PositionCase& c, std::ostream* os) {
  *os << c.what;
}

class PositionReportTest : public ReportsTest,
                           public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionReportTest, FieldBecomesTheRecord) {
  const PositionCase& c = GetParam();
  // Makes the sender known, so that the report is tagged "Add:" and the LatestList entry keeps
  // this status text, which the last check relies on.
  knownStation("N0ABC");
  hear(std::string("N0ABC>ZEKO,RELAY*:") + c.field);
  EXPECT_EQ(tag(), "Add:") << c.what;
  ASSERT_EQ(s.tables.positCount, 1) << c.what;
  EXPECT_EQ(positText(1), c.record) << c.what;
  EXPECT_EQ(unpackFields(s.tables.PositList[1], 0).recCommentCol, c.commentColumn) << c.what;
  EXPECT_EQ(latestText(1), "N0ABC     141200 Monitoring 146.52") << c.what;
}

// A fixed position has no time, so "!" and six asterisks fill those columns and the latitude stays
// at column 26; text in front of the "!" is dropped. Letters in place of digits are stored as
// heard, but "xyz/uvw" does not count as course and speed, so the comment stays at 45. In the last
// case the record ends at column 80: the 27 characters kept from column 53 reach 79, and a blank
// takes the last one.
INSTANTIATE_TEST_SUITE_P(
    Forms, PositionReportTest,
    ::testing::Values(
        PositionCase{"time-stamped with course and speed",
                     "@211530/4012.34N/07530.12W>045/030 text",
                     "N0ABC     141200 @211530/4012.34N/07530.12W>045/030 text", 53},
        PositionCase{"time-stamped without course and speed", "@211530/4012.34N/07530.12W>text",
                     "N0ABC     141200 @211530/4012.34N/07530.12W>text", 45},
        PositionCase{"zulu time", "z142300/3938.04N/07447.86W>133/058/RMC Fix",
                     "N0ABC     141200 z142300/3938.04N/07447.86W>133/058/RMC Fix", 53},
        PositionCase{"fixed position", "!4012.34N/07530.12W#",
                     "N0ABC     141200 !******/4012.34N/07530.12W#", 45},
        PositionCase{"fixed position after some text", "Kent Island !3858.86N/07618.96W#digi",
                     "N0ABC     141200 !******/3858.86N/07618.96W#digi", 45},
        PositionCase{"digits that are not numbers", "@abcdef/ABCD.EFN/GHIJK.LMW>xyz/uvw junk",
                     "N0ABC     141200 @abcdef/ABCD.EFN/GHIJK.LMW>xyz/uvw junk", 45},
        PositionCase{
            "comment past column 80",
            "@211530/4012.34N/07530.12W>045/030 a comment that runs on past the end",
            "N0ABC     141200 @211530/4012.34N/07530.12W>045/030 a comment that runs on past",
            53}));

// A blank stands where the "/" between time and latitude belongs, which is enough to make the
// whole field plain text.
TEST_F(ReportsTest, FieldWithoutItsSeparatorsIsAStatusText) {
  hear("N0ABC>ZEKO:@211530 4012.34N/07530.12W>045/030");
  EXPECT_EQ(s.tables.positCount, 0);
  EXPECT_EQ(latestText(1), "N0ABC     141200 @211530 4012.34N/07530.12W>045/030");
  EXPECT_EQ(tag(), "New:");
}

// With no "!" its position is 0, and counted from there the "." at 5 and the "/" at 9 sit just
// where they do in "!4012.34N/". So the missing "!" has to be ruled out on its own.
TEST_F(ReportsTest, FieldWithoutBangHasNoFixedPosition) {
  // A "." and a "/" where a position would follow a "!" at position 0 are no report.
  hear("N0.A.>ID/X:hello there");
  EXPECT_EQ(s.tables.positCount, 0);
  EXPECT_EQ(latestText(1), "N0.A.     141200 hello there");
}

TEST_F(ReportsTest, ObjectMarkWithoutHeaderEndIsTheSendersText) {
  // Found by the fuzzer: "*" at position 10 of a line without ":" is taken for an object.
  knownStation("N1ABC");
  // An object's "*" stands ten characters after the header end, behind a nine-character name. With
  // no colon the header end counts as 0, so the "*" at position 10 fits, and the stored text
  // starts at that mark.
  hear("N1ABC>BEA* lind");
  EXPECT_EQ(s.tables.positCount, 0);
  EXPECT_EQ(s.tables.latestCount, 1);
  EXPECT_EQ(latestText(1), "N1ABC     141200 * lind");
}

TEST_F(ReportsTest, GridSquareReportsCarryTheirNoteAsSymbolAndComment) {
  hear("N2ZQA>ZEKO:[FM29] Home, no GPS yet");
  hear("N2ZQB>ZEKO:[FM29lx] Portable");
  ASSERT_EQ(s.tables.positCount, 2);
  const StationRecord& four = s.tables.PositList[1];
  EXPECT_EQ(mid(four.text(), 18, 8), "!******/");
  EXPECT_EQ(four.symbol(), 'G');
  // The note is written from column 44, so its first character doubles as the symbol: "G" here,
  // "?" for the six-character locator. Columns 44 to 80 are 37 characters.
  EXPECT_EQ(four.textFrom(44), padTo("Grid SQ rept (not shown below 128 mi)", 37));
  const StationRecord& six = s.tables.PositList[2];
  EXPECT_EQ(six.symbol(), '?');
  EXPECT_EQ(six.textFrom(44), padTo("?Grid SQ rept (not shown below 8 mi)", 37));
  // FM29 covers 39 to 40 degrees north and 74 to 76 west; "lx" narrows that to the top 2.5 minutes
  // of latitude and to 75 degrees 0 to 5 minutes west. The tolerances leave room for the spread by
  // callsign inside it. West is positive.
  const StationFields where = unpackFields(six, 0);
  EXPECT_NEAR(where.stationLat, 39.97, 0.05);
  EXPECT_NEAR(where.stationLon, 75.0, 0.1);
}

TEST_F(ReportsTest, FieldMatchingTwoFormsIsStoredTwiceTheLastWinning) {
  knownStation("N0ABC");
  hear("N0ABC>ZEKO:@211530/4012.34N/07530.12W>Mobile, home is !3858.86N/07618.96W#");
  EXPECT_EQ(positText(1), "N0ABC     141200 !******/3858.86N/07618.96W#");
  // Both stores left a track point, although the fixed position, stored second, overwrote the
  // record of the first.
  EXPECT_EQ(s.tables.trackCount, 2);
}

TEST_F(ReportsTest, NewStationShowsItsPositionReportAsItsText) {
  hear("K3ZQN>ZEKO,RELAY*:@141130/3905.92N/07650.90W>210/049/Commuting on I-95");
  EXPECT_EQ(positText(1), "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95");
  // A sender without a status text gets the whole report as its text, and this is logged as a new
  // one.
  EXPECT_EQ(latestText(1), "K3ZQN     141200 @141130/3905.92N/07650.90W>210/049/Commuting on I-95");
  EXPECT_EQ(s.tables.allCount, 1);
}

TEST_F(ReportsTest, CommentRepeatingTheStatusTextKeepsTheLatestLineCurrent) {
  hear("K3ZQN>BEACON:Commuting on I-95");
  // The stamp and its form with a trailing blank are separate fields, so a test that moves the
  // time sets both.
  s.frame.dayTimeStamp = "141305";
  s.frame.dayTimeStampSp = "141305 ";
  hear("K3ZQN>ZEKO:@141300/3905.92N/07650.90W>210/049/Commuting on I-95");
  EXPECT_EQ(latestText(1), "K3ZQN     141305 Commuting on I-95");
  s.frame.dayTimeStamp = "141310";
  s.frame.dayTimeStampSp = "141310 ";
  hear("K3ZQN>ZEKO:@141310/3905.92N/07650.90W>210/049/Stuck in traffic");
  // A different comment changes neither the text nor its time: 141305 stays although the stamp has
  // moved on to 141310.
  EXPECT_EQ(latestText(1), "K3ZQN     141305 Commuting on I-95");
}

// The object's name takes the place of the callsign in columns 1 to 9. The mark "<ZQG>" holds the
// last three characters of the sender's callsign and fills columns 76 to 80: the comment ends at
// 66 and nine blanks follow.
TEST_F(ReportsTest, ObjectIsStoredUnderItsOwnNameAndCountedForItsSender) {
  knownStation("W3ZQG");
  hear("W3ZQG>ZEKO:BOAT     *141130/3858.24N/07628.51W~154/017/Committee boat");
  ASSERT_EQ(s.tables.positCount, 1);
  // The rebuilt line runs past 80 characters, so the comment names the reporting station.
  EXPECT_EQ(positText(1), "BOAT      141200 *141130/3858.24N/07628.51W~154/017/Committee boat" +
                              spaces(9) + "<ZQG>");
  EXPECT_EQ(s.tables.latestCount, 1);
  // The status text and the object both count for W3ZQG, since the object has no LatestList entry
  // of its own.
  EXPECT_EQ(s.tables.HeardCounts.at(0, 1), 2);
  EXPECT_EQ(latestText(1), "W3ZQG     141200 Monitoring 146.52");
}

TEST_F(ReportsTest, ObjectFromANewStationLeavesTheSenderItsOwnEntry) {
  hear("KB3QZD>ZEKO:RACEBOAT *141900/3858.24N/07628.51W~154/017/Committee boat");
  hear("KB3QZD>ZEKO:RACEBOAT *141901/3858.30N/07628.60W~154/017/Committee boat");
  EXPECT_EQ(s.tables.latestCount, 1);
  // The sender's entry is made while its object is handled. It must carry the sender's callsign
  // and not the object's name, or the second report would not find it and would add another.
  EXPECT_EQ(s.tables.LatestList[1].callsign(), "KB3QZD   ");
  EXPECT_EQ(s.tables.HeardCounts.at(0, 1), 2);
  EXPECT_EQ(s.tables.PositList[1].callsign(), "RACEBOAT ");
  EXPECT_EQ(tableInvariantFailures(s), std::vector<std::string>());
}

TEST_F(ReportsTest, ReportsHeardUnderTheOwnCallsignNeverReplaceTheOwnRecord) {
  // Copied before anything is heard, so the comparison below covers the whole record of entry 0.
  const std::string own = s.tables.PositList[0].text();
  knownStation("W3ZQG");
  // The second line stops right after the symbol, so the own record is tried with and without
  // course, speed and comment.
  for (const char* line : {"W3ZQG>ZEKO:N0ZEK    *141130/3858.24N/07628.51W~154/017/Not me",
                           "W3ZQG>ZEKO:N0ZEK    *141130/3858.24N/07628.51W~"}) {
    SCOPED_TRACE(line);
    hear(line);
    EXPECT_EQ(tag(), "My?:");
    EXPECT_EQ(s.tables.PositList[0].text(), own);
    EXPECT_EQ(s.tables.positCount, 0);
    EXPECT_EQ(latestText(1), "W3ZQG     141200 Monitoring 146.52");
  }
}

TEST_F(ReportsTest, OwnFixWaitingForItsCourseIsStored) {
  s.sensors.nmeaOwnIndex = 0;
  s.sensors.nmeaOwnRecord = "N0ZEK     141200 z141155/3900.00N/07630.00W>GGA/NUL/GGA FIX";
  s.sensors.nmeaFixPendingSince = 43190;
  commitPendingFix(s);
  EXPECT_EQ(positText(0), "N0ZEK     141200 z141155/3900.00N/07630.00W>GGA/NUL/GGA FIX");
  EXPECT_EQ(s.sensors.nmeaFixPendingSince, 0);
}

// Status texts.

TEST_F(ReportsTest, NewStatusTextIsLoggedWithATone) {
  hear("N3QZP>BEACON:Univ radio club station");
  EXPECT_EQ(tag(), "New:");
  EXPECT_EQ(s.tables.allCount, 1);
  EXPECT_EQ(s.tables.AllBeaconList[1].trimmedText(), "N3QZP     141200 Univ radio club station");
  ASSERT_EQ(station.speaker.tones().size(), 1u);
  EXPECT_EQ(station.speaker.tones()[0].frequencyHz, 1200);
  EXPECT_EQ(station.speaker.tones()[0].ticks, 3);
}

TEST_F(ReportsTest, RepeatedStatusTextIsRewrittenButNotLoggedNorShown) {
  hear("N3QZP>BEACON:Univ radio club station ");
  // Row 24 is blanked first, so that finding it empty at the end proves the repeat was not
  // displayed.
  printAt(s, 24, 1, spaces(80));
  s.frame.dayTimeStamp = "141201";
  s.frame.dayTimeStampSp = "141201 ";
  // The text ends in a blank, which cannot be told from the padding of a stored record; it must
  // still be recognised as the same text. In beaconRepeat -1 means a repeat and 0 a new text.
  hear("N3QZP>BEACON:Univ radio club station ");
  EXPECT_EQ(tag(), "BCN:");
  EXPECT_EQ(s.intake.beaconRepeat, -1);
  EXPECT_EQ(latestText(1), "N3QZP     141201 Univ radio club station");
  EXPECT_EQ(s.tables.allCount, 1);
  EXPECT_EQ(station.speaker.tones().size(), 1u);
  EXPECT_EQ(station.row(24), "");
}

TEST_F(ReportsTest, LongStatusTextHeardAgainIsARepeat) {
  // 115 characters, which with the 13 of the header make 128, the longest line accepted. The
  // record keeps 111, so the comparison has to work on the part that was kept, or the text would
  // look new at each hearing.
  const std::string text = "Net " + std::string(111, 'n');  // longer than the record holds
  hear("N3QZP>BEACON:" + text);
  hear("N3QZP>BEACON:" + text);
  EXPECT_EQ(s.tables.allCount, 1);
  EXPECT_EQ(s.tables.LatestList[1].beaconText(), left(text, 111));
}

// A text is a repeat when the stored one ends with it: at every length, one character changed
// anywhere (first, middle, last) makes a new text; the stored text's own tail is a repeat.
TEST_F(ReportsTest, RepeatsAreToldFromChangedTextsAtEveryLength) {
  // Texts logged so far. It ends at 16 lengths x 3 places x 2 texts = 96, and allCount has to
  // follow it all the way.
  int logged = 0;
  for (std::size_t length : {3, 4, 7, 8, 9, 15, 16, 17, 24, 31, 32, 33, 47, 64, 100, 111}) {
    std::string text;
    // Steps of 7 through 26 letters repeat no letter before the 27th character, and the small
    // letters make the capital put in below a real change.
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (i * 7 + length) % 26);
    for (std::size_t at : {std::size_t{0}, length / 2, length - 1}) {
      SCOPED_TRACE(std::to_string(length) + " changed at " + std::to_string(at));
      std::string changed = text;
      changed[at] = changed[at] == 'Z' ? 'Y' : 'Z';
      for (const std::string& heard : {text, changed}) {
        hear("N3QZP>BEACON:" + heard);
        EXPECT_EQ(s.intake.beaconRepeat, 0);
        // EXPECT_EQ evaluates its arguments once, so the increment is safe to write here.
        EXPECT_EQ(s.tables.allCount, ++logged);
        hear("N3QZP>BEACON:" + heard);
        EXPECT_EQ(s.intake.beaconRepeat, -1);
        EXPECT_EQ(s.tables.allCount, logged);
      }
      // The tail starts at the changed character but keeps at least three, since a shorter text
      // would be refused as "Hdr?". With length 8 changed at 7 it starts at 5.
      hear("N3QZP>BEACON:" + changed.substr(std::min(at, length - 3)));
      EXPECT_EQ(s.intake.beaconRepeat, -1);
      EXPECT_EQ(s.tables.allCount, logged);
    }
  }
}

TEST_F(ReportsTest, WithOtherPacketsAcceptedNewTextsAreNotLogged) {
  // With the destination filter off, a new text still reaches LatestList but brings neither a log
  // entry nor a tone, and its tag is the one a repeat gets.
  s.settings.beaconsOnly = OFF;
  hear("KC3ZQV>TEST:test 1 2 3");
  EXPECT_EQ(tag(), "BCN:");
  EXPECT_EQ(latestText(1), "KC3ZQV    141200 test 1 2 3");
  EXPECT_EQ(s.tables.allCount, 0);
  EXPECT_TRUE(station.speaker.tones().empty());
}

TEST_F(ReportsTest, IdentificationFillsInANewStationButNeverReplacesItsText) {
  hear("W3ZQG>ID:W3ZQG/R RELAY/D");
  EXPECT_EQ(latestText(1), "W3ZQG     141200 W3ZQG/R RELAY/D");
  hear("W3ZQG>BEACON:Bay Bridge digi");
  hear("W3ZQG>ID:W3ZQG/R RELAY/D W3ZQG-1/B");
  EXPECT_EQ(tag(), "ZEK:");
  EXPECT_EQ(latestText(1), "W3ZQG     141200 Bay Bridge digi");
  // The first identification and the beacon were logged; the second identification, which was not
  // stored, was not.
  EXPECT_EQ(s.tables.allCount, 2);
}

TEST_F(ReportsTest, BeaconOverAnotherScreenShowsOnRowTwentyFourInAGreenBox) {
  hear("N3QZP>BEACON:Univ radio club station");
  EXPECT_EQ(station.row(24), "Bcn:N3QZP     141200 Univ radio club station");
  // Two opposite corners, at pixels 0 and 639, show that the box spans the row from edge to edge.
  EXPECT_EQ(station.screen.point(0, s.geometry.ROW24_TOP), 10);
  EXPECT_EQ(station.screen.point(639, s.geometry.ROW24_BOTTOM), 10);
}

TEST_F(ReportsTest, BeaconOnTheLatestScreenRewritesTheStationsLine) {
  s.frame.currentScreen = ScreenKind::Latest;
  for (int i = 1; i <= 20; ++i)
    hear("N0AB" + std::string(1, 'A' + i) + ">BEACON:Station " + std::to_string(i));
  // Page 1 shows entries 0..16 on rows 6..22; later entries land on row 24.
  EXPECT_EQ(station.row(8), "N0ABC     141200 Station 2");
  EXPECT_EQ(station.row(24), "N0ABU     141200 Station 20");
  s.tables.latestPageStart = 16;
  hear("N0ABU>BEACON:Station 20 again");
  EXPECT_EQ(station.row(10), "N0ABU     141200 Station 20 again");
}

TEST_F(ReportsTest, MessageWindowKeepsItsRowsOnTheLatestScreen) {
  s.frame.currentScreen = ScreenKind::Latest;
  s.frame.msgWindowShown = ON;
  s.transmit.inMsgCount = 10;
  s.transmit.outMsgCount = 6;  // the window covers rows 8 to 23
  hear("N0ABB>BEACON:Station 1");
  hear("N0ABC>BEACON:Station 2");
  EXPECT_EQ(station.row(7), "N0ABB     141200 Station 1");
  EXPECT_EQ(station.row(8), "");
}

}  // namespace
}  // namespace zeko
