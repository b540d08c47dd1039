// The station tables: latest beacon texts, latest positions with their marks and uplink timing,
// the running beacon list, the packets heard per hour and the track memory. Entry 0 of the
// latest and position tables is the own station; other entries are 1-based; -1 means none.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "state/records.h"
#include "state/ring_table.h"

namespace zeko {

struct State;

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
  // The entry the hook holds (0, the own station, after the questions); -1 when the station
  // was only viewed.
  int hookedIndex = -1;
};

// The first LatestList entry 0..latestCount whose columns 1-9 equal the first 9 characters of
// the key, or -1. Where the program works on the entry found, the caller makes it latestIndex.
// Inline: every line heard searches LatestList, every position report PositList.
inline int findLatest(const Tables& t, std::string_view key) {
  return t.LatestList.find(key.substr(0, 9), t.latestCount);
}
// The same over PositList 0..positCount; the caller makes it positIndex where the program says.
inline int findPosit(const Tables& t, std::string_view key) {
  return t.PositList.find(key.substr(0, 9), t.positCount);
}
// A new LatestList entry (key = callsign padded to 9 and a blank) reading "NEW", with an empty
// heard-count row; a full table drops its oldest entry first. Sets latestIndex.
void addLatest(State& s, std::string_view key);
// A new PositList entry at the placeholder position 0000.00N 00000.00W, unmarked, with uplink
// period 8; a full table drops its oldest entry first. Sets positIndex.
void addPosit(State& s, std::string_view key);

// The fields of a record (a PositList entry or a track line) and its mark value.
StationFields unpackFields(const StationRecord& record, double markedValue);
// The fields of PositList entry `index` (empty fields for an index outside the table).
StationFields unpackStationRecord(const Tables& t, int index);

// Stores a complete record built by the decoder into PositList entry positIndex: the record
// always replaces the entry; only when it moved beyond the movement filter does it add a track
// point and set off the alarm of the alarmed station. Returns whether it moved: the tables draw
// nothing, so the caller then has the map show the station where it now is (showMovedStation).
bool storePosition(State& s, const StationRecord& record);
// The same for a record the object editor built: always counted as moved (so always shown),
// no alarm.
void storeEditedPosition(State& s, const StationRecord& record);

// A new object the operator confirmed: the PositList slot positIndex and the LatestList slot
// latestIndex (each just beyond its count) become entries, unmarked and with no packets heard;
// the LATEST entry reads `beaconLine`.
void addObjectEntries(State& s, const BeaconRecord& beaconLine);

// LatestList entry latestIndex = its key, dayTimeStamp, a blank and the text.
void setBeaconText(State& s, std::string_view text);
// Appends to AllBeaconList; the 99th entry has the list logged and cut to its newest 10.
void appendAllBeacon(State& s, const BeaconRecord& record);
// Keeps only the newest 10 AllBeaconList entries, at 1..10.
void keepNewestBeacons(State& s);

// One more packet for LatestList entry latestIndex in the current hour (not for the own station).
void countHeard(State& s);
// Moves on to a new hour column labelled with the clock's hour; after a day the columns shift
// left so that 1..23 hold the last 23 hours, oldest first.
void rollHourColumn(State& s);

// Appends a track point; a full memory (198) is saved and restarted first.
void appendTrack(State& s, const StationRecord& record);
// TrackMemory 1..positCount = the current positions; trackCount = positCount.
void restartTrackMemory(State& s);

// The marker (column 18) of PositList entry `index`: "+" an object marked for uplink, "*" a
// reported object.
void setPositMarker(Tables& t, int index, char marker);
// U on a POSITS line: the marker "+"; with uplinking on, the entry starts again from the
// shortest period and is due now, so the next scheduler pass sends it.
void markForUplink(State& s, int index);
// The entry's uplink starts again from `periodSeconds` and is due now.
void restartUplink(State& s, int index, double periodSeconds);
// #: the entry's mark for the marked-only display, on or off.
void flipPositMark(Tables& t, int index);

// Removes LatestList entry i (1..latestCount) with its heard-count row.
void deleteLatest(State& s, int index);
// Removes PositList entry i (1..positCount) with its mark and uplink timing; the alarm and
// tracking follow their stations; the hook is released.
void deletePosit(State& s, int index);
// Alt-Z: empties the latest and position tables (not the running beacon list, the track
// memory or the own entries) and shows the LATEST screen.
void zeroMemory(State& s);

}  // namespace zeko
