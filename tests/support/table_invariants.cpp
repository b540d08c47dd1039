// What must hold of the station tables whatever was heard.
#include "support/table_invariants.h"

#include <set>

namespace zeko {

namespace {

// Collects a message for each broken rule instead of stopping at the first, so one call can report
// several. The counts are tested first, and a wrong one ends the check there, because the later
// checks use the counts as loop bounds and as limits for the indexes.
class Checker {
 public:
  void expect(bool holds, const std::string& what) {
    if (!holds) failures.push_back(what);
  }
  void expectWithin(int value, int low, int high, const std::string& name) {
    expect(value >= low && value <= high, name + " = " + std::to_string(value) + ", not within " +
                                              std::to_string(low) + ".." + std::to_string(high));
  }
  template <typename Table>
  void expectWidths(const Table& table, int width, const std::string& name) {
    for (std::size_t i = 0; i < table.size(); ++i)
      expect(static_cast<int>(table[i].text().size()) == width,
             name + " entry " + std::to_string(i) + " is " +
                 std::to_string(table[i].text().size()) + " characters");
  }
  // Entries 0..count: one per callsign, each callsign followed by its blank.
  template <typename Table>
  void expectKeys(const Table& table, int count, const std::string& name) {
    std::set<std::string> seen;
    for (int i = 0; i <= count; ++i) {
      const auto& entry = table[static_cast<std::size_t>(i)];
      // Entry 0 is excused from the blank but not from the uniqueness test. The comparison takes
      // all of the key from column 10 on, so a key longer than ten characters fails as well.
      if (i > 0)
        expect(entry.key().substr(9) == " ",
               name + " entry " + std::to_string(i) + " has no blank in column 10");
      // `insert` gives false for a callsign already in the set, so the message names the later of
      // the two entries.
      expect(seen.insert(entry.callsign()).second,
             name + " holds " + entry.callsign() + " twice (entry " + std::to_string(i) + ")");
    }
  }

  std::vector<std::string> failures;
};

}  // namespace

std::vector<std::string> tableInvariantFailures(const State& s) {
  const Tables& t = s.tables;
  Checker check;
  check.expectWithin(t.latestCount, 0, LATEST_CAPACITY, "latestCount");
  check.expectWithin(t.positCount, 0, POSIT_CAPACITY, "positCount");
  // The running list is logged and cut when it reaches its capacity.
  check.expectWithin(t.allCount, 0, ALL_BEACON_CAPACITY - 1, "allCount");
  check.expectWithin(t.trackCount, 0, TRACK_CAPACITY, "trackCount");
  check.expectWithin(t.hourColumn, 0, LAST_HOUR_COLUMN, "hourColumn");
  if (!check.failures.empty()) return check.failures;

  // Widths are tested over the whole table, including entries beyond the count.
  check.expectWidths(t.LatestList, BeaconRecord::RECORD_WIDTH, "LatestList");
  check.expectWidths(t.AllBeaconList, BeaconRecord::RECORD_WIDTH, "AllBeaconList");
  check.expectWidths(t.PositList, StationRecord::RECORD_WIDTH, "PositList");
  check.expectWidths(t.TrackMemory, StationRecord::RECORD_WIDTH, "TrackMemory");
  check.expectKeys(t.LatestList, t.latestCount, "LatestList");
  check.expectKeys(t.PositList, t.positCount, "PositList");

  // Entries run from 0 to the count inclusive, so with a count of 3 an index may be -1, 0, 1, 2 or
  // 3.
  check.expectWithin(t.latestIndex, -1, t.latestCount, "latestIndex");
  check.expectWithin(t.positIndex, -1, t.positCount, "positIndex");
  check.expectWithin(t.alarmIndex, -1, t.positCount, "alarmIndex");
  check.expectWithin(t.trackedIndex, -1, t.positCount, "trackedIndex");
  // Starts at row 1, so row 0 is not looked at and a count of 0 tests nothing.
  for (int row = 1; row <= t.latestCount; ++row)
    for (int hour = 0; hour < HOUR_COLUMNS; ++hour)
      check.expect(t.HeardCounts.at(hour, row) >= 0, "HeardCounts(" + std::to_string(hour) + ", " +
                                                         std::to_string(row) + ") is negative");
  return check.failures;
}

}  // namespace zeko
