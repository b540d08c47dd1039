// The station tables: unpacking a record's fields, adding with drop-oldest (everything that
// belongs to an entry moving with it), the movement filter, the running beacon list, the hourly
// counts, the track memory, removal and zeroing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "files/beacon_log.h"
#include "files/track_history.h"
#include "road/reports.h"
#include "stations/tables.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace zeko {
namespace {

// A position record of `call` received at 14 12:00, from column 18 on as given.
StationRecord positRecord(const std::string& call, const std::string& fromColumn18) {
  // Ten characters of key, six of receive time and a blank make 17, so the given text starts
  // exactly at column 18, where the marker stands. A longer or shorter prefix would shift each
  // later field.
  return padTo(call, 10) + "141200 " + fromColumn18;
}

std::string callOf(int n) {
  // callOf(1) is K1AA and callOf(80) is K80AA, so padding to nine or ten adds blanks and cuts
  // nothing.
  return "K" + std::to_string(n) + "AA";
}

// Gives each test a station of its own and two ways of filling its tables. Starting from empty
// tables, callOf(n) stands at entry n until the table is full, and the tests below count on that
// numbering when they check what moved where.
class TablesTest : public ::testing::Test {
 protected:
  // Runs after each test of this fixture, so an add, drop or delete that leaves the tables
  // inconsistent fails even where the test itself checks other things. ADD_FAILURE does not stop
  // the loop, so each broken invariant is reported.
  void TearDown() override {
    for (const auto& failure : tableInvariantFailures(s)) ADD_FAILURE() << failure;
  }

  // Stations 1..count heard in that order.
  void hearLatest(int count) {
    for (int n = 1; n <= count; ++n) addLatest(s, padTo(callOf(n), 10));
  }
  void addPosits(int count) {
    for (int n = 1; n <= count; ++n) addPosit(s, padTo(callOf(n), 10));
  }

