// The turning storage of the station tables: a full table that drops its oldest entry many times
// over must read, entry by entry and slot by slot, as if every later entry had moved down.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "state/ring_table.h"
#include "stations/tables.h"
#include "support/table_invariants.h"
#include "support/test_station.h"

namespace zeko {
namespace {

std::string callOf(int n) {
  return "K" + std::to_string(n) + "AA";
}

std::string keyOf(int n) {
  return padTo(callOf(n), 10);
}

TEST(RingTableTest, TurnsKeepListOrderAndTheFixedSlots) {
  RingTable<int, 6, 4> ring;
  std::vector<int> model = {100, 1, 2, 3, 4, 500};
  for (std::size_t i = 0; i < model.size(); ++i) ring[i] = model[i];
  // More turns than the ring holds, writing the new last entry after each as the tables do.
  for (int turn = 1; turn <= 9; ++turn) {
    ring.turn();
    std::rotate(model.begin() + 1, model.begin() + 2, model.begin() + 5);
    EXPECT_EQ(ring[4], model[4]) << "the old first entry comes back last, as it was";
    ring[4] = model[4] = 10 + turn;
    EXPECT_EQ(std::vector<int>(ring.begin(), ring.end()), model) << turn;
  }
  // Writing through the walk and reading through a const walk see the same places.
  std::copy(model.begin(), model.begin() + 3, ring.begin() + 2);
  std::copy(model.begin(), model.begin() + 3, model.begin() + 2);
  const auto& view = ring;
  EXPECT_EQ(std::vector<int>(view.begin(), view.end()), model);
  EXPECT_EQ(view.end() - view.begin(), 6);
  EXPECT_EQ(view[0], 100);
  EXPECT_EQ(view[5], 500);
}

class RingTablesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& failure : tableInvariantFailures(s)) ADD_FAILURE() << failure;
  }

  // Station n heard as a beacon, its heard count for hour 1 set to n.
  void hearLatest(int n) {
    addLatest(s, keyOf(n));
    t.HeardCounts.at(1, t.latestIndex) = static_cast<std::int16_t>(n);
  }
  // Station n's position, marked when n is odd, with uplink timing made from n.
  void hearPosit(int n) {
    addPosit(s, keyOf(n));
    t.positMarked[t.positIndex] = n % 2 ? -1 : 0;
    t.uplinkNextDue[t.positIndex] = 1000 + n;
    t.uplinkPeriod[t.positIndex] = 8 + n;
  }
  // Entries 1..count hold stations first.., in order, each with what belongs to it.
  void expectLatestFrom(int first, int count) {
    for (int i = 1; i <= count; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(t.LatestList[i].callsign(), padTo(callOf(first + i - 1), 9));
      EXPECT_EQ(t.HeardCounts.at(1, i), first + i - 1);
    }
  }
  void expectPositsFrom(int first, int count) {
    for (int i = 1; i <= count; ++i) {
      SCOPED_TRACE(i);
      const int n = first + i - 1;
      EXPECT_EQ(t.PositList[i].callsign(), padTo(callOf(n), 9));
      EXPECT_EQ(t.positMarked[i], n % 2 ? -1 : 0);
      EXPECT_EQ(t.uplinkNextDue[i], 1000 + n);
      EXPECT_EQ(t.uplinkPeriod[i], 8 + n);
    }
  }

  TestStation station;
  State& s = station.s;
  Tables& t = s.tables;
};

