// The report decoders: the information field of an accepted packet becomes a StationRecord in
// PositList (positions and objects) or the station's LatestList text (status texts). Only a
// few separators at fixed places are checked; the digits are stored as heard.
#include "decode/reports.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/text.h"
#include "console/utilities.h"
#include "decode/grid.h"
#include "map/plot.h"
#include "sensors/weather.h"
#include "stations/lists.h"
#include "stations/tables.h"
#include "transmit/morse.h"

namespace zeko {

namespace {

constexpr int OBJECT_REPORTER_COLUMN = 75;
constexpr int OBJECT_LINE_PADDING = 48;

bool endsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && sameText(text.substr(text.size() - tail.size()), tail);
}

// The last `count` characters (all of a shorter text), without copying them.
[[gnu::always_inline]] inline std::string_view lastCharacters(std::string_view text, int count) {
  const auto n = static_cast<std::size_t>(std::max(count, 0));
  return n >= text.size() ? text : text.substr(text.size() - n);
}

// The records end in long runs of blanks: they are passed many at a time.
[[gnu::always_inline]] inline std::string_view withoutTrailingBlanks(std::string_view text) {
  constexpr std::uint64_t EIGHT_BLANKS = 0x2020202020202020ULL;
  std::size_t n = text.size();
#if defined(__SSE2__)
  // Thirty-two at a time where the processor compares sixteen at once.
  const __m128i blanks = _mm_set1_epi8(' ');
  const auto blankBits = [&](std::size_t from) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from));
    return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, blanks)));
  };
  for (; n >= 32; n -= 32) {
    // Bit k stands for character k of the thirty-two: the highest one set is the last
    // non-blank.
    const std::uint32_t other = ~((blankBits(n - 16) << 16) | blankBits(n - 32));
    if (other != 0) return text.substr(0, n - static_cast<std::size_t>(std::countl_zero(other)));
  }
  if (n >= 16) {
    const std::uint32_t other = ~blankBits(n - 16) & 0xFFFFU;
    if (other != 0)
      return text.substr(0, n + 16 - static_cast<std::size_t>(std::countl_zero(other)));
    n -= 16;
  }
#endif
  for (std::uint64_t word; n >= 8; n -= 8) {
    std::memcpy(&word, text.data() + n - 8, sizeof word);
    // Once the blanks are cleared, the blanks ending the word are the zero bytes at its last
    // character's end.
    if (const std::uint64_t other = word ^ EIGHT_BLANKS; other != 0) {
      const int zeroBits = std::endian::native == std::endian::little ? std::countl_zero(other)
                                                                      : std::countr_zero(other);
      return text.substr(0, n - static_cast<std::size_t>(zeroBits / 8));
    }
  }
  while (n > 0 && text[n - 1] == ' ') --n;
  return text.substr(0, n);
}

constexpr const char* OWN_CALL_HEARD_TAG = "My?:";

// The record of a position report: srcKey, the receive time and the parts, cut and padded to
// the record.
template <typename... Texts>
StationRecord buildRecord(const State& s, const Texts&... parts) {
  return StationRecord(StationRecord::FromParts{}, s.intake.srcKey, s.frame.dayTimeStampSp,
                       parts...);
}

const BeaconRecord& latestEntry(const State& s) {
  return s.tables.LatestList[static_cast<std::size_t>(s.tables.latestIndex)];
}

// The common end of the three position decoders: the record is stored, and the station's
// LATEST line is filled or kept current. The comment of a time-stamped report starts with its
// entered time (the marker and report time) and a "/".
void completeReport(State& s, const StationRecord& record, std::string_view enteredTime = {}) {
  IntakeState& in = s.intake;
  Tables& t = s.tables;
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
  if (storePosition(s, record)) showMovedStation(s, t.positIndex);
  if (t.positIndex == s.frame.wxStationIndex) showWxLine(s, t.positIndex);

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
    if (!enteredTime.empty()) in.reportComment.append(enteredTime).append("/");
    in.reportComment.append(midView(in.tncLine, commentStart));
    commentTail = lastCharacters(in.reportComment, in.reportCommentLength);
  }
  // A comment that repeats the status text keeps the LATEST line current: its text stays, its
  // receive time becomes now.
  if (sameText(lastCharacters(stored, in.reportCommentLength), commentTail))
    setBeaconText(s, latestEntry(s).beaconTextView());
}

// "@", "z" or "*", the report time, "/", and the position core. Whether a record was built.
bool decodeTimeStamped(State& s) {
  IntakeState& in = s.intake;
  if (in.infoType != "@" && in.infoType != "*" && in.infoType != "z") return false;
  if (midView(in.tncLine, in.headerEnd + 8, 1) != "/" ||
      midView(in.tncLine, in.headerEnd + 17, 1) != "/")
    return false;
  const StationRecord record = buildRecord(s, in.infoText);
  // Course and speed present: the comment follows them.
  in.commentOffset = midView(in.tncLine, in.headerEnd + 31, 1) == "/" ? 36 : 28;
  completeReport(s, record, midView(in.infoText, 1, 7));
  return true;
}