  // Must stay the first member: members are initialized in the order of their declaration, and the
  // references s and t are bound into it.
  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST(StationRecordTest, NamedColumnsReadTheLayout) {
  // The columns, counted from 1: marker and entered time 18-24, latitude 26-33, longitude 35-43,
  // symbol 44, course 45-47, speed 49-51, comment from 53. The slashes at 25, 34 and 48 belong to
  // no field.
  const StationRecord r = positRecord("W3ABC-9", "@141155/3830.12N/07615.25W>090/045 going home");
  EXPECT_EQ(r.text().size(), 80u);
  // The callsign is nine characters wide and the key ten, so the same call ends in two blanks here
  // and three in the key.
  EXPECT_EQ(r.callsign(), "W3ABC-9  ");
  EXPECT_EQ(r.key(), "W3ABC-9   ");
  EXPECT_EQ(r.receivedText(), "141200");
  EXPECT_EQ(r.marker(), '@');
  EXPECT_EQ(r.enteredField(), "@141155");
  EXPECT_EQ(r.enteredText(), "141155");
  EXPECT_EQ(r.latitudeText(), "3830.12N");
  EXPECT_EQ(r.longitudeText(), "07615.25W");
  EXPECT_EQ(r.symbol(), '>');
  EXPECT_EQ(r.courseText(), "090");
  EXPECT_EQ(r.speedText(), "045");
  EXPECT_EQ(rtrim(r.textFrom(StationRecord::COMMENT_COLUMN)), "going home");
  EXPECT_EQ(rtrim(r.reportText()), "@141155/3830.12N/07615.25W>090/045 going home");
  // Longer texts are cut to the record's width.
  EXPECT_EQ(BeaconRecord(std::string(200, 'x')).text().size(), 128u);
}

TEST(StationRecordTest, AssignMayReadTheRecordsOwnText) {
  const std::string was = padTo("W3ABC-9   141200 old text", 128);
  struct Case {
    const char* what;
    // Counted from 0, as substr counts: 17 is column 18, where "old text" begins.
    int from, length;  // the part of the record's own text that goes first
    std::string expect;
  };
  // In the last case the 128 characters of the first part fill the record, so nothing of the time
  // or " new" fits. In the others the rest must come out blank, with no end of the old text left
  // behind.
  const Case cases[] = {
      {"prefix where it stands", 0, 10, "W3ABC-9   150900 new"},
      {"moved left", 17, 8, "old text150900 new"},
      {"short prefix where it stands", 0, 3, "W3A150900 new"},
      {"whole record, the rest cut", 0, 128, was},
  };
  for (const Case& c : cases) {
    BeaconRecord r(was);
    // The first part is a view into r itself, so assign reads from the same characters it is
    // writing. The expected texts hold only if the source is not spoiled on the way.
    r.assign({r.view().substr(c.from, c.length), "150900", " new"});
    EXPECT_EQ(r.text(), padTo(c.expect, 128)) << c.what;
  }
  // A later part that reads characters an earlier part overwrites sees them as they were.
  BeaconRecord r(was);
  // Copying straight from left to right would write XY over W3 and then read it back, giving
  // XYXYXYX instead of XYW3ABC.
  r.assign({"XY", r.view().substr(0, 5)});
  EXPECT_EQ(r.text(), padTo("XYW3ABC", 128));
}

// The receive time and text written as the status decoder writes them read as the general
// write leaves them: texts short, empty, of the full width and longer, times of other widths,
// and the record's own text put back in place.
TEST(StationRecordTest, ReceivedTimeAndTextReadAsTheGeneralWrite) {
  // The z in column 128 makes the last column visible: a write that stops one short, or fails to
  // treat the end as the general write does, shows up as a difference.
  const BeaconRecord was(padTo("W3ABC-9   141200 old text", 127) + "z");
  const std::string longText = std::string(120, 'q') + "end";
  // Key, time and blank take 17 of the 128 columns, so 111 characters of text fill the record
  // exactly and the 123 of longText must be cut. The views point into longText, which therefore
  // has to outlive them.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"150900", "new"},
      {"150900", ""},
      {"150900", std::string_view(longText).substr(0, 111)},
      {"150900", longText},
      {"15090", "short time"},
      {"1509001", "long time"},
  };
  for (const auto& [time, text] : cases) {
    // The general write serves as the reference: it keeps the ten characters of the key and lays
    // the parts end to end. A time of five or seven characters thus moves the start of the text by
    // one, and setReceivedAndText must do the same.
    BeaconRecord general = was;
    general.keepAndAssign(10, {time, " ", text});
    BeaconRecord fixed = was;
    fixed.setReceivedAndText(time, text);
    EXPECT_EQ(fixed.text(), general.text()) << time << " " << text;
  }
  BeaconRecord own = was;
  // The text passed in is a view of the very columns being written. It reaches to column 128, so
  // the z has to survive.
  own.setReceivedAndText("150900", own.beaconTextView());
  EXPECT_EQ(own.text(), padTo("W3ABC-9   150900 old text", 127) + "z");
  // A new entry, its key cut or padded to ten.
  for (std::string_view key : {"K1ABC-12  ", "K1ABC", "K1ABC-12345", ""}) {
    for (std::string_view time : {"150900", "1509"}) {
      BeaconRecord general = was;
      // Unlike keepAndAssign, this replaces the key as well. Both entries start from the old
      // record, so any of its text that was not cleared would show.
      general.assignFresh({padTo(key, 10), time, " ", "NEW"});
      BeaconRecord entry = was;
      entry.assignEntry(key, time, "NEW");
      EXPECT_EQ(entry.text(), general.text()) << key << " " << time;
    }
  }
}

TEST(UnpackTest, FieldRules) {
  struct Case {
    const char* fromColumn18;
    // Degrees with the minutes as a fraction: 3830.12N is 38 + 30.12 / 60 = 38.502. North and west
    // are positive, south and east negative, and small letters count too.
    double lat, lon, course, speed;
    // 53 when course and speed were taken from columns 45-51, 45 when the text right after the
    // symbol is comment. Of the two unreadable speeds, 000/abc stays comment with its zero course,
    // while 180/xyz still gives course 180 and speed 0.
    int commentCol;
    const char* courseText;
    const char* speedText;
    int isWide;
    const char* comment;
  } cases[] = {
      {"@141155/3830.12N/07615.25W>090/045 going home", 38.502, 76.2541667, 90, 45, 53, "090",
       "045", 0, "going home"},
      {"!******/3830.00s/07615.00e-000/000 fixed", -38.5, -76.25, 0, 0, 53, "000", "000", 0,
       "fixed"},
      // Other texts where course and speed would stand belong to the comment.
      {"*141155/3830.00N/07615.00W;object launched", 38.5, 76.25, 0, 0, 45, "000", "000", 0,
       "object launched"},
      {"!******/3830.00N/07615.00W#WIDE digi", 38.5, 76.25, 0, 0, 45, "000", "000", -1,
       "WIDE digi"},
      {"!******/3830.00N/07615.00W#wide area", 38.5, 76.25, 0, 0, 45, "000", "000", -1,
       "wide area"},
      {"!******/3830.00N/07615.00W>%12/010 x", 38.5, 76.25, 0, 10, 53, "000", "010", 0, "x"},
      {"!******/3830.00N/07615.00W>000/abc x", 38.5, 76.25, 0, 0, 45, "000", "000", 0, "000/abc x"},
      {"!******/3830.00N/07615.00W>180/xyz x", 38.5, 76.25, 180, 0, 53, "180", "000", 0, "x"},
      // Without N or S the record has no position at all.
      {"!******/3830.00X/07615.00W>090/045 x", 0, 0, 90, 45, 53, "090", "045", 0, "x"},
      {"", 0, 0, 0, 0, 45, "000", "000", 0, ""},
  };
  for (const auto& c : cases) {
    const StationFields f = unpackFields(positRecord("W3ABC", c.fromColumn18), -1);
    SCOPED_TRACE(c.fromColumn18);
    // Dividing minutes by 60 is not exact in a double, hence the tolerance. Course and speed are
    // whole numbers and are compared exactly.
    EXPECT_NEAR(f.stationLat, c.lat, 1e-6);
    EXPECT_NEAR(f.stationLon, c.lon, 1e-6);
    EXPECT_EQ(f.recCourse, c.course);
    EXPECT_EQ(f.recSpeed, c.speed);
    EXPECT_EQ(f.recCommentCol, c.commentCol);
    EXPECT_EQ(f.recCourseText, c.courseText);
    EXPECT_EQ(f.recSpeedText, c.speedText);
    EXPECT_EQ(f.recIsWide, c.isWide);
    EXPECT_EQ(rtrim(f.recComment), c.comment);
    EXPECT_EQ(f.recMarkedValue, -1);
    EXPECT_EQ(f.recCall, "W3ABC    ");
    EXPECT_EQ(f.recReceived, "141200");
  }
}

// Fields unpacked over the fields of the record before must be those of a fresh unpack: long
// comments after short ones and back, positions and none, course texts and percent signs.
TEST(UnpackTest, IntoFieldsAlreadyThereAgreesWithAFreshUnpack) {
  // A fixed seed gives the same records on each run of a build, so a failing round can be
  // repeated.
  std::mt19937 random(7);
  // Both bounds are included, which is why the index picks below pass size() - 1.
  const auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const std::string alphabet = " 0123456789./%*@!z+NnSsEeWwXxIiDd>#;-abcdefghij";
  // Declared outside the loop on purpose: whatever one round leaves in it is what the next round
  // must overwrite. Inside the loop each round would start clean and prove nothing.
  StationFields reused;
  for (int round = 0; round < 3000; ++round) {
    std::string fromColumn18 = pick(0, 1) ? "@141155/3830.12N/07615.25W>090/045 going home"
                                          : "!******/3830.00S/07615.00E#WIDE digi";
    // Cuts the sample anywhere, even inside a field, or pads it with blanks. With the 17 columns
    // before it, 63 characters fill the 80 of the record.
    fromColumn18.resize(static_cast<std::size_t>(pick(0, 63)), ' ');
    for (int changes = pick(0, 8); changes > 0; --changes) {
      // An empty text has no character to change, and pick(0, -1) would break the distribution's
      // rule that the low bound may not exceed the high one.
      if (fromColumn18.empty()) break;
      fromColumn18[static_cast<std::size_t>(pick(0, static_cast<int>(fromColumn18.size()) - 1))] =
          alphabet[static_cast<std::size_t>(pick(0, static_cast<int>(alphabet.size()) - 1))];
    }
    const StationRecord record = positRecord(pick(0, 1) ? "W3ABC" : "KB1ZZZ-15", fromColumn18);
    const double marked = pick(0, 1) ? -1 : 0;
    const StationFields fresh = unpackFields(record, marked);
    unpackFieldsInto(reused, record, marked);
    SCOPED_TRACE(fromColumn18);
    EXPECT_EQ(reused.workRecord, fresh.workRecord);
    EXPECT_EQ(reused.recCall, fresh.recCall);
    EXPECT_EQ(reused.recReceived, fresh.recReceived);
    EXPECT_EQ(reused.recMarker, fresh.recMarker);
    EXPECT_EQ(reused.recEntered, fresh.recEntered);
    EXPECT_EQ(reused.recSymbol, fresh.recSymbol);
    EXPECT_EQ(reused.recCourseText, fresh.recCourseText);
    EXPECT_EQ(reused.recSpeedText, fresh.recSpeedText);
    EXPECT_EQ(reused.recMarkedValue, fresh.recMarkedValue);
    EXPECT_EQ(reused.recIsWide, fresh.recIsWide);
    // Compared exactly, without tolerance: both ways read the same text, so they must arrive at
    // the same value to the last bit.
    EXPECT_EQ(reused.stationLat, fresh.stationLat);
    EXPECT_EQ(reused.stationLon, fresh.stationLon);
    EXPECT_EQ(reused.recCourse, fresh.recCourse);
    EXPECT_EQ(reused.recSpeed, fresh.recSpeed);
    EXPECT_EQ(reused.recCommentCol, fresh.recCommentCol);
    EXPECT_EQ(reused.recComment, fresh.recComment);
    // The expectations do not stop the test, so without this one fault could be reported for
    // thousands of rounds.
    if (::testing::Test::HasFailure()) break;
  }
}

TEST_F(TablesTest, UnpackReadsTheEntryAndItsMark) {
  addPosit(s, "W3ABC     ");
  s.tables.PositList[1] = positRecord("W3ABC", "@141155/3830.00N/07615.00W>090/045");
  t.positMarked[1] = -1;
  const StationFields f = unpackStationRecord(t, 1);
  EXPECT_EQ(f.recEntered, "@141155");
  EXPECT_EQ(f.recMarker, '@');
  EXPECT_EQ(f.recSymbol, '>');
  EXPECT_EQ(f.recMarkedValue, -1);
  EXPECT_EQ(f.workRecord, t.PositList[1]);
  // Outside the table there is nothing to unpack: no position, so nothing is drawn or hooked.
  for (int index : {-1, POSIT_CAPACITY + 2}) {
    // One index below the table and one beyond it. The call is then truly empty, not the nine
    // blanks that a blank entry would give.
    const StationFields none = unpackStationRecord(t, index);
    EXPECT_EQ(none.recCall, "");
    EXPECT_EQ(none.stationLat, 0);
    EXPECT_EQ(none.stationLon, 0);
  }
}

TEST_F(TablesTest, FindComparesNineCharactersFirstMatchWinsOwnStationIsZero) {
  t.LatestList[0] = "N0ZEK     141200 @141200/ZEKO 3.06 on line.";
  t.PositList[0] = positRecord("N0ZEK", "!******/3830.00N/07615.00W-");
  hearLatest(3);
  addPosits(2);
  // Neither value is the result of a search on its table below, so a find that also selected its
  // match would be noticed.
  t.latestIndex = 2;
  t.positIndex = 1;
  EXPECT_EQ(findLatest(t, "N0ZEK     "), 0);
  EXPECT_EQ(findPosit(t, "N0ZEK    x"), 0);  // the tenth character is not compared
  EXPECT_EQ(findLatest(t, padTo(callOf(3), 10)), 3);
  // K3AA is in LATEST but only two stations were added to POSITS; each find searches its own
  // table.
  EXPECT_EQ(findPosit(t, padTo(callOf(3), 10)), -1);
  EXPECT_EQ(findLatest(t, "K1A"), -1);  // a short key matches no padded callsign
  // Finding selects nothing: the entries being worked on are the caller's to set.
  EXPECT_EQ(t.latestIndex, 2);
  EXPECT_EQ(t.positIndex, 1);
}

TEST_F(TablesTest, NewEntriesHaveTheirStartTexts) {
  addLatest(s, "W3ABC     ");
  EXPECT_EQ(t.latestCount, 1);
  EXPECT_EQ(t.latestIndex, 1);
  EXPECT_EQ(t.LatestList[1].trimmedText(), "W3ABC     141200 NEW");
  addPosit(s, "W3ABC     ");
  EXPECT_EQ(t.positIndex, 1);
  // The zero position is a placeholder that a first real report differs from, so that report
  // counts as a move and starts the track.
  EXPECT_EQ(t.PositList[1].trimmedText(), "W3ABC     141200 @******/0000.00N/00000.00W/000/000");
  EXPECT_EQ(t.uplinkPeriod[1], 8);
  EXPECT_EQ(t.uplinkNextDue[1], 0);
  EXPECT_EQ(t.positMarked[1], 0);
}

TEST_F(TablesTest, EightyFirstStationDropsTheOldestWithItsCounts) {
  hearLatest(LATEST_CAPACITY);
  // Each station's count is its own entry number, so after the oldest leaves entry r must read r +
  // 1.
  for (int r = 1; r <= LATEST_CAPACITY; ++r) t.HeardCounts.at(0, r) = static_cast<std::int16_t>(r);
  // A second hour column, to show that whole rows move and not just column 0. The row it leaves
  // behind must be zero for the new station.
  t.HeardCounts.at(3, LATEST_CAPACITY) = 7;
  addLatest(s, "W3NEW     ");
  EXPECT_EQ(t.latestCount, LATEST_CAPACITY);
  EXPECT_EQ(t.latestIndex, LATEST_CAPACITY);
  EXPECT_EQ(t.LatestList[1].callsign(), padTo(callOf(2), 9));
  EXPECT_EQ(t.LatestList[79].callsign(), padTo(callOf(80), 9));
  EXPECT_EQ(t.LatestList[80].callsign(), "W3NEW    ");
  for (int r = 1; r < LATEST_CAPACITY; ++r) EXPECT_EQ(t.HeardCounts.at(0, r), r + 1) << r;
  EXPECT_EQ(t.HeardCounts.at(3, 79), 7);
  for (int h = 0; h < HOUR_COLUMNS; ++h) EXPECT_EQ(t.HeardCounts.at(h, 80), 0) << h;
}

TEST_F(TablesTest, SixtyFirstPositDropsTheOldestAndSelectionsFollowTheirStations) {
  addPosits(POSIT_CAPACITY);
  for (int i = 1; i <= POSIT_CAPACITY; ++i) {
    // Alternating marks differ between neighbours, so marks that failed to move along with their
    // entries would be wrong everywhere.
    t.positMarked[i] = i % 2 ? -1 : 0;
    t.uplinkNextDue[i] = 100 + i;
    t.uplinkPeriod[i] = 8 + i;
  }
  t.alarmIndex = 5;
  t.trackedIndex = 1;
  addPosit(s, "W3NEW     ");
  EXPECT_EQ(t.positCount, POSIT_CAPACITY);
  EXPECT_EQ(t.positIndex, POSIT_CAPACITY);
  EXPECT_EQ(t.alarmIndex, 4);
  EXPECT_EQ(t.trackedIndex, -1);  // its station was the one dropped
  for (int i = 1; i < POSIT_CAPACITY; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.PositList[i].callsign(), padTo(callOf(i + 1), 9));
    EXPECT_EQ(t.positMarked[i], (i + 1) % 2 ? -1 : 0);
    EXPECT_EQ(t.uplinkNextDue[i], 100 + i + 1);
    EXPECT_EQ(t.uplinkPeriod[i], 8 + i + 1);
  }
  EXPECT_EQ(t.PositList[60].callsign(), "W3NEW    ");
  EXPECT_EQ(t.positMarked[60], 0);
  // The starting period, not the 68 that the station formerly at entry 60 had; that one is now at
  // 59.
  EXPECT_EQ(t.uplinkPeriod[60], 8);
}

