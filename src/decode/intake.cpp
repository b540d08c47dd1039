// The TNC line intake: monitor lines from channel 1 through the header checks, the destination
// filter and the heard count to the decoders. Every line leaves a status tag on row 25, so the
// operator sees at a glance what became of each packet.
#include "decode/intake.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "console/utilities.h"
#include "core/text.h"
#include "decode/grid.h"
#include "decode/reports.h"
#include "platform/error.h"
#include "sensors/nmea.h"
#include "stations/tables.h"
#include "transmit/messages.h"
#include "transmit/scheduler.h"
#include "transmit/terminal.h"

namespace zeko {

namespace {

constexpr double LINE_TIMEOUT_SECONDS = 1;
constexpr int LONGEST_LINE = 128;
// Shorter lines are processed but neither they nor their tags are shown.
constexpr int SHORTEST_SHOWN_LINE = 13;
constexpr int SHORTEST_SOURCE = 3;
constexpr int LONGEST_SOURCE = 9;
// The header's ":" must come early enough to leave room for a source, a destination and a
// path, and at least 3 characters of information after it.
constexpr int LATEST_HEADER_END = 21;
// Destinations heard while only beacons are accepted: BEACON, ZEKO, MAIL, ID, CQ, DF, SKYWRN
// and QST.
constexpr std::array<std::string_view, 8> ACCEPTED_DESTINATIONS = {"BE", "ZE", "MA", "ID",
                                                                   "CQ", "DF", "SK", "QS"};
static_assert(std::all_of(ACCEPTED_DESTINATIONS.begin(), ACCEPTED_DESTINATIONS.end(),
                          [](std::string_view prefix) { return prefix.size() == 2; }));
// Two characters as one number.
constexpr int twoCharacterCode(std::string_view text) {
  return static_cast<unsigned char>(text[0]) << 8 | static_cast<unsigned char>(text[1]);
}
constexpr std::array<int, ACCEPTED_DESTINATIONS.size()> ACCEPTED_CODES = [] {
  std::array<int, ACCEPTED_DESTINATIONS.size()> codes{};
  for (std::size_t i = 0; i < codes.size(); ++i)
    codes[i] = twoCharacterCode(ACCEPTED_DESTINATIONS[i]);
  return codes;
}();
// The TNC's notice that another station has connected to it.
constexpr std::string_view CONNECT_NOTICE = "*** CONN";
constexpr double QUERY_SPREAD_SECONDS = 120;
constexpr double QUERY_MIN_DELAY_SECONDS = 10;
constexpr double WX_QUERY_SPREAD_SECONDS = 10;

// Compared with the prefix's own length, so the compiler tests the few characters in line
// instead of calling a library comparison for every line heard.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
}

// Whether the character at 1-based `position` is `c` (false beyond the end of the line): the
// header tests look at single columns of every line heard.
bool charIs(std::string_view text, int position, char c) {
  return position >= 1 && static_cast<std::size_t>(position) <= text.size() &&
         text[static_cast<std::size_t>(position - 1)] == c;
}

// The key of the own station's records, for sentences from the TNC's own GPS port.
std::string ownKey(State& s) {
  return s.tables.PositList[0].key();
}

void drawViewMark(State& s) {
  if (isOn(s.intake.viewOn))
    s.platform.screen.box(0, s.geometry.ROW23_TOP, 639, s.geometry.ROW24_TOP, 14);
}

// A TNC or mailbox prompt glued to the front of a monitored line.
void dropPrompt(std::string& line) {
  if (startsWith(line, "cmd:") || startsWith(line, "pms:")) line.erase(0, 4);
}

// Sentences from a GPS wired to the TNC; true when the line was one.
bool takeTncSentence(State& s) {
  IntakeState& in = s.intake;
  if (isOn(s.sensors.spmOn) && startsWith(in.tncLine, "$") && charIs(in.tncLine, 7, ',')) {
    decodeSentence(s, in.tncLine, 0, ownKey(s));
    in.statusTag = "SPM:";
    return true;
  }
  if (startsWith(in.tncLine, "$GPVTG")) {
    in.statusTag = "LN2:";
    decodeVtg(s, in.tncLine, 0, ownKey(s));
    return true;
  }
  return false;
}

// The source before the first ">" at or after position 4; false when the packet goes no
// further (no usable source, or the own station heard back through a digipeater).
bool takeSource(State& s) {
  IntakeState& in = s.intake;
  const int sourceLength = instr(in.tncLine, ">", 4) - 1;
  if (sourceLength < SHORTEST_SOURCE || sourceLength > LONGEST_SOURCE) {
    in.statusTag = "No>:";
    return false;
  }
  const std::string_view source =
      std::string_view(in.tncLine).substr(0, static_cast<std::size_t>(sourceLength));
  if (source == s.settings.myCall) {
    in.statusTag = "My:";
    return false;
  }
  in.srcCall = source;
  // Copied whole from the field before: a fixed-size copy instead of one of the source's length.
  in.srcCall9 = in.srcCall;
  in.srcCall9.padTo(9);
  in.srcKey = in.srcCall9;
  in.srcKey.append(" ");
  in.destPrefix.assign(midView(in.tncLine, sourceLength + 2, 2));
  return true;
}

bool destinationAccepted(State& s) {
  if (!isOn(s.settings.beaconsOnly)) return true;
  // Two characters compared as one number, not by a library comparison for each destination.
  const std::string_view heard = s.intake.destPrefix;
  if (heard.size() == 2)
    for (int accepted : ACCEPTED_CODES)
      if (twoCharacterCode(heard) == accepted) return true;
  s.intake.statusTag = "To?:";
  return false;
}

bool headerEndFound(State& s) {
  IntakeState& in = s.intake;
  in.headerEnd = instr(in.tncLine, ":", 7);
  if (in.headerEnd > LATEST_HEADER_END || in.headerEnd > in.lineLength() - 3) {
    in.statusTag = "Hdr?";
    return false;
  }
  return true;
}

void countStation(State& s) {
  IntakeState& in = s.intake;
  s.tables.latestIndex = findLatest(s.tables, in.srcKey);
  if (s.tables.latestIndex == -1) {
    addLatest(s, in.srcKey);
    in.statusTag = "Add:";
  }
  countHeard(s);
}

// An information field that is plain text: a query, a ping or a status text.
void takeText(State& s) {
  IntakeState& in = s.intake;
  if (startsWithUpper(in.infoText, "?ZEKO?")) {
    queryReply(s, 1);
  } else if (startsWith(in.infoText, "?WX?")) {
    // Someone asks for weather: the own position report, which carries it, goes out soon.
    schedulePositionReport(s, s.timer() + s.platform.random.next() * WX_QUERY_SPREAD_SECONDS);
  } else if (startsWith(in.infoText, "Ping! ")) {
    // A ping test packet: hearing it is all there is to it.
  } else {
    handleStatusText(s);
  }
}

void dispatchInformation(State& s) {
  IntakeState& in = s.intake;
  if (in.infoType != "$" && charIs(in.tncLine, in.headerEnd + 7, ','))
    if (restoreGgaName(in.tncLine, in.headerEnd)) in.infoType = "$";
  if (in.infoType == "$") {
    decodeSentence(s, in.tncLine, in.headerEnd, in.srcKey);
    in.statusTag.assign(midView(in.tncLine, in.headerEnd + 4, 3)).append(":");
    drawViewMark(s);
    return;
  }
  in.statusTag = "ZEK:";
  in.infoText.assign(midView(in.tncLine, in.headerEnd + 1));
  decodeReports(s);
  if (!in.newPositRecord.empty()) {
    drawViewMark(s);
    return;
  }
  takeText(s);
}

// Steps from the length check to the decoders; each check that fails leaves its tag and
// ends the line's processing.
void examineLine(State& s) {
  IntakeState& in = s.intake;
  if (in.lineLength() > LONGEST_LINE) {
    in.statusTag = "Long";
    return;
  }
  if (in.lineLength() >= SHORTEST_SHOWN_LINE) showStatus(s, 5, in.tncLine);
  if (takeTncSentence(s)) return;
  if (!takeSource(s) || !destinationAccepted(s) || !headerEndFound(s)) return;
  countStation(s);
  if (charIs(in.tncLine, in.headerEnd + 10, ':')) {
    in.statusTag = "Msg:";
    receiveMessage(s, in.tncLine, in.headerEnd, in.srcCall9);
    return;
  }
  if (charIs(in.tncLine, in.headerEnd + 10, '*')) rewriteObject(s);
  in.infoType.assign(midView(in.tncLine, in.headerEnd + 1, 1));
  dispatchInformation(s);
}

void connectAlarm(State& s) {
  for (int round = 0; round < 3; ++round) {
    s.platform.speaker.tone(200, 3);
    s.platform.speaker.tone(700, 3);
    s.platform.speaker.tone(1500, 3);
  }
}

// How many control characters stand in front of the text: the line feed that follows each
// carriage return, and any other.
inline std::size_t leadingControls(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) < 32) ++first;
  return first;
}

