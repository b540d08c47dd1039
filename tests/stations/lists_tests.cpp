// The list screens as the operator reads them: headers and entries on their rows, page windows
// and page numbers, paging, the POSITS flag column, the WHEN hour columns, the ALL pause, ONLY
// FROM, the list cursor and the LATEST line rewritten in place.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "stations/lists.h"
#include "stations/tables.h"
#include "support/test_station.h"

namespace zeko {
namespace {

std::string callOf(int n) {
  return "K" + std::to_string(n) + "AB";
}

// A screen row holding the texts given at their columns, trailing blanks removed.
std::string rowWith(std::initializer_list<std::pair<int, std::string>> texts) {
  std::string row = spaces(80);
  for (const auto& [column, text] : texts) setMid(row, column, text);
  return rtrim(row);
}

const std::string BEACON_UNDERLINE =
    "--------  ------ ---------------------------------------------------------------";
const std::string POSIT_UNDERLINE =
    "--------- ------ ------- -------- ---------$--- --- ---------------------------";
const std::string WHEN_UNDERLINE =
    "--------- ----------------------------------------------------------------------";

class ListsTest : public ::testing::Test {
 protected:
  // Stations 1..count heard in that order, each with the beacon "beacon <n>".
  void hearStations(int count) {
    for (int n = 1; n <= count; ++n) {
      addLatest(s, padTo(callOf(n), 10));
      setBeaconText(s, "beacon " + std::to_string(n));
    }
  }
  // Position entries 1..count, each with its report from column 18 on.
  void addPositions(int count) {
    for (int n = 1; n <= count; ++n) {
      addPosit(s, padTo(callOf(n), 10));
      t.PositList[static_cast<std::size_t>(s.tables.positIndex)] =
          padTo(callOf(n), 10) + "141200 @141155/3830.12N/07615.25W>090/045 posit " +
          std::to_string(n);
    }
  }
  // An AllBeaconList entry of `call` with the text given.
  void logBeacon(const std::string& call, const std::string& text) {
    appendAllBeacon(s, BeaconRecord(padTo(call, 10) + "141200 " + text));
  }
  // The rows 5..24 that hold text, trailing blanks removed.
  std::vector<std::string> listedRows() const {
    std::vector<std::string> rows;
    for (int r = 5; r <= 24; ++r)
      if (!station.row(r).empty()) rows.push_back(station.row(r));
    return rows;
  }
  // How many pixels of the colour lie within the box given.
  int pixelsOf(int colour, int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += station.screen.point(x, y) == colour;
    return n;
  }

  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST(PageWindowTest, ClampsTheStartAndNumbersThePage) {
  struct Case {
    int start, count;
    int clampedStart, end;
    const char* number;
  } cases[] = {
      // 16 or fewer entries: one page from the own station to the last, no number.
      {0, 10, 0, 10, ""},
      {0, 16, 0, 16, ""},
      // Pages of 17 entries overlapping by one.
      {0, 33, 0, 16, "Pg 1 of 3 "},
      {16, 33, 16, 32, "Pg 2 of 3 "},
      {32, 33, 32, 33, "Pg 3 of 3 "},
      {0, 32, 0, 16, "Pg 1 of 3 "},
      // PgDn past the last page comes back to it.
      {48, 33, 32, 33, "Pg 3 of 3 "},
      // A reload asks for the last page as count - 16.
      {17, 33, 17, 33, "Pg 2 of 3 "},
      {-11, 5, 0, 5, ""},
      {-16, 20, 0, 16, "Pg 1 of 2 "},
      // Entries removed under the page.
      {16, 10, 0, 10, ""},
      {64, 0, 0, 0, ""},
      {80, 20, 16, 20, "Pg 2 of 2 "},
  };
  for (const Case& c : cases) {
    int start = c.start;
    const PageWindow page = pageWindow(start, c.count, 16);
    EXPECT_EQ(start, c.clampedStart) << c.start << " of " << c.count;
    EXPECT_EQ(page.start, c.clampedStart) << c.start << " of " << c.count;
    EXPECT_EQ(page.end, c.end) << c.start << " of " << c.count;
    EXPECT_EQ(pageNumberText(page, c.count, 16), c.number) << c.start << " of " << c.count;
  }
}

TEST_F(ListsTest, LatestShowsFrameHeadersAndTheFirstPage) {
  t.LatestList[0] = padTo("N0ZEK", 10) + "141200 /ZEKO 3.06 on line.";
  hearStations(3);
  s.frame.msgWindowShown = ON;
  s.frame.lastCommandKey = "L";
  showLatest(s);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Latest);
  EXPECT_EQ(s.frame.msgWindowShown, 0);
  EXPECT_EQ(station.row(1), "");
  EXPECT_EQ(station.row(2), rowWith({{5, " LATEST BCNS time of latest receipt "},
                                     {54, " Hook with cursr & Enter "}}));
  EXPECT_EQ(station.row(4),
            "UNIT      RECVED BEACON TEXT                (Use F key to see full length lines)");
  EXPECT_EQ(station.row(5), BEACON_UNDERLINE);
  EXPECT_EQ(station.row(6), "N0ZEK     141200 /ZEKO 3.06 on line.");
  EXPECT_EQ(station.row(7), "K1AB      141200 beacon 1");
  EXPECT_EQ(station.row(9), "K3AB      141200 beacon 3");
  EXPECT_EQ(station.row(10), "");
  // The title band in colour 2 covers rows 1 and 2 and no more.
  EXPECT_EQ(station.screen.point(639, 0), 2);
  EXPECT_EQ(station.screen.point(639, 32), 2);
  EXPECT_EQ(station.screen.point(639, 33), 0);
}

TEST_F(ListsTest, LatestCutsLinesTo80ColumnsUnlessFullLengthWasAsked) {
  hearStations(2);
  const std::string text = std::string(70, 'a') + std::string(40, 'b');
  s.tables.latestIndex = 1;
  setBeaconText(s, text);
  s.frame.lastCommandKey = "L";
  showLatest(s);
  EXPECT_EQ(station.row(7), left(t.LatestList[1].text(), 80));
  EXPECT_EQ(station.row(8), "K2AB      141200 beacon 2");

  s.frame.lastCommandKey = "F";
  showLatest(s);
  EXPECT_EQ(station.row(7), left(t.LatestList[1].text(), 80));
  EXPECT_EQ(station.row(8), rtrim(mid(t.LatestList[1].text(), 81)));
  EXPECT_EQ(station.row(9), "K2AB      141200 beacon 2");
}

TEST_F(ListsTest, LatestLastPageOfThirtyThree) {
  hearStations(33);
  s.tables.latestPageStart = 32;
  showLatest(s);
  EXPECT_EQ(station.row(5), rowWith({{1, BEACON_UNDERLINE}, {69, "Pg 3 of 3 "}}));
  EXPECT_EQ(listedRows(), (std::vector<std::string>{station.row(5), "K32AB     141200 beacon 32",
                                                    "K33AB     141200 beacon 33"}));
}

TEST_F(ListsTest, PagingMovesTheListShownAndReturnsToShortLines) {
  hearStations(40);
  addPositions(40);
  s.frame.lastCommandKey = "F";
  showLatest(s);
  pageList(s, 16);
  EXPECT_EQ(s.tables.latestPageStart, 16);
  EXPECT_EQ(s.frame.lastCommandKey, "L");
  EXPECT_EQ(station.row(6), "K16AB     141200 beacon 16");
  EXPECT_EQ(station.row(22), "K32AB     141200 beacon 32");
  pageList(s, 16);
  pageList(s, 16);  // past the end: the last page again
  EXPECT_EQ(s.tables.latestPageStart, 32);
  EXPECT_EQ(station.row(14), "K40AB     141200 beacon 40");

  // WHEN pages with LATEST; POSITS has a page of its own.
  showWhen(s);
  pageList(s, -16);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::When);
  EXPECT_EQ(s.frame.lastCommandKey, "W");
  EXPECT_EQ(s.tables.latestPageStart, 16);
  EXPECT_EQ(station.row(6), "K16AB");

