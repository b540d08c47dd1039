// The station table operations: finding, adding, storing and removing entries, and keeping
// everything that belongs to an entry (heard counts, mark, uplink timing, alarm and tracking)
// with it whenever entries shift.
#include "stations/tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "state/state.h"
#include "stations/lists.h"

namespace zeko {

namespace {

// Columns 18-51 of a new position entry: no report time, no position, no course or speed.
constexpr const char* NEW_POSIT_TEXT = "@******/0000.00N/00000.00W/000/000";
// Columns 17-80 of the usual new position entry (a DDHHMM stamp in columns 11-16): the blank
// after the stamp, the text and the blanks after it, copied as one block.
constexpr std::size_t NEW_POSIT_STAMP_WIDTH = 6;
constexpr std::string_view NEW_POSIT_TAIL =
    " @******/0000.00N/00000.00W/000/000                             ";
static_assert(NEW_POSIT_TAIL.size() == StationRecord::RECORD_WIDTH - 10 - NEW_POSIT_STAMP_WIDTH);
constexpr const char* NEW_BEACON_TEXT = "NEW";
constexpr std::string_view KEY_BLANKS = "          ";

// Columns 1-10 of a new entry: the key cut or padded to 10, as two parts of an assign.
std::string_view keyPart(std::string_view key) {
  return key.substr(0, KEY_BLANKS.size());
}
std::string_view keyPadding(std::string_view key) {
  return KEY_BLANKS.substr(std::min(key.size(), KEY_BLANKS.size()));
}

// A selection of an entry after entry `removed` left its table: it follows its station down,
// or becomes none when its station is the one removed.
int followRemoval(int index, int removed) {
  if (index == removed) return -1;
  return index > removed ? index - 1 : index;
}

// Entry `index` (1..latestCount) leaves LatestList; the later entries move down one with their
// heard-count rows, and the entry being worked on stays on its station. Entry 1 of a full table
// leaves by turning the ring.
void removeLatestEntry(Tables& t, int index) {
  if (index == 1 && t.latestCount == LATEST_CAPACITY) {
    t.LatestList.turn();
    t.HeardCounts.turn();
    t.HeardCounts.clearRow(t.latestCount);
  } else {
    std::copy(t.LatestList.begin() + index + 1, t.LatestList.begin() + t.latestCount + 1,
              t.LatestList.begin() + index);
    t.HeardCounts.removeRow(index, t.latestCount);
  }
  t.LatestList[t.latestCount].clear();
  --t.latestCount;
  t.latestIndex = followRemoval(t.latestIndex, index);
}

// Entry `index` (1..positCount) leaves PositList; the later entries move down one with their
// mark and uplink timing, and the entry being worked on, the alarm and the tracking stay on
// their stations. The uplink timing of the last entry stays where it was. Entry 1 of a full
// table leaves by turning the ring.
void removePositEntry(Tables& t, int index) {
  const int last = t.positCount;
  if (index == 1 && last == POSIT_CAPACITY) {
    t.PositList.turn();
    t.positMarked.turn();
    t.uplinkNextDue.turn();
    t.uplinkPeriod.turn();
    t.uplinkNextDue[last] = t.uplinkNextDue[last - 1];
    t.uplinkPeriod[last] = t.uplinkPeriod[last - 1];
  } else {
    std::copy(t.PositList.begin() + index + 1, t.PositList.begin() + last + 1,
              t.PositList.begin() + index);
    for (int i = index; i < last; ++i) {
      t.positMarked[i] = t.positMarked[i + 1];
      t.uplinkNextDue[i] = t.uplinkNextDue[i + 1];
      t.uplinkPeriod[i] = t.uplinkPeriod[i + 1];
    }
  }
  t.PositList[last].clear();
  t.positMarked[last] = 0;
  --t.positCount;
  t.positIndex = followRemoval(t.positIndex, index);
  t.alarmIndex = followRemoval(t.alarmIndex, index);
  t.trackedIndex = followRemoval(t.trackedIndex, index);
  t.hookedIndex = followRemoval(t.hookedIndex, index);
  if (t.hookedIndex < 0) t.hooked = 0;
}

bool isLetter(char c, char letter) {
  return c == letter || c == letter - 'A' + 'a';
}

// The reading of texts that are not plain hundredths, out of the way of the usual one.
[[gnu::noinline]] bool readNumbersDiffer(std::string_view now, std::string_view before,
                                         double limit) {
  return std::fabs(readNumber(now) - readNumber(before)) > limit;
}

// Whether two coordinate texts, read as numbers, differ by more than `limit`, given their
// hundredths (-1 for a text that is not plain hundredths). Texts of plain hundredths are
// compared as whole hundredths: their readings lie far closer to them than the limit (a
// threshold and a millionth) lies to any whole number of hundredths.
[[gnu::always_inline]] inline bool differMoreThan(std::int64_t a, std::int64_t b,
                                                  std::string_view now, std::string_view before,
                                                  double limit) {
  if (a >= 0 && b >= 0) return static_cast<double>(a > b ? a - b : b - a) > limit * 100;
  return readNumbersDiffer(now, before, limit);
}

// Whether the new record lies beyond the movement filter from the stored one. The texts hold
// hundredths of a minute, so a change of exactly the threshold stays inside it.
bool movedBeyond(const StationRecord& now, const StationRecord& before, double threshold) {
  const std::string_view nowText = now.view();
  const std::string_view beforeText = before.view();
  // Columns 26-42 as they were cannot have moved: most reports of a fixed station read so.
  if (std::memcmp(nowText.data() + 25, beforeText.data() + 25, 17) == 0) return false;
  const double limit = threshold + 1e-6;
  return differMoreThan(fixedHundredths<25, 7>(nowText), fixedHundredths<25, 7>(beforeText),
                        now.latitudeNumberText(), before.latitudeNumberText(), limit) ||
         differMoreThan(fixedHundredths<34, 8>(nowText), fixedHundredths<34, 8>(beforeText),
                        now.longitudeNumberText(), before.longitudeNumberText(), limit);
}

bool positIndexInUse(const Tables& t) {
  return t.positIndex >= 0 && t.positIndex <= t.positCount;
}

}  // namespace

void addLatest(State& s, std::string_view key) {
  Tables& t = s.tables;
  if (t.latestCount == LATEST_CAPACITY) {
    // The oldest entry is dropped by turning the ring, as removeLatestEntry does; the entry and
    // heard-count row it leaves at the end are the new entry's, written whole below.
    t.LatestList.turn();
    t.HeardCounts.turn();
    --t.latestCount;
  } else if (t.latestCount > LATEST_CAPACITY) {
    removeLatestEntry(t, 1);
  }
  const int index = ++t.latestCount;
  t.LatestList[index].assignEntry(key, s.frame.dayTimeStamp, NEW_BEACON_TEXT);
  t.HeardCounts.clearRow(index);
  t.latestIndex = index;
}

void addPosit(State& s, std::string_view key) {
  Tables& t = s.tables;
  if (t.positCount == POSIT_CAPACITY) {
    // The oldest entry is dropped by turning the rings, as removePositEntry does; the entry,
    // mark and uplink timing it leaves at the end are the new entry's, written below, so only
    // the selections that follow their stations are moved.
    t.PositList.turn();
    t.positMarked.turn();
    t.uplinkNextDue.turn();
    t.uplinkPeriod.turn();
    --t.positCount;
    t.alarmIndex = followRemoval(t.alarmIndex, 1);
    t.trackedIndex = followRemoval(t.trackedIndex, 1);
    t.hookedIndex = followRemoval(t.hookedIndex, 1);
    if (t.hookedIndex < 0) t.hooked = 0;
  } else if (t.positCount > POSIT_CAPACITY) {
    removePositEntry(t, 1);
  }
  const int index = ++t.positCount;
  StationRecord& entry = t.PositList[index];
  if (key.size() == KEY_BLANKS.size() && s.frame.dayTimeStamp.size() == NEW_POSIT_STAMP_WIDTH)
    entry = StationRecord(StationRecord::FromParts{}, key, s.frame.dayTimeStamp, NEW_POSIT_TAIL);
  else
    entry.assignFresh({keyPart(key), keyPadding(key), s.frame.dayTimeStamp, " ", NEW_POSIT_TEXT});
  t.uplinkNextDue[index] = 0;
  t.uplinkPeriod[index] = 8;
  t.positMarked[index] = 0;
  t.positIndex = index;
}

void unpackFieldsInto(StationFields& f, const StationRecord& record, double markedValue) {
  f.workRecord = record;
  f.recCall.assign(midView(record.view(), 1, 9));
  f.recReceived.assign(record.receivedText());
  f.recMarker = record.marker();
  f.recEntered.assign(record.enteredField());
  f.recSymbol = record.symbol();
  const std::string_view courseText = midView(record.view(), 45, 3);
  const std::string_view speedText = midView(record.view(), 49, 3);
  f.recMarkedValue = markedValue;
  f.recIsWide = upper(record.wideText()) == "WIDE" ? ON : OFF;

  // Without N or S in column 33 the record has no valid position: both coordinates stay 0, so
  // the station is neither plotted nor hooked.
  f.stationLat = 0;
  f.stationLon = 0;
  const char north = record.latitudeHemisphere();
  if (isLetter(north, 'N') || isLetter(north, 'S')) {
    const double lat =
        readNumber(record.latitudeDegreesText()) + readNumber(record.latitudeMinutesText()) / 60;
    f.stationLat = isLetter(north, 'N') ? lat : -lat;
    const double lon =
        readNumber(record.longitudeDegreesText()) + readNumber(record.longitudeMinutesText()) / 60;
    f.stationLon = isLetter(record.longitudeHemisphere(), 'E') ? -lon : lon;
  }

  const auto reportedNumber = [](std::string_view text) {
    return text.find('%') != std::string_view::npos ? 0.0 : readNumber(text);
  };
  f.recCourse = reportedNumber(courseText);
  f.recSpeed = reportedNumber(speedText);
  // Course and speed of "000"/"000" still hold their columns; other texts there (an object's
  // "object", a digipeater's "WIDE") are part of the comment.
  const bool zeroPair = courseText == "000" && speedText == "000";
  f.recCommentCol = f.recCourse != 0 || f.recSpeed != 0 || zeroPair
                        ? StationRecord::COMMENT_COLUMN
                        : StationRecord::SHORT_COMMENT_COLUMN;
  f.recCourseText.assign(f.recCourse == 0 ? std::string_view("000") : courseText);
  f.recSpeedText.assign(f.recSpeed == 0 ? std::string_view("000") : speedText);
  f.recComment.assign(record.viewFrom(f.recCommentCol));
}

StationFields unpackFields(const StationRecord& record, double markedValue) {
  StationFields f;
  unpackFieldsInto(f, record, markedValue);
  return f;
}

StationFields unpackStationRecord(const Tables& t, int index) {
  if (index < 0 || index > POSIT_CAPACITY + 1) return {};
  return unpackFields(t.PositList[index], t.positMarked[index]);
}

bool storePosition(State& s, const StationRecord& record) {
  Tables& t = s.tables;
  if (!positIndexInUse(t)) return false;
  s.sensors.nmeaFixPendingSince = 0;
  const double threshold = isOn(s.settings.dupeFilterOff) ? DUPE_THRESHOLD_OFF : DUPE_THRESHOLD;
  StationRecord& stored = t.PositList[t.positIndex];
  const bool moved = movedBeyond(record, stored, threshold);
  if (moved && t.positIndex == t.alarmIndex) s.tables.alarmTriggered = ON;
  stored = record;
  return moved;
}

bool storeEditedPosition(State& s, const StationRecord& record) {
  Tables& t = s.tables;
  if (!positIndexInUse(t)) return false;
  t.PositList[t.positIndex] = record;
  return true;
}

void addObjectEntries(State& s, const BeaconRecord& beaconLine) {
  Tables& t = s.tables;
  if (t.positIndex != t.positCount + 1 || t.latestIndex != t.latestCount + 1) return;
  if (t.positIndex > POSIT_CAPACITY || t.latestIndex > LATEST_CAPACITY) return;
  t.positCount = t.positIndex;
  t.latestCount = t.latestIndex;
  t.positMarked[t.positIndex] = 0;
  t.LatestList[t.latestIndex] = beaconLine;
  t.HeardCounts.clearRow(t.latestIndex);
}

void setBeaconText(State& s, std::string_view text) {
  Tables& t = s.tables;
  if (t.latestIndex < 0 || t.latestIndex > t.latestCount) return;
  // The key stays as it stands, so the entry keeps its place in the search index.
  t.LatestList.edit(static_cast<std::size_t>(t.latestIndex), [&](BeaconRecord& entry) {
    entry.setReceivedAndText(s.frame.dayTimeStamp, text);
  });
}

void appendAllBeacon(State& s, const BeaconRecord& record) {
  Tables& t = s.tables;
  // Never past the list's end, whoever forgot to log it.
  if (t.allCount >= ALL_BEACON_CAPACITY) return;
  t.AllBeaconList[++t.allCount] = record;
}

void keepNewestBeacons(State& s) {
  Tables& t = s.tables;
  if (t.allCount <= ALL_BEACON_KEPT) return;
  const int first = t.allCount - ALL_BEACON_KEPT + 1;
  for (int i = 1; i <= ALL_BEACON_KEPT; ++i) t.AllBeaconList[i] = t.AllBeaconList[first + i - 1];
  for (int i = ALL_BEACON_KEPT + 1; i <= t.allCount; ++i) t.AllBeaconList[i].clear();
  t.allCount = ALL_BEACON_KEPT;
}

void countHeard(State& s) {
  Tables& t = s.tables;
  if (t.latestIndex > 0 && t.latestIndex <= t.latestCount)
    ++t.HeardCounts.at(t.hourColumn, t.latestIndex);
}

void rollHourColumn(State& s) {
  Tables& t = s.tables;
  ++t.hourColumn;
  t.HeardCounts.at(t.hourColumn, 0) =
      static_cast<std::int16_t>(readNumber(mid(s.frame.dayTimeStamp, 3, 2)));
  if (t.hourColumn <= 23) return;
  // A day is full: every column moves one hour to the left, the oldest hour (column 1) is
  // lost; column 0 keeps what was counted before the first hour change.
  for (int b = 1; b <= t.hourColumn; ++b)
    for (int r = 0; r <= t.latestCount; ++r) t.HeardCounts.at(b, r) = t.HeardCounts.at(b + 1, r);
  --t.hourColumn;
}

void appendTrack(State& s, const StationRecord& record) {
  Tables& t = s.tables;
  // Never past the memory's end: a full memory the disk refused takes no more points.
  if (trackMemoryFull(t)) return;
  t.TrackMemory[++t.trackCount] = record;
}

void restartTrackMemory(State& s) {
  Tables& t = s.tables;
  for (int i = 1; i <= t.positCount; ++i) t.TrackMemory[i] = t.PositList[i];
  t.trackCount = t.positCount;
}

void setPositMarker(Tables& t, int index, char marker) {
  StationRecord record = t.PositList[index];
  record.setMarker(marker);
  t.PositList[index] = record;
}

void markForUplink(State& s, int index) {
  Tables& t = s.tables;
  setPositMarker(t, index, '+');
  if (!isOn(s.settings.uplinkOn) || index > POSIT_CAPACITY) return;
  t.uplinkPeriod[static_cast<std::size_t>(index)] = 8;
  t.uplinkNextDue[static_cast<std::size_t>(index)] = s.timer();
}

void restartUplink(State& s, int index, double periodSeconds) {
  Tables& t = s.tables;
  if (index < 0 || index > POSIT_CAPACITY) return;
  t.uplinkPeriod[static_cast<std::size_t>(index)] = periodSeconds;
  t.uplinkNextDue[static_cast<std::size_t>(index)] = s.timer();
}

void flipPositMark(Tables& t, int index) {
  flipSwitch(t.positMarked[static_cast<std::size_t>(index)]);
}

void deleteLatest(State& s, int index) {
  Tables& t = s.tables;
  if (index < 1 || index > t.latestCount) return;
  removeLatestEntry(t, index);
}

void deletePosit(State& s, int index) {
  Tables& t = s.tables;
  if (index < 1 || index > t.positCount) return;
  removePositEntry(t, index);
  t.hooked = OFF;
}

void zeroMemory(State& s) {
  Tables& t = s.tables;
  for (int i = 1; i <= t.latestCount; ++i) {
    t.LatestList[i].clear();
    for (int h = 1; h <= t.hourColumn; ++h) t.HeardCounts.at(h, i) = 0;
  }
  t.latestCount = 0;
  for (int i = 1; i <= t.positCount; ++i) {
    t.PositList[i].clear();
    t.positMarked[i] = 0;
  }
  t.positCount = 0;
  t.latestIndex = -1;
  t.positIndex = -1;
  t.alarmIndex = -1;
  t.trackedIndex = -1;
  s.frame.lastCommandKey = "L";
  showLatest(s);
}

}  // namespace zeko