// Any text, "!", and the position core right after it. Whether a record was built.
bool decodeFixedPosition(State& s) {
  IntakeState& in = s.intake;
  const int bang = instr(in.tncLine, "!", 7);
  // Without a "!" there is no report, whatever stands where its "." and "/" would be.
  if (bang == 0) return false;
  if (midView(in.tncLine, bang + 9, 1) != "/" || midView(in.tncLine, bang + 5, 1) != ".")
    return false;
  // With text before the "!", the whole field is the comment.
  in.commentOffset = bang - 1 == in.headerEnd ? 21 : in.headerEnd - bang + 2;
  in.headerEnd = bang - 1;
  completeReport(s, buildRecord(s, "!******/", midView(in.tncLine, bang + 1)));
  return true;
}

// "[", a 4- or 6-character locator, "]". Whether a record was built.
bool decodeGridSquare(State& s) {
  IntakeState& in = s.intake;
  if (in.infoType != "[") return false;
  const bool sixCharacters = midView(in.tncLine, in.headerEnd + 8, 1) == "]";
  const bool fourCharacters = midView(in.tncLine, in.headerEnd + 6, 1) == "]";
  if (!sixCharacters && !fourCharacters) return false;
  in.commentOffset = fourCharacters ? 7 : 9;
  const GridPosition grid = gridToPosition(in.tncLine, in.headerEnd, in.srcCall9);
  completeReport(s, buildRecord(s, "!******", grid.latLonText.view(), grid.note));
  return true;
}

// The entry on the LATEST screen, or on row 24 over any other screen.
void showBeacon(State& s) {
  IntakeState& in = s.intake;
  const std::string_view entry = latestEntry(s).view();
  if (std::string_view(s.frame.currentScreen) == "LATEST") {
    showLatestLine(s, s.tables.latestIndex);
  } else if (in.beaconRepeat == 0) {
    printAt(s, 24, 1, "Bcn:");
    s.platform.screen.print(entry.substr(0, 75));
    s.platform.screen.box(0, s.geometry.ROW24_TOP, 639, s.geometry.ROW24_BOTTOM, 10);
  }
}

}  // namespace

void decodeReports(State& s) {
  s.intake.beaconRepeat = 0;
  // The record's text is emptied only when no decoder built a record: one that did wrote over
  // the text of the line before (or emptied it for a station shown by its report).
  bool built = decodeTimeStamped(s);
  built = decodeFixedPosition(s) || built;
  built = decodeGridSquare(s) || built;
  if (!built) s.intake.newPositRecord.clear();
}

void rewriteObject(State& s) {
  IntakeState& in = s.intake;
  const int sourceLength = static_cast<int>(in.srcCall.size());
  in.srcKey.assign(midView(in.tncLine, in.headerEnd + 1, 9)).append(" ");
  // From the ">" after the real source up to and including the header's ":".
  const std::string_view path =
      midView(in.tncLine, sourceLength + 1, std::max(0, in.headerEnd - sourceLength));
  const std::string_view report = midView(in.tncLine, in.headerEnd + 10);
  // The object's key, the path, the report and the padding, written into a line of blanks.
  std::string& line = in.rewrittenLine;
  const std::size_t keyLength = in.srcKey.size();
  line.assign(keyLength + path.size() + report.size() + OBJECT_LINE_PADDING, ' ');
  copyShortText(line.data(), in.srcKey.view().data(), keyLength);
  copyShortText(line.data() + keyLength, path.data(), path.size());
  copyShortText(line.data() + keyLength + path.size(), report.data(), report.size());
  // The comment of an object line longer than a record names who reported it.
  if (static_cast<int>(line.size()) > StationRecord::RECORD_WIDTH)
    setMid(line, OBJECT_REPORTER_COLUMN,
           ShortText<5>("<").append(lastCharacters(in.srcCall, 3)).append(">"));
  in.headerEnd = static_cast<int>(in.srcKey.size() + path.size());
  in.tncLine.swap(line);
}

void handleStatusText(State& s) {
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
      appendAllBeacon(s, entry);
      soundNewTone(s, 1200, 3);
      announceInMorse(s);
      in.statusTag = "New:";
    }
  }
  if (!identification || !isOn(in.beaconRepeat)) showBeacon(s);
}

void commitPendingFix(State& s) {
  s.tables.positIndex = s.sensors.nmeaOwnIndex;
  s.intake.newPositRecord = s.sensors.nmeaOwnRecord;
  if (storePosition(s, StationRecord(s.intake.newPositRecord)))
    showMovedStation(s, s.tables.positIndex);
}

}  // namespace zeko