  showPosits(s);
  pageList(s, 16);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Posits);
  EXPECT_EQ(s.frame.lastCommandKey, "P");
  EXPECT_EQ(s.tables.positPageStart, 16);
  EXPECT_EQ(s.tables.latestPageStart, 16);
  EXPECT_EQ(left(station.row(6), 9), "K16AB    ");

  EXPECT_TRUE(showsPagedList(s));
  s.frame.currentScreen = ScreenKind::All;
  EXPECT_FALSE(showsPagedList(s));
}

TEST_F(ListsTest, PositsFlagColumnTrackedOverAlarmOverMarked) {
  addPositions(3);
  struct Case {
    bool marked, alarm, tracked;
    char flag;
  } cases[] = {
      {false, false, false, ' '}, {true, false, false, '#'}, {true, true, false, 'A'},
      {false, false, true, 'T'},  {true, false, true, 'T'},  {false, true, true, 'T'},
      {true, true, true, 'T'},
  };
  for (const Case& c : cases) {
    t.positMarked[2] = c.marked ? ON : OFF;
    t.alarmIndex = c.alarm ? 2 : 3;
    t.trackedIndex = c.tracked ? 2 : -1;
    showPosits(s);
    EXPECT_EQ(station.row(8), "K2AB     " + std::string(1, c.flag) +
                                  "141200 @141155/3830.12N/07615.25W>090/045 posit 2")
        << c.marked << c.alarm << c.tracked;
  }
}