// Many drops of the oldest, a removal in the middle, then drops again: the entries, their
// heard counts, marks and uplink timing, and what lies beyond the count read as the plain
// moving tables left them. The slot just beyond a full table (where the object editor writes
// a name it then drops) keeps its text throughout.
TEST_F(RingTablesTest, DropsAndRemovalsAfterManyTurnsReadAsMovedTables) {
  const BeaconRecord ownBeacon("N0ZEK     141200 own beacon");
  const StationRecord ownPosit("N0ZEK     141200 !******/3830.00N/07615.00W-");
  t.LatestList[0] = ownBeacon;
  t.PositList[0] = ownPosit;
  for (int n = 1; n <= LATEST_CAPACITY; ++n) hearLatest(n);
  for (int n = 1; n <= POSIT_CAPACITY; ++n) hearPosit(n);
  const BeaconRecord beyondLatest("LEFTOVER  141200 left by the editor");
  const StationRecord beyondPosit("LEFTOVER  141200 +******/3830.00N/07615.00W/object");
  t.LatestList[LATEST_CAPACITY + 1] = beyondLatest;
  t.PositList[POSIT_CAPACITY + 1] = beyondPosit;
  t.positMarked[POSIT_CAPACITY + 1] = -1;

  const int heard = 250;  // more than three turns of either ring
  for (int n = LATEST_CAPACITY + 1; n <= heard; ++n) hearLatest(n);
  for (int n = POSIT_CAPACITY + 1; n <= heard; ++n) hearPosit(n);
  ASSERT_EQ(t.latestCount, LATEST_CAPACITY);
  ASSERT_EQ(t.positCount, POSIT_CAPACITY);
  expectLatestFrom(heard - LATEST_CAPACITY + 1, LATEST_CAPACITY);
  expectPositsFrom(heard - POSIT_CAPACITY + 1, POSIT_CAPACITY);

  // A removal in the middle moves the later entries down; the old last slot is blank, its
  // counts zero and its mark off, while its uplink timing stays what it was.
  deleteLatest(s, 30);
  deletePosit(s, 20);
  expectLatestFrom(heard - LATEST_CAPACITY + 1, 29);
  EXPECT_EQ(t.LatestList[30].callsign(), padTo(callOf(heard - LATEST_CAPACITY + 31), 9));
  EXPECT_TRUE(t.LatestList[LATEST_CAPACITY].isBlank());
  for (int h = 0; h < HOUR_COLUMNS; ++h) EXPECT_EQ(t.HeardCounts.at(h, LATEST_CAPACITY), 0);
  EXPECT_EQ(t.PositList[20].callsign(), padTo(callOf(heard - POSIT_CAPACITY + 21), 9));
  EXPECT_TRUE(t.PositList[POSIT_CAPACITY].isBlank());
  EXPECT_EQ(t.positMarked[POSIT_CAPACITY], 0);
  EXPECT_EQ(t.uplinkNextDue[POSIT_CAPACITY], 1000 + heard);
  EXPECT_EQ(t.uplinkNextDue[POSIT_CAPACITY - 1], 1000 + heard);

  // Filling up again, then dropping the oldest once more.
  hearLatest(heard + 1);
  hearPosit(heard + 1);
  hearLatest(heard + 2);
  hearPosit(heard + 2);
  EXPECT_EQ(t.LatestList[1].callsign(), padTo(callOf(heard - LATEST_CAPACITY + 2), 9));
  EXPECT_EQ(t.LatestList[LATEST_CAPACITY].callsign(), padTo(callOf(heard + 2), 9));
  EXPECT_EQ(t.LatestList[LATEST_CAPACITY - 1].callsign(), padTo(callOf(heard + 1), 9));
  EXPECT_EQ(t.PositList[POSIT_CAPACITY].callsign(), padTo(callOf(heard + 2), 9));
  EXPECT_EQ(t.uplinkPeriod[POSIT_CAPACITY], 8 + heard + 2);
  EXPECT_EQ(t.uplinkNextDue[POSIT_CAPACITY - 1], 1000 + heard + 1);

  // Removing the first entry of a full table leaves the same as dropping the oldest.
  deleteLatest(s, 1);
  deletePosit(s, 1);
  expectLatestFrom(heard - LATEST_CAPACITY + 3, 27);
  EXPECT_TRUE(t.LatestList[LATEST_CAPACITY].isBlank());
  for (int h = 0; h < HOUR_COLUMNS; ++h) EXPECT_EQ(t.HeardCounts.at(h, LATEST_CAPACITY), 0);
  EXPECT_TRUE(t.PositList[POSIT_CAPACITY].isBlank());
  EXPECT_EQ(t.positMarked[POSIT_CAPACITY], 0);
  EXPECT_EQ(t.uplinkNextDue[POSIT_CAPACITY], 1000 + heard + 2);
  EXPECT_EQ(t.uplinkPeriod[POSIT_CAPACITY], 8 + heard + 2);

  EXPECT_EQ(t.LatestList[0], ownBeacon);
  EXPECT_EQ(t.PositList[0], ownPosit);
  EXPECT_EQ(t.LatestList[LATEST_CAPACITY + 1], beyondLatest);
  EXPECT_EQ(t.PositList[POSIT_CAPACITY + 1], beyondPosit);
  EXPECT_EQ(t.positMarked[POSIT_CAPACITY + 1], -1);
  // Walking the tables sees them in list order.
  int i = 0;
  for (const BeaconRecord& r : t.LatestList) EXPECT_EQ(r, t.LatestList[i++]);
  EXPECT_EQ(i, LATEST_CAPACITY + 2);
}