TEST_F(TablesTest, DeletePositMovesLaterEntriesAndReleasesTheHook) {
  addPosits(5);
  for (int i = 1; i <= 5; ++i) t.uplinkPeriod[i] = 10 * i;
  t.positMarked[4] = -1;
  // The alarm is on the entry to be deleted and must be released; the tracking is on the one after
  // it and must follow to entry 3.
  t.alarmIndex = 3;
  t.trackedIndex = 4;
  t.hooked = ON;
  deletePosit(s, 3);
  EXPECT_EQ(t.positCount, 4);
  EXPECT_EQ(t.PositList[3].callsign(), padTo(callOf(4), 9));
  EXPECT_EQ(t.PositList[4].callsign(), padTo(callOf(5), 9));
  EXPECT_EQ(t.positMarked[3], -1);
  EXPECT_EQ(t.uplinkPeriod[3], 40);
  EXPECT_EQ(t.uplinkPeriod[2], 20);
  EXPECT_EQ(t.alarmIndex, -1);
  EXPECT_EQ(t.trackedIndex, 3);
  EXPECT_EQ(t.hooked, OFF);

  // The own station and entries outside the table are not deleted.
  deletePosit(s, 0);
  // Four entries are left, so 5 is now just past the end.
  deletePosit(s, 5);
  EXPECT_EQ(t.positCount, 4);
}

