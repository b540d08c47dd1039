// The TNC link: reading channel 1 into lines, bounded by the TNC's own buffer, and writing the
// station's command lines and packets made safe for the TNC's command interpreter.
#include "link/tnc_link.h"

#include <cmath>

#include "console/utilities.h"
#include "core/text.h"
#include "link/tnc_setup.h"

namespace zeko {

namespace {

// Drops the control characters in front of a line.
void dropLeadingControls(std::string& line) {
  if (const std::size_t first = leadingControls(line); first > 0) line.erase(0, first);
}

// The whole buffer as the line, possibly empty, possibly without its end.
void takeBufferAsLine(IntakeState& in, std::string& line) {
  line = std::move(in.tncBuffer);
  in.tncBuffer.clear();
  dropLeadingControls(line);
}

}  // namespace

void keepCutLine(State& s, const ZekoError& e) {
  IntakeState& in = s.intake;
  if (e.number() == ERR_DEVICE_IO && !in.tncBuffer.empty()) {
    takeBufferAsLine(in, in.cutLine);
    in.cutLinePending = true;
  }
}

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
      takeBufferAsLine(in, in.tncLine);
      return;
    }
    // A TNC sends no line longer than its receive buffer: a longer run of bytes without an end
    // is taken as a line (a "Long" one), so the buffer stays bounded whatever comes in.
    if (searched > static_cast<std::size_t>(TNC_BUFFER_BYTES)) {
      takeBufferAsLine(in, in.tncLine);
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

void flushTnc(State& s) {
  s.intake.tncBuffer.clear();
  const int waiting = tncBytesWaiting(s);
  if (waiting > 0) s.channels.tnc->read(waiting);
}

std::string tncSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text)
    if (!isControlByte(c)) out += c;
  return out;
}

namespace {

// Whatever goes to the TNC: on a line that has come up since the TNC was last set up (a TNC
// that answered late, or came back), the initialisation goes first.
void writeTnc(State& s, const std::string& bytes) {
  Channels& c = s.channels;
  if (!c.tnc) return;
  if (!c.tncInitialising) initNewTnc(s);
  c.tnc->write(bytes);
}

}  // namespace

void sendTncCommand(State& s, std::string_view line, bool pause) {
  writeTnc(s, tncSafe(line) + "\r");
  if (pause) delaySeconds(s, TNC_CMD_PAUSE);
}

void sendPacket(State& s, std::string_view text) {
  writeTnc(s, tncSafe(text) + "\r");
}

void sendControlC(State& s) {
  writeTnc(s, std::string(1, CONTROL_C));
}

}  // namespace zeko
