// The TNC link: the bytes of channel 1 made into lines, and the command lines and packets the
// station writes to it. Decoding the lines heard and sending the station's own reports both
// stand on it.
#pragma once

#include <string>
#include <string_view>

#include "platform/error.h"
#include "state/state.h"

namespace zeko {

// The receive buffer of channel 1, in bytes; no TNC line is longer.
constexpr int TNC_BUFFER_BYTES = 2048;
// The pause after every command line sent to the TNC.
constexpr double TNC_CMD_PAUSE = 0.05;
// Control-C: the TNC leaves converse mode for its command mode.
constexpr char CONTROL_C = 3;

// One line into tncLine: up to the first carriage return, or whatever has arrived when the
// time-out runs out; leading control characters (the line feed) are dropped.
void readTncLine(State& s, double timeoutSeconds);
// The bytes waiting on channel 1 (0 when it is not open). When the line is found lost in the
// middle of a line, what the buffer holds of it becomes the cut line (cutLinePending), to be
// taken as a line of its own, and the loss is raised (ZekoError 57).
int tncBytesWaiting(State& s);
// Drops everything the TNC has sent and not yet been read.
void flushTnc(State& s);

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

// How many control characters stand in front of the text: the line feed that follows each
// carriage return, and any other.
inline std::size_t leadingControls(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && static_cast<unsigned char>(text[first]) < 32) ++first;
  return first;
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

// The line was lost in the middle of a line: what came of it becomes the cut line, to be taken
// as the read time-out would take it, and never joined to the first line after the
// reconnection.
void keepCutLine(State& s, const ZekoError& e);

// tncBytesWaiting, inline for the intake's own reads: two or three a line heard.
inline int bytesOnTnc(State& s) {
  try {
    return s.channels.tnc ? s.channels.tnc->bytesWaiting() : 0;
  } catch (const ZekoError& e) {
    keepCutLine(s, e);
    throw;
  }
}

// The text without its control characters (below 32) and DEL. In converse mode the TNC is a
// command interpreter too: a control-C inside a line would drop it into command mode and a
// carriage return would end the line early, so nothing typed or heard may carry them.
std::string tncSafe(std::string_view text);
// One command line in command mode: the text made safe, a carriage return, and
// TNC_CMD_PAUSE unless `pause` is false. Nothing is written while channel 1 is closed; on a TNC
// not yet set up, the initialisation goes first (initNewTnc), as for a packet and a control-C.
void sendTncCommand(State& s, std::string_view line, bool pause = true);
// One packet in converse mode: the text made safe and a carriage return.
void sendPacket(State& s, std::string_view text);
// Control-C alone, without a carriage return.
void sendControlC(State& s);

}  // namespace zeko