// Drops them from a line.
void dropLeadingControls(std::string& line) {
  if (const std::size_t first = leadingControls(line); first > 0) line.erase(0, first);
}

// The whole buffer as the line, possibly empty, possibly without its end.
void takeBufferAsLine(IntakeState& in) {
  in.tncLine = std::move(in.tncBuffer);
  in.tncBuffer.clear();
  dropLeadingControls(in.tncLine);
}

// Where the first line in the buffer ends (its carriage return) at or after `from`; npos when
// no line is complete. What a line leaves behind is mostly its line feed alone, which is looked
// at here rather than by a library search.
inline std::size_t lineEndIn(const std::string& buffer, std::size_t from) {
  constexpr std::size_t SHORT_REST = 8;
  if (buffer.size() - from > SHORT_REST) return buffer.find('\r', from);
  for (std::size_t i = from; i < buffer.size(); ++i)
    if (buffer[i] == '\r') return i;
  return std::string::npos;
}

// The line that ends at `lineEnd` becomes the work line without the control characters in
// front of it (the line feed after the last line's carriage return); the buffer keeps what
// follows its carriage return.
inline void takeLineEndingAt(IntakeState& in, std::size_t lineEnd) {
  const std::string& buffer = in.tncBuffer;
  const std::size_t first = leadingControls(std::string_view(buffer.data(), lineEnd));
  // Appended to the emptied line: unlike an assignment, no check that the two overlap.
  in.tncLine.clear();
  in.tncLine.append(buffer.data() + first, lineEnd - first);
  if (lineEnd + 1 == buffer.size())
    in.tncBuffer.clear();
  else
    in.tncBuffer.erase(0, lineEnd + 1);
}

