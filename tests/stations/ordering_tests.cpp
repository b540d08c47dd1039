// Ordering the lists by receive time, with everything that belongs to an entry following it,
// and the purge of beacons more than a day old, across the end of a month too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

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
  // The callsigns of entries 1..count, their padding cut.
  template <typename Table>
  static std::vector<std::string> callsInOrder(const Table& table, int count) {
    std::vector<std::string> calls;
    for (int i = 1; i <= count; ++i) calls.push_back(rtrim(table[i].callsign()));
    return calls;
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
  const char* times[] = {"141200", "310800", "010930", "141200", "141200", "020000"};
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

  // The end of last month sorts after the start of this one. K1, K4 and K5, received in the same
  // minute, are never exchanged with each other, but K1 is exchanged past both on its way down:
  // the exchange sort's order, not the order they were heard in.
  const std::vector<std::string> order = {"K3", "K6", "K4", "K5", "K1", "K2"};
  EXPECT_EQ(callsInOrder(t.LatestList, t.latestCount), order);
  EXPECT_EQ(callsInOrder(t.PositList, t.positCount), order);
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

// Full tables that have dropped their oldest entries many times, received at a few times (so
// most are shared), in any order: the order is the exchange sort's on RECVED, entry by entry,
// and every station keeps its heard counts, mark, uplink timing, and the tracking, alarm and
// hook on it.
TEST_F(OrderingTest, OrderIsTheExchangeSortsWithEverythingFollowing) {
  std::mt19937 random(33);
  const char* times[] = {"010000", "010001", "141200", "141201", "302359", "310000"};
  // The exchange sort of the order entries 1..count are in, by the time of each station.
  const auto exchangeSorted = [](std::vector<std::pair<std::string, std::string>> entries) {
    for (std::size_t p = 0; p < entries.size(); ++p)
      for (std::size_t q = p + 1; q < entries.size(); ++q)
        if (entries[q].second < entries[p].second) std::swap(entries[p], entries[q]);
    std::vector<std::string> calls;
    for (const auto& entry : entries) calls.push_back(entry.first);
    return calls;
  };
  int heard = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // A few stations or many: the first round leaves the tables short of full, the later ones
    // turn the full rings.
    const int stations = round % 4 == 0 ? static_cast<int>(random() % 40) : 130;
    for (int k = 0; k < stations; ++k) {
      const std::string call = "S" + std::to_string(++heard);
      const std::string time = times[random() % std::size(times)];
      hear(call, time, heard % 1000);
      const int p = posit(call, time);
      t.positMarked[p] = heard % 3 == 0 ? -1 : 0;
      t.uplinkNextDue[p] = 1000 + heard;
      t.uplinkPeriod[p] = 10 + heard;
    }
    const auto entriesOf = [](const auto& table, int count) {
      std::vector<std::pair<std::string, std::string>> entries;
      for (int i = 1; i <= count; ++i)
        entries.emplace_back(rtrim(table[i].callsign()), std::string(table[i].receivedText()));
      return entries;
    };
    const std::vector<std::string> latestOrder =
        exchangeSorted(entriesOf(t.LatestList, t.latestCount));
    const std::vector<std::string> positOrder =
        exchangeSorted(entriesOf(t.PositList, t.positCount));
    // The first, the middle and the last entry carry the tracking, the hook and the alarm.
    const auto callAt = [&](int i) { return i > 0 ? rtrim(t.PositList[i].callsign()) : ""; };
    t.trackedIndex = t.positCount > 0 ? 1 : -1;
    t.hookedIndex = t.positCount > 0 ? (t.positCount + 1) / 2 : -1;
    t.alarmIndex = t.positCount > 0 ? t.positCount : -1;
    const std::string tracked = callAt(t.trackedIndex), hooked = callAt(t.hookedIndex),
                      alarmed = callAt(t.alarmIndex);

    orderLists(s);

    ASSERT_EQ(callsInOrder(t.LatestList, t.latestCount), latestOrder);
    ASSERT_EQ(callsInOrder(t.PositList, t.positCount), positOrder);
    for (int i = 1; i <= t.latestCount; ++i) {
      const int n = std::stoi(t.LatestList[i].callsign().substr(1));
      ASSERT_EQ(t.HeardCounts.at(1, i), n % 1000) << i;
    }
    for (int i = 1; i <= t.positCount; ++i) {
      const int n = std::stoi(t.PositList[i].callsign().substr(1));
      ASSERT_EQ(t.positMarked[i], n % 3 == 0 ? -1 : 0) << i;
      ASSERT_EQ(t.uplinkNextDue[i], 1000 + n) << i;
      ASSERT_EQ(t.uplinkPeriod[i], 10 + n) << i;
    }
    EXPECT_EQ(callAt(t.trackedIndex), tracked);
    EXPECT_EQ(callAt(t.hookedIndex), hooked);
    EXPECT_EQ(callAt(t.alarmIndex), alarmed);
  }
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