// After turns, the ring's first entry is no longer held first: where a name stands twice the
// entry earlier in the list is found, and entries beyond the count are never found.
TEST_F(RingTablesTest, FindReturnsTheFirstInListOrderAfterTurns) {
  for (int n = 1; n <= LATEST_CAPACITY + 37; ++n) hearLatest(n);
  for (int n = 1; n <= POSIT_CAPACITY + 23; ++n) hearPosit(n);
  const std::string twice = keyOf(900);
  const std::pair<int, int> places[] = {{2, 79}, {44, 45}, {1, 80}, {50, 3}, {60, 59}};
  for (const auto& [one, other] : places) {
    SCOPED_TRACE(std::to_string(one) + " and " + std::to_string(other));
    const int first = std::min(one, other);
    const BeaconRecord oneWas = t.LatestList[one];
    const BeaconRecord otherWas = t.LatestList[other];
    t.LatestList[one].assign({twice, "141200 one"});
    t.LatestList[other].assign({twice, "141200 other"});
    EXPECT_EQ(findLatest(t, twice), first);
    t.LatestList[first] = first == one ? oneWas : otherWas;
    EXPECT_EQ(findLatest(t, twice), std::max(one, other));
    t.LatestList[one] = oneWas;
    t.LatestList[other] = otherWas;
    EXPECT_EQ(findLatest(t, twice), -1);

    const int onePosit = std::min(one, POSIT_CAPACITY);
    const int otherPosit = std::min(other, POSIT_CAPACITY);
    const StationRecord onePositWas = t.PositList[onePosit];
    const StationRecord otherPositWas = t.PositList[otherPosit];
    t.PositList[otherPosit].assign({twice, "141200 !******/3830.00N/07615.00W-"});
    EXPECT_EQ(findPosit(t, twice), otherPosit);
    t.PositList[onePosit].assign({twice, onePositWas.view().substr(10)});
    EXPECT_EQ(findPosit(t, twice), std::min(onePosit, otherPosit));
    t.PositList[onePosit] = onePositWas;
    t.PositList[otherPosit] = otherPositWas;
  }
  // Every name heard and many never heard, against reading the entries one by one: names that
  // share a search tag are told apart.
  const auto firstReading = [](const auto& table, int count, const std::string& key) {
    return reference::findFirst(table, key.substr(0, 9), count);
  };
  t.LatestList[33] = t.LatestList[12];
  t.PositList[40] = t.PositList[7];
  for (int n = 0; n <= 2000; ++n) {
    EXPECT_EQ(findLatest(t, keyOf(n)), firstReading(t.LatestList, t.latestCount, keyOf(n))) << n;
    EXPECT_EQ(findPosit(t, keyOf(n)), firstReading(t.PositList, t.positCount, keyOf(n))) << n;
  }
  t.LatestList[33].assign({keyOf(33 + 37), "141200 NEW"});
  t.PositList[40].assign({keyOf(40 + 23), "141200 @******/0000.00N/00000.00W/000/000"});

  EXPECT_EQ(findLatest(t, keyOf(LATEST_CAPACITY + 37)), LATEST_CAPACITY);
  EXPECT_EQ(findLatest(t, keyOf(38)), 1);
  EXPECT_EQ(findLatest(t, keyOf(37)), -1);  // dropped
  EXPECT_EQ(findPosit(t, keyOf(24)), 1);

  // Beyond the count: the slot just past a full table and the blank slots a removal leaves.
  t.LatestList[LATEST_CAPACITY + 1] = twice + "141200 beyond";
  t.PositList[POSIT_CAPACITY + 1] = twice + "141200 beyond";
  EXPECT_EQ(findLatest(t, twice), -1);
  EXPECT_EQ(findPosit(t, twice), -1);
  const std::string last = keyOf(LATEST_CAPACITY + 37);
  deleteLatest(s, LATEST_CAPACITY);
  EXPECT_EQ(findLatest(t, last), -1);
  EXPECT_EQ(findLatest(t, std::string(10, ' ')), -1);
  t.LatestList[LATEST_CAPACITY] = last + "141200 beyond the count";
  EXPECT_EQ(findLatest(t, last), -1);
  t.LatestList[LATEST_CAPACITY].clear();
}