TEST_F(TablesTest, DeleteLatestMovesLaterEntriesWithTheirCounts) {
  hearLatest(4);
  for (int r = 1; r <= 4; ++r) t.HeardCounts.at(2, r) = static_cast<std::int16_t>(10 * r);
  deleteLatest(s, 2);
  EXPECT_EQ(t.latestCount, 3);
  EXPECT_EQ(t.LatestList[2].callsign(), padTo(callOf(3), 9));
  EXPECT_EQ(t.HeardCounts.at(2, 1), 10);
  EXPECT_EQ(t.HeardCounts.at(2, 2), 30);
  EXPECT_EQ(t.HeardCounts.at(2, 3), 40);
  deleteLatest(s, 0);
  EXPECT_EQ(t.latestCount, 3);
}

TEST_F(TablesTest, MovementFilter) {
  struct Case {
    const char* stored;  // columns 26-43 of the stored record
    const char* heard;
    // With 0 a coordinate must change by more than 0.04 to count: 30.12 to 30.16 is no move, 30.12
    // to 30.17 is. With 1 a change of 0.01 is enough, but an identical position is still no move.
    int dupeFilterOff;
    bool moved;
  } cases[] = {
      {"3830.12N/07615.25W", "3830.12N/07615.25W", 0, false},
      {"3830.12N/07615.25W", "3830.16N/07615.25W", 0, false},  // 0.04 stays inside
      {"3830.12N/07615.25W", "3830.17N/07615.25W", 0, true},
      {"3830.12N/07615.25W", "3830.12N/07615.29W", 0, false},
      {"3830.12N/07615.25W", "3830.12N/07615.20W", 0, true},
      {"3830.12N/07615.25W", "3830.13N/07615.25W", 1, true},
      {"3830.12N/07615.25W", "3830.12N/07615.25W", 1, false},
      {"3859.99N/07615.25W", "3900.00N/07615.25W", 0, true},   // a new degree is a big change
      {"3830.12N/07615.25W", "3830.12S/07615.25E", 0, false},  // hemispheres are not compared
      {"0000.00N/00000.00W", "3830.12N/07615.25W", 0, true},   // the first report of an entry
      // Texts of other forms are read as numbers: a leading blank, a short minutes text.
      {" 830.12N/07615.25W", "0830.17N/07615.25W", 0, true},
      {"3830.1 N/07615.25W", "3830.14N/07615.25W", 0, false},
      {"3830.1 N/07615.25W", "3830.15N/07615.25W", 0, true},
      {"3830.12N/07615.25W", "3830.12N/0761 .25W", 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " -> " + c.heard);
    // A new station for each case, so the track count starts at zero and no position carries over.
    // TearDown checks the fixture's station only, not these.
    TestStation fresh;
    State& st = fresh.s;
    addPosit(st, "W3ABC     ");
    st.tables.PositList[1] = positRecord("W3ABC", std::string("!******/") + c.stored + ">");
    st.settings.dupeFilterOff = c.dupeFilterOff;
    st.tables.alarmIndex = 1;
    // Any value but 0 will do: storing must clear it whether or not the station moved.
    st.sensors.nmeaFixPendingSince = 5;
    // Time, course, speed and comment all differ from the stored record, so the replacement is
    // visible even when the position is the same, and none of them may count as movement.
    const StationRecord heard =
        positRecord("W3ABC", std::string("@141159/") + c.heard + ">090/010 new comment");
    storeStationPosition(st, heard);
    EXPECT_EQ(st.tables.PositList[1], heard);  // always replaced
    EXPECT_EQ(st.tables.trackCount, c.moved ? 1 : 0);
    if (c.moved) {
      EXPECT_EQ(st.tables.TrackMemory[1], heard);
    }
    EXPECT_EQ(st.tables.alarmTriggered, c.moved ? ON : OFF);
    EXPECT_EQ(st.sensors.nmeaFixPendingSince, 0);
  }
}

