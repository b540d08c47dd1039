// Ordering the lists by receive time, with everything that belongs to an entry following it,
// and the purge of beacons more than a day old, across the end of a month too.
#include <gtest/gtest.h>

#include <string>

#include "stations/lists.h"
#include "stations/ordering.h"
#include "stations/tables.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace zeko {
namespace {

class OrderingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& failure : tableInvariantFailures(s)) ADD_FAILURE() << failure;
  }
  // A LATEST entry received at `ddhhmm`, heard `packets` times in hour column 1.
  int hear(const std::string& call, const std::string& ddhhmm, int packets = 0) {
    addLatest(s, padTo(call, 10));
    t.LatestList[t.latestIndex] = padTo(call, 10) + ddhhmm + " beacon of " + call;
    t.HeardCounts.at(1, t.latestIndex) = static_cast<std::int16_t>(packets);
    return t.latestIndex;
  }
  int posit(const std::string& call, const std::string& ddhhmm) {
    addPosit(s, padTo(call, 10));
    t.PositList[t.positIndex] =
        padTo(call, 10) + ddhhmm + " @" + ddhhmm + "/3900.00N/07600.00W>090/045 " + call;
    return t.positIndex;
  }
  int latestOf(const std::string& call) { return findLatest(t, padTo(call, 10)); }
  int positOf(const std::string& call) { return findPosit(t, padTo(call, 10)); }
  void setToday(int year, int month, int day) {
    station.clock.set({year, month, day}, 12 * 360000);
  }

  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

TEST_F(OrderingTest, OrderPutsTheLatestLastAndEverythingFollowsItsStation) {
  t.LatestList[0] = "N0ZEK     150000 own status";
  t.PositList[0] = "N0ZEK     150000 @150000/3900.00N/07600.00W-Home";
  const char* times[] = {"141200", "310800", "010930", "141159", "141200", "020000"};
  for (int i = 0; i < 6; ++i) {
    const std::string call = "K" + std::to_string(i + 1);
    hear(call, times[i], 10 + i);
    posit(call, times[i]);
    t.positMarked[i + 1] = i == 3 ? -1 : 0;
    t.uplinkPeriod[i + 1] = 100 + i;
    t.uplinkNextDue[i + 1] = 200 + i;
  }
  t.trackedIndex = positOf("K2");
  t.alarmIndex = positOf("K4");
  t.hookedIndex = positOf("K6");

  orderLists(s);

  for (int i = 2; i <= t.latestCount; ++i)
    EXPECT_LE(t.LatestList[i - 1].receivedText(), t.LatestList[i].receivedText());
  for (int i = 2; i <= t.positCount; ++i)
    EXPECT_LE(t.PositList[i - 1].receivedText(), t.PositList[i].receivedText());
  // The end of last month sorts after the start of this one.
  EXPECT_EQ(t.LatestList[1].callsign(), "K3       ");
  EXPECT_EQ(t.LatestList[6].callsign(), "K2       ");
  for (int i = 0; i < 6; ++i) {
    const std::string call = "K" + std::to_string(i + 1);
    SCOPED_TRACE(call);
    EXPECT_EQ(t.HeardCounts.at(1, latestOf(call)), 10 + i);
    const int p = positOf(call);
    EXPECT_EQ(t.positMarked[p], i == 3 ? -1 : 0);
    EXPECT_EQ(t.uplinkPeriod[p], 100 + i);
    EXPECT_EQ(t.uplinkNextDue[p], 200 + i);
  }
  EXPECT_EQ(t.trackedIndex, positOf("K2"));
  EXPECT_EQ(t.alarmIndex, positOf("K4"));
  EXPECT_EQ(t.hookedIndex, positOf("K6"));
  // The own entries never move.
  EXPECT_EQ(t.LatestList[0].trimmedText(), "N0ZEK     150000 own status");
  EXPECT_EQ(t.PositList[0].callsign(), "N0ZEK    ");
  EXPECT_EQ(s.frame.lastCommandKey, "L");
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Latest);

  // POSITS shows the tracked and alarmed stations' marks on their own lines.
  showPosits(s);
  std::string flags;
  for (int row = 1; row <= 25; ++row) {
    const std::string line = station.row(row);
    if (line.rfind("K2 ", 0) == 0 || line.rfind("K4 ", 0) == 0) flags += line.substr(0, 10);
  }
  EXPECT_EQ(flags, t.trackedIndex < t.alarmIndex ? "K2       TK4       A" : "K4       AK2       T");
}

TEST_F(OrderingTest, KillOldOnTheFifteenth) {
  setToday(1996, 9, 15);
  hear("OLD13", "132359", 5);
  hear("NEW15", "150800", 7);
  hear("OLD01", "010000");
  hear("YEST14", "140000", 9);
  hear("ALSO13", "130001");
  s.tables.latestPageStart = 16;
  killOldBeacons(s);
  ASSERT_EQ(t.latestCount, 2);
  EXPECT_EQ(t.LatestList[1].callsign(), "YEST14   ");
  EXPECT_EQ(t.HeardCounts.at(1, 1), 9);
  EXPECT_EQ(t.LatestList[2].callsign(), "NEW15    ");
  EXPECT_EQ(t.HeardCounts.at(1, 2), 7);
  EXPECT_EQ(t.HeardCounts.at(1, 3), 0);
  EXPECT_EQ(s.tables.latestPageStart, 0);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Latest);
}

TEST_F(OrderingTest, KillOldOnAnEmptyListLeavesItEmpty) {
  setToday(1996, 9, 15);
  killOldBeacons(s);
  EXPECT_EQ(t.latestCount, 0);
  EXPECT_EQ(s.frame.currentScreen, ScreenKind::Latest);
}

TEST_F(OrderingTest, PositsAreOrderedButNotPurged) {
  setToday(1996, 9, 15);
  posit("OLD", "010000");
  killOldBeacons(s);
  EXPECT_EQ(t.positCount, 1);
}

// More than a day old: the plain difference of the day numbers inside a month; on the 1st the
// last day of the month before is yesterday.
TEST(PurgeRuleTest, DaysBeforeYesterday) {
  struct Case {
    CalendarDate today;
    int receivedDay;
    bool purged;
  } cases[] = {
      {{1996, 9, 15}, 15, false}, {{1996, 9, 15}, 14, false}, {{1996, 9, 15}, 13, true},
      {{1996, 9, 15}, 1, true},   {{1996, 9, 2}, 1, false},   {{1996, 9, 2}, 31, true},
      {{1996, 9, 1}, 31, false},  {{1996, 10, 1}, 30, false}, {{1996, 10, 1}, 29, true},
      {{1996, 10, 1}, 31, true},  {{1996, 3, 1}, 29, false},  {{1997, 3, 1}, 28, false},
      {{1997, 3, 1}, 29, true},   {{1997, 1, 1}, 31, false},  {{1996, 9, 1}, 1, false},
      {{1996, 9, 1}, 30, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(receivedBeforeYesterday(c.today, c.receivedDay), c.purged)
        << c.today.year << "-" << c.today.month << "-" << c.today.day << " day " << c.receivedDay;
}

}  // namespace
}  // namespace zeko