TEST_F(ListsTest, PositsHeadersTrackMemoryAndLegend) {
  t.PositList[0] = padTo("N0ZEK", 10) + "141200 !******/3830.00N/07615.00W-";
  addPositions(17);
  t.trackCount = 99;
  showPosits(s);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Posits);
  EXPECT_EQ(station.row(2), rowWith({{5, " POSITIONS!  (80 yard Dupe filter is on) "},
                                     {54, " Hook with cursr & Enter "}}));
  EXPECT_EQ(station.row(4), "UNIT      RECVED ENTERED   LAT      LONG    CSE SPD Comments");
  EXPECT_EQ(station.row(5), rowWith({{1, POSIT_UNDERLINE}, {69, "Pg 1 of 2 "}}));
  EXPECT_EQ(station.row(6), "N0ZEK     141200 !******/3830.00N/07615.00W-");
  EXPECT_EQ(station.row(22), "K16AB     141200 @141155/3830.12N/07615.25W>090/045 posit 16");
  EXPECT_EQ(station.row(23),
            " ! fixed site,  @/z Local or Zulu time,  #Markd for special display, T Tracking");
  EXPECT_EQ(station.row(24),
            " * reported objects (violet),   + marked for UPLINK (yellow),    A Alarm is set");
  EXPECT_EQ(station.row(25), spaces(53) + "Track Memory is 49 % full.");
  // The legend's yellow frame.
  EXPECT_EQ(station.screen.point(0, s.geometry.ROW23_TOP), 14);
  EXPECT_EQ(station.screen.point(639, s.geometry.ROW24_BOTTOM), 14);
  EXPECT_EQ(station.screen.point(639, 32), 3);

  s.settings.dupeFilterOff = ON;
  showPosits(s);
  EXPECT_EQ(mid(station.row(2), 5, 45), " Dupe Filter OFF!  ALL POSITS will be SAVED! ");
}

TEST_F(ListsTest, WhenBeforeTheFirstHourChangeShowsNoHourColumn) {
  hearStations(2);
  showWhen(s);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::When);
  EXPECT_EQ(station.row(2),
            rowWith({{5, " BEACONS - WHEN HEARD.   NUMBER RECEIVED PER HOUR FOR LAST 24 HOURS "}}));
  EXPECT_EQ(station.row(4), "Time(Hrs)");
  EXPECT_EQ(station.row(5), WHEN_UNDERLINE);
  EXPECT_EQ(station.row(6), "");
  EXPECT_EQ(station.row(7), "K1AB");
  EXPECT_EQ(station.row(8), "K2AB");
  EXPECT_EQ(station.screen.point(639, 32), 4);
}

TEST_F(ListsTest, WhenShowsNewestHourFirstAndTwoDigitsOfEachCount) {
  hearStations(2);
  t.hourColumn = 3;
  const int labels[] = {0, 23, 0, 1};  // the hour each column stands for
  for (int h = 0; h <= 3; ++h) t.HeardCounts.at(h, 0) = static_cast<std::int16_t>(labels[h]);
  t.HeardCounts.at(3, 1) = 123;
  t.HeardCounts.at(2, 1) = 100;
  t.HeardCounts.at(1, 1) = 7;
  t.HeardCounts.at(0, 1) = 50;  // before the first hour change: never shown
  t.HeardCounts.at(1, 2) = 12;
  showWhen(s);
  EXPECT_EQ(station.row(4), "Time(Hrs)  1  0 23");
  EXPECT_EQ(station.row(7), "K1AB      23 00  7");
  EXPECT_EQ(station.row(8), "K2AB       .  . 12");
}