TEST_F(TablesTest, StoreSaysWhetherTheStationMovedAndDrawsNothing) {
  addPosit(s, "W3ABC     ");
  s.frame.currentScreen = ScreenKind::Map;
  // Starts from a blank screen with the map as the current one, so a single pixel set by the
  // stores below would be found.
  station.screen.cls();
  // The first report differs from the zero position of a new entry, the second changes only the
  // entered time, and the third is a whole minute further north.
  EXPECT_TRUE(storePosition(s, positRecord("W3ABC", "@141159/3830.12N/07615.25W>")));
  EXPECT_FALSE(storePosition(s, positRecord("W3ABC", "@141200/3830.12N/07615.25W>")));
  EXPECT_TRUE(storePosition(s, positRecord("W3ABC", "@141201/3831.12N/07615.25W>")));
  const std::uint8_t* pixels = station.screen.pixels();
  EXPECT_TRUE(std::all_of(pixels, pixels + Screen::WIDTH * station.screen.height(),
                          [](std::uint8_t p) { return p == 0; }));
  // With no entry selected there is nothing to store into, so even a new position returns false.
  t.positIndex = -1;
  EXPECT_FALSE(storePosition(s, positRecord("W3ABC", "@141202/3832.12N/07615.25W>")));
}

TEST_F(TablesTest, EditedPositionAlwaysCountsAsMovedWithoutAlarm) {
  addPosit(s, "OBJECT1   ");
  // A copy of what is already stored, which the movement filter would call unmoved.
  const StationRecord same = t.PositList[1];
  t.alarmIndex = 1;
  EXPECT_TRUE(storeEditedPosition(s, same));
  EXPECT_EQ(t.trackCount, 0) << "the object editor adds the track point";
  EXPECT_EQ(s.tables.alarmTriggered, OFF);
}

