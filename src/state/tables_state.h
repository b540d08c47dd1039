// The data of the station tables: latest beacon texts, latest positions with their marks and
// uplink timing, the running beacon list, the packets heard per hour and the track memory.
// Entry 0 of the latest and position tables is the own station; other entries are 1-based; -1
// means none. The operations on them are the stations room's.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "state/records.h"
#include "state/ring_table.h"

namespace zeko {

constexpr int LATEST_CAPACITY = 80;
constexpr int POSIT_CAPACITY = 60;
constexpr int ALL_BEACON_CAPACITY = 99;
constexpr int ALL_BEACON_KEPT = 10;  // entries left after the running list is logged
constexpr int TRACK_CAPACITY = 198;
constexpr int TRACK_SLOTS = 200;
constexpr int LAST_HOUR_COLUMN = 25;
constexpr int HOUR_COLUMNS = LAST_HOUR_COLUMN + 1;
constexpr int STATION_ROWS = LATEST_CAPACITY + 1;
// The 80-yard movement filter: 0.04 minute of latitude, or 0.005 with the filter off.
constexpr double DUPE_THRESHOLD = 0.04;
constexpr double DUPE_THRESHOLD_OFF = 0.005;

// Packets heard: hour column 0..25 by station row 0..80, the hour varying fastest. Row 0 holds
// the hour of day each column stands for; row r counts LatestList entry r. Rows 1..80 turn with
// the LatestList entries (see RingTable).
class HeardCountTable {
 public:
  std::int16_t& at(int hour, int row) { return cells_[index(hour, row)]; }
  std::int16_t at(int hour, int row) const { return cells_[index(hour, row)]; }
  // Rows row+1..lastRow move up one; lastRow becomes all zero.
  void removeRow(int row, int lastRow) {
    for (int r = row; r < lastRow; ++r)
      std::copy_n(cells_.begin() + index(0, r + 1), HOUR_COLUMNS, cells_.begin() + index(0, r));
    clearRow(lastRow);
  }
  // Rows 2..80 become 1..79 and the old row 1 becomes row 80, as it was.
  void turn() { start_ = nextTurn(start_, LATEST_CAPACITY); }
  // Row `row` all zero.
  void clearRow(int row) { std::fill_n(cells_.begin() + index(0, row), HOUR_COLUMNS, 0); }

 private:
  std::size_t index(int hour, int row) const {
    return ringSlot(static_cast<std::size_t>(row), start_, LATEST_CAPACITY) * HOUR_COLUMNS +
           static_cast<std::size_t>(hour);
  }
  std::array<std::int16_t, HOUR_COLUMNS * STATION_ROWS> cells_{};
  std::size_t start_ = 0;
};

// The fields of one unpacked record; the map, the information box and the editor read them.
struct StationFields {
  StationRecord workRecord;
  std::string recCall;        // columns 1-9
  std::string recReceived;    // 11-16
  char recMarker = ' ';       // 18
  std::string recEntered;     // 18-24, the marker and ENTERED
  char recSymbol = ' ';       // 44
  std::string recCourseText;  // 45-47, "000" when the course reads as 0
  std::string recSpeedText;   // 49-51, "000" when the speed reads as 0
  double recMarkedValue = 0;  // the entry's positMarked
  int recIsWide = 0;          // -1 for a wide-area digipeater ("WIDE" in columns 45-48)
  double stationLat = 0;      // degrees, north positive; 0 with 0 longitude: no valid position
  double stationLon = 0;      // degrees, west positive
  double recCourse = 0;
  double recSpeed = 0;
  int recCommentCol = StationRecord::SHORT_COMMENT_COLUMN;
  std::string recComment;  // from recCommentCol to the end of the record
};

struct Tables {
  // The list screens: the first LatestList index on the LATEST and WHEN pages, the first
  // PositList index on the POSITS page, the pixel line of their list cursor.
  int latestPageStart = 0;
  int positPageStart = 0;
  double listCursorY = 62;

  // Entries 1..80 (1..60) turn when the oldest is dropped; 81 (61) is the slot just beyond a
  // full table. The arrays of an entry turn with it.
  StationRing<BeaconRecord, LATEST_CAPACITY + 2, LATEST_CAPACITY> LatestList;  // 0..81
  int latestCount = 0;
  StationRing<StationRecord, POSIT_CAPACITY + 2, POSIT_CAPACITY> PositList;  // 0..61
  RingTable<double, POSIT_CAPACITY + 2, POSIT_CAPACITY> positMarked;    // -1 marked (#Mark), 0 not
  RingTable<double, POSIT_CAPACITY + 1, POSIT_CAPACITY> uplinkNextDue;  // 0..60
  RingTable<double, POSIT_CAPACITY + 1, POSIT_CAPACITY> uplinkPeriod;   // 0..60
  int positCount = 0;
  std::array<BeaconRecord, ALL_BEACON_CAPACITY + 1> AllBeaconList;  // 0..99
  int allCount = 0;
  HeardCountTable HeardCounts;
  int hourColumn = 0;
  std::array<StationRecord, TRACK_SLOTS> TrackMemory;  // 0..199, 1..198 used
  int trackCount = 0;

  // The entries being worked on, and the stations with the alarm set and being tracked.
  int latestIndex = -1;
  int positIndex = -1;
  int alarmIndex = -1;
  int trackedIndex = -1;
  int hooked = 0;
  int alarmTriggered = 0;    // the alarmed station moved: the alarm sounds until unhooked
  int ownPositionUnset = 0;  // the own station still stands at its default position
  // The entry the hook holds (0, the own station, after the questions); -1 when the station
  // was only viewed.
  int hookedIndex = -1;
};

}  // namespace zeko