TEST_F(ListsTest, WhenShowsAtMost23HoursAndKeepsTheLatestRows) {
  hearStations(20);
  t.hourColumn = 23;
  for (int h = 0; h <= 23; ++h) t.HeardCounts.at(h, 0) = static_cast<std::int16_t>(h);
  t.HeardCounts.at(1, 17) = 4;
  s.tables.latestPageStart = 16;
  showWhen(s);
  std::string labels = "Time(Hrs) ";
  for (int h = 23; h >= 1; --h) labels += right(" " + std::to_string(h), 2) + " ";
  EXPECT_EQ(station.row(4), rtrim(labels));
  // Entry 16 is on row 6 here as on LATEST; the oldest hour shown is on the right.
  EXPECT_EQ(left(station.row(6), 10), "K16AB     ");
  std::string counts = "K17AB     ";
  for (int h = 23; h >= 2; --h) counts += " . ";
  EXPECT_EQ(station.row(7), counts + " 4");
  EXPECT_EQ(station.row(5), rowWith({{1, WHEN_UNDERLINE}, {69, "Pg 2 of 2 "}}));
}

class AllListTest : public ListsTest {
 protected:
  // At each pause the listing waits for a key: note what the screen showed and answer with
  // the next of `keys`.
  void answerPauses(std::vector<std::string> keys) {
    answers_ = std::move(keys);
    station.pump.onPoll = [this] {
      if (!station.keyboard.empty() || pauses.size() >= answers_.size()) return;
      pauses.push_back(Pause{listedRows(), station.row(25)});
      station.keyboard.press(answers_[pauses.size() - 1]);
    };
  }
  struct Pause {
    std::vector<std::string> rows;
    std::string prompt;
  };
  std::vector<Pause> pauses;

 private:
  std::vector<std::string> answers_;
};

TEST_F(AllListTest, PausesAfterEvery18EntriesAndQuitsOnQ) {
  for (int n = 1; n <= 40; ++n) logBeacon(callOf(n % 3), "text " + std::to_string(n));
  answerPauses({" ", "q"});
  showAll(s);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::All);
  ASSERT_EQ(pauses.size(), 2u);
  EXPECT_EQ(pauses[0].prompt, "***  any key to continue, (Q) to QUIT  ***");
  // Rows 3 and 4 are headers; entries from row 5.
  EXPECT_EQ(pauses[0].rows.front(), "K1AB      141200 text 1");
  EXPECT_EQ(pauses[0].rows.back(), "K0AB      141200 text 18");
  EXPECT_EQ(pauses[0].rows.size(), 18u);
  // The second page scrolled on; the prompt was blanked in between.
  EXPECT_EQ(pauses[1].rows.back(), "K0AB      141200 text 36");
  EXPECT_EQ(pauses[1].prompt, "***  any key to continue, (Q) to QUIT  ***");
  // Q ended the listing before entry 37.
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(station.row(r).find("text 37"), std::string::npos);
}

TEST_F(AllListTest, HeadersAndTheOtherPacketsNote) {
  logBeacon("W3ABC", "hello");
  showAll(s);
  EXPECT_EQ(station.row(1), "    ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT");
  EXPECT_EQ(station.row(3), "STATION   RECVED BEACON TEXT");
  EXPECT_EQ(station.row(4), BEACON_UNDERLINE);
  EXPECT_EQ(station.row(5), "W3ABC     141200 hello");
  // The band is one row and a few pixels high here.
  EXPECT_EQ(station.screen.point(639, 17), 12);
  EXPECT_EQ(station.screen.point(639, 18), 0);

  s.settings.beaconsOnly = OFF;
  showAll(s);
  EXPECT_EQ(station.row(3),
            "STATION   RECVED BEACON TEXT [*** While OTHERpkts is on, LOG is not updated ***]");
}

TEST_F(AllListTest, HookedStationPausesOnEntriesExaminedNotShown) {
  addPositions(2);
  for (int n = 1; n <= 25; ++n)
    logBeacon(n == 1 || n == 19 ? callOf(2) : callOf(1), "t" + std::to_string(n));
  t.hooked = ON;
  t.hookedIndex = 2;
  answerPauses({" "});
  showAll(s);
  ASSERT_EQ(pauses.size(), 1u);
  // After 18 entries examined the page holds the one of the hooked station.
  EXPECT_EQ(pauses[0].rows, (std::vector<std::string>{"K2AB      141200 t1"}));
  // The next page, under the head again, holds the other.
  EXPECT_EQ(station.row(3), "STATION   RECVED BEACON TEXT");
  EXPECT_EQ(station.row(5), "K2AB      141200 t19");
  EXPECT_EQ(station.row(6), "");
}