TEST_F(TablesTest, BeaconTextAndRunningListWrapAtNinetyNine) {
  addLatest(s, "W3ABC     ");
  s.frame.dayTimeStamp = "141305";
  setBeaconText(s, ">On the road");
  EXPECT_EQ(t.LatestList[1].trimmedText(), "W3ABC     141305 >On the road");

  for (int n = 1; n < ALL_BEACON_CAPACITY; ++n) recordBeacon(s, "B" + std::to_string(n));
  EXPECT_EQ(t.allCount, 98);
  // The 99th beacon wraps the list: only the last ten stay, B90 to B99 in entries 1 to 10, and the
  // next one goes on at entry 11.
  recordBeacon(s, "B99");
  EXPECT_EQ(t.allCount, ALL_BEACON_KEPT);
  for (int i = 1; i <= ALL_BEACON_KEPT; ++i)
    EXPECT_EQ(t.AllBeaconList[i].trimmedText(), "B" + std::to_string(89 + i));
  recordBeacon(s, "B100");
  EXPECT_EQ(t.allCount, 11);
  EXPECT_EQ(t.AllBeaconList[11].trimmedText(), "B100");
}

TEST_F(TablesTest, HeardCountsSkipTheOwnStation) {
  hearLatest(2);
  t.hourColumn = 4;
  t.latestIndex = 2;
  countHeard(s);
  countHeard(s);
  // Row 0 of HeardCounts holds the hour labels, so counting the own station there would change a
  // label. An index of -1 means no entry is selected.
  t.latestIndex = 0;
  countHeard(s);
  t.latestIndex = -1;
  countHeard(s);
  EXPECT_EQ(t.HeardCounts.at(4, 2), 2);
  EXPECT_EQ(t.HeardCounts.at(4, 1), 0);
  EXPECT_EQ(t.HeardCounts.at(4, 0), 0);
}

