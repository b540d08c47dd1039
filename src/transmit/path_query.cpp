// The digipeater path, the ping and the network and weather queries.
#include "transmit/path_query.h"

#include "console/utilities.h"
#include "core/text.h"
#include "link/tnc_link.h"
#include "map/panel.h"
#include "transmit/scheduler.h"
#include "transmit/tnc_control.h"

namespace zeko {

namespace {

constexpr double PATH_PAUSE = 0.1;
constexpr double UNPROTO_READ_SECONDS = 1;
constexpr int NET_QUERIES = 2;

const char* const VIA_ADVICE[] = {
    " VIA DIGIPEATER CONSIDERATIONS:",
    "",
    " ZEKO initializes your TNC ALIAS to RELAY and its UNPROTO path to ZEKO VIA RELAY",
    " so that on power-up every station reports through its neighbors.  Mature nets",
    " use the generic alias WIDE for dedicated wide-area digipeaters (in GREEN).",
    " Tailor your connectivity with station calls or the generic RELAY and WIDE",
    " aliases.  The C key shows your present path.",
    "",
    " Double Hop  - Set VIA path to RELAY,RELAY: reports reach a second ring of",
    "               neighbors.",
    " Local Area  - Once the topology is known, pick the best local digipeater.",
    " Wide area   - WIDE digipeaters use the alias WIDE, their position in their",
    "               beacon text and a path VIA WIDE.",
    " Mobiles     - Use the generic WIDE path.",
    " Far mobiles - Use WIDE,WIDE so that your reports make it back home.",
};

// What a TNC takes after VIA.
constexpr int DIGIPEATERS_MAX = 8;
constexpr const char* TOO_MANY_DIGIPEATERS = "Path NOT changed: a TNC takes at most 8 digipeaters.";

// The callsigns of a path, separated by commas or blanks.
int digipeaterCount(std::string_view path) {
  int count = 0;
  bool inCall = false;
  for (const char c : path) {
    const bool separator = c == ',' || c == ' ';
    if (!separator && !inCall) ++count;
    inCall = !separator;
  }
  return count;
}

void pathFrame(State& s, int colour) {
  s.platform.screen.box(0, 0, 630, 18 * s.geometry.rowHeight, colour);
}

}  // namespace

// Positions count from 1. With an answer of "UNPROTO ZEKO VIA RELAY" `via` is 14, so viaPath
// becomes everything from position 18 on, "RELAY", and the first 17 characters, "UNPROTO ZEKO VIA
// ", are returned, ready for a new path to be appended. The TNC must already be in command mode.
std::string readUnprotoPath(State& s) {
  // Input left over from before goes first, or the read below could take an old line for the
  // answer.
  flushTnc(s);
  sendTncCommand(s, "UN ", false);
  readTncLine(s, UNPROTO_READ_SECONDS);
  // A reference to the shared line buffer: both parts must be taken from it before another read
  // replaces the line.
  const std::string& answer = s.intake.tncLine;
  const int via = instr(upper(answer), "VIA", 9);
  s.settings.viaPath = mid(answer, via + 4);
  return left(answer, via + 3);
}

void changeViaPath(State& s) {
  Screen& screen = s.platform.screen;
  screen.cls();
  s.frame.currentScreen = ScreenKind::Via;
  for (const char* line : VIA_ADVICE) screen.printLine(line);
  screen.locate(21, 1);
  if (isOn(s.settings.xmtOn)) {
    sendControlC(s);
    delaySeconds(s, PATH_PAUSE);
    const std::string setPath = readUnprotoPath(s);
    screen.printLine("Your current path is via " + s.settings.viaPath);
    screen.printLine();
    screen.print("Enter new path DIGI1,DIGI2,ETC (or CR for no change)? ");
    pathFrame(s, 11);
    // The answer may run on over row 24: a path of eight digipeaters is longer than the rest
    // of the prompt row, and a callsign cut at its end would reach the TNC.
    const std::string path = inputLine(s, 2);
    const bool tooLong = digipeaterCount(path) > DIGIPEATERS_MAX;
    if (tooLong) printAt(s, 22, 1, TOO_MANY_DIGIPEATERS);
    if (!path.empty() && !tooLong) {
      sendTncCommand(s, setPath + path, false);
      delaySeconds(s, PATH_PAUSE);
      // The path the TNC took, as it reports it.
      readUnprotoPath(s);
      delaySeconds(s, PATH_PAUSE);
    }
    sendTncCommand(s, "conv", false);
  }
  pathFrame(s, 14);
  drawStatusBox(s);
}

void sendPing(State& s) {
  showSending(s);
  if (isOn(s.settings.xmtOn)) sendPacket(s, "Ping! (test pkt via " + s.settings.viaPath + ")");
}

void queryNet(State& s) {
  // Set, not added: pressing ctrl-Q twice still sends two queries.
  s.transmit.startupQueriesLeft = NET_QUERIES;
}

void sendNetQuery(State& s) {
  if (s.transmit.startupQueriesLeft <= 0 || !isOn(s.settings.xmtOn)) return;
  showSending(s);
  sendPacket(s, "?ZEKO?");
  --s.transmit.startupQueriesLeft;
}

void sendWxQuery(State& s) {
  showSending(s);
  sendPacket(s, "?WX?");
}

}  // namespace zeko
