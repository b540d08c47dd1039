// The packet road for lines heard: read from the TNC link, examined by the intake, then taken
// where the line belongs — a message to transmit, a sentence to the fixes, a report or a status
// text to the tables and the map, a query to the scheduler.
#include "road/heard_lines.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/utilities.h"
#include "core/text.h"
#include "decode/intake.h"
#include "link/tnc_link.h"
#include "road/fixes.h"
#include "road/reports.h"
#include "transmit/messages.h"
#include "transmit/scheduler.h"
#include "transmit/terminal.h"

namespace zeko {

namespace {

constexpr double LINE_TIMEOUT_SECONDS = 1;
// The lines one pass of the main loop takes from the TNC: more than any radio channel brings in
// a pass, few enough that a flood leaves the keys, the housekeeping and the schedule their turn.
constexpr int LINES_PER_PASS = 50;
// What a flood may bring between two passes: a hundredth of a second at several MB/s.
constexpr std::size_t DROPPED_BYTES_PER_PASS = 64 * 1024;
// The TNC's notice that another station has connected to it.
constexpr std::string_view CONNECT_NOTICE = "*** CONN";
constexpr double WX_QUERY_SPREAD_SECONDS = 10;

// Compared with the prefix's own length, so the compiler tests the few characters in line
// instead of calling a library comparison for every line heard.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin());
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
    takeStatusText(s);
  }
}

// The line examined, then taken where it belongs.
void takeExaminedLine(State& s) {
  IntakeState& in = s.intake;
  switch (examineLine(s)) {
    case LineKind::Done:
      return;
    case LineKind::OwnSentence:
      takeSentence(s, in.tncLine, 0, ownKey(s));
      in.statusTag = "SPM:";
      return;
    case LineKind::OwnCourse:
      takeCourse(s, in.tncLine, 0, ownKey(s));
      return;
    case LineKind::Message:
      receiveMessage(s, in.tncLine, in.headerEnd, in.srcCall9);
      return;
    case LineKind::Sentence:
      takeSentence(s, in.tncLine, in.headerEnd, in.srcKey);
      in.statusTag.assign(midView(in.tncLine, in.headerEnd + 4, 3)).append(":");
      drawViewMark(s);
      return;
    case LineKind::Information:
      takeReports(s);
      if (!in.newPositRecord.empty()) {
        drawViewMark(s);
        return;
      }
      takeText(s);
      return;
  }
}

void connectAlarm(State& s) {
  for (int round = 0; round < 3; ++round) {
    s.platform.speaker.tone(200, 3);
    s.platform.speaker.tone(700, 3);
    s.platform.speaker.tone(1500, 3);
  }
}

// The line read, shown, examined and tagged on row 25; `connectNotice` becomes the line when it
// is the TNC's connect notice, else empty.
void takeLine(State& s, std::string& connectNotice) {
  IntakeState& in = s.intake;
  // A control byte heard is marked here, where the line enters the station, so that no record
  // of any file or list carries one.
  markControls(in.tncLine);
  // Whoever watches the station (the situation page) sees every line heard, as the station does.
  if (s.platform.situation) s.platform.situation->lineHeard(s.timer(), in.tncLine);
  if (isOn(in.viewOn)) printAt(s, 24, 1, in.tncLine);
  dropPrompt(in.tncLine);
  // The notice is taken from the line as the TNC printed it, before an object report is
  // rewritten under its own name, so no packet heard on the air can pass for it.
  if (startsWith(in.tncLine, CONNECT_NOTICE))
    connectNotice = in.tncLine;
  else
    connectNotice.clear();
  takeExaminedLine(s);
  if (in.lineLength() >= SHORTEST_SHOWN_LINE) showStatus(s, 1, in.statusTag);
}

// After a pass's lines the receive buffer is still full: more arrives than the station can take.
// What waits is dropped up to its last line end, so the next line is read whole, and the
// operator is told once.
void dropWhatCannotBeTaken(State& s) {
  IntakeState& in = s.intake;
  if (bytesOnTnc(s) < TNC_BUFFER_BYTES) return;
  // Everything that came meanwhile, up to a bound, so the lines taken next are the newest.
  std::string waiting;
  for (int waitingNow; waiting.size() < DROPPED_BYTES_PER_PASS && (waitingNow = bytesOnTnc(s)) > 0;)
    s.channels.tnc->readAppend(waiting, waitingNow);
  const std::size_t lastEnd = waiting.rfind('\r');
  if (lastEnd == std::string::npos) {
    in.tncBuffer += waiting;
    return;
  }
  in.tncBuffer.assign(waiting, lastEnd + 1);
  if (in.floodReported) return;
  in.floodReported = true;
  const std::string notice =
      "TNC: more lines arrive than the station can take; those it cannot are dropped";
  printAt(s, 24, 1, padTo(notice, Screen::COLS));
  s.platform.deviceLog(notice);
}

// Every line complete or arriving, one after the other, up to a pass's share.
void readLines(State& s) {
  IntakeState& in = s.intake;
  std::string connectNotice;
  // Several lines often arrive in one read (a network TNC sends them in one packet, and bytes
  // pile up while a prompt is open): the burst goes on while one is complete in the buffer, up
  // to a pass's lines.
  in.linesLeftWaiting = false;
  for (int lines = 0;; ++lines) {
    if (lines == LINES_PER_PASS) {
      dropWhatCannotBeTaken(s);
      in.linesLeftWaiting = true;
      break;
    }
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
    takeLine(s, connectNotice);
    pollWhileBusy(s);
  }
  if (!connectNotice.empty()) {
    connectAlarm(s);
    enterTncTerminal(s, connectNotice);
  }
}

}  // namespace

void readPackets(State& s) {
  try {
    readLines(s);
  } catch (const ZekoError&) {
    // The line lost in the middle of a line is taken now, as the read time-out would take it.
    takeCutLine(s);
    throw;
  }
}

void takeCutLine(State& s) {
  IntakeState& in = s.intake;
  if (!in.cutLinePending) return;
  in.cutLinePending = false;
  in.statusTag = "Hrd:";
  in.tncLine.swap(in.cutLine);
  in.cutLine.clear();
  std::string connectNotice;
  takeLine(s, connectNotice);
}

}  // namespace zeko
