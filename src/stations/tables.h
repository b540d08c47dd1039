// The operations on the station tables: finding, adding, storing and removing entries, the
// running beacon list, the heard counts and the track memory.
#pragma once

#include <string_view>

#include "state/tables_state.h"

namespace zeko {

struct State;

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
// The same into fields already there, every one overwritten: their texts keep their room, so
// a record read again over the last one's fields needs no new memory.
void unpackFieldsInto(StationFields& fields, const StationRecord& record, double markedValue);
// The fields of PositList entry `index` (empty fields for an index outside the table).
StationFields unpackStationRecord(const Tables& t, int index);

// Stores a complete record built by the decoder into PositList entry positIndex: the record
// always replaces the entry; only when it moved beyond the movement filter does it set off the
// alarm of the alarmed station. Returns whether it moved: the tables keep no track and draw
// nothing, so the packet road then adds the track point and shows the station where it is now.
bool storePosition(State& s, const StationRecord& record);
// The same for a record the object editor built: always counted as moved, no alarm. False when
// positIndex is no entry.
bool storeEditedPosition(State& s, const StationRecord& record);

// A new object the operator confirmed: the PositList slot positIndex and the LatestList slot
// latestIndex (each just beyond its count) become entries, unmarked and with no packets heard;
// the LATEST entry reads `beaconLine`.
void addObjectEntries(State& s, const BeaconRecord& beaconLine);

// LatestList entry latestIndex = its key, dayTimeStamp, a blank and the text.
void setBeaconText(State& s, std::string_view text);
// Appends to AllBeaconList; the beacon log empties it before it is full, and a full list takes
// nothing more.
void appendAllBeacon(State& s, const BeaconRecord& record);
// Whether AllBeaconList is full and must be logged.
inline bool allBeaconsFull(const Tables& t) {
  return t.allCount >= ALL_BEACON_CAPACITY;
}
// Keeps only the newest 10 AllBeaconList entries, at 1..10.
void keepNewestBeacons(State& s);

// One more packet for LatestList entry latestIndex in the current hour (not for the own station).
void countHeard(State& s);
// Moves on to a new hour column labelled with the clock's hour; after a day the columns shift
// left so that 1..23 hold the last 23 hours, oldest first.
void rollHourColumn(State& s);

// Appends a track point to TrackMemory; the track history restarts it when full, and a full
// memory takes nothing more.
void appendTrack(State& s, const StationRecord& record);
// Whether TrackMemory is full (198 points) and must be saved before the next point.
inline bool trackMemoryFull(const Tables& t) {
  return t.trackCount >= TRACK_CAPACITY;
}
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
