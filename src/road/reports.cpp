// The packet road for reports: what becomes of a decoded position report and of a status text,
// in the order the operator sees it: the tables, the track memory, the map, the weather line,
// the LATEST line, the beacon log, the announcement.
#include "road/reports.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "console/utilities.h"
#include "core/text.h"
#include "decode/reports.h"
#include "files/beacon_log.h"
#include "files/track_history.h"
#include "map/plot.h"
#include "sensors/weather.h"
#include "stations/lists.h"
#include "stations/tables.h"
#include "transmit/morse.h"

namespace zeko {

namespace {

constexpr const char* OWN_CALL_HEARD_TAG = "My?:";

const BeaconRecord& latestEntry(const State& s) {
  return s.tables.LatestList[static_cast<std::size_t>(s.tables.latestIndex)];
}

// The common end of the three position decoders: the record is stored, and the station's
// LATEST line is filled or kept current. The comment of a time-stamped report starts with its
// entered time (the marker and report time) and a "/".
void completeReport(State& s, const PositionReport& report) {
  IntakeState& in = s.intake;
  Tables& t = s.tables;
  const StationRecord& record = report.record;
  // A record's text left from the line before is written over in place.
  constexpr auto WIDTH = static_cast<std::size_t>(StationRecord::RECORD_WIDTH);
  if (in.newPositRecord.size() == WIDTH)
    std::memcpy(in.newPositRecord.data(), record.view().data(), WIDTH);
  else
    in.newPositRecord.assign(record.view());
  const int commentStart = in.headerEnd + in.commentOffset;
  in.reportCommentLength = std::max(0, in.lineLength() - commentStart + 1);
  in.statusTag = "Pos:";
  const int index = findPosit(t, in.srcKey);
  // Only this station writes its own record: a report heard under the own callsign (an
  // object named like it, somebody's mistake) is dropped, so it is never sent as ours.
  if (index == 0) {
    in.statusTag = OWN_CALL_HEARD_TAG;
    return;
  }
  t.positIndex = index;
  if (t.positIndex == -1) {
    addPosit(s, in.srcKey);
    in.statusTag = "Add:";
  }
  storeStationPosition(s, record);
  if (t.positIndex == s.sensors.wxStationIndex) showWxLine(s, t.positIndex);

  const std::string_view stored = withoutTrailingBlanks(latestEntry(s).view());
  // The comment is the entered prefix and the line from its start on; only its last
  // reportCommentLength characters are compared, which (with the start inside the line) are
  // the line's own, so nothing is copied.
  std::string_view commentTail;
  if (endsWith(stored, "NEW")) {
    // A station that has never sent a status text shows its position report as its text.
    commentTail = lastCharacters(in.infoText, in.reportCommentLength);
    in.newPositRecord.clear();
  } else if (commentStart >= 1) {
    commentTail = midView(in.tncLine, commentStart);
  } else {
    in.reportComment.clear();
    if (!report.enteredTime.empty()) in.reportComment.append(report.enteredTime).append("/");
    in.reportComment.append(midView(in.tncLine, commentStart));
    commentTail = lastCharacters(in.reportComment, in.reportCommentLength);
  }
  // A comment that repeats the status text keeps the LATEST line current: its text stays, its
  // receive time becomes now.
  if (sameText(lastCharacters(stored, in.reportCommentLength), commentTail))
    setBeaconText(s, latestEntry(s).beaconTextView());
}

// The entry on the LATEST screen, or on row 24 over any other screen.
void showBeacon(State& s) {
  IntakeState& in = s.intake;
  const std::string_view entry = latestEntry(s).view();
  if (s.frame.currentScreen == ScreenKind::Latest) {
    showLatestLine(s, s.tables.latestIndex);
  } else if (in.beaconRepeat == 0) {
    printAt(s, 24, 1, "Bcn:");
    s.platform.screen.print(entry.substr(0, 75));
    s.platform.screen.box(0, s.geometry.ROW24_TOP, 639, s.geometry.ROW24_BOTTOM, 10);
  }
}

}  // namespace

void storeStationPosition(State& s, const StationRecord& record) {
  if (!storePosition(s, record)) return;
  addTrackPoint(s, record);
  showMovedStation(s, s.tables.positIndex);
}

void takeReports(State& s) {
  s.intake.beaconRepeat = 0;
  // The record's text is emptied only when no decoder built a record: one that did wrote over
  // the text of the line before (or emptied it for a station shown by its report).
  bool built = false;
  if (const auto report = decodeTimeStamped(s)) {
    completeReport(s, *report);
    built = true;
  }
  if (const auto report = decodeFixedPosition(s)) {
    completeReport(s, *report);
    built = true;
  }
  if (const auto report = decodeGridSquare(s)) {
    completeReport(s, *report);
    built = true;
  }
  if (!built) s.intake.newPositRecord.clear();
}

void takeStatusText(State& s) {
  IntakeState& in = s.intake;
  // The entry is written below, in place: the reference stays the station's.
  const BeaconRecord& entry = latestEntry(s);
  const std::string_view stored = withoutTrailingBlanks(entry.view());
  // The text compares as it would be stored: cut to the record and without trailing blanks
  // (most texts end in a character and are compared as they stand).
  std::string_view heard = std::string_view(in.infoText).substr(0, BeaconRecord::TEXT_WIDTH);
  if (!heard.empty() && heard.back() == ' ') heard = withoutTrailingBlanks(heard);
  if (endsWith(stored, heard)) in.beaconRepeat = -1;
  const bool identification = in.destPrefix == "ID";
  if (!identification || endsWith(stored, "NEW") || isOn(in.beaconRepeat)) {
    in.statusTag = "BCN:";
    setBeaconText(s, in.infoText);
    if (!isOn(in.beaconRepeat) && isOn(s.settings.beaconsOnly)) {
      recordBeacon(s, entry);
      soundNewTone(s, 1200, 3);
      announceInMorse(s);
      in.statusTag = "New:";
    }
  }
  if (!identification || !isOn(in.beaconRepeat)) showBeacon(s);
}

}  // namespace zeko