// Writes through edit: one that keeps columns 1-9 (a new text, as every status text heard
// writes) leaves the entry found where it was, after turns and with a slot written before the
// edit not yet searched; one that renames the entry is found under its new name only.
TEST_F(RingTablesTest, EditsKeepSearchesExact) {
  for (int n = 1; n <= LATEST_CAPACITY + 11; ++n) hearLatest(n);  // entry i holds station i + 11
  for (int n = 1; n <= POSIT_CAPACITY + 7; ++n) hearPosit(n);     // entry i holds station i + 7
  const std::string renamed = keyOf(9000);
  for (int i : {1, 2, 30, POSIT_CAPACITY, LATEST_CAPACITY}) {
    SCOPED_TRACE(i);
    const std::string own = keyOf(i + 11);
    // Renamed by a plain write, then edited before any search: found by its new name.
    t.LatestList[i].assign({renamed, "141200 renamed"});
    t.LatestList.edit(i, [](BeaconRecord& r) { r.keepAndAssign(10, {"141300 edited"}); });
    EXPECT_EQ(findLatest(t, renamed), i);
    EXPECT_EQ(findLatest(t, own), -1);
    // Named back through an edit, then a text written that keeps the name.
    t.LatestList.edit(i, [&](BeaconRecord& r) { r.assign({own, "141400 back"}); });
    t.LatestList.edit(i, [](BeaconRecord& r) { r.keepAndAssign(10, {"141500 status"}); });
    EXPECT_EQ(findLatest(t, renamed), -1);
    EXPECT_EQ(findLatest(t, own), i);
    EXPECT_EQ(t.LatestList[i].beaconText().substr(0, 6), "status");
    if (i > POSIT_CAPACITY) continue;
    const std::string ownPosit = keyOf(i + 7);
    t.PositList.edit(i, [&](StationRecord& r) { r.assign({renamed, "141200 !******"}); });
    EXPECT_EQ(findPosit(t, renamed), i);
    EXPECT_EQ(findPosit(t, ownPosit), -1);
    t.PositList.edit(i, [&](StationRecord& r) { r.assign({ownPosit, "141200 @******"}); });
    t.PositList.edit(i, [](StationRecord& r) { r.setReceivedText("141600"); });
    EXPECT_EQ(findPosit(t, renamed), -1);
    EXPECT_EQ(findPosit(t, ownPosit), i);
  }
  // Only the ninth character differs: the edit sees it.
  t.LatestList.edit(5, [](BeaconRecord& r) { r.assign({"K16AA   X ", "141200 ninth"}); });
  EXPECT_EQ(findLatest(t, "K16AA   X "), 5);
  EXPECT_EQ(findLatest(t, keyOf(16)), -1);
  t.LatestList.edit(5, [](BeaconRecord& r) { r.assign({keyOf(16), "141200 NEW"}); });
  EXPECT_EQ(findLatest(t, keyOf(16)), 5);
}

}  // namespace
}  // namespace zeko