TEST_F(AllListTest, PauseGoesOnWhenNoKeyComes) {
  for (int n = 1; n <= 20; ++n) logBeacon(callOf(1), "t" + std::to_string(n));
  const double start = s.timer();
  showAll(s);
  EXPECT_GE(s.timer() - start, 15);
  // The prompt was blanked and the listing went on, its next page under the head.
  EXPECT_EQ(station.row(1), "    ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT");
  EXPECT_EQ(station.row(5), "K1AB      141200 t19");
  EXPECT_EQ(station.row(6), "K1AB      141200 t20");
  EXPECT_EQ(station.row(25), "");
}

TEST_F(ListsTest, OnlyFromListsOneStationWithoutPausing) {
  hearStations(3);
  for (int n = 1; n <= 60; ++n) logBeacon(callOf(n % 4 == 0 ? 2 : 1), "t" + std::to_string(n));
  t.latestIndex = 2;
  station.pump.onPoll = [] { FAIL() << "ONLY FROM waited"; };
  showOnlyFrom(s);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::All);
  EXPECT_EQ(station.row(3), "STATION   RECVED BEACON TEXT  ONLY FROM  K2AB");
  const std::vector<std::string> rows = listedRows();
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows.front(), "K2AB      141200 t4");
  EXPECT_EQ(rows.back(), "K2AB      141200 t60");
  EXPECT_EQ(station.row(20), "");
}

TEST_F(ListsTest, ListCursorStartsOnTheUnderlineAndSelectsLines) {
  hearStations(40);
  s.tables.latestPageStart = 16;
  showLatest(s);
  EXPECT_TRUE(showsListCursor(s));
  EXPECT_EQ(listCursorLine(s), 15);
  EXPECT_GT(pixelsOf(14, 126, 58, 136, 66), 0);
  moveListCursor(s, 1);
  EXPECT_EQ(listCursorLine(s), 16);
  EXPECT_EQ(pixelsOf(14, 126, 58, 136, 66), 0);  // erased at its old place
  EXPECT_GT(pixelsOf(14, 126, 72, 136, 80), 0);
  moveListCursor(s, 3);
  moveListCursor(s, -1);
  EXPECT_EQ(listCursorLine(s), 18);
  // Every showing puts it back on the underline row.
  showLatest(s);
  EXPECT_EQ(listCursorLine(s), 15);

  addPositions(3);
  s.tables.positPageStart = 0;
  showPosits(s);
  moveListCursor(s, 2);
  EXPECT_EQ(listCursorLine(s), 1);

  showWhen(s);
  EXPECT_FALSE(showsListCursor(s));
}

TEST_F(ListsTest, ListCursorLinesOnTheNarrowScreen) {
  s.geometry.rowScale = 0.5714286;
  s.geometry.derive();
  hearStations(5);
  showLatest(s);
  for (int down = 1; down <= 5; ++down) {
    moveListCursor(s, 1);
    EXPECT_EQ(listCursorLine(s), down - 1) << down;
  }
}

TEST_F(ListsTest, LatestLineIsRewrittenInPlace) {
  hearStations(33);
  s.tables.latestPageStart = 16;
  showLatest(s);
  t.LatestList[20] = padTo(callOf(20), 10) + "141215 new text";
  showLatestLine(s, 20);
  EXPECT_EQ(station.row(10), "K20AB     141215 new text");
  // Off the page: row 24.
  showLatestLine(s, 3);
  EXPECT_EQ(station.row(24), "K3AB      141200 beacon 3");
  // Not over the message window.
  s.frame.msgWindowShown = ON;
  s.transmit.inMsgCount = 2;
  s.transmit.outMsgCount = 1;
  t.LatestList[32] = padTo(callOf(32), 10) + "141230 covered";
  showLatestLine(s, 32);
  EXPECT_EQ(station.row(22), "K32AB     141200 beacon 32");
  t.LatestList[29] = padTo(callOf(29), 10) + "141230 above the window";
  showLatestLine(s, 29);
  EXPECT_EQ(station.row(19), "K29AB     141230 above the window");
  // Only on the LATEST screen.
  s.frame.msgWindowShown = OFF;
  showWhen(s);
  showLatestLine(s, 20);
  EXPECT_EQ(station.row(10), "K20AB");
}

}  // namespace
}  // namespace zeko