TEST_F(TablesTest, AfterADayOfHourChangesTheOldestHourLeaves) {
  hearLatest(2);
  t.HeardCounts.at(0, 1) = 9;  // counted before the first hour change
  for (int hour = 1; hour <= 30; ++hour) {
    // Only the hour digits change; hour 25 of the loop is written as 01. rollHourColumn must come
    // before the counting, so that the packets land in the new hour's column.
    s.frame.dayTimeStamp = "14" + right("0" + std::to_string(hour % 24), 2) + "00";
    rollHourColumn(s);
    t.latestIndex = 1;
    for (int n = 0; n < hour; ++n) countHeard(s);  // hour h counts h packets
  }
  EXPECT_EQ(t.hourColumn, 23);
  EXPECT_EQ(t.HeardCounts.at(0, 1), 9);
  // Columns 1..23 hold hours 8..30 (labels 8..23, 0..6), oldest first; 24 and 25 are empty.
  for (int b = 1; b <= 23; ++b) {
    SCOPED_TRACE(b);
    // Thirty changes into 23 columns drop hours 1 to 7, so column b holds hour b + 7: column 1 is
    // hour 8, and column 17 is hour 24, labelled 0. The counts are not wrapped, so that column
    // reads 24 packets.
    EXPECT_EQ(t.HeardCounts.at(b, 0), (b + 7) % 24);
    EXPECT_EQ(t.HeardCounts.at(b, 1), b + 7);
    EXPECT_EQ(t.HeardCounts.at(b, 2), 0);
  }
  EXPECT_EQ(t.HeardCounts.at(24, 1), 0);
  EXPECT_EQ(t.HeardCounts.at(25, 1), 0);
}