// The line read, shown, examined and tagged on row 25; `connectNotice` becomes the line when it
// is the TNC's connect notice, else empty.
void takeLine(State& s, std::string& connectNotice) {
  IntakeState& in = s.intake;
  if (isOn(in.viewOn)) printAt(s, 24, 1, in.tncLine);
  dropPrompt(in.tncLine);
  // The notice is taken from the line as the TNC printed it, before an object report is
  // rewritten under its own name, so no packet heard on the air can pass for it.
  if (startsWith(in.tncLine, CONNECT_NOTICE))
    connectNotice = in.tncLine;
  else
    connectNotice.clear();
  examineLine(s);
  if (in.lineLength() >= SHORTEST_SHOWN_LINE) showStatus(s, 1, in.statusTag);
}

// The line was lost in the middle of a line: what came of it is taken now, as the read time-out
// would take it, and is never joined to the first line after the reconnection.
void takeLineCutShort(State& s, const ZekoError& e) {
  if (e.number() == ERR_DEVICE_IO && !s.intake.tncBuffer.empty()) {
    s.intake.statusTag = "Hrd:";
    takeBufferAsLine(s.intake);
    std::string connectNotice;
    takeLine(s, connectNotice);
  }
}

// tncBytesWaiting, inline for the intake's own reads: two or three a line heard.
inline int bytesOnTnc(State& s) {
  try {
    return s.channels.tnc ? s.channels.tnc->bytesWaiting() : 0;
  } catch (const ZekoError& e) {
    takeLineCutShort(s, e);
    throw;
  }
}

}  // namespace

void readTncLine(State& s, double timeoutSeconds) {
  IntakeState& in = s.intake;
  // The front of the buffer already looked at: it holds no carriage return.
  std::size_t searched = 0;
  double start = 0;
  for (bool reading = false;; reading = true) {
    // A complete line is taken as it stands; the clock is read only while one is awaited.
    const auto lineEnd = lineEndIn(in.tncBuffer, searched);
    if (lineEnd != std::string::npos) {
      takeLineEndingAt(in, lineEnd);
      return;
    }
    searched = in.tncBuffer.size();
    if (!reading) {
      start = s.timer();
    } else if (std::fabs(s.timer() - start) >= timeoutSeconds) {
      takeBufferAsLine(in);
      return;
    }
    // A TNC sends no line longer than its receive buffer: a longer run of bytes without an end
    // is taken as a line (a "Long" one), so the buffer stays bounded whatever comes in.
    if (searched > static_cast<std::size_t>(TNC_BUFFER_BYTES)) {
      takeBufferAsLine(in);
      return;
    }
    const int waiting = bytesOnTnc(s);
    if (waiting > 0) {
      s.channels.tnc->readAppend(in.tncBuffer, waiting);
      pollWhileBusy(s);
    } else {
      pollPlatformUntil(s, start + timeoutSeconds);
    }
  }
}

int tncBytesWaiting(State& s) {
  return bytesOnTnc(s);
}

void readPackets(State& s) {
  IntakeState& in = s.intake;
  std::string connectNotice;
  // Several lines often arrive in one read (a network TNC sends them in one packet, and bytes
  // pile up while a prompt is open): the burst goes on while one is complete in the buffer.
  for (;;) {
    if (bytesOnTnc(s) > 0) {
      in.statusTag = "Hrd:";
      readTncLine(s, LINE_TIMEOUT_SECONDS);
    } else {
      // A line already complete in the buffer is taken as the read would take it at once.
      const auto lineEnd = lineEndIn(in.tncBuffer, 0);
      if (lineEnd == std::string::npos) break;
      in.statusTag = "Hrd:";
      takeLineEndingAt(in, lineEnd);
    }
    if (s.platform.situation) s.platform.situation->lineHeard(s.timer(), in.tncLine);
    takeLine(s, connectNotice);
    pollWhileBusy(s);
  }
  if (!connectNotice.empty()) {
    connectAlarm(s);
    enterTncTerminal(s, connectNotice);
  }
}

void flushTnc(State& s) {
  s.intake.tncBuffer.clear();
  const int waiting = tncBytesWaiting(s);
  if (waiting > 0) s.channels.tnc->read(waiting);
}

void queryReply(State& s, double factor) {
  const double delay =
      factor * intPart(s.platform.random.next() * QUERY_SPREAD_SECONDS * s.frame.hfFactor) +
      QUERY_MIN_DELAY_SECONDS;
  scheduleAllReports(s, s.timer() + delay);
}

}  // namespace zeko