TEST_F(TablesTest, FullTrackMemoryRestartsFromTheCurrentPositions) {
  addPosits(3);
  for (int n = 1; n < TRACK_CAPACITY; ++n)
    addTrackPoint(s, positRecord("T" + std::to_string(n), ""));
  EXPECT_EQ(t.trackCount, 197);
  addTrackPoint(s, positRecord("T198", ""));
  EXPECT_EQ(t.trackCount, 198);
  // The memory holds 198 points. The 199th clears it, copies the three current positions into 1 to
  // 3 and goes in as the fourth, so each station keeps a starting point for its track.
  addTrackPoint(s, positRecord("T199", ""));
  EXPECT_EQ(t.trackCount, 4);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(t.TrackMemory[i], t.PositList[i]);
  EXPECT_EQ(t.TrackMemory[4].callsign(), "T199     ");
}

TEST_F(TablesTest, ZeroMemoryEmptiesTheStationTablesOnly) {
  t.LatestList[0] = "N0ZEK     141200 @141200/ZEKO 3.06 on line.";
  t.PositList[0] = positRecord("N0ZEK", "!******/3830.00N/07615.00W-");
  hearLatest(3);
  addPosits(3);
  t.positMarked[2] = -1;
  t.hourColumn = 2;
  // Row 0 is the hour's label and must survive; the 5 in row 1 belongs to a station and must go.
  t.HeardCounts.at(2, 0) = 13;
  t.HeardCounts.at(2, 1) = 5;
  t.alarmIndex = 1;
  t.trackedIndex = 2;
  // One entry each in the running beacon list and the track memory, to show below that zeroMemory
  // leaves both alone.
  appendAllBeacon(s, "B1");
  appendTrack(s, t.PositList[1]);
  zeroMemory(s);
  EXPECT_EQ(t.latestCount, 0);
  EXPECT_EQ(t.positCount, 0);
  // The entries themselves are blanked, not merely put out of reach by a count of zero.
  EXPECT_TRUE(t.LatestList[1].isBlank());
  EXPECT_TRUE(t.PositList[1].isBlank());
  EXPECT_EQ(t.positMarked[2], 0);
  EXPECT_EQ(t.HeardCounts.at(2, 1), 0);
  EXPECT_EQ(t.HeardCounts.at(2, 0), 13);
  EXPECT_EQ(t.alarmIndex, -1);
  EXPECT_EQ(t.trackedIndex, -1);
  EXPECT_EQ(s.frame.lastCommandKey, "L");
  EXPECT_EQ(t.allCount, 1);
  EXPECT_EQ(t.trackCount, 1);
  EXPECT_EQ(t.LatestList[0].callsign(), "N0ZEK    ");
  EXPECT_EQ(t.PositList[0].callsign(), "N0ZEK    ");
}

}  // namespace
}  // namespace zeko
